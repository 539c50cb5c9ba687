// The invoice screen's lines filled from their cards, its price tools, a stored invoice shown,
// looked up by number or stepped to, and the start of its correction.
#include "core/dialogs.h"
#include "core/login_state.h"
#include "invoices/Form7.h"
#include "invoices/invoice_hooks.h"
#include "invoices/invoice_line_fill.h"
#include "invoices/invoice_loading.h"
#include "invoices/invoice_pricing.h"
#include "shell/requests.h"
#include "stock/requests.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/money_box.h"
#include "ui/read_refusal.h"

#include <QComboBox>
#include <QCompleter>
#include <QStringListModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zepo::invoices {

using namespace line_col;

namespace {
const QString errorTitle = u"Uyarı"_s;
} // namespace

LineFillContext Form7::fillContext() const
{
    LineFillContext c;
    c.firm = m_session.firmConnection;
    c.shared = m_session.sharedConnection;
    c.master = m_session.masterConnection;
    c.mode = documentModeOf(m_documentMode).value_or(DocumentMode::Sales);
    c.currency = TEXT28->currentText();
    c.shownRate = Text27->value();
    c.usdRate = m_session.usdRate;
    c.eurRate = m_session.eurRate;
    c.accountCode = Text1->text();
    c.eInvoiceNo = Text71->text();
    c.invoiceDate = MaskEdBox1->date();
    c.priceDecimals = m_session.priceDecimals;
    c.amountDecimals = m_session.amountDecimals;
    return c;
}

void Form7::afterFill(const LineFill &fill)
{
    showLines();
    if (fill.filled()) {
        if (fill.recompute)
            ComputeInvoiceTotals();
        gridToColumn(fill.column);
    } else {
        MSFlexGrid1->setFocus();
    }
}

bool Form7::TakeStockItem(const QString &code)
{
    const int row = MSFlexGrid1->row();
    if (!m_card.inMode() || !m_lines.isRow(row))
        return false;
    LineFillContext c = fillContext();
    const LineFill fill = FillStockLine(c, m_lines, row, code);
    m_session.usdRate = c.usdRate;
    m_session.eurRate = c.eurRate;
    afterFill(fill);
    if (fill.result == LineFill::Result::DefineCard) {
        // A new card's code comes back and fills the line.
        pickFrom(u"Form3"_s, invoice_hooks::takeStock, StockCardRequest {{}, u"7"_s});
    }
    if (fill.askRatesFor) {
        ScreenRegistry::instance().show(u"Form304"_s, RatesDayPreset {*fill.askRatesFor});
    }
    return true;
}

bool Form7::TakeIncomeExpenseCard(const QString &code)
{
    const int row = MSFlexGrid1->row();
    if (!m_card.inMode() || !m_lines.isRow(row))
        return false;
    afterFill(FillIncomeExpenseLine(fillContext(), m_lines, row, code));
    return true;
}

bool Form7::TakeVehicle(const QString &value)
{
    const int row = MSFlexGrid1->row();
    if (!m_card.inMode() || !m_lines.isRow(row))
        return false;
    afterFill(FillVehicleLine(fillContext(), m_lines, row, value));
    return true;
}

void Form7::takeForeignPriceText(const QString &typed)
{
    const int row = MSFlexGrid1->row();
    if (m_showing || MSFlexGrid1->col() != ForeignPrice || !m_lines.isRow(row))
        return;
    if (takeForeignPrice(m_lines, row, typed, TEXT28->currentText(), Label39->text(), Label40->text()))
        ComputeInvoiceTotals();
}

void Form7::showLastPurchasePrices()
{
    const int row = MSFlexGrid1->row();
    if (MSFlexGrid1->col() != Price || !m_lines.isRow(row))
        return;
    say(lastPurchasePricesText(m_session.firmConnection, m_lines, row, m_session.priceDecimals),
        Icon::Information, lastPurchasePricesTitle());
}

void Form7::spreadCurrentPrice()
{
    const int row = MSFlexGrid1->row();
    if (!m_card.inMode() || MSFlexGrid1->col() != Price)
        return;
    if (!distributePrice(m_lines, row, m_session.priceDecimals))
        return;
    ComputeInvoiceTotals();
    say(distributedMessage(), Icon::Information, u"Mesaj"_s);
}

void Form7::applyVatKey(VatStep step)
{
    const int row = MSFlexGrid1->row();
    if (!m_card.inMode() || MSFlexGrid1->col() != Price || !vatToolApplies(m_lines, row))
        return;
    const bool all = askYes(applyToAllQuestion(), Answer::No, Icon::Warning, u"Seç"_s);
    applyVatToPrices(m_lines, row, step, all, m_session.priceDecimals);
    ComputeInvoiceTotals();
}

bool Form7::openPricingFrame()
{
    const int row = MSFlexGrid1->row();
    if (!m_card.inMode() || m_documentMode != letterOf(DocumentMode::Sales) || !m_lines.isRow(row))
        return false;
    const Money profit = defaultProfitPercent(m_session.firmConnection);
    if (profit <= Money())
        return false;
    Text33->setText(m_lines.money(row, LastPurchasePrice).format(m_session.amountDecimals));
    Text48->setText(profit.toPlainString());
    Frame7->show();
    Frame7->raise();
    Text48->setFocus();
    Text48->selectAll();
    return true;
}

