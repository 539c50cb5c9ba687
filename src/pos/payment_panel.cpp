#include "pos/payment_panel.h"

#include "core/turkish_order.h"

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace zepo::pos {

void PaymentPanel::reset(bool onAccountStart)
{
    const auto buttons = bankButtons;
    *this = PaymentPanel {};
    bankButtons = buttons;
    if (!onAccountStart)
        accountCode = walkInCode();
}

AccountLookup PaymentPanel::lookupAccount(const Database &shared, const QString &code, const QDate &saleDate)
{
    if (code.isEmpty())
        return AccountLookup::NotFound;
    const Rows rows
        = shared.rows(u"SELECT musterino, adsoyad FROM musteri WHERE musterino = ? LIMIT 1"_s, {code});
    if (!rows.ok()) {
        error = rows.error;
        return AccountLookup::Failed;
    }
    if (rows.isEmpty())
        return AccountLookup::NotFound;
    accountCode = rows.first().value(0).toString();
    accountName = rows.first().value(1).toString();
    if (accountCode == walkInCode())
        return AccountLookup::WalkIn;
    chooseOnAccount(saleDate);
    return AccountLookup::OnAccount;
}

QString PaymentPanel::onAccountQuestion() const
{
    return u"Satışlar "_s + accountName + u" Hesabına İşlenecektir! Onaylıyor Musunuz?"_s;
}

void PaymentPanel::chooseCash(Money grandTotal)
{
    kind = cashKind();
    paid = grandTotal;
    kindButtonsShown = false;
    bankPartShown = false;
}

void PaymentPanel::chooseCard(Money grandTotal)
{
    kind = cardKind();
    paid = grandTotal;
    bankCode.clear();
    bankName.clear();
    kindButtonsShown = false;
    bankPartShown = true;
}

void PaymentPanel::chooseOnAccount(const QDate &saleDate)
{
    kind = onAccountKind();
    paid = Money();
    dueDate = saleDate;
    kindButtonsShown = false;
    bankPartShown = false;
}

BankLookup PaymentPanel::lookupBank(const Database &shared, const QString &code)
{
    if (code.isEmpty())
        return BankLookup::NotFound;
    const Rows card
        = shared.rows(u"SELECT bankakodu, bankaadi FROM bankatanit WHERE bankakodu = ? LIMIT 1"_s, {code});
    if (!card.ok()) {
        error = card.error;
        return BankLookup::Failed;
    }
    if (!card.isEmpty()) {
        bankCode = card.first().value(0).toString();
        bankName = card.first().value(1).toString();
        return BankLookup::Found;
    }
    if (code != walkInCode())
        return BankLookup::NotFound;
    const Rows pos
        = shared.rows(u"SELECT bankakodu, bankaadi FROM bankatanit WHERE hesapturu = ?"_s, {u"POS"_s});
    if (!pos.ok()) {
        error = pos.error;
        return BankLookup::Failed;
    }
    QStringList names;
    for (const Row &r : pos)
        names << r.value(1).toString();
    const TurkishSortKeys keys(names);
    std::vector<qsizetype> order(pos.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&keys](qsizetype a, qsizetype b) { return keys.compare(a, b) < 0; });
    // A button past the last account is emptied, so no account that is gone can be chosen.
    for (size_t i = 0; i < bankButtons.size(); ++i)
        bankButtons[i] = i < order.size()
            ? PosBankButton {pos.at(order[i]).value(0).toString(), names.at(order[i])}
            : PosBankButton {};
    return BankLookup::PosList;
}

bool PaymentPanel::takeBankButton(int index)
{
    if (index < 0 || index >= int(bankButtons.size()) || bankButtons[index].code.isEmpty())
        return false;
    bankCode = bankButtons[index].code;
    bankName = bankButtons[index].name;
    return true;
}

QStringList salespersonNumbers()
{
    QStringList numbers;
    for (int i = 1; i <= 20; ++i)
        numbers << u"%1"_s.arg(i, 2, 10, QLatin1Char('0'));
    return numbers;
}

} // namespace zepo::pos
