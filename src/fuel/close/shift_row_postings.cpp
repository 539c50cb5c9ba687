#include "fuel/close/shift_row_postings.h"

#include "core/numbers/counters.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/login_state.h"
#include "fuel/station_cards.h"
#include "postings/card_movements.h"
#include "postings/row_values.h"
#include "postings/stock_journal.h"
#include "postings/ledger_journal.h"
#include "postings/bank_ledger.h"
#include "postings/cheque_register.h"

using namespace Qt::StringLiterals;

namespace zepo::fuel {

using postings::orZero;

namespace {

const QString dayFormat = u"dd/MM/yyyy"_s;

} // namespace

QList<DetailRow> readDetailRows(const Database &firm, qint64 shiftNo, int decimals, QString *error)
{
    QVariantList params {moneyParam(Money::fromInt(shiftNo))};
    const QString kinds = kindCondition(ShiftDetailKind::All, &params);
    const Rows rows
        = firm.rows(u"SELECT id, islem, nktislem, mkod, mad, skod, sad, miktar, fiyat, tutar, fis, "
                    "tarih, ack, cekno, ilkborclu, banka, sube, odenecekyer, vadetrh, aciklama, pomp "
                    "FROM satdetay WHERE evr = ? AND %1 ORDER BY kno, id"_s.arg(kinds),
                    params);
    QList<DetailRow> out;
    if (!rows.ok()) {
        *error = rows.error;
        return out;
    }
    for (const Row &r : rows) {
        auto text = [&](int i) { return r.value(i).toString(); };
        DetailRow d;
        d.id = r.value(0);
        d.kind = kindOfText(text(1));
        d.payment = text(2).trimmed();
        d.code = text(3);
        d.name = text(4);
        d.stockCode = text(5);
        d.stockName = text(6);
        d.quantity = ToMoney(r.value(7)).rounded(decimals);
        d.price = ToMoney(r.value(8));
        d.amount = ToMoney(r.value(9));
        d.voucher = text(10).isEmpty() ? u"0"_s : text(10);
        d.date = dateOf(r.value(11));
        d.note = text(12);
        d.chequeNo = text(13);
        d.firstDebtor = text(14);
        d.bank = text(15);
        d.branch = text(16);
        d.payPlace = text(17);
        d.dueDate = dateOf(r.value(18));
        d.chequeNote = text(19);
        d.plate = text(20);
        out << d;
    }
    return out;
}

CustomerCard customerCard(const Database &shared, const QString &code, QString *error)
{
    const Rows r = shared.rows(u"SELECT firmaismi, adsoyad FROM musteri WHERE musterino = ?"_s, {code});
    if (!r.ok()) {
        *error = r.error;
        return {};
    }
    if (r.isEmpty())
        return {};
    return {true, r.first().value(0).toString(), r.first().value(1).toString()};
}

QString textOf(const Database &db, const QString &sql, const QString &key, QString *error)
{
    const Rows r = db.rows(sql, {key});
    if (!r.ok())
        *error = r.error;
    return r.isEmpty() ? QString() : r.first().value(0).toString();
}

CloseContext CloseContext::of(const Session &session, qint64 stamp, const QString &name, const QDate &date)
{
    CloseContext c;
    c.stamp = stamp;
    c.shiftName = name;
    c.shiftDate = date;
    c.branch = session.firmBranch;
    c.decimals = session.amountDecimals;
    return c;
}

postings::LedgerRow CloseContext::ledgerRow(const QString &account, MovementDirection direction,
                                            Money amount) const
{
    postings::LedgerRow r;
    r.accountCode = account;
    r.direction = direction;
    r.amount = amount;
    r.amountText = amount.format(decimals);
    r.currency = u"TL"_s;
    r.branch = branch;
    r.stamp = Money::fromInt(stamp);
    r.nevi1 = shiftLedgerMark;
    r.project = u"0"_s;
    r.slipNumber = u"0"_s;
    return r;
}

std::pair<postings::LedgerRow, postings::LedgerRow> cashSaleRows(const CloseContext &c, qint64 k,
                                                                 const QString &stockCode,
                                                                 const QString &stockName, Money litres,
                                                                 Money price, Money amount)
{
    postings::LedgerRow sale = c.ledgerRow(cashSaleAccount, MovementDirection::Cikan, amount);
    sale.rowClass = u"1"_s;
    sale.code = u"Ç-ST-%1-0-0-P-%2-0-0"_s.arg(k).arg(stockCode);
    sale.posting = PostingNo(k);
    sale.date = c.shiftDate;
    sale.dueDate = c.shiftDate;
    sale.quantity = litres;
    sale.price = price;
    sale.priceText = price.format(c.decimals);
    sale.stockCode = orZero(stockCode);
    sale.text = orZero(stockName);
    sale.title = sale.contactName = u"PEŞİN"_s;
    postings::LedgerRow paid = c.ledgerRow(cashSaleAccount, MovementDirection::Giren, amount);
    paid.rowClass = u"2"_s;
    paid.code = u"G-NK-%1-0-0-P-0-0-0"_s.arg(k + 1);
    paid.posting = PostingNo(k + 1);
    paid.date = c.shiftDate;
    paid.dueDate = c.shiftDate;
    paid.text = u"NAKİT /%1 VARDİYA /%2"_s.arg(c.shiftName, stockName);
    paid.title = paid.contactName = u"PEŞİN"_s;
    return {sale, paid};
}

bool isFuel(const Database &firm, const QString &stockCode, QString *error)
{
    const Rows item = firm.rows(u"SELECT grubu1 FROM stok WHERE stokkodu = ?"_s, {stockCode});
    if (!item.ok())
        *error = item.error;
    return !item.isEmpty() && item.first().value(0).toString() == u"AKARYAKIT"_s;
}

namespace {

// The stock movement of a sale under number n.
stock::StockRow saleStockRow(const CloseContext &c, const DetailRow &d, qint64 n)
{
    stock::StockRow s;
    s.stockCode = d.stockCode;
    s.stockName = d.stockName;
    s.direction = stock::Direction::Out;
    s.quantity = d.quantity;
    s.price = d.price;
    s.value = d.amount;
    s.date = QDateTime(d.date, QTime());
    s.documentNo = d.voucher;
    s.description = orZero(d.name.left(50));
    s.code = u"Ç-%1-0-0-%2-%3-0-0"_s.arg(QString::number(n), d.code, d.stockCode);
    s.postingNo = n;
    s.discount = Money::fromInt(c.stamp);
    return s;
}

} // namespace

namespace {

// The pump's own card collection posts on no account.
bool postsOnAccount(const DetailRow &d, ShiftDetailKind kind)
{
    if (kind == ShiftDetailKind::IncomeExpense || kind == ShiftDetailKind::Staff)
        return false;
    return !(kind == ShiftDetailKind::Collection && d.payment == u"BANKA/POS"_s && d.code == u"V"_s);
}

bool isSale(ShiftDetailKind kind)
{
    return kind == ShiftDetailKind::CreditSale || kind == ShiftDetailKind::LubeOilSale
        || kind == ShiftDetailKind::OtherSale;
}

} // namespace

DetailRowCards readDetailRowCards(const DetailRow &d, const Database &firm, const Database &shared,
                                  QString *error)
{
    DetailRowCards cards;
    const ShiftDetailKind kind = d.kind.value_or(ShiftDetailKind::All);
    if (postsOnAccount(d, kind)) {
        cards.account = customerCard(shared, d.code, error);
        if (!error->isEmpty())
            return cards;
    }
    if (isSale(kind)) {
        cards.fuel = isFuel(firm, d.stockCode, error);
        if (!error->isEmpty())
            return cards;
    }
    if (kind == ShiftDetailKind::Staff)
        cards.group = textOf(shared, u"SELECT grup FROM personeltanit WHERE kod = ?"_s, d.code, error);
    if (kind == ShiftDetailKind::IncomeExpense)
        cards.group = textOf(firm, u"SELECT grubu FROM masraflar WHERE masrafkodu = ?"_s, d.code, error);
    return cards;
}

ShiftRowPostingRef postDetailRow(const CloseContext &c, const DetailRow &d, const RowNumbers &numbers,
                                 const Database &firm, const Database &shared, postings::PostingDraft &draft,
                                 QStringList *noCard, QString *error)
{
    const DetailRowCards cards = readDetailRowCards(d, firm, shared, error);
    if (!error->isEmpty())
        return {};
    return planDetailRow(c, d, numbers, cards, draft, noCard);
}

ShiftRowPostingRef planDetailRow(const CloseContext &c, const DetailRow &d, const RowNumbers &numbers,
                                 const DetailRowCards &cards, postings::PostingDraft &draft,
                                 QStringList *noCard)
{
    ShiftRowPostingRef ref;
    const ShiftDetailKind kind = d.kind.value_or(ShiftDetailKind::All);
    ref.kind = int(kind);
    const qint64 n = numbers.ledger;
    const QString nText = QString::number(n);
    const bool sale = isSale(kind);
    const bool goodsPaid = kind == ShiftDetailKind::LubeOilSale || kind == ShiftDetailKind::OtherSale;
    const bool paper = d.payment == u"ÇEK"_s || d.payment == u"SENET"_s;
    const bool card = d.payment == u"BANKA/POS"_s;

    if (kind != ShiftDetailKind::IncomeExpense && kind != ShiftDetailKind::Staff) {
        if (postsOnAccount(d, kind)) {
            const CustomerCard &account = cards.account;
            if (!account.found)
                *noCard << d.name;
            const MovementDirection dir
                = kind == ShiftDetailKind::Collection ? MovementDirection::Giren : MovementDirection::Cikan;
            if (account.found)
                draft.accounts << postings::AccountChange {
                    d.code, goodsPaid ? std::nullopt : std::optional<MovementDirection>(dir), d.amount};
            postings::LedgerRow r = c.ledgerRow(d.code, dir, d.amount);
            r.title = account.title;
            r.contactName = account.contact;
            r.date = d.date;
            r.dueDate = d.date;
            r.slipNumber = d.voucher;
            r.quantity = d.quantity;
            r.price = d.price;
            r.priceText = d.price.format(c.decimals);
            r.chequeNo = orZero(d.chequeNo);
            r.posting = PostingNo(n);
            r.project = d.plate == u"-"_s || d.plate.isEmpty() ? u"0"_s : d.plate;
            if (sale) {
                r.rowClass = u"1"_s;
                r.code = u"Ç-ST-%1-0-0-%2-%3-0-0"_s.arg(nText, d.code, d.stockCode);
                r.text = d.stockName + u"-"_s + d.note;
                r.stockCode = orZero(d.stockCode);
                if (kind == ShiftDetailKind::CreditSale)
                    r.vat = Money::fromInt(20);
            } else if (kind == ShiftDetailKind::CashPaidOut) {
                r.rowClass = u"2"_s;
                r.code = u"Ç-NK-%1-0-0-%2-0-0-0"_s.arg(nText, d.code);
                r.text = u"NAKİT-"_s + c.shiftName + u"-"_s + d.note;
                r.transfer = Money::fromInt(-1);
            } else if (paper) {
                r.rowClass = u"4"_s;
                r.code = u"G-ÇK-%1-0-%2-%3-0-0-0"_s.arg(nText, QString::number(numbers.cheque), d.code);
                r.text = u"ÇEK: "_s + d.note;
                r.transfer = Money::fromInt(1);
                r.dueDate = d.dueDate.isValid() ? d.dueDate : d.date;
            } else if (card) {
                r.rowClass = u"2"_s;
                r.code = u"G-NK-%1-0-0-%2-007-0-%3"_s.arg(nText, d.code, QString::number(numbers.bank));
                r.text = u"BANKA/POS "_s + d.note;
            } else {
                r.rowClass = u"2"_s;
                r.code = u"G-NK-%1-0-0-%2-0-0-0"_s.arg(nText, d.code);
                r.text = u"VRD-"_s + d.note;
            }
            draft.ledger << r;
            if (goodsPaid) {
                postings::LedgerRow cash = c.ledgerRow(d.code, MovementDirection::Giren, d.amount);
                cash.title = account.title;
                cash.contactName = account.contact;
                cash.date = d.date;
                cash.dueDate = d.date;
                cash.slipNumber = d.voucher;
                cash.rowClass = u"2"_s;
                cash.code = u"G-NK-%1-0-0-%2-0-0-0"_s.arg(n + 1).arg(d.code);
                cash.posting = PostingNo(n + 1);
                cash.text = u"NAKİT /"_s + d.stockName;
                draft.ledger << cash;
            }
        }
        ref.ledger = n;
    }

    if (sale) {
        // Fuel sold on credit leaves the stock through the meters.
        if (!(cards.fuel && kind == ShiftDetailKind::CreditSale))
            draft.stock << postings::StockPosting {saleStockRow(c, d, n)};
    }

    if (kind == ShiftDetailKind::Staff) {
        postings::StaffRow s;
        s.staffCode = d.code;
        s.staffName = d.name;
        s.branch = cards.group;
        s.date = d.date;
        s.slipNumber = stampText(c.stamp);
        s.operation = u"ÖDEME"_s;
        s.text = d.note;
        s.amount = d.amount;
        s.amountText = d.amount.format(c.decimals);
        s.posting = PostingNo(numbers.staff);
        s.code = u"Ç-%1-0-0-%2"_s.arg(QString::number(numbers.staff), d.code);
        s.mark = shiftStaffMark;
        s.credit = false;
        draft.otherWrites << postings::staffWrite(s);
        ref.staff = numbers.staff;
    }

    if (kind == ShiftDetailKind::IncomeExpense) {
        postings::IncomeExpenseRow e;
        e.cardCode = d.code;
        e.cardName = d.name;
        e.kind = cards.group;
        e.amount = d.amount;
        e.date = d.date;
        e.slipNumber = d.voucher;
        e.text = d.note + u" /"_s + c.shiftName;
        e.posting = PostingNo(numbers.expense);
        e.code = u"0-%1-0-%2"_s.arg(QString::number(numbers.expense), d.code);
        e.stamp = Money::fromInt(c.stamp);
        draft.otherWrites << postings::incomeExpenseWrite(e);
        ref.expense = numbers.expense;
    }

    if (kind == ShiftDetailKind::Collection && paper) {
        postings::ChequeRow p;
        p.number = d.chequeNo;
        p.date = c.shiftDate;
        p.amount = d.amount;
        p.firstDebtor = d.firstDebtor;
        p.bank = d.bank;
        p.bankBranch = d.branch;
        p.placeOfPayment = d.payPlace;
        p.account = d.code;
        p.dueDate = d.dueDate;
        p.posting = PostingNo(numbers.cheque);
        p.branch = c.branch;
        p.currency = d.amount.format(c.decimals);
        p.kind = d.payment;
        p.code = u"G-%1-0-0"_s.arg(numbers.cheque);
        p.state = d.payment + u" KASADA"_s;
        p.note = stampText(c.stamp);
        draft.cheques << p;
        ref.cheque = numbers.cheque;
    }

    if (kind == ShiftDetailKind::Collection && card) {
        const Money rate = ToMoney(d.branch);
        const Money commission = rate * d.amount / Money::fromInt(100);
        const QDate dayEnd = QDate::fromString(d.firstDebtor.trimmed(), dayFormat);
        postings::BankRow b;
        b.date = dayEnd.isValid() ? dayEnd : d.date;
        b.slipNumber = d.voucher;
        b.text = c.shiftName;
        b.amount = d.amount;
        b.commission = commission;
        b.settlementDays = ToMoney(d.bank);
        b.commissionRate = rate;
        b.settled = d.amount - commission;
        b.code = u"G-0-0-%1-%2"_s.arg(QString::number(numbers.bank), d.chequeNo);
        b.operation = u"Cari Tahsilat"_s;
        b.bankCode = d.chequeNo;
        b.bankName = d.chequeNote;
        b.accountCode = d.code;
        b.accountTitle = d.name;
        b.posting = PostingNo(numbers.bank);
        b.branch = c.branch;
        b.office = stampText(c.stamp);
        b.amountText = d.amount.format(c.decimals);
        draft.bank << b;
        draft.bankResummed << d.chequeNo;
        ref.bank = numbers.bank;
    }
    return ref;
}

namespace {

// The shift's cash sale of one fuel as the close wrote it: its stock row and its two ledger rows
// on the cash-sale account (K and K + 1; none when the close sold that fuel wholly on credit).
struct CashSale
{
    QVariant stockRow;
    qint64 number = 0; // K
    Money stockLitres, price;
    QString stockCode, stockName;
    QVariant saleRow, paidRow;
    Money saleLitres, saleAmount;
};

CashSale findCashSale(const CloseContext &c, const QString &stockCode, const Database &firm,
                      const Database &shared, QString *error)
{
    CashSale sale;
    const QVariant stamp = moneyParam(Money::fromInt(c.stamp));
    const Rows stock
        = firm.rows(u"SELECT id, kayitno, adet, fiyati, sad FROM evrakstok WHERE isk = ? AND ilgilikisi = ? "
                    "AND cinsi = ? AND stokkodu = ? ORDER BY id"_s,
                    {stamp, cashFuelSaleMark, c.shiftName, stockCode});
    if (!stock.ok()) {
        *error = stock.error;
        return sale;
    }
    if (stock.isEmpty())
        return sale;
    sale.stockRow = stock.first().value(0);
    sale.stockLitres = ToMoney(stock.first().value(2));
    sale.price = ToMoney(stock.first().value(3));
    sale.stockCode = stockCode;
    sale.stockName = stock.first().value(4).toString();
    const Money k = ToMoney(stock.first().value(1));
    sale.number = k.wholePart();
    const Rows ledger = shared.rows(
        u"SELECT id, kayitno, miktar, tutar FROM evraklar WHERE musterikodu = ? AND s2 = ? "
        "AND nevi1 = ? AND kayitno IN (?, ?) ORDER BY kayitno, id"_s,
        {cashSaleAccount, stamp, shiftLedgerMark, moneyParam(k), moneyParam(k + Money::fromInt(1))});
    if (!ledger.ok()) {
        *error = ledger.error;
        return sale;
    }
    for (const Row &r : ledger) {
        if (ToMoney(r.value(1)) == k && !sale.saleRow.isValid()) {
            sale.saleRow = r.value(0);
            sale.saleLitres = ToMoney(r.value(2));
            sale.saleAmount = ToMoney(r.value(3));
        } else if (ToMoney(r.value(1)) != k && !sale.paidRow.isValid()) {
            sale.paidRow = r.value(0);
        }
    }
    return sale;
}

QString noCashSale(const DetailRow &d)
{
    return u"%1 için vardiyanın peşin satışında yeterli miktar veya tutar yok! Kayıt işlenemedi."_s.arg(
        d.stockName);
}

// The litres and amount moved between the cash sale and a credit sale: `sign` -1 takes them out
// of the cash sale, +1 gives them back. The cash-sale account's card follows its rows.
QString resizeCashSale(const CashSale &sale, int sign, bool stockToo, Money litres, Money amount,
                       const Database &firm, const Database &shared, int decimals)
{
    const Money q = sign < 0 ? -litres : litres;
    const Money a = sign < 0 ? -amount : amount;
    if (stockToo) {
        stock::StockJournal journal(firm, decimals);
        if (QString e = journal.resize(sale.stockRow.toLongLong(), q, a); !e.isEmpty())
            return e;
    }
    postings::LedgerJournal ledger(shared, decimals);
    if (QString e = ledger.resize(sale.saleRow.toLongLong(), q, a); !e.isEmpty())
        return e;
    return ledger.resize(sale.paidRow.toLongLong(), Money(), a);
}

// The cash sale's two ledger rows written anew with the litres and amount given back.
QString addCashSale(const CloseContext &c, const CashSale &sale, Money litres, Money amount,
                    const Database &shared)
{
    const auto [saleRow, paidRow]
        = cashSaleRows(c, sale.number, sale.stockCode, sale.stockName, litres, sale.price, amount);
    postings::LedgerJournal ledger(shared, c.decimals);
    if (QString e = ledger.add(saleRow); !e.isEmpty())
        return e;
    if (QString e = ledger.add(paidRow); !e.isEmpty())
        return e;
    bool found = false;
    if (QString e = ledger.hasCard(cashSaleAccount, &found); !e.isEmpty() || !found)
        return e;
    return ledger.raise({cashSaleAccount, std::nullopt, amount});
}

} // namespace

QList<ShiftRowPostingRef> postLateShiftRows(const CloseContext &c, const QList<DetailRow> &lines,
                                            const Database &firm, const Database &shared,
                                            postings::PostingDraft &draft, QStringList *noCard,
                                            QString *error)
{
    QList<ShiftRowPostingRef> refs;
    // Two numbers a line, the header's included, whether or not the line posts.
    const int step = 2 * int(lines.size() + 1);
    // A line's expense and staff rows keep its posting's number: the cash book's delete by number
    // takes them with it and nothing else.
    const QStringList names {u"mhkno"_s, u"cekkno"_s, u"bhkno"_s};
    QList<QPair<QString, int>> counters;
    for (const QString &name : names)
        counters << qMakePair(name, step);
    const DrawnNumbers drawn = drawNumbers(shared, counters);
    if (!drawn.ok()) {
        *error = drawn.error;
        return {};
    }
    QList<qint64> base;
    for (qint64 v : drawn.values)
        base << v - step;

    // What the lines before took from each fuel's cash sale: litres and amount.
    QMap<QString, std::pair<Money, Money>> taken;
    for (int i = 1; i <= lines.size(); ++i) {
        const DetailRow &d = lines[i - 1];
        const qint64 o = 2 * i - 1;
        if (d.code.isEmpty() || d.name.isEmpty() || !d.kind) {
            refs << ShiftRowPostingRef {int(d.kind.value_or(ShiftDetailKind::All)), 0, 0, 0, 0, 0};
            continue;
        }
        const RowNumbers numbers {base[0] + o, base[1] + o, base[2] + o, base[0] + o, base[0] + o};
        const int bankRows = int(draft.bank.size());
        ShiftRowPostingRef ref = postDetailRow(c, d, numbers, firm, shared, draft, noCard, error);
        if (!error->isEmpty())
            return {};
        // Money paid by card later is not on the bank's account yet.
        if (draft.bank.size() > bankRows && !draft.bank.last().settlementDays.isZero())
            draft.bank.last().transfer = Money::fromInt(-1);

        if (*d.kind == ShiftDetailKind::IncomeExpense) {
            const int decimals = c.decimals;
            draft.otherWrites << postings::OtherWrite {true, [code = d.code, decimals](const Database &db) {
                                                           return postings::resumIncomeExpenseCard(db, code,
                                                                                                   decimals);
                                                       }};
        }
        if (*d.kind == ShiftDetailKind::CreditSale) {
            const bool fuel = isFuel(firm, d.stockCode, error);
            if (!error->isEmpty())
                return {};
            if (fuel) {
                // The meters counted these litres in the shift's cash sale: they move from it.
                const CashSale sale = findCashSale(c, d.stockCode, firm, shared, error);
                if (!error->isEmpty())
                    return {};
                auto &[litres, amount] = taken[d.stockCode];
                if (!sale.saleRow.isValid() || !sale.paidRow.isValid()
                    || sale.saleLitres - litres < d.quantity || sale.stockLitres - litres < d.quantity
                    || sale.saleAmount - amount < d.amount) {
                    *error = noCashSale(d);
                    return {};
                }
                litres += d.quantity;
                amount += d.amount;
                draft.stock << postings::StockPosting {saleStockRow(c, d, numbers.ledger)};
                const CustomerCard cashCard = customerCard(shared, cashSaleAccount, error);
                if (!error->isEmpty())
                    return {};
                // Takes the cash-sale card in its turn among the cards.
                if (cashCard.found)
                    draft.accounts << postings::AccountChange {cashSaleAccount, std::nullopt, Money()};
                const int decimals = c.decimals;
                draft.otherWrites << postings::OtherWrite {
                    true, [sale, q = d.quantity, a = d.amount, decimals](const Database &db) {
                        stock::StockJournal journal(db, decimals);
                        return journal.resize(sale.stockRow.toLongLong(), -q, -a);
                    }};
                draft.otherWrites << postings::OtherWrite {
                    false, [sale, q = d.quantity, a = d.amount, decimals](const Database &db) {
                        return resizeCashSale(sale, -1, false, q, a, db, db, decimals);
                    }};
            }
        }
        refs << ref;
    }
    return refs;
}

QString reverseShiftRowPostings(const CloseContext &c, const DetailRow &line, const ShiftRowPostingRef &ref,
                                const Database &firm, const Database &shared)
{
    const Money stamp = Money::fromInt(c.stamp);
    const QString slip = stampText(c.stamp);
    const int kind = ref.kind;
    QString error;
    const bool fuelCredit
        = kind == int(ShiftDetailKind::CreditSale) && ref.ledger > 0 && isFuel(firm, line.stockCode, &error);
    if (!error.isEmpty())
        return error;

    postings::CardLocks locks;
    if (ref.ledger > 0)
        locks.accounts << line.code;
    if (fuelCredit)
        locks.accounts << cashSaleAccount;
    if (ref.ledger > 0 && !line.stockCode.isEmpty())
        locks.firmItems << line.stockCode;
    if (QString e = postings::lockCardsInOrder(locks, firm, shared); !e.isEmpty())
        return e;

    if (ref.ledger > 0) {
        postings::LedgerJournal ledger(shared, c.decimals);
        QList<postings::RemovedLedgerRow> removed;
        if (QString e
            = ledger.removeStampedPosting(PostingNo(ref.ledger), line.code, stamp, shiftLedgerMark, &removed);
            !e.isEmpty())
            return e;
        // A sale paid at once has its cash row under the next number.
        if (kind == int(ShiftDetailKind::LubeOilSale) || kind == int(ShiftDetailKind::OtherSale))
            if (QString e
                = ledger.removeStampedPosting(PostingNo(ref.ledger + 1), line.code, stamp, shiftLedgerMark);
                !e.isEmpty())
                return e;

        stock::StockJournal journal(firm, c.decimals);
        int stockRows = 0;
        if (QString e = journal.remove({{u"kayitno"_s, PostingNo(ref.ledger).bound()},
                                        {u"isk"_s, moneyParam(stamp)},
                                        {u"stokkodu"_s, line.stockCode}},
                                       &stockRows);
            !e.isEmpty())
            return e;

        if (fuelCredit && !removed.isEmpty()) {
            const CashSale sale = findCashSale(c, line.stockCode, firm, shared, &error);
            if (!error.isEmpty())
                return error;
            const Money litres = removed.first().quantity, amount = removed.first().amount;
            if (!sale.stockRow.isValid()) {
                // The meters sold none of it in this shift: no cash sale to give the litres to.
            } else if (!sale.saleRow.isValid() || !sale.paidRow.isValid()) {
                // The close sold that fuel wholly on credit: the cash sale's rows begin with it.
                if (QString e = addCashSale(c, sale, litres, amount, shared); !e.isEmpty())
                    return e;
            } else if (QString e
                       = resizeCashSale(sale, +1, stockRows > 0, litres, amount, firm, shared, c.decimals);
                       !e.isEmpty()) {
                // Only a sale posted after the close took its litres out of the cash sale's stock row.
                return e;
            }
        }
    }
    if (ref.cheque > 0) {
        postings::ChequeRegister cheques(shared);
        if (QString e = cheques.removeNoted(PostingNo(ref.cheque), slip); !e.isEmpty())
            return e;
    }
    if (ref.bank > 0) {
        postings::BankLedger bank(shared, c.decimals);
        if (QString e = bank.removeOfficeRows(PostingNo(ref.bank), slip); !e.isEmpty())
            return e;
    }
    if (ref.expense > 0) {
        QStringList cards;
        if (QString e = postings::removeStampedIncomeExpense(firm, PostingNo(ref.expense), stamp, &cards);
            !e.isEmpty())
            return e;
        for (const QString &code : cards)
            if (QString e = postings::resumIncomeExpenseCard(firm, code, c.decimals); !e.isEmpty())
                return e;
    }
    if (ref.staff > 0)
        if (QString e
            = postings::removeMarkedStaffMovement(shared, PostingNo(ref.staff), slip, shiftStaffMark);
            !e.isEmpty())
            return e;
    return {};
}

} // namespace zepo::fuel
