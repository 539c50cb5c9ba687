#include "ops/daily/operation_save.h"

#include "core/data_events.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/user_log.h"

namespace zepo::ops {

using namespace Qt::StringLiterals;

namespace {

const QString page = u"ARAÇ OPERASYON"_s;

// Apostrophes and line ends of typed texts break the reports that quote them.
QString cleaned(const QString &text)
{
    QString t = text;
    t.remove(u'\'');
    t = t.trimmed();
    t.remove(u'\r');
    return t.trimmed();
}

QVariantMap storedValues(const QDate &day, const OperationDayRow &r)
{
    return {{u"tarih"_s, dayParam(day)},
            {u"fis"_s, r.voucher},
            {u"plaka"_s, r.plate},
            {u"ano"_s, moneyParam(r.vehicleNo)},
            {u"calisma_yeri"_s, r.site},
            {u"yapilan_is"_s, r.work},
            {u"bas_saat"_s, r.start},
            {u"bit_saat"_s, r.end},
            {u"cari_kod"_s, r.account},
            {u"tutar"_s, moneyParam(r.amount)},
            {u"tahsilat"_s, moneyParam(r.collected)},
            {u"kira_fisno"_s, r.hireVoucher},
            {u"kira_kod"_s, r.hireAccount},
            {u"kira_tutar"_s, moneyParam(r.hireAmount)}};
}

} // namespace

SaveResult SaveOperationRows(const Session &session, const QDate &day, QList<OperationDayRow> &rows,
                             DayMode mode, const CrewDay &crew)
{
    SaveResult result;
    if (mode == DayMode::Viewing || rows.isEmpty())
        return result;
    const Database &firm = session.firmConnection;
    const qint64 target = mode == DayMode::Correction ? rows.first().id : 0;
    for (int i = 0; i < rows.size(); ++i) {
        const OperationDayRow &r = rows.at(i);
        if (!r.plate.isEmpty() && (r.start.trimmed().size() < 5 || r.end.trimmed().size() < 5)) {
            result.cursor = {i, 2};
            say(u"Saat Girin!"_s, Icon::Critical, QString());
            return result;
        }
        QString error;
        if (voucherUsedOn(firm, r.voucher, target, &error) || !error.isEmpty()) {
            say(error.isEmpty() ? u"Bu Fiş Numarası Önceden Kaydedilmiş!"_s : error, Icon::Critical,
                u"Uyarı"_s);
            return result;
        }
        for (int j = 0; j < rows.size(); ++j)
            if (j != i && rows.at(j).voucher == r.voucher) {
                result.cursor = {i, 0};
                return result;
            }
    }
    if (mode == DayMode::Correction) {
        const Scalar there = firm.scalar(u"SELECT id FROM arac_operasyon WHERE id = ?"_s, {target});
        if (!there.found) {
            say(there.ok() ? u"Kayıt Silinmiş !"_s : there.error, Icon::None, QString());
            return result;
        }
    }
    for (OperationDayRow &r : rows) {
        r.voucher = cleaned(r.voucher);
        r.site = cleaned(r.site);
        r.work = cleaned(r.work);
    }
    const QString error = transact(firm, [&]() -> QString {
        for (const OperationDayRow &r : rows) {
            if (r.voucher.isEmpty())
                continue;
            const ExecResult done = mode == DayMode::Correction
                ? firm.updateRow(u"arac_operasyon"_s, storedValues(day, r), {{u"id"_s, target}})
                : firm.insertRow(u"arac_operasyon"_s, storedValues(day, r));
            if (!done)
                return done.error;
        }
        return WriteCrewDayRows(firm, day, crew);
    });
    if (!error.isEmpty()) {
        say(u"Kayıt Yapılamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
        return result;
    }
    dataEvents().tellCardChanged(u"arac_operasyon"_s, day.toString(Qt::ISODate));
    say(u"Kaydedildi."_s, Icon::Information, u"Mesaj"_s);
    result.saved = true;
    return result;
}

bool DeleteOperationRow(const Session &session, const QDate &day, const OperationDayRow &row, DayMode mode,
                        bool onlyRow)
{
    if (!row.posted.isEmpty() || !row.invoiced.isEmpty()) {
        say(u"Sonuçlanmış Operasyon Buradan Silinmez!"_s, Icon::Critical, u"Uyarı"_s);
        return false;
    }
    if (mode == DayMode::Correction)
        return false;
    if (!askYes(u"Seçilen Satır Silinecektir! Onaylıyor Musunuz?"_s, Answer::No, Icon::Warning, u"Uyarı"_s))
        return false;
    if (mode == DayMode::Viewing) {
        const Database &firm = session.firmConnection;
        const DayRange range = dayRange(day);
        const QString dayCrew
            = u" FROM arac_personel WHERE "_s + DayRange::condition(u"tarih"_s) + u" AND "_s + dayCrewRows;
        const QString error = transact(firm, [&]() -> QString {
            if (const ExecResult done
                = firm.exec(u"DELETE FROM arac_operasyon WHERE id = ? AND "_s + dayOperationRows, {row.id});
                !done)
                return done.error;
            if (onlyRow) {
                const ExecResult done = firm.exec(u"DELETE"_s + dayCrew, range.params());
                return done ? QString() : done.error;
            }
            // Only the ids of day crew rows, so that the slot updates cannot reach a voucher's crew.
            const QString slot = row.voucher.left(crewSlotWidth);
            for (int s = 1; s <= crewSlots; ++s) {
                QVariantList params {slot};
                params << range.params();
                const ExecResult done
                    = firm.exec(u"UPDATE arac_personel SET f%1 = '' WHERE f%1 = ? AND id IN "
                                u"(SELECT id"_s.arg(s)
                                    + dayCrew + u")"_s,
                                params);
                if (!done)
                    return done.error;
            }
            return QString();
        });
        if (!error.isEmpty()) {
            say(u"Kayıt Silinemedi!\n"_s + error, Icon::Critical, u"Uyarı"_s);
            return false;
        }
        dataEvents().tellCardChanged(u"arac_operasyon"_s, day.toString(Qt::ISODate));
    }
    WriteUserLog(session, page, row.voucher + u' ' + row.plate + u' ' + row.accountTitle.left(50), u"SİL"_s,
                 row.id, row.plate, moneyParam(row.amount));
    return true;
}

} // namespace zepo::ops
