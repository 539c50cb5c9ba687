#include "core/db/admin_advice.h"
#include "core/schema/creation.h"

#include "core/db/database.h"
#include "core/db/owners.h"
#include "core/db/refusals.h"
#include "core/dialogs.h"
#include "core/ini.h"
#include "core/login_state.h"
#include "core/money.h"
#include "core/passwords.h"
#include "core/paths.h"
#include "core/schema/catalog.h"
#include "core/db/sqlite_journal.h"
#include "core/schema/counter_starts.h"
#include "core/schema/firm_state.h"
#include "core/schema/server_survey.h"
#include "core/schema/set_up.h"
#include "core/schema/table_fills.h"
#include "core/secrets.h"
#include "core/services.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace zepo {

using schema::catalog;
using schema::Column;
using schema::Table;

namespace schema {

namespace {
QStringList names(const char *list)
{
    return QString::fromLatin1(list).split(u' ', Qt::SkipEmptyParts);
}
} // namespace

const QStringList &masterCreationOrder()
{
    static const QStringList list = names("firma mesajlar kul_firma kliste menu doviz pbirim kurulum");
    return list;
}

const QStringList &firmCreationOrder()
{
    static const QStringList list
        = names("aciklamalar personel_belgeler personel_izinler user_log arac arachareket arac_nakliye "
                "arac_operasyon arac_personel parametre bankahareket bankatanit cekler restorant "
                "depohareket depotanit dolar euro evraklar evrakstok kasa masrafhareketi masraflar "
                "musteri muhasebe personelhareket personeltanit puantaj stok barkasa barkod barozet "
                "doviz iskontolar yazarkasa irsana irsdetay kno ajanda defter ortak orthar sipana "
                "sipdetay taksit taksitana taksitler uretim datalar detay entegrator entegrator_fatura "
                "entegrator_mukellef_listesigb entegrator_mukellef_listesipk kayit_karari");
    return list;
}

const QStringList &firmLateCreationOrder()
{
    static const QStringList list
        = names("pkasa pkno ozet pompaana rkasa satana satdetay serdetay servisana tabanca tankana "
                "tislem totana totdetay ttanit vardiye");
    return list;
}

const QStringList &upgradeCreatedTables()
{
    static const QStringList list
        = names("sms_senaryolar kredi_cari kredi_taksitler personel_izinler personel_belgeler "
                "arac_personel arac_operasyon arac_nakliye arac arachareket stok_referanslar stok_altkod "
                "efatura_eslestirme user_log defter iskontolar muhasebe ajanda yazarkasa entegrator "
                "entegrator_fatura entegrator_mukellef_listesigb entegrator_mukellef_listesipk");
    return list;
}

const QStringList &identityUpgradeTables()
{
    static const QStringList list = names(
        "rkasa musteri stok bankatanit personeltanit masraflar cekler kasa evraklar evrakstok "
        "bankahareket personelhareket masrafhareketi datalar detay sipana sipdetay irsana "
        "irsdetay arac_nakliye arac arac_operasyon satana satdetay totana totdetay ozet barkod barkasa");
    return list;
}

const QStringList &columnUpgradeOrder()
{
    static const QStringList list
        = names("musteri rkasa bankatanit masraflar parametre tabanca satana kredi_taksitler kasa dolar "
                "euro bankahareket sipana sipdetay iskontolar cekler evrakstok stok personeltanit "
                "personelhareket evraklar masrafhareketi datalar detay arac arachareket arac_nakliye "
                "arac_operasyon arac_personel");
    return list;
}

} // namespace schema

bool isValidFirmCode(const QString &code)
{
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_]+$"));
    return valid.match(code).hasMatch();
}

QString invalidFirmCodeMessage(const QString &code)
{
    return QStringLiteral("\"%1\" geçerli bir firma kodu değil! Firma kodu yalnız harf, rakam ve alt çizgi "
                          "içerebilir.")
        .arg(code);
}

QString integratorKey()
{
    const QString key
        = ReadIniValue(QStringLiteral("Ayar"), QStringLiteral("Entegrator_Anahtar"), settingsIni());
    return key.isEmpty() ? QStringLiteral("C7D1E905-2B84-4F3A-9E61-5A0C3B7D2F48") : key;
}

