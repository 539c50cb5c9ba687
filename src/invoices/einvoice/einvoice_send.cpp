#include "invoices/einvoice/einvoice_send.h"

#include "core/amount_in_words.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/services.h"
#include "invoices/einvoice/einvoice_requests.h"
#include "invoices/invoice_codes.h"
#include "postings/ledger_journal.h"

#include <QDir>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace zepo::einvoice {

namespace {

// Says `text` and stops the send.
SendResult stop(const QString &text, Icon icon = Icon::Information)
{
    say(text, icon);
    return {};
}

QString text(const NamedRow &row, const QString &column)
{
    return row.value(column).toString();
}

Party senderOf(const NamedRow &f)
{
    Party p;
    p.web = text(f, u"web"_s);
    p.taxNumber = text(f, u"vkn"_s);
    p.mersisNo = text(f, u"mersisno"_s);
    p.serviceNo = text(f, u"hizmetno"_s);
    p.tradeRegistryNo = text(f, u"ticno"_s);
    p.title = text(f, u"unvan"_s);
    p.address = text(f, u"adres"_s);
    p.district = text(f, u"ilce"_s);
    p.city = text(f, u"il"_s);
    p.country = text(f, u"ulke"_s);
    p.taxOffice = text(f, u"vda"_s);
    p.phone = text(f, u"tel1"_s);
    p.mail = text(f, u"mail"_s);
    return p;
}

Party receiverOf(const NamedRow &a, const QString &alias)
{
    Party p;
    p.web = text(a, u"web"_s);
    p.taxNumber = text(a, u"vergi numarasi"_s);
    p.title = text(a, u"firmaismi"_s);
    p.address = text(a, u"adres"_s);
    p.district = text(a, u"ilce"_s);
    p.city = text(a, u"sehir"_s);
    p.country = u"Türkiye"_s;
    p.taxOffice = text(a, u"vergi dairesi"_s);
    p.phone = text(a, u"is telefonu"_s);
    p.mail = alias;
    return p;
}

QList<RequestLine> linesOf(const Rows &rows)
{
    QList<RequestLine> lines;
    for (const Row &r : rows)
        lines << RequestLine {ToMoney(r[0]),   ToMoney(r[1]),   ToMoney(r[2]),   ToMoney(r[3]), ToMoney(r[4]),
                              r[5].toString(), r[6].toString(), r[7].toString(), ToMoney(r[8])};
    return lines;
}

} // namespace

bool canSend(bool salesPage, int listIndex, const QString &shownNumber)
{
    return salesPage && listIndex == 0 && shownNumber.size() <= 3;
}

QString codeText(const Database &master, const QString &code)
{
    const Scalar found = master.scalar(u"SELECT aciklama FROM efatura_kodlar WHERE kod = ?"_s, {code});
    return found.found ? found.toString() : u"-"_s;
}

QString outgoingPdf(const QString &folder, const QString &number)
{
    static const QRegularExpression plain(u"^[A-Za-z0-9]+$"_s);
    if (!plain.match(number).hasMatch())
        return {};
    const QStringList names = QDir(folder).entryList({number + u"*.pdf"_s}, QDir::Files, QDir::Name);
    return names.isEmpty() ? QString() : QDir(folder).filePath(names.first());
}

