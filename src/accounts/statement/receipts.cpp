#include "accounts/statement/receipts.h"

#include "core/amount_in_words.h"
#include "core/numbers/counters.h"
#include "core/routines.h"

namespace zepo {

using namespace Qt::StringLiterals;

bool isReceiptRow(ReceiptKind kind, const QString &code)
{
    const QString side = kind == ReceiptKind::Collection ? u"G-"_s : u"Ç-"_s;
    const QString head = code.left(4);
    return head == side + u"NK"_s || head == side + u"ÇK"_s || head == side + u"BN"_s;
}

QVariantMap rowReceipt(ReceiptKind kind, const ReceiptAccount &account, const StatementRow &row,
                       const ReceiptFirm &firm, const QString &currency)
{
    const bool collection = kind == ReceiptKind::Collection;
    const Money amount = collection ? row.creditOrZero() : row.debitOrZero();
    return {{u"mad"_s, collection ? account.title : account.title.left(50)},
            {u"mevtel"_s, account.phone},
            {u"mistel"_s, collection ? u"TAHSİLAT MAKBUZU"_s : u"TEDİYE MAKBUZU"_s},
            {u"tut"_s, QVariant::fromValue(amount)},
            {u"tarih"_s, formatShortDate(row.date)},
            {u"taktrh"_s, row.note},
            {u"vd"_s, QVariant::fromValue(ToMoney(row.slip))},
            {u"fad"_s, firm.name},
            {u"ftel"_s, AmountInWords(amount, currency)},
            {u"fadres"_s, row.description.left(100)},
            {u"madres"_s, account.addressNote.left(100)},
            {u"bak"_s, QVariant::fromValue(ToMoney(account.balance))}};
}

QString typedReceiptTitle(ReceiptKind kind)
{
    return kind == ReceiptKind::Collection ? u"TAHSİLAT FİŞİ"_s : u"TEDİYE FİŞİ"_s;
}

QVariantMap typedReceipt(ReceiptKind kind, const ReceiptAccount &account, Money amount,
                         const QString &receiptNo, const ReceiptFirm &firm, const QDate &today)
{
    return {{u"mad"_s, account.person},
            {u"mevtel"_s, account.phone},
            {u"mistel"_s, typedReceiptTitle(kind)},
            {u"tut"_s, QVariant::fromValue(amount)},
            {u"tarih"_s, account.code},
            {u"taktrh"_s, formatShortDate(today)},
            {u"vd"_s, QVariant::fromValue(ToMoney(receiptNo))},
            {u"fad"_s, firm.name},
            {u"ftel"_s, AmountInWordsTL(amount)},
            {u"fadres"_s, firm.address + u"   "_s + firm.phone},
            {u"madres"_s, account.addressNote},
            {u"bak"_s, QVariant::fromValue(ToMoney(account.balance))}};
}

QString TakeReceiptNumber(const Database &shared, qint64 *number)
{
    return transact(shared, [&] {
        const DrawnNumbers drawn = drawNumbers(shared, {{u"fis"_s, 1}});
        if (!drawn.ok())
            return drawn.error;
        *number = drawn.values.value(0) - 1;
        return QString();
    });
}

} // namespace zepo
