#include "invoices/einvoice/ubl_import.h"

#include "core/db/params.h"
#include "invoices/einvoice/einvoice_requests.h"

using namespace Qt::StringLiterals;

namespace zepo::einvoice {

using invoices::InvoiceLines;
using invoices::LineKind;
namespace col = invoices::line_col;

bool licenceMissing(const QString &documentText, const QStringList &licences)
{
    bool any = false;
    for (const QString &licence : licences) {
        if (licence.trimmed().size() < 3)
            continue;
        any = true;
        if (documentText.contains(licence.trimmed()))
            return false;
    }
    return any;
}

std::optional<StoredEInvoice> storedEInvoice(const Database &firm, const QString &number, QDate date)
{
    const DayRange day = dayRange(date);
    const Rows found = firm.rows(u"SELECT m_firma, tarih FROM datalar WHERE efaturano = ? AND "_s
                                     + DayRange::condition(u"tarih"_s),
                                 QVariantList {number} + day.params());
    if (found.isEmpty())
        return std::nullopt;
    return StoredEInvoice {found.first().value(0).toString(), dateOf(found.first().value(1))};
}

QString storedEInvoiceText(const QString &number, const StoredEInvoice &stored)
{
    return number + u" Numaralı E-Fatura Daha Önce Sisteme Girilmiş. !!!\n"_s + stored.title + u"\nTarih : "_s
        + stored.date.toString(u"dd.MM.yyyy"_s);
}

std::optional<ItemMatch> matchItem(const Database &firm, const QString &itemText)
{
    const Rows found
        = firm.rows(u"SELECT kod, kart FROM efatura_eslestirme WHERE aciklama = ?"_s, {itemText});
    if (found.isEmpty())
        return std::nullopt;
    ItemMatch m;
    m.code = found.first().value(0).toString();
    m.kind = invoices::lineKindOf(found.first().value(1).toString()).value_or(LineKind::Stock);
    if (m.kind == LineKind::Stock) {
        const Scalar pieces = firm.scalar(u"SELECT kutu_adet FROM stok WHERE stokkodu = ?"_s, {m.code});
        m.boxPieces = ToMoney(pieces.value);
    }
    return m;
}

QString boxQuestion(const QString &itemText)
{
    return itemText + u" İsimli Üründe Birim Dönüşümü Tanımlanmış.\nMiktara Katsayı Uygulansın Mı?"_s;
}

QString lineDescription(const UblLine &line)
{
    return line.item.trimmed().left(150);
}

int addImportedLine(InvoiceLines &lines, const UblLine &line, const std::optional<ItemMatch> &match,
                    Money factor, bool vatIncluded, const LineFormat &format)
{
    const int row = lines.addLine(match ? match->kind : LineKind::Stock);
    lines.setText(row, col::Warehouse, invoices::centralStore());
    lines.setText(row, col::ItemCurrency, u"TL"_s);
    lines.setText(row, col::ForeignCurrency, u"TL"_s);
    lines.setText(row, col::Description, lineDescription(line));
    if (match)
        lines.setText(row, col::Code, match->code);

    const Money hundred = Money::fromInt(100);
    const auto put = [&](int column, Money value, int places) {
        lines.setText(row, column, value.format(places));
        lines.setText(row, col::rawOf(column), value.toPlainString());
    };
    if (line.quantity)
        put(col::Quantity, *line.quantity * factor, format.amountDecimals);
    // A VAT-inclusive invoice takes its amounts with the VAT, as the supplier charged it.
    const Money amount = vatIncluded ? line.taxable + line.vat : line.taxable;
    put(col::Amount, amount, format.amountDecimals);
    const Money quantity = lines.money(row, col::RawQuantity);
    if (quantity > Money())
        put(col::Price, amount / quantity, format.priceDecimals);
    put(col::Discount, Money(), 0);
    put(col::Vat, line.vatPercent, 0);
    const Money ratio = line.withholdingPercent / hundred;
    lines.setText(row, col::WithholdingRatio, ratio.toPlainString());
    lines.setText(row, col::WithholdingAmount,
                  (line.taxable * line.vatPercent / hundred * ratio).toPlainString());
    return row;
}

QString currencyRefusal(const UblInvoice &invoice)
{
    if (invoice.inLira())
        return {};
    return u"Fatura %1 para birimiyle düzenlenmiş. Yalnız TL faturalar ekrana alınabilir; "
           u"bu faturayı elle girin."_s.arg(invoice.currency);
}

QString downloadIncoming(const Database &firm, QDate from, QDate to, EInvoiceIntegrator &integrator)
{
    QString error;
    const std::optional<EInvoiceAccount> account = integratorAccount(firm, &error);
    if (!account)
        return error.isEmpty() ? noIntegratorRowText() : error;
    const IntegratorReply reply = integrator.getInvoice(*account, BuildGetInvoiceRequest(from, to));
    // A refused fetch leaves the date where it was, so the next one asks for the same days again.
    if (!reply.sent())
        return u"Gelen faturalar indirilemedi: "_s + (reply.answered() ? reply.raw.left(300) : reply.error);
    const ExecResult stored = firm.exec(u"UPDATE parametre SET efatura_kontrol_tarihi = ?"_s, {dayParam(to)});
    return stored.ok ? QString() : stored.error;
}

QDate lastIncomingCheck(const Database &firm)
{
    const Scalar checked = firm.scalar(u"SELECT efatura_kontrol_tarihi FROM parametre"_s);
    return checked.found ? dateOf(checked.value) : QDate();
}

} // namespace zepo::einvoice
