// The invoice screen's account: the look-ups by code and tax number, the load into the header,
// the billing titles, the e-invoice status and the check before posting.
#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "invoices/Form7.h"
#include "invoices/invoice_account.h"
#include "invoices/invoice_hooks.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/money_box.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zepo::invoices {

void Form7::declareAccountKeys()
{
    auto *titles = new QCompleter(new QStringListModel(this), this);
    titles->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    Text2->setCompleter(titles);
    connect(titles, qOverload<const QString &>(&QCompleter::activated), this,
            [this](const QString &title) { takeBillingTitle(title); });
    m_card.keys().addPassing({Text2}, {Qt::Key_Down}, [this] {
        QCompleter *list = Text2->completer();
        if (!list || list->model()->rowCount() == 0)
            return false;
        list->complete();
        return true;
    });
    connect(Command199, &QToolButton::clicked, this, &Form7::checkTaxpayer);
}

bool Form7::lookUpAccount(const QString &code)
{
    Text2->setFocus();
    if (findInvoiceAccount(m_session.sharedConnection, code)) {
        LoadInvoiceAccount(code);
        return true;
    }
    if (m_card.inMode() && askYes(defineAccountQuestion(), Answer::No, Icon::Warning, u"UYARI"_s)) {
        handoffs().callerTag = u"190"_s;
        ScreenRegistry::instance().show(u"Form2"_s);
    }
    return true;
}

bool Form7::lookUpTaxNumber(const QString &taxNumber)
{
    if (Text1->text().isEmpty() && m_card.inMode()) {
        if (const QString code = accountCodeOfTaxNumber(m_session.sharedConnection, taxNumber);
            !code.isEmpty()) {
            Text1->setText(code);
            return lookUpAccount(code);
        }
    }
    maskedbox3->setFocus();
    return true;
}

bool Form7::LoadInvoiceAccount(const QString &code)
{
    const std::optional<LoadedAccount> loaded
        = invoices::LoadInvoiceAccount(m_session.sharedConnection, code, Combo5->currentText());
    if (!loaded)
        return false;
    showAccount(*loaded);
    const InvoiceAccount &a = loaded->account;
    if (!a.eInvoiceUser && m_session.eInvoiceEnabled == 1
        && askInvoiceEInvoiceStatus(m_session.firmConnection, Text11->text()) == EInvoiceStatus::Registered)
        Combo3->setCurrentIndex(int(InvoiceType::EInvoice));
    return true;
}

void Form7::showAccount(const LoadedAccount &loaded)
{
    const InvoiceAccount &a = loaded.account;
    const int places = m_session.amountDecimals;
    Text1->setText(a.code);
    Text2->setText(a.title);
    Text4->setText(a.address);
    Text47->setText(a.person);
    if (!a.district.isNull())
        Text70->setText(a.district);
    Text5->setText(a.city);
    Text10->setText(a.taxOffice);
    Text11->setText(a.taxNumber);
    Text18->setText(a.debit.format(places));
    Text19->setText(a.credit.format(places));
    Text20->setText(a.balance.format(places));
    Text29->setText(a.currency);
    if (currencyOf(a.currency))
        TEXT28->setCurrentText(a.currency);
    Text32->setText(a.fax);
    Handoffs &h = handoffs();
    h.accountBalance = a.balance;
    h.accountRiskLimit = a.riskLimit;
    if (a.eInvoiceUser)
        Combo3->setCurrentIndex(int(InvoiceType::EInvoice));
    m_accountChosen = true;
    if (loaded.focusTitle)
        Text2->setFocus();
    else
        maskedbox3->setFocus();
    h.pickedAccountCode.clear();
    Combo5->clear();
    Combo5->addItems(loaded.projectCodes);
    Combo5->setCurrentText(QString());
    // Only this account's titles: another's would bill this invoice to a stranger.
    static_cast<QStringListModel *>(Text2->completer()->model())->setStringList(loaded.titles);
}

void Form7::takeBillingTitle(const QString &title)
{
    const std::optional<BillingTitle> chosen = billingTitle(m_session.sharedConnection, Text1->text(), title);
    if (!chosen)
        return;
    const bool chosenBefore = m_accountChosen;
    Text2->setText(chosen->title);
    Text4->setText(chosen->address);
    Text47->setText(chosen->title);
    Text5->setText(u"-"_s);
    Text10->setText(chosen->taxOffice);
    Text11->setText(chosen->taxNumber);
    m_accountChosen = chosenBefore;
}

void Form7::checkTaxpayer()
{
    // The integrator is asked in process: no file with the database's user and password is written.
    if (checkTaxpayerButton(m_session.firmConnection, Text11->text()) == EInvoiceStatus::Registered)
        Combo3->setCurrentIndex(int(InvoiceType::EInvoice));
}

RiskCheckInput Form7::riskCheckInput() const
{
    RiskCheckInput in;
    in.shared = m_session.sharedConnection;
    in.firm = m_session.firmConnection;
    in.accountCode = Text1->text();
    in.mode = documentModeOf(m_documentMode).value_or(DocumentMode::Sales);
    in.grandTotal = m_totals.grandTotal;
    in.currency = currencyOf(TEXT28->currentText()).value_or(Currency::Lira);
    in.rate = Text27->value();
    in.correctedKey = m_card.isCorrecting() ? m_loadedKey.wholePart() : 0;
    return in;
}

bool Form7::CheckInvoiceRiskAndCards()
{
    const std::optional<InvoiceRefusal> refusal
        = invoices::CheckInvoiceRiskAndCards(riskCheckInput(), m_lines);
    if (refusal)
        showRefusal(*refusal);
    return !refusal;
}

void Form7::showRefusal(const InvoiceRefusal &refusal)
{
    if (!refusal.message.isEmpty())
        say(refusal.message, refusal.icon, refusal.title);
    switch (refusal.focus) {
    case InvoiceRefusal::Focus::AccountCode:
        Text1->setFocus();
        break;
    case InvoiceRefusal::Focus::Rate:
        Text27->setFocus();
        break;
    case InvoiceRefusal::Focus::Grid:
        if (refusal.row)
            MSFlexGrid1->setRow(refusal.row);
        MSFlexGrid1->setFocus();
        break;
    }
}

} // namespace zepo::invoices
