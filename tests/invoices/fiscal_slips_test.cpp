// Fuel slips billed by an invoice: the checks of a new slip, the shift sale it is taken off,
// the links of a stored invoice and the lines the slips make.
#include "invoice_save_fixture.h"
#include "invoices/fiscal_slips.h"

namespace zepo::test {
namespace {

const QDate slipDay(2025, 3, 8);

class FiscalSlipsTest : public InvoiceSaveFixture
{
protected:
    FiscalSlipsTest()
    {
        EXPECT_TRUE(schema::ensureTable(db.firm(), schema::table(u"satdetay"_s)));
        for (const auto &[code, name] : {std::pair {u"M1"_s, u"MOTORIN"_s}, std::pair {u"B1"_s, u"BENZIN"_s}})
            insertRow(db.firm(), u"stok"_s,
                      {{u"stokkodu"_s, code}, {u"stokismi"_s, name}, {u"grubu1"_s, u"AKARYAKIT"_s}});
        // Slip 7 of till YK01 billed on the slip day; slip 9 carried by a shift credit sale.
        insertRow(db.firm(), u"yazarkasa"_s,
                  {{u"tarih"_s, dayParam(slipDay)},
                   {u"ykno"_s, u"YK01"_s},
                   {u"ykfis"_s, u"7"_s},
                   {u"kno"_s, amountOf(3)},
                   {u"fkno"_s, amountOf(99)}});
        insertRow(db.firm(), u"satdetay"_s,
                  {{u"mad"_s, u"KARGO LTD"_s},
                   {u"tarih"_s, dayParam(QDate(2025, 3, 9))},
                   {u"fis"_s, u"552"_s},
                   {u"sube"_s, u"YK01"_s},
                   {u"odenecekyer"_s, u"9"_s},
                   {u"banka"_s, u"VERESIYE"_s},
                   {u"vadetrh"_s, dayParam(slipDay)}});
    }

