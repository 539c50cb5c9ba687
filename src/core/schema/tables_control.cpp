// Firm parameters, record-number counters, the action log, SMS scenarios and the notebook.
#include "core/db/database.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "core/schema/table_fills.h"
#include "core/services.h"

namespace zepo::schema {

namespace {

QVariant amount(int value)
{
    return QVariant::fromValue(Money::fromInt(value));
}

void fillParameters(const Database &db)
{
    fillNulls(
        db, QStringLiteral("parametre"),
        {QStringLiteral("kira_kod"), QStringLiteral("kira_gelir_kod"), QStringLiteral("arac_yakit_stok_kod")},
        emptyText());
    fillNulls(db, QStringLiteral("parametre"), {QStringLiteral("efatura_kontrol_tarihi")}, midnight(today()));
    fillNulls(db, QStringLiteral("parametre"),
              {QStringLiteral("fatura_vade_ekleme"), QStringLiteral("standart_vade_gun")}, 0);
}

} // namespace

void declareControlTables(Registry &registry)
{
    {
        // Which installation's firm this database is (its identity and its master's name), which firm,
        // and the layout of the program that last updated it; a copy or a restore brings it along.
        Table t;
        t.name = QStringLiteral("firma_kimligi");
        t.home = Home::Firm;
        t.columns = {varchar(QStringLiteral("kurulum"), 40), varchar(QStringLiteral("firkod"), 50),
                     varchar(QStringLiteral("ana"), 64), integer(QStringLiteral("surum"))};
        registry.add(t);
    }
    {
        Table t;
        t.name = QStringLiteral("parametre");
        t.home = Home::Firm;
        t.columns = {money(QStringLiteral("afaiz")),  money(QStringLiteral("promosyon")),
                     money(QStringLiteral("kdv")),    varchar(QStringLiteral("dahilmi"), 100),
                     money(QStringLiteral("barkod")), money(QStringLiteral("plan")),
                     money(QStringLiteral("doviz")),  varchar(QStringLiteral("birim"), 100)};
        for (int i = 1; i <= 10; ++i)
            t.columns << money(QStringLiteral("b%1").arg(i));
        for (int i = 1; i <= 10; ++i)
            t.columns << varchar(QStringLiteral("s%1").arg(i), 50);
        t.columns << varchar(QStringLiteral("kira_kod"), 30).upgrade()
                  << varchar(QStringLiteral("kira_gelir_kod"), 30).upgrade()
                  << varchar(QStringLiteral("arac_yakit_stok_kod"), 30).upgrade()
                  << datetime(QStringLiteral("efatura_kontrol_tarihi")).upgrade()
                  << integer(QStringLiteral("fatura_vade_ekleme")).upgrade()
                  << integer(QStringLiteral("standart_vade_gun")).upgrade()
                  << money(QStringLiteral("gecikme_faiz")).upgrade();
        QVariantMap row {{QStringLiteral("afaiz"), amount(24)},
                         {QStringLiteral("promosyon"), amount(20)},
                         {QStringLiteral("kdv"), amount(20)},
                         {QStringLiteral("dahilmi"), QStringLiteral("HAYIR")},
                         {QStringLiteral("barkod"), amount(1)},
                         {QStringLiteral("plan"), amount(0)},
                         {QStringLiteral("doviz"), amount(0)},
                         {QStringLiteral("birim"), QStringLiteral("c:\\vesko\\prg")}};
        for (int i = 1; i <= 10; ++i)
            row.insert(QStringLiteral("b%1").arg(i), amount(i == 2 || i == 3 ? 1 : 0));
        for (int i = 1; i <= 10; ++i)
            row.insert(QStringLiteral("s%1").arg(i),
                       i == 7 ? QStringLiteral("01/01/2000") : QStringLiteral("0"));
        t.seedRows = {row};
        t.fill = fillParameters;
        registry.add(t);
    }
    {
        Table t;
        t.name = QStringLiteral("kno");
        t.home = Home::Shared;
        QVariantMap row;
        for (const char *counter : {"mhkno", "ghkno", "gokno", "gskno", "kasakno", "cekkno", "bhkno",
                                    "maskno", "perkno", "d1kno", "d2kno", "d3kno"}) {
            t.columns << money(QString::fromLatin1(counter));
            row.insert(QString::fromLatin1(counter), amount(1));
        }
        for (int i = 1; i <= 3; ++i) {
            t.columns << varchar(QStringLiteral("b%1").arg(i), 50);
            row.insert(QStringLiteral("b%1").arg(i), QStringLiteral("1"));
        }
        t.columns << money(QStringLiteral("takskno")) << money(QStringLiteral("ftkno"))
                  << varchar(QStringLiteral("ftsonseri"), 20) << money(QStringLiteral("ftsonsayi"))
                  << money(QStringLiteral("ftdkno")) << money(QStringLiteral("fis"));
        row.insert(QStringLiteral("takskno"), amount(1));
        row.insert(QStringLiteral("ftkno"), amount(1));
        row.insert(QStringLiteral("ftsonseri"), QStringLiteral("A"));
        row.insert(QStringLiteral("ftsonsayi"), amount(0));
        row.insert(QStringLiteral("ftdkno"), amount(0));
        row.insert(QStringLiteral("fis"), amount(0));
        for (int i = 1; i <= 7; ++i) {
            t.columns << money(QStringLiteral("s%1").arg(i));
            row.insert(QStringLiteral("s%1").arg(i), amount(0));
        }
        t.columns << varchar(QStringLiteral("b4"), 50) << varchar(QStringLiteral("b5"), 150)
                  << varchar(QStringLiteral("b6"), 250);
        for (int i = 4; i <= 6; ++i)
            row.insert(QStringLiteral("b%1").arg(i), QStringLiteral("0"));
        t.seedRows = {row};
        registry.add(t);
    }
    {
        Table t;
        t.name = QStringLiteral("user_log");
        t.home = Home::Firm;
        t.columns = {varchar(QStringLiteral("kod"), 10),        datetime(QStringLiteral("tarih")),
                     varchar(QStringLiteral("sayfa"), 20),      money(QStringLiteral("islem_id")),
                     varchar(QStringLiteral("islem_ack"), 100), varchar(QStringLiteral("islem_tipi"), 10),
                     varchar(QStringLiteral("islem_kodu"), 20), money(QStringLiteral("islem_tutar"))};
        registry.add(t);
    }
    {
        // A posting across two databases: what one side holds of its pair until both have
        // committed (the other side's writes on SQLite, a mark on each side on PostgreSQL).
        Table t;
        t.name = QStringLiteral("kayit_karari");
        t.home = Home::Firm;
        t.columns = {varchar(QStringLiteral("cift"), 40).key(), varchar(QStringLiteral("hedef"), 128),
                     blob(QStringLiteral("komutlar")), datetime(QStringLiteral("tarih"))};
        registry.add(t);
    }
    {
        Table t;
        t.name = QStringLiteral("sms_senaryolar");
        t.home = Home::Firm;
        t.columns = {identity(QStringLiteral("id")),
                     integer(QStringLiteral("aktif")),
                     varchar(QStringLiteral("senaryo_ismi"), 50),
                     integer(QStringLiteral("vade")),
                     varchar(QStringLiteral("baslama"), 10),
                     varchar(QStringLiteral("bitis"), 10)};
        for (int i = 1; i <= 6; ++i)
            t.columns << varchar(QStringLiteral("no%1").arg(i), 20);
        t.columns << datetime(QStringLiteral("son_calisma")) << varchar(QStringLiteral("periyot"), 10)
                  << varchar(QStringLiteral("periyot_gun"), 10);
        registry.add(t);
    }
    {
        Table t;
        t.name = QStringLiteral("defter");
        t.home = Home::Firm;
        t.columns = {datetime(QStringLiteral("tarih")), varchar(QStringLiteral("ack"), 1000),
                     varchar(QStringLiteral("b1"), 100), money(QStringLiteral("s1"))};
        registry.add(t);
    }
    // The firm databases' copy of `doviz` has the master table's columns: the firm creation
    // list names `doviz`, and creation takes the master declaration for it.
}

} // namespace zepo::schema
