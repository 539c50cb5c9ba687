// The table update: the steps that bring a master or firm database to the tables the program declares.

#include "core/schema/creation.h"

#include "core/schema/upgrade_steps.h"

using namespace Qt::StringLiterals;

namespace zepo {

using namespace creation;

namespace {

// Why the program's role cannot make or change tables in `db`, with what the server's
// administrator runs to hand them over; empty where it lacks nothing. Where it may not even use
// tables, the words are those the login refuses the database with.
QString shortfallReport(const RoleShortfall &s)
{
    if (!s.any())
        return {};
    if (!s.unusable().isEmpty())
        return tablesRefusal(s);
    const QString owners = s.owners().join(QStringLiteral(", "));
    const QString why = s.othersTables.isEmpty()
        ? QStringLiteral("Programın kullanıcısı %1, %2 veritabanının sahibi olmadığı için orada tablo "
                         "oluşturamıyor.")
              .arg(s.role, s.database)
        : QStringLiteral(
              "%1 veritabanındaki %2 tablonun sahibi başka bir kullanıcı (%3): programın kullanıcısı "
              "%4 onların sütunlarını ve dizinlerini değiştiremiyor.")
              .arg(s.database)
              .arg(s.othersTables.size())
              .arg(owners, s.role);
    return why + u' ' + handOverAdvice(s);
}

} // namespace

namespace creation {

QString tableNotMade(const QString &table)
{
    return QStringLiteral("%1 tablosu oluşturulamadı").arg(table);
}
QString columnNotAdded(const QString &table, const QString &column)
{
    return QStringLiteral("%1 tablosuna %2 sütunu eklenemedi").arg(table, column);
}
QString rowsNotUpdated(const QString &table)
{
    return QStringLiteral("%1 tablosunun satırları güncellenemedi").arg(table);
}
QString notesNotMoved(const QString &table)
{
    return QStringLiteral("%1 tablosunun açıklamaları aciklamalar tablosuna taşınamadı").arg(table);
}

} // namespace creation

QString schemaFailureReport(const Database &db, const QStringList &failures)
{
    if (failures.isEmpty())
        return {};
    QString text = shortfallReport(roleShortfall(db));
    if (!text.isEmpty())
        text += QStringLiteral("\n\n");
    text += QStringLiteral("%1 veritabanında yapılamayanlar:").arg(db.name());
    for (const QString &f : failures)
        text += u'\n' + f;
    return text;
}

QStringList upgradeMasterDatabase(const Database &master)
{
    Steps s(master);
    // An installation older than the mark was finished: the mark comes with its row, so that an
    // update stopped on its way leaves it finished.
    if (s.exists(QStringLiteral("firma")))
        s.createAsMade(QStringLiteral("kurulum"),
                       QList<QVariantMap> {{{QStringLiteral("tarih"), schema::midnight(zepo::today())}}});
    s.createMissing(QStringLiteral("kurulum"));
    s.createMissing(QStringLiteral("mesajlar"));
    s.createMissing(QStringLiteral("doviz"));
    // The other tables a first start makes; the firm register and the users come only with it,
    // user 1's password hashed with its row.
    for (const QString &name : schema::masterCreationOrder())
        if (name != QLatin1String("firma") && name != QLatin1String("kliste"))
            s.createAsMade(name);

    if (const Table *firma = s.present(QStringLiteral("firma"))) {
        // Older registers get the title, tax and contact columns in this order; `yetkili` is
        // narrower where it is added here.
        const QStringList added
            = {u"unvan"_s,   u"adres"_s,    u"vda"_s,      u"vkn"_s,   u"ilce"_s, u"il"_s,   u"ulke"_s,
               u"ticno"_s,   u"mersisno"_s, u"hizmetno"_s, u"web"_s,   u"mail"_s, u"tel1"_s, u"tel2"_s,
               u"yetkili"_s, u"epdk1"_s,    u"epdk2"_s,    u"epdk3"_s, u"epdk4"_s};
        for (const QString &name : added) {
            Column c = *firma->column(name);
            if (name == QLatin1String("yetkili"))
                c.type.length = 100;
            s.addColumn(firma->name, c);
        }
        s.addMissingColumns(*firma);
        for (int i = 1; i <= 4; ++i)
            if (s.usable(firma->name)
                && schema::hasColumn(master, firma->name, QStringLiteral("epdk%1").arg(i)))
                s.ok(master.exec(QStringLiteral("UPDATE firma SET epdk%1 = '-' WHERE epdk%1 IS NULL").arg(i)),
                     rowsNotUpdated(firma->name));
    }

    s.createMissing(QStringLiteral("efatura_kodlar"), false);
    s.widenToDeclared(QStringLiteral("efatura_kodlar"), QStringLiteral("aciklama"));
    refreshInvoiceCodes(s);

    // Password hashes and the longest right texts need wider columns than old registers have.
    if (const Table *users = s.present(QStringLiteral("kliste"))) {
        for (const Column &c : users->columns)
            s.widenToDeclared(users->name, c.name);
        if (s.usable(users->name))
            upgradeUserPasswords(master);
    }
    return s.errors();
}

QStringList upgradeFirmDatabase(const Database &firm, const QList<schema::CounterSharer> &branches,
                                QStringList *notes)
{
    Steps s(firm);
    s.setCounterSharers(branches);

    // 1. The notes table; old note columns move into it.
    s.createMissing(QStringLiteral("aciklamalar"));
    moveOldNotes(s, QStringLiteral("musteri"), QStringLiteral("musterino"), QStringLiteral("CARİ KART"));
    moveOldNotes(s, QStringLiteral("bankatanit"), QStringLiteral("bankakodu"), QStringLiteral("BANKA KART"));

    // 2. Tables newer than the database.
    bool taxpayerListCreated = false;
    for (const QString &name : schema::upgradeCreatedTables()) {
        if (s.createMissing(name) && name == QLatin1String("entegrator_mukellef_listesipk"))
            taxpayerListCreated = true;
    }
    if (taxpayerListCreated)
        s.createMissingIndexes(QStringLiteral("entegrator_fatura"));
    // Whatever else a first start makes that the firm lacks, as it makes it, its late tables too;
    // their columns and indexes come with step 5.
    for (const QStringList *order : {&schema::firmCreationOrder(), &schema::firmLateCreationOrder()})
        for (const QString &name : *order)
            s.createAsMade(name);
    for (const Table *t : catalog().tables())
        if (t->home != schema::Home::Master)
            s.createMissing(t->name);
    // 3. The integrator key, and the secrets sealed.
    fillIntegratorKey(s);
    sealIntegratorSecrets(s);

    // 4. Record ids; the engine numbers the existing rows.
    for (const QString &name : schema::identityUpgradeTables()) {
        const Table *t = s.present(name);
        if (!t)
            continue;
        for (const Column &c : t->columns) {
            if (c.identity)
                s.addColumn(t->name, c);
        }
    }

    // 5. Missing columns and the data moves, table by table.
    const auto upgradeColumns = [&s](const Table &t) {
        s.addMissingColumns(t);
        if (t.name == QLatin1String("evraklar"))
            copyLedgerInvoiceNumbers(s);
        if (t.fill && s.usable(t.name))
            t.fill(s.db());
        // The integrator's invoice table gets its indexes only with the taxpayer lists.
        if (t.name != QLatin1String("entegrator_fatura"))
            s.createMissingIndexes(t.name);
    };
    for (const QString &name : schema::columnUpgradeOrder()) {
        if (const Table *t = s.present(name))
            upgradeColumns(*t);
    }
    // Declared tables outside that order get the same treatment after it.
    for (const Table *t : catalog().tables()) {
        if (t->home == schema::Home::Master
            || schema::columnUpgradeOrder().contains(t->name, Qt::CaseInsensitive) || !s.exists(t->name))
            continue;
        upgradeColumns(*t);
    }
    // 6. The counters past every number in use, once their columns are all there.
    for (const QString &name : {QStringLiteral("kno"), QStringLiteral("pkno")})
        s.makeCountersWhole(name);
    if (notes)
        *notes << s.notes();
    return s.errors();
}

} // namespace zepo
