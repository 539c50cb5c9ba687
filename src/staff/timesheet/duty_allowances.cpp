#include "staff/timesheet/duty_allowances.h"

#include "core/dialogs.h"
#include "postings/card_movements.h"
#include "postings/posting.h"
#include "staff/staff_credits.h"
#include "staff/timesheet/timesheet.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace zepo::staff {

namespace {

// The mark of a period row; the till keeps its open sale in the same table under "0".
const QString kPeriodMark = u"-"_s;
const QString kTravel = u"HARCIRAH"_s;
const QString kPocket = u"HARÇLIK"_s;

} // namespace

QStringList dutyKinds()
{
    return {u"BAYRAM"_s, u"ŞEHİRDIŞI GÖREVİ"_s, u"DİĞER GÖREVLER"_s};
}

QList<DutyStaff> dutyStaffChoices(const Database &shared, QString *error)
{
    QList<DutyStaff> out;
    QSqlQuery q = shared.query(u"SELECT kod, ad, grup FROM personeltanit WHERE uyruk <> ? ORDER BY ad"_s,
                               {u"Büro"_s}, error);
    while (q.next())
        out << DutyStaff {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    return out;
}

QList<DutyPeriod> dutyPeriods(const Database &firm, const Database &shared, QString *error)
{
    QList<DutyPeriod> out;
    QSqlQuery q
        = firm.query(u"SELECT id, mkod, tarih, tarih2, tutar, kno, ack, mad FROM rkasa WHERE islem = ? "
                     "ORDER BY tarih DESC, id DESC"_s,
                     {kPeriodMark}, error);
    while (q.next()) {
        DutyPeriod p;
        p.id = q.value(0).toLongLong();
        p.kind = q.value(1).toString();
        p.from = dateOf(q.value(2));
        p.to = dateOf(q.value(3));
        p.travel = ToMoney(q.value(4));
        p.pocket = ToMoney(q.value(5));
        p.text = q.value(6).toString();
        p.codes = q.value(7).toString();
        out << p;
    }
    for (DutyPeriod &p : out)
        p.names = padlar(shared, p.codes);
    return out;
}

StaffOutcome SaveDutyAllowance(const StaffWork &w, const DutyAllowance &a)
{
    QString codes = u"-"_s;
    for (const DutyStaff &s : a.staff)
        if (s.marked)
            codes += s.code + u'-';
    if (codes == u"-"_s)
        return creditOutcome(StaffOutcome::Kind::Refused, u"Personel Seçilmemiş!"_s);
    if (!a.from.isValid() || !a.to.isValid() || a.to < a.from)
        return creditOutcome(StaffOutcome::Kind::Refused, u"Tarihleri Kontrol Edin!"_s);
    if (const auto stop = creditGuard(w, a.from))
        return *stop;
    const Money travel = ToMoney(a.travel), pocket = ToMoney(a.pocket);

    const postings::PostingContext context = creditContext(w);
    postings::PostingPlan plan;
    plan.writer = PostingWriter::StaffPay;
    plan.size.rows = int(a.staff.size());
    plan.writesFirm = true;
    const postings::PostingOutcome booked = postings::book(
        context, plan,
        [&](const PostingNumbers &drawn, const Database &firm, const Database &) -> postings::DraftOrStop {
            // The period first: its identity ties the allowances to it.
            const Rows added = firm.rows(u"INSERT INTO rkasa (mkod, mad, mskod, msad, islem, tutar, ack, "
                                         u"belge, tarih, kno, fis, tarih2) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"_s,
                                         {a.kind.left(30), codes.left(150), u"-"_s, a.text.left(150),
                                          kPeriodMark, QVariant::fromValue(travel), a.text.left(100), u"-"_s,
                                          a.from, QVariant::fromValue(pocket), u"-"_s, a.to});
            if (!added.ok() || added.isEmpty())
                return postings::PostingOutcome::failed(added.error);
            const QString id = QString::number(added.first().value(0).toLongLong());
            const qint64 base = drawn.before.value(u"mhkno"_s);
            postings::PostingDraft d;
            d.number = PostingNo(base + 1);
            d.date = a.from;
            d.kind = u"PERSONEL"_s;
            for (qsizetype i = 0; i < a.staff.size(); ++i) {
                const DutyStaff &s = a.staff[i];
                if (!s.marked)
                    continue;
                const PostingNo n(base + i + 1);
                for (const auto &[kind, amount] :
                     {std::pair {kTravel, travel}, std::pair {kPocket, pocket}}) {
                    if (amount <= Money())
                        continue;
                    postings::StaffRow r;
                    r.staffCode = s.code;
                    r.staffName = s.name;
                    r.branch = s.branch;
                    r.date = a.from;
                    r.slipNumber = id;
                    r.operation = kind;
                    r.text = a.kind + u" - "_s + kind + u' ' + a.text.left(50);
                    r.amount = amount;
                    r.amountText = id;
                    r.posting = n;
                    r.code = u"G-%1-0-0-%2"_s.arg(n.value()).arg(s.code);
                    r.mark = u"0"_s;
                    r.credit = true;
                    d.otherWrites << postings::staffWrite(r);
                }
            }
            return d;
        });
    const StaffOutcome o = creditBooked(booked, u"Kayıt Yapılamadı!"_s);
    if (o.done())
        say(u"Kaydedildi."_s, Icon::Information, u"Mesaj"_s);
    return o;
}

StaffOutcome DeleteDutyAllowance(const StaffWork &w, const DutyPeriod &p)
{
    if (p.id <= 0)
        return creditOutcome(StaffOutcome::Kind::Ignored);
    if (const auto stop = creditGuard(w, p.from))
        return *stop;
    for (int i = 0; i < 3; ++i)
        if (!askYes(u"Seçilen Görev / Bayram Silinecektir! Devam Etmek İstiyor Musunuz?"_s, Answer::No,
                    Icon::Warning, u"Uyarı"_s))
            return creditOutcome(StaffOutcome::Kind::Ignored);
    // Identities repeat across the firms of one shared database: the period's staff and first
    // day pick out its own allowances.
    QStringList staffCodes;
    for (const QString &c : p.codes.split(u'-', Qt::SkipEmptyParts))
        staffCodes << c;
    const QString failed
        = postAcross(w.firm, w.shared, [&](const Database &firm, const Database &shared) -> QString {
              if (QString e = lockPostingCounters(shared); !e.isEmpty())
                  return e;
              const ExecResult gone
                  = firm.exec(u"DELETE FROM rkasa WHERE id = ? AND islem = ?"_s, {p.id, kPeriodMark});
              if (!gone.ok)
                  return gone.error;
              return postings::removeStaffAllowances(shared, {kTravel, kPocket}, QString::number(p.id),
                                                     staffCodes, p.from);
          });
    if (!failed.isEmpty())
        return creditOutcome(StaffOutcome::Kind::Failed, u"Kayıt Silinemedi!\n"_s + failed);
    say(u"Kayıt Silindi."_s, Icon::Information, u"Tamam"_s);
    return creditOutcome(StaffOutcome::Kind::Done);
}

} // namespace zepo::staff
