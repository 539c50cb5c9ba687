#include "fuel/shift_definitions.h"

#include "core/numbers/counters.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/login_state.h"
#include "core/money.h"

namespace zepo::fuel {

using namespace Qt::StringLiterals;

namespace {

const QString noShift = u"-"_s;

// A save that stops on purpose, told apart from a failed statement.
const QString nameInUse = u"Bu isimle vardiya mevcut."_s;

QString releaseShiftStaff(const Database &shared, const QString &name, const QString &branch)
{
    QString sql = u"UPDATE personeltanit SET sehir = ? WHERE sehir = ?"_s;
    QVariantList params {noShift, name};
    if (!branch.isEmpty() && branch != noShift) {
        sql += u" AND grup = ?"_s;
        params << branch;
    }
    return shared.exec(sql, params).error;
}

} // namespace

QString enteredShiftName(const QString &typed)
{
    return enteredCardName(typed, shiftNameLength);
}

CardResult SaveShiftDefinition(const Session &session, const ShiftDefinition &shift, CardMode mode)
{
    CardResult result;
    const QString name = enteredShiftName(shift.name);
    if (FirmWriteLock(session) || name.isEmpty())
        return result;

    QStringList members;
    for (const ShiftStaff &s : shift.staff)
        if (!s.code.trimmed().isEmpty() && !s.name.trimmed().isEmpty())
            members << s.code.trimmed();
    if (!shift.supervisorCode.trimmed().isEmpty())
        members << shift.supervisorCode.trimmed();
    members.removeDuplicates();

    const QString error = postAcross(
        session.firmConnection, session.sharedConnection, [&](const Database &firm, const Database &shared) {
            // Drawn before the name is checked: the counters row stays locked until the commit,
            // so two stations saving one name meet there and the second sees the first's shift.
            if (mode == CardMode::New) {
                const DrawnNumbers drawn = drawNumbers(firm, {{u"vkno"_s, 1}}, stationCounters());
                if (!drawn.ok())
                    return drawn.error;
                result.number = drawn.values.first();
            }
            const Rows existing = firm.rows(u"SELECT kno FROM vardiye WHERE ad = ?"_s, {name});
            if (!existing.ok())
                return existing.error;
            if (mode == CardMode::New) {
                if (!existing.isEmpty())
                    return nameInUse;
            } else {
                if (existing.isEmpty())
                    return u"Vardiya kaydı bulunamadı!"_s;
                result.number = ToMoney(existing.first().value(0)).wholePart();
                if (QString e = releaseShiftStaff(shared, name, session.firmBranch); !e.isEmpty())
                    return e;
            }
            const QVariantMap row {{u"kod"_s, u"0"_s},
                                   {u"ad"_s, name},
                                   {u"saat"_s, u"0"_s},
                                   {u"pkod"_s, shift.supervisorCode.trimmed()},
                                   {u"pad"_s, shift.supervisorName.trimmed()},
                                   {u"kno"_s, moneyParam(Money::fromInt(result.number))}};
            const ExecResult written = mode == CardMode::New
                ? firm.insertRow(u"vardiye"_s, row)
                : firm.updateRow(u"vardiye"_s, row, {{u"ad"_s, name}});
            if (!written.ok)
                return written.error;
            if (members.isEmpty())
                return QString();
            // A member of another shift moves to this one: a card holds one shift.
            QStringList marks(members.size(), u"?"_s);
            QVariantList params {name};
            for (const QString &code : std::as_const(members))
                params << code;
            return shared
                .exec(u"UPDATE personeltanit SET sehir = ? WHERE kod IN (%1)"_s.arg(marks.join(u", "_s)),
                      params)
                .error;
        });
    return settled(error, nameInUse, result);
}

CardResult DeleteShiftDefinition(const Session &session, const QString &name)
{
    CardResult result;
    if (FirmWriteLock(session) || name.isEmpty())
        return result;
    if (!confirmedDelete(u"SEÇİLEN VARDİYE KAYDI SİLİNECEKTİR! ONAYLIYOR MUSUNUZ ?"_s, 1))
        return result;
    const QString error = postAcross(
        session.firmConnection, session.sharedConnection, [&](const Database &firm, const Database &shared) {
            if (QString e = firm.exec(u"DELETE FROM vardiye WHERE ad = ?"_s, {name}).error; !e.isEmpty())
                return e;
            return releaseShiftStaff(shared, name, QString());
        });
    return settled(error, {}, result);
}

QStringList shiftNames(const Database &firm)
{
    QStringList names;
    for (const Row &r : firm.rows(u"SELECT ad FROM vardiye ORDER BY kno"_s))
        names << r.value(0).toString();
    return names;
}

ShiftCard loadShift(const Database &firm, const Database &shared, const QString &name)
{
    ShiftCard card;
    const Rows found = firm.rows(u"SELECT ad, pkod, pad, kno FROM vardiye WHERE ad = ?"_s, {name});
    if (found.isEmpty())
        return card;
    const Row &r = found.first();
    card.shift = {r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), {}};
    card.number = ToMoney(r.value(3)).wholePart();
    for (const Row &m :
         shared.rows(u"SELECT kod, ad, tel, ceptel, bakiye FROM personeltanit WHERE sehir = ? ORDER BY id"_s,
                     {name})) {
        card.members << ShiftMember {m.value(0).toString(), m.value(1).toString(), m.value(2).toString(),
                                     m.value(3).toString(), ToMoney(m.value(4))};
        card.shift.staff << ShiftStaff {card.members.last().code, card.members.last().name};
    }
    return card;
}

} // namespace zepo::fuel