// The panel's sale price, on the cost as the panel shows it.
Money Form7::pricingPanelPrice() const
{
    const int places = m_session.amountDecimals;
    const Money cost = m_lines.money(MSFlexGrid1->row(), LastPurchasePrice).rounded(places);
    return salePriceFromCost(cost, typedAmount(Text48)).rounded(places);
}

void Form7::showSalePrice()
{
    Text49->setText(pricingPanelPrice().format(m_session.amountDecimals));
}

void Form7::takeSalePrice()
{
    const int row = MSFlexGrid1->row();
    Frame7->hide();
    if (m_lines.isRow(row)) {
        m_lines.setText(row, Price, pricingPanelPrice().format(m_session.amountDecimals));
        m_lines.setText(row, RawPrice, pricingPanelPrice().toPlainString());
        showLines();
    }
    gridToColumn(Price);
}

bool Form7::LoadInvoice(const QString &keyText)
{
    const qint64 key = ToMoney(keyText).wholePart();
    QString error;
    const std::optional<LoadedInvoice> loaded = invoices::LoadInvoice(
        m_session.firmConnection, m_session.sharedConnection, key, m_session.amountDecimals, &error);
    if (sayReadFailed(u"Fatura Okunamadı!"_s, error, errorTitle)) {
        m_readRefused = true;
        return false;
    }
    if (!loaded)
        return false;
    ClearInvoiceScreen();
    const InvoiceHeader &h = loaded->header;
    const int places = m_session.amountDecimals;
    showHeader(h);
    Label65->setText(u"Vade : "_s + (h.dueDate.isValid() ? h.dueDate.toString(u"dd/MM/yyyy"_s) : QString()));
    Combo8->setCurrentText(h.withholdingCode.isEmpty() ? u"-"_s : h.withholdingCode);
    Text29->setText(h.accountCurrency);
    Text32->setText(h.fax);
    if (loaded->account) {
        Text18->setText(loaded->account->debit.format(places));
        Text19->setText(loaded->account->credit.format(places));
        Text20->setText(loaded->account->balance.format(places));
    }
    m_accountChosen = true;
    static_cast<QStringListModel *>(Text2->completer()->model())
        ->setStringList(FillAccountTitles(m_session.sharedConnection, h.accountCode));
    showStoredLines(loaded->lines);
    m_lines.addLine(m_newLineKind);
    showLines();
    setLoaded(Money::fromInt(key));
    m_loadedMode = h.mode;
    Label10->setText(u"Satır Sayısı :"_s + QString::number(loaded->lines.size()));

    m_totals = InvoiceTotals();
    m_totals.total = h.total;
    m_totals.discount = h.discount;
    m_totals.subtotal = h.subtotal;
    m_totals.vat = h.vat;
    m_totals.grandTotal = h.grandTotal;
    m_totals.withheld = h.withholdingAmount;
    m_totals.withheldLabel = loaded->withheldLabel;
    showTotals();
    enterDispatchDate();
    showImageLinked(loaded->imageLinked);
    MSFlexGrid1->setFocus();
    return true;
}

bool Form7::FindInvoiceByNumber()
{
    QString error;
    const qint64 key = findInvoiceByNumber(m_session.firmConnection, Text6->text(),
                                           m_steppedTo.value_or(Text7->text()), &error);
    if (sayReadFailed(u"Fatura Okunamadı!"_s, error, errorTitle)) {
        m_readRefused = true;
        return false;
    }
    return key && LoadInvoice(QString::number(key));
}

bool Form7::stepInvoice(int step)
{
    const QString series = Text6->text();
    const std::optional<QString> number = steppedNumber(series, Text7->text(), step);
    if (!number)
        return false;
    if (m_card.inMode()) {
        Text7->setText(*number);
        enterNumber();
    } else {
        lookUpNumber(number);
    }
    return true;
}

void Form7::lookUpNumber(const std::optional<QString> &stepped)
{
    const QString series = Text6->text(), number = stepped.value_or(Text7->text());
    m_readRefused = false;
    m_steppedTo = stepped;
    const bool found = runInvoiceHook(invoice_hooks::findByNumber, *this);
    m_steppedTo.reset();
    // A refused read keeps the invoice on view, header and lines together.
    if (found || m_readRefused)
        return;
    // Nothing of the invoice shown before stays under a number that is not its own.
    ClearInvoiceScreen();
    Text6->setText(series);
    Text7->setText(number);
}

void Form7::StartInvoiceCorrection()
{
    CorrectionCheck check;
    check.firmLocked = FirmWriteLock(m_session);
    check.shownKey = shownKey();
    check.inMode = m_card.inMode();
    check.hasRight = m_session.rightInvoices == 1;
    check.invoiceDate = MaskEdBox1->date();
    // A sent sales invoice looked up on the purchase screen is still a sent sales invoice.
    const bool sales = Label21->text().startsWith(u'S') || m_loadedMode == DocumentMode::Sales;
    check.mode = sales ? DocumentMode::Sales : DocumentMode::Purchase;
    check.eInvoiceNo = Text71->text();
    if (const std::optional<CorrectionRefusal> refused = correctionRefusal(m_session, check)) {
        if (!refused->message.isEmpty())
            say(refused->message, Icon::Critical, errorTitle);
        return;
    }
    if (!m_card.run(CardCommand::Correct))
        return;
    if (Text1->text() == u"0"_s)
        Text1->clear();
    Text1->setFocus();
    Text50->setReadOnly(false);
    Text54->setReadOnly(false);
    runInvoiceHook(invoice_hooks::showSlips, *this);
}

} // namespace zepo::invoices