SendResult SendEInvoice(const SendContext &c, qint64 invoiceKey, EInvoiceIntegrator &integrator)
{
    if (!askYes(u"Seçilen Fatura E-fatura / E-Arşiv olarak gönderilecektir. Onaylıyor Musunuz?"_s, Answer::No,
                Icon::Warning, u"Uyarı"_s))
        return {};
    const QVariant key = moneyParam(Money::fromInt(invoiceKey));
    const NamedRow header = c.firm.selectRow(u"datalar"_s, {{u"evr"_s, key}});
    if (!header.ok() || !header.found)
        return stop(header.ok() ? u"Fatura Bulunamadı"_s : header.error);
    // The request states its amounts in lira: an invoice in another currency would go out wrong.
    if (const auto currency = invoices::currencyOf(text(header, u"m_tel"_s).trimmed());
        currency && *currency != invoices::Currency::Lira)
        return stop(u"Döviz Cinsinden Fatura E-Fatura / E-Arşiv Olarak Gönderilemez!"_s, Icon::Critical);
    const NamedRow account = c.shared.selectRow(u"musteri"_s, {{u"musterino"_s, header.value(u"m_kod"_s)}});
    if (!account.ok() || !account.found)
        return stop(account.ok() ? u"Fatura Carisi Bulunamadı"_s : account.error);
    const Rows lineRows
        = c.firm.rows(u"SELECT miktar, tutar, isk, kdv, tevkifat_tutar, tevkifat_oran, kap, sad, "
                      u"fiyat FROM detay WHERE evr = ? ORDER BY id"_s,
                      {key});
    if (!lineRows.ok() || lineRows.isEmpty())
        return stop(lineRows.ok() ? u"Fatura Satırları Bulunamadı"_s : lineRows.error);
    const NamedRow firmCard = c.master.selectRow(u"firma"_s, {{u"firkod"_s, c.firmCode}});
    if (!firmCard.ok() || !firmCard.found)
        return stop(firmCard.ok() ? u"Çalışma Firması Verileri Bulunamadı"_s : firmCard.error);
    const Rows settings = c.firm.rows(u"SELECT fat_turu, fat_aciklama FROM entegrator"_s);
    if (!settings.ok())
        return stop(settings.error);
    if (settings.isEmpty())
        return stop(noIntegratorRowText(), Icon::Critical);

    // A document the integrator may already hold goes again under the same identity, so a
    // retry can never make a second legal document.
    SendResult result;
    result.ettn = text(header, u"ettn"_s).trimmed();
    if (result.ettn.isEmpty())
        result.ettn = newEttn();

    const TaxpayerReply check = askTaxpayer(c.firm, text(account, u"vergi numarasi"_s), integrator);
    if (check.kind == TaxpayerReply::Kind::Failed)
        return stop(check.error, Icon::Critical);
    const bool registered = check.kind == TaxpayerReply::Kind::Registered;
    const QString alias = registered ? check.alias() : text(account, u"iban"_s);
    if (const ExecResult e = c.firm.exec(u"UPDATE datalar SET prsayi = ?, ettn = ? WHERE evr = ?"_s,
                                         {moneyParam(Money::fromInt(registered ? 3 : 4)), result.ettn, key});
        !e.ok)
        return stop(e.error);
    if (registered) {
        if (const ExecResult e
            = c.shared.exec(u"UPDATE musteri SET efatura = 1, iban = ? WHERE musterino = ?"_s,
                            {alias.left(50), header.value(u"m_kod"_s)});
            !e.ok)
            return stop(e.error);
    }

    SendRequest request;
    request.eArchive = !registered;
    request.scenario = settings.first().value(0).toString();
    request.footer = settings.first().value(1).toString();
    request.ettn = result.ettn;
    request.date = dateOf(header.value(u"tarih"_s));
    request.time = QTime::currentTime();
    request.subtotal = ToMoney(header.value(u"aratop"_s));
    request.vat = ToMoney(header.value(u"kdvf"_s));
    request.grandTotal = ToMoney(header.value(u"gtop"_s));
    request.discount = ToMoney(header.value(u"iskf"_s));
    request.withheld = ToMoney(header.value(u"tevkifat_tutar"_s));
    request.pricesIncludeVat = ToMoney(header.value(u"s1"_s)).isZero();
    request.note = text(header, u"b1"_s);
    request.withholdingCode = text(header, u"tevkifat_kodu"_s);
    request.withholdingText = codeText(c.master, request.withholdingCode);
    request.amountInWords = AmountInWords(request.grandTotal, u"TL"_s);
    request.sender = senderOf(firmCard);
    request.receiver = receiverOf(account, alias);
    request.lines = linesOf(lineRows);

    const IntegratorReply reply
        = sendWithAccount(c.firm, integrator, BuildSendInvoiceRequest(request), alias, request.eArchive);
    if (!reply.answered() && reply.error == noIntegratorRowText())
        return stop(reply.error, Icon::Critical);
    const QString shown = reply.answered() ? reply.raw : reply.error;
    say(shown);
    if (!reply.sent()) {
        say(shown);
        result.kind = SendResult::Kind::Failed;
        return result;
    }

    const Scalar numbered
        = c.firm.scalar(u"SELECT faturano FROM entegrator_fatura WHERE uuid = ?"_s, {result.ettn});
    result.number = numbered.toString().trimmed();
    if (result.number.isEmpty()) {
        say(u"Fatura entegratöre iletildi ancak entegratör fatura numarası vermedi. Fatura taslak olarak "
            u"kaldı; yeniden gönderildiğinde aynı ETTN ile gider."_s,
            Icon::Warning);
        result.kind = SendResult::Kind::Unnumbered;
        return result;
    }
    const QString failed = postAcross(c.firm, c.shared, [&](const Database &firm, const Database &shared) {
        if (const ExecResult e
            = firm.exec(u"UPDATE datalar SET seri = ?, fatno = ?, efaturano = ?, ettn = ? "
                        u"WHERE evr = ?"_s,
                        {result.number.left(3), result.number.mid(3), result.number, result.ettn, key});
            !e.ok)
            return e.error;
        return postings::LedgerJournal(shared).numberInvoice(invoiceKey, result.number);
    });
    if (!failed.isEmpty()) {
        say(u"Fatura gönderildi ancak numarası kaydedilemedi: "_s + failed, Icon::Critical);
        result.kind = SendResult::Kind::Unnumbered;
        return result;
    }
    result.kind = SendResult::Kind::Sent;
    say(u"Gönderildi"_s);

    QString unread;
    if (const std::optional<EInvoiceAccount> a = integratorAccount(c.firm, &unread); !a) {
        say(unread.isEmpty() ? noIntegratorRowText() : unread, Icon::Critical);
        return result;
    } else {
        integrator.getInvoice(*a, BuildGetInvoiceRequest(result.ettn));
    }
    const QString pdf = outgoingPdf(c.outgoingFolder, result.number);
    if (pdf.isEmpty() || !services().openDocument || !services().openDocument(pdf))
        say(u"Faturanın PDF kopyası bulunamadı."_s);
    return result;
}

} // namespace zepo::einvoice
