// The rows sent to the outside accounting package and the one-transaction export.
#include "orders/lists/outside_export.h"

#include "core/db/params.h"
#include "lists_fixture.h"
#include "core/schema/catalog.h"
#include "core/schema/schema.h"
#include "support.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace zepo::test {
namespace {

using namespace orders;
using namespace Qt::StringLiterals;

// A fixed clock and numbered GUIDs, so the rows are the same on every run.
OutsideRowBuilder fixedBuilder()
{
    auto counter = std::make_shared<int>(0);
    return OutsideRowBuilder(
        [] { return QDateTime(QDate(2030, 1, 1), QTime(14, 5, 9)); },
        [counter] { return u"00000000-0000-0000-0000-%1"_s.arg(++*counter, 12, 10, QChar(u'0')); });
}

QString rendered(const QList<OutsideRow> &rows)
{
    QString out;
    for (const OutsideRow &r : rows) {
        out += r.table + u'\n';
        for (const auto &[column, v] : r.values) {
            QString text;
            if (v.userType() == qMetaTypeId<Money>())
                text = u"money "_s + v.value<Money>().toPlainString();
            else if (v.typeId() == QMetaType::QString)
                text = u"text '"_s + v.toString() + u'\'';
            else if (v.typeId() == QMetaType::QDate)
                text = u"date "_s + v.toDate().toString(u"yyyyMMdd"_s);
            else if (v.typeId() == QMetaType::QDateTime)
                text = u"stamp "_s + v.toDateTime().toString(u"yyyyMMdd HH:mm:ss"_s);
            else
                text = u"int "_s + v.toString();
            out += u"  "_s + column + u' ' + text + u'\n';
        }
    }
    return out;
}

void expectGolden(const QList<OutsideRow> &rows, const QString &name)
{
    const QString path = QStringLiteral(ZEPO_LISTS_GOLDEN) + u'/' + name;
    QFile f(path);
    if (qEnvironmentVariableIsSet("ZEPO_WRITE_GOLDEN") && f.open(QIODevice::WriteOnly)) {
        f.write(rendered(rows).toUtf8());
        f.close();
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(rendered(rows).toStdString(), QString::fromUtf8(f.readAll()).toStdString())
        << name.toStdString();
}

const OutsideInvoice invoice {QDate(2024, 3, 7), u"A"_s, u"42"_s, u"120.01.001"_s};

TEST(OutsideRowsTest, VatIsAddedToExcludedAmountsAndTakenOutOfIncludedOnes)
{
    const struct
    {
        const char *amount, *rate;
        bool excluded;
        NetAndVat expected;
    } cases[] = {
        {"118", "18", false, {m("100"), m("18")}},
        {"118", "18", true, {m("118"), m("21.24")}},
        {"100", "20", false, {m("83.3333"), m("16.6667")}},
        {"50", "0", false, {m("50"), m("0")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SplitVat(m(c.amount), m(c.rate), c.excluded), c.expected) << c.amount << " " << c.excluded;
}

TEST(OutsideRowsTest, AnInvoiceGivesLinkedStockAndAccountMovementsPerLine)
{
    const QList<OutsideLine> lines {{u"S1"_s, m("2"), m("118"), m("18"), false},
                                    {u"S2"_s, m("1"), m("118"), m("18"), true},
                                    {u"-"_s, m("3"), m("100"), m("20"), false}};
    const QList<OutsideRow> rows = fixedBuilder().rows(invoice, lines, false);
    ASSERT_EQ(rows.size(), 6);
    for (int i = 0; i < 3; ++i) {
        const OutsideRow &stock = rows.at(2 * i), &account = rows.at(2 * i + 1);
        EXPECT_EQ(stock.table, stockMovesTable);
        EXPECT_EQ(account.table, accountMovesTable);
        EXPECT_EQ(stock.value(u"sth_satirno"_s).toInt(), i);
        EXPECT_EQ(account.value(u"cha_satir_no"_s).toInt(), i);
        EXPECT_EQ(stock.value(u"sth_fat_uid"_s), account.value(u"cha_Guid"_s));
        EXPECT_NE(stock.value(u"sth_Guid"_s), account.value(u"cha_Guid"_s));
    }
    const auto money = [&](int row, const char *column) {
        return rows.at(row).value(QString::fromLatin1(column)).value<Money>();
    };
    EXPECT_EQ(money(0, "sth_tutar"), m("100"));
    EXPECT_EQ(money(0, "sth_vergi"), m("18"));
    EXPECT_EQ(money(1, "cha_meblag"), m("118"));
    EXPECT_EQ(money(3, "cha_vergi7"), m("21.24"));
    EXPECT_EQ(money(3, "cha_aratoplam"), m("118"));
    EXPECT_EQ(money(3, "cha_meblag"), m("139.24"));
    expectGolden(rows, u"invoice_rows.txt"_s);
}

TEST(OutsideRowsTest, ADispatchNoteGivesStockMovementsOnlyWithTheLineAmount)
{
    const QList<OutsideRow> rows = fixedBuilder().rows({QDate(2024, 3, 7), u"İ"_s, u"7B"_s, u"-"_s},
                                                       {{u"S1"_s, m("1"), m("100"), m("18"), false}}, true);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value(u"sth_tutar"_s).value<Money>(), m("100"));
    EXPECT_EQ(rows.first().value(u"sth_vergi"_s).value<Money>(), m("18"));
    EXPECT_EQ(rows.first().value(u"sth_evrakno_sira"_s).toString(), u"7B"_s); // bound as it is, never spliced
    EXPECT_FALSE(rows.first().value(u"sth_bagli_ithalat_kodu"_s).isValid());
    expectGolden(rows, u"dispatch_rows.txt"_s);
}

TEST(OutsideRowsTest, NewGuidsAreUpperCaseWithoutBraces)
{
    const QString g = NewGuidText();
    EXPECT_TRUE(QRegularExpression(u"^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"_s)
                    .match(g)
                    .hasMatch())
        << g.toStdString();
    EXPECT_NE(g, NewGuidText());
}

// Rows kept only when committed; an insert can be made to fail.
class CapturingSink : public OutsideSink
{
public:
    QString begin() override
    {
        m_pending.clear();
        return {};
    }
    QString insert(const OutsideRow &row) override
    {
        if (++m_inserts == failAt)
            return u"bağlantı koptu"_s;
        m_pending << row;
        return {};
    }
    QString commit() override
    {
        kept += m_pending;
        m_pending.clear();
        return {};
    }
    void rollback() override { m_pending.clear(); }

    int failAt = 0;
    QList<OutsideRow> kept;

private:
    int m_inserts = 0;
    QList<OutsideRow> m_pending;
};

class OutsideExportTest : public ::testing::Test
{
protected:
    void SetUp() override { }
    const Database &db() { return m_db.db(); }
    void insert(const QString &table, const QVariantMap &row)
    {
        const ExecResult r = db().insertRow(table, row);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    void card(const QString &code, const QString &title, const QString &b2)
    {
        insert(u"musteri"_s, {{u"musterino"_s, code}, {u"firmaismi"_s, title}, {u"b2"_s, b2}});
    }
    // An invoice of `lines` lines of 118.00 at 18 %, each of stock card S1.
    void invoiceWithLines(int evr, const QDate &day, int lines)
    {
        insert(u"datalar"_s,
               {{u"evr"_s, moneyParam(Money::fromInt(evr))},
                {u"tarih"_s, dayParam(day)},
                {u"firma"_s, u"ÖZ'TÜRK"_s},
                {u"m_kod"_s, u"C1"_s},
                {u"seri"_s, u"A"_s},
                {u"fatno"_s, QString::number(evr)}});
        for (int i = 0; i < lines; ++i)
            insert(u"detay"_s,
                   {{u"evr"_s, moneyParam(Money::fromInt(evr))},
                    {u"skod"_s, u"S1"_s},
                    {u"miktar"_s, moneyParam(m("1"))},
                    {u"tutar"_s, moneyParam(m("118"))},
                    {u"kdv"_s, moneyParam(m("18"))},
                    {u"hal"_s, u"Dahil"_s}});
    }

    const QDate march1 {2024, 3, 1}, march31 {2024, 3, 31};

private:
    ProgramDir m_home;
    FreshDatabase m_db {Contents::Firm};
};

TEST_F(OutsideExportTest, AccountCodesComeFromTheCardOrTheSubAccountMap)
{
    card(u"C1"_s, u"ÖZ'TÜRK"_s, u"120.01"_s);
    card(u"C2"_s, u"TEK"_s, u"1"_s);
    card(u"C3"_s, u"ANA ÜNVAN"_s, u"120.03"_s);
    insert(u"muhasebe"_s,
           {{u"mh_ckod"_s, u"C3"_s}, {u"mh_ad"_s, u"ŞUBE ÜNVAN"_s}, {u"mh_kod"_s, u"120.03.01"_s}});
    const struct
    {
        const char *account, *title, *expected;
    } cases[] = {
        {"C1", "ÖZ'TÜRK", "120.01"}, {"C2", "TEK", "-"},     {"C3", "ŞUBE ÜNVAN", "120.03.01"},
        {"C3", "BAŞKA ÜNVAN", "-"},  {"C9", "ÖZ'TÜRK", "-"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OutsideAccountCode(db(), QString::fromUtf8(c.account), QString::fromUtf8(c.title)),
                  QString::fromUtf8(c.expected))
            << c.account << " " << c.title;
}

TEST_F(OutsideExportTest, ThePeriodIsSentInOneTransactionOrNotAtAll)
{
    card(u"C1"_s, u"ÖZ'TÜRK"_s, u"120.01"_s);
    insert(u"stok"_s, {{u"stokkodu"_s, u"S1"_s}, {u"barkod5"_s, u"M-001"_s}});
    invoiceWithLines(1, march1, 3);
    invoiceWithLines(2, march31, 1);
    invoiceWithLines(3, march31.addDays(1), 2); // next month

    {
        DialogsScope dialogs;
        dialogs->answers = {Answer::Yes};
        CapturingSink sink;
        sink.failAt = 5;
        EXPECT_FALSE(ExportInvoicesToOutsidePackage(db(), db(), march1, march31, false, u"MIKRO_2024"_s, sink,
                                                    fixedBuilder()));
        EXPECT_TRUE(sink.kept.isEmpty());
        ASSERT_EQ(dialogs->entries.size(), 2);
        EXPECT_EQ(dialogs->entries.at(0).defaultAnswer, Answer::No);
        EXPECT_TRUE(dialogs->entries.at(1).text.contains(u"bağlantı koptu"_s));
        EXPECT_FALSE(dialogs->said(u"Mikroya Fatura Aktarımı Tamamlanmıştır."_s));
    }
    for (const QString &chosen : {u"MIKRO_2024"_s, QString()}) {
        DialogsScope dialogs;
        dialogs->answers = {Answer::No};
        CapturingSink sink;
        EXPECT_FALSE(
            ExportInvoicesToOutsidePackage(db(), db(), march1, march31, true, chosen, sink, fixedBuilder()));
        EXPECT_TRUE(sink.kept.isEmpty());
        EXPECT_EQ(dialogs->entries.size(), chosen.isEmpty() ? 0 : 1);
    }
    {
        DialogsScope dialogs;
        dialogs->answers = {Answer::Yes};
        CapturingSink sink;
        EXPECT_TRUE(ExportInvoicesToOutsidePackage(db(), db(), march1, march31, false, u"MIKRO_2024"_s, sink,
                                                   fixedBuilder()));
        ASSERT_EQ(sink.kept.size(), 8);
        EXPECT_EQ(sink.kept.at(6).value(u"sth_evrakno_sira"_s).toInt(), 2);
        EXPECT_EQ(sink.kept.at(6).value(u"sth_satirno"_s).toInt(), 0);
        EXPECT_EQ(sink.kept.at(4).value(u"sth_satirno"_s).toInt(), 2);
        EXPECT_EQ(sink.kept.at(0).value(u"sth_stok_kod"_s).toString(), u"M-001"_s);
        EXPECT_EQ(sink.kept.at(1).value(u"cha_kod"_s).toString(), u"120.01"_s);
        EXPECT_TRUE(dialogs->said(u"Mikroya Fatura Aktarımı Tamamlanmıştır."_s));
    }
}

} // namespace
} // namespace zepo::test
