// The firm's parameter row (`parametre`): the fields of the parameter screen as data, and its
// load and save.
#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

namespace zepo {
class Database;
struct Session;
} // namespace zepo

namespace zepo::maintenance {

enum class ParameterKind {
    Text, // a text box, stored as typed
    Choice, // a list of `choices`
    Number, // a numeric box through ToMoney: letters give 0
    Whole, // a numeric box kept as a whole number
    Check, // 0 or 1 ("0" or "1" in a text column)
    Date, // the date picker; dd/MM/yyyy in its text column
};

struct ParameterField
{
    QString label;
    QString control;
    QString column;
    ParameterKind kind;
    int boxLength = 0; // characters a text box takes; 0: the column's
    int screenColumn = 0; // 0 left, 1 middle, 2 right
    QString toolTip = {};
};

// Every field of the screen, in the order they stand.
const QList<ParameterField> &parameterFields();
QStringList parameterColumns();
// The items of the "Satışta Standart Kdv Dahil Mi?" list.
const QStringList &vatIncludedChoices();
// The item the list shows for a stored value: "EVET" only for "EVET" itself, which alone makes
// new documents start VAT-included; "HAYIR" for anything else, NULL and "Hayır" included.
QString vatIncludedShown(const QVariant &stored);

struct ParameterRow
{
    QVariantMap values; // the screen's columns as stored
    bool found = false; // false: no row yet, the values are the firm's seeds
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The screen's columns of the first parameter row.
ParameterRow LoadParameters(const Database &firm);

// The screen's values in the form their columns keep: numbers through ToMoney, checks 0/1,
// the date as dd/MM/yyyy. Columns not given are left out.
QVariantMap storedParameterValues(const QVariantMap &screenValues);

enum class SaveOutcome { Saved, Locked, Refused, Failed };
struct ParameterSave
{
    SaveOutcome outcome = SaveOutcome::Failed;
    QString error; // Failed: why; Refused: what the user is told
    QString column; // Refused: the column whose box is at fault
};

// Nothing on a locked firm. A text longer than its column is refused. Otherwise one UPDATE of
// the screen's columns (other columns keep their values), or the seed row with them when the
// firm has none, in one transaction; then the session's values from the row are read again so
// they hold at once. `loaded` is the row as the screen loaded it: a VAT-included list still
// showing what the load showed writes nothing, so a stored value the list cannot show stays.
ParameterSave SaveParameters(Session &session, const QVariantMap &screenValues,
                             const QVariantMap &loaded = {});

} // namespace zepo::maintenance
