// The invoice screen's save: the check before the payment, the save in one unit, and what the
// screen shows after it.
#include "core/dialogs.h"
#include "core/login_state.h"
#include "invoices/Form7.h"
#include "invoices/invoice_account.h"
#include "invoices/invoice_cancel.h"
#include "invoices/invoice_save.h"
#include "invoices/payment_rules.h"
#include "postings/bank_ledger.h"
#include "shell/requests.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/money_box.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::invoices {

void Form7::CheckInvoiceBeforeSave()
{
    const bool correction = m_card.isCorrecting();
    if ((!m_card.isNew() && !correction) || m_lines.count() == 0)
        return;
    const InvoiceOptions options = readInvoiceOptions(m_session.firmConnection);
    SaveCheckInput in;
    in.firm = m_session.firmConnection;
    in.shared = m_session.sharedConnection;
    in.header = shownHeader();
    in.header.mode = documentModeOf(m_documentMode).value_or(DocumentMode::Sales);
    in.lines = m_lines;
    in.discountTotal = m_totals.discount;
    in.parameterB3 = options.postsToBooks ? 1 : 0;
    in.correction = correction;
    in.slipPanelShown = slipPanelShown();
    if (correction)
        in.stored = loadHeader(m_session.firmConnection, m_loadedKey.wholePart());
    in.risk = [this](const InvoiceLines &lines) {
        return invoices::CheckInvoiceRiskAndCards(riskCheckInput(), lines);
    };
    const SaveCheck check = invoices::CheckInvoiceBeforeSave(in);
    if (check.header.title != Text2->text())
        Text2->setText(check.header.title);
    if (check.header.address != Text4->text())
        Text4->setText(check.header.address);
    if (check.header.note != in.header.note)
        Text57->setPlainText(check.header.note);
    if (check.lines.count() != m_lines.count() || check.addEmptyLine) {
        m_lines = check.lines;
        if (check.addEmptyLine)
            emptyLines();
        else
            ComputeInvoiceTotals();
    }
    if (check.refusal) {
        showRefusal(*check.refusal);
        if (check.addEmptyLine) {
            MSFlexGrid1->setRow(1);
            MSFlexGrid1->setCol(line_col::Code);
            MSFlexGrid1->setFocus();
        }
        return;
    }
    Frame3->open(check.payment, MaskEdBox1->date(), m_totals.grandTotal, m_session.rightDelete);
}

PaymentPanel *Form7::buildPaymentPanel()
{
    Frame3 = new PaymentPanel(m_session.amountDecimals, this);
    connect(Frame3, &PaymentPanel::saveRequested, this, [this](const PaymentPanel::Values &chosen) {
        if (SaveInvoice(chosen))
            Frame3->hide();
    });
    connect(Frame3, &PaymentPanel::closed, this, [this] { MSFlexGrid1->setFocus(); });
    connect(Frame3, &PaymentPanel::discountEntered, this, [this](Money amount) {
        const VatMode vat = vatModeOf(Combo4->currentText()).value_or(VatMode::Excluded);
        if (const auto spread = spreadDiscount(m_lines, amount, m_totals.total, vat)) {
            m_lines = *spread;
            showLines();
            ComputeInvoiceTotals();
            Frame3->setGrandTotal(m_totals.grandTotal);
        }
    });
    const auto takeBank = [this](const QString &code) {
        postings::BankCard card;
        bool found = false;
        if (postings::BankLedger(m_session.sharedConnection, m_session.amountDecimals)
                .card(code, &card, &found)
                .isEmpty()
            && found)
            Frame3->takeBank(code, card.name);
    };
    connect(Frame3, &PaymentPanel::bankLookUp, this, takeBank);
    connect(Frame3, &PaymentPanel::bankListRequested, this, [this, takeBank] {
        ScreenRegistry::instance().show(u"Form81"_s, {}, replyTo<QString>(this, takeBank));
    });
    return Frame3;
}

InvoiceHeader Form7::headerWithTotals() const
{
    InvoiceHeader h = shownHeader();
    h.mode = documentModeOf(m_documentMode).value_or(DocumentMode::Sales);
    h.total = m_totals.total;
    h.discount = m_totals.discount;
    h.subtotal = m_totals.subtotal;
    h.vat = m_totals.vat;
    h.grandTotal = m_totals.grandTotal;
    return h;
}

