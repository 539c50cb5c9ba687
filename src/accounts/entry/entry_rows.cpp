#include "accounts/entry/entry_rows.h"

#include "accounts/ledger/balance_cache.h"
#include "core/db/params.h"
#include "core/routines.h"
#include "core/schema/catalog.h"
#include "core/user_log.h"

namespace zepo::entry {

QString orZero(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("0") : text;
}

QString orDash(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

QString insert(const Database &db, const QString &table, const QVariantMap &row)
{
    const schema::Table &declared = schema::table(table);
    QVariantMap fitted = row;
    for (auto it = fitted.begin(); it != fitted.end(); ++it) {
        const schema::Column *c = declared.column(it.key());
        if (c && c->type.type == ColumnType::Varchar && it.value().typeId() == QMetaType::QString)
            it.value() = it.value().toString().left(c->type.length);
    }
    const ExecResult r = db.insertRow(declared, fitted);
    return r.ok ? QString() : r.error;
}

LedgerRow ledgerRow(const EntryAccount &account, const QDate &date, const QString &slipNumber,
                    MovementDirection direction, Money amount, const QString &code, qint64 posting)
{
    LedgerRow r;
    r.account = account;
    r.date = date;
    r.slipNumber = slipNumber;
    r.direction = direction;
    r.amount = amount;
    r.code = code;
    r.posting = posting;
    return r;
}

QString insertLedgerRow(const Database &shared, const LedgerRow &r)
{
    const DirectionColumns &d = columnsOf(r.direction);
    const bool in = r.direction == MovementDirection::Giren;
    const QString zero = QStringLiteral("0");
    QVariantMap row {
        {QStringLiteral("fisno"), orZero(r.slipNumber)},
        {QStringLiteral("tarih"), dayParam(r.date)},
        {QStringLiteral("vadetarihi"), dayParam(r.dueDate.isValid() ? r.dueDate : r.date)},
        {QStringLiteral("tutar"), moneyParam(r.amount)},
        {QStringLiteral("borc"), moneyParam(in ? Money() : r.amount)},
        {QStringLiteral("alacak"), moneyParam(in ? r.amount : Money())},
        {QStringLiteral("belge"), r.code},
        {QStringLiteral("islem"), d.text},
        {QStringLiteral("musterikodu"), r.accountCode.isEmpty() ? r.account.code : r.accountCode},
        {QStringLiteral("kayitno"), moneyParam(Money::fromInt(r.posting))},
        {QStringLiteral("kasakayitno"), moneyParam(Money::fromInt(r.moneyRow))},
        {QStringLiteral("kayit"), r.rowClass},
        {QStringLiteral("transfer"), moneyParam(r.transfer)},
        {QStringLiteral("stokismi"), r.text},
        {QStringLiteral("fad"), r.title.isEmpty() ? r.account.title : r.title},
        {QStringLiteral("ad"), r.title.isEmpty() ? r.account.contactName : r.contactName},
        {QStringLiteral("pbirim"), r.currency},
        {QStringLiteral("b1"), zero},
        {QStringLiteral("b2"), r.branch},
        {QStringLiteral("nevi1"), r.nevi1},
        {QStringLiteral("nevi2"), r.project},
        {QStringLiteral("stokkodu"), r.stockCode},
        {QStringLiteral("miktar"), moneyParam(r.quantity)},
        {QStringLiteral("fiyati"), moneyParam(r.price)},
        {QStringLiteral("iskonto"), moneyParam(r.discount)},
        {QStringLiteral("kdv"), moneyParam(r.vat)},
        {QStringLiteral("cekno"), r.chequeNo},
        {QStringLiteral("fiyatf"), zero},
        {QStringLiteral("tutarf"), r.amountText},
        {QStringLiteral("s1"), moneyParam(Money())},
        {QStringLiteral("s2"), moneyParam(Money())},
        {QStringLiteral("fisno2"), QString()},
        {QStringLiteral("faturano"), QString()},
        {QStringLiteral("fatura_kno"), moneyParam(Money())},
    };
    if (r.rate)
        row.insert(QStringLiteral("kur"), moneyParam(*r.rate));
    return insert(shared, QStringLiteral("evraklar"), row);
}

QString cashBookOf(const QString &currency)
{
    if (currency == QStringLiteral("$"))
        return QStringLiteral("dolar");
    if (currency == QStringLiteral("€"))
        return QStringLiteral("euro");
    return QStringLiteral("kasa");
}

QString insertCashRow(const Database &shared, const CashRow &r, int amountDecimals)
{
    const bool in = r.direction == MovementDirection::Giren;
    const QString shown = r.amount.format(amountDecimals);
    QVariantMap row {
        {QStringLiteral("evrak no"), orZero(r.slipNumber)},
        {QStringLiteral("aciklama"), r.text},
        {QStringLiteral("giren"), moneyParam(in ? r.amount : Money())},
        {QStringLiteral("cikan"), moneyParam(in ? Money() : r.amount)},
        {QStringLiteral("girenf"), in ? shown : r.zeroText},
        {QStringLiteral("cikanf"), in ? r.zeroText : shown},
        {QStringLiteral("bakiye"), moneyParam(Money())},
        {QStringLiteral("bakiyef"), r.balanceText},
        {QStringLiteral("saat"), r.time},
        {QStringLiteral("tarih"), dayParam(r.date)},
        {QStringLiteral("kasakayitno"), moneyParam(Money::fromInt(r.moneyRow))},
        {QStringLiteral("hesap_kno"), moneyParam(Money::fromInt(r.ledgerPosting))},
        {QStringLiteral("masrafkayitno"), moneyParam(Money())},
        {QStringLiteral("personelkayno"), moneyParam(Money())},
        {QStringLiteral("tarihf"), QStringLiteral("CARİ")},
        {QStringLiteral("b1"), r.branch},
        {QStringLiteral("hesap_kod"), r.accountCode},
        {QStringLiteral("hesap_isim"), r.accountTitle},
    };
    if (!r.operation.isEmpty())
        row.insert(QStringLiteral("islem"), r.operation);
    return insert(shared, r.book, row);
}

QString post(const EntrySession &s, bool writesFirm, const std::optional<CorrectionToken> &correction,
             const std::function<QString(const Database &firm, const Database &shared)> &work)
{
    if (writesFirm || correction)
        return postAcross(s.firm, s.shared, work);
    return transact(s.shared, [&] { return work(s.firm, s.shared); });
}

QString removeCorrected(const std::optional<CorrectionToken> &correction, const Database &firm,
                        const Database &shared)
{
    if (!correction)
        return {};
    if (!correction->remove)
        return QStringLiteral("Düzeltilen kaydı silecek işlem verilmedi.");
    return correction->remove(firm, shared, correction->row);
}

void logEntry(const EntrySession &s, const QString &text, qint64 posting, const QString &accountCode,
              Money amount)
{
    writeUserLog(s.firm, s.userCode, QStringLiteral("CARİ İŞLEMLER"), text, QStringLiteral("YENİ KAYIT"),
                 moneyParam(Money::fromInt(posting)), accountCode, moneyParam(amount));
}

QString raiseAccount(const Database &shared, const QString &account,
                     std::optional<MovementDirection> direction, Money amount, int amountDecimals,
                     bool *missing)
{
    const Scalar found
        = shared.scalar(QStringLiteral("SELECT count(*) FROM musteri WHERE musterino = ?"), {account});
    if (!found.ok())
        return found.error;
    *missing = found.toInt() == 0;
    if (*missing)
        return QStringLiteral("Cari Kayıt Bulunamadı!");
    if (!direction)
        return raiseBothSides(shared, account, amount, amountDecimals);
    return raiseBalanceCache(shared, account, *direction, amount, amountDecimals);
}

EntryResult noAccount()
{
    return EntryResult::refuse(EntryBox::None, QStringLiteral("Cari Kayıt Bulunamadı!"), Icon::Critical,
                               QStringLiteral("Uyarı"));
}

EntryResult closedPeriod(const QString &message)
{
    return EntryResult::refuse(EntryBox::Date, message, Icon::Critical, QStringLiteral("Uyarı"));
}

EntryResult rateMissing(EntryBox focus)
{
    return EntryResult::refuse(focus, QStringLiteral("İşlem Kurunu Yazın"), Icon::None, QString());
}

} // namespace zepo::entry
