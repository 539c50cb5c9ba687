#include "staff/timesheet/timesheet.h"

#include "core/routines.h"
#include "core/workbook/workbook.h"
#include "staff/timesheet/timesheet_pay.h"

#include <QHash>
#include <QSet>
#include <QLocale>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace zepo::staff {

namespace {

const QString kAnnualLeave = u"Yıllık İzin"_s;
const QString kSickReport = u"Raporlu"_s;
const QDate kNoHiring {2000, 1, 1};
const QDate kNoLeaving {2050, 1, 1};

const QStringList kPercentColumns {u"haftasonu_fark"_s, u"bayram_fark"_s, u"sehirdisi_fark"_s,
                                   u"diger_gorevler_fark"_s, u"ek_mesai"_s};

// The kind a duty or holiday period gives the worked days it covers; Normal for any other name.
DayKind periodKind(const QString &name)
{
    if (name == u"BAYRAM"_s)
        return DayKind::Holiday;
    if (name == u"ŞEHİRDIŞI GÖREVİ"_s)
        return DayKind::OutOfTown;
    if (name == u"DİĞER GÖREVLER"_s)
        return DayKind::OtherDuty;
    return DayKind::Normal;
}

// The days of the month a period from `from` to `to` covers, as 1-based days; none when it
// lies outside the month or has no end.
std::pair<int, int> daysCovered(const TimesheetMonth &m, const QDate &from, const QDate &to)
{
    if (!from.isValid() || !to.isValid())
        return {1, 0};
    const QDate last = m.date(m.days());
    if (from > last || to < m.first)
        return {1, 0};
    const int a = from < m.first ? 1 : from.day();
    const int b = to > last ? m.days() : to.day();
    return {a, b};
}

// The day of a date read back: the text of SQLite's dates read without a full parse.
int dayOfMonth(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (text.size() >= 10 && text[4] == u'-' && text[7] == u'-' && text[8].isDigit() && text[9].isDigit())
            return (text[8].unicode() - '0') * 10 + text[9].unicode() - '0';
    }
    const QDate d = dateOf(value);
    return d.isValid() ? d.day() : 0;
}

TimesheetMonth failedBuild(TimesheetMonth m, const QString &what, const QString &error)
{
    m.rows.clear();
    m.error = what + u" okunamadı: "_s + error;
    return m;
}

} // namespace

Money dayCellHours(const QString &cell)
{
    // Most cells are empty, a leave code or a short plain number: read those without the
    // general parser.
    if (cell.isEmpty() || (cell.size() == 1 && (cell[0] == u'T' || cell[0] == u'i')))
        return {};
    qint64 whole = 0, fraction = 0, scale = Money::Scale;
    bool point = false;
    if (cell.size() > 9)
        return ToMoney(cell);
    for (const QChar ch : cell) {
        if (ch == u'.' && !point) {
            point = true;
        } else if (ch.isDigit() && ch.unicode() < 128) {
            const int digit = ch.unicode() - '0';
            if (!point) {
                whole = whole * 10 + digit;
            } else {
                scale /= 10;
                if (scale == 0)
                    return ToMoney(cell);
                fraction += digit * scale;
            }
        } else {
            return ToMoney(cell);
        }
    }
    return Money::fromUnits(whole * Money::Scale + fraction);
}

Money timesheetRate(Money salary, Money percent)
{
    // salary × (100 + p) / 100 exactly, in ten-thousandths squared, then to the whole number.
    const __int128 scale = Money::Scale;
    const __int128 num = __int128(salary.units()) * (percent.units() + 100 * scale);
    const __int128 den = scale * scale * 100;
    __int128 q = num / den;
    __int128 r = num % den;
    if (r < 0) {
        r += den;
        --q;
    }
    if (2 * r > den || (2 * r == den && (q & 1)))
        ++q;
    return Money::fromInt(qint64(q));
}

