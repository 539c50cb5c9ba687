// Rows in mdb-export's form read into typed values, whichever reader hands them over.
#include "maintenance/legacy_import/legacy_source.h"

#include <QDateTime>
#include <algorithm>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

using namespace zepo::maintenance;
using namespace Qt::StringLiterals;

namespace {

// A text whose last character ends a readable page, the next page unreadable: a read past its end
// stops the program.
class TextBeforeAGuardPage
{
public:
    explicit TextBeforeAGuardPage(const QString &text)
        : m_page(sysconf(_SC_PAGESIZE))
    {
        m_base = static_cast<char *>(
            mmap(nullptr, 2 * m_page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        EXPECT_NE(m_base, MAP_FAILED);
        EXPECT_EQ(mprotect(m_base + m_page, m_page, PROT_NONE), 0);
        QChar *at = reinterpret_cast<QChar *>(m_base + m_page) - text.size();
        std::copy(text.begin(), text.end(), at);
        m_text = QString::fromRawData(at, text.size());
    }
    ~TextBeforeAGuardPage() { munmap(m_base, 2 * m_page); }
    const QString &text() const { return m_text; }

private:
    long m_page;
    char *m_base;
    QString m_text;
};

QString parsed(const QByteArray &data, const QList<LegacyColumn> &columns, HeaderLine header,
               QList<LegacyRow> *rows, QList<UnprintedDate> *unprinted = nullptr)
{
    return parseExportedRows(
        data, columns, header,
        [&](const LegacyRow &r) {
            *rows << r;
            return QString();
        },
        unprinted);
}

} // namespace

TEST(LegacyField, ADateOfAnyLengthIsReadWithinItsText)
{
    const struct
    {
        QString text;
        bool reads;
    } cases[] {
        {u""_s, false},
        {u"2"_s, false},
        {u"2024-03"_s, false},
        {u"2024-03-0"_s, false},
        {u"24-03-2024"_s, false},
        {u"2024-03-05"_s, true},
        {u"2024-03-05 1"_s, false},
        {u"2024-03-05 14:30:00"_s, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const TextBeforeAGuardPage guarded(c.text);
        QVariant v;
        const bool reads = readLegacyField(guarded.text(), true, LegacyType::DateTime, &v);
        EXPECT_EQ(reads, c.reads);
    }
}

TEST(LegacyRows, ADateMdbtoolsCannotPrintIsEmptyAndListed)
{
    const QList<LegacyColumn> columns {{u"tarih"_s, LegacyType::DateTime}, {u"ack"_s, LegacyType::Text}};
    QList<LegacyRow> rows;
    QList<UnprintedDate> unprinted;
    EXPECT_EQ(parsed("tarih,ack\n"
                     "\"2024-03-05 00:00:00\",\"1900-01-00\"\n"
                     "\"1900-01-00 00:00:00\",\"eski\"\n"
                     "1900-01-00,\n"
                     "\"1900-01-01 00:00:00\",\n",
                     columns, HeaderLine::Names, &rows, &unprinted),
              QString());
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0], (LegacyRow {QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC), u"1900-01-00"_s}));
    EXPECT_FALSE(rows[1][0].isValid());
    EXPECT_FALSE(rows[2][0].isValid());
    EXPECT_EQ(rows[3][0], QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC));
    QList<std::pair<int, int>> listed; // row, column
    for (const UnprintedDate &d : unprinted)
        listed << std::pair {d.row, d.column};
    EXPECT_EQ(listed, (QList<std::pair<int, int>> {{2, 0}, {3, 0}}));

    // Any other day 00 is no date the tool prints, and is refused.
    EXPECT_EQ(parsed("tarih,ack\n\"1900-01-00 10:00:00\",\n", columns, HeaderLine::Names, &rows),
              u"2. satır, tarih: \"1900-01-00 10:00:00\" okunamadı."_s);
}

TEST(LegacyRows, TheFirstLineMustNameTheColumnsInTheirOrder)
{
    const QList<LegacyColumn> columns {{u"kod"_s, LegacyType::Text}, {u"tutar"_s, LegacyType::Number}};
    const QString refused = u"Başlık satırı tablonun sütun adlarıyla uyuşmuyor; dosya bozuk."_s;
    const struct
    {
        const char *name;
        QByteArray data;
        HeaderLine header;
        QString error;
    } cases[] {
        {"names", "kod,tutar\n\"A\",1\n", HeaderLine::Names, {}},
        {"quoted names", "\"kod\",\"tutar\"\n\"A\",1\n", HeaderLine::Names, {}},
        {"typed names", "kod:text,tutar:number\n\"A\",1\n", HeaderLine::Typed, {}},
        {"types where names are due", "kod:text,tutar:number\n\"A\",1\n", HeaderLine::Names, refused},
        {"names in another order", "tutar,kod\n1,\"A\"\n", HeaderLine::Names, refused},
        {"a column less", "kod\n\"A\",1\n", HeaderLine::Names, refused},
        {"a row where the names are due", "\"A\",1\n", HeaderLine::Names, refused},
        {"a blank line first", "\nkod,tutar\n\"A\",1\n", HeaderLine::Names, refused},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QList<LegacyRow> rows;
        EXPECT_EQ(parsed(c.data, columns, c.header, &rows), c.error);
        EXPECT_EQ(rows.size(), c.error.isEmpty() ? 1 : 0);
    }
}
