#include "invoices/einvoice/einvoice_retrieval.h"

#include "core/dialogs.h"
#include "core/services.h"
#include "invoices/einvoice/einvoice_requests.h"
#include "invoices/einvoice/einvoice_send.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace zepo::einvoice {

namespace {

// The account of the firm, or says why there is none.
std::optional<EInvoiceAccount> accountOrSay(const Database &firm)
{
    QString error;
    std::optional<EInvoiceAccount> account = integratorAccount(firm, &error);
    if (!account)
        say(error.isEmpty() ? noIntegratorRowText() : error, Icon::Critical);
    return account;
}

QString replyProblem(const IntegratorReply &reply)
{
    return reply.answered() ? reply.raw.left(300) : reply.error;
}

} // namespace

QString noPdfText()
{
    return u"Faturanın PDF kopyası bulunamadı."_s;
}

bool viewDocumentPdf(const Database &firm, const QString &outgoingFolder, const QString &uuid,
                     const QString &number, EInvoiceIntegrator &integrator)
{
    if (uuid.trimmed().isEmpty() || number.trimmed().isEmpty()) {
        say(noPdfText());
        return false;
    }
    const std::optional<EInvoiceAccount> account = accountOrSay(firm);
    if (!account)
        return false;
    if (const IntegratorReply reply = integrator.getInvoice(*account, BuildGetInvoiceRequest(uuid));
        !reply.sent()) {
        say(u"PDF kopyası alınamadı: "_s + replyProblem(reply), Icon::Critical);
        return false;
    }
    const QString pdf = outgoingPdf(outgoingFolder, number);
    if (pdf.isEmpty() || !services().openDocument || !services().openDocument(pdf)) {
        say(noPdfText());
        return false;
    }
    return true;
}

QString downloadRefusal(bool purchasePage, bool searchShown, QDate from, QDate to)
{
    if (!purchasePage || !searchShown)
        return u"Sayfa Türünü Alış Faturaları Seçin / Tarih Seçin !!!"_s;
    if (from > to)
        return u"Tarihler Uygun Değil !!!"_s;
    return {};
}

QString downloadDoneText(const QString &incomingFolder)
{
    return u"İşlem Tamamlandı.\nFaturalar XML Olarak %1 Klasörüne İndirilmiştir."_s.arg(
        QDir::toNativeSeparators(incomingFolder));
}

QString refreshTaxpayers(const Database &firm, EInvoiceIntegrator &integrator)
{
    QString error;
    const std::optional<EInvoiceAccount> account = integratorAccount(firm, &error);
    if (!account)
        return error.isEmpty() ? noIntegratorRowText() : error;
    const IntegratorReply reply = integrator.getUserList(*account);
    return reply.sent() ? QString() : u"Liste alınamadı: "_s + replyProblem(reply);
}

TaxpayerRows taxpayerList(const Database &firm)
{
    const Rows found = firm.rows(
        u"SELECT unvan, vkn, etiket, aktif, gib_kayit_tarihi, dbid FROM entegrator_mukellef_listesipk ORDER BY unvan"_s);
    TaxpayerRows out;
    out.error = found.error;
    out.rows.reserve(found.size());
    for (const Row &r : found) {
        const QDateTime registered = dateTimeOf(r[4]);
        out.rows << TaxpayerRow {r[0].toString(),
                                 r[1].toString(),
                                 r[2].toString(),
                                 r[3].toString(),
                                 registered.isValid() ? registered.toString(u"dd.MM.yyyy"_s)
                                                      : r[4].toString(),
                                 r[5].toString()};
    }
    return out;
}

int findTaxNumber(const QList<TaxpayerRow> &rows, const QString &taxNumber)
{
    for (int k = 0; k < rows.size(); ++k)
        if (rows[k].taxNumber == taxNumber)
            return k;
    return -1;
}

int findTitle(const QList<TaxpayerRow> &rows, const QString &titleStart)
{
    for (int k = 0; k < rows.size(); ++k)
        if (rows[k].title.startsWith(titleStart, Qt::CaseSensitive))
            return k;
    return -1;
}

} // namespace zepo::einvoice
