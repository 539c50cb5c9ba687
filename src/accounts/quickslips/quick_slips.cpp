#include "accounts/quickslips/quick_slips.h"

#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/user_log.h"
#include "postings/posting.h"

#include <QHash>
#include <QSet>

namespace zepo {

using postings::AccountChange;
using postings::CashRow;
using postings::LedgerRow;
using postings::PostingDraft;
using postings::PostingOutcome;

QString quickSlipKindText(QuickSlipKind kind)
{
    switch (kind) {
    case QuickSlipKind::Purchase:
        return QStringLiteral("ALIŞ");
    case QuickSlipKind::Sale:
        return QStringLiteral("SATIŞ");
    case QuickSlipKind::Transfer:
        break;
    }
    return QStringLiteral("Virman");
}

QuickSlipSession QuickSlipSession::of(const Session &s, const QDateTime &now)
{
    QuickSlipSession q;
    q.shared = s.sharedConnection;
    q.firm = s.firmConnection;
    q.firmLocked = s.firmLocked;
    q.rightNewRecord = s.rightNewRecord;
    q.amountDecimals = s.amountDecimals;
    q.firmBranch = s.firmBranch;
    q.userCode = s.currentUserCode;
    q.firmName = s.firmName;
    q.now = now;
    return q;
}

namespace {

QString cell(const SlipGridRow &row, int col)
{
    return row.value(col);
}

bool confirmSave(QuickSlipKind kind)
{
    return askYes(QStringLiteral("Girilen Bilgiler ") + quickSlipKindText(kind)
                      + QStringLiteral(" Fişi Olarak Kaydedilecektir!\nOnaylıyor Musunuz?"),
                  Answer::No, Icon::Warning, QStringLiteral("Uyarı"));
}

// Nothing was written: a refusal says why, a failure of the database says so first.
void sayFailure(const PostingOutcome &o)
{
    const bool failed = o.kind == PostingOutcome::Kind::Failed;
    if (o.message.isEmpty() && !failed)
        return;
    say(failed ? QStringLiteral("Kayıt Yapılamadı!\n") + o.message : o.message,
        o.icon == Icon::None ? Icon::Critical : o.icon,
        o.title.isEmpty() ? QStringLiteral("UYARI") : o.title);
}

// The values of `column` of the rows of `table` whose `key` is one of `codes`, by key; a few
// hundred codes to a statement.
QString valuesByKey(const Database &db, const QString &table, const QString &key, const QString &column,
                    const QStringList &codes, QHash<QString, QVariant> *found)
{
    constexpr int chunk = 500;
    for (qsizetype from = 0; from < codes.size(); from += chunk) {
        const QStringList part = codes.mid(from, chunk);
        QStringList marks;
        marks.fill(QStringLiteral("?"), part.size());
        QVariantList params;
        for (const QString &c : part)
            params << c;
        const Rows rows
            = db.rows(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IN (%4)")
                          .arg(key, db.dialect().quote(column), table, marks.join(QStringLiteral(", "))),
                      params);
        if (!rows.ok())
            return rows.error;
        for (const Row &r : rows)
            found->insert(r.value(0).toString(), r.value(1));
    }
    return {};
}

QStringList distinct(const QList<SlipGridRow> &rows, std::initializer_list<int> cols)
{
    QStringList out;
    QSet<QString> seen;
    for (const SlipGridRow &r : rows)
        for (int c : cols) {
            const QString code = cell(r, c);
            if (!code.isEmpty() && !seen.contains(code)) {
                seen.insert(code);
                out << code;
            }
        }
    return out;
}

// ---- goods ----

struct GoodsPlan
{
    PostingDraft draft;
    QStringList missing; // messages of the rows passed over
};

bool validGoodsRow(const SlipGridRow &r)
{
    return !cell(r, GoodsColumn::Account).isEmpty() && !cell(r, GoodsColumn::Stock).isEmpty()
        && ToMoney(cell(r, GoodsColumn::Quantity)) > Money();
}

// What a row of a sale or purchase posts, with `vatRate` the item's second VAT rate.
struct GoodsAmounts
{
    Money base, vatRate, posted, paid;
};

GoodsAmounts amountsOf(const SlipGridRow &r, Money vatRate)
{
    GoodsAmounts a;
    a.base = ToMoney(cell(r, GoodsColumn::Amount));
    a.vatRate = vatRate;
    a.paid = ToMoney(cell(r, GoodsColumn::Paid));
    const QString note = cell(r, GoodsColumn::Description).trimmed();
    // "D": the price already holds its VAT.
    if (note == QStringLiteral("D") || note == QStringLiteral("d")) {
        a.posted = a.base;
    } else {
        const Money factor = (Money::fromInt(1) + vatRate / Money::fromInt(100)).rounded(4);
        a.posted = a.base * factor;
    }
    return a;
}

// The columns a goods row and its payment share.
LedgerRow slipRow(const QString &account, const QString &title, const QDate &date, const QString &slipNo,
                  MovementDirection side, Money amount, int decimals)
{
    LedgerRow r;
    r.accountCode = account;
    r.title = r.contactName = title;
    r.date = r.dueDate = date;
    r.slipNumber = slipNo;
    r.direction = side;
    r.amount = amount;
    r.amountText = amount.format(decimals);
    r.currency = QStringLiteral("TL");
    r.project = QStringLiteral("0");
    return r;
}

std::variant<GoodsPlan, PostingOutcome> planGoods(QuickSlipKind kind, const QDate &date,
                                                  const QList<SlipGridRow> &rows, qint64 old,
                                                  const QuickSlipSession &s, const Database &firm,
                                                  const Database &shared)
{
    QList<SlipGridRow> valid;
    for (const SlipGridRow &r : rows)
        if (validGoodsRow(r))
            valid << r;
    QHash<QString, QVariant> accounts, items;
    if (QString e
        = valuesByKey(shared, QStringLiteral("musteri"), QStringLiteral("musterino"),
                      QStringLiteral("musterino"), distinct(valid, {GoodsColumn::Account}), &accounts);
        !e.isEmpty())
        return PostingOutcome::failed(e);
    if (QString e
        = valuesByKey(firm, QStringLiteral("stok"), QStringLiteral("stokkodu"),
                      QStringLiteral("ambalaj durumu"), distinct(valid, {GoodsColumn::Stock}), &items);
        !e.isEmpty())
        return PostingOutcome::failed(e);

    const bool sale = kind == QuickSlipKind::Sale;
    const MovementDirection goodsSide = sale ? MovementDirection::Cikan : MovementDirection::Giren;
    const MovementDirection paySide = opposite(goodsSide);
    const QString goodsLetter = columnsOf(goodsSide).letter, payLetter = columnsOf(paySide).letter;
    const int dec = s.amountDecimals;

    GoodsPlan plan;
    PostingDraft &d = plan.draft;
    d.date = date;
    d.kind = QStringLiteral("ST");
    // The card's totals follow what its rows carry, one change per account and side.
    QHash<QString, Money> raisedBy[2];
    QStringList raisedOrder;
    auto raise = [&](const QString &account, MovementDirection side, Money amount) {
        if (!raisedBy[0].contains(account) && !raisedBy[1].contains(account))
            raisedOrder << account;
        raisedBy[int(side)][account] += amount;
    };

    d.stock.reserve(valid.size());
    d.ledger.reserve(2 * valid.size());
    d.cash.reserve(valid.size());
    qint64 k = old;
    for (const SlipGridRow &r : valid) {
        k += 2;
        const QString account = cell(r, GoodsColumn::Account), item = cell(r, GoodsColumn::Stock);
        const QString title = cell(r, GoodsColumn::Title), itemName = cell(r, GoodsColumn::StockName);
        const QString slipNo = cell(r, GoodsColumn::SlipNo), note = cell(r, GoodsColumn::Description);
        if (!accounts.contains(account)) {
            plan.missing << title + QStringLiteral(" BULUNAMADI !!!");
            continue;
        }
        if (!items.contains(item)) {
            plan.missing << itemName + QStringLiteral(" BULUNAMADI !!!");
            continue;
        }
        const PostingNo n(k), paidNo(k + 1);
        if (!d.number.value())
            d.number = n;
        const GoodsAmounts a = amountsOf(r, ToMoney(items.value(item)));
        const Money quantity = ToMoney(cell(r, GoodsColumn::Quantity));
        const Money price = ToMoney(cell(r, GoodsColumn::Price));

        const LedgerRowCode code = LedgerRowCode::make({goodsLetter, "ST", n, 0, 0, account, item, 0, 0});
        if (!code.ok())
            return PostingOutcome::refused(0, code.error, Icon::Critical, QStringLiteral("UYARI"));

        stock::StockRow st;
        st.stockCode = item;
        st.stockName = itemName;
        st.direction = sale ? stock::Direction::Out : stock::Direction::In;
        st.quantity = quantity;
        st.price = price;
        st.value = a.base;
        st.date = date.startOfDay();
        st.documentNo = slipNo;
        st.description = title;
        st.code = goodsLetter + QLatin1Char('-') + n.text() + QStringLiteral("-0-0-") + account
            + QLatin1Char('-') + item + QStringLiteral("-0-0");
        st.postingNo = k;
        d.stock << postings::StockPosting {std::move(st)};

        LedgerRow g = slipRow(account, title, date, slipNo, goodsSide, a.posted, dec);
        g.code = code.text;
        g.posting = n;
        g.rowClass = QStringLiteral("1");
        g.text = itemName + QLatin1Char(' ') + note;
        g.branch = s.firmBranch.size() >= 2 ? s.firmBranch : note;
        g.nevi1 = itemName;
        g.stockCode = item;
        g.quantity = quantity;
        g.price = price;
        g.vat = a.vatRate;
        g.priceText = price.format(dec);
        g.paid = a.paid;
        d.ledger << std::move(g);
        raise(account, goodsSide, a.posted);

        if (a.paid > Money()) {
            const LedgerRowCode payCode
                = LedgerRowCode::make({payLetter, "NK", paidNo, 0, 0, account, 0, 0, paidNo});
            LedgerRow p = slipRow(account, title, date, slipNo, paySide, a.paid, dec);
            p.code = payCode.text;
            p.posting = p.moneyRow = paidNo;
            p.rowClass = QStringLiteral("2");
            p.text = QStringLiteral("NAKİT /") + itemName;
            p.branch = s.firmBranch;
            d.ledger << std::move(p);
            raise(account, paySide, a.paid);

            CashRow c;
            c.book = QStringLiteral("kasa");
            c.direction = paySide;
            c.amount = a.paid;
            c.zeroText = QStringLiteral("0");
            c.balanceText = Money().format(dec);
            c.slipNumber = slipNo;
            c.text = title + (sale ? QStringLiteral(" TAHSİLAT") : QStringLiteral(" ÖDEME"));
            c.operation = columnsOf(paySide).operationName;
            c.branch = s.firmBranch;
            c.date = date;
            c.time = s.now;
            c.moneyRow = c.ledgerPosting = paidNo;
            c.accountCode = account;
            c.accountTitle = title;
            d.cash << std::move(c);
        }
    }
    for (const QString &account : raisedOrder)
        for (MovementDirection side : {goodsSide, paySide})
            if (raisedBy[int(side)].contains(account))
                d.accounts << AccountChange {account, side, raisedBy[int(side)].value(account)};
    return plan;
}

} // namespace

QuickSaveResult SaveQuickGoodsSlips(QuickSlipKind kind, const QDate &date, QList<SlipGridRow> &rows,
                                    const QuickSlipSession &s)
{
    QuickSaveResult result;
    if (!s.mayWrite() || kind == QuickSlipKind::Transfer)
        return result;
    for (SlipGridRow &r : rows) {
        while (r.size() < GoodsColumn::Count)
            r << QString();
        if (r[GoodsColumn::SlipNo].isEmpty())
            r[GoodsColumn::SlipNo] = QStringLiteral("-");
    }
    if (!confirmSave(kind))
        return result;

    QStringList missing;
    postings::PostingContext context {s.firm, s.shared, s.amountDecimals, s.userCode};
    const postings::PostingPlan plan {PostingWriter::QuickGoodsSlips, {int(rows.size()) + 1}, true};
    const PostingOutcome booked = postings::book(
        context, plan,
        [&](const PostingNumbers &drawn, const Database &firm,
            const Database &shared) -> postings::DraftOrStop {
            auto planned
                = planGoods(kind, date, rows, drawn.before.value(QStringLiteral("mhkno")), s, firm, shared);
            if (PostingOutcome *stop = std::get_if<PostingOutcome>(&planned))
                return *stop;
            GoodsPlan &p = std::get<GoodsPlan>(planned);
            missing = p.missing;
            return std::move(p.draft);
        });
    if (!booked.booked()) {
        sayFailure(booked);
        return result;
    }
    for (const QString &m : missing)
        say(m, Icon::Critical, QStringLiteral("UYARI"));
    say(QStringLiteral("Kayıt Yapıldı"), Icon::Information, QStringLiteral("TAMAM"));
    result.saved = true;
    return result;
}

// ---- transfers ----

namespace {

QDate dateIn(const SlipGridRow &r, int col)
{
    return parseShortDate(cell(r, col).trimmed());
}

} // namespace

std::optional<TransferStop> checkTransferSlips(QList<SlipGridRow> &rows, const Database &shared)
{
    for (SlipGridRow &r : rows) {
        while (r.size() < TransferColumn::Count)
            r << QString();
        if (dateIn(r, TransferColumn::Date).isValid()) {
            for (int due : {TransferColumn::DebtorDue, TransferColumn::CreditorDue})
                if (!dateIn(r, due).isValid())
                    r[due] = r[TransferColumn::Date];
        }
    }
    QHash<QString, QVariant> cards;
    if (QString e = valuesByKey(shared, QStringLiteral("musteri"), QStringLiteral("musterino"),
                                QStringLiteral("musterino"),
                                distinct(rows, {TransferColumn::Debtor, TransferColumn::Creditor}), &cards);
        !e.isEmpty())
        return TransferStop {0, 0, e};
    for (int i = 0; i < rows.size(); ++i) {
        const SlipGridRow &r = rows[i];
        const int row = i + 1;
        if (!dateIn(r, TransferColumn::Date).isValid())
            return TransferStop {row, TransferColumn::Date, {}};
        // A negative amount would post the transfer the other way round under the typed sides.
        if (ToMoney(cell(r, TransferColumn::Amount)) <= Money())
            return TransferStop {row, TransferColumn::Amount, {}};
        for (int col : {TransferColumn::Debtor, TransferColumn::Creditor})
            if (cell(r, col).isEmpty())
                return TransferStop {row, col, {}};
        for (int col : {TransferColumn::Debtor, TransferColumn::Creditor})
            if (!cards.contains(cell(r, col)))
                return TransferStop {row, col, QStringLiteral("Cari Kayıt Bulunamadı!")};
    }
    return std::nullopt;
}

namespace {

LedgerRow transferRow(const SlipGridRow &r, PostingNo n, bool debtor, const QuickSlipSession &s)
{
    const int own = debtor ? TransferColumn::Debtor : TransferColumn::Creditor;
    const int other = debtor ? TransferColumn::Creditor : TransferColumn::Debtor;
    const int dueCol = debtor ? TransferColumn::DebtorDue : TransferColumn::CreditorDue;
    const MovementDirection side = debtor ? MovementDirection::Cikan : MovementDirection::Giren;
    const Money amount = ToMoney(cell(r, TransferColumn::Amount));
    LedgerRow row;
    row.accountCode = cell(r, own);
    row.title = row.contactName = cell(r, own + 1);
    row.date = dateIn(r, TransferColumn::Date);
    row.dueDate = dateIn(r, dueCol);
    row.slipNumber = cell(r, TransferColumn::SlipNo);
    row.direction = side;
    row.amount = amount;
    row.amountText = amount.format(s.amountDecimals);
    row.code = LedgerRowCode::make({columnsOf(side).letter, "NK", n, 0, 0, cell(r, other), 0, 0, 0}).text;
    row.posting = n;
    const bool later = row.dueDate > row.date;
    row.transfer = later ? Money::fromInt(-1) : Money();
    row.rowClass = later ? QStringLiteral("1") : QStringLiteral("2");
    row.text = QStringLiteral("Virman /") + cell(r, other + 1).left(20)
        + (debtor ? QStringLiteral(" Hesabına /") : QStringLiteral(" Hesabından /"))
        + cell(r, TransferColumn::Text).left(50);
    row.project = cell(r, TransferColumn::Project);
    row.currency = QStringLiteral("TL");
    row.branch = s.firmBranch;
    return row;
}

} // namespace

QuickSaveResult SaveQuickTransferSlips(QList<SlipGridRow> &rows, const QuickSlipSession &s)
{
    QuickSaveResult result;
    if (!s.mayWrite())
        return result;
    if (const std::optional<TransferStop> stop = checkTransferSlips(rows, s.shared)) {
        result.row = stop->row;
        result.col = stop->col;
        if (!stop->message.isEmpty())
            say(stop->message, Icon::Critical, QStringLiteral("UYARI"));
        return result;
    }
    if (!confirmSave(QuickSlipKind::Transfer))
        return result;

    QList<postings::LogLine> logs;
    QList<PostingNo> numbers;
    postings::PostingContext context {s.firm, s.shared, s.amountDecimals, s.userCode};
    const postings::PostingPlan plan {PostingWriter::QuickTransferSlips, {int(rows.size()) + 1}, false};
    const PostingOutcome booked = postings::book(
        context, plan,
        [&](const PostingNumbers &drawn, const Database &, const Database &shared) -> postings::DraftOrStop {
            // Checked again inside the unit: a card deleted since is not posted to.
            if (const std::optional<TransferStop> stop = checkTransferSlips(rows, shared))
                return PostingOutcome::refused(
                    0, stop->message.isEmpty() ? QStringLiteral("Cari Kayıt Bulunamadı!") : stop->message,
                    Icon::Critical, QStringLiteral("UYARI"));
            const qint64 old = drawn.before.value(QStringLiteral("mhkno"));
            PostingDraft d;
            d.kind = QStringLiteral("NK");
            d.number = PostingNo(old + 1);
            d.ledger.reserve(2 * rows.size());
            logs.clear();
            numbers.clear();
            QSet<QString> summed;
            for (int i = 0; i < rows.size(); ++i) {
                const SlipGridRow &r = rows[i];
                const PostingNo n(old + i + 1);
                d.ledger << transferRow(r, n, true, s) << transferRow(r, n, false, s);
                if (!d.date.isValid())
                    d.date = d.ledger.last().date;
                for (int col : {TransferColumn::Debtor, TransferColumn::Creditor})
                    if (!summed.contains(cell(r, col))) {
                        summed.insert(cell(r, col));
                        d.resummed << cell(r, col);
                    }
                logs << postings::LogLine {cell(r, TransferColumn::Date) + QStringLiteral(" Virman ")
                                               + cell(r, TransferColumn::CreditorTitle),
                                           cell(r, TransferColumn::Debtor),
                                           ToMoney(cell(r, TransferColumn::Amount))};
                numbers << n;
            }
            return d;
        });
    if (!booked.booked()) {
        sayFailure(booked);
        return result;
    }
    // The log rows in one unit of their own: a commit for each would cost more than the save.
    transact(s.firm, [&] {
        for (int i = 0; i < logs.size(); ++i)
            writeUserLog(s.firm, s.userCode, QStringLiteral("CARİ İŞLEMLER"), logs[i].text, logs[i].action,
                         numbers[i].bound(), logs[i].account, QVariant::fromValue(logs[i].amount));
        return QString();
    });
    say(QStringLiteral("Kayıt Yapıldı"), Icon::Information, QStringLiteral("TAMAM"));
    result.saved = true;
    return result;
}

} // namespace zepo
