#include "maintenance/legacy_import/import_access.h"

#include "core/db/database.h"
#include "core/db/server.h"
#include "core/dialogs.h"
#include "core/local_files.h"
#include "core/login_state.h"
#include "core/schema/catalog.h"
#include "core/schema/counter_starts.h"
#include "core/schema/creation.h"
#include "core/services.h"
#include "maintenance/confirm.h"
#include "maintenance/hub.h"
#include "maintenance/legacy_import/legacy_values.h"
#include "maintenance/legacy_import/mappings.h"
#include "maintenance/legacy_import/mdb_tools_source.h"
#include "core/db/server_admin.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zepo::maintenance {

namespace {

const QString Title = u"Uyarı"_s;
const QString FirmList = u"firma.mdb"_s;
// The firm's own code: the master database holds it from its creation.
const QString FirstFirm = u"1"_s;
// The columns of the master row the old firm list gives; the others stay empty.
const QStringList MasterColumns {u"firkod"_s, u"firisim"_s, u"adres"_s,    u"sehir"_s, u"vdaire"_s,
                                 u"vno"_s,    u"sermaye"_s, u"girissif"_s, u"tel"_s,   u"kurtarih"_s};
const QStringList FirmFiles {u"kondrel.mdb"_s, u"index.mdb"_s, u"fatura.mdb"_s, u"petrol.mdb"_s};

using Step
    = CopyFailure (*)(LegacySource &, const QString &, const Database &, CopyReport &, const CopyProgress &);
const Step Steps[]
    = {ImportAccessCardsAndMovements, ImportAccessIndexData, ImportAccessInvoices, ImportAccessFuelData};

struct LegacyFirm
{
    QString code;
    QVariantMap master;
    QString folder;
    // Its database is there without its master row: a transfer stopped before the end left it.
    bool leftover = false;
};

// The firm list as the file returns it.
QString readFirmList(LegacySource &source, const QString &folder, QList<LegacyFirm> *firms)
{
    if (QString e = source.open(folder, FirmList); !e.isEmpty())
        return e;
    QString error;
    const LegacyTable t = source.table(u"firma"_s, &error);
    if (!error.isEmpty())
        return error;
    QList<int> at;
    for (const QString &c : MasterColumns) {
        at << t.index(c);
        if (at.last() < 0)
            return u"firma.mdb: %1 sütunu yok."_s.arg(c);
    }
    return source.readRows(u"firma"_s, [&](const LegacyRow &row) {
        LegacyFirm f;
        for (int i = 0; i < MasterColumns.size(); ++i) {
            const QVariant v = row.value(at[i]);
            f.master.insert(MasterColumns[i],
                            v.isValid() && !v.isNull() ? QVariant(legacyText(v)) : QVariant());
        }
        f.code = f.master.value(u"firkod"_s).toString().trimmed();
        *firms << f;
        return QString();
    });
}

// Why the firm cannot be transferred, empty when it can; its folder found on the way.
QString refusal(const Session &session, LegacyFirm &f, const QString &dataFolder, const QSet<QString> &seen)
{
    if (!isValidFirmCode(f.code))
        return invalidFirmCodeMessage(f.code);
    if (seen.contains(f.code))
        return u"Firma listede birden fazla."_s;
    // Only a checked code becomes a path.
    f.folder = findLegacyEntry(dataFolder, f.code);
    if (f.folder.isEmpty() || !QFileInfo(f.folder).isDir())
        return u"Firma klasörü yok: %1"_s.arg(QDir(dataFolder).filePath(f.code));
    for (const QString &file : FirmFiles) {
        if (findLegacyEntry(f.folder, file).isEmpty())
            return u"%1 yok."_s.arg(QDir(f.folder).filePath(file));
    }
    const Database &master = session.masterConnection;
    const ServerSpec &server = master.server();
    const bool exists
        = ServerAdmin::create(master.engine())->databaseExists(server, firmDatabaseName(f.code));
    if (f.code == FirstFirm)
        return exists ? QString() : u"Firma veritabanı yok."_s;
    const Scalar taken = master.scalar(u"SELECT COUNT(*) FROM firma WHERE firkod = ?"_s, {f.code});
    if (!taken.ok())
        return taken.error;
    if (taken.toInt() > 0)
        return u"Bu kodda bir firma zaten var."_s;
    if (!exists)
        return {};
    // The master row is written last, so a database without one is a stopped transfer's, to be
    // made again; unless a firm keeps its shared tables there or somebody is connected to it.
    const Scalar sharing = master.scalar(u"SELECT COUNT(*) FROM firma WHERE TRIM(b2) = ?"_s, {f.code});
    if (!sharing.ok())
        return sharing.error;
    if (sharing.toInt() > 0)
        return u"Bu kodda bir veritabanı zaten var."_s;
    if (ServerAdmin::create(master.engine())->sessionsOn(server, firmDatabaseName(f.code)) != 0)
        return u"Bu kodda bir veritabanı zaten var ve ona bağlı kullanıcılar var."_s;
    f.leftover = true;
    return {};
}

void showProgress(const QString &code, const QString &table, qint64 rows)
{
    if (services().waitWindow)
        services().waitWindow(
            true, u"ESKİ VERİLER AKTARILIYOR...\nFirma %1, %2: %3 kayıt"_s.arg(code, table).arg(rows));
}

// The firm made and filled, its master row last: until that row stands the firm is not there
// for the program, and what was made is taken away again when a step fails.
CopyFailure transferFirm(const Session &session, LegacySource &source, const LegacyFirm &f,
                         CopyReport &report)
{
    const Database &master = session.masterConnection;
    const ServerSpec &server = master.server();
    const QString name = firmDatabaseName(f.code);
    const bool made = f.code != FirstFirm;
    CopyReport firm;
    const CopyFailure failure = [&]() -> CopyFailure {
        QString error;
        if (made) {
            showProgress(f.code, u"veritabanı"_s, 0);
            if (f.leftover && !ServerAdmin::create(master.engine())->dropDatabase(server, name, &error))
                return {u"veritabanı"_s, 0, error};
            if (!sqldbyarat(f.code, server, false, &error))
                return {u"veritabanı"_s, 0, error};
        }
        const Database db = Database::open(server, name, &error);
        if (!db.isOpen())
            return {u"veritabanı"_s, 0, error};
        const CopyProgress progress
            = [&](const QString &table, qint64 rows) { showProgress(f.code, table, rows); };
        Transaction unit(db);
        if (!unit.isActive())
            return {u"veritabanı"_s, 0, db.lastTransactionFailure()};
        for (Step step : Steps) {
            if (CopyFailure stopped = step(source, f.folder, db, firm, progress); stopped.failed())
                return stopped;
        }
        // The old program's counters may stand behind the numbers its rows hold.
        for (const QString &t : {u"kno"_s, u"pkno"_s}) {
            const schema::Table *counters = schema::catalog().find(t);
            if (!counters || !db.dialect().tableExists(db, t))
                continue;
            if (const schema::CounterStart made = schema::countersMadeWhole(db, *counters); !made.ok())
                return {t, 0, made.refusal};
        }
        if (!unit.commit())
            return {u"veritabanı"_s, 0, db.lastTransactionFailure()};
        if (made) {
            if (const ExecResult r = master.insertRow(u"firma"_s, f.master, Fit::CutTexts); !r.ok)
                return {u"firma"_s, 0, r.error};
        }
        return {};
    }();
    if (failure.failed()) {
        if (made) {
            QString ignored;
            if (ServerAdmin::create(master.engine())->databaseExists(server, name))
                ServerAdmin::create(master.engine())->dropDatabase(server, name, &ignored);
        }
        return failure;
    }
    report.rows += firm.rows;
    for (const QString &s : firm.skipped)
        report.skipped << f.code + u": "_s + s;
    for (auto c = firm.cut.cbegin(); c != firm.cut.cend(); ++c)
        report.cut[f.code + u": "_s + c.key()] += c.value();
    for (auto d = firm.unprintedDates.cbegin(); d != firm.unprintedDates.cend(); ++d)
        report.unprintedDates[f.code + u": "_s + d.key()] += d.value();
    return {};
}

// "3, 8, 12. satırlar", the first ten of a long list and how many more.
QString rowList(const QList<int> &rows)
{
    constexpr int Shown = 10;
    QStringList numbers;
    for (int i = 0; i < rows.size() && i < Shown; ++i)
        numbers << QString::number(rows[i]);
    QString text = numbers.join(u", "_s) + (rows.size() == 1 ? u". satır"_s : u". satırlar"_s);
    if (rows.size() > Shown)
        text += u" ve %1 satır daha"_s.arg(rows.size() - Shown);
    return text;
}

QString closingText(const CopyReport &report)
{
    QString text = u"Aktarım Tamamlandı"_s;
    if (!report.skipped.isEmpty())
        text += u"\n\nAktarılmayan tablolar:\n"_s + report.skipped.join(u'\n');
    if (!report.cut.isEmpty()) {
        text += u"\n\nSütuna sığmadığı için kısaltılan metinler:"_s;
        for (auto c = report.cut.cbegin(); c != report.cut.cend(); ++c)
            text += u"\n%1: %2"_s.arg(c.key()).arg(c.value());
    }
    if (!report.unprintedDates.isEmpty()) {
        text += u"\n\n30.12.1899'dan önceki tarihler okunamadığı için boş aktarıldı:"_s;
        for (auto d = report.unprintedDates.cbegin(); d != report.unprintedDates.cend(); ++d)
            text += u"\n%1: %2"_s.arg(d.key(), rowList(d.value()));
    }
    return text;
}

void hideProgress()
{
    if (services().waitWindow)
        services().waitWindow(false, {});
}

} // namespace