namespace {

// What a schema update could not make, named for the user; the server's reason follows.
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

// Runs the steps of one upgrade on one database; a failure is noted and the next step runs. A
// table another role owns is not changed: what it lacks is named, ahead of the failures.
class Steps
{
public:
    explicit Steps(const Database &db)
        : m_db(db)
        , m_shortfall(roleShortfall(db))
    {
        if (const QStringList unusable = m_shortfall.unusable(); !unusable.isEmpty())
            m_others << QStringLiteral("Başka bir kullanıcının (%1) olduğu için programın kullanamadığı "
                                       "tablolar (%2): %3")
                            .arg(m_shortfall.owners().join(QStringLiteral(", ")))
                            .arg(unusable.size())
                            .arg(unusable.join(QStringLiteral(", ")));
    }

    const Database &db() const { return m_db; }
    QStringList errors() const
    {
        const QString split = splitTablesRefusal(m_db, m_notSplit);
        QStringList errors = m_errors;
        // A step that runs its statements itself, a table's fill, stopped at a table held too.
        if (const QString held = m_db.heldReason(); !held.isEmpty() && !errors.contains(held))
            errors << held;
        return (split.isEmpty() ? QStringList() : QStringList {split}) + m_others + errors;
    }

    bool ok(const ExecResult &r, const QString &what) { return ok(r.ok, what, r.error); }
    bool ok(bool done, const QString &what, const QString &error)
    {
        // A table another session holds stops the update of the database; it is told once.
        if (!done && !m_db.heldReason().isEmpty()) {
            if (!m_errors.contains(m_db.heldReason()))
                m_errors << m_db.heldReason();
        } else if (!done) {
            m_errors << what + QStringLiteral(": ") + error;
        }
        return done;
    }

    bool exists(const QString &table) const { return m_db.dialect().tableExists(m_db, table); }
    // The role may read and write the table's rows.
    bool usable(const QString &table) const
    {
        const OthersTable *t = others(table);
        return exists(table) && (!t || t->usable);
    }
    // Names what a table of another role lacks; false when the table is the role's to change.
    bool lacks(const QString &table, const QString &what)
    {
        const OthersTable *t = others(table);
        if (t)
            m_others << QStringLiteral("%1 (tablo %2 kullanıcısının)").arg(what, t->owner);
        return t != nullptr;
    }

    // The declared table, when it exists in this database.
    const Table *present(const QString &name) const
    {
        const Table *t = catalog().find(name);
        return t && exists(name) ? t : nullptr;
    }

    // Creates a declared table that is missing, in the form the upgrade gives it, with its seed
    // rows and indexes. Returns true when the table was created now.
    bool createMissing(const QString &name, bool withSeedRows = true)
    {
        const Table *declared = catalog().find(name);
        if (!declared || !firstTry(name) || exists(name) || splitsTheData(name))
            return false;
        Table t = *declared;
        if (!t.upgradeCreationColumns.isEmpty())
            t.columns = t.upgradeCreationColumns;
        if (!withSeedRows)
            t.seedRows.clear();
        QString error;
        return ok(schema::createTable(m_db, t, true, true, &error), tableNotMade(name), error);
    }

    // Creates a declared table that is missing as a first start makes it, with its indexes and
    // its seed rows, or `rows` in their place, in one transaction. True when it was created now.
    bool createAsMade(const QString &name, const std::optional<QList<QVariantMap>> &rows = std::nullopt)
    {
        const Table *declared = catalog().find(name);
        if (!declared || !firstTry(name) || exists(name) || splitsTheData(name))
            return false;
        Table t = *declared;
        if (rows)
            t.seedRows = *rows;
        QString error;
        if (rows || !schema::isCounterTable(name))
            return ok(schema::createTable(m_db, t, false, true, &error), tableNotMade(name), error);
        // A view under the name is told by the step that makes the counters whole.
        if (m_db.dialect().isView(m_db, name))
            return false;
        // Counters made again start past the numbers the rows hold, read in the creation's
        // transaction.
        schema::CounterStart start;
        error = transact(m_db, [&] {
            start = schema::countersPastNumbersInUse(m_db, t, m_sharers);
            if (!start.ok())
                return start.refusal;
            t.seedRows = {start.row};
            QString why;
            return schema::createTable(m_db, t, false, true, &why) ? QString() : why;
        });
        if (error.isEmpty())
            m_countersMade.insert(name.toLower());
        return counted(error, start, tableNotMade(name));
    }

