#include "fuel/forecourt_file.h"

#include "core/db/database.h"
#include "core/dialogs.h"
#include "core/ini.h"
#include "core/paths.h"
#include "fuel/meter_readings.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace zepo::fuel {

using namespace Qt::StringLiterals;

namespace {

const QString optionKey = u"Otomasyondan_Fiyat_Guncelle"_s;

// Columns counted from 1, as the automation's layout gives them.
QString field(const QString &line, int from, int to)
{
    return line.mid(from - 1, to - from + 1).trimmed();
}

Money hundredths(const QString &digits)
{
    return Money::fromUnits(ToMoney(digits).units() / 100);
}

} // namespace

QList<ForecourtFill> ParseForecourtFile(const QString &text, QString *refusal)
{
    // A line cut short, shifted or hand-edited would add wrong litres or money: it refuses the file.
    static const QRegularExpression digits(u"^[0-9]+$"_s);
    const auto numeric = [](const QString &value) { return digits.match(value).hasMatch(); };
    QList<ForecourtFill> fills;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 2; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        const auto refuse = [&](const QString &what) {
            if (refusal)
                *refusal = u"%1. satırın %2 okunamadı."_s.arg(i + 1).arg(what);
            return QList<ForecourtFill>();
        };
        if (line.size() < 112) {
            if (refusal)
                *refusal
                    = u"%1. satır kısa: %2 karakter, alanları 112. karaktere kadar sürer."_s.arg(i + 1).arg(
                        line.size());
            return {};
        }
        const QString litres = line.mid(79, 6), amount = line.mid(91, 8);
        if (!numeric(litres))
            return refuse(u"litre alanı (80-85. karakterler)"_s);
        if (!numeric(amount))
            return refuse(u"tutar alanı (92-99. karakterler)"_s);
        ForecourtFill f;
        f.nozzle = field(line, 101, 102);
        f.cpu = field(line, 104, 105);
        if (!f.nozzle.isEmpty() && !numeric(f.nozzle))
            return refuse(u"tabanca numarası (101-102. karakterler)"_s);
        if (!f.cpu.isEmpty() && !numeric(f.cpu))
            return refuse(u"pompa numarası (104-105. karakterler)"_s);
        f.litres = hundredths(litres);
        if (f.litres.isZero())
            continue;
        f.saleDate = field(line, 1, 10);
        f.card = field(line, 52, 57);
        f.plate = field(line, 59, 67);
        f.productCode = field(line, 69, 78);
        f.amount = hundredths(amount);
        f.receipt = field(line, 107, 112);
        f.line = int(i + 1);
        fills << f;
    }
    return fills;
}

QString forecourtRefusal(const QString &path, const QString &refusal)
{
    return u"%1 alınmadı, hiçbir satış eklenmedi: %2"_s.arg(QFileInfo(path).fileName(), refusal);
}

QSet<NozzleKey> stationNozzles(const Database &firm, QString *error)
{
    QSet<NozzleKey> keys;
    const Rows rows = firm.rows(u"SELECT tbn, cpu FROM tabanca"_s);
    if (!rows.ok()) {
        if (error)
            *error = rows.error;
        return keys;
    }
    for (const Row &r : rows) {
        const NozzleKey key {r.value(0).toString().trimmed(), r.value(1).toString().trimmed()};
        if (!key.first.isEmpty() && !key.second.isEmpty())
            keys.insert(key);
    }
    return keys;
}

QString strayFills(const QList<ForecourtFill> &fills, const QSet<NozzleKey> &station)
{
    // Enough to find them in the file; the count says how many more there are.
    constexpr int listed = 20;
    QStringList lines;
    int more = 0;
    for (const ForecourtFill &f : fills) {
        const bool blank = f.nozzle.isEmpty() || f.cpu.isEmpty();
        if (!blank && station.contains({f.nozzle, f.cpu}))
            continue;
        if (lines.size() == listed) {
            ++more;
            continue;
        }
        const QString what = blank ? u"tabanca ya da pompa numarası boş"_s
                                   : u"tabanca %1, pompa %2 istasyonda tanımlı değil"_s.arg(f.nozzle, f.cpu);
        lines << u"%1. satır: %2, %3 L, %4 TL"_s.arg(f.line).arg(what, f.litres.format(2),
                                                                 f.amount.format(2));
    }
    if (lines.isEmpty())
        return {};
    if (more > 0)
        lines << u"... ve %1 satış daha"_s.arg(more);
    return u"istasyonun tabancalarına bağlanamayan satışlar var:\n"_s + lines.join(u'\n');
}

void addFills(QList<MeterRow> &rows, const QList<ForecourtFill> &fills)
{
    for (const ForecourtFill &f : fills)
        for (MeterRow &r : rows) {
            if (r.tbn.trimmed().isEmpty() || r.tbn.trimmed() != f.nozzle || r.cpu.trimmed() != f.cpu)
                continue;
            r.last += f.litres;
            r.amount += f.amount;
        }
}

bool ImportAutomationMeters(QList<MeterRow> &rows, const QString &path, const QSet<NozzleKey> &station)
{
    QFile file(path);
    if (path.trimmed().isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        say(u"Vardiya dosyası okunamadı!\n%1"_s.arg(path), Icon::Warning, u"UYARI"_s);
        return false;
    }
    // The fields lie at byte positions: read as one character a byte.
    QString refusal;
    const QList<ForecourtFill> fills = ParseForecourtFile(QString::fromLatin1(file.readAll()), &refusal);
    if (!refusal.isEmpty()) {
        say(forecourtRefusal(path, refusal), Icon::Warning, u"UYARI"_s);
        return false;
    }
    if (const QString stray = strayFills(fills, station); !stray.isEmpty()) {
        say(forecourtRefusal(path, stray), Icon::Warning, u"UYARI"_s);
        return false;
    }
    addFills(rows, fills);
    say(u"Vardiya Satışları Alındı."_s);
    return true;
}

Money ApplyAutomationMeters(QList<MeterRow> &rows, bool priceFromFile)
{
    Money total;
    for (MeterRow &r : rows) {
        r.last = r.first + r.last;
        r.litres = r.last - r.first;
        if (priceFromFile) {
            if (r.litres > Money())
                r.price = r.amount / r.litres;
        } else {
            r.amount = r.litres * r.price;
        }
        total += r.amount;
    }
    return total;
}

bool priceFromFileOption()
{
    return ToMoney(ReadIniValue(u"Parametreler"_s, optionKey, optionsIni())) > Money();
}

void setPriceFromFileOption(bool on)
{
    WriteIniValue(u"Parametreler"_s, optionKey, on ? u"1"_s : u"0"_s, optionsIni());
}

} // namespace zepo::fuel
