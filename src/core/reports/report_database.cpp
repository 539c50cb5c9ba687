#include "core/reports/report_database.h"

#include "core/money.h"
#include "core/paths.h"
#include "core/routines.h"

#include <QSqlRecord>

namespace zepo::reports {

namespace {

// Columns of each table; a trailing "$" marks an amount or quantity.
const char *const kTables[][2] = {
    {"mliste", "mad mlist mkod"},
    {"adtel", "kod ad firma adres tel1 tel2 tel3"},
    {"aorap", "donem vdtrh ack tah$ ode$ tahsilat$ odenen$ ttah$ tode$ durum"},
    {"asatrpt", "tur donem cins1 cins2 min1$ min2$ max1$ max2$ prc1$ prc2$ safi1$ safi2$ ttr1$ ttr2$"},
    {"flist", "no seri tarih firma tutar$ isk$ kdv$"},
    {"gislem",
     "tarih fis islem ack durum miktar$ fiyat$ fiyat2$ tutar$ stokg$ stokc$ bankag$ bankac$ masrafg$ "
     "masrafc$ odemeg$ odemec$ ortakg$ ortakc$ personelg$ personelc$ hepsig$ hepsic$"},
    {"gsatrp", "trh kod ad mik$ ort$ tutar$"},
    {"gsatrpt",
     "trh kod ad miktar$ fiyat$ tutar$ by$ bc$ oc$ og$ orc$ org$ pc$ mas$ tcek$ topg$ topc$ fark$ "
     "kodenen$ kogereken$"},
    {"hfat",
     "no seri tarih fkod fad fadres fvda fvno mkod mad madres mvda mvno skod sad mik$ fiy$ tutar$ isk$ "
     "iskf$ kdv$ kdvf$ aratop$ toplam$ toplam2$ gtop$ parca$ kap kalite hal rhmi$ rhfiyat$ rhtutar$ yanliz"},
    {"hrkrpt",
     "kod ad firma adres sehir tel1 tel2 tel3 dalacak$ dborc$ dbakiye$ sbakiye$ fis tarih ack qmik$ "
     "miktar$ borc$ alacak$ bakiye$"},
    {"irs",
     "kod ad adres vda vno ttarih ftarih skod sad miktar$ fiyat$ fiyat2$ tutar$ isk$ iskf$ kdv$ kdvf$ ksf "
     "aratop$ toplam$ top$ gtop$ nak$ nakkdv$ nakliyeci plaka talan kg$"},
    {"musba", "kod ad borc$ alacak$ bakiye$"},
    {"muslist", "kod ad firma cep bak bak3"},
    {"mustahar",
     "kod ad adres tarih evrak ack miktar$ fiyat$ parca$ borc$ alacak$ bakiye$ kesinti$ dborc$ "
     "dbakiye$ tborc$ talacak$ tbakiye$"},
    {"rapor",
     "fatno seri tarih sevktrh duzsaat firma adres sehir vda vno m_firma m_adres m_sehir m_vda m_vno "
     "s_kod s_ad miktar$ fiyat$ fiyat2$ tutar$ isk$ iskf$ kdv$ kdvf$ aratoplam$ toplam$ toplam2$ "
     "geneltoplam$ kurd$ gkur yalniz"},
    {"salis", "kod ad km$ sf1$ ttr$"},
    {"satis", "fis tarih islem nislem mkod mad pkod pad pmp tbn skod sad mik$ fiy$ tut$ ack sira vardiye"},
    {"satisrap",
     "kod ad firma kno a1$ a2$ a3$ a4$ a5$ a6$ a7$ a8$ a9$ a10$ a11$ a12$ a13$ a14$ a15$ a16$ a17$ "
     "a18$ a19$ a20$ a21$ a22$ a23$ a24$ a25$ a26$ a27$ a28$ a29$ a30$ a31$"},
    {"sdurum", "kod ad tgm$ tcm$ tgt$ tct$ km$ kt$"},
    {"sfiyat", "kod ad f1$ f2$ f3$"},
    {"sharrp",
     "kod ad tarih fis fno ino islem ilgili mik$ fiy$ tut$ isk$ kdv$ bp$ tgm$ tcm$ tgt$ tct$ km$ kt$ fark$"},
    {"tkdet",
     "kod ad firma adres tel fis trh vade tak tutar$ fy$ odenen$ kalan$ kalan2$ borc$ alacak$ bakiye$"},
    {"tktah", "tarih taktrh fad fadres ftel mad madres mevtel mistel tut$ bak$ vd"},
    {"çekler", "cno trh ad ack cdurum transfer tutar$"},
};

QList<schema::Table> declare()
{
    QList<schema::Table> tables;
    for (const auto &entry : kTables) {
        schema::Table t;
        t.name = QString::fromUtf8(entry[0]);
        t.home = schema::Home::Firm;
        for (const QString &word : QString::fromUtf8(entry[1]).split(u' ', Qt::SkipEmptyParts))
            t.columns << (word.endsWith(u'$') ? schema::money(word.chopped(1)) : schema::text(word));
        tables << t;
    }
    return tables;
}

} // namespace

const QList<schema::Table> &reportTables()
{
    static const QList<schema::Table> tables = declare();
    return tables;
}

const schema::Table *reportTable(const QString &name)
{
    for (const schema::Table &t : reportTables())
        if (t.name == name)
            return &t;
    return nullptr;
}

QString reportCellText(const schema::Table &table, const QString &column, const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    const schema::Column *c = table.column(column);
    if (c && c->type.type == ColumnType::Money)
        return ToMoney(value).format(2);
    return value.toString();
}

bool ensureReportTables(const Database &db, QString *error)
{
    for (const schema::Table &t : reportTables())
        if (!schema::ensureTable(db, t, error))
            return false;
    return true;
}

Database openReportDatabase()
{
    Database db = Database::openLocalFile(reportDatabaseFile());
    if (!db.isOpen() || !ensureReportTables(db))
        return db;
    // `mliste` keeps one row: its `mad` is the firm opened last.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM mliste")).toInt() == 0)
        db.exec(QStringLiteral("INSERT INTO mliste (mad) VALUES (NULL)"));
    return db;
}

namespace {

// The report database, when `table` is one of its tables.
Database openTable(const QString &table, const schema::Table **declared, QString *error)
{
    *declared = reportTable(table);
    if (!*declared) {
        if (error)
            *error = QStringLiteral("Rapor tablosu yok: %1").arg(table);
        return Database();
    }
    Database db = openReportDatabase();
    if (!db.isOpen() && error)
        *error = QStringLiteral("Rapor veritabanı açılamadı: %1").arg(reportDatabaseFile());
    return db;
}

} // namespace

bool fillReportTable(const QString &table, const QList<QVariantMap> &rows, QString *error)
{
    return fillReportTables({{table, rows}}, error);
}

bool fillReportTables(const QList<std::pair<QString, QList<QVariantMap>>> &tables, QString *error)
{
    QList<const schema::Table *> declared;
    Database db;
    for (const auto &[table, rows] : tables) {
        const schema::Table *t = nullptr;
        db = openTable(table, &t, error);
        if (!db.isOpen())
            return false;
        declared << t;
    }
    if (!db.isOpen())
        return true;
    const QString failed = transact(db, [&] {
        for (qsizetype i = 0; i < tables.size(); ++i) {
            const ExecResult cleared
                = db.exec(QStringLiteral("DELETE FROM ") + db.dialect().quote(tables[i].first));
            if (!cleared)
                return cleared.error;
            for (QVariantMap row : tables[i].second) {
                // The report tables keep dates as the program writes them.
                for (QVariant &v : row) {
                    if (v.typeId() == QMetaType::QDate)
                        v = formatShortDate(v.toDate());
                    else if (v.typeId() == QMetaType::QDateTime)
                        v = formatShortDate(v.toDateTime().date());
                }
                const ExecResult r = db.insertRow(*declared[i], row);
                if (!r)
                    return r.error;
            }
        }
        return QString();
    });
    if (!failed.isEmpty() && error)
        *error = failed;
    return failed.isEmpty();
}

QList<QVariantMap> readReportTable(const QString &table, QString *error)
{
    QList<QVariantMap> out;
    const schema::Table *declared = nullptr;
    const Database db = openTable(table, &declared, error);
    if (!db.isOpen())
        return out;
    QSqlQuery q = db.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db.dialect().quote(table)),
                           {}, error);
    while (q.next()) {
        QVariantMap row;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            row.insert(rec.fieldName(i), q.value(i));
        out << row;
    }
    return out;
}

} // namespace zepo::reports
