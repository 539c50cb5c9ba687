#include "invoices/batch_invoice.h"

#include "invoices/invoice_numbering.h"

#include <algorithm>

namespace zepo::invoices {

QString batchDuplicateMessage()
{
    return QStringLiteral("Bu Numara ile Kayıtlı Fatura Bulundu! Doğru Fatura Numarası Yazın!");
}

QString batchNothingMessage()
{
    return QStringLiteral("Seçilen Tarihler Arası Fatura Edilebilir Alış-Satış Yoktur!");
}

QString batchConfirmQuestion()
{
    return QStringLiteral(
        "Seçilen Tarih Aralığındaki Satış Fişlerinin Faturası Düzenlenecektir! Onaylıyor Musunuz?");
}

namespace {

bool allDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

BatchTermsCheck refused(BatchTermsCheck check, BatchRefusal refusal, const QString &message = {})
{
    check.refusal = refusal;
    check.message = message;
    return check;
}

} // namespace

bool BatchNumberHeld(const Database &firm, const BatchInvoiceTerms &terms, const BatchTermsCheck &check,
                     const QString &accountCode, QString *error)
{
    return IsDuplicateNumber(firm, {terms.mode, check.series, check.number, accountCode}, error);
}

BatchTermsCheck CheckBatchInvoiceTerms(const Database &firm, const Session &session,
                                       const BatchInvoiceTerms &terms, const QString &accountCode)
{
    BatchTermsCheck check;
    check.series = terms.series.trimmed().left(5);
    check.number = enteredNumber(terms.number);
    if (FirmWriteLock(session) || !terms.date.isValid() || !terms.dueDate.isValid()
        || terms.dueDate < terms.date)
        return refused(check, BatchRefusal::Quiet);
    if (check.series.isEmpty())
        return refused(check, BatchRefusal::SeriesBox);
    if (!allDigits(check.number))
        return refused(check, BatchRefusal::NumberBox);
    // The invoice could never be cancelled there, so it is not written there either.
    if (ClosedPeriodLock(session, terms.date))
        return refused(check, BatchRefusal::Message, closedPeriodMessage());
    QString error;
    if (BatchNumberHeld(firm, terms, check, accountCode, &error))
        return refused(check, BatchRefusal::Message, batchDuplicateMessage());
    if (!error.isEmpty())
        return refused(check, BatchRefusal::Message, error);
    return check;
}

QString markedSlipNamePrefix(const QString &description, const QString &nevi2)
{
    const qsizetype tail = nevi2.size() + 1;
    return description.size() > tail ? description.left(description.size() - tail) : QString();
}

int batchLineBlock(BatchSelection selection, int slips)
{
    const int needed = slips + 3;
    if (selection == BatchSelection::DateRange)
        return needed;
    return std::max(150, needed);
}

QString batchHeaderCode(DocumentMode mode, const QString &discountText, qint64 key)
{
    return letterOf(mode) + QLatin1Char('-') + discountText.trimmed() + QStringLiteral("-0-0-")
        + QString::number(key) + QStringLiteral("-0-0");
}

QString batchSlipNumbers(const QStringList &slipNumbers)
{
    QString list;
    for (const QString &n : slipNumbers) {
        const QString t = n.trimmed();
        if (!t.isEmpty() && t != QLatin1String("-") && t != QLatin1String("0"))
            list += QStringLiteral(" - ") + t;
    }
    return list.left(1000);
}

} // namespace zepo::invoices