bool Form7::SaveInvoice(const PaymentPanel::Values &payment)
{
    const InvoiceOptions options = readInvoiceOptions(m_session.firmConnection);
    InvoiceSave s;
    InvoiceHeader &h = s.header;
    h = headerWithTotals();
    h.dueDate = payment.dueDate;
    h.withholdingAmount = m_totals.withheld;
    h.withholdingCode = Combo8->currentText();
    h.inWords = invoiceAmountInWords(m_totals.grandTotal, TEXT28->currentText());
    h.accountCurrency = Text29->text();
    h.fax = Text32->text();
    h.firmAddress = m_session.firmAddress;
    s.lines = m_lines;
    s.accountCurrency = Text29->text().isEmpty() ? symbolOf(Currency::Lira) : Text29->text();
    s.contactName = Text47->text();
    s.payment = payment.kind;
    s.paid = payment.paid;
    s.bankCode = payment.bankCode;
    s.bankName = payment.bankName;
    s.postToAccount = payment.postToAccount;
    s.postToStock = payment.postToStock;
    s.deductFromOrders = payment.deductFromOrders;
    s.dueDateNote = options.dueDateNote;
    s.grandTotalShown = Text17->text();
    if (slipPanelShown())
        s.fiscalSlips = m_slips.rows();

    // A correction replaces the stored invoice in the same unit, or leaves it as it was.
    const InvoiceSaveResult r = m_card.isCorrecting()
        ? invoices::CorrectInvoice(m_session, m_loadedKey.wholePart(), s)
        : invoices::SaveInvoice(m_session, s);
    switch (r.kind) {
    case InvoiceSaveResult::Kind::NeedsRates:
        ScreenRegistry::instance().show(u"Form304"_s, RatesDayPreset {h.date});
        return false;
    case InvoiceSaveResult::Kind::Refused:
        say(r.message, Icon::Critical, r.title.isEmpty() ? u"Mesaj"_s : r.title);
        if (r.focus == InvoiceSaveResult::NumberBox) {
            Text7->setFocus();
        } else if (r.focus == InvoiceSaveResult::Grid) {
            MSFlexGrid1->setRow(r.row);
            MSFlexGrid1->setCol(line_col::Quantity);
            MSFlexGrid1->setFocus();
        }
        return false;
    case InvoiceSaveResult::Kind::Failed:
        say(u"Fatura Kaydedilemedi!\n"_s + r.message, Icon::Critical, u"Uyarı"_s);
        return false;
    case InvoiceSaveResult::Kind::Saved:
        break;
    }
    m_card.endModes();
    lockVatMode();
    Frame8->hide();
    LoadInvoice(QString::number(r.key));
    for (const QString &warning : r.warnings)
        say(warning, Icon::Critical, u"Uyarı"_s);
    say(r.message);
    return true;
}

void Form7::CancelInvoice()
{
    // During a new invoice or a correction the word does nothing.
    if (m_card.inMode())
        return;
    CancelRequest request;
    request.key = shownKey().wholePart();
    request.shown = {m_lines.count() > 0 ? m_lines.text(1, line_col::Description) : QString(), Text17->text(),
                     TEXT28->currentText()};
    // The wait notice from the last Yes until the cancel has ended.
    QFrame notice(this);
    notice.setObjectName(u"Frame1"_s);
    notice.setFrameShape(QFrame::Box);
    notice.setAutoFillBackground(true);
    auto *texts = new QVBoxLayout(&notice);
    for (const QString &text : {u"LÜTFEN BEKLEYİNİZ"_s, u"SİLİNİYOR"_s}) {
        auto *label = new QLabel(text, &notice);
        label->setAlignment(Qt::AlignCenter);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        texts->addWidget(label);
    }
    notice.hide();
    request.confirmed = [&notice, this] {
        notice.adjustSize();
        notice.move((width() - notice.width()) / 2, (height() - notice.height()) / 2);
        notice.show();
        notice.raise();
        notice.repaint();
    };
    const CancelResult r = invoices::CancelInvoice(m_session, request);
    MSFlexGrid1->setFocus();
    switch (r.kind) {
    case CancelResult::Kind::Nothing:
        return;
    case CancelResult::Kind::Refused:
        say(r.message, Icon::Critical, r.title);
        return;
    case CancelResult::Kind::Failed:
        say(u"Fatura İptal Edilemedi!\n"_s + r.message, Icon::Critical, u"Uyarı"_s);
        return;
    case CancelResult::Kind::Cancelled:
        break;
    }
    if (r.notice)
        sendCancelNotice(m_session, *r.notice);
    clearScreen();
}

} // namespace zepo::invoices
