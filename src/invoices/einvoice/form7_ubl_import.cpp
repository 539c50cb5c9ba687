#include "invoices/einvoice/form7_ubl_import.h"

#include "core/dialogs.h"
#include "core/einvoice/integrator_client.h"
#include "core/login_state.h"
#include "core/services.h"
#include "invoices/Form7.h"
#include "invoices/einvoice/ubl_import.h"

using namespace Qt::StringLiterals;

namespace zepo::invoices {

namespace {

// The file imported last on the screen, kept for the screen's life.
constexpr const char *LastImported = "ublLastImported";

InvoiceHeader withoutSupplier(InvoiceHeader h)
{
    h.taxNumber.clear();
    h.accountCode.clear();
    h.title.clear();
    h.address.clear();
    h.city.clear();
    h.taxOffice.clear();
    h.district.clear();
    h.note.clear();
    return h;
}

} // namespace

void TakeUblInvoice(Form7 &screen, EInvoiceIntegrator &integrator)
{
    if (!screen.card().inMode() || screen.documentMode() != letterOf(DocumentMode::Purchase))
        return;
    const Database &firm = screen.session().firmConnection;
    QString error;
    if (!integratorAccount(firm, &error)) {
        say(error.isEmpty() ? u"Entegratör Yapılandırması Mevcut Değil!"_s : error, Icon::Critical);
        return;
    }
    const QDate last = einvoice::lastIncomingCheck(firm);
    if (last.isValid() && last < today()
        && askYes(u"Gelen E-Fatura / E-Arşiv Dosyalarınız Güncellensin Mi?"_s, Answer::No, Icon::Warning)) {
        if (services().waitWindow)
            services().waitWindow(true, {});
        const QString failed = einvoice::downloadIncoming(firm, last, today(), integrator);
        if (services().waitWindow)
            services().waitWindow(false, {});
        if (!failed.isEmpty())
            say(failed, Icon::Critical);
    }
    if (!services().chooseFile)
        return;
    const QString path = services().chooseFile(u"Fatura XML Dosyası Seç..."_s,
                                               einvoice::defaultClientOptions().incomingFolder, u"*.xml"_s);
    if (!path.isEmpty())
        ImportUblInvoice(screen, path);
}

void ImportUblInvoice(Form7 &screen, const QString &path)
{
    if (path.isEmpty() || screen.property(LastImported).toString() == path)
        return;
    screen.setProperty(LastImported, path);
    const Session &session = screen.session();
    const einvoice::UblRead read = einvoice::ReadUblInvoice(path);
    if (!read.ok()) {
        say(read.error, Icon::Critical);
        return;
    }
    const einvoice::UblInvoice &u = read.invoice;
    if (const QString refused = einvoice::currencyRefusal(u); !refused.isEmpty()) {
        say(refused, Icon::Critical);
        return;
    }
    if (einvoice::licenceMissing(
            u.text, {session.firmEpdkNo1, session.firmEpdkNo2, session.firmEpdkNo3, session.firmEpdkNo4})
        && !askYes(u"Faturada EPDK Numarası Eşleşmedi ! Devam Etmek İstiyor Musunuz?"_s, Answer::No,
                   Icon::Warning)) {
        screen.card().endModes();
        screen.close();
        return;
    }

    InvoiceHeader h = screen.shownHeader();
    if (const std::optional<einvoice::StoredEInvoice> stored
        = einvoice::storedEInvoice(session.firmConnection, u.number, u.issueDate)) {
        say(einvoice::storedEInvoiceText(u.number, *stored), Icon::Critical, u"Mesaj"_s);
        h.eInvoiceNo.clear();
        h.series.clear();
        h.number.clear();
        h.date = h.dispatchDate = today();
        screen.showHeader(h);
        return;
    }
    h = withoutSupplier(h);
    h.eInvoiceNo = u.number;
    h.series = u.number.left(3);
    h.number = u.number.mid(3);
    h.date = h.dispatchDate = u.issueDate;
    if (u.isReturn())
        h.type = InvoiceType::Return;
    h.taxNumber = u.supplierTaxId;
    screen.showHeader(h);
    screen.setAccountChosen(false);
    screen.lookUpTaxNumber(u.supplierTaxId);
    if (InvoiceHeader shown = screen.shownHeader(); shown.accountCode.isEmpty() && shown.title.isEmpty()) {
        shown.title = u.supplierName.left(1000);
        screen.showHeader(shown);
    }

    const bool vatIncluded = h.vatMode == VatMode::Included;
    InvoiceLines &lines = screen.lines();
    lines.clear();
    for (const einvoice::UblLine &line : u.lines) {
        const std::optional<einvoice::ItemMatch> match
            = einvoice::matchItem(session.firmConnection, einvoice::lineDescription(line));
        Money factor = Money::fromInt(1);
        if (match && match->kind == LineKind::Stock && match->boxPieces > Money()
            && askYes(einvoice::boxQuestion(einvoice::lineDescription(line)), Answer::No, Icon::Warning))
            factor = match->boxPieces;
        einvoice::addImportedLine(lines, line, match, factor, vatIncluded,
                                  {session.amountDecimals, session.priceDecimals});
    }
    screen.showLines();
    screen.ComputeInvoiceTotals();
    say(u"Fatura Ekrana Alınmıştır."_s, Icon::Information, u"Mesaj"_s);
}

} // namespace zepo::invoices
