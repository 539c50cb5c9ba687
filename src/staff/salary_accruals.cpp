#include "staff/salary_accruals.h"

#include "core/dialogs.h"
#include "postings/card_movements.h"
#include "postings/posting.h"
#include "staff/staff_credits.h"

#include <QHash>
#include <QLocale>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace zepo::staff {

namespace {

const QString kAllowanceEnding = u" ASG.GEÇ.İND."_s;

// The branch the lists and the cancel keep to; empty for a firm without branches.
QString branchOf(const QString &firmBranch)
{
    return firmBranch == u"-"_s ? QString() : firmBranch;
}

QString describe(const QString &basis, const QDate &period, const QString &monthly)
{
    if (basis == u"AYLIK"_s)
        return salaryPeriodText(period) + monthly;
    if (basis == u"GÜNLÜK"_s)
        return u"GÜNLÜK ÜCRET"_s;
    if (basis == u"HAFTALIK"_s)
        return u"HAFTALIK ÜCRET"_s;
    return {};
}

struct Accrual
{
    QString operation; // islem
    QString monthly; // what follows the period text of a monthly-paid member's description
    QString mark; // mtar
    PostingWriter writer;
    QString question;
    bool allowance = false;
};

StaffOutcome accrue(const StaffWork &w, const QList<SalaryScheduleRow> &schedule, const QStringList &marked,
                    const QDate &period, const QDate &postingDate, const Accrual &kind)
{
    if (marked.isEmpty())
        return creditOutcome(StaffOutcome::Kind::Ignored);
    if (period.month() != postingDate.month() || period.year() != postingDate.year())
        return creditOutcome(StaffOutcome::Kind::Refused,
                             u"SEÇİLEN MAAŞ DÖNEMİ İLE HESAPLARA İŞLENEN TARİH FARKLI AY OLAMAZ!"_s,
                             u"UYARI"_s);
    if (const auto stop = creditGuard(w, postingDate))
        return *stop;
    if (!askYes(kind.question, Answer::No, Icon::Warning, u"UYARI"_s))
        return creditOutcome(StaffOutcome::Kind::Ignored);

    // Salaries go in schedule order, allowances in marking order.
    QList<const SalaryScheduleRow *> rows;
    if (kind.allowance) {
        for (const QString &code : marked)
            for (const SalaryScheduleRow &r : schedule)
                if (r.code == code) {
                    rows << &r;
                    break;
                }
    } else {
        for (const SalaryScheduleRow &r : schedule)
            if (marked.contains(r.code))
                rows << &r;
    }
    const postings::PostingContext context = creditContext(w);
    postings::PostingPlan plan;
    plan.writer = kind.writer;
    plan.size.rows = int(kind.allowance ? marked.size() : schedule.size());
    const QString counter = u"mhkno"_s;
    const postings::PostingOutcome booked = postings::book(
        context, plan,
        [&](const PostingNumbers &drawn, const Database &, const Database &shared) -> postings::DraftOrStop {
            const Rows cards = shared.rows(u"SELECT kod, ad, grup, maas, kan, maastak FROM personeltanit"_s);
            if (!cards.ok())
                return postings::PostingOutcome::failed(cards.error);
            QHash<QString, Row> cardOf;
            for (const Row &c : cards)
                cardOf.insert(c.value(0).toString(), c);
            qint64 next = drawn.before.value(counter);
            postings::PostingDraft d;
            d.number = PostingNo(next + 1);
            d.date = postingDate;
            d.kind = u"PERSONEL"_s;
            for (const SalaryScheduleRow *r : std::as_const(rows)) {
                const auto card = cardOf.constFind(r->code);
                if (card == cardOf.cend())
                    return postings::PostingOutcome::refused(
                        0, r->code + u" Kodlu Personel Kartı Bulunamadı! Kayıt Yapılmadı."_s, Icon::Critical,
                        u"UYARI"_s);
                // The allowance is tested on the salary as listed, the salary on the card.
                const Money salary = kind.allowance ? r->salary : ToMoney(card->value(3));
                if (salary.isZero())
                    continue;
                const Money amount = kind.allowance ? ToMoney(card->value(4)) : salary;
                const PostingNo n(++next);
                postings::StaffRow s;
                s.staffCode = r->code;
                s.staffName = card->value(1).toString();
                s.branch = card->value(2).toString();
                s.date = postingDate;
                s.slipNumber = salarySlip;
                s.operation = kind.operation;
                s.text = describe(card->value(5).toString(), period, kind.monthly);
                s.amount = amount;
                s.amountText = amount.format(w.amountDecimals);
                s.posting = n;
                s.code = u"G-%1-0-0-%2"_s.arg(n.value()).arg(r->code);
                s.mark = kind.mark;
                s.credit = true;
                d.otherWrites << postings::staffWrite(s);
            }
            return d;
        });
    return creditBooked(booked, u"Kayıt Yapılamadı!"_s);
}

} // namespace

