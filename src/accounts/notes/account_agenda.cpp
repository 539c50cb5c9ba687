#include "accounts/notes/account_agenda.h"

#include "core/db/params.h"

using namespace Qt::StringLiterals;

namespace zepo {

namespace {

const QString columns = u"kno, tarih, ack, vade, durum"_s;

AccountAgendaItem itemOf(const Row &r)
{
    return {ToMoney(r[0]), dateOf(r[1]), r[2].toString(), dateOf(r[3]), r[4].toInt()};
}

} // namespace

QString agendaStateText(int durum)
{
    switch (durum) {
    case int(AgendaState::Open):
        return u"-"_s;
    case int(AgendaState::Done):
        return u"TAMAM"_s;
    case int(AgendaState::CarriedOver):
        return u"DEVİR"_s;
    }
    return {};
}

QList<AccountAgendaItem> FillAgenda(const Database &shared, const QString &account, QString *error)
{
    const Rows rows
        = shared.rows(u"SELECT %1 FROM ajanda WHERE kod = ? ORDER BY tarih, kno"_s.arg(columns), {account});
    if (error)
        *error = rows.error;
    QList<AccountAgendaItem> items;
    items.reserve(rows.size());
    for (const Row &r : rows)
        items << itemOf(r);
    return items;
}

std::optional<AccountAgendaItem> agendaItem(const Database &shared, const QString &account, Money number,
                                            QString *error)
{
    const Rows rows = shared.rows(u"SELECT %1 FROM ajanda WHERE kod = ? AND kno = ? LIMIT 1"_s.arg(columns),
                                  {account, moneyParam(number)});
    if (error)
        *error = rows.error;
    if (rows.isEmpty())
        return std::nullopt;
    return itemOf(rows.first());
}

bool agendaEntryAcceptable(const AgendaEntry &entry)
{
    return entry.meeting.isValid() && entry.followUp.isValid() && entry.followUp >= entry.meeting;
}

QString SaveAgendaItem(const Database &shared, const AgendaEntry &e)
{
    if (!agendaEntryAcceptable(e) || e.account.isEmpty())
        return {};
    return transact(shared, [&]() -> QString {
        if (!e.number.isZero()) {
            const ExecResult r
                = shared.exec(u"UPDATE ajanda SET ack = ?, vade = ?, durum = ? WHERE kod = ? AND kno = ?"_s,
                              {e.text, dayParam(e.followUp), int(e.state), e.account, moneyParam(e.number)});
            return r.error;
        }
        // Two workstations adding at once on the server would both read one highest number;
        // SQLite's write lock already orders them.
        if (shared.engine() == Engine::PostgreSQL) {
            const ExecResult locked = shared.exec(u"LOCK TABLE ajanda IN SHARE ROW EXCLUSIVE MODE"_s);
            if (!locked)
                return locked.error;
        }
        const Scalar highest = shared.scalar(u"SELECT max(kno) FROM ajanda"_s);
        if (!highest.ok())
            return highest.error;
        const Money number = ToMoney(highest.value) + Money::fromInt(1);
        const Scalar firstOpen = shared.scalar(u"SELECT min(kno) FROM ajanda WHERE durum = ? AND kod = ?"_s,
                                               {int(AgendaState::Open), e.account});
        if (!firstOpen.ok())
            return firstOpen.error;
        if (!firstOpen.isNull()) {
            const ExecResult r = shared.exec(u"UPDATE ajanda SET durum = ? WHERE kod = ? AND kno = ?"_s,
                                             {int(AgendaState::CarriedOver), e.account, firstOpen.value});
            if (!r)
                return r.error;
        }
        const Scalar branch = shared.scalar(u"SELECT b1 FROM musteri WHERE musterino = ?"_s, {e.account});
        if (!branch.ok())
            return branch.error;
        return shared
            .insertRow(u"ajanda"_s,
                       {{u"kno"_s, moneyParam(number)},
                        {u"kod"_s, e.account},
                        {u"tarih"_s, dayParam(e.meeting)},
                        {u"ack"_s, e.text},
                        {u"vade"_s, dayParam(e.followUp)},
                        {u"durum"_s, int(e.state)},
                        {u"s1"_s, moneyParam(Money())},
                        {u"s2"_s, moneyParam(Money())},
                        {u"b1"_s, branch.toString()},
                        {u"b2"_s, e.title}},
                       Fit::CutTexts)
            .error;
    });
}

QString DeleteAgendaItem(const Database &shared, const QString &account, Money number)
{
    return shared.exec(u"DELETE FROM ajanda WHERE kod = ? AND kno = ?"_s, {account, moneyParam(number)})
        .error;
}

} // namespace zepo