void setRates(TimesheetRow &row)
{
    const Money salary = ToMoney(row.salary);
    for (int i = 0; i < RateCount; ++i)
        row.rates[i] = QString::number(timesheetRate(salary, row.percents[i]).wholePart());
}

TimesheetMonth BuildTimesheet(const TimesheetSources &src, const QDate &month, TimesheetView view,
                              const QDate &today)
{
    TimesheetMonth m;
    m.first = QDate(month.year(), month.month(), 1);
    m.view = view;
    const QDate next = m.first.addMonths(1);
    const int days = m.days();
    QString error;

    // Staff: NULL kinds drop out of the comparison as well.
    QSqlQuery staff = src.shared.query(u"SELECT kod, ad, ref, maas, maastak, haftasonu_fark, bayram_fark, "
                                       "sehirdisi_fark, diger_gorevler_fark, ek_mesai, istar, sno "
                                       "FROM personeltanit WHERE uyruk <> ? ORDER BY ad"_s,
                                       {u"Büro"_s}, &error);
    if (!error.isEmpty())
        return failedBuild(m, u"Personel kartları"_s, error);
    QHash<QString, int> rowOf;
    while (staff.next()) {
        const QDate leaving = parseShortDate(staff.value(11).toString());
        if (leaving.isValid() && leaving <= m.first)
            continue;
        TimesheetRow r;
        r.code = staff.value(0).toString();
        r.name = staff.value(1).toString();
        r.normalHours = ToMoney(staff.value(2)).toPlainString();
        r.salary = ToMoney(staff.value(3)).format(2);
        r.basis = staff.value(4).toString();
        for (int i = 0; i < RateCount; ++i)
            r.percents[i] = ToMoney(staff.value(5 + i));
        setRates(r);
        const QDate hired = parseShortDate(staff.value(10).toString());
        r.hired = formatShortDate(hired.isValid() ? hired : kNoHiring);
        r.left = formatShortDate(leaving.isValid() ? leaving : kNoLeaving);
        if (!rowOf.contains(r.code))
            rowOf.insert(r.code, int(m.rows.size()));
        m.rows << std::move(r);
    }
    // Rows of one staff member tend to come together: the last code found is tried first.
    QString lastCode;
    TimesheetRow *lastRow = nullptr;
    const auto rowFor = [&](const QString &code) -> TimesheetRow * {
        if (lastRow && code == lastCode)
            return lastRow;
        const auto it = rowOf.constFind(code);
        if (it == rowOf.cend())
            return nullptr;
        lastCode = code;
        lastRow = &m.rows[*it];
        return lastRow;
    };

    // Leave: every row overlapping the month, so a leave spanning it shows too.
    QSqlQuery leave = src.shared.query(u"SELECT kod, tipi, baslangic, bitis FROM personel_izinler "
                                       "WHERE baslangic < ? AND bitis >= ? ORDER BY id"_s,
                                       {next, m.first}, &error);
    if (!error.isEmpty())
        return failedBuild(m, u"İzinler"_s, error);
    while (leave.next()) {
        TimesheetRow *r = rowFor(leave.value(0).toString());
        if (!r)
            continue;
        const QString type = leave.value(1).toString();
        const QString code = type == kAnnualLeave || type == kSickReport ? u"T"_s : u"i"_s;
        const auto [a, b] = daysCovered(m, dateOf(leave.value(2)), dateOf(leave.value(3)));
        for (int d = a; d <= b; ++d)
            r->cells[d - 1] = code;
    }

    // The stored timesheet of a posted month: its hours in the views that show hours, and the
    // salary it was posted with.
    QString dayColumns;
    for (int d = 1; d <= 31; ++d)
        dayColumns += u", g"_s + QString::number(d);
    QSqlQuery stored = src.shared.query(u"SELECT kod, maas"_s + dayColumns + u" FROM puantaj WHERE "_s
                                            + DayRange::condition(u"tarih"_s),
                                        m.range().params(), &error);
    if (!error.isEmpty())
        return failedBuild(m, u"Kayıtlı puantaj"_s, error);
    QSet<QString> seen;
    while (stored.next()) {
        TimesheetRow *r = rowFor(stored.value(0).toString());
        if (!r || seen.contains(r->code))
            continue;
        seen.insert(r->code);
        if (view != TimesheetView::Overtime)
            for (int d = 1; d <= days; ++d)
                if (const Money h = ToMoney(stored.value(1 + d)); h > Money())
                    r->cells[d - 1] = h.toPlainString();
        if (const Money salary = ToMoney(stored.value(1)); salary > Money()) {
            r->salary = salary.format(2);
            setRates(*r);
        }
    }

    // Crew days, which replace whatever a cell held.
    QString worked;
    for (int f = 1; f <= 11; ++f)
        worked += (f == 1 ? u""_s : u" OR "_s) + u"f%1 <> ''"_s.arg(f);
    QSqlQuery crew = src.firm.query(u"SELECT kod, tarih, mesai FROM arac_personel WHERE ("_s + worked
                                        + u") AND tarih >= ? AND tarih < ? ORDER BY id"_s,
                                    {m.first, next}, &error);
    if (!error.isEmpty())
        return failedBuild(m, u"Araç personel günleri"_s, error);
    std::vector<Money> overtime(m.rows.size()), normalOf(m.rows.size());
    for (qsizetype i = 0; i < m.rows.size(); ++i)
        normalOf[i] = ToMoney(m.rows[i].normalHours);
    while (crew.next()) {
        TimesheetRow *r = rowFor(crew.value(0).toString());
        const int day = dayOfMonth(crew.value(1));
        if (!r || day < 1 || day > days)
            continue;
        const Money extra = ToMoney(crew.value(2));
        QString &cell = r->cells[day - 1];
        if (view == TimesheetView::Overtime)
            cell = extra.toPlainString();
        else if (view == TimesheetView::Hours || extra.isZero())
            cell = r->normalHours;
        else
            cell = (normalOf[r - m.rows.data()] + extra).toPlainString();
        overtime[r - m.rows.data()] += extra;
    }
    for (qsizetype i = 0; i < m.rows.size(); ++i)
        if (overtime[i] > Money())
            m.rows[i].overtime = overtime[i].toPlainString();

    // Duty and holiday periods (the till's open sales share the table with another mark); the
    // later id decides a day two periods cover.
    QSqlQuery periods = src.firm.query(u"SELECT mkod, mad, tarih, tarih2 FROM rkasa WHERE islem = ? "
                                       "AND tarih < ? AND tarih2 >= ? ORDER BY id"_s,
                                       {u"-"_s, next, m.first}, &error);
    if (!error.isEmpty())
        return failedBuild(m, u"Görev ve bayram tanımları"_s, error);
    while (periods.next()) {
        const DayKind kind = periodKind(periods.value(0).toString());
        if (kind == DayKind::Normal)
            continue;
        const auto [a, b] = daysCovered(m, dateOf(periods.value(2)), dateOf(periods.value(3)));
        if (a > b)
            continue;
        // The list holds each code between two "-".
        const QString codes = periods.value(1).toString();
        for (const QStringView code : QStringView(codes).split(u'-')) {
            if (code.isEmpty())
                continue;
            TimesheetRow *r = rowFor(code.toString());
            if (!r)
                continue;
            for (int d = a; d <= b; ++d)
                if (r->hours(d) > Money())
                    r->kinds[d - 1] = kind;
        }
    }

    for (TimesheetRow &r : m.rows) {
        const Money normal = ToMoney(r.normalHours);
        for (int d = 1; d <= days; ++d) {
            DayKind &k = r.kinds[d - 1];
            if (k == DayKind::Normal && normal < r.hours(d))
                k = DayKind::Overtime;
            if (m.sunday(d))
                k = DayKind::Weekend;
        }
    }
    ComputeTimesheetPay(m, today);
    return m;
}