QString salaryPeriodText(const QDate &period)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(period, u"MMMM & yyyy"_s);
}

QList<SalaryScheduleRow> FillSalarySchedule(const Database &shared, const QString &firmBranch, QString *error)
{
    const bool own = firmBranch != u"-"_s && firmBranch != u"MERKEZ"_s;
    QSqlQuery q = shared.query(u"SELECT kod, ad, maastak, maas, kan FROM personeltanit"_s
                                   + (own ? u" WHERE grup = ?"_s : QString()) + u" ORDER BY ad"_s,
                               own ? QVariantList {firmBranch} : QVariantList {}, error);
    QList<SalaryScheduleRow> out;
    while (q.next())
        out << SalaryScheduleRow {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                  ToMoney(q.value(3)), ToMoney(q.value(4))};
    return out;
}

QList<PostedSalary> FillPostedSalaries(const Database &shared, const QString &firmBranch, const QDate &period,
                                       QString *error)
{
    const QDate first(period.year(), period.month(), 1);
    const QString branch = branchOf(firmBranch);
    QVariantList params {salarySlip, first, first.addMonths(1)};
    if (!branch.isEmpty())
        params << branch;
    QSqlQuery q = shared.query(u"SELECT ad, SUM(tutar) FROM personelhareket WHERE fis = ? AND tarih >= ? AND "
                               "tarih < ?"_s
                                   + (branch.isEmpty() ? QString() : u" AND grup = ?"_s)
                                   + u" GROUP BY ad ORDER BY ad"_s,
                               params, error);
    QList<PostedSalary> out;
    while (q.next())
        out << PostedSalary {q.value(0).toString(), ToMoney(q.value(1))};
    return out;
}

QList<PostedAllowance> FillPostedAllowances(const Database &shared, const QString &firmBranch,
                                            const QDate &period, QString *error)
{
    const QString branch = branchOf(firmBranch);
    QVariantList params {salarySlip, salaryPeriodText(period) + kAllowanceEnding};
    if (!branch.isEmpty())
        params << branch;
    QSqlQuery q
        = shared.query(u"SELECT tarih, ad, ack, tutar, belge FROM personelhareket WHERE fis = ? AND ack = ?"_s
                           + (branch.isEmpty() ? QString() : u" AND grup = ?"_s) + u" ORDER BY ad, id"_s,
                       params, error);
    QList<PostedAllowance> out;
    while (q.next())
        out << PostedAllowance {dateOf(q.value(0)), q.value(1).toString(), q.value(2).toString(),
                                q.value(4).toString(), ToMoney(q.value(3))};
    return out;
}

StaffOutcome AccrueMonthlySalaries(const StaffWork &w, const QList<SalaryScheduleRow> &schedule,
                                   const QStringList &marked, const QDate &period, const QDate &postingDate)
{
    return accrue(w, schedule, marked, period, postingDate,
                  {staffKind::accrual, u" MAAŞI"_s, u"-"_s, PostingWriter::StaffPay,
                   u"SEÇİLEN PERSONELLERE MAAŞ TAHAKKUK EDİLECEKTİR !, ONAYLIYOR MUSUNUZ"_s, false});
}

StaffOutcome AccrueLivingAllowance(const StaffWork &w, const QList<SalaryScheduleRow> &schedule,
                                   const QStringList &marked, const QDate &period, const QDate &postingDate)
{
    return accrue(w, schedule, marked, period, postingDate,
                  {QString(), kAllowanceEnding, u"0"_s, PostingWriter::LivingAllowance,
                   u"SEÇİLEN PERSONELLERE ASGARİ GEÇİM İNDİRİMİ TAHAKKUK EDİLECEKTİR !, ONAYLIYOR MUSUNUZ"_s,
                   true});
}

StaffOutcome CancelMonthSalaries(const StaffWork &w, const QDate &period)
{
    const QDate first(period.year(), period.month(), 1);
    if (const auto stop = creditGuard(w, first))
        return *stop;
    for (int i = 0; i < 3; ++i)
        if (!askYes(u"Seçilen Aya Ait Maaşlar İptal Edilecektir! Onaylıyor Musunuz?"_s, Answer::No,
                    Icon::Warning, u"UYARI"_s))
            return creditOutcome(StaffOutcome::Kind::Ignored);
    const QString failed = transact(w.shared, [&]() -> QString {
        if (QString e = lockPostingCounters(w.shared); !e.isEmpty())
            return e;
        return postings::removeMonthSlipMovements(w.shared, salarySlip, first, branchOf(w.firmBranch));
    });
    if (!failed.isEmpty())
        return creditOutcome(StaffOutcome::Kind::Failed, u"Kayıt Silinemedi!\n"_s + failed);
    return creditOutcome(StaffOutcome::Kind::Done);
}

} // namespace zepo::staff
