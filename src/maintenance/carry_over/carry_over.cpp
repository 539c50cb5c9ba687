#include "maintenance/carry_over/carry_over.h"

#include "core/db/refusals.h"
#include "core/db/server.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/schema/creation.h"
#include "core/services.h"
#include "core/user_log.h"
#include "core/db/server_admin.h"

using namespace Qt::StringLiterals;

namespace zepo::maintenance {

namespace {

using Kind = CarryOverFirmResult::Kind;

// The master columns a new firm takes from the firm it continues; the others stay empty, so the
// new firm is not locked.
const QStringList CopiedColumns {
    u"adres"_s, u"sehir"_s,    u"vdaire"_s,   u"vno"_s, u"sermaye"_s, u"girissif"_s, u"tel"_s,  u"kurtarih"_s,
    u"b1"_s,    u"b2"_s,       u"unvan"_s,    u"vda"_s, u"vkn"_s,     u"ilce"_s,     u"il"_s,   u"ulke"_s,
    u"ticno"_s, u"mersisno"_s, u"hizmetno"_s, u"web"_s, u"mail"_s,    u"tel1"_s,     u"tel2"_s, u"yetkili"_s};
// Firm tables the copy does not carry into a new period.
const QStringList LeftBehind {u"efatura_eslestirme"_s, u"restorant"_s, u"user_log"_s};
// The longest name PostgreSQL keeps whole.
constexpr int DatabaseNameBytes = 63;
constexpr int FirmCodeWidth = 50;

CarryOverFirmResult skipped(const QString &code, const QString &why)
{
    return {Kind::Skipped, code + u": "_s + why};
}

CarryOverFirmResult failed(const QString &code, const QString &step, const QString &why)
{
    return {Kind::Failed, u"%1 firması devredilemedi.\nAdım: %2\n%3"_s.arg(code, step, why), toldAsHeld(why)};
}

// The session's connections that are open on database `name`, closed while it is copied and
// opened again afterwards: a server copies a database only while nobody uses it.
class ConnectionsAway
{
public:
    ConnectionsAway(Session &s, const QString &name)
        : m_s(s)
    {
        m_firm = s.firmConnection.isOpen() && s.firmConnection.name() == name;
        m_shared = s.sharedConnection.isOpen() && s.sharedConnection.name() == name;
        m_same = m_firm && m_shared;
        m_server = (m_firm ? s.firmConnection : s.sharedConnection).server();
        m_name = name;
        if (m_firm)
            s.firmConnection.close();
        if (m_shared)
            s.sharedConnection.close();
    }
    ~ConnectionsAway()
    {
        Refusal why;
        if (m_firm)
            m_s.firmConnection = Database::open(m_server, m_name, &why);
        if (m_shared)
            m_s.sharedConnection = m_same ? m_s.firmConnection : Database::open(m_server, m_name, &why);
        // The firm stays on screen: a database that did not open again is said as the login says it.
        if ((m_firm && !m_s.firmConnection.isOpen()) || (m_shared && !m_s.sharedConnection.isOpen()))
            say(why.byServer() ? why.text : u"Veritabanı ile Bağlantı Yapılamıyor!"_s, Icon::Critical,
                u"UYARI"_s);
    }
    ConnectionsAway(const ConnectionsAway &) = delete;
    ConnectionsAway &operator=(const ConnectionsAway &) = delete;

private:
    Session &m_s;
    ServerSpec m_server;
    QString m_name;
    bool m_firm = false, m_shared = false, m_same = false;
};

void waitFor(const QString &code, const QString &step)
{
    if (services().waitWindow)
        services().waitWindow(true, u"DEVİR İŞLEMİ YAPILIYOR...\n%1: %2"_s.arg(code, step));
}

} // namespace

QDate proposedCarryOverDate(const Session &session, QString *error)
{
    const int lastDue = today().addMonths(1).year() - 1;
    const QList<std::pair<const Database *, QString>> ledgers {{&session.sharedConnection, u"evraklar"_s},
                                                               {&session.sharedConnection, u"kasa"_s},
                                                               {&session.sharedConnection, u"bankahareket"_s},
                                                               {&session.firmConnection, u"evrakstok"_s}};
    QDate latest;
    for (const auto &[db, table] : ledgers) {
        if (!db->isOpen())
            continue;
        const Scalar read = db->scalar(u"SELECT MAX(tarih) FROM "_s + table);
        if (!read.ok()) {
            if (error)
                *error = read.error;
            return {};
        }
        const QDate last = dateOf(read.value);
        if (last.isValid() && (!latest.isValid() || last > latest))
            latest = last;
    }
    return QDate(latest.isValid() ? std::min(latest.year(), lastDue) : lastDue, 12, 31);
}

CarryOverFirmResult CarryOverFirm(Session &session, const CarryOverRow &typed, const QDate &date,
                                  const CarryOverOptions &options)
{
    const QString source = typed.source.trimmed(), code = typed.newCode.trimmed(),
                  name = typed.newName.trimmed();
    const Database &master = session.masterConnection;
    const ServerSpec &server = master.server();
    const Dialect &d = master.dialect();
    const auto admin = ServerAdmin::create(master.engine());
    const QString target = firmDatabaseName(code), from = firmDatabaseName(source);

    // 1. The checks: nothing is made for a row they refuse.
    if (!isValidFirmCode(code))
        return skipped(code, invalidFirmCodeMessage(code));
    if (code.size() > FirmCodeWidth || target.toUtf8().size() > DatabaseNameBytes)
        return skipped(code, u"Firma kodu çok uzun."_s);
    if (!date.isValid())
        return skipped(code, u"Devir tarihi geçersiz."_s);
    const Rows taken = master.rows(u"SELECT firkod FROM firma WHERE firkod = ?"_s, {code});
    if (!taken.ok())
        return failed(code, u"Firma kontrolü"_s, taken.error);
    if (!taken.isEmpty())
        return skipped(code, u"Bu kodda bir firma zaten var."_s);
    if (admin->databaseExists(server, target))
        return skipped(code, u"Bu kodda bir veritabanı zaten var."_s);
    const NamedRow from_ = master.selectRow(u"firma"_s, {{u"firkod"_s, source}}, CopiedColumns);
    if (!from_.error.isEmpty())
        return failed(code, u"Firma kontrolü"_s, from_.error);
    if (!from_.found)
        return skipped(code, u"Devredilecek firma bulunamadı: "_s + source);
    if (namesSharedDatabase(from_.values.value(u"b2"_s).toString(),
                            from_.values.value(u"sermaye"_s).toString()))
        return skipped(code, u"Ortak veritabanı kullanan firma devredilemez: "_s + source);
    const Rows firms = master.rows(u"SELECT firkod, b2, sermaye FROM firma"_s);
    if (!firms.ok())
        return failed(code, u"Firma kontrolü"_s, firms.error);
    for (const Row &f : firms) {
        if (f.value(1).toString() == source
            && namesSharedDatabase(f.value(1).toString(), f.value(2).toString()))
            return skipped(code,
                           u"%1 firmasının veritabanını %2 firması ortak kullanıyor; devredilemez."_s.arg(
                               source, f.value(0).toString()));
    }

    // The copy keeps the source's encoding and its tables' owners: a source the login would refuse
    // is refused before anything is made, naming the database to mend.
    {
        const QString step = u"Devredilen firmanın veritabanı denetleniyor"_s;
        waitFor(code, step);
        QString why;
        if (!Database::open(server, from, &why).isOpen())
            return failed(code, step, why);
    }

    // 2. The copy, while nobody else is connected to the firm.
    waitFor(code, u"Veritabanı kopyalanıyor"_s);
    {
        ConnectionsAway away(session, from);
        const int others = admin->sessionsOn(server, from);
        if (others != 0)
            return {Kind::Failed,
                    u"%1 firmasına bağlı başka kullanıcılar var. Devir için diğer bilgisayarların "
                    u"bu firmadan çıkmasını sağlayıp tekrar deneyiniz."_s.arg(source)};
        QString why;
        if (!admin->copyDatabase(server, from, target, &why))
            return failed(code, u"Veritabanı kopyalanıyor"_s, why);
    }

    // Everything after the copy is taken away again when a step fails.
    QString step = u"Yeni veritabanı açılıyor"_s;
    const QString why = [&]() -> QString {
        QString e;
        Database db = Database::open(server, target, &e);
        if (!db.isOpen())
            return e;
        step = u"Veritabanı hazırlanıyor"_s;
        for (const QString &t : LeftBehind) {
            if (!d.tableExists(db, t))
                continue;
            if (const ExecResult r = db.exec(u"DELETE FROM "_s + d.quote(t)); !r.ok)
                return r.error;
        }
        CarryOverRequest request {date, session.amountDecimals, options.beforeStep};
        auto watch = request.beforeStep;
        request.beforeStep = [&](CarryOverStep s) {
            step = carryOverStepName(s);
            waitFor(code, step);
            return watch ? watch(s) : QString();
        };
        if (QString failure = CarryOverBalances(db, request); !failure.isEmpty())
            return failure;
        step = u"Veritabanı küçültülüyor"_s;
        waitFor(code, step);
        if (!admin->shrinkDatabase(db, &e))
            return e;
        db.close();
        step = u"Firma kaydı"_s;
        QVariantMap row {{u"firkod"_s, code}, {u"firisim"_s, name}};
        for (const QString &c : CopiedColumns)
            row.insert(c, from_.values.value(c));
        if (const ExecResult r = master.insertRow(u"firma"_s, row, Fit::CutTexts); !r.ok)
            return r.error;
        return {};
    }();
    if (why.isEmpty())
        return {};
    QString dropped;
    admin->dropDatabase(server, target, &dropped);
    return failed(code, step, why);
}

bool StartCarryOver(Session &session, const QList<CarryOverRow> &rows, const QDate &date,
                    const CarryOverOptions &options)
{
    // A row half filled is refused before anything is asked: the clerk meant that firm.
    QStringList halfFilled;
    bool asked = false;
    for (const CarryOverRow &r : rows) {
        const bool code = !r.newCode.trimmed().isEmpty(), name = !r.newName.trimmed().isEmpty();
        asked = asked || (code && name);
        if (code != name)
            halfFilled << u"%1: %2"_s.arg(r.source,
                                          code ? u"YENİ FİRMA İSMİ girilmedi."_s : u"YENİ KOD girilmedi."_s);
    }
    if (!halfFilled.isEmpty()) {
        say(u"Devir başlatılmadı; şu satırlar eksik:\n"_s + halfFilled.join(u'\n'), Icon::Warning,
            u"UYARI"_s);
        return false;
    }
    if (!asked) {
        say(u"Devredilecek firma yok: devredilecek firmanın satırına YENİ KOD ve YENİ FİRMA İSMİ "
            u"yazınız."_s,
            Icon::Warning, u"UYARI"_s);
        return false;
    }
    if (!askYes(u"FİRMA KODLARINI KONTROL ETTİNİZ Mİ ?"_s, Answer::No, Icon::Warning, u"UYARI"_s))
        return false;
    if (!askYes(u"DEVİR İŞLEMİ BAŞLAYACAKTIR ! ONAYLIYOR MUSUNUZ ?"_s, Answer::No, Icon::Warning, u"UYARI"_s))
        return false;
    QStringList passed, carried;
    for (int i = 0; i < rows.size(); ++i) {
        const CarryOverRow &r = rows[i];
        if (r.newCode.trimmed().isEmpty() || r.newName.trimmed().isEmpty())
            continue;
        const CarryOverFirmResult done = CarryOverFirm(session, r, date, options);
        if (services().waitWindow)
            services().waitWindow(false, {});
        if (done.kind == Kind::Failed) {
            // The held table's box said it all, unless firms were carried before it.
            if (!done.toldAsHeld || !carried.isEmpty())
                say(carried.isEmpty() ? done.message
                                      : done.message + u"\n\nDevredilen firmalar: "_s + carried.join(u", "_s),
                    Icon::Critical, u"HATA"_s);
            return false;
        }
        if (done.kind == Kind::Skipped) {
            passed << done.message;
            continue;
        }
        carried << r.newCode.trimmed();
        if (options.carried)
            options.carried(i);
    }
    if (carried.isEmpty()) {
        say(u"Hiçbir firma devredilmedi.\n\n"_s + passed.join(u'\n'), Icon::Warning, u"UYARI"_s);
        return false;
    }
    QString text = u"DEVİR İŞLEMİ TAMAMLANMIŞTIR..."_s;
    if (!passed.isEmpty())
        text += u"\n\nDevredilmeyen firmalar:\n"_s + passed.join(u'\n');
    say(text, Icon::None, u"MESAJ"_s);
    if (services().endProgram)
        services().endProgram();
    return true;
}

void RunSqlStatement(const Session &session, const QString &statement)
{
    if (!session.supportLogin)
        return;
    if (!askYes(
            u"YETKİLİ SERVİS DEĞİLSENİZ, KESİNLİKLE BU İŞLEMİ YAPMAYINIZ. YANLIŞ BİR İŞLEM SONUCU VERİLER "
            u"SİLİNEBİLİR.\nDEVAM ETMEK İSTİYORMUSUNUZ?"_s,
            Answer::No, Icon::Warning, u"UYARI"_s))
        return;
    const Database &db = session.sharedConnection;
    Transaction unit(db);
    if (!unit.isActive()) {
        say(u"Veritabanı işlemi başlatılamadı."_s, Icon::Critical, u"HATA"_s);
        return;
    }
    const ExecResult r = db.exec(statement);
    if (!r.ok) {
        unit.rollback();
        say(r.error, Icon::Critical, u"HATA"_s);
        return;
    }
    const bool keep = askYes(u"%1 kayıt değişti. Değişiklikler kaydedilsin mi?"_s.arg(r.rowsAffected),
                             Answer::No, Icon::Warning, u"UYARI"_s);
    const bool committed = keep && unit.commit();
    if (!committed)
        unit.rollback();
    WriteUserLog(session, u"AYARLAR"_s, statement.left(100), committed ? u"SQL"_s : u"SQL İPTAL"_s, 0, {}, 0);
    if (committed)
        say(u"tamam"_s, Icon::None, u"MESAJ"_s);
    else if (keep)
        say(u"Değişiklikler kaydedilemedi."_s, Icon::Critical, u"HATA"_s);
}

} // namespace zepo::maintenance
