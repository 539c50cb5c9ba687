#include "ops/daily/operation_day.h"

#include "core/data_events.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/user_log.h"
#include "core/workbook/workbook.h"

#include <QHash>
#include <algorithm>

namespace zepo::ops {

using namespace Qt::StringLiterals;

const QString dayOperationRows = u"COALESCE(bit_saat, '') <> '-'"_s;
const QString dayCrewRows
    = u"NOT (COALESCE(f4, '') = '-' AND COALESCE(f5, '') = '-' AND COALESCE(f6, '') = '-'"
      " AND COALESCE(f7, '') = '-' AND COALESCE(f8, '') = '-' AND COALESCE(f9, '') = '-'"
      " AND COALESCE(f10, '') = '-' AND COALESCE(f11, '') = '-')"_s;

namespace {

const QString slotList = u"f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11"_s;

struct CrewRow
{
    qint64 id = 0;
    QString code, name;
    Money hours;
    QStringList vouchers;
};

QList<CrewRow> dayCrew(const Database &firm, const QDate &day, QString *error)
{
    const DayRange range = dayRange(day);
    const Rows rows
        = firm.rows(u"SELECT id, kod, isim, mesai, "_s + slotList + u" FROM arac_personel WHERE "_s
                        + DayRange::condition(u"tarih"_s) + u" AND "_s + dayCrewRows + u" ORDER BY id"_s,
                    range.params());
    if (!rows.ok())
        *error = rows.error;
    QList<CrewRow> crew;
    for (const Row &r : rows) {
        CrewRow c {r.at(0).toLongLong(), r.at(1).toString(), r.at(2).toString(), ToMoney(r.at(3)), {}};
        for (int i = 0; i < crewSlots; ++i)
            c.vouchers << r.at(4 + i).toString();
        crew << c;
    }
    return crew;
}

// Dates as the staff card keeps a leaving date, or as an engine may hand one back.
QDate leavingDate(const QString &text)
{
    for (const QString &format : {u"dd/MM/yyyy"_s, u"dd.MM.yyyy"_s, u"yyyy-MM-dd"_s}) {
        const QDate d = QDate::fromString(text.trimmed(), format);
        if (d.isValid())
            return d;
    }
    return {};
}

} // namespace

QString dayTotalText(Money total, int decimals)
{
    return u"Toplam : "_s + total.format(decimals);
}

std::optional<QString> accountTitle(const Database &shared, const QString &code)
{
    const Scalar title
        = shared.scalar(u"SELECT firmaismi FROM musteri WHERE musterino = ? ORDER BY id"_s, {code});
    if (!title.found)
        return std::nullopt;
    return title.toString();
}

OperationDay LoadOperationDay(const Session &session, const QDate &day)
{
    OperationDay result;
    const Database &firm = session.firmConnection;
    const DayRange range = dayRange(day);
    const Rows rows = firm.rows(
        u"SELECT o.id, o.fis, o.plaka, o.ano, o.bas_saat, o.bit_saat, o.cari_kod, o.calisma_yeri, "
        u"o.yapilan_is,"
        " o.tutar, o.tahsilat, o.kira_fisno, o.kira_kod, o.kira_tutar, o.cari_kno, o.fatura_kno,"
        " (SELECT MAX(d.efaturano) FROM datalar d WHERE d.evr = o.fatura_kno)"
        " FROM arac_operasyon o WHERE "_s
            + DayRange::condition(u"o.tarih"_s) + u" AND COALESCE(o.bit_saat, '') <> '-' ORDER BY o.id"_s,
        range.params());
    if (!rows.ok()) {
        result.error = rows.error;
        return result;
    }
    const QList<CrewRow> crew = dayCrew(firm, day, &result.error);
    QHash<QString, std::optional<QString>> titles;
    const auto titleOf = [&](const QString &code) {
        if (code.isEmpty())
            return QString();
        auto it = titles.find(code);
        if (it == titles.end())
            it = titles.insert(code, accountTitle(session.sharedConnection, code));
        return it->value_or(QString());
    };
    for (const Row &r : rows) {
        OperationDayRow o;
        o.id = r.at(0).toLongLong();
        o.voucher = r.at(1).toString();
        o.plate = r.at(2).toString();
        o.vehicleNo = ToMoney(r.at(3));
        o.start = r.at(4).toString();
        o.end = r.at(5).toString();
        o.account = r.at(6).toString();
        o.accountTitle = titleOf(o.account);
        o.site = r.at(7).toString();
        o.work = r.at(8).toString();
        o.amount = ToMoney(r.at(9));
        o.collected = ToMoney(r.at(10));
        o.hireVoucher = r.at(11).toString();
        o.hireAccount = r.at(12).toString();
        o.hireAccountTitle = titleOf(o.hireAccount);
        o.hireAmount = ToMoney(r.at(13));
        o.posted = ToMoney(r.at(14)) > Money() ? u"OK"_s : QString();
        if (ToMoney(r.at(15)) > Money())
            o.invoiced = r.at(16).toString().size() > 3 ? u"E-FTR"_s : u"OK"_s;
        QStringList names;
        if (!o.voucher.isEmpty())
            for (const CrewRow &c : crew)
                if (c.vouchers.contains(o.voucher))
                    names << c.name;
        std::sort(names.begin(), names.end(),
                  [](const QString &a, const QString &b) { return QString::compare(a, b) < 0; });
        for (const QString &n : names)
            o.crew += n + u'-';
        result.total += o.amount;
        result.rows << o;
    }
    return result;
}

std::optional<QDate> voucherUsedOn(const Database &firm, const QString &voucher, qint64 exceptId,
                                   QString *error)
{
    const Rows rows = firm.rows(u"SELECT tarih FROM arac_operasyon WHERE fis = ? AND id <> ? ORDER BY id"_s,
                                {voucher, exceptId});
    if (!rows.ok() && error)
        *error = rows.error;
    if (rows.isEmpty())
        return std::nullopt;
    return dateOf(rows.first().first());
}

QString voucherUsedMessage(const QDate &day)
{
    return u"Fiş Öneden Kaydedilmiş Tarih "_s + day.toString(u"dd/MM/yyyy"_s);
}

namespace {

std::optional<VehicleOfDay> vehicleWhere(const Database &firm, const QString &column, const QVariant &value)
{
    const Rows rows
        = firm.rows(u"SELECT no, plaka, marka FROM arac WHERE "_s + column + u" = ? ORDER BY no"_s, {value});
    if (rows.isEmpty())
        return std::nullopt;
    return VehicleOfDay {ToMoney(rows.first().at(0)), rows.first().at(1).toString(),
                         rows.first().at(2).toString()};
}

} // namespace

std::optional<VehicleOfDay> vehicleByPlate(const Database &firm, const QString &plate)
{
    return vehicleWhere(firm, u"plaka"_s, plate);
}

std::optional<VehicleOfDay> vehicleByNo(const Database &firm, Money no)
{
    return vehicleWhere(firm, u"no"_s, moneyParam(no));
}

QString timeBoxText(const QString &cell, bool startColumn)
{
    if (cell.size() == 5)
        return cell;
    return startColumn ? u"09:00"_s : u"18:00"_s;
}

CrewDay CrewDay::load(const Database &shared, const QDate &day, QString *error)
{
    CrewDay crew;
    const Rows rows = shared.rows(
        u"SELECT kod, ad, sno FROM personeltanit WHERE COALESCE(uyruk, '') <> ? ORDER BY ad, kod"_s,
        {u"Büro"_s});
    if (!rows.ok() && error)
        *error = rows.error;
    for (const Row &r : rows) {
        const QDate left = leavingDate(r.at(2).toString());
        if (left.isValid() && left < day)
            continue;
        CrewMember m;
        m.code = r.at(0).toString();
        m.name = r.at(1).toString();
        crew.m_members << m;
    }
    return crew;
}

QString CrewDay::refresh(const Database &firm, const QDate &day)
{
    QString error;
    const QList<CrewRow> rows = dayCrew(firm, day, &error);
    for (CrewMember &m : m_members) {
        const auto it
            = std::find_if(rows.cbegin(), rows.cend(), [&](const CrewRow &r) { return r.code == m.code; });
        if (it == rows.cend()) {
            m.hours.clear();
            m.vouchers = QStringList(crewSlots);
            continue;
        }
        m.hours = it->hours > Money() ? it->hours.toPlainString() : QString();
        m.vouchers = it->vouchers;
    }
    return error;
}

void CrewDay::openFor(const QString &voucher)
{
    for (CrewMember &m : m_members)
        m.marked = !voucher.isEmpty() && m.vouchers.contains(voucher);
}

void CrewDay::MarkCrew(int member, const QString &voucher)
{
    CrewMember &m = m_members[member];
    m.marked = true;
    const qsizetype free = m.vouchers.indexOf(QString());
    if (free >= 0)
        m.vouchers[free] = voucher.left(crewSlotWidth);
}

void CrewDay::UnmarkCrew(int member, const QString &voucher)
{
    CrewMember &m = m_members[member];
    m.marked = false;
    for (QString &slot : m.vouchers)
        if (slot == voucher.left(crewSlotWidth))
            slot.clear();
}

void CrewDay::toggle(int member, const QString &voucher)
{
    if (m_members.at(member).marked)
        UnmarkCrew(member, voucher);
    else
        MarkCrew(member, voucher);
}

QString CrewDay::crewText() const
{
    QString text;
    for (const CrewMember &m : m_members)
        if (m.marked)
            text += m.name + u'-';
    return text;
}

void CrewDay::preselectDriver(const QString &driver, const QString &voucher)
{
    if (driver.isEmpty())
        return;
    for (CrewMember &m : m_members) {
        if (m.name != driver)
            continue;
        for (int i = 1; i <= 8; ++i)
            if (m.vouchers.at(i).isEmpty()) {
                m.vouchers[i] = voucher.left(crewSlotWidth);
                break;
            }
        m.marked = true;
    }
}

int CrewDay::firstWithLetter(QChar letter) const
{
    const QString wanted = upperTr(QString(letter));
    for (int i = 0; i < m_members.size(); ++i)
        if (upperTr(m_members.at(i).name.left(1)) == wanted)
            return i;
    return -1;
}

QString hoursAfterTyping(const QString &old, const QString &typed)
{
    const Money v = ToMoney(typed);
    if (v.isZero())
        return QString();
    if (v > Money() && v < Money::fromInt(16))
        return typed;
    return old;
}

QString WriteCrewDayRows(const Database &firm, const QDate &day, const CrewDay &crew)
{
    return transact(firm, [&]() -> QString {
        QString error;
        const QList<CrewRow> stored = dayCrew(firm, day, &error);
        if (!error.isEmpty())
            return error;
        const QList<CrewMember> &members = crew.members();
        for (int i = 0; i < members.size(); ++i) {
            const CrewMember &m = members.at(i);
            QVariantMap row {{u"sno"_s, i + 1},
                             {u"tarih"_s, dayParam(day)},
                             {u"kod"_s, m.code},
                             {u"isim"_s, m.name},
                             {u"mesai"_s, moneyParam(ToMoney(m.hours))}};
            for (int s = 0; s < crewSlots; ++s)
                row.insert(u"f%1"_s.arg(s + 1), QString(u""_s + m.vouchers.value(s).left(crewSlotWidth)));
            const auto it = std::find_if(stored.cbegin(), stored.cend(),
                                         [&](const CrewRow &r) { return r.code == m.code; });
            const ExecResult done = it == stored.cend()
                ? firm.insertRow(u"arac_personel"_s, row)
                : firm.updateRow(u"arac_personel"_s, row, {{u"id"_s, it->id}});
            if (!done)
                return done.error;
        }
        return QString();
    });
}

bool SaveCrewHours(const Session &session, const QDate &day, const CrewDay &crew)
{
    if (session.rightEdit != 1 || session.rightDelete != 1)
        return false;
    if (!askYes(u"Personel Mesailerinin Güncellemesi Yapılacaktır! Onaylıyor Musunuz?"_s, Answer::No,
                Icon::Warning, u"Uyarı"_s))
        return false;
    const QString error = WriteCrewDayRows(session.firmConnection, day, crew);
    if (!error.isEmpty()) {
        say(u"Kayıt Yapılamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
        return false;
    }
    dataEvents().tellCardChanged(u"arac_operasyon"_s, day.toString(Qt::ISODate));
    WriteUserLog(session, u"ARAÇ OPERASYON"_s,
                 day.toString(u"dd/MM/yyyy"_s) + u" PERSONEL MESAİ GÜNCELLEME"_s, u"DÜZELTME"_s, 0, u"0"_s,
                 0);
    say(u"Personel Mesaileri Güncellendi."_s, Icon::Information, u"Mesaj"_s);
    return true;
}

void fillOperationDaySheet(Workbook &book, const QDate &day, const QStringList &headings,
                           const QList<QStringList> &rows)
{
    book.setText(1, 2, u"ARAÇ OPERASYON LİSTESİ");
    book.setText(1, 4, QString(u"Tarih :"_s + day.toString(u"dd/MM/yyyy"_s)));
    for (int c = 0; c < headings.size(); ++c) {
        if (headings.at(c).isEmpty())
            continue;
        book.setText(4, c + 1, headings.at(c));
        for (int r = 0; r < rows.size(); ++r)
            book.setText(5 + r, c + 1, rows.at(r).value(c));
    }
}

} // namespace zepo::ops