    static FiscalSlipEntry entry(const QString &slipNo, const char *amount = "400", QDate date = slipDay,
                                 const QString &product = u"MOTORIN"_s)
    {
        return {date,
                u"YK01"_s,
                slipNo,
                u"34ABC12"_s,
                product,
                Money::fromInt(10),
                Money::fromInt(40),
                ToMoney(QString::fromLatin1(amount))};
    }
    QStringList shiftSale() const
    {
        const Rows r = rows(db.firm(), u"SELECT banka, sube, odenecekyer FROM satdetay"_s);
        return r.isEmpty() ? QStringList()
                           : QStringList {r[0][0].toString(), r[0][1].toString(), r[0][2].toString()};
    }
    InvoiceSave billing(const QList<FiscalSlipLine> &slips) const
    {
        InvoiceSave s = invoice(DocumentMode::Sales, {{u"M1"_s, "10", "33.3333"}});
        s.postToAccount = s.postToStock = s.deductFromOrders = false;
        s.fiscalSlips = slips;
        return s;
    }
};

TEST_P(FiscalSlipsTest, ANewSlipPassesTheChecksInOrder)
{
    using Kind = FiscalSlipAnswer::Kind;
    using Focus = FiscalSlipAnswer::Focus;
    FiscalSlipList listed;
    listed.append({slipDay, u"YK01"_s, u"5"_s, u"34ABC12"_s, u"MOTORIN"_s, u"M1"_s});
    FiscalSlipEntry noPlate = entry(u"1"_s);
    noPlate.plate.clear();
    const QString sale
        = u"Bu Fiş Bilgileri KARGO LTD Hesabına 09/03/2025 Tarihli 552 Nolu Fiş İle İşlenmiştir! "_s
          u"Yazarkasa Fişi, Bu Fişten Ayrılsınmı?"_s;
    const struct
    {
        const char *name;
        FiscalSlipEntry entry;
        Kind kind;
        QString message;
        Focus focus;
    } cases[] = {
        {"0.1 off the price", entry(u"1"_s, "400.1"), Kind::Added, {}, Focus::None},
        {"0.1 under the price", entry(u"1"_s, "399.9"), Kind::Added, {}, Focus::None},
        {"0.11 off", entry(u"1"_s, "400.11"), Kind::Refused, slipAmountMessage(), Focus::None},
        {"a box left empty", noPlate, Kind::Refused, {}, Focus::None},
        {"not a fuel", entry(u"1"_s, "400", slipDay, u"S1 MALI"_s), Kind::Refused, {}, Focus::Product},
        {"unknown product", entry(u"1"_s, "400", slipDay, u"YOK"_s), Kind::Refused, {}, Focus::Product},
        {"listed", entry(u"5"_s), Kind::Refused, slipListedMessage(), Focus::SlipNo},
        {"listed on another day", entry(u"5"_s, "400", slipDay.addDays(1)), Kind::Added, {}, Focus::None},
        {"billed", entry(u"7"_s), Kind::Refused, slipBilledMessage(), Focus::SlipNo},
        {"billed on another day", entry(u"7"_s, "400", slipDay.addDays(-1)), Kind::Added, {}, Focus::None},
        {"on a shift sale", entry(u"9"_s), Kind::Question, sale, Focus::None},
        {"shift sale of another day", entry(u"9"_s, "400", slipDay.addDays(1)), Kind::Added, {}, Focus::None},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const FiscalSlipAnswer a = AddFiscalSlip(db.firm(), listed, c.entry);
        EXPECT_EQ(a.kind, c.kind);
        EXPECT_EQ(a.message, c.message);
        EXPECT_EQ(a.focus, c.focus);
        if (a.kind != Kind::Refused) {
            EXPECT_EQ(a.row.stockCode, u"M1"_s);
            EXPECT_EQ(a.row.date, c.entry.date);
            EXPECT_EQ(a.row.amount, c.entry.amount);
            EXPECT_EQ(a.row.linkNo, 0);
            EXPECT_EQ(a.row.detachSale, a.kind == Kind::Question);
        }
    }
    // Asking changes nothing: the sale keeps its till and slip whatever the answer.
    EXPECT_EQ(shiftSale(), (QStringList {u"VERESIYE"_s, u"YK01"_s, u"9"_s}));
}

TEST_P(FiscalSlipsTest, TheShiftSaleLetsTheSlipGoOnlyWithTheSavedInvoice)
{
    const FiscalSlipAnswer asked = AddFiscalSlip(db.firm(), {}, entry(u"9"_s));
    ASSERT_EQ(asked.kind, FiscalSlipAnswer::Kind::Question);

    InvoiceSave failing = billing({asked.row});
    failing.beforeStep = [](const QString &step) { return step == u"account" ? u"kesildi"_s : QString(); };
    {
        ExpectedSqlFailures quiet;
        EXPECT_EQ(SaveInvoice(session, failing).kind, InvoiceSaveResult::Kind::Failed);
    }
    EXPECT_EQ(shiftSale(), (QStringList {u"VERESIYE"_s, u"YK01"_s, u"9"_s}));
    EXPECT_EQ(rows(db.firm(), u"SELECT kno FROM yazarkasa"_s).size(), 1);

    const InvoiceSaveResult saved = SaveInvoice(session, billing({asked.row}));
    ASSERT_EQ(saved.kind, InvoiceSaveResult::Kind::Saved) << saved.message.toStdString();
    EXPECT_EQ(shiftSale(), (QStringList {u"0"_s, u"0"_s, u"0"_s}));

    // The slip is billed now, and the same till and slip of another day is not.
    const std::optional<QList<FiscalSlipLine>> linked = LinkedSlips(db.firm(), saved.key);
    ASSERT_TRUE(linked);
    ASSERT_EQ(linked->size(), 1);
    EXPECT_EQ(linked->first().date, slipDay);
    EXPECT_EQ(linked->first().linkNo, 4);
    EXPECT_EQ(AddFiscalSlip(db.firm(), {}, entry(u"9"_s)).message, slipBilledMessage());
    FiscalSlipLine nextDay = AddFiscalSlip(db.firm(), {}, entry(u"9"_s, "400", slipDay.addDays(1))).row;
    InvoiceSave second = billing({nextDay});
    second.header.number = u"13"_s;
    EXPECT_EQ(SaveInvoice(session, second).kind, InvoiceSaveResult::Kind::Saved);
}

TEST_P(FiscalSlipsTest, ThePanelOpensOnTheLinksOfTheShownInvoice)
{
    EXPECT_FALSE(OpenFiscalSlips(db.firm(), 98)); // stored, nothing linked: closes at once
    const std::optional<FiscalSlipList> fresh = OpenFiscalSlips(db.firm(), 0);
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->isEmpty());
    insertRow(db.firm(), u"yazarkasa"_s,
              {{u"tarih"_s, dayParam(slipDay)},
               {u"ykno"_s, u"YK02"_s},
               {u"ykfis"_s, u"1"_s},
               {u"sad"_s, u"MOTORIN"_s},
               {u"skod"_s, u"M1"_s},
               {u"mik"_s, amountOf(5)},
               {u"tut"_s, amountOf(200)},
               {u"kno"_s, amountOf(2)},
               {u"fkno"_s, amountOf(99)}});
    const std::optional<FiscalSlipList> stored = OpenFiscalSlips(db.firm(), 99);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->count(), 2);
    EXPECT_EQ(stored->rows()[0].registerNo, u"YK02"_s); // by link number
    EXPECT_EQ(stored->rows()[0].quantity, Money::fromInt(5));
    EXPECT_EQ(stored->rows()[1].slipNo, u"7"_s);
    EXPECT_EQ(stored->rows()[1].linkNo, 3);
}

TEST_P(FiscalSlipsTest, TheSlipsMakeTheLinesAndThePrintedList)
{
    FiscalSlipList list;
    list.append(AddFiscalSlip(db.firm(), list, entry(u"1"_s)).row);
    list.append(AddFiscalSlip(db.firm(), list, entry(u"2"_s, "400")).row);
    ASSERT_EQ(list.count(), 2);
    const InvoiceLines one = list.lines(LineKind::Stock, {}, 2);
    ASSERT_EQ(one.count(), 1); // one product at one price
    EXPECT_EQ(one.money(1, Quantity), Money::fromInt(20));
    EXPECT_EQ(one.text(1, Code), u"M1"_s);

    const QList<QVariantMap> printed = list.reportRows(u"ACME TİCARET"_s);
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed[1].value(u"fis"_s), QVariant(u"2"_s));
    EXPECT_EQ(printed[1].value(u"mkod"_s), QVariant(u"YK01"_s));
    EXPECT_EQ(printed[1].value(u"mad"_s), QVariant(u"ACME TİCARET"_s));
    EXPECT_EQ(ToMoney(printed[1].value(u"tut"_s)), Money::fromInt(400));

    list.remove(0);
    list.remove(5);
    ASSERT_EQ(list.count(), 1);
    list.remove(0);
    EXPECT_EQ(list.lines(LineKind::Stock, {}, 2).count(), 0);
}

INSTANTIATE_TEST_SUITE_P(SharedDatabase, FiscalSlipsTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Apart" : "Together"; });

} // namespace
} // namespace zepo::test
