#include "invoices/invoice_loading.h"

#include "core/db/params.h"
#include "invoices/invoice_frame.h"
#include "invoices/invoice_numbering.h"
#include "invoices/invoice_totals.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zepo::invoices {

std::optional<LoadedInvoice> LoadInvoice(const Database &firm, const Database &shared, qint64 key,
                                         int amountDecimals, QString *error)
{
    QString failed;
    const auto fail = [&](const QString &reason) -> std::optional<LoadedInvoice> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    std::optional<InvoiceHeader> header = loadHeader(firm, key, &failed);
    if (!failed.isEmpty())
        return fail(failed);
    if (!header)
        return std::nullopt;
    LoadedInvoice out;
    out.header = *header;
    if (!out.header.dispatchDate.isValid())
        out.header.dispatchDate = out.header.date;
    out.lines = loadLines(firm, key, &failed);
    if (!failed.isEmpty())
        return fail(failed);
    std::stable_sort(out.lines.begin(), out.lines.end(),
                     [](const InvoiceLine &a, const InvoiceLine &b) { return a.lineId < b.lineId; });
    out.account = findInvoiceAccount(shared, out.header.accountCode, &failed);
    if (!failed.isEmpty())
        return fail(failed);
    const std::optional<QString> image = invoiceImagePath(shared, Money::fromInt(key), &failed);
    if (!failed.isEmpty())
        return fail(failed);
    out.imageLinked = image.has_value();
    if (out.header.withholdingAmount > Money())
        out.withheldLabel = u"Tevkifat Dahil Toplam "_s
            + (out.header.grandTotal + out.header.withholdingAmount).format(amountDecimals);
    out.inWords = invoiceAmountInWords(out.header.grandTotal, symbolOf(out.header.currency));
    return out;
}

qint64 findInvoiceByNumber(const Database &firm, const QString &series, const QString &number, QString *error)
{
    const NumberMatch same = sameNumber(firm.dialect(), u"fatno"_s, number);
    const Scalar key = firm.scalar(u"SELECT MIN(evr) FROM datalar WHERE seri = ? AND "_s + same.condition,
                                   {series, same.param});
    if (error)
        *error = key.error;
    return key.isNull() ? 0 : ToMoney(key.value).wholePart();
}

bool asksForFirstNumber(const QString &typed)
{
    const QString number = typed.trimmed();
    return std::all_of(number.begin(), number.end(), [](QChar c) { return c == u'0'; });
}

std::optional<QString> steppedNumber(const QString &series, const QString &number, int step)
{
    const Money n = ToMoney(number);
    if (series.isEmpty() || n.isZero())
        return std::nullopt;
    return (n + Money::fromInt(step)).toPlainString();
}

QString sentEInvoiceMessage()
{
    return u"Gönderilmiş E-Faturada Düzeltme Yapılamaz!"_s;
}

std::optional<CorrectionRefusal> correctionRefusal(const Session &session, const CorrectionCheck &check)
{
    if (check.firmLocked || check.shownKey.isZero() || check.inMode || !check.hasRight)
        return CorrectionRefusal {};
    if (ClosedPeriodLock(session, check.invoiceDate))
        return CorrectionRefusal {closedPeriodMessage()};
    if (check.mode == DocumentMode::Sales && check.eInvoiceNo.size() > 3)
        return CorrectionRefusal {sentEInvoiceMessage()};
    return std::nullopt;
}

} // namespace zepo::invoices
