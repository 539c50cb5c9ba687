#include "invoices/invoice_records.h"

#include "core/db/params.h"
#include "core/schema/catalog.h"

using namespace Qt::StringLiterals;

namespace zepo::invoices {

namespace {

// 1 January 2000 stands for "no due date" in the stored rows.
const QDate noDueDate(2000, 1, 1);

QString orDash(const QString &text)
{
    return text.isEmpty() ? u"-"_s : text;
}

QVariant amount(Money m)
{
    return moneyParam(m);
}

Money amountAt(const QVariantMap &row, const QString &column)
{
    return ToMoney(row.value(column));
}

QString textAt(const QVariantMap &row, const QString &column)
{
    return row.value(column).toString();
}

QVariant keyParam(qint64 key)
{
    return moneyParam(Money::fromInt(key));
}

// The rows of `table` matching `where`, by column name.
QList<QVariantMap> namedRows(const Database &db, const QString &table, const QString &where,
                             const QVariantList &params, QString *error)
{
    const schema::Table &t = schema::table(table);
    const QStringList names = t.columnNames();
    QStringList quoted;
    for (const QString &n : names)
        quoted << db.dialect().quote(n);
    const Rows found
        = db.rows(u"SELECT %1 FROM %2 WHERE %3"_s.arg(quoted.join(u", "_s), table, where), params);
    if (error)
        *error = found.error;
    QList<QVariantMap> out;
    for (const Row &r : found) {
        QVariantMap row;
        for (int i = 0; i < names.size(); ++i)
            row.insert(names[i], r.value(i));
        out << row;
    }
    return out;
}

} // namespace

QString plainDigits(Money number)
{
    return plainDigits(number.wholePart());
}

QString plainDigits(qint64 number)
{
    return QString::number(number < 0 ? -number : number);
}

QString invoiceLink(qint64 key)
{
    return u"FTR-"_s + plainDigits(key);
}

QString headerDocumentCode(DocumentMode mode, const QString &accountCode, PostingNo first, qint64 key)
{
    return u"%1-%2-%3-0-%4-0-0"_s.arg(letterOf(mode), accountCode, plainDigits(first.value()),
                                      plainDigits(key));
}

QString lineLedgerCode(DocumentMode mode, qint64 key)
{
    return letterOf(mode) + u"-ST-"_s + plainDigits(key);
}

QString paymentLedgerCode(DocumentMode mode, qint64 key)
{
    return letterOf(mode) + u"-NK-"_s + plainDigits(key);
}

QVariantMap headerRow(const InvoiceHeader &h)
{
    return {
        {u"efaturano"_s, h.eInvoiceNo},
        {u"fatno"_s, h.number},
        {u"seri"_s, h.series},
        {u"m_kod"_s, h.accountCode},
        {u"s_kod"_s, h.paidAtOnce ? QVariant(h.paidAtOnce->toPlainString()) : QVariant()},
        {u"s_ad"_s, h.deductedFromOrders ? u"1"_s : u"0"_s},
        {u"miktar"_s, amount(h.quantityTotal)},
        {u"fiyat"_s, amount(h.specialTax)},
        {u"tutar"_s, amount(Money())},
        {u"top"_s, amount(h.total)},
        {u"aratop"_s, amount(h.subtotal)},
        {u"iskf"_s, amount(h.discount)},
        {u"kdvf"_s, amount(h.vat)},
        {u"gtop"_s, amount(h.grandTotal)},
        {u"yalniz"_s, h.inWords},
        {u"tel"_s, h.accountCurrency},
        {u"sehir"_s, h.city},
        {u"m_adres"_s, h.address},
        {u"m_vno"_s, h.taxNumber},
        {u"m_vda"_s, h.taxOffice},
        {u"vno"_s, h.taxNumber},
        {u"vda"_s, h.taxOffice},
        {u"m_sehir"_s, h.city},
        {u"m_tel"_s, symbolOf(h.currency)},
        {u"prsayi"_s, amount(Money::fromInt(int(h.type)))},
        {u"sayi"_s, amount(Money())},
        {u"belge"_s, h.documentCode},
        {u"evrak"_s, orDash(h.dispatchNote)},
        {u"bos"_s, h.fax},
        {u"evr"_s, keyParam(h.key)},
        {u"islem"_s, operationOf(h.mode)},
        {u"tarih"_s, dayParam(h.date)},
        {u"isk"_s, amount(Money())},
        {u"kdv"_s, amount(h.rate)},
        {u"m_ad"_s, h.title},
        {u"m_firma"_s, h.title},
        {u"firma"_s, h.title},
        {u"adres"_s, h.firmAddress},
        {u"b1"_s, orDash(h.note)},
        {u"s1"_s, amount(Money::fromInt(storedOf(h.vatMode)))},
        {u"s2"_s, amount(Money())},
        {u"pkodu"_s, orDash(h.projectCode)},
        {u"ettn"_s, h.ettn},
        {u"ieno"_s, amount(h.workOrderNo)},
        {u"irsaliye_tarihi"_s, dayParam(h.dispatchDate)},
        {u"m_ilce"_s, h.district},
        {u"m_ulke"_s, h.country},
        {u"tevkifat_kodu"_s, orDash(h.withholdingCode)},
        {u"tevkifat_tutar"_s, amount(h.withholdingAmount)},
        {u"vadetarihi"_s, dayParam(h.dueDate.isValid() ? h.dueDate : noDueDate)},
    };
}

InvoiceHeader headerOf(const QVariantMap &row)
{
    InvoiceHeader h;
    h.key = amountAt(row, u"evr"_s).wholePart();
    h.mode = textAt(row, u"islem"_s) == operationOf(DocumentMode::Purchase) ? DocumentMode::Purchase
                                                                            : DocumentMode::Sales;
    h.type = invoiceTypeAt(int(amountAt(row, u"prsayi"_s).wholePart()));
    h.series = textAt(row, u"seri"_s);
    h.number = textAt(row, u"fatno"_s);
    h.date = dateOf(row.value(u"tarih"_s));
    h.dispatchDate = dateOf(row.value(u"irsaliye_tarihi"_s));
    h.dispatchNote = textAt(row, u"evrak"_s);
    const QDate due = dateOf(row.value(u"vadetarihi"_s));
    h.dueDate = due == noDueDate ? QDate() : due;
    h.eInvoiceNo = textAt(row, u"efaturano"_s);
    h.ettn = textAt(row, u"ettn"_s);
    h.accountCode = textAt(row, u"m_kod"_s);
    h.title = textAt(row, u"m_firma"_s);
    h.address = textAt(row, u"m_adres"_s);
    h.district = textAt(row, u"m_ilce"_s);
    h.city = textAt(row, u"m_sehir"_s);
    h.country = textAt(row, u"m_ulke"_s);
    h.taxOffice = textAt(row, u"m_vda"_s);
    h.taxNumber = textAt(row, u"m_vno"_s);
    h.fax = textAt(row, u"bos"_s);
    h.accountCurrency = textAt(row, u"tel"_s);
    h.firmAddress = textAt(row, u"adres"_s);
    h.currency = currencyOf(textAt(row, u"m_tel"_s)).value_or(Currency::Lira);
    h.rate = amountAt(row, u"kdv"_s);
    h.vatMode = vatModeAt(int(amountAt(row, u"s1"_s).wholePart()));
    h.note = textAt(row, u"b1"_s);
    h.projectCode = textAt(row, u"pkodu"_s);
    h.workOrderNo = amountAt(row, u"ieno"_s);
    h.withholdingCode = textAt(row, u"tevkifat_kodu"_s);
    h.withholdingAmount = amountAt(row, u"tevkifat_tutar"_s);
    h.quantityTotal = amountAt(row, u"miktar"_s);
    h.specialTax = amountAt(row, u"fiyat"_s);
    h.total = amountAt(row, u"top"_s);
    h.discount = amountAt(row, u"iskf"_s);
    h.subtotal = amountAt(row, u"aratop"_s);
    h.vat = amountAt(row, u"kdvf"_s);
    h.grandTotal = amountAt(row, u"gtop"_s);
    h.inWords = textAt(row, u"yalniz"_s);
    if (!row.value(u"s_kod"_s).isNull())
        h.paidAtOnce = ToMoney(row.value(u"s_kod"_s));
    h.deductedFromOrders = textAt(row, u"s_ad"_s) == u"1";
    h.documentCode = textAt(row, u"belge"_s);
    return h;
}

QVariantMap lineRow(const InvoiceLine &l)
{
    return {
        {u"skod"_s, l.code},
        {u"miktar"_s, amount(l.quantity)},
        {u"fiyat"_s, amount(l.price)},
        {u"tutar"_s, amount(l.amount)},
        {u"evr"_s, keyParam(l.key)},
        {u"evrak"_s, plainDigits(l.lineId)},
        {u"kalite"_s, l.priceCurrency},
        {u"parca"_s, amount(l.orderDeducted)},
        {u"kap"_s, orDash(l.unit)},
        {u"rhfiyat"_s, amount(l.lineTotal)},
        {u"rhtutar"_s, amount(l.lastPurchasePrice)},
        {u"rhmi"_s, letterOf(l.mode)},
        {u"isk"_s, amount(l.discountRate)},
        {u"kdv"_s, amount(l.vatRate)},
        {u"hal"_s, nameOf(l.vatMode)},
        {u"belge"_s, orDash(l.note)},
        {u"sad"_s, l.description},
        {u"tarih"_s, dayParam(l.date)},
        {u"b1"_s, codeOf(l.kind)},
        {u"s1"_s, amount(l.foreignPrice)},
        {u"kg"_s, amount(l.installments)},
        {u"depo"_s, l.warehouse},
        {u"tevkifat_oran"_s, l.withholdingRatio},
        {u"tevkifat_tutar"_s, amount(l.withholdingAmount)},
        {u"stok_tutar"_s, amount(l.stockValue)},
    };
}

InvoiceLine lineOf(const QVariantMap &row)
{
    InvoiceLine l;
    l.key = amountAt(row, u"evr"_s).wholePart();
    l.lineId = amountAt(row, u"evrak"_s).wholePart();
    l.mode = documentModeOf(textAt(row, u"rhmi"_s)).value_or(DocumentMode::Sales);
    l.vatMode = vatModeOf(textAt(row, u"hal"_s)).value_or(VatMode::Included);
    l.date = dateOf(row.value(u"tarih"_s));
    l.kind = lineKindOf(textAt(row, u"b1"_s)).value_or(LineKind::Stock);
    l.code = textAt(row, u"skod"_s);
    l.description = textAt(row, u"sad"_s);
    l.unit = textAt(row, u"kap"_s);
    l.warehouse = textAt(row, u"depo"_s);
    l.priceCurrency = textAt(row, u"kalite"_s);
    l.quantity = amountAt(row, u"miktar"_s);
    l.price = amountAt(row, u"fiyat"_s);
    l.foreignPrice = amountAt(row, u"s1"_s);
    l.amount = amountAt(row, u"tutar"_s);
    l.discountRate = amountAt(row, u"isk"_s);
    l.vatRate = amountAt(row, u"kdv"_s);
    l.withholdingRatio = textAt(row, u"tevkifat_oran"_s);
    l.withholdingAmount = amountAt(row, u"tevkifat_tutar"_s);
    l.lineTotal = amountAt(row, u"rhfiyat"_s);
    l.lastPurchasePrice = amountAt(row, u"rhtutar"_s);
    l.orderDeducted = amountAt(row, u"parca"_s);
    l.installments = amountAt(row, u"kg"_s);
    l.stockValue = amountAt(row, u"stok_tutar"_s);
    l.note = textAt(row, u"belge"_s);
    return l;
}

QString insertHeader(const Database &firm, const InvoiceHeader &header)
{
    return firm.insertRow(u"datalar"_s, headerRow(header), Fit::CutTexts).error;
}

QString insertLine(const Database &firm, const InvoiceLine &line)
{
    return firm.insertRow(u"detay"_s, lineRow(line), Fit::CutTexts).error;
}

std::optional<InvoiceHeader> loadHeader(const Database &firm, qint64 key, QString *error)
{
    const NamedRow row = firm.selectRow(u"datalar"_s, {{u"evr"_s, keyParam(key)}});
    if (error)
        *error = row.error;
    if (!row.ok() || !row.found)
        return std::nullopt;
    return headerOf(row.values);
}

QList<InvoiceLine> loadLines(const Database &firm, qint64 key, QString *error)
{
    QList<InvoiceLine> lines;
    for (const QVariantMap &row :
         namedRows(firm, u"detay"_s, u"evr = ? ORDER BY id"_s, {keyParam(key)}, error))
        lines << lineOf(row);
    return lines;
}

InvoiceOptions readInvoiceOptions(const Database &firm)
{
    InvoiceOptions o;
    const Rows row = firm.rows(u"SELECT dahilmi, s6, b1, b3, fatura_vade_ekleme FROM parametre"_s);
    if (row.isEmpty())
        return o;
    o.vatMode = row.first().value(0).toString() == u"EVET" ? VatMode::Included : VatMode::Excluded;
    o.newLineKind = defaultLineKind(int(ToMoney(row.first().value(1)).wholePart()));
    o.unitButtons = ToMoney(row.first().value(2)) == Money::fromInt(1);
    o.postsToBooks = !ToMoney(row.first().value(3)).isZero();
    o.dueDateNote = ToMoney(row.first().value(4)) == Money::fromInt(1);
    return o;
}

} // namespace zepo::invoices