    // A counters table that exists made one postings can use, past every number in use, in one
    // transaction with the look at its rows.
    void makeCountersWhole(const QString &name)
    {
        const Table *t = catalog().find(name);
        if (!t || !schema::isCounterTable(name) || m_countersMade.contains(name.toLower())
            || (!m_db.dialect().isView(m_db, name) && !usable(name)))
            return;
        schema::CounterStart start;
        const QString error = transact(m_db, [&]() -> QString {
            start = schema::countersMadeWhole(m_db, *t, m_sharers);
            return start.refusal;
        });
        counted(error, start, QStringLiteral("%1 sayaç tablosu düzeltilemedi").arg(name));
    }
    // The firms whose rows hold numbers drawn from this database's counters.
    void setCounterSharers(const QList<schema::CounterSharer> &sharers) { m_sharers = sharers; }
    // What the update did that the user is told beside its failures.
    QStringList notes() const { return m_notes; }

    void addColumn(const QString &table, const Column &column)
    {
        if (schema::hasColumn(m_db, table, column.name) || lacks(table, columnMissing(table, column.name)))
            return;
        QString error;
        ok(schema::addColumn(m_db, table, column, &error), columnNotAdded(table, column.name), error);
    }

    // The declared columns the table lacks, in declaration order; identity columns have their own step.
    void addMissingColumns(const Table &t)
    {
        QStringList present = m_db.dialect().columns(m_db, t.name);
        for (QString &p : present)
            p = p.toLower();
        for (const Column &c : t.columns) {
            if (c.identity || present.contains(c.name.toLower())
                || lacks(t.name, columnMissing(t.name, c.name)))
                continue;
            QString error;
            if (ok(schema::addColumn(m_db, t.name, c, &error), columnNotAdded(t.name, c.name), error))
                present << c.name.toLower();
        }
    }

    void widen(const QString &table, const QString &column, int length)
    {
        const int now = m_db.dialect().varcharLength(m_db, table, column);
        if (now <= 0 || now >= length
            || lacks(table,
                     QStringLiteral("%1 tablosunun %2 sütunu %3 karakter, %4 olmalı")
                         .arg(table, column)
                         .arg(now)
                         .arg(length)))
            return;
        QString error;
        ok(schema::widenVarchar(m_db, table, column, length, &error),
           QStringLiteral("%1 tablosunun %2 sütunu genişletilemedi").arg(table, column), error);
    }

    // A declared text column at least as wide as its declaration.
    void widenToDeclared(const QString &table, const QString &column)
    {
        const Table *t = present(table);
        const Column *c = t ? t->column(column) : nullptr;
        if (c && c->type.type == ColumnType::Varchar)
            widen(table, column, c->type.length);
    }

    void createMissingIndexes(const QString &table)
    {
        const Table *t = present(table);
        if (!t)
            return;
        for (const schema::Index &index : t->indexes) {
            if (m_db.dialect().indexExists(m_db, index.name)
                || lacks(t->name, QStringLiteral("%1 tablosunda %2 dizini yok").arg(t->name, index.name)))
                continue;
            ok(m_db.exec(schema::createIndexSql(m_db.dialect(), *t, index)),
               QStringLiteral("%1 tablosunun %2 dizini oluşturulamadı").arg(t->name, index.name));
        }
    }

    // A table made now would lie apart from the program's tables the queries find: it is left
    // unmade and named with the reason.
    bool splitsTheData(const QString &table)
    {
        if (!m_split.has_value())
            m_split = !splitTablesRefusal(m_db, {table}).isEmpty();
        if (*m_split)
            m_notSplit << table;
        return *m_split;
    }

private:
    // A table is made once an update: one that could not be is named once.
    bool firstTry(const QString &table)
    {
        if (m_tried.contains(table.toLower()))
            return false;
        m_tried.insert(table.toLower());
        return true;
    }
    // The end of a counters table's making: its notes kept when it was made, else the refusal
    // that names the counter rather than the statement that failed under it.
    bool counted(const QString &error, const schema::CounterStart &start, const QString &what)
    {
        if (error.isEmpty())
            m_notes << start.notes;
        return ok(error.isEmpty(), what, start.ok() ? error : start.refusal);
    }
    static QString columnMissing(const QString &table, const QString &column)
    {
        return QStringLiteral("%1 tablosunda %2 sütunu yok").arg(table, column);
    }
    const OthersTable *others(const QString &table) const
    {
        const auto found = m_shortfall.othersTables.constFind(table.toLower());
        return found == m_shortfall.othersTables.cend() ? nullptr : &*found;
    }

