#include "fuel/close/shift_row_postings.h"

#include "core/db/database.h"
#include "core/db/params.h"
#include "fuel/station_cards.h"
#include "postings/card_movements.h"
#include "postings/row_values.h"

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

// The postings of one detail row under number n; its reference back.
ShiftRowPostingRef postDetailRow(const CloseContext &c, const DetailRow &d, qint64 n, const Database &firm,
                                 const Database &shared, postings::PostingDraft &draft, QStringList *noCard,
                                 QString *error)
{
    ShiftRowPostingRef ref;
    const ShiftDetailKind kind = d.kind.value_or(ShiftDetailKind::All);
    ref.kind = int(kind);
    const QString nText = QString::number(n);
    const bool sale = kind == ShiftDetailKind::CreditSale || kind == ShiftDetailKind::LubeOilSale
        || kind == ShiftDetailKind::OtherSale;
    const bool goodsPaid = kind == ShiftDetailKind::LubeOilSale || kind == ShiftDetailKind::OtherSale;
    const bool paper = d.payment == u"ÇEK"_s || d.payment == u"SENET"_s;
    const bool card = d.payment == u"BANKA/POS"_s;

    if (kind != ShiftDetailKind::IncomeExpense && kind != ShiftDetailKind::Staff) {
        const bool pumpCards = kind == ShiftDetailKind::Collection && card && d.code == u"V"_s;
        if (!pumpCards) {
            const CustomerCard account = customerCard(shared, d.code, error);
            if (!error->isEmpty())
                return ref;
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
                r.code = u"G-ÇK-%1-0-%1-%2-0-0-0"_s.arg(nText, d.code);
                r.text = u"ÇEK: "_s + d.note;
                r.transfer = Money::fromInt(1);
                r.dueDate = d.dueDate.isValid() ? d.dueDate : d.date;
            } else if (card) {
                r.rowClass = u"2"_s;
                r.code = u"G-NK-%1-0-0-%2-007-0-%1"_s.arg(nText, d.code);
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
        const Rows item = firm.rows(u"SELECT grubu1 FROM stok WHERE stokkodu = ?"_s, {d.stockCode});
        if (!item.ok()) {
            *error = item.error;
            return ref;
        }
        // Fuel sold on credit leaves the stock through the meters.
        const bool fuel = !item.isEmpty() && item.first().value(0).toString() == u"AKARYAKIT"_s;
        if (!(fuel && kind == ShiftDetailKind::CreditSale)) {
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
            s.code = u"Ç-%1-0-0-%2-%3-0-0"_s.arg(nText, d.code, d.stockCode);
            s.postingNo = n;
            s.discount = Money::fromInt(c.stamp);
            draft.stock << postings::StockPosting {s};
        }
    }

    if (kind == ShiftDetailKind::Staff) {
        const QString group
            = textOf(shared, u"SELECT grup FROM personeltanit WHERE kod = ?"_s, d.code, error);
        postings::StaffRow s;
        s.staffCode = d.code;
        s.staffName = d.name;
        s.branch = group;
        s.date = d.date;
        s.slipNumber = stampText(c.stamp);
        s.operation = u"ÖDEME"_s;
        s.text = d.note;
        s.amount = d.amount;
        s.amountText = d.amount.format(c.decimals);
        s.posting = PostingNo(n);
        s.code = u"Ç-%1-0-0-%2"_s.arg(nText, d.code);
        s.mark = shiftStaffMark;
        s.credit = false;
        draft.otherWrites << postings::staffWrite(s);
        ref.staff = n;
    }

    if (kind == ShiftDetailKind::IncomeExpense) {
        const QString group
            = textOf(firm, u"SELECT grubu FROM masraflar WHERE masrafkodu = ?"_s, d.code, error);
        postings::IncomeExpenseRow e;
        e.cardCode = d.code;
        e.cardName = d.name;
        e.kind = group;
        e.amount = d.amount;
        e.date = d.date;
        e.slipNumber = d.voucher;
        e.text = d.note + u" /"_s + c.shiftName;
        e.posting = PostingNo(n);
        e.code = u"0-%1-0-%2"_s.arg(nText, d.code);
        e.stamp = Money::fromInt(c.stamp);
        draft.otherWrites << postings::incomeExpenseWrite(e);
        ref.expense = n;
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
        p.posting = PostingNo(n);
        p.branch = c.branch;
        p.currency = d.amount.format(c.decimals);
        p.kind = d.payment;
        p.code = u"G-%1-0-0"_s.arg(nText);
        p.state = d.payment + u" KASADA"_s;
        p.note = stampText(c.stamp);
        draft.cheques << p;
        ref.cheque = n;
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
        b.code = u"G-0-0-%1-%2"_s.arg(nText, d.chequeNo);
        b.operation = u"Cari Tahsilat"_s;
        b.bankCode = d.chequeNo;
        b.bankName = d.chequeNote;
        b.accountCode = d.code;
        b.accountTitle = d.name;
        b.posting = PostingNo(n);
        b.branch = c.branch;
        b.office = stampText(c.stamp);
        b.amountText = d.amount.format(c.decimals);
        draft.bank << b;
        draft.bankResummed << d.chequeNo;
        ref.bank = n;
    }
    return ref;
}

QList<ShiftRowPostingRef> postLateShiftRows(const CloseContext &, const QList<DetailRow> &, const Database &,
                                            const Database &, postings::PostingDraft &, QStringList *,
                                            QString *error)
{
    *error = u"Geç kayıt henüz işlenemiyor."_s;
    return {};
}

QString reverseShiftRowPostings(const CloseContext &, const DetailRow &, const ShiftRowPostingRef &,
                                const Database &, const Database &)
{
    return u"Kayıt geri alınamıyor."_s;
}

} // namespace zepo::fuel