QString padlar(const Database &shared, const QString &codes)
{
    QString names;
    QSqlQuery q = shared.query(u"SELECT kod, ad FROM personeltanit ORDER BY ad"_s);
    while (q.next())
        if (codes.contains(u'-' + q.value(0).toString() + u'-'))
            names += q.value(1).toString() + u'-';
    return names;
}

QString dayCellFromEditor(const QString &typed)
{
    if (typed == u"T"_s || typed == u"i"_s)
        return typed;
    const std::optional<Money> hours = Money::parse(typed);
    if (hours && *hours > Money() && *hours < Money::fromInt(24))
        return hours->toPlainString();
    return {};
}

QString dayCellBufferKey(const QString &buffer, QChar key, const QString &normalHours)
{
    if (buffer.size() >= 4)
        return buffer;
    if (key == u',' || key == u'.')
        return buffer.trimmed() + u'.';
    if (!key.isDigit())
        return buffer;
    const QString typed = buffer + key;
    return ToMoney(typed) > Money::fromInt(24) ? ToMoney(normalHours).toPlainString() : typed;
}

QStringList timesheetHeadings()
{
    QStringList h {u"İsmi"_s, u"Mesai"_s};
    for (int d = 1; d <= 31; ++d)
        h << QString::number(d);
    h << QString() << u"Maaş"_s << u"M.Şekli"_s << u"Hakediş"_s << u"Mesai"_s << u"H.Sonu"_s << u"Bayram"_s
      << u"Ş.Dışı"_s << u"Diğer"_s << u"EkMesai"_s << u"İşe Giriş"_s << u"İş.Çıkış"_s;
    return h;
}

