#include "stock/depot_cards.h"

#include "core/dialogs.h"
#include "postings/depot_journal.h"

namespace zepo::stock {

namespace {

const QString cards = QStringLiteral("depotanit");
const QString dash = QStringLiteral("-");

QString orDash(const QString &text)
{
    return text.trimmed().isEmpty() ? dash : text;
}

DepotCard cardOf(const Row &r)
{
    return {r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
            r.value(4).toString(), r.value(5).toString(), r.value(6).toString(), r.value(7).toString()};
}

const QString selectCards = QStringLiteral(
    "SELECT bankakodu, bankaadi, sehir, sube, telefon1, telefon2, hesapno, \"not\" FROM depotanit");

QVariantMap zeroTotals()
{
    const QVariant zero = QVariant::fromValue(Money());
    QVariantMap m;
    for (const char *c : {"yatan", "cekilen", "bakiye"})
        m.insert(QString::fromLatin1(c), zero);
    for (const char *c : {"yatanf", "cekilenf", "bakiyef"})
        m.insert(QString::fromLatin1(c), QStringLiteral("0"));
    return m;
}

bool confirmed(const QString &question, const QString &title)
{
    return askYes(question, Answer::No, Icon::Warning, title);
}

} // namespace

QString depotCodeTyped(QString text)
{
    return text.replace(u'-', u'_');
}

bool isCentralStoreCode(const QString &code)
{
    return code.trimmed() == QStringLiteral("MERKEZ");
}

std::optional<DepotCard> loadDepotCard(const Database &firm, const QString &code, QString *error)
{
    const Rows rows = firm.rows(selectCards + QStringLiteral(" WHERE bankakodu = ? LIMIT 1"), {code});
    if (!rows.ok() && error)
        *error = rows.error;
    if (rows.isEmpty())
        return std::nullopt;
    return cardOf(rows.first());
}

QList<DepotCard> depotCards(const Database &firm, QString *error)
{
    const Rows rows = firm.rows(selectCards + QStringLiteral(" ORDER BY bankakodu"));
    if (!rows.ok() && error)
        *error = rows.error;
    QList<DepotCard> out;
    out.reserve(rows.size());
    for (const Row &r : rows)
        out << cardOf(r);
    return out;
}

DepotCardSave SaveDepotCard(const StockSession &s, const DepotCard &typed, const QString &loadedCode)
{
    if (s.firmLocked)
        return DepotCardSave::Nothing;
    const QString code = depotCodeTyped(typed.code.trimmed());
    if (code.isEmpty() || isCentralStoreCode(code))
        return DepotCardSave::FocusCode;
    const bool creating = loadedCode.isEmpty();
    QVariantMap row {
        {QStringLiteral("bankaadi"), typed.name},
        {QStringLiteral("sehir"), orDash(typed.city)},
        {QStringLiteral("sube"), orDash(typed.address)},
        {QStringLiteral("telefon1"), orDash(typed.phone1)},
        {QStringLiteral("telefon2"), orDash(typed.phone2)},
        {QStringLiteral("hesapno"), orDash(typed.keeper)},
        {QStringLiteral("not"), orDash(typed.note)},
        {QStringLiteral("ogunu"), QVariant::fromValue(Money())},
        {QStringLiteral("kom"), QVariant::fromValue(Money())},
        {QStringLiteral("kredilimiti"), QVariant::fromValue(Money())},
    };
    bool used = false;
    const QString failed = transact(s.firm, [&]() -> QString {
        if (!creating)
            return s.firm.updateRow(cards, row, {{QStringLiteral("bankakodu"), loadedCode}}).error;
        // Tested again here: only Enter in the code box tests it on the screen.
        const Scalar other
            = s.firm.scalar(QStringLiteral("SELECT 1 FROM depotanit WHERE bankakodu = ? LIMIT 1"), {code});
        if (!other.ok())
            return other.error;
        if (other.found) {
            used = true;
            return QStringLiteral("-");
        }
        row.insert(QStringLiteral("bankakodu"), code);
        row.insert(zeroTotals());
        return s.firm.insertRow(cards, row, Fit::CutTexts).error;
    });
    if (used)
        return DepotCardSave::FocusCode;
    if (!failed.isEmpty()) {
        say(QStringLiteral("Depo Kartı Kaydedilemedi!\n") + failed, Icon::Critical, QStringLiteral("UYARI"));
        return DepotCardSave::Failed;
    }
    return DepotCardSave::Saved;
}

namespace {

// The warehouse's lines, and the card itself or only its totals, in one transaction.
DepotCardDelete removeLines(const StockSession &s, const QString &code, bool card)
{
    const QString failed = transact(s.firm, [&]() -> QString {
        DepotJournal depot(s.firm, s.amountDecimals);
        if (QString e = depot.remove({{QStringLiteral("bankakodu"), code}}); !e.isEmpty())
            return e;
        if (card)
            return s.firm.exec(QStringLiteral("DELETE FROM depotanit WHERE bankakodu = ?"), {code}).error;
        return s.firm.updateRow(cards, zeroTotals(), {{QStringLiteral("bankakodu"), code}}).error;
    });
    if (!failed.isEmpty()) {
        say((card ? QStringLiteral("Depo Kartı Silinemedi!\n")
                  : QStringLiteral("Depo Hesabı Sıfırlanamadı!\n"))
                + failed,
            Icon::Critical, QStringLiteral("UYARI"));
        return DepotCardDelete::Failed;
    }
    return DepotCardDelete::Deleted;
}

} // namespace

DepotCardDelete DeleteDepotCard(const StockSession &s, const QString &code)
{
    if (s.firmLocked || !s.rightDelete || code.isEmpty())
        return DepotCardDelete::Nothing;
    if (!confirmed(QStringLiteral("SEÇİLEN KAYIT SİLİNECEKTİR! ONAYLIYOR MUSUNUZ?"), QStringLiteral("UYARI")))
        return DepotCardDelete::Declined;
    return removeLines(s, code, true);
}

DepotCardDelete ResetDepotAccount(const StockSession &s, const QString &code)
{
    if (code.isEmpty() || s.firmLocked || !s.rightDelete)
        return DepotCardDelete::Nothing;
    const QString title = QStringLiteral("Uyarı");
    if (!confirmed(QStringLiteral("Seçilen Deponun Tüm hareketleri Silinecektir! Onaylıyor Musunuz?"), title))
        return DepotCardDelete::Declined;
    for (int i = 0; i < 2; ++i)
        if (!confirmed(QStringLiteral("Seçilen Deponun Hesabı Sıfırlanacaktır! Onaylıyor Musunuz?"), title))
            return DepotCardDelete::Declined;
    const DepotCardDelete done = removeLines(s, code, false);
    if (done == DepotCardDelete::Deleted)
        say(QStringLiteral("Tamam"), Icon::None, QString());
    return done;
}

} // namespace zepo::stock
