#include "orders/planning/credit_sales.h"

#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/turkish_order.h"
#include "orders/planning/planned_save.h"

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace zepo::orders {

namespace {

// `prefix` names the credit sales' table in the statement ("s.") or is empty.
QString periodCondition(bool onlyWithRegister, const QString &prefix = {})
{
    return prefix + u"islem = ? AND "_s
        + (onlyWithRegister ? u"LENGTH("_s + prefix + u"sube) > 1 AND "_s : QString())
        + DayRange::condition(prefix + u"vadetrh"_s);
}

// The slip of the same register number, receipt number and day; a sale without receipt data
// by its own row.
QString invoicedCondition()
{
    return u"EXISTS (SELECT 1 FROM yazarkasa y WHERE (y.ykno = s.sube AND y.ykfis = s.odenecekyer "
           "AND y.tarih = s.vadetrh AND s.sube <> '0' AND s.odenecekyer <> '0' AND s.sube <> '' "
           "AND s.odenecekyer <> '') OR ((s.sube IS NULL OR s.sube IN ('', '0') OR s.odenecekyer IS NULL "
           "OR s.odenecekyer IN ('', '0')) AND y.pkno = s.kno))"_s;
}

} // namespace

QString creditSaleKind()
{
    return u"VERESİYE SATIŞLAR"_s;
}

QString receiptInListMessage()
{
    return u"Bu Fiş Bilgileri Listede Mevcut.!!!"_s;
}

CreditSaleAccounts ListCreditSaleAccounts(const Session &session, const QDate &from, const QDate &to,
                                          bool onlyWithRegister)
{
    CreditSaleAccounts out;
    const Rows rows
        = session.firmConnection.rows(u"SELECT mkod, SUM(tutar), COUNT(fis) FROM satdetay WHERE "_s
                                          + periodCondition(onlyWithRegister) + u" GROUP BY mkod"_s,
                                      QVariantList {creditSaleKind()} + dayRange(from, to).params());
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    const Rows cards = session.sharedConnection.rows(u"SELECT musterino, firmaismi FROM musteri"_s);
    if (!cards.ok()) {
        out.error = cards.error;
        return out;
    }
    QHash<QString, QString> names;
    for (const Row &c : cards)
        names.insert(c.value(0).toString(), c.value(1).toString());
    QStringList shown;
    for (const Row &r : rows) {
        const QString code = r.value(0).toString();
        out.accounts << CreditSaleAccount {code, names.value(code), r.value(2).toInt(), ToMoney(r.value(1))};
        shown << out.accounts.last().name;
    }
    const TurkishSortKeys keys(shown);
    QList<qsizetype> order(out.accounts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return keys.compare(a, b) < 0; });
    QList<CreditSaleAccount> sorted;
    for (qsizetype i : order)
        sorted << out.accounts.at(i);
    out.accounts = sorted;
    return out;
}

CreditSales OpenCreditSaleAccount(const Session &session, const QString &code, const QDate &from,
                                  const QDate &to, bool onlyWithRegister)
{
    CreditSales out;
    const Rows card = session.sharedConnection.rows(
        u"SELECT firmaismi, adres, \"vergi dairesi\", \"vergi numarasi\", sehir FROM musteri WHERE musterino = ?"_s,
        {code});
    if (!card.ok()) {
        out.error = card.error;
        return out;
    }
    if (!card.isEmpty()) {
        const Row &c = card.first();
        out.titles = {true,
                      c.value(0).toString(),
                      c.value(1).toString(),
                      c.value(2).toString(),
                      c.value(3).toString(),
                      c.value(4).toString(),
                      {}};
        const AccountingCodeLines others = accountingCodeLines(session.sharedConnection, code);
        if (!others.ok()) {
            out.error = others.error;
            return out;
        }
        out.titles.alternatives = others.lines;
    }
    const Rows rows = session.firmConnection.rows(
        u"SELECT s.vadetrh, s.sube, s.odenecekyer, s.pomp, s.sad, s.miktar, s.fiyat, s.tutar, s.banka, "
        u"s.skod, "
        "s.kno, CASE WHEN "_s
            + invoicedCondition() + u" THEN 1 ELSE 0 END FROM satdetay s WHERE s.mkod = ? AND "_s
            + periodCondition(onlyWithRegister, u"s."_s) + u" ORDER BY s.pomp, s.kno"_s,
        QVariantList {code, creditSaleKind()} + dayRange(from, to).params());
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    for (const Row &r : rows) {
        CreditSale s;
        PlannedReceipt &p = s.receipt;
        p.date = dateOf(r.value(0));
        p.registerNo = r.value(1).toString();
        p.receiptNo = r.value(2).toString();
        p.plate = r.value(3).toString();
        p.itemName = r.value(4).toString();
        p.quantity = ToMoney(r.value(5));
        p.price = ToMoney(r.value(6));
        p.amount = ToMoney(r.value(7));
        p.bank = r.value(8).toString();
        p.stockCode = r.value(9).toString();
        p.saleRow = ToMoney(r.value(10)).wholePart();
        s.invoiced = r.value(11).toInt() == 1;
        out.sales << s;
    }
    return out;
}

