#include "staff/timesheet/timesheet_posting.h"

#include "core/dialogs.h"
#include "core/recalc/balances.h"
#include "postings/card_movements.h"
#include "postings/posting.h"
#include "staff/staff_credits.h"
#include "staff/timesheet/timesheet_pay.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace zepo::staff {

namespace {

const QString kCreditEnding = u"Puantaj"_s;

// The stored rows of the month: a new one for a staff member without one, the hours, salary,
// overtime and pay of an existing one overwritten; days the month lacks are left alone.
postings::OtherWrite storedRowsWrite(const TimesheetMonth &m)
{
    return {false, [m](const Database &shared) -> QString {
                const QString inMonth = DayRange::condition(u"tarih"_s);
                const Rows had
                    = shared.rows(u"SELECT kod FROM puantaj WHERE "_s + inMonth, m.range().params());
                if (!had.ok())
                    return had.error;
                QSet<QString> stored;
                for (const Row &r : had)
                    stored.insert(r.value(0).toString());
                // The update of a stored row, made once for every row of the month; an older row
                // takes the month's date as every date is stored now.
                QString sets = u"tarih = ?, maas = ?, mesai = ?, tutar = ?"_s;
                for (int d = 1; d <= m.days(); ++d)
                    sets += u", g%1 = ?"_s.arg(d);
                QString error;
                QSqlQuery update = shared.prepare(
                    u"UPDATE puantaj SET "_s + sets + u" WHERE kod = ? AND "_s + inMonth, &error);
                if (!error.isEmpty())
                    return error;
                for (const TimesheetRow &r : m.rows) {
                    QVariantList values {dayParam(m.first), QVariant::fromValue(ToMoney(r.salary)),
                                         QVariant::fromValue(ToMoney(r.overtime)),
                                         QVariant::fromValue(ToMoney(r.pay))};
                    for (int d = 1; d <= m.days(); ++d)
                        values << QVariant::fromValue(r.hours(d));
                    if (stored.contains(r.code)) {
                        if (const ExecResult e
                            = Database::run(update, values << r.code << m.range().params(), shared);
                            !e.ok)
                            return e.error;
                        continue;
                    }
                    QVariantMap row {{u"kod"_s, r.code},         {u"ad"_s, r.name},
                                     {u"tarih"_s, values.at(0)}, {u"maas"_s, values.at(1)},
                                     {u"mesai"_s, values.at(2)}, {u"tutar"_s, values.at(3)}};
                    for (int d = 1; d <= m.days(); ++d)
                        row.insert(u"g%1"_s.arg(d), values.at(3 + d));
                    if (const ExecResult e = shared.insertRow(u"puantaj"_s, row, Fit::CutTexts); !e.ok)
                        return e.error;
                    stored.insert(r.code);
                }
                return {};
            }};
}

} // namespace

QString timesheetCreditText(const QDate &month)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(month, u"MMMM"_s) + u' '
        + QString::number(month.year()) + u" - Personel "_s + kCreditEnding;
}