    Database m_db;
    RoleShortfall m_shortfall;
    QStringList m_others, m_errors;
    std::optional<bool> m_split;
    QStringList m_notSplit;
    QSet<QString> m_tried;
    // Counters tables this update made past the numbers in use.
    QSet<QString> m_countersMade;
    QList<schema::CounterSharer> m_sharers;
    QStringList m_notes;
};

// Notes kept in the old `aciklama` column of account and bank cards move to the notes table,
// then the column goes. Both in one transaction, so no note is lost.
void moveOldNotes(Steps &s, const QString &table, const QString &codeColumn, const QString &kind)
{
    const Database &db = s.db();
    if (!s.exists(table) || !schema::hasColumn(db, table, QStringLiteral("aciklama")))
        return;
    const Table *declared = catalog().find(table);
    if (declared && declared->column(QStringLiteral("aciklama")))
        return; // part of the current layout, not an old note column
    if (s.lacks(table, notesNotMoved(table)))
        return;
    if (!s.exists(QStringLiteral("aciklamalar"))) {
        s.ok(false, notesNotMoved(table), tableNotMade(QStringLiteral("aciklamalar")));
        return;
    }
    const QString failed = transact(db, [&] {
        const Rows notes
            = db.rows(QStringLiteral("SELECT aciklama, %1 FROM %2 WHERE length(rtrim(aciklama)) > 0")
                          .arg(db.dialect().quote(codeColumn), db.dialect().quote(table)));
        if (!notes.ok())
            return notes.error;
        const QVariant today = schema::midnight(zepo::today());
        for (const Row &note : notes) {
            const ExecResult r = db.insertRow(QStringLiteral("aciklamalar"),
                                              {{QStringLiteral("aciklama"), note[0]},
                                               {QStringLiteral("tarih"), today},
                                               {QStringLiteral("kod"), note[1]},
                                               {QStringLiteral("kno"), QVariant::fromValue(Money())},
                                               {QStringLiteral("kullanici"), QStringLiteral("ZEPO")},
                                               {QStringLiteral("islem"), kind}});
            if (!r)
                return r.error;
        }
        QString error;
        schema::dropColumn(db, table, QStringLiteral("aciklama"), &error);
        return error;
    });
    s.ok(failed.isEmpty(), notesNotMoved(table), failed);
}

// Integrator accounts without a key get the configured one.
void fillIntegratorKey(Steps &s)
{
    const QString table = QStringLiteral("entegrator");
    if (!s.usable(table))
        return;
    const Table *declared = catalog().find(table);
    const Column *key = declared ? declared->column(QStringLiteral("secretkey")) : nullptr;
    s.addColumn(table, key ? *key : schema::varchar(QStringLiteral("secretkey"), 250));
    if (!schema::hasColumn(s.db(), table, QStringLiteral("secretkey")))
        return;
    s.ok(s.db().exec(QStringLiteral("UPDATE entegrator SET secretkey = ? WHERE secretkey IS NULL"),
                     {integratorKey()}),
         rowsNotUpdated(table));
}

// Integrator passwords and keys still in clear are sealed and their rows marked; a sealed
// value is left as it is, so the step can run again.
void sealIntegratorSecrets(Steps &s)
{
    const QString table = QStringLiteral("entegrator");
    const Table *declared = s.present(table);
    if (!declared || !s.usable(table))
        return;
    for (const QString &name : {QStringLiteral("wspassword"), QStringLiteral("wspasswordencrypted_flag")}) {
        if (const Column *c = declared->column(name))
            s.addColumn(table, *c);
        if (!schema::hasColumn(s.db(), table, name))
            return;
    }
    const Database &db = s.db();
    const QString failed = transact(db, [&]() -> QString {
        const Rows rows = db.rows(QStringLiteral("SELECT entegrator, wspassword, secretkey FROM entegrator"));
        if (!rows.ok())
            return rows.error;
        // NULL binds as NULL, which COALESCE(column, '') never equals.
        const auto text = [](const QVariant &v) { return v.isNull() ? QStringLiteral("") : v.toString(); };
        for (const Row &r : rows) {
            const QString password = r.value(1).toString(), key = r.value(2).toString();
            if (isSealed(password) && (r.value(2).isNull() || isSealed(key)))
                continue;
            const SecretText sealedPassword
                = isSealed(password) ? SecretText {password, {}} : sealSecret(password);
            const SecretText sealedKey
                = r.value(2).isNull() || isSealed(key) ? SecretText {key, {}} : sealSecret(key);
            if (!sealedPassword.ok() || !sealedKey.ok())
                return sealedPassword.ok() ? sealedKey.error : sealedPassword.error;
            const ExecResult done
                = db.exec(QStringLiteral("UPDATE entegrator SET wspassword = ?, secretkey = ?, "
                                         "wspasswordencrypted_flag = 1 WHERE COALESCE(entegrator, '') = ? "
                                         "AND COALESCE(wspassword, '') = ? AND COALESCE(secretkey, '') = ?"),
                          {sealedPassword.text, r.value(2).isNull() ? QVariant() : QVariant(sealedKey.text),
                           text(r.value(0)), text(r.value(1)), text(r.value(2))});
            if (!done)
                return done.error;
        }
        return {};
    });
    s.ok(failed.isEmpty(), rowsNotUpdated(table), failed);
}

// Ledger rows of invoices carry the invoice number in `fisno`; it is copied only where no
// number is stored yet, so numbers written by the e-invoice screen stay.
void copyLedgerInvoiceNumbers(Steps &s)
{
    const Database &db = s.db();
    if (!s.usable(QStringLiteral("evraklar"))
        || !schema::hasColumn(db, QStringLiteral("evraklar"), QStringLiteral("faturano"))
        || !schema::hasColumn(db, QStringLiteral("evraklar"), QStringLiteral("fisno"))
        || !schema::hasColumn(db, QStringLiteral("evraklar"), QStringLiteral("belge")))
        return;
    s.ok(db.exec(
             QStringLiteral("UPDATE evraklar SET faturano = fisno WHERE (faturano IS NULL OR faturano = '') "
                            "AND substr(belge, 1, 1) IN ('A', 'S')")),
         rowsNotUpdated(QStringLiteral("evraklar")));
}

void refreshInvoiceCodes(Steps &s)
{
    const Table *codes = s.present(QStringLiteral("efatura_kodlar"));
    if (!codes || !s.usable(codes->name))
        return;
    const Database &db = s.db();
    const QString failed = transact(db, [&] {
        QString error = db.exec(QStringLiteral("DELETE FROM efatura_kodlar")).error;
        if (error.isEmpty())
            schema::insertSeedRows(db, *codes, &error);
        return error;
    });
    s.ok(failed.isEmpty(), rowsNotUpdated(codes->name), failed);
}

// Creates the tables missing, in their creation form, each with its seed rows and indexes; stops
// at the first failure. A table that exists is left as it is, rows and all.
bool createTables(const Database &db, const QStringList &names, QString *error, bool *split = nullptr)
{
    QStringList missing;
    for (const QString &name : names)
        if (catalog().find(name) && !db.dialect().tableExists(db, name))
            missing << name;
    if (const QString refusal = splitTablesRefusal(db, missing); !refusal.isEmpty()) {
        if (error)
            *error = refusal;
        if (split)
            *split = true;
        return false;
    }
    // The table that failed is named before the server's reason, which the transaction keeps.
    QString notMade;
    const QString failed = transact(db, [&] {
        for (const QString &name : names) {
            const Table *table = catalog().find(name);
            if (!table || db.dialect().tableExists(db, name))
                continue;
            QString reason;
            if (!schema::createTable(db, *table, false, true, &reason))
                return notMade = tableNotMade(name) + QStringLiteral(": ") + reason;
        }
        return QString();
    });
    if (!failed.isEmpty() && error)
        *error = notMade.isEmpty() ? failed : notMade;
    return failed.isEmpty();
}

Database openFirmDatabase(const ServerSpec &server, const QString &code, QString *error)
{
    if (!isValidFirmCode(code)) {
        if (error)
            *error = invalidFirmCodeMessage(code);
        return {};
    }
    // Opened to be updated: tables the role may not use are named by the update itself.
    return Database::open(server, firmDatabaseName(code), error, Database::For::Update);
}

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

// Whether a firm database that did not open is missing from the server, rather than refused or
// out of reach: the driver's words for it differ by server and language. One whose presence
// cannot be asked is not taken as missing.
bool databaseMissing(const ServerSpec &server, const QString &code, const QString &why)
{
    return isValidFirmCode(code) && !isRefusal(why)
        && !Dialect::create(server.engine)->findDatabase(server, firmDatabaseName(code)).value_or(true);
}

} // namespace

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

