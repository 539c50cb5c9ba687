#include "lookups/account_list.h"

#include "core/ini.h"
#include "core/paths.h"
#include "core/routines.h"
#include "core/schema/catalog.h"
#include "core/workbook/workbook.h"
#include "lookups/list_query.h"
#include "lookups/period_statement.h"

#include <QHash>
#include <QVarLengthArray>
#include <algorithm>

namespace zepo::lookups {

QString allBranchesText()
{
    return QStringLiteral("TÜM LİSTE");
}

BranchRestriction branchRestriction()
{
    const QString file = settingsIni();
    return {ReadIniValue(QStringLiteral("Ayar"), QStringLiteral("Kisitli_Sube"), file).trimmed(),
            ReadIniValue(QStringLiteral("Ayar"), QStringLiteral("Kisitli_Sube_Ortagi"), file).trimmed()};
}

namespace {

const QString searchColumns[]
    = {QStringLiteral("musterino"), QStringLiteral("firmaismi"), QStringLiteral("adsoyad"),
       QStringLiteral("adsoyad"),   QStringLiteral("adsoyad"),   QStringLiteral("adsoyad"),
       QStringLiteral("adres")};

Conditions accountConditions(const Dialect &d, const AccountListQuery &q)
{
    Conditions c;
    // A chosen group stands in for the account type.
    const QList<std::pair<QString, QString>> groups {{QStringLiteral("grup1"), q.group1},
                                                     {QStringLiteral("grup2"), q.group2},
                                                     {QStringLiteral("grup3"), q.group3}};
    bool grouped = false;
    for (const auto &[column, value] : groups) {
        if (!value.isEmpty()) {
            c.add(column + QStringLiteral(" = ?"), {value});
            grouped = true;
        }
    }
    if (!grouped)
        c.add(QStringLiteral("sube LIKE ? ESCAPE '\\'"), {likePattern(q.accountType, Match::EndsWith)});

    const bool branches = q.firmBranch.size() > 1;
    const bool allShown = q.branch == allBranchesText();
    if (branches && !allShown)
        c.add(QStringLiteral("b1 = ?"), {q.branch});

    const BranchRestriction &r = q.restriction;
    if (!r.restricted.isEmpty()) {
        if (q.firmBranch != r.restricted && q.firmBranch != r.partner && !q.rightDelete
            && q.firmBranch.size() > 2)
            c.add(QStringLiteral("b1 <> ?"), {r.restricted});
        else if (q.firmBranch == r.partner && allShown)
            c.add(QStringLiteral("(b1 = ? AND grup1 = ?) OR b1 <> ?"),
                  {r.restricted, r.partner, r.restricted});
    }

    c.add(QStringLiteral("kara = ?"), {QStringLiteral("H")});
    const int col = std::clamp(q.column, 0, 6);
    addTextSearch(c, d, searchColumns[col], q.text,
                  q.contains && col != 0 ? Match::Contains : Match::StartsWith);
    return c;
}

} // namespace

QString readAccountList(const Database &shared, const AccountListQuery &query,
                        const std::function<void(const AccountItem &item)> &take)
{
    const Conditions c = accountConditions(shared.dialect(), query);
    QString error;
    shared.readRows(QStringLiteral("SELECT musterino, firmaismi, adsoyad, \"is telefonu\", \"cep telefonu\", "
                                   "bakiye, adres, sube FROM musteri")
                        + c.where() + QStringLiteral(" ORDER BY id"),
                    c.params(), &error, [&take](const RowCells &cells) { take(AccountItem(cells)); });
    return error;
}

AccountRows accountListRows(const Database &shared, const AccountListQuery &query)
{
    AccountRows out;
    using F = AccountItem::Field;
    // The few currencies of a whole list: one string each, shared by its rows.
    QVarLengthArray<QString, 4> currencies;
    out.error = readAccountList(shared, query, [&](const AccountItem &a) {
        QString scratch;
        const QStringView currency = a.view(F::Currency, &scratch);
        const QString *kept
            = std::find_if(currencies.cbegin(), currencies.cend(), [currency](const QString &c) {
                  return c.isNull() == currency.isNull() && c == currency;
              });
        // Past a few, texts that are no currency are taken as they come.
        if (kept == currencies.cend() && currencies.size() < 16) {
            currencies.append(currency.toString());
            kept = &currencies.back();
        }
        out.rows.append({a.text(F::Code), a.text(F::Title), a.text(F::Name), a.text(F::Phone),
                         a.text(F::Mobile), a.text(F::Address),
                         kept == currencies.cend() ? currency.toString() : *kept, a.balance()});
    });
    return out;
}

QString balanceUnit(const QString &currency)
{
    return (currency == QLatin1String("TL") ? QStringLiteral(" ") : QStringLiteral("  ")) + currency;
}

QString balanceText(Money balance, const QString &currency, int decimals)
{
    return balance.format(decimals, balanceUnit(currency));
}

GroupLists accountGroupLists(const Database &shared, const QString &branch)
{
    GroupLists out;
    const bool all = branch == allBranchesText();
    QStringList *lists[] = {&out.group1, &out.group2, &out.group3};
    for (int i = 0; i < 3; ++i) {
        const QString column = QStringLiteral("grup%1").arg(i + 1);
        const Rows rows = all
            ? shared.rows(
                QStringLiteral("SELECT %1 FROM musteri WHERE %1 <> '' GROUP BY %1 ORDER BY %1").arg(column))
            // Cards written before branches were kept carry no branch at all.
            : shared.rows(QStringLiteral("SELECT %1 FROM musteri WHERE COALESCE(b1, '') = ? "
                                         "AND %1 <> '' GROUP BY %1 ORDER BY %1")
                              .arg(column),
                          {branch.isNull() ? QStringLiteral("") : branch}); // an empty text, not NULL
        if (!rows.ok()) {
            out.error = rows.error;
            return out;
        }
        for (const Row &r : rows)
            *lists[i] << r.value(0).toString();
        sortTurkish(*lists[i]);
    }
    return out;
}

QString applyAccountGroupEdit(const Database &shared, const QString &field, const QString &value,
                              const QStringList &codes)
{
    static const QHash<QString, QString> columns {{QStringLiteral("GRUP1"), QStringLiteral("grup1")},
                                                  {QStringLiteral("GRUP2"), QStringLiteral("grup2")},
                                                  {QStringLiteral("GRUP3"), QStringLiteral("grup3")}};
    const QString column = columns.value(field);
    if (column.isEmpty() || codes.isEmpty())
        return {};
    const int length = schema::table(QStringLiteral("musteri")).column(column)->type.length;
    if (value.size() > length)
        return QStringLiteral("Grup En Fazla %1 Karakter Olabilir!").arg(length);
    const QString failed = transact(shared, [&] {
        forEachChunk(codes, [&](const QStringList &chunk) {
            QVariantList params {value};
            for (const QString &code : chunk)
                params << code;
            return shared
                .exec(QStringLiteral("UPDATE musteri SET %1 = ? WHERE musterino IN (%2)")
                          .arg(column, placeholders(int(chunk.size()))),
                      params)
                .ok;
        });
        return QString();
    });
    return failed.isEmpty() ? QString() : QStringLiteral("Kayıt Yapılamadı!\n") + failed;
}

QList<QVariantMap> accountListPrintRows(const QList<QStringList> &listRows)
{
    QList<QVariantMap> out;
    out.reserve(listRows.size());
    for (const QStringList &r : listRows) {
        out << QVariantMap {{QStringLiteral("kod"), r.value(0)},
                            {QStringLiteral("firma"), r.value(1).left(70)},
                            {QStringLiteral("ad"), r.value(2).left(50)},
                            {QStringLiteral("cep"), r.value(4)},
                            {QStringLiteral("bak"), r.value(5)}};
    }
    return out;
}

QList<QVariantMap> accountMizanRows(const Database &shared, const QList<QStringList> &listRows,
                                    const QString &accountType, const QDate &first, const QDate &last,
                                    QString *error)
{
    QStringList codes;
    for (const QStringList &r : listRows)
        codes << r.value(0);

    // With an account type, the cards of other currencies stay out.
    QHash<QString, QString> currencyOf;
    if (!accountType.isEmpty()) {
        const QString failed = readForCodes(
            shared,
            QStringLiteral("SELECT musterino, sube FROM musteri WHERE musterino IN (%1) ORDER BY id DESC"),
            codes, [&](const Row &r) { currencyOf.insert(r.value(0).toString(), r.value(1).toString()); });
        if (!failed.isEmpty()) {
            if (error)
                *error = failed;
            return {};
        }
    }

    const PeriodLedger ledger {QStringLiteral("evraklar"),
                               QStringLiteral("musterikodu"),
                               QStringLiteral("tarih, kayitno"),
                               {QStringLiteral("borc"), QStringLiteral("alacak"), QStringLiteral("tarih"),
                                QStringLiteral("fisno"), QStringLiteral("stokismi"),
                                QStringLiteral("miktar")},
                               {QStringLiteral("borc"), QStringLiteral("alacak")}};
    const Periods periods = readPeriods(shared, ledger, codes, first, last);
    if (!periods.ok()) {
        if (error)
            *error = periods.error;
        return {};
    }

    QList<StatementCard> cards;
    for (const QStringList &r : listRows) {
        const QString code = r.value(0);
        if (!accountType.isEmpty() && currencyOf.value(code) != accountType)
            continue;
        cards << StatementCard {code,
                                {{QStringLiteral("ad"), r.value(2).left(50)},
                                 {QStringLiteral("firma"), r.value(1).left(50)},
                                 {QStringLiteral("adres"), QStringLiteral("-")},
                                 {QStringLiteral("sehir"), QStringLiteral("-")},
                                 {QStringLiteral("tel1"), QStringLiteral("-")},
                                 {QStringLiteral("tel2"), accountType}}};
    }
    return debitCreditStatement(cards, periods, first, last, 0, 1, [](const Row &m, QVariantMap &row) {
        row.insert(QStringLiteral("fis"), m.value(3).toString());
        row.insert(QStringLiteral("tarih"), formatShortDate(dateOf(m.value(2))));
        row.insert(QStringLiteral("ack"), m.value(4).toString().left(100));
        row.insert(QStringLiteral("qmik"), QVariant::fromValue(ToMoney(m.value(5))));
        row.insert(QStringLiteral("miktar"), QVariant::fromValue(ToMoney(m.value(5))));
    });
}

bool exportAccountCards(Workbook &book, const Database &shared, const QStringList &codes,
                        const QString &accountType, int decimals, const QDate &today, QString *error)
{
    // The stored fields of columns B to R, then the amounts of S to U.
    static const QStringList stored {QStringLiteral("firmaismi"),
                                     QStringLiteral("adsoyad"),
                                     QStringLiteral("adres"),
                                     QStringLiteral("ilce"),
                                     QStringLiteral("sehir"),
                                     QStringLiteral("\"vergi dairesi\""),
                                     QStringLiteral("\"vergi numarasi\""),
                                     QStringLiteral("grup1"),
                                     QStringLiteral("grup2"),
                                     QStringLiteral("grup3"),
                                     QStringLiteral("telefon"),
                                     QStringLiteral("\"is telefonu\""),
                                     QStringLiteral("\"cep telefonu\""),
                                     QStringLiteral("ibanbanka"),
                                     QStringLiteral("risklimiti"),
                                     QStringLiteral("\"not\""),
                                     QStringLiteral("iban")};
    QHash<QString, Row> cardOf;
    // The first card of a code wins, as a lookup by code finds it.
    const QString failed
        = readForCodes(shared,
                       QStringLiteral("SELECT musterino, ") + stored.join(QStringLiteral(", "))
                           + QStringLiteral(", borc, alacak, bakiye FROM musteri "
                                            "WHERE musterino IN (%1) ORDER BY id DESC"),
                       codes, [&](const Row &r) { cardOf.insert(r.value(0).toString(), r); });
    if (!failed.isEmpty()) {
        if (error)
            *error = failed;
        return false;
    }

    book.setCell(1, 2, QStringLiteral("CARİ KARTLAR RAPORU"));
    book.setCell(2, 4, QStringLiteral("Tarih :") + formatShortDate(today));
    book.setCell(3, 4, QStringLiteral("Para Birimi :") + accountType);
    const QStringList headings {
        QStringLiteral("Kod"),           QStringLiteral("Ünvanı"),   QStringLiteral("Yetkili İsmi"),
        QStringLiteral("Adres"),         QStringLiteral("İlçe"),     QStringLiteral("İl"),
        QStringLiteral("Vergi Dairesi"), QStringLiteral("Vergi No"), QStringLiteral("Grup1"),
        QStringLiteral("Grup2"),         QStringLiteral("Grup3"),    QStringLiteral("Telefon1"),
        QStringLiteral("Telefon2"),      QStringLiteral("Gsm"),      QStringLiteral("Banka-Iban"),
        QStringLiteral("Risk Limiti"),   QStringLiteral("Açıklama"), QStringLiteral("Mail"),
        QStringLiteral("Borç"),          QStringLiteral("Alacak"),   QStringLiteral("Bakiye")};
    for (int c = 0; c < headings.size(); ++c)
        book.setCell(4, c + 1, headings[c]);

    const int riskLimit = int(stored.indexOf(QStringLiteral("risklimiti"))) + 1;
    for (int k = 0; k < codes.size(); ++k) {
        const int sheetRow = k + 5;
        book.setCell(sheetRow, 1, codes[k]);
        const auto it = cardOf.constFind(codes[k]);
        if (it == cardOf.constEnd())
            continue;
        const Row &card = *it;
        for (int f = 1; f <= stored.size(); ++f) {
            const QVariant v = card.value(f);
            if (v.isNull())
                continue;
            book.setCell(sheetRow, f + 1,
                         f == riskLimit ? QVariant::fromValue(ToMoney(v)) : QVariant(v.toString()));
        }
        for (int a = 0; a < 3; ++a)
            book.setCell(sheetRow, int(stored.size()) + 2 + a,
                         ToMoney(card.value(int(stored.size()) + 1 + a)).format(decimals));
    }
    return true;
}

} // namespace zepo::lookups
