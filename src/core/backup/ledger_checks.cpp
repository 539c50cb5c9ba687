#include "core/backup/ledger_checks.h"

#include "core/backup/care_target.h"
#include "core/dialogs.h"
#include "core/ini.h"
#include "core/money.h"
#include "core/paths.h"
#include "core/routines.h"

#include <QCoreApplication>
#include <QDir>
#include <functional>

using namespace Qt::StringLiterals;

namespace zepo {

namespace {

// A date as the program writes it into text: the short date, with the time when it has one.
QString dateText(const QVariant &value)
{
    const QDateTime at = dateTimeOf(value);
    if (!at.isValid())
        return {};
    QString text = formatShortDate(at.date());
    if (at.time() != QTime(0, 0))
        text += u' ' + at.time().toString(u"HH:mm:ss"_s);
    return text;
}

QString lineText(const QVariant &value)
{
    // A line break inside a key would split the ini line.
    QString text = value.toString();
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    return text;
}

// Ledger rows of `ledgerSql` (columns fad, tarih, stokismi, tutar, then the counterpart's number)
// for which `lookupSql` finds no row.
QList<LedgerGap> gaps(const Database &ledger, const QString &ledgerSql, const QVariantList &params,
                      const Database &counterpart, const QString &lookupSql, QString *error)
{
    QList<LedgerGap> out;
    const Rows rows = ledger.rows(ledgerSql, params);
    QString why = rows.error;
    QSqlQuery lookup = counterpart.prepare(lookupSql, why.isEmpty() ? &why : nullptr);
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return out;
    }
    for (const Row &row : rows) {
        const ExecResult r = Database::run(lookup, {QVariant::fromValue(ToMoney(row.value(4)))}, counterpart);
        if (!r.ok) {
            if (error)
                *error = r.error;
            return {};
        }
        if (lookup.next())
            continue;
        const QString key = lineText(row.value(0)).left(40) + u' ' + dateText(row.value(1)) + u' '
            + lineText(row.value(2)) + u' ';
        const std::optional<Money> amount = Money::fromVariant(row.value(3));
        out << LedgerGap {key, amount ? amount->toPlainString() : QString()};
    }
    return out;
}

void runCheck(const Session &session,
              const std::function<QList<LedgerGap>(const CareTarget &, QString *)> &find, const QString &file)
{
    const CareTarget t = careTargetOf(session);
    if (!t.supportUser) {
        say(u"Servis Yetkilisi Tarafından Kullanılabilir!"_s, Icon::None,
            QCoreApplication::applicationName());
        return;
    }
    if (ask(u"BU İŞLEM SİSTEM YÖNETİCİSİ TARAFINDAN YAPILMALIDIR! ONAYLIYOR MUSUNUZ ?"_s, Buttons::YesNo,
            Answer::No, Icon::Warning, u"UYARI"_s)
        != Answer::Yes)
        return;
    QString error;
    const QList<LedgerGap> found = find(t, &error);
    if (!error.isEmpty()) {
        say(u"Kontrol Yapılamadı!\n"_s + error, Icon::Critical, u"UYARI"_s);
        return;
    }
    writeLedgerGaps(file, found);
    say(u"Kontrol Sonucu "_s + QDir::toNativeSeparators(file) + u"'ya Yazılmıştır."_s, Icon::None,
        QCoreApplication::applicationName());
}

} // namespace

QList<LedgerGap> ledgerRowsWithoutCash(const Database &shared, QString *error)
{
    const Dialect &d = shared.dialect();
    return gaps(
        shared,
        u"SELECT fad, tarih, stokismi, tutar, kasakayitno FROM evraklar WHERE %1 <> ? AND stokismi <> ? "
        "AND %2 <> ? AND kasakayitno > 0 AND (%3 = ? OR %3 = ?) ORDER BY tarih, id"_s.arg(
            d.left(u"stokismi"_s, u"8"_s), d.left(u"stokismi"_s, u"11"_s), d.left(u"belge"_s, u"4"_s)),
        {u"Virman /"_s, u"DEVREDEN BAKİYE"_s, u"BANKA/POS /"_s, u"Ç-NK"_s, u"G-NK"_s}, shared,
        u"SELECT 1 FROM kasa WHERE kasakayitno = ?"_s, error);
}

QList<LedgerGap> ledgerRowsWithoutStock(const Database &shared, const Database &firm, QString *error)
{
    const QString kind = shared.dialect().left(u"belge"_s, u"4"_s);
    return gaps(shared,
                u"SELECT fad, tarih, stokismi, tutar, kayitno FROM evraklar WHERE %1 = ? OR %1 = ? "
                "ORDER BY tarih, id"_s.arg(kind),
                {u"Ç-ST"_s, u"G-ST"_s}, firm, u"SELECT 1 FROM evrakstok WHERE kayitno = ?"_s, error);
}

QString cashCheckFile()
{
    return programFile(u"CariKasaHareketler.ini"_s);
}

QString stockCheckFile()
{
    return programFile(u"CariStokHareketler.ini"_s);
}

void writeLedgerGaps(const QString &file, const QList<LedgerGap> &gaps)
{
    QList<std::pair<QString, QString>> values;
    values.reserve(gaps.size());
    for (const LedgerGap &g : gaps)
        values.append({g.key, g.amount});
    // Both files use this one section name.
    WriteIniValues(u"CariStokHareketler"_s, values, file);
}

void CheckLedgerCashLinks(const Session &session)
{
    runCheck(
        session, [](const CareTarget &t, QString *e) { return ledgerRowsWithoutCash(t.shared, e); },
        cashCheckFile());
}

void CheckLedgerStockLinks(const Session &session)
{
    runCheck(
        session, [](const CareTarget &t, QString *e) { return ledgerRowsWithoutStock(t.shared, t.firm, e); },
        stockCheckFile());
}

} // namespace zepo