QList<QVariantMap> timesheetPrintRows(const TimesheetMonth &month)
{
    QList<QVariantMap> rows;
    rows.reserve(month.rows.size());
    for (qsizetype i = 0; i < month.rows.size(); ++i) {
        const TimesheetRow &r = month.rows[i];
        QVariantMap row {{u"kod"_s, u"-"_s},
                         {u"firma"_s, r.name},
                         {u"ad"_s, r.normalHours},
                         {u"kno"_s, QString::number(i + 1)}};
        for (int d = 1; d <= 31; ++d)
            row.insert(u"a%1"_s.arg(d), QVariant::fromValue(d <= month.days() ? r.hours(d) : Money()));
        rows << std::move(row);
    }
    return rows;
}

void fillTimesheetSheet(Workbook &book, const TimesheetMonth &month)
{
    book.setCell(1, 2, QLocale(QLocale::Turkish, QLocale::Turkey).toString(month.first, u"MMMM  yyyy"_s));
    const int days = month.days();
    // Sheet column c + 1 takes grid column c up to the days, the columns after the hidden code
    // column keep their grid numbers; days the month lacks and no leaving date stay empty.
    const auto write = [&](int row, const QStringList &grid) {
        for (int c = 0; c < grid.size(); ++c) {
            if (c == 33 || (c >= 30 && c <= 32 && c - 1 > days))
                continue;
            if (c == 44 && grid[c].endsWith(u"2050"_s))
                continue;
            book.setCell(row, c < 33 ? c + 1 : c, grid[c]);
        }
    };
    write(2, timesheetHeadings());
    for (qsizetype i = 0; i < month.rows.size(); ++i) {
        const TimesheetRow &r = month.rows[i];
        QStringList grid {r.name, r.normalHours};
        for (const QString &cell : r.cells)
            grid << cell;
        grid << r.code << r.salary << r.basis << r.pay << r.overtime;
        for (const QString &rate : r.rates)
            grid << rate;
        grid << r.hired << r.left;
        write(int(i) + 3, grid);
    }
}

} // namespace zepo::staff
