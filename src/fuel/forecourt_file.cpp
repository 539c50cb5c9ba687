#include "fuel/forecourt_file.h"

#include "core/dialogs.h"
#include "core/ini.h"
#include "core/paths.h"
#include "fuel/meter_readings.h"

#include <QFile>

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

QList<ForecourtFill> ParseForecourtFile(const QString &text)
{
    QList<ForecourtFill> fills;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 2; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.size() < 50)
            continue;
        ForecourtFill f;
        f.litres = hundredths(field(line, 80, 85));
        if (f.litres.isZero())
            continue;
        f.saleDate = field(line, 1, 10);
        f.card = field(line, 52, 57);
        f.plate = field(line, 59, 67);
        f.productCode = field(line, 69, 78);
        f.amount = hundredths(field(line, 92, 99));
        f.nozzle = field(line, 101, 102);
        f.cpu = field(line, 104, 105);
        f.receipt = field(line, 107, 112);
        fills << f;
    }
    return fills;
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

bool ImportAutomationMeters(QList<MeterRow> &rows, const QString &path)
{
    QFile file(path);
    if (path.trimmed().isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        say(u"Vardiya dosyası okunamadı!\n%1"_s.arg(path), Icon::Warning, u"UYARI"_s);
        return false;
    }
    // The fields lie at byte positions: read as one character a byte.
    addFills(rows, ParseForecourtFile(QString::fromLatin1(file.readAll())));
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
