#include "invoices/invoice_account.h"

#include "invoices/invoice_records.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace zepo::invoices {

namespace {

const QString warningTitle = u"UYARI"_s;

InvoiceAccount accountOf(const NamedRow &row)
{
    const auto text
        = [&](const char16_t *column) { return row.value(QString::fromUtf16(column)).toString(); };
    const auto amount
        = [&](const char16_t *column) { return ToMoney(row.value(QString::fromUtf16(column))); };
    InvoiceAccount a;
    a.code = text(u"musterino");
    a.title = text(u"firmaismi");
    a.address = text(u"adres");
    a.person = text(u"adsoyad");
    a.district = text(u"ilce");
    a.city = text(u"sehir");
    a.taxOffice = text(u"vergi dairesi");
    a.taxNumber = text(u"vergi numarasi");
    a.debit = amount(u"borc");
    a.credit = amount(u"alacak");
    a.balance = amount(u"bakiye");
    a.currency = text(u"sube");
    a.fax = text(u"fax");
    a.riskLimit = amount(u"risklimiti");
    a.blackListed = text(u"kara") == u"E"_s;
    a.eInvoiceUser = amount(u"efatura") == Money::fromInt(1);
    return a;
}

// A one-column list of codes of `table` among `codes`, in one statement.
QSet<QString> existing(const Database &firm, const QString &table, const QString &column,
                       const QStringList &codes, QString *error)
{
    QSet<QString> found;
    if (codes.isEmpty())
        return found;
    QStringList marks;
    QVariantList params;
    for (const QString &c : codes) {
        marks << u"?"_s;
        params << c;
    }
    const Rows rows
        = firm.rows(u"SELECT %1 FROM %2 WHERE %1 IN (%3)"_s.arg(column, table, marks.join(u", "_s)), params);
    *error = rows.error;
    for (const Row &r : rows)
        found.insert(r.value(0).toString());
    return found;
}

struct CardTable
{
    LineKind kind;
    const char16_t *table, *column, *missing, *unread;
};
constexpr CardTable cardTables[] = {
    {LineKind::Stock, u"stok", u"stokkodu", u". Satır Stok Kartı Bulunamadı!", u"Stok Kartları Okunamadı!"},
    {LineKind::IncomeExpense, u"masraflar", u"masrafkodu", u". Satır Gelir/Gider Kartı Bulunamadı!",
     u"Gelir/Gider Kartları Okunamadı!"},
    {LineKind::Vehicle, u"arac", u"plaka", u". Satır Araç Kartı Bulunamadı!", u"Araç Kartları Okunamadı!"},
};

// A card not read is not missing: the save stops with the reason, said once.
InvoiceRefusal unreadRefusal(const QString &words, const QString &error, InvoiceRefusal::Focus focus)
{
    InvoiceRefusal r;
    if (!toldAsHeld(error))
        r.message = words + u'\n' + error;
    r.title = warningTitle;
    r.focus = focus;
    r.hidePaymentPanel = true;
    return r;
}

// The balance the risk limit is weighed against: the card's, less what the corrected invoice
// put on it (the correction posts it anew).
Money balanceForRisk(const RiskCheckInput &in, Money cardBalance)
{
    if (!in.correctedKey)
        return cardBalance;
    const Scalar stored = in.shared.scalar(
        u"SELECT SUM(borc) - SUM(alacak) FROM evraklar WHERE musterikodu = ? AND belge IN (?, ?)"_s,
        {in.accountCode, lineLedgerCode(in.mode, in.correctedKey),
         paymentLedgerCode(in.mode, in.correctedKey)});
    return cardBalance - ToMoney(stored.value);
}

} // namespace

std::optional<InvoiceAccount> findInvoiceAccount(const Database &shared, const QString &code, QString *error)
{
    const NamedRow row
        = shared.selectRow(u"musteri"_s, {{u"musterino"_s, code}},
                           {u"musterino"_s, u"firmaismi"_s, u"adres"_s, u"adsoyad"_s, u"ilce"_s, u"sehir"_s,
                            u"vergi dairesi"_s, u"vergi numarasi"_s, u"borc"_s, u"alacak"_s, u"bakiye"_s,
                            u"sube"_s, u"fax"_s, u"risklimiti"_s, u"kara"_s, u"efatura"_s});
    if (error)
        *error = row.error;
    if (!row.ok() || !row.found)
        return std::nullopt;
    return accountOf(row);
}

QString accountCodeOfTaxNumber(const Database &shared, const QString &taxNumber)
{
    if (taxNumber.trimmed().isEmpty())
        return {};
    return shared.scalar(u"SELECT musterino FROM musteri WHERE \"vergi numarasi\" = ?"_s, {taxNumber})
        .toString();
}

QString defineAccountQuestion()
{
    return u"BU KODLA KAYITLI MÜŞTERİ BULUNAMADI! MÜŞTERİYİ TANITMAK İSTER MİSİNİZ ?"_s;
}

QString blackListQuestion()
{
    return u"BU MÜŞTERİ KARA LİSTEYE KAYITLI! DEVAM ETMEK İSTİYOR MUSUNUZ?"_s;
}

std::optional<LoadedAccount> LoadInvoiceAccount(const Database &shared, const QString &code,
                                                const QString &projectCode)
{
    if (projectCode == u"OPERASYON"_s)
        return std::nullopt;
    std::optional<InvoiceAccount> account = findInvoiceAccount(shared, code);
    if (!account)
        return std::nullopt;
    if (account->blackListed && !askYes(blackListQuestion(), Answer::No, Icon::Warning, warningTitle))
        return std::nullopt;
    LoadedAccount loaded;
    loaded.account = *account;
    loaded.focusTitle = account->code == u"M"_s;
    const Rows codes = shared.rows(
        u"SELECT nevi2 FROM evraklar WHERE musterikodu = ? GROUP BY nevi2 ORDER BY nevi2"_s, {account->code});
    for (const Row &r : codes)
        if (const QString c = r.value(0).toString(); !c.isEmpty() && c != u"0"_s)
            loaded.projectCodes << c;
    loaded.titles = FillAccountTitles(shared, account->code);
    return loaded;
}