namespace {

// Reasons each on its first line, with what follows them said once where they share it.
QString sameAdviceOnce(const QStringList &reasons)
{
    QStringList heads, advice;
    for (const QString &reason : reasons) {
        heads << reason.section(u'\n', 0, 0);
        if (const QString rest = reason.section(u'\n', 1); !rest.isEmpty() && !advice.contains(rest))
            advice << rest;
    }
    return (heads + advice).join(u'\n');
}

} // namespace

bool sqldbyarat(const QString &db, const ServerSpec &target, bool ilk, QString *error, QString *unmade,
                const std::function<QString()> &databasesMade)
{
    if (!isValidFirmCode(db)) {
        if (error)
            *error = invalidFirmCodeMessage(db);
        return false;
    }
    const std::unique_ptr<Dialect> dialect = Dialect::create(target.engine);
    const QString firmName = firmDatabaseName(db);
    const QString masterName = masterDatabaseName();
    // A first installation that a start could not finish goes on where it stopped, keeping what
    // it made; a new firm's database must be new.
    // Every database that could not be made is named, so the administrator mends all in one round.
    QStringList unmadeDatabases;
    for (const QString &name : ilk ? QStringList {firmName, masterName} : QStringList {firmName}) {
        QString why;
        if (ilk && dialect->databaseExists(target, name))
            continue;
        // One another workstation's first start made meanwhile is taken up as this start's own.
        if (!dialect->createDatabase(target, name, &why) && !(ilk && dialect->databaseExists(target, name)))
            unmadeDatabases << why;
    }
    if (!unmadeDatabases.isEmpty()) {
        if (error)
            *error = sameAdviceOnce(unmadeDatabases);
        return false;
    }
    if (const QString stopped = databasesMade ? databasesMade() : QString(); !stopped.isEmpty()) {
        if (error)
            *error = stopped;
        return false;
    }

    // A table the role may not make is named with its database and what the role needs.
    bool split = false;
    const auto tablesRefused = [&](const Database &in) {
        if (error && in.isOpen() && !split) {
            *error = QStringLiteral("%1 veritabanında %2").arg(in.name(), *error);
            if (target.engine == Engine::PostgreSQL)
                *error += tableCreationHint(target.user, *error);
        }
        return false;
    };
    const Database firm = Database::open(target, firmName, error);
    if (!firm.isOpen() || !createTables(firm, schema::firmCreationOrder(), error, &split))
        return tablesRefused(firm);

    // From here on a failing step is passed over.
    Steps late(firm);
    for (const QString &name : schema::firmLateCreationOrder()) {
        const Table *t = catalog().find(name);
        if (!t || late.exists(name) || late.splitsTheData(name))
            continue;
        QString reason;
        late.ok(schema::createTable(firm, *t, false, true, &reason), tableNotMade(name), reason);
    }
    const QString report = schemaFailureReport(firm, late.errors() + upgradeFirmDatabase(firm));
    if (!report.isEmpty())
        qWarning("%s", qPrintable(report));

    // The master database's tables come last: with them the installation is finished, and a start
    // finds one without them to finish.
    // The seeded user's password is stored hashed with the row: a start stopped in between would
    // leave one no login matches.
    if (ilk) {
        const Database master = Database::open(target, masterName, error);
        if (!master.isOpen())
            return tablesRefused(master);
        QString why;
        const QString failed = transact(master, [&] {
            if (!createTables(master, schema::masterCreationOrder(), &why, &split))
                return why;
            return upgradeUserPasswords(master).isEmpty()
                ? QString()
                : QStringLiteral("Kullanıcıların şifreleri saklanamadı.");
        });
        if (!failed.isEmpty()) {
            if (error)
                *error = failed;
            return tablesRefused(master);
        }
    }
    if (unmade)
        *unmade = report;
    return true;
}

