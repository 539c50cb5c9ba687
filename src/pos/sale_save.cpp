#include "pos/sale_save.h"

#include "core/schema/catalog_rows.h"
#include "core/db/params.h"
#include "core/ini.h"
#include "core/paths.h"
#include "postings/row_values.h"

using namespace Qt::StringLiterals;

namespace zepo::pos {

namespace {

using postings::PostingOutcome;

const QString kZero = u"0"_s;

QString kindText(SaleKind kind)
{
    switch (kind) {
    case SaleKind::Cash:
        return PaymentPanel::cashKind();
    case SaleKind::Card:
        return PaymentPanel::cardKind();
    case SaleKind::OnAccount:
        break;
    }
    return PaymentPanel::onAccountKind();
}

bool writesLine(const SaleGridLine &l)
{
    return !l.stockCode.isEmpty() && l.quantity > Money() && l.amount > Money();
}

SaleSaveResult notRun(SaleFocus focus = SaleFocus::None)
{
    SaleSaveResult r;
    r.focus = focus;
    return r;
}

struct SaleRows
{
    SaleKind kind;
    const SaleReceipt &receipt;
    const PaymentPanel &payment;
    QDate saleDate;
    QDate dueDate;
    int cashier;
    int amountDecimals;
    qint64 receiptNo, firstLine, firstPosting;
};

ColumnValues barkodRow(const SaleRows &s, int i, const SaleGridLine &l)
{
    const bool card = s.kind == SaleKind::Card;
    const QString bank = card || !s.payment.bankCode.isEmpty() ? s.payment.bankCode : u"-"_s;
    ColumnValues row {
        {u"barkod"_s, l.barcode},
        {u"kod"_s, l.stockCode},
        {u"ad"_s, l.name},
        {u"mik"_s, moneyParam(l.quantity)},
        {u"fiy"_s, moneyParam(l.price)},
        {u"isk"_s, moneyParam(l.discountRate)},
        {u"kdv"_s, moneyParam(l.vatRate)},
        {u"tut"_s, moneyParam(l.amount)},
        {u"kno"_s, moneyParam(Money::fromInt(s.firstLine + i))},
        {u"evr"_s, moneyParam(Money::fromInt(s.receiptNo))},
        {u"belge"_s, s.payment.salesperson},
        {u"tarih"_s, dayParam(s.saleDate)},
        {u"durum"_s, moneyParam(Money::fromInt(1))},
        {u"saat"_s, QDateTime(s.saleDate, QTime::fromString(l.scanTime, u"hh:mm:ss"_s))},
        {u"mkod"_s, s.payment.accountCode},
        {u"mad"_s, s.payment.accountName},
        {u"odenen"_s, moneyParam(s.kind == SaleKind::OnAccount ? Money() : s.payment.paid)},
        {u"vadetrh"_s, dayParam(s.dueDate)},
        {u"osekli"_s, kindText(s.kind)},
        {u"mkno"_s, moneyParam(Money::fromInt(s.firstPosting + i))},
        {u"bkod"_s, bank},
        {u"bkno"_s, moneyParam(Money())},
        {u"s1"_s, moneyParam(Money::fromInt(s.cashier))},
    };
    // The card sale leaves these empty.
    if (!card)
        row << QPair<QString, QVariant> {u"s2"_s, moneyParam(Money())}
            << QPair<QString, QVariant> {u"b1"_s, kZero} << QPair<QString, QVariant> {u"b2"_s, kZero};
    return row;
}

postings::LedgerRow ledgerRow(const SaleRows &s, const SaleGridLine &l, PostingNo posting,
                              const QString &code)
{
    postings::LedgerRow r;
    r.accountCode = s.payment.accountCode;
    r.title = r.contactName = s.payment.accountName;
    r.date = s.saleDate;
    r.dueDate = s.dueDate;
    r.slipNumber = kZero;
    r.direction = MovementDirection::Cikan;
    r.amount = l.amount;
    r.code = code;
    r.posting = posting;
    r.rowClass = u"1"_s;
    r.transfer = Money::fromInt(-1);
    r.text = postings::orZero(l.name);
    r.currency = u"TL"_s;
    r.branch = kZero;
    r.project = kZero;
    r.stockCode = postings::orZero(l.stockCode);
    r.quantity = l.quantity;
    r.price = l.price;
    r.discount = l.discountRate;
    r.vat = l.vatRate;
    r.priceText = l.price.format(s.amountDecimals);
    r.amountText = l.amount.format(s.amountDecimals);
    return r;
}

// Read again after the numbers are drawn, so two tills selling to one customer take turns.
std::optional<PostingOutcome> riskCheck(const Database &shared, const QString &account, Money grandTotal)
{
    const RiskTest risk = testRiskLimit(shared, account, grandTotal);
    if (!risk.error.isEmpty())
        return PostingOutcome::failed(risk.error);
    if (risk.over)
        return PostingOutcome::refused(int(SaleFocus::DueDate), riskRefusal(), Icon::Critical, u"Zepo"_s);
    return std::nullopt;
}

} // namespace

int numberedRows(const SaleReceipt &receipt)
{
    return receipt.rowCount() + 1;
}

QString riskRefusal()
{
    return u"Risk Limitini Aştınız"_s;
}

RiskTest testRiskLimit(const Database &shared, const QString &account, Money grandTotal)
{
    RiskTest out;
    const Rows card = shared.rows(u"SELECT risklimiti, bakiye FROM musteri WHERE musterino = ?"_s, {account});
    out.error = card.error;
    if (card.ok() && !card.isEmpty()) {
        const Money limit = ToMoney(card.first().value(0));
        out.over = limit > Money() && limit < ToMoney(card.first().value(1)) + grandTotal;
    }
    return out;
}

SaleSaveResult SaveSale(const SaleSaveContext &c, const SaleReceipt &receipt, const PaymentPanel &payment,
                        SaleKind kind, const QDate &saleDate)
{
    const bool onAccount = kind == SaleKind::OnAccount;
    SaleRows s {kind,
                receipt,
                payment,
                saleDate,
                payment.dueDate.isValid() ? payment.dueDate : saleDate,
                c.cashierNumber,
                c.amountDecimals,
                0,
                0,
                0};
    postings::PostingContext context;
    context.firm = c.firm;
    context.shared = c.shared;
    context.amountDecimals = c.amountDecimals;
    context.userCode = c.userCode;
    context.beforeOwner = c.beforeOwner;
    postings::PostingPlan plan;
    plan.writer = PostingWriter::BarcodeSale;
    plan.size.rows = numberedRows(receipt);
    plan.writesFirm = true;
    const Money grandTotal = receipt.Totals().grandTotal;

    SaleSaveResult result;
    result.outcome = postings::book(
        context, plan,
        [&](const PostingNumbers &drawn, const Database &, const Database &shared) -> postings::DraftOrStop {
            s.receiptNo = drawn.after.value(u"ftkno"_s);
            s.firstLine = drawn.before.value(u"ftdkno"_s);
            s.firstPosting = drawn.before.value(u"mhkno"_s);
            if (onAccount)
                if (std::optional<PostingOutcome> stop = riskCheck(shared, payment.accountCode, grandTotal))
                    return *stop;
            postings::PostingDraft d;
            d.date = saleDate;
            d.kind = u"ST"_s;
            QList<ColumnValues> rows;
            for (int row = 0; row < receipt.itemCount(); ++row) {
                const SaleGridLine &l = receipt.line(row);
                if (!writesLine(l))
                    continue;
                const int i = row + 1;
                rows << barkodRow(s, i, l);
                if (!onAccount)
                    continue;
                const PostingNo posting(s.firstPosting + i);
                const LedgerRowCode code
                    = LedgerRowCode::make({columnsOf(MovementDirection::Cikan).letter, u"ST"_s, posting, 0, 0,
                                           payment.accountCode, l.stockCode, 0, 0});
                if (!code.ok())
                    return PostingOutcome::refused(int(SaleFocus::None), code.error, Icon::Critical,
                                                   u"UYARI"_s);
                d.ledger << ledgerRow(s, l, posting, code.text);
            }
            if (onAccount && !d.ledger.isEmpty())
                d.resummed << payment.accountCode;
            d.otherWrites << postings::OtherWrite {
                true, [rows](const Database &firm) {
                    for (const ColumnValues &row : rows)
                        if (const ExecResult r = insertInOrder(firm, u"barkod"_s, row, Fit::CutTexts); !r.ok)
                            return r.error;
                    return QString();
                }};
            return d;
        });
    switch (result.outcome.kind) {
    case PostingOutcome::Kind::Booked:
        result.kind = SaleSaveResult::Kind::Saved;
        result.receiptNo = s.receiptNo;
        result.firstLineNo = s.firstLine;
        result.firstPostingNo = s.firstPosting;
        break;
    case PostingOutcome::Kind::Refused:
        result.kind = SaleSaveResult::Kind::Refused;
        result.focus = SaleFocus(result.outcome.focus);
        break;
    case PostingOutcome::Kind::Failed:
        result.kind = SaleSaveResult::Kind::Failed;
        break;
    }
    return result;
}

std::optional<SaleFocus> saverBlocked(SaleKind kind, const PaymentPanel &p)
{
    const bool named = !p.accountCode.isEmpty() && !p.accountName.isEmpty();
    switch (kind) {
    case SaleKind::Cash:
        if (p.kind != PaymentPanel::cashKind() || p.paid <= Money())
            return SaleFocus::None;
        break;
    case SaleKind::Card:
        if (p.bankCode.isEmpty() || p.bankName.isEmpty())
            return SaleFocus::None;
        if (named && p.paid <= Money())
            return SaleFocus::Paid;
        break;
    case SaleKind::OnAccount:
        // Enter in the due-date box of a cash or card sale books nothing on account.
        if (p.kind != PaymentPanel::onAccountKind() || !p.dueDate.isValid())
            return SaleFocus::None;
        break;
    }
    if (!named)
        return SaleFocus::AccountCode;
    return std::nullopt;
}

namespace {

SaleSaveResult saveIfReady(const SaleSaveContext &c, const SaleReceipt &receipt, const PaymentPanel &payment,
                           SaleKind kind, const QDate &saleDate)
{
    if (const std::optional<SaleFocus> blocked = saverBlocked(kind, payment))
        return notRun(*blocked);
    return SaveSale(c, receipt, payment, kind, saleDate);
}

} // namespace

SaleSaveResult SaveCashSale(const SaleSaveContext &c, const SaleReceipt &receipt, const PaymentPanel &payment,
                            const QDate &saleDate)
{
    return saveIfReady(c, receipt, payment, SaleKind::Cash, saleDate);
}

SaleSaveResult SaveCardSale(const SaleSaveContext &c, const SaleReceipt &receipt, const PaymentPanel &payment,
                            const QDate &saleDate)
{
    return saveIfReady(c, receipt, payment, SaleKind::Card, saleDate);
}

SaleSaveResult SaveCreditSale(const SaleSaveContext &c, const SaleReceipt &receipt,
                              const PaymentPanel &payment, const QDate &saleDate)
{
    return saveIfReady(c, receipt, payment, SaleKind::OnAccount, saleDate);
}

PrintChoice printChoice(SaleKind kind, bool boxTicked, bool askSwitch, bool toPrinter)
{
    switch (kind) {
    case SaleKind::Cash:
        if (askSwitch)
            return PrintChoice::Ask;
        return boxTicked ? PrintChoice::Print : PrintChoice::Skip;
    case SaleKind::Card:
        return boxTicked || toPrinter ? PrintChoice::Print : PrintChoice::Ask;
    case SaleKind::OnAccount:
        break;
    }
    return boxTicked ? PrintChoice::Print : PrintChoice::Ask;
}

QString printQuestion()
{
    return u"FİŞ YAZDIRMAK İSTİYOR MUSUNUZ?"_s;
}

bool printQuestionOn()
{
    return ReadIniValue(u"Ayar"_s, u"barkodlu_satis_makbuz"_s, settingsIni()).trimmed() == u"1"_s;
}

bool printsDirectly()
{
    return ReadIniValue(u"Ayar"_s, u"barkodlu_satis_direkyazici"_s, settingsIni()).trimmed() == u"1"_s;
}

QList<QVariantMap> saleReceiptReport(const SaleReceipt &receipt, const PaymentPanel &payment, SaleKind kind,
                                     const QDate &saleDate, bool cashAddress)
{
    const QString place = kind == SaleKind::Cash ? u"Peşin"_s
        : kind == SaleKind::Card                 ? u"Banka-Pos"_s
                                                 : u"Vadeli"_s;
    const QString dash = cashAddress ? u"-"_s : QString();
    const Money grandTotal = receipt.Totals().grandTotal;
    QList<QVariantMap> rows;
    for (const SaleGridLine &l : receipt.lines()) {
        if (l.stockCode.isEmpty() || l.name.isEmpty())
            continue;
        rows << QVariantMap {{u"kod"_s, payment.accountCode},
                             {u"ad"_s, payment.accountName},
                             {u"firma"_s, QString()},
                             {u"adres"_s, dash},
                             {u"tel1"_s, dash},
                             {u"tel2"_s, dash},
                             {u"sehir"_s, place},
                             {u"tel3"_s, saleDate.toString(u"dd/MM/yyyy"_s)},
                             {u"tarih"_s, saleDate},
                             {u"dalacak"_s, QVariant::fromValue(grandTotal)},
                             {u"dborc"_s, QVariant::fromValue(Money())},
                             {u"dbakiye"_s, QVariant::fromValue(Money())},
                             {u"fis"_s, l.stockCode},
                             {u"ack"_s, l.name},
                             {u"qmik"_s, QVariant::fromValue(Money())},
                             {u"miktar"_s, QVariant::fromValue(l.quantity)},
                             {u"borc"_s, QVariant::fromValue(l.price)},
                             {u"alacak"_s, QVariant::fromValue(l.discountRate)},
                             {u"bakiye"_s, QVariant::fromValue(l.vatRate)},
                             {u"sbakiye"_s, QVariant::fromValue(l.amount)}};
    }
    return rows;
}

} // namespace zepo::pos
