#include "accounts/entry/entry_flow.h"

#include "accounts/entry/entry_rules.h"

#include <QHash>

namespace zepo {

using namespace Qt::StringLiterals;

namespace {

const QString bankPos = u"BANKA/POS"_s;
const QString transfer = u"Virman"_s;

// The rows and panels a payment kind shows.
unsigned panelsOfPaymentKind(const QString &kind)
{
    unsigned p = 0;
    if (kind == bankPos)
        p |= EntryFlow::BankRows;
    if (kind == u"NAKİT"_s)
        p |= EntryFlow::CashBoxRow;
    if (kind == u"ÇEK"_s || kind == u"SENET"_s)
        p |= EntryFlow::Cheque;
    if (kind == transfer)
        p |= EntryFlow::Transfer;
    return p;
}

} // namespace

void EntryFlow::show(unsigned panels, bool on)
{
    m_panels = on ? m_panels | panels : m_panels & ~panels;
}

QString EntryFlow::description() const
{
    const QString text = m_kind.isEmpty() ? u"-"_s : DescribeOperation(m_kind, m_direction, m_paymentKind);
    return text.isEmpty() ? u"-"_s : text;
}

void EntryFlow::loadCorrection(const QString &kind, const QString &direction, const QString &paymentKind)
{
    m_kind = kind;
    m_direction = direction;
    if (kind == EntryText::payment()) {
        m_paymentKind = paymentKind;
        show(Payment | panelsOfPaymentKind(paymentKind));
    } else {
        show(Goods);
    }
}

void EntryFlow::reach(Box box)
{
    switch (box) {
    case Box::Kind:
        show(Kinds);
        m_focus = Box::PaymentButton;
        return;
    case Box::Direction:
        if (kindIs(EntryText::incomeExpense())) {
            reach(Box::Kind);
            return;
        }
        show(Directions);
        m_focus = Box::OutButton;
        return;
    case Box::PaymentKind:
        show(PaymentKinds);
        m_focus = Box::CashButton;
        return;
    case Box::PaidAtOnce:
        show(CashQuestion);
        m_focus = Box::OnAccountButton;
        return;
    default:
        m_focus = box;
    }
}

void EntryFlow::slipEntered()
{
    if (!m_correcting)
        reach(Box::Kind);
    else if (!kindIs(EntryText::payment()))
        m_focus = Box::CardCode;
    else
        m_focus = m_paymentKind == bankPos ? Box::BankCode : Box::Description;
}

bool EntryFlow::chooseKind(const QString &kind, const QString &fixedDirection)
{
    const bool changed = m_kind != kind;
    show(Kinds, false);
    m_kind = kind;
    m_direction.clear();
    m_paymentKind.clear();
    // The panels of the other kinds go; the payment panel opens with the direction.
    const bool goods = kind != EntryText::payment();
    show(Goods, goods);
    show(PaymentKinds | Payment | Cheque | Transfer | Currency, false);
    if (!goods) {
        show(Directions);
        m_focus = Box::InButton;
    } else if (!fixedDirection.isEmpty()) {
        m_direction = fixedDirection;
        m_focus = Box::CardCode;
    } else {
        reach(Box::Direction);
    }
    return changed;
}

void EntryFlow::chooseDirection(const QString &direction)
{
    show(Directions, false);
    m_direction = direction;
    if (kindIs(EntryText::payment())) {
        show(Payment);
        reach(Box::PaymentKind);
        return;
    }
    show(Goods);
    m_focus = Box::CardCode;
}

void EntryFlow::choosePaymentKind(const QString &kind)
{
    show(PaymentKinds, false);
    m_paymentKind = kind;
    show(BankRows | CashBoxRow | Cheque | Transfer, false);
    show(panelsOfPaymentKind(kind));
    if (kind == transfer)
        m_direction = EntryText::out();
    m_focus = kind == bankPos ? Box::BankCode : Box::Description;
}

void EntryFlow::closeKinds()
{
    show(Kinds, false);
    m_focus = Box::Slip;
}

void EntryFlow::closeDirections()
{
    show(Directions, false);
    reach(Box::Kind);
}

void EntryFlow::closePaymentPanel()
{
    show(PaymentKinds | Payment | Cheque | Transfer | Currency, false);
    if (kindIs(EntryText::payment()))
        reach(Box::Kind);
}

void EntryFlow::closeCashQuestion()
{
    show(CashQuestion, false);
    m_focus = Box::Amount;
}

void EntryFlow::closePrices()
{
    m_pricesPutAway = true;
    show(Prices, false);
    m_focus = Box::Price;
}

void EntryFlow::closeCurrency()
{
    const bool payment = isPayment();
    show(Currency, false);
    m_focus = payment ? Box::PaymentAmount : Box::Price;
}

void EntryFlow::cardFound(bool stock)
{
    if (stock)
        show(Prices, !m_pricesPutAway);
    m_focus = Box::CardName;
}

void EntryFlow::priceChosen()
{
    closePrices();
}

void EntryFlow::openCurrency(const QString &currency)
{
    show(Currency);
    m_focus = currency == u"$"_s ? Box::UsdButton : currency == u"€"_s ? Box::EurButton : Box::TlButton;
}

void EntryFlow::currencyForGoods()
{
    show(Currency, false);
    m_focus = Box::Discount;
}

void EntryFlow::currencyForTransfer()
{
    show(Currency, false);
    m_focus = Box::TransferCode;
}

void EntryFlow::answeredOnAccount()
{
    show(CashQuestion, false);
    m_focus = Box::DueDate;
}

void EntryFlow::answeredCash()
{
    show(CashQuestion, false);
}

void EntryFlow::paymentTried(EntryBox focus)
{
    if (focus != EntryBox::CurrencyPanel && focus != EntryBox::Rate)
        show(Currency, false);
}

void EntryFlow::stoppedAt(EntryBox focus, const QString &currency)
{
    switch (focus) {
    case EntryBox::None:
        return;
    case EntryBox::CurrencyPanel:
        openCurrency(currency);
        return;
    case EntryBox::ChequeNumber:
        show(Cheque);
        break;
    default:
        break;
    }
    static const QHash<EntryBox, Box> boxes {
        {EntryBox::Date, Box::Date},
        {EntryBox::Direction, Box::Direction},
        {EntryBox::CardCode, Box::CardCode},
        {EntryBox::Quantity, Box::Quantity},
        {EntryBox::Price, Box::Price},
        {EntryBox::PaymentKind, Box::PaymentKind},
        {EntryBox::BankCode, Box::BankCode},
        {EntryBox::PaymentAmount, Box::PaymentAmount},
        {EntryBox::Rate, Box::Rate},
        {EntryBox::TransferAccount, Box::TransferCode},
        {EntryBox::ChequeNumber, Box::ChequeNumber},
        {EntryBox::ChequeDueDate, Box::ChequeDueDate},
    };
    reach(boxes.value(focus, Box::None));
}

QString EntryFlow::controlOf(Box box)
{
    static const QHash<Box, QString> controls {
        {Box::Date, u"MASKEDBOX1"_s},
        {Box::Project, u"text18"_s},
        {Box::Slip, u"Text2"_s},
        {Box::Kind, u"Text3"_s},
        {Box::Direction, u"Text4"_s},
        {Box::CardCode, u"Text5"_s},
        {Box::CardName, u"Text6"_s},
        {Box::Quantity, u"Text8"_s},
        {Box::Price, u"Text14"_s},
        {Box::Discount, u"Text10"_s},
        {Box::Vat, u"Text11"_s},
        {Box::Amount, u"Text15"_s},
        {Box::PaidAtOnce, u"Text1"_s},
        {Box::DueDate, u"MaskEdBox2"_s},
        {Box::PaymentKind, u"Text24"_s},
        {Box::BankCode, u"Text34"_s},
        {Box::Description, u"Text25"_s},
        {Box::PaymentAmount, u"Text27"_s},
        {Box::ChequeNumber, u"Text28"_s},
        {Box::ChequeDueDate, u"MaskEdBox3"_s},
        {Box::TransferCode, u"Text16"_s},
        {Box::Rate, u"Text20"_s},
        {Box::PaymentButton, u"Command2"_s},
        {Box::InButton, u"Command3"_s},
        {Box::OutButton, u"Command4"_s},
        {Box::CashButton, u"Command10"_s},
        {Box::OnAccountButton, u"Command9"_s},
        {Box::TlButton, u"Commandtl"_s},
        {Box::UsdButton, u"Commandd"_s},
        {Box::EurButton, u"Commande"_s},
    };
    return controls.value(box);
}

const QList<std::pair<EntryFlow::Panel, QString>> &EntryFlow::panelControls()
{
    static const QList<std::pair<Panel, QString>> controls {
        {Kinds, u"Frame1"_s},      {Directions, u"Frame2"_s},   {Goods, u"FrameGoods"_s},
        {Prices, u"Frame3"_s},     {CashQuestion, u"Frame4"_s}, {PaymentKinds, u"Frame5"_s},
        {Payment, u"Frame6"_s},    {Cheque, u"Frame7"_s},       {Transfer, u"Frame9"_s},
        {Currency, u"Frame20"_s},  {BankRows, u"Text34"_s},     {BankRows, u"Text33"_s},
        {CashBoxRow, u"Combo6"_s},
    };
    return controls;
}

} // namespace zepo