QStringList FillAccountTitles(const Database &shared, const QString &accountCode)
{
    QStringList titles;
    const Rows rows
        = shared.rows(u"SELECT mh_ad FROM muhasebe WHERE mh_ckod = ? ORDER BY mh_ad"_s, {accountCode});
    for (const Row &r : rows)
        titles << r.value(0).toString();
    return titles;
}

std::optional<BillingTitle> billingTitle(const Database &shared, const QString &accountCode,
                                         const QString &title)
{
    const NamedRow row = shared.selectRow(u"muhasebe"_s, {{u"mh_ad"_s, title}, {u"mh_ckod"_s, accountCode}},
                                          {u"mh_adres"_s, u"mh_vda"_s, u"mh_vno"_s});
    if (!row.ok() || !row.found)
        return std::nullopt;
    const auto orDash = [&](const QString &column) {
        const QString text = row.value(column).toString();
        return text.isEmpty() ? u"-"_s : text;
    };
    return BillingTitle {title, orDash(u"mh_adres"_s), orDash(u"mh_vda"_s), orDash(u"mh_vno"_s)};
}

namespace {

EInvoiceStatus askStatus(const Database &firm, const QString &taxNumber, EInvoiceIntegrator &integrator,
                         bool sayNotRegistered)
{
    const TaxpayerReply reply = askTaxpayer(firm, taxNumber, integrator);
    switch (reply.kind) {
    case TaxpayerReply::Kind::Registered:
        say(u"E-Fatura Kullanıcısıdır.\n"_s + reply.raw, Icon::Information, u"E-FATURA İÇİN UYGUNDUR"_s);
        return EInvoiceStatus::Registered;
    case TaxpayerReply::Kind::SessionExpired:
        if (sayNotRegistered)
            say(u"E-Fatura Kullanıcısı Değildir.\n"_s + reply.raw, Icon::Critical,
                u"E-ARŞİV İÇİN UYGUNDUR"_s);
        return EInvoiceStatus::NotRegistered;
    case TaxpayerReply::Kind::Other:
    case TaxpayerReply::Kind::Failed:
        break;
    }
    return EInvoiceStatus::Unknown;
}

} // namespace

EInvoiceStatus askInvoiceEInvoiceStatus(const Database &firm, const QString &taxNumber,
                                        EInvoiceIntegrator &integrator)
{
    return askStatus(firm, taxNumber, integrator, true);
}

EInvoiceStatus checkTaxpayerButton(const Database &firm, const QString &taxNumber,
                                   EInvoiceIntegrator &integrator)
{
    return askStatus(firm, taxNumber, integrator, false);
}

QString riskLimitQuestion()
{
    return u"RİSK LİMİTİ AŞILIYOR DEVAM ETMEK İSTİYOR MUSUNUZ ?"_s;
}

std::optional<InvoiceRefusal> CheckInvoiceRiskAndCards(const RiskCheckInput &in, const InvoiceLines &lines)
{
    QString unread;
    const std::optional<InvoiceAccount> account = findInvoiceAccount(in.shared, in.accountCode, &unread);
    if (!unread.isEmpty())
        return unreadRefusal(u"Cari Hesap Okunamadı!"_s, unread, InvoiceRefusal::Focus::AccountCode);
    if (!account) {
        InvoiceRefusal r;
        r.message = u"Cari Kod Bulunamadı!"_s;
        r.focus = InvoiceRefusal::Focus::AccountCode;
        return r;
    }
    if (in.mode == DocumentMode::Sales && account->riskLimit > Money()
        && balanceForRisk(in, account->balance) + in.grandTotal > account->riskLimit
        && !askYes(riskLimitQuestion(), Answer::No, Icon::Warning, warningTitle)) {
        InvoiceRefusal r;
        r.hidePaymentPanel = true;
        return r;
    }
    const auto counts = [&](int row) { return lines.money(row, line_col::Quantity) > Money(); };
    QHash<LineKind, QSet<QString>> found;
    for (const CardTable &t : cardTables) {
        QStringList codes;
        for (int row = 1; row <= lines.count(); ++row)
            if (counts(row) && lineKindOf(lines.text(row, line_col::Kind)) == t.kind)
                codes << lines.text(row, line_col::Code);
        found[t.kind]
            = existing(in.firm, QString::fromUtf16(t.table), QString::fromUtf16(t.column), codes, &unread);
        if (!unread.isEmpty())
            return unreadRefusal(QString::fromUtf16(t.unread), unread, InvoiceRefusal::Focus::Grid);
    }
    for (int row = 1; row <= lines.count(); ++row) {
        const std::optional<LineKind> kind = lineKindOf(lines.text(row, line_col::Kind));
        if (!counts(row) || !kind || found[*kind].contains(lines.text(row, line_col::Code)))
            continue;
        for (const CardTable &t : cardTables) {
            if (t.kind != *kind)
                continue;
            InvoiceRefusal r;
            r.message = QString::number(row) + QString::fromUtf16(t.missing);
            r.title = warningTitle;
            r.row = row;
            r.hidePaymentPanel = true;
            return r;
        }
    }
    if (in.currency != Currency::Lira && in.rate.isZero()) {
        InvoiceRefusal r;
        r.focus = InvoiceRefusal::Focus::Rate;
        return r;
    }
    return std::nullopt;
}

} // namespace zepo::invoices
