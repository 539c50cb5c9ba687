// A shift's meter readings, one row per nozzle of a pump: the first meter (the nozzle's total
// when the shift began), the last meter, a test quantity put back into the tank; litres sold are
// last - (test + first) and the amount litres x price. Saved readings are `totdetay` rows of the
// shift, whose meter header `totana` keeps their total.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zepo {
struct Session;
class Database;
} // namespace zepo

namespace zepo::fuel {

struct MeterRow
{
    QString nozzle; // tad
    QString product; // ad
    Money last, test, first, litres, price, amount;
    QString productCode;
    qint64 nozzleRecord = 0; // tabanca.evr
    QString tank;
    QString priceLevel; // tabanca.pkod; empty for readings loaded back
    QString tbn, cpu; // the automation's numbers
};

// The sale price the level takes: below 2 price 1, 2 price 2, 3 price 3, above 3 none (0).
int salePriceNumber(const QString &level);

// What the meter grid shows for a pump, and the shift header it belongs to (0 for none).
struct PumpReadings
{
    QList<MeterRow> rows;
    qint64 header = 0;
    bool saved = false; // rows are readings saved earlier
};

// Viewing: the readings saved under the header of the shift name and date. New readings
// (`openShift` > 0): the open shift's readings of the pump, or, when it has none yet, its
// nozzles with their totals as first meters and their prices by level.
PumpReadings LoadPumpReadings(const Database &firm, const QString &pump, const QString &shiftName,
                              const QDate &date, qint64 openShift);

// The island of a pump; empty when there is no such pump.
QString pumpIsland(const Database &firm, const QString &pump);

struct PumpChoice
{
    QString name, island;
};
// The pumps in the order they were defined.
QList<PumpChoice> pumpChoices(const Database &firm);

// The meter grid's rows with the typing of the current cell. Only the last meter and the test
// take input; the litres, amounts and total follow every change.
class MeterSheet
{
public:
    enum Column {
        NozzleColumn = 0,
        ProductColumn,
        LastColumn,
        TestColumn,
        FirstColumn,
        LitresColumn,
        PriceColumn,
        AmountColumn
    };

    QList<MeterRow> rows;
    Money total;
    int row = 0;
    int column = LastColumn;

    void setRows(QList<MeterRow> loaded);
    // The cursor enters a cell: the typing starts over; columns right of the test go back to it.
    void enterCell(int r, int c);
    // The grid got the focus.
    void focused() { m_typed = QStringLiteral("0"); }

    // A digit, a decimal sign or a minus, kept as typed; what does not read changes no meter.
    void type(QChar c);
    void backspace();
    // The litres typed become the last meter: first + typed.
    void addFirstMeter();
    // The nozzle sold nothing: last = first; the cursor goes to the next nozzle.
    void soldNothing();
    // Enter: from the last meter to the test unless it is below the first meter, from elsewhere
    // to the next row's last meter.
    void enter();

    // Litres and amounts of every row from the last meters, tests, first meters and prices;
    // the last meter is taken to 2 decimals.
    void ComputeNozzleSales();
    // The first row whose last meter less its test is below its first meter; -1 when none.
    int firstBadRow() const;
    const QString &typed() const { return m_typed; }
    // Whether the typing reads as a meter; why not, its column named by `heading`.
    bool typedReads() const;
    QString typedProblem(const QString &heading) const;

private:
    void typedChanged();
    QString m_typed;
    Money m_entered; // the meter as it was when the cursor entered its cell
};

struct MeterSave
{
    QString pump, island;
    QList<MeterRow> rows;
};

enum class SaveOutcome { Nothing, BadRow, Saved, Failed };
struct SaveResult
{
    SaveOutcome outcome = SaveOutcome::Nothing;
    int badRow = -1; // the row that stopped the save
    qint64 firstNumber = 0; // kno of the first row written
};

// Saves a pump's readings into the open shift: each nozzle's earlier reading of the shift gives
// way to the new one; row numbers are drawn for the rows and the header; the shift's meter
// header takes the total of all its readings. A row whose last meter less its test is below the
// first stops it with nothing written. One unit.
SaveResult SaveMeterReadings(const Session &session, const MeterSave &save);

// After the question (No by default), the readings of the shift open on `date` take today's
// stock prices by their level, and the header their new total. Says "Güncelleme Tamam."; true
// when it did, so the screen closes.
bool RefreshShiftPrices(const Session &session, const QString &shiftName, const QDate &date);

} // namespace zepo::fuel
