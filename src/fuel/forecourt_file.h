// The forecourt automation's export of a shift's fills ("*.D1*"): fixed-width lines after two
// header lines, one line a fill. The meter screen adds the fills up per nozzle.
#pragma once

#include "core/money.h"

#include <QList>
#include <QSet>
#include <QString>

#include <utility>

namespace zepo {
class Database;
}

namespace zepo::fuel {

struct MeterRow;

struct ForecourtFill
{
    QString saleDate; // dd.mm.yyyy as written
    QString card, plate, productCode;
    Money litres, amount;
    QString nozzle, cpu; // the automation's nozzle and pump numbers, trimmed
    QString receipt;
    int line = 0; // in the file, from 1
};

// A nozzle's numbers in the automation (`tabanca.tbn`, `tabanca.cpu`), trimmed.
using NozzleKey = std::pair<QString, QString>;

// The numbers of every nozzle of the station that carries both; a failed read is in *error.
QSet<NozzleKey> stationNozzles(const Database &firm, QString *error);

// The fills no nozzle of the station takes (a blank nozzle or pump number, or numbers no nozzle
// carries), a line each with its litres and amount; empty when every fill has its nozzle.
QString strayFills(const QList<ForecourtFill> &fills, const QSet<NozzleKey> &station);

// Lines 1 and 2 are headers; blank lines and fills of 0 litres are passed over. A line shorter
// than its fields or with a number field that is not all digits refuses the whole file: no
// fills, and `refusal` names the line and the field.
QList<ForecourtFill> ParseForecourtFile(const QString &text, QString *refusal = nullptr);
// The message of a refused file, naming it.
QString forecourtRefusal(const QString &path, const QString &refusal);

// Adds each fill's litres into the last meter and its amount into the amount of the row whose
// automation numbers it carries. Rows without automation numbers take nothing.
void addFills(QList<MeterRow> &rows, const QList<ForecourtFill> &fills);

// Reads the file and adds its fills into the rows, then says so. An unreadable file, or one with a
// fill that no nozzle of the station takes, is said and changes nothing: its litres would be lost
// from the shift. False then.
bool ImportAutomationMeters(QList<MeterRow> &rows, const QString &path, const QSet<NozzleKey> &station);

// The fills become readings: last = first + the litres taken in; with `priceFromFile` the file's
// amount sets the price, else the price sets the amount. Returns the total of the amounts.
Money ApplyAutomationMeters(QList<MeterRow> &rows, bool priceFromFile);

// The option "Fiyatları Otomasyondan Güncelle" as the options file keeps it.
bool priceFromFileOption();
void setPriceFromFileOption(bool on);

} // namespace zepo::fuel