std::optional<RecalledHeader> RecallHeader(const Database &firm, const QStringList &plates, QString *error)
{
    for (const QString &plate : plates) {
        const Rows rows
            = firm.rows(u"SELECT d.m_firma, d.m_adres, d.m_sehir, d.m_vda, d.m_vno FROM datalar d "
                        "WHERE d.evr = (SELECT MAX(fkno) FROM yazarkasa WHERE fkno > 0 AND plaka = ?) "
                        "ORDER BY d.id"_s,
                        {plate});
        if (error)
            *error = rows.error;
        if (!rows.ok())
            return std::nullopt;
        if (rows.isEmpty())
            continue;
        const Row &h = rows.first();
        return RecalledHeader {h.value(0).toString(), h.value(1).toString(), h.value(2).toString(),
                               h.value(3).toString(), h.value(4).toString()};
    }
    return std::nullopt;
}

QString NextPlannedNumber(const Database &firm, const QString &series, QString *error)
{
    // Other numbers ("A-12") cannot be counted on, so they are passed over rather than failing.
    const Rows rows = firm.rows(u"SELECT DISTINCT fatno FROM datalar WHERE islem = ? AND seri = ?"_s,
                                {u"SATIŞ"_s, series});
    if (!rows.ok()) {
        if (error)
            *error = rows.error;
        return {};
    }
    qint64 highest = 0;
    for (const Row &row : rows) {
        const QString number = row.value(0).toString().trimmed();
        bool digits = !number.isEmpty() && number.size() < 18;
        for (const QChar c : number)
            digits = digits && c.isDigit() && c.unicode() < 128;
        if (digits)
            highest = std::max(highest, number.toLongLong());
    }
    return QString::number(highest + 1);
}

QStringList FuelItemNames(const Database &firm, QString *error)
{
    const Rows rows
        = firm.rows(u"SELECT stokismi FROM stok WHERE grubu1 = ? ORDER BY stokismi"_s, {u"AKARYAKIT"_s});
    if (error)
        *error = rows.error;
    QStringList names;
    for (const Row &row : rows)
        names << row.value(0).toString();
    return names;
}

TypedReceiptCheck TestTypedReceipt(const Database &firm, PlannedReceipt *receipt, QString *error)
{
    QString e;
    const bool invoiced = IsReceiptInvoiced(firm, *receipt, &e);
    if (error)
        *error = e;
    if (invoiced) {
        say(receiptInvoicedMessage(), Icon::Critical, u"Uyarı"_s);
        return TypedReceiptCheck::Invoiced;
    }
    if (!e.isEmpty())
        return TypedReceiptCheck::Invoiced;
    const Rows carried = firm.rows(
        u"SELECT mad, tarih, fis, kno FROM satdetay WHERE islem = ? AND sube = ? AND odenecekyer = ? AND "_s
            + DayRange::condition(u"vadetrh"_s) + u" ORDER BY kno"_s,
        QVariantList {creditSaleKind(), receipt->registerNo, receipt->receiptNo}
            + dayRange(receipt->date).params());
    if (error)
        *error = carried.error;
    if (!carried.ok())
        return TypedReceiptCheck::Invoiced;
    if (carried.isEmpty())
        return TypedReceiptCheck::Free;
    const Row &sale = carried.first();
    const QString question = u"Bu Fiş Bilgileri "_s + sale.value(0).toString() + u" Hesabına "_s
        + dateOf(sale.value(1)).toString(u"dd.MM.yyyy"_s) + u" Tarihli "_s + sale.value(2).toString()
        + u" Nolu Fiş İle İşlenmiştir! Yazarkasa Fişi, Bu Fişten Ayrılsınmı?"_s;
    if (!askYes(question, Answer::No, Icon::Warning, u"Uyarı"_s))
        return TypedReceiptCheck::Kept;
    receipt->detachedSale = ToMoney(sale.value(3)).wholePart();
    return TypedReceiptCheck::Free;
}

