#include "core/backup/maintenance.h"

#include "core/backup/care_target.h"
#include "core/dialogs.h"
#include "core/recalc/balances.h"
#include "core/routines.h"
#include "core/wait_window.h"
#include "core/db/server_admin.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace zepo {

namespace {

struct Step
{
    QString sql;
    QVariantList params;
    int *removed = nullptr; // rows affected are counted here
};

bool runSteps(const Database &db, const QList<Step> &steps, QString *error)
{
    const QString failed = transact(db, [&] {
        for (const Step &step : steps) {
            const ExecResult r = db.exec(step.sql, step.params);
            if (!r.ok)
                return r.error;
            if (step.removed)
                *step.removed = r.rowsAffected;
        }
        return QString();
    });
    if (!failed.isEmpty() && error)
        *error = failed;
    return failed.isEmpty();
}

} // namespace

bool cleanFirmData(const Database &firm, const Database &shared, MaintenanceCounts *counts, QString *error)
{
    MaintenanceCounts local;
    MaintenanceCounts &c = counts ? *counts : local;
    c = {};
    const QString dash = u"-"_s;
    const QString fatno = firm.dialect().right(u"fatno"_s, u"14"_s);
    // The firm's transaction ends before the shared one starts: both may be one database.
    return runSteps(
               firm,
               {
                   {u"UPDATE datalar SET seri = ? WHERE seri IS NULL"_s, {dash}},
                   {u"UPDATE datalar SET b1 = ? WHERE b1 IS NULL"_s, {dash}},
                   {u"UPDATE evrakstok SET belge = ? WHERE belge IS NULL"_s, {dash}},
                   {u"UPDATE datalar SET fatno = %1 WHERE fatno IS NOT NULL"_s.arg(fatno), {}},
                   {u"DELETE FROM datalar WHERE NOT EXISTS (SELECT 1 FROM detay WHERE detay.evr = datalar.evr)"_s,
                    {},
                    &c.invoiceHeadersRemoved},
                   {u"DELETE FROM detay WHERE NOT EXISTS (SELECT 1 FROM datalar WHERE datalar.evr = detay.evr)"_s,
                    {},
                    &c.invoiceLinesRemoved},
               },
               error)
        && runSteps(shared,
                    {
                        {u"UPDATE evraklar SET belge = ? WHERE belge IS NULL"_s, {dash}},
                        // A movement without a code names no bank, so it cannot name a lost one.
                        {u"DELETE FROM bankahareket WHERE bankakodu IS NOT NULL AND NOT EXISTS "
                         "(SELECT 1 FROM bankatanit WHERE bankatanit.bankakodu = bankahareket.bankakodu)"_s,
                         {},
                         &c.bankMovementsRemoved},
                    },
                    error);
}

QString maintenanceReport(const MaintenanceCounts &counts)
{
    return u"Satırı Olmayan Fatura: %1 Kayıt Silindi\n"
           u"Faturası Olmayan Fatura Satırı: %2 Kayıt Silindi\n"
           u"Kartı Olmayan Banka Hareketi: %3 Kayıt Silindi"_s.arg(counts.invoiceHeadersRemoved)
               .arg(counts.invoiceLinesRemoved)
               .arg(counts.bankMovementsRemoved);
}

namespace {

QString heldTablesSaid(const QStringList &held)
{
    return u"Başka bir oturumun kilidindeki %1 %2 bakımı yapılmadan geçildi, diğer tabloların bakımı "
           u"yapıldı. "
           u"O iş bitince Dosya Bakımı yeniden yapılabilir."_s.arg(
               held.join(u", "_s), held.size() > 1 ? u"tablolarının"_s : u"tablosunun"_s);
}

} // namespace

void MaintainFirmDatabase(const Session &session)
{
    if (ask(u"DOSYALARIN GENEL BAKIMI VE İNDEXİ YAPILACAKTIR! ONAYLIYOR MUSUNUZ ?"_s, Buttons::YesNo,
            Answer::No, Icon::Warning, u"UYARI"_s)
        != Answer::Yes)
        return;
    const CareTarget t = careTargetOf(session);
    MaintenanceCounts counts;
    bool cleaned = false;
    const auto failed = [&](const QString &why) {
        say(u"Dosya Bakımı Yapılamadı!\n"_s + why
                + (cleaned ? u"\n\n"_s + maintenanceReport(counts) : QString()),
            Icon::Critical, u"UYARI"_s);
    };
    QString error;
    {
        WaitWindow wait;
        ApplyRegionalSettings();
        if (!cleanFirmData(t.firm, t.shared, &counts, &error))
            return failed(error);
        cleaned = true;
    }
    // The recalculation shows and unloads the wait window itself.
    if (!RecalcAllBalances(session, &error))
        return failed(error);
    QStringList held;
    {
        WaitWindow wait;
        if (!ServerAdmin::create(t.firm.engine())->shrinkDatabase(t.firm, &error, &held))
            return failed(error);
    }
    if (held.isEmpty())
        return say(u"Dosya Bakımı Tamamlandı.\n"_s + maintenanceReport(counts), Icon::Information,
                   u"Mesaj"_s);
    say(u"Dosya Bakımı Tamamlandı.\n"_s + maintenanceReport(counts) + u"\n\n"_s + heldTablesSaid(held),
        Icon::Warning, u"UYARI"_s);
}

} // namespace zepo
