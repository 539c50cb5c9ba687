// The moves of data an update makes beside its tables' own.

#include "core/schema/creation.h"

#include "core/schema/upgrade_steps.h"

using namespace Qt::StringLiterals;

namespace zepo {

using namespace creation;

namespace creation {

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

} // namespace creation

} // namespace zepo