TypedReceiptAdded AddTypedReceipt(const Database &firm, QList<PlannedReceipt> *list, PlannedReceipt r,
                                  QString *error)
{
    if (r.quantity.isZero() || r.price.isZero() || r.amount.isZero() || r.registerNo.isEmpty()
        || r.receiptNo.isEmpty() || r.plate.isEmpty() || r.itemName.isEmpty())
        return TypedReceiptAdded::Incomplete;
    const Scalar code = firm.scalar(u"SELECT stokkodu FROM stok WHERE stokismi = ? AND grubu1 = ?"_s,
                                    {r.itemName, u"AKARYAKIT"_s});
    if (error)
        *error = code.error;
    if (!code.ok())
        return TypedReceiptAdded::Failed;
    if (!code.found)
        return TypedReceiptAdded::UnknownItem;
    for (const PlannedReceipt &p : *list) {
        if (p.date == r.date && p.registerNo == r.registerNo && p.receiptNo == r.receiptNo) {
            say(receiptInListMessage(), Icon::Critical, u"Uyarı"_s);
            return TypedReceiptAdded::InList;
        }
    }
    QString e;
    const TypedReceiptCheck check = TestTypedReceipt(firm, &r, &e);
    if (error)
        *error = e;
    if (!e.isEmpty())
        return TypedReceiptAdded::Failed;
    if (check != TypedReceiptCheck::Free)
        return check == TypedReceiptCheck::Invoiced ? TypedReceiptAdded::Invoiced : TypedReceiptAdded::Kept;
    r.stockCode = code.toString();
    r.saleRow = 0;
    list->append(r);
    return TypedReceiptAdded::Added;
}

bool CorrectReceiptData(const Session &session, qint64 saleRow, const QDate &date, const QString &registerNo,
                        const QString &receiptNo, const QString &plate, QString *error)
{
    if (session.firmLocked == 1 || session.rightInvoices != 1 || registerNo.isEmpty() || receiptNo.isEmpty()
        || plate.isEmpty())
        return false;
    const ExecResult r = session.firmConnection.exec(
        u"UPDATE satdetay SET vadetrh = ?, sube = ?, odenecekyer = ?, pomp = ? WHERE kno = ? AND islem = ?"_s,
        {dayParam(date), registerNo, receiptNo, plate, moneyParam(Money::fromInt(saleRow)),
         creditSaleKind()});
    if (error)
        *error = r.error;
    return r.ok && r.rowsAffected > 0;
}

std::optional<QString> InvoiceOfReceipt(const Database &firm, const PlannedReceipt &receipt, QString *error)
{
    if (!receipt.hasReceiptData() && receipt.saleRow <= 0)
        return std::nullopt;
    const QString select
        = u"SELECT d.tarih, d.seri, d.fatno, d.firma FROM yazarkasa y JOIN datalar d ON d.evr = y.fkno "
          "WHERE "_s;
    const QString order = u" ORDER BY y.kno, d.id"_s;
    const Rows rows = receipt.hasReceiptData()
        ? firm.rows(select + u"y.ykno = ? AND y.ykfis = ? AND "_s + DayRange::condition(u"y.tarih"_s) + order,
                    QVariantList {receipt.registerNo, receipt.receiptNo} + dayRange(receipt.date).params())
        : firm.rows(select + u"y.pkno = ?"_s + order, {moneyParam(Money::fromInt(receipt.saleRow))});
    if (error)
        *error = rows.error;
    if (!rows.ok() || rows.isEmpty())
        return std::nullopt;
    const Row &r = rows.first();
    return u"Tarih ="_s + dateOf(r.value(0)).toString(u"dd.MM.yyyy"_s) + u"\nSeri No ="_s
        + r.value(1).toString() + u"-"_s + r.value(2).toString() + u"\nFirma ="_s + r.value(3).toString();
}

} // namespace zepo::orders
