#include "ops/contracts/contract_jobs.h"

#include "core/data_events.h"
#include "core/numbers/counters.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/workbook/workbook.h"
#include "ops/daily/operation_day.h"

#include <QHash>

namespace zepo::ops {

using namespace Qt::StringLiterals;

namespace {

const QString jobColumns = u"kno, tarih, fis, bkod, back, ack, saat, ogunu, tutar, kom, bad"_s;
const QString warningTitle = u"Uyarı"_s;

ContractJob jobOf(const Row &r)
{
    ContractJob j;
    j.number = ToMoney(r.at(0));
    j.date = dateOf(r.at(1));
    j.document = r.at(2).toString();
    j.account = r.at(3).toString();
    j.site = r.at(4).toString();
    j.description = r.at(5).toString();
    j.start = dateOf(r.at(6));
    j.days = ToMoney(r.at(7));
    j.amount = ToMoney(r.at(8));
    j.transport = ToMoney(r.at(9));
    j.vehicle = r.at(10).toString();
    return j;
}

Money spanDays(const QDate &start, const QDate &end)
{
    return Money::fromInt(start.daysTo(end) + 1);
}

// A reservation row as the job save and the panel write it.
QString insertReservation(const Database &firm, const ContractJob &job, const QString &plate,
                          const QDate &first, const QDate &last)
{
    const ExecResult done
        = firm.insertRow(u"pkasa"_s,
                         {{u"tarih"_s, dayParam(first)},
                          {u"saat"_s, dayParam(last)},
                          {u"fis"_s, u"-"_s},
                          {u"vardiye"_s, u"-"_s},
                          {u"pkod"_s, plate},
                          {u"pad"_s, u"-"_s},
                          {u"ack"_s, u"-"_s},
                          {u"tutar"_s, moneyParam(Money())},
                          {u"kno"_s, moneyParam(Money())},
                          {u"evr"_s, moneyParam(job.number)},
                          {u"belge"_s, reservationTextOf(job.accountTitle, job.site, job.description)}});
    return done.error;
}

// A reservation needs a vehicle and a span that does not end before it starts.
bool reservationRefused(const QString &plate, const QDate &first, const QDate &last)
{
    if (plate.isEmpty() || plate == u"-"_s) {
        say(u"Araç Seçin !"_s, Icon::Critical, warningTitle);
        return true;
    }
    if (last < first) {
        say(u"Rezervasyonun Bitişi Başlamadan Önce Olamaz!"_s, Icon::Critical, warningTitle);
        return true;
    }
    return false;
}

void sheetHead(Workbook &book, const QString &title, const QDate &day)
{
    book.setText(1, 2, title);
    book.setText(2, 3, QString(u"Tarih :"_s + day.toString(u"dd/MM/yyyy"_s)));
}

} // namespace

QList<ContractJob> LoadContractJobs(const Session &session, QString *error)
{
    const Rows rows
        = session.firmConnection.rows(u"SELECT "_s + jobColumns + u" FROM barkasa WHERE islem = '-'"_s);
    if (!rows.ok() && error)
        *error = rows.error;
    QHash<QString, QString> titles;
    QList<ContractJob> jobs;
    for (const Row &r : rows) {
        ContractJob j = jobOf(r);
        if (!titles.contains(j.account))
            titles.insert(j.account, accountTitle(session.sharedConnection, j.account).value_or(QString()));
        j.accountTitle = titles.value(j.account);
        jobs << j;
    }
    return jobs;
}

std::optional<ContractJob> loadContractJob(const Database &firm, Money number)
{
    const Rows rows = firm.rows(u"SELECT "_s + jobColumns + u" FROM barkasa WHERE islem = '-' AND kno = ?"_s,
                                {moneyParam(number)});
    if (rows.isEmpty())
        return std::nullopt;
    return jobOf(rows.first());
}

Money NewContractJob(const Session &session, QString *error)
{
    Money number;
    const QString failed = transact(session.sharedConnection, [&]() -> QString {
        const DrawnNumbers drawn = drawNumbers(session.sharedConnection, {{u"d3kno"_s, 1}});
        if (drawn.ok())
            number = Money::fromInt(drawn.values.first());
        return drawn.error;
    });
    if (!failed.isEmpty()) {
        if (error)
            *error = failed;
        return Money();
    }
    return number;
}

QString contractJobModeText(ContractJobMode mode)
{
    return mode == ContractJobMode::New ? u"YENİ KAYIT"_s : u"DÜZELTME"_s;
}

ContractJobSave SaveContractJob(const Session &session, ContractJob job, const QDate &end,
                                ContractJobMode mode, bool reserve)
{
    using Outcome = ContractJobSave::Outcome;
    if (end < job.start || job.amount.isZero())
        return {};
    const std::optional<QString> title = accountTitle(session.sharedConnection, job.account);
    if (!title) {
        say(u"Cari Hesap Seçin !"_s, Icon::Critical, warningTitle);
        return {Outcome::Refused, true};
    }
    job.accountTitle = *title;
    reserve = reserve && mode == ContractJobMode::New;
    if (reserve && reservationRefused(job.vehicle, job.start, end))
        return {Outcome::Refused, false};
    job.days = spanDays(job.start, end);
    const Database &firm = session.firmConnection;
    QString refusal;
    const QString error = transact(firm, [&]() -> QString {
        const Scalar held = firm.scalar(u"SELECT COUNT(*) FROM barkasa WHERE islem = '-' AND kno = ?"_s,
                                        {moneyParam(job.number)});
        if (!held.ok())
            return held.error;
        const int count = held.toInt();
        if (mode == ContractJobMode::New && count != 0)
            refusal = u"Bu İş Numarası Kullanılmış! Yeni İş Açınız."_s;
        else if (mode == ContractJobMode::Correction && count != 1)
            refusal = u"Düzeltilecek İş Bulunamadı!"_s;
        if (!refusal.isEmpty())
            return refusal;
        const QVariantMap row {{u"fis"_s, job.document},
                               {u"islem"_s, u"-"_s},
                               {u"ack"_s, job.description},
                               {u"bkod"_s, job.account},
                               {u"bad"_s, job.vehicle},
                               {u"back"_s, job.site},
                               {u"ogunu"_s, moneyParam(job.days)},
                               {u"kom"_s, moneyParam(job.transport)},
                               {u"tutar"_s, moneyParam(job.amount)},
                               {u"saat"_s, dayParam(job.start)},
                               {u"tarih"_s, dayParam(job.date)},
                               {u"belge"_s, u"-"_s}};
        ExecResult done;
        if (mode == ContractJobMode::New) {
            QVariantMap added = row;
            added.insert(u"kno"_s, moneyParam(job.number));
            done = firm.insertRow(u"barkasa"_s, added);
        } else {
            QVariantList params;
            QStringList sets;
            for (auto it = row.cbegin(); it != row.cend(); ++it) {
                sets << it.key() + u" = ?"_s;
                params << it.value();
            }
            params << moneyParam(job.number);
            done = firm.exec(
                u"UPDATE barkasa SET "_s + sets.join(u", "_s) + u" WHERE islem = '-' AND kno = ?"_s, params);
        }
        if (!done)
            return done.error;
        return reserve ? insertReservation(firm, job, job.vehicle, job.start, end) : QString();
    });
    if (!refusal.isEmpty()) {
        say(refusal, Icon::Critical, warningTitle);
        return {Outcome::Refused, false};
    }
    if (!error.isEmpty()) {
        say(u"Kayıt Yapılamadı!\n"_s + error, Icon::Critical, warningTitle);
        return {Outcome::Refused, false};
    }
    dataEvents().tellCardChanged(u"barkasa"_s, job.number.toPlainString());
    say(u"Kaydedildi."_s, Icon::Information, QString());
    return {Outcome::Saved, false};
}

bool DeleteContractJob(const Session &session, Money number)
{
    for (int i = 0; i < 3; ++i)
        if (!askYes(u"Seçilen İş Satırı Silinecektir! Onaylıyor Musunuz?"_s, Answer::No, Icon::Warning,
                    warningTitle))
            return false;
    const ExecResult done = session.firmConnection.exec(
        u"DELETE FROM barkasa WHERE islem = '-' AND kno = ?"_s, {moneyParam(number)});
    if (!done) {
        say(u"Kayıt Silinemedi!\n"_s + done.error, Icon::Critical, warningTitle);
        return false;
    }
    dataEvents().tellCardChanged(u"barkasa"_s, number.toPlainString());
    say(u"Kayıt Silindi."_s, Icon::Information, QString());
    return true;
}

QString JobAmount(Money price, const QDate &start, const QDate &end, int decimals)
{
    if (price <= Money() || end < start)
        return QString();
    return (price * spanDays(start, end)).format(decimals);
}

QString JobPrice(Money amount, const QDate &start, const QDate &end, int decimals)
{
    if (amount <= Money() || end < start)
        return QString();
    return (amount / spanDays(start, end)).format(decimals);
}

void fillContractJobSheet(Workbook &book, const QDate &day, const QStringList &headings,
                          const QList<QStringList> &rows)
{
    sheetHead(book, u"İŞ SÖZLEŞME RAPORU"_s, day);
    for (int c = 0; c < headings.size(); ++c) {
        book.setText(4, c + 1, headings.at(c));
        for (int r = 0; r < rows.size(); ++r)
            book.setText(5 + r, c + 1, rows.at(r).value(c));
    }
}

QString reservationTextOf(const QString &title, const QString &site, const QString &description)
{
    return (title.left(30) + u'-' + site.left(40) + u'-' + description.left(30)).left(100);
}

QStringList CalendarMonth::headings() const
{
    QStringList h(43);
    h[0] = u"Plaka"_s;
    h[1] = u"Fiyat"_s;
    for (int d = 1; d <= days; ++d)
        h[d + 1] = QString::number(d);
    h[34] = u"Toplam"_s;
    h[35] = u"Biten"_s;
    h[36] = u"Rezerve"_s;
    return h;
}

CalendarMonth MonthCalendar(const QDate &month, const QStringList &plates,
                            const QList<VehicleReservation> &reservations)
{
    CalendarMonth m;
    m.days = QDate(month.year(), month.month(), 1).daysInMonth();
    m.plates = plates;
    const QDate first(month.year(), month.month(), 1);
    const QDate last(month.year(), month.month(), m.days);
    for (const QString &plate : plates) {
        QList<CalendarCell> row(m.days);
        for (const VehicleReservation &r : reservations) {
            if (r.plate != plate)
                continue;
            for (QDate d = std::max(r.first, first); d <= std::min(r.last, last); d = d.addDays(1)) {
                CalendarCell &cell = row[d.day() - 1];
                cell.text += u'*' + r.job.toPlainString() + u'*';
                cell.reserved = true;
            }
        }
        m.cells << row;
    }
    return m;
}

QStringList vehiclePlates(const Database &firm, QString *error)
{
    const Rows rows = firm.rows(u"SELECT plaka FROM arac ORDER BY plaka"_s);
    if (!rows.ok() && error)
        *error = rows.error;
    QStringList plates;
    for (const Row &r : rows)
        plates << r.at(0).toString();
    return plates;
}

namespace {

QList<VehicleReservation> reservationsWhere(const Database &firm, const QString &condition,
                                            const QVariantList &params, QString *error)
{
    const Rows rows = firm.rows(
        u"SELECT tarih, saat, pkod, evr, belge FROM pkasa WHERE vardiye = '-' AND "_s + condition, params);
    if (!rows.ok() && error)
        *error = rows.error;
    QList<VehicleReservation> out;
    for (const Row &r : rows)
        out << VehicleReservation {dateOf(r.at(0)), dateOf(r.at(1)), r.at(2).toString(), ToMoney(r.at(3)),
                                   r.at(4).toString()};
    return out;
}

} // namespace

QList<VehicleReservation> monthReservations(const Database &firm, const QDate &month, QString *error)
{
    const QDate first(month.year(), month.month(), 1);
    return reservationsWhere(firm, u"tarih <= ? AND saat >= ?"_s,
                             {dayParam(first.addDays(first.daysInMonth() - 1)), dayParam(first)}, error);
}

bool CreateReservation(const Session &session, const ContractJob &job, const QString &plate,
                       const QDate &start, const QDate &end)
{
    if (start < job.start || end > job.lastDay()) {
        say(u"Tarihler Sözleşmeye Uygun Değil!"_s, Icon::Critical, QString());
        return false;
    }
    if (reservationRefused(plate, start, end))
        return false;
    const Database &firm = session.firmConnection;
    const QString inside = u"tarih >= ? AND saat <= ? AND "_s;
    const QList<VehicleReservation> ofJob = reservationsWhere(
        firm, inside + u"evr = ?"_s, {dayParam(start), dayParam(end), moneyParam(job.number)}, nullptr);
    if (!ofJob.isEmpty()
        && !askYes(u"Sözleşmeye Seçilen Tarihlerde Araç Rezerve Edilmiş!\nPlaka :"_s + ofJob.first().plate
                       + u"\nDevam Etmek İstiyor Musunuz?"_s,
                   Answer::No, Icon::Warning, warningTitle))
        return false;
    const QList<VehicleReservation> ofVehicle
        = reservationsWhere(firm, inside + u"pkod = ?"_s, {dayParam(start), dayParam(end), plate}, nullptr);
    if (!ofVehicle.isEmpty()
        && !askYes(u"Bu Araç Seçilen Tarihlerde Rezerve Edilmiş!\n"_s + ofVehicle.first().job.toPlainString()
                       + u'-' + ofVehicle.first().text + u"\nDevam Etmek İstiyor Musunuz?"_s,
                   Answer::No, Icon::Warning, warningTitle))
        return false;
    const QString error = transact(firm, [&] { return insertReservation(firm, job, plate, start, end); });
    if (!error.isEmpty()) {
        say(u"Kayıt Yapılamadı!\n"_s + error, Icon::Critical, warningTitle);
        return false;
    }
    dataEvents().tellCardChanged(u"pkasa"_s, job.number.toPlainString());
    return true;
}

QStringList CellReservations(const QString &cellText)
{
    return cellText.split(u'*', Qt::SkipEmptyParts);
}

QString ReservationText(const Database &firm, Money job)
{
    const QList<VehicleReservation> r = reservationsWhere(firm, u"evr = ?"_s, {moneyParam(job)}, nullptr);
    return r.isEmpty() ? u"-"_s : r.first().text;
}

bool DeleteReservation(const Session &session, Money job, const QString &plate, const QDate &day)
{
    if (!askYes(u"Seçilen Araç Rezervasyonu Silinecektir! Devam Etmek İstiyor Musunuz?"_s, Answer::No,
                Icon::Warning, warningTitle))
        return false;
    const ExecResult done = session.firmConnection.exec(
        u"DELETE FROM pkasa WHERE vardiye = '-' AND evr = ? AND pkod = ? AND tarih <= ? AND saat >= ?"_s,
        {moneyParam(job), plate, dayParam(day), dayParam(day)});
    if (!done) {
        say(u"Kayıt Silinemedi!\n"_s + done.error, Icon::Critical, warningTitle);
        return false;
    }
    dataEvents().tellCardChanged(u"pkasa"_s, job.toPlainString());
    say(u"Rezervasyon Silinmiştir."_s, Icon::Information, QString());
    return true;
}

void fillReservationSheet(Workbook &book, const QDate &month, const QStringList &headings,
                          const QList<QStringList> &rows)
{
    sheetHead(book, u"İŞ SÖZLEŞME REZERVASYON RAPORU"_s, month);
    int column = 0;
    for (int c = 0; c < headings.size(); ++c) {
        if (headings.at(c).isEmpty())
            continue;
        ++column;
        book.setText(4, column, headings.at(c));
        for (int r = 0; r < rows.size(); ++r)
            book.setText(5 + r, column, rows.at(r).value(c));
    }
}

} // namespace zepo::ops