StaffOutcome PostTimesheetPay(const StaffWork &w, TimesheetMonth &month, const QDate &today)
{
    if (month.view != TimesheetView::TotalHours || !month.first.isValid())
        return creditOutcome(StaffOutcome::Kind::Ignored);
    if (const auto stop = creditGuard(w, month.first))
        return *stop;
    ComputeTimesheetPay(month, today);
    if (!askYes(u"Seçilen Puantaj Ücretleri Personel Hesaplarına İşlenecektir! Onaylıyor Musunuz?"_s,
                Answer::No, Icon::Warning, u"UYARI"_s))
        return creditOutcome(StaffOutcome::Kind::Ignored);

    const QDate last = month.date(month.days());
    const QString text = timesheetCreditText(month.first);
    const postings::PostingContext context = creditContext(w);
    postings::PostingPlan plan;
    plan.writer = PostingWriter::StaffPay;
    plan.size.rows = int(month.rows.size());
    const postings::PostingOutcome booked = postings::book(
        context, plan,
        [&](const PostingNumbers &drawn, const Database &, const Database &shared) -> postings::DraftOrStop {
            const qint64 base = drawn.before.value(u"mhkno"_s);
            // Every card touched, by the credits going or coming, is summed once at the end.
            QStringList resummed;
            if (QString e = postings::removeStaffMovementsOfMonth(shared, staffKind::timesheet, month.first,
                                                                  kCreditEnding, &resummed);
                !e.isEmpty())
                return postings::PostingOutcome::failed(e);
            const Rows cards = shared.rows(u"SELECT kod, ad, grup FROM personeltanit"_s);
            if (!cards.ok())
                return postings::PostingOutcome::failed(cards.error);
            QHash<QString, std::pair<QString, QString>> cardOf;
            for (const Row &c : cards)
                cardOf.insert(c.value(0).toString(), {c.value(1).toString(), c.value(2).toString()});

            postings::PostingDraft d;
            d.number = PostingNo(base + 1);
            d.date = last;
            d.kind = u"PERSONEL"_s;
            d.otherWrites << storedRowsWrite(month);
            for (qsizetype i = 0; i < month.rows.size(); ++i) {
                const TimesheetRow &r = month.rows[i];
                const Money pay = ToMoney(r.pay);
                if (pay <= Money())
                    continue;
                const auto card = cardOf.constFind(r.code);
                if (card == cardOf.cend())
                    return postings::PostingOutcome::refused(
                        0, r.code + u" Kodlu Personel Kartı Bulunamadı! Puantaj İşlenmedi."_s, Icon::Critical,
                        u"Uyarı"_s);
                const PostingNo n(base + i + 1);
                postings::StaffRow s;
                s.staffCode = r.code;
                s.staffName = card->first;
                s.branch = card->second;
                s.date = last;
                s.slipNumber = salarySlip;
                s.operation = staffKind::timesheet;
                s.text = text;
                s.amount = pay;
                s.amountText = pay.format(w.amountDecimals);
                s.posting = n;
                s.code = u"G-%1-0-0-%2"_s.arg(n.value()).arg(r.code);
                s.mark = u"0"_s;
                s.credit = true;
                s.resumCard = false;
                d.otherWrites << postings::staffWrite(s);
                resummed << r.code;
            }
            resummed.sort();
            resummed.removeDuplicates();
            d.otherWrites << postings::OtherWrite {false, [resummed](const Database &db) {
                                                       QString e;
                                                       recalcStaffCards(db, resummed, &e);
                                                       return e;
                                                   }};
            return d;
        });
    const StaffOutcome o = creditBooked(booked, u"Puantaj İşlenemedi!"_s);
    if (o.done())
        say(u"Kaydedildi."_s, Icon::Information, u"Mesaj"_s);
    return o;
}

StaffOutcome DeleteTimesheetMonth(const StaffWork &w, const QDate &month)
{
    const QDate first(month.year(), month.month(), 1);
    if (const auto stop = creditGuard(w, first))
        return *stop;
    for (int i = 0; i < 3; ++i)
        if (!askYes(u"Seçilen Döneme Ait Tüm Puantaj Verileri Silinecektir! Devam Etmek İstiyor Musunuz?"_s,
                    Answer::No, Icon::Warning, u"Uyarı"_s))
            return creditOutcome(StaffOutcome::Kind::Ignored);
    const QString failed = transact(w.shared, [&]() -> QString {
        if (QString e = lockPostingCounters(w.shared); !e.isEmpty())
            return e;
        const ExecResult stored
            = w.shared.exec(u"DELETE FROM puantaj WHERE "_s + DayRange::condition(u"tarih"_s),
                            dayRange(first, first.addMonths(1).addDays(-1)).params());
        if (!stored.ok)
            return stored.error;
        return postings::removeStaffMovementsOfMonth(w.shared, staffKind::timesheet, first);
    });
    if (!failed.isEmpty())
        return creditOutcome(StaffOutcome::Kind::Failed, u"Puantaj Silinemedi!\n"_s + failed);
    return creditOutcome(StaffOutcome::Kind::Done);
}

} // namespace zepo::staff
