// Invoice headers as the lists read them, written with only the columns they read.
#pragma once

#include "core/workbook/workbook.h"
#include "invoice_fixture.h"

#include <QDate>

namespace zepo::test {

struct ListedHeader
{
    QDate date;
    QString title = QStringLiteral("ALFA");
    QString belge = QStringLiteral("S-1001-1-0-1-0-0");
    int type = 0;
    QString currency = QStringLiteral("TL");
    QString subtotal = QStringLiteral("100"), vat = QStringLiteral("18"), total = QStringLiteral("118");
    QString withheld = QStringLiteral("0");
    QString series = QStringLiteral("A"), number = QStringLiteral("1");
    QString eInvoiceNo;
    QVariant paid; // s_kod
    QString rate = QStringLiteral("0"); // kdv
    qint64 key = 0;
};

class ListedInvoices : public InvoiceDatabases
{
public:
    ListedInvoices()
        : InvoiceDatabases(false)
    {
        EXPECT_TRUE(schema::ensureTable(firm(), schema::table(QStringLiteral("masrafhareketi"))));
    }

    // Writes the header; its key is the next one unless given.
    qint64 add(ListedHeader h)
    {
        if (h.key == 0)
            h.key = ++m_lastKey;
        const auto amount = [](const QString &text) { return moneyParam(ToMoney(text)); };
        const ExecResult r = firm().insertRow(QStringLiteral("datalar"),
                                              {{QStringLiteral("tarih"), dayParam(h.date)},
                                               {QStringLiteral("firma"), h.title},
                                               {QStringLiteral("m_firma"), h.title},
                                               {QStringLiteral("belge"), h.belge},
                                               {QStringLiteral("prsayi"), amountOf(h.type)},
                                               {QStringLiteral("m_tel"), h.currency},
                                               {QStringLiteral("aratop"), amount(h.subtotal)},
                                               {QStringLiteral("kdvf"), amount(h.vat)},
                                               {QStringLiteral("gtop"), amount(h.total)},
                                               {QStringLiteral("tevkifat_tutar"), amount(h.withheld)},
                                               {QStringLiteral("seri"), h.series},
                                               {QStringLiteral("fatno"), h.number},
                                               {QStringLiteral("efaturano"), h.eInvoiceNo},
                                               {QStringLiteral("s_kod"), h.paid},
                                               {QStringLiteral("kdv"), amount(h.rate)},
                                               {QStringLiteral("m_vno"), QStringLiteral("VN%1").arg(h.key)},
                                               {QStringLiteral("evr"), amountOf(h.key)}});
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return h.key;
    }

    // `count` paper sales in TL on `day`, keys from `firstKey` on, in one statement.
    void addMany(int count, const QDate &day, qint64 firstKey)
    {
        const ExecResult r = firm().exec(
            QStringLiteral(
                "INSERT INTO datalar (firma, m_firma, belge, prsayi, m_tel, aratop, kdvf, gtop, "
                "tevkifat_tutar, seri, fatno, evr) "
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "SELECT 'TOPLU', 'TOPLU', 'S-1', 0, 'TL', 10, 2, 12, 0, 'T', CAST(i AS VARCHAR(20)), "
                "%2 + i FROM n")
                .arg(count)
                .arg(firstKey - 1));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const ExecResult dated = firm().exec(
            QStringLiteral("UPDATE datalar SET tarih = ? WHERE tarih IS NULL"), {dayParam(day)});
        ASSERT_TRUE(dated.ok) << dated.error.toStdString();
    }

    // An income or expense voucher with its VAT.
    void addVoucher(const QDate &day, const QString &vat, const QString &voucherNo)
    {
        const ExecResult r = firm().insertRow(QStringLiteral("masrafhareketi"),
                                              {{QStringLiteral("tarih"), dayParam(day)},
                                               {QStringLiteral("kdv"), moneyParam(ToMoney(vat))},
                                               {QStringLiteral("fisno"), voucherNo}});
        EXPECT_TRUE(r.ok) << r.error.toStdString();
    }

private:
    qint64 m_lastKey = 0;
};

// An empty workbook with its first sheet current, as an export finds its template.
struct BlankBook
{
    BlankBook()
    {
        const QString path = home.file(QStringLiteral("bos.xlsx"));
        EXPECT_TRUE(Workbook::createBlank(path));
        EXPECT_TRUE(book.open(path));
        EXPECT_TRUE(book.selectSheet(1));
    }
    ProgramDir home;
    Workbook book;
};

} // namespace zepo::test