bool ImportAccessData(Session &session, const LegacyImportOptions &options)
{
    if (!session.supportLogin || session.firmLocked == 1)
        return false;
    if (!ConfirmThreeTimes(
            u"Tüm Access Verileri SQL Server Tablolarına Aktarılacaktır!!! Bu İşlemden Önce Yetkili "
            u"İle Görüşmelisiniz.\nDevam Etmek İstiyor Musunuz?"_s,
            Title))
        return false;
    // Written on Windows, ending in a backslash.
    const QString folder = readLocalServerNames().bilgi4.trimmed().replace(u'\\', u'/');
    if (folder.isEmpty()) {
        say(u"Eski verilerin klasörü tanımlı değil."_s, Icon::Critical, Title);
        return false;
    }
    std::unique_ptr<LegacySource> source
        = options.source ? options.source() : std::make_unique<MdbToolsSource>();
    QList<LegacyFirm> firms;
    if (const QString e = readFirmList(*source, folder, &firms); !e.isEmpty()) {
        say(u"Firma listesi okunamadı.\n"_s + e, Icon::Critical, Title);
        return false;
    }
    // Every firm is checked before anything is written: a second run, a bad code or a missing
    // file stops the transfer while nothing is made.
    QStringList refused;
    QSet<QString> seen;
    for (LegacyFirm &f : firms) {
        if (const QString why = refusal(session, f, folder, seen); !why.isEmpty())
            refused << u"%1: %2"_s.arg(f.code, why);
        seen.insert(f.code);
    }
    if (!refused.isEmpty()) {
        say(u"Aktarım başlamadı. Şu firmalar aktarılamaz:\n"_s + refused.join(u'\n'), Icon::Critical, Title);
        return false;
    }
    QStringList leftovers;
    for (const LegacyFirm &f : firms) {
        if (f.leftover)
            leftovers << f.code;
    }
    if (!leftovers.isEmpty()
        && !askYes(
            u"Yarıda kalmış bir aktarımdan kalan veritabanları var; bu firmaların kaydı yok:\n%1\n"
            u"Bu veritabanları silinip firmalar baştan aktarılacak.\nDevam Etmek İstiyor Musunuz?"_s.arg(
                leftovers.join(u", "_s)),
            Answer::No, Icon::Warning, Title))
        return false;
    // Firm "1" goes last: its rows go into a database that was there before, so nothing tells a
    // later run that they arrived. Once they are in, every other firm has its master row, and a
    // second run is refused.
    std::stable_partition(firms.begin(), firms.end(),
                          [](const LegacyFirm &f) { return f.code != FirstFirm; });
    CopyReport report;
    for (const LegacyFirm &f : firms) {
        const CopyFailure failure = transferFirm(session, *source, f, report);
        if (failure.failed()) {
            hideProgress();
            say(u"%1 firması aktarılamadı; bu firma için yazılanlar geri alındı.\nTablo: %2\nSatır: %3\n%4"_s
                    .arg(f.code, failure.table)
                    .arg(failure.row)
                    .arg(failure.reason),
                Icon::Critical, Title);
            return false;
        }
    }
    hideProgress();
    say(closingText(report), Icon::Information, Title);
    return true;
}

void registerLegacyImportHooks(const LegacyImportOptions &options)
{
    hubHooks().set(u"ImportAccessData"_s, [options](Session &s) { ImportAccessData(s, options); });
}

} // namespace zepo::maintenance
