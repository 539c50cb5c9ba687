#include "accounts/installments/installment_sale.h"

#include "accounts/entry/entry_rows.h"
#include "core/data_events.h"
#include "core/db/params.h"
#include "postings/posting_numbers.h"
#include "postings/reversal.h"

namespace zepo::installments {

using postings::CashRow;
using postings::DraftOrStop;
using postings::LedgerRow;
using postings::PostingDraft;
using postings::PostingOutcome;

namespace {

const QString downPaymentText = QStringLiteral("TAKSİTLİ SATIŞ PEŞİNATI /");
const QString goodsKind = QStringLiteral("TK");
const QString saleMark = QStringLiteral("TAKSİT");

QVariant numberParam(qint64 n)
{
    return moneyParam(Money::fromInt(n));
}

// A row of the sale on its account, with the columns all its rows share.
LedgerRow saleRow(const InstallmentSale &sale, const QDate &date, MovementDirection direction, Money amount,
                  const QString &code, qint64 posting)
{
    LedgerRow r
        = entry::ledgerRow(sale.account, date, sale.receipt, direction, amount, code, PostingNo(posting));
    r.dueDate = sale.date;
    r.rowClass = QStringLiteral("1");
    r.chequeNo = goodsKind;
    r.currency = QStringLiteral("TL");
    r.branch = QStringLiteral("0");
    r.project = QStringLiteral("0");
    r.rate = Money::fromInt(1);
    return r;
}

stock::StockRow stockRowOf(const InstallmentSale &sale, const SaleLine &line, qint64 posting, qint64 saleNo)
{
    stock::StockRow row;
    row.stockCode = line.stockCode;
    row.stockName = line.stockName;
    row.direction = stock::Direction::Out;
    row.quantity = line.quantity;
    row.price = line.price;
    row.value = line.total;
    row.date = QDateTime(sale.date, QTime(0, 0));
    row.documentNo = sale.receipt;
    row.description = sale.account.title;
    row.code = QStringLiteral("Ç-");
    row.postingNo = posting;
    row.discount = line.discount;
    row.vat = line.vat;
    row.dispatchNo = QString::number(saleNo);
    row.invoiceNo = saleMark;
    return row;
}

// The earlier posting of a corrected sale, taken apart through its owners: its goods back into
// stock, its down payment out of the cash book, its rows out of the ledger, the card summed
// again, its header, schedule and due days. *found: whether anything of the sale was there.
QString takeApart(qint64 old, const QString &account, const EntrySession &s, const Database &firm,
                  const Database &shared, bool *found)
{
    const Rows rows = shared.rows(
        QStringLiteral("SELECT id, belge, cekno FROM evraklar WHERE kasakayitno = ? AND musterikodu = ? "
                       "AND (cekno = ? OR (cekno = ? AND substr(belge, 1, 4) = ?)) ORDER BY id"),
        {numberParam(old), account, QStringLiteral("TKP"), goodsKind, QStringLiteral("Ç-TK")});
    if (!rows.ok())
        return rows.error;
    *found = !rows.isEmpty();
    postings::LedgerJournal ledger(shared, s.amountDecimals);
    postings::CashBook cash(shared, s.amountDecimals);
    stock::StockJournal goods(firm, s.amountDecimals);
    for (const Row &r : rows) {
        const LedgerCodeParts parts = LedgerCodeParts::of(r.value(1).toString());
        const QString e = r.value(2).toString() == QStringLiteral("TKP")
            ? cash.remove(PostingNo(parts.number(9)), downPaymentText)
            : goods.remove({{QStringLiteral("kayitno"), numberParam(parts.number(3))},
                            {QStringLiteral("faturano"), saleMark},
                            {QStringLiteral("irsaliyeno"), QString::number(old)}});
        if (!e.isEmpty())
            return e;
        if (QString e = ledger.removeRow(r.value(0).toLongLong()); !e.isEmpty())
            return e;
    }
    if (QString e = ledger.resum(account); !e.isEmpty())
        return e;
    bool scheduled = false;
    if (QString e = InstallmentBook(firm).removeSale(old, account, &scheduled); !e.isEmpty())
        return e;
    *found = *found || scheduled;
    return {};
}

} // namespace

InstallmentOutcome InstallmentOutcome::of(const PostingOutcome &o)
{
    InstallmentOutcome r;
    switch (o.kind) {
    case PostingOutcome::Kind::Booked:
        r.kind = Kind::Done;
        r.number = o.number.value();
        break;
    case PostingOutcome::Kind::Refused:
        r.focus = SaleBox(o.focus);
        r.message = o.message;
        r.title = o.title;
        r.icon = o.icon;
        break;
    case PostingOutcome::Kind::Failed:
        r.kind = Kind::Failed;
        r.message = QStringLiteral("Kayıt Yapılamadı! Lütfen Programı Yeniden Başlatın!");
        r.title = QStringLiteral("Uyarı");
        r.icon = Icon::Critical;
        r.reason = o.message;
        break;
    }
    return r;
}

SaleNumbers SaleNumbers::of(const PostingNumbers &drawn, int returns, qint64 gokno)
{
    SaleNumbers n;
    n.returnsFrom = drawn.before.value(QStringLiteral("mhkno"));
    n.m = n.returnsFrom + returns;
    n.g = drawn.before.value(QStringLiteral("ghkno"));
    n.k = gokno;
    n.sale = drawn.before.value(QStringLiteral("takskno")) + 1;
    return n;
}

QString productList(const QList<SaleLine> &lines)
{
    QStringList names;
    for (const SaleLine &l : lines)
        if (l.sold())
            names << l.stockName;
    return names.join(QLatin1Char('-'));
}

InstallmentOutcome SaveInstallmentSale(const InstallmentSale &sale, const EntrySession &s)
{
    auto stop = [](SaleBox focus) {
        InstallmentOutcome r;
        r.focus = focus;
        return r;
    };
    if (s.firmLocked == 1)
        return stop(SaleBox::None);
    if (!sale.firstDue.isValid())
        return stop(SaleBox::FirstDue);
    if (sale.plan.isEmpty())
        return stop(SaleBox::None);
    if (!sale.date.isValid())
        return stop(SaleBox::SaleDate);

    postings::PostingPlan plan;
    plan.writer = PostingWriter::InstallmentSale;
    plan.size = {int(sale.lines.size()) + 1, int(sale.plan.size()), int(sale.returned.size())};
    plan.writesFirm = true;
    const PostingOutcome booked = postings::book(
        entry::postingContext(s, std::nullopt), plan,
        [&](const PostingNumbers &drawn, const Database &firm, const Database &shared) -> DraftOrStop {
            if (std::optional<PostingOutcome> stop
                = entry::cardMissing(shared, sale.account.code, entry::noAccount()))
                return *stop;
            if (sale.correction()) {
                bool found = false;
                if (QString e = takeApart(sale.correctedSale, sale.account.code, s, firm, shared, &found);
                    !e.isEmpty())
                    return PostingOutcome::failed(e);
                // Corrected or cancelled meanwhile on another workstation: booking it again
                // would sell the goods twice.
                if (!found)
                    return PostingOutcome::refused(int(SaleBox::None), ledgerRowChangedText(), Icon::Critical,
                                                   QStringLiteral("Uyarı"));
            }
            const Scalar gokno = shared.scalar(QStringLiteral("SELECT gokno FROM kno"));
            if (!gokno.ok())
                return PostingOutcome::failed(gokno.error);
            return installmentSaleDraft(
                sale, s, SaleNumbers::of(drawn, int(sale.returned.size()), ToMoney(gokno.value).wholePart()));
        });
    return InstallmentOutcome::of(booked);
}

InstallmentOutcome CancelInstallmentSale(qint64 sale, const QString &account, const EntrySession &s)
{
    if (s.firmLocked == 1)
        return {};
    // Under the counters' lock, as sales and collections change the due days.
    const QString e = postAcross(s.firm, s.shared, [&](const Database &firm, const Database &shared) {
        if (QString e = lockPostingCounters(shared); !e.isEmpty())
            return e;
        bool found = false;
        return takeApart(sale, account, s, firm, shared, &found);
    });
    if (!e.isEmpty())
        return InstallmentOutcome::of(PostingOutcome::failed(e));
    BookedPosting undone;
    undone.kind = goodsKind;
    undone.number = sale;
    undone.accounts = {account};
    undone.cashBooks = {QStringLiteral("TL")};
    dataEvents().tellPostingBooked(undone);
    InstallmentOutcome done;
    done.kind = InstallmentOutcome::Kind::Done;
    done.number = sale;
    return done;
}

DraftOrStop installmentSaleDraft(const InstallmentSale &sale, const EntrySession &s, const SaleNumbers &n)
{
    const QString &account = sale.account.code;
    const int decimals = s.amountDecimals;
    const qint64 rows = sale.lines.size() + 1;
    const qint64 downPaymentRow = n.m + rows, cashRow = downPaymentRow + 1, interestRow = cashRow + 1;
    const QString zero = QStringLiteral("0");

    PostingDraft d;
    d.number = PostingNo(n.sale);
    d.date = sale.date;
    d.kind = goodsKind;
    d.accounts << postings::AccountChange {account, MovementDirection::Cikan,
                                           sale.financed + sale.downPayment};
    if (!sale.downPayment.isZero())
        d.accounts << postings::AccountChange {account, MovementDirection::Giren, sale.downPayment};

    for (int i = 1; i <= sale.returned.size(); ++i) {
        const SaleLine &line = sale.returned[i - 1];
        const qint64 posting = n.returnsFrom + i;
        const LedgerRowCode code = LedgerRowCode::make({"G", "TKI", posting, 0, 0, account, 0, 0, 0});
        if (!code.ok())
            return PostingOutcome::failed(code.error);
        LedgerRow r = saleRow(sale, s.today(), MovementDirection::Giren, Money(), code.text, posting);
        r.quantity = line.quantity;
        r.text = QStringLiteral("İADE-") + line.stockName;
        d.ledger << r;
    }

    const LedgerCodeField total(sale.total);
    for (int r = 1; r < rows; ++r) {
        const SaleLine &line = sale.lines[r - 1];
        if (!line.sold())
            continue;
        const qint64 posting = n.m + r;
        const LedgerRowCode code
            = LedgerRowCode::make({"Ç", goodsKind, posting, n.g + 1 + r, 0, account, total, 0, n.sale});
        if (!code.ok())
            return PostingOutcome::failed(code.error);
        LedgerRow row = saleRow(sale, sale.date, MovementDirection::Cikan, line.total, code.text, posting);
        row.moneyRow = PostingNo(n.sale);
        row.stockCode = line.stockCode;
        row.text = line.stockName;
        row.quantity = line.quantity;
        row.price = line.price;
        row.discount = line.discount;
        row.vat = line.vat;
        row.priceText = line.price.format(decimals);
        row.amountText = line.total.format(decimals);
        d.ledger << row;
        d.stock << postings::StockPosting {stockRowOf(sale, line, posting, n.sale), false, false};
    }

    // The interest is owed like the goods: a row of its own keeps the ledger equal to the card.
    if (sale.interest > Money()) {
        const LedgerRowCode code
            = LedgerRowCode::make({"Ç", goodsKind, interestRow, 0, 0, account, total, 0, n.sale});
        if (!code.ok())
            return PostingOutcome::failed(code.error);
        LedgerRow row
            = saleRow(sale, sale.date, MovementDirection::Cikan, sale.interest, code.text, interestRow);
        row.moneyRow = PostingNo(n.sale);
        row.text = QStringLiteral("VADE FARKI");
        row.amountText = sale.interest.format(decimals);
        d.ledger << row;
    }

    if (sale.downPayment > Money()) {
        // The cash row's number is the block's own, so that no other posting's cash goes with it;
        // the goods lines leave the block's first number for the down payment.
        const LedgerRowCode code
            = LedgerRowCode::make({"G", goodsKind, downPaymentRow, n.g + 1, 0, account, 0, n.k + 1, cashRow});
        if (!code.ok())
            return PostingOutcome::failed(code.error);
        CashRow cash;
        cash.book = QStringLiteral("kasa");
        cash.direction = MovementDirection::Giren;
        cash.amount = sale.downPayment;
        cash.zeroText = zero;
        cash.balanceText = Money().format(decimals);
        cash.slipNumber = sale.receipt;
        cash.text = downPaymentText + sale.account.title;
        cash.branch = s.firmBranch;
        cash.date = sale.date;
        cash.time = s.now;
        cash.moneyRow = PostingNo(cashRow);
        cash.ledgerPosting = PostingNo(downPaymentRow);
        cash.accountCode = account;
        cash.accountTitle = sale.account.title;
        d.cash << cash;

        LedgerRow row
            = saleRow(sale, sale.date, MovementDirection::Giren, sale.downPayment, code.text, downPaymentRow);
        row.moneyRow = PostingNo(n.sale);
        row.rowClass = QStringLiteral("2");
        row.chequeNo = QStringLiteral("TKP");
        row.text = QStringLiteral("PEŞİNAT");
        row.amountText = sale.downPayment.format(decimals);
        d.ledger << row;
    }

    SaleHeader header;
    header.sale = n.sale;
    header.date = sale.date;
    header.receipt = sale.receipt;
    header.products = productList(sale.lines);
    header.downPayment = sale.downPayment;
    header.interval = sale.interval;
    header.rate = sale.rate;
    header.interest = sale.interest;
    header.cashTotal = sale.cashTotal;
    header.total = sale.total;
    header.installments = int(sale.plan.size());
    header.firstDue = sale.firstDue;
    header.account = account;
    header.name = sale.account.contactName;
    header.title = sale.account.title;
    const QList<PlanEntry> plan = sale.plan;
    d.otherWrites << postings::OtherWrite {
        true, [header, plan](const Database &firm) {
            InstallmentBook book(firm);
            if (QString e = book.addSale(header); !e.isEmpty())
                return e;
            for (int k = 1; k <= plan.size(); ++k) {
                const PlanEntry &p = plan[k - 1];
                if (QString e = book.addInstallment(header, {header.sale + k, p.due, p.amount}); !e.isEmpty())
                    return e;
            }
            return QString();
        }};
    return d;
}

} // namespace zepo::installments
