// A card's boxes bound to the columns of its table: load and save as named values.
#pragma once

#include "core/schema/schema.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

class QWidget;

namespace zepo {

// Text: QLineEdit, QPlainTextEdit, QComboBox or QLabel, by its text. Money: MoneyBox (or a line
// edit read as a number). Date: DateBox or QDateEdit. Check: a check box or radio button, 1 or 0.
// Combo: a combo box by its text; a non-editable one falls back to its first entry for a text it
// lacks. Integer: a line edit or spin box, a whole number.
enum class FieldKind { Text, Money, Date, Check, Combo, Integer };

struct Field
{
    QWidget *box = nullptr;
    QString column;
    FieldKind kind = FieldKind::Text;
    const schema::Column *declared = nullptr;
    std::optional<QVariant> empty; // stored for an empty box; unset: the kind's own
    QString blank; // shown for NULL and by clear()
    int reserved = 0;

    // Stored when the box is empty: "-", "0", ... (text and combo store "" unless told,
    // money 0, integers 0, dates NULL).
    Field &emptyAs(const QVariant &value);
    Field &emptyAsNull();
    // What the box shows when cleared or when the column is NULL ("_ ___ ___ __ __").
    Field &blankShows(const QString &text);
    // Characters of the column the screen adds itself (a prefix), taken off the box's length.
    Field &reserve(int characters);

    int maxLength() const;
    void applyLength() const;
};

// Text boxes take their length from the declared column. A value is stored in the form of its
// column: a date or an amount bound to a text column is stored as text ("dd/MM/yyyy", "12.5").
class FieldBinding
{
public:
    // The declared table; aborts on a name the schema does not declare.
    explicit FieldBinding(const QString &table);

    // The reference holds until the next bind. Aborts on a column the table does not declare.
    Field &bind(QWidget *box, const QString &column, FieldKind kind = FieldKind::Text);

    // Columns the row lacks leave their boxes alone; NULL shows the field's blank.
    void load(const QVariantMap &row) const;
    // Every bound column.
    QVariantMap save() const;
    void clear() const;

    struct Problem
    {
        QWidget *box = nullptr;
        QString message;
    };
    // The first box whose content cannot be stored: a date that does not exist, an amount or
    // whole number that does not read, text longer than its column.
    std::optional<Problem> problem() const;
    // Says the first problem and puts the focus on its box; true when there was none.
    bool saveable() const;

    const schema::Table &table() const { return *m_table; }
    QStringList columns() const;
    const QList<Field> &fields() const { return m_fields; }

private:
    const schema::Table *m_table;
    QList<Field> m_fields;
};

} // namespace zepo