bool UpgradeSchema(const Session &session, const QString &firmCode, const std::function<void()> &workDone)
{
    const ServerSpec server = ServerSpec::fromServerName(session.serverName, session.sqlPassword);
    // The boxes come once the work is done: a lock the work holds is not kept while they wait for
    // the user.
    QList<std::pair<QString, Icon>> told;
    const auto tell = [&told, &workDone](bool result) {
        if (workDone)
            workDone();
        for (const auto &[text, icon] : told)
            say(text, icon, icon == Icon::Information ? QStringLiteral("Mesaj") : QStringLiteral("Uyarı"));
        return result;
    };
    // What was not updated, named in the closing message after each was told, and how many
    // databases were: the message says no more than was done.
    QStringList notUpdated;
    int firmsUpdated = 0;
    const auto report = [&](const Database &db, const QStringList &failures, const QString &who) {
        if (failures.isEmpty())
            return true;
        told.append({schemaFailureReport(db, failures), Icon::Critical});
        notUpdated << who + QStringLiteral(": bazı tablolar güncellenemedi");
        return false;
    };

    if (!firmCode.isEmpty()) {
        const QString code = firmCode.trimmed();
        if (const FirmRefusal refusal = firmRefusal(server, session.masterConnection, code);
            !refusal.isEmpty()) {
            told.append({code + QStringLiteral(" Firmasında Tablo Güncelleme Yapılamadı!\n") + refusal.text,
                         Icon::Critical});
            return tell(false);
        }
        const Database firm = openFirmDatabase(server, code, nullptr);
        if (firm.isOpen()) {
            const BoundedLockWait bounded(firm, BoundedLockWait::After::Stop);
            report(firm, upgradeFirmDatabase(firm), firmCode);
        }
        return tell(firm.isOpen() && notUpdated.isEmpty());
    }

    Database master = session.masterConnection;
    if (!master.isOpen())
        master = Database::open(server, masterDatabaseName(), nullptr, Database::For::Update);
    if (!master.isOpen()) {
        told.append(
            {QStringLiteral("Ana veritabanına bağlanılamadı! Tablolar güncellenemedi."), Icon::Critical});
        return tell(false);
    }
    // Nothing is written into a master a restore is loading, whatever it holds yet.
    if (const QString restoring = restoringSessions(master, master.name()); !restoring.isEmpty()) {
        told.append(
            {QStringLiteral("Tablo Güncellemesi Yapılamadı!\nAna veritabanına (%1) şu anda geri yükleme "
                            "yapılıyor: %2. Geri yükleme sürerken tablolar güncellenmez; hiçbir "
                            "veritabanında hiçbir şey değiştirilmedi.\n\nGeri yükleme bittikten sonra "
                            "giriş ekranında şifre kutusunda F2 ile tabloları yeniden güncelleyin.")
                 .arg(master.name(), restoring),
             Icon::Critical});
        return tell(false);
    }
    // Nothing is made in a master that lacks its register or its users, nor beside what could not be
    // looked at: the update would say it updated a master it did not make whole.
    const ServerSurvey survey = surveyServer(server, master);
    if (const QString refusal = updateRefusal(survey); !refusal.isEmpty()) {
        told.append({QStringLiteral("Tablo Güncellemesi Yapılamadı!\n") + refusal, Icon::Critical});
        return tell(false);
    }
    // Nor beside firms its register does not list: a master restored from an older backup would be
    // taken for the whole installation.
    {
        const Rows listed = master.rows(QStringLiteral("SELECT firkod FROM firma"));
        QStringList codes;
        for (const Row &row : listed)
            codes << row.value(0).toString().trimmed();
        if (const QString refusal = listed.ok() ? unlistedFirmsRefusal(survey, codes) : QString();
            !refusal.isEmpty()) {
            told.append({QStringLiteral("Tablo Güncellemesi Yapılamadı!\n") + refusal, Icon::Critical});
            return tell(false);
        }
    }
    // A table another session holds is waited for a bounded time, then named with its holder.
    const BoundedLockWait boundedMaster(master, BoundedLockWait::After::Stop);
    const bool masterUpdated = report(master, upgradeMasterDatabase(master),
                                      QStringLiteral("Ana veritabanı (%1)").arg(master.name()));

    const Rows firms = master.rows(QStringLiteral("SELECT firkod, b2, sermaye FROM firma"));
    // A branch writes into its own database the numbers it draws from its central firm's counters.
    const auto branchesOf = [&](const QString &central) {
        QList<schema::CounterSharer> branches;
        for (const Row &row : firms) {
            const QString code = row.value(0).toString().trimmed();
            if (code.compare(central, Qt::CaseInsensitive) == 0
                || row.value(1).toString().trimmed().compare(central, Qt::CaseInsensitive) != 0
                || !namesSharedDatabase(row.value(1).toString(), row.value(2).toString()))
                continue;
            schema::CounterSharer branch {code, {}, {}};
            branch.db = openFirmDatabase(server, code, &branch.error);
            branches << branch;
        }
        return branches;
    };
    QStringList notes;
    if (!firms.ok()) {
        told.append(
            {QStringLiteral("Firma listesi okunamadı! Firmaların tabloları güncellenemedi.\n") + firms.error,
             Icon::Critical});
        notUpdated << QStringLiteral("Firmalar: firma listesi okunamadı");
    }
    for (const Row &row : firms) {
        const QString code = row.value(0).toString().trimmed();
        // A firm's database holding none of a firm's tables is one made empty to restore into, or a wrong
        // backup restored into it; one a restore is loading is the restore's: filled here, the firm's
        // backup could no more be restored, or would be mixed with what the update writes.
        if (const FirmRefusal refusal = firmRefusal(survey, master, code); !refusal.isEmpty()) {
            told.append({code + QStringLiteral(" Firmasında Tablo Güncelleme Yapılamadı!\n") + refusal.text,
                         Icon::Critical});
            notUpdated << code + QStringLiteral(" Firması: ") + refusal.brief;
            continue;
        }
        QString why;
        const Database firm = openFirmDatabase(server, code, &why);
        if (!firm.isOpen()) {
            const bool missing = databaseMissing(server, code, why);
            told.append({code + QStringLiteral(" Firmasında Tablo Güncelleme Yapılamadı!\n")
                             + (missing ? firmDatabaseMissingText(server, code) : why),
                         Icon::Critical});
            notUpdated << code + QStringLiteral(" Firması: ")
                    + (missing ? QStringLiteral("veritabanı sunucuda yok") : why.section(u'\n', 0, 0));
            continue;
        }
        const BoundedLockWait bounded(firm, BoundedLockWait::After::Stop);
        QStringList firmNotes;
        if (report(firm, upgradeFirmDatabase(firm, branchesOf(code), &firmNotes),
                   code + QStringLiteral(" Firması")))
            ++firmsUpdated;
        for (const QString &note : firmNotes)
            notes << code + QStringLiteral(" Firması: ") + note;
    }
    const QString noted = notes.isEmpty() ? QString() : QStringLiteral("\n\n") + notes.join(u'\n');
    // The set-up is finished once the master database and every firm hold every table; until then
    // the next start takes it up again.
    if (notUpdated.isEmpty()) {
        markSetUpFinished(master);
        told.append({QStringLiteral("Database Tabloları Güncellendi.") + noted, Icon::Information});
        return tell(true);
    }
    QString closing
        = QStringLiteral("Tablo Güncellemesi Tamamlanamadı! Güncellenemeyenler:\n") + notUpdated.join(u'\n');
    if (firmsUpdated > 0)
        closing += QStringLiteral("\nDiğer veritabanlarının tabloları güncellendi.");
    else if (masterUpdated)
        closing += QStringLiteral("\nAna veritabanının (%1) tabloları güncellendi.").arg(master.name());
    told.append({closing + noted, Icon::Warning});
    return tell(false);
}

} // namespace zepo
