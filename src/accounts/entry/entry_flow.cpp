#include "accounts/entry/entry_flow.h"

#include "accounts/entry/entry_rules.h"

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
        m_focus = Box::ChequeNumber;
        return;
    case EntryBox::Date:
        m_focus = Box::Date;
        return;
    case EntryBox::Direction:
        reach(Box::Direction);
        return;
    case EntryBox::CardCode:
        m_focus = Box::CardCode;
        return;
    case EntryBox::Quantity:
        m_focus = Box::Quantity;
        return;
    case EntryBox::Price:
        m_focus = Box::Price;
        return;
    case EntryBox::PaymentKind:
        reach(Box::PaymentKind);
        return;
    case EntryBox::BankCode:
        m_focus = Box::BankCode;
        return;
    case EntryBox::PaymentAmount:
        m_focus = Box::PaymentAmount;
        return;
    case EntryBox::Rate:
        m_focus = Box::Rate;
        return;
    case EntryBox::TransferAccount:
        m_focus = Box::TransferCode;
        return;
    case EntryBox::ChequeDueDate:
        m_focus = Box::ChequeDueDate;
        return;
    }
}

} // namespace zepo
