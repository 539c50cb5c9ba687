#include "ui/field_binding.h"

#include "core/db/database.h"
#include "core/dialogs.h"
#include "core/money.h"
#include "core/routines.h"
#include "core/schema/catalog.h"
#include "ui/date_box.h"
#include "ui/money_box.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace zepo {

namespace {

bool isNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

bool isTextColumn(const schema::Column *c)
{
    const ColumnType t = c->type.type;
    return t == ColumnType::Varchar || t == ColumnType::Char || t == ColumnType::Text;
}

QString textOf(const QWidget *box)
{
    if (auto *e = qobject_cast<const QLineEdit *>(box))
        return e->text();
    if (auto *c = qobject_cast<const QComboBox *>(box))
        return c->currentText();
    if (auto *p = qobject_cast<const QPlainTextEdit *>(box))
        return p->toPlainText();
    if (auto *l = qobject_cast<const QLabel *>(box))
        return l->text();
    return {};
}

void setTextOf(QWidget *box, const QString &text)
{
    if (auto *e = qobject_cast<QLineEdit *>(box)) {
        e->setText(text);
    } else if (auto *c = qobject_cast<QComboBox *>(box)) {
        if (c->isEditable()) {
            c->setCurrentIndex(c->findText(text));
            c->setEditText(text);
        } else {
            c->setCurrentIndex(std::max(0, c->findText(text)));
        }
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(box)) {
        p->setPlainText(text);
    } else if (auto *l = qobject_cast<QLabel *>(box)) {
        l->setText(text);
    }
}

// The value as its column keeps it.
QVariant inColumnForm(const schema::Column *column, const QVariant &value)
{
    if (isNull(value) || !isTextColumn(column) || value.typeId() == QMetaType::QString)
        return value;
    if (value.typeId() == qMetaTypeId<Money>())
        return value.value<Money>().toPlainString();
    if (value.typeId() == QMetaType::QDate)
        return formatShortDate(value.toDate());
    return value.toString();
}

// Why an amount or whole-number field's text cannot be stored; empty when it can.
QString amountProblemOf(const Field &f)
{
    if (auto *money = qobject_cast<const MoneyBox *>(f.box))
        return money->problem();
    auto *edit = qobject_cast<const QLineEdit *>(f.box);
    if (!edit || (f.kind != FieldKind::Money && f.kind != FieldKind::Integer))
        return {};
    const int decimals = f.kind == FieldKind::Integer ? 0 : 4;
    const TypedAmount read = readTypedAmount(edit->text(), decimals);
    return read.readable() ? QString() : unreadableAmountMessage(edit, edit->text(), read, decimals);
}

QDate dateFrom(const QVariant &v)
{
    const QDate d = dateOf(v);
    return d.isValid() ? d : parseShortDate(v.toString());
}

} // namespace

Field &Field::emptyAs(const QVariant &value)
{
    empty = value;
    return *this;
}

Field &Field::emptyAsNull()
{
    empty = QVariant();
    return *this;
}

Field &Field::blankShows(const QString &text)
{
    blank = text;
    return *this;
}

Field &Field::reserve(int characters)
{
    reserved = characters;
    applyLength();
    return *this;
}

int Field::maxLength() const
{
    const ColumnType t = declared->type.type;
    if ((t != ColumnType::Varchar && t != ColumnType::Char) || declared->type.length <= 0)
        return 0;
    return std::max(1, declared->type.length - reserved);
}

void Field::applyLength() const
{
    const int length = maxLength();
    if (length <= 0)
        return;
    if (auto *e = qobject_cast<QLineEdit *>(box);
        e && !qobject_cast<MoneyBox *>(e) && !qobject_cast<DateBox *>(e))
        e->setMaxLength(length);
    else if (auto *c = qobject_cast<QComboBox *>(box); c && c->lineEdit())
        c->lineEdit()->setMaxLength(length);
}

FieldBinding::FieldBinding(const QString &table)
    : m_table(&schema::table(table))
{
}

Field &FieldBinding::bind(QWidget *box, const QString &column, FieldKind kind)
{
    const schema::Column *declared = m_table->column(column);
    if (!declared)
        qFatal("column %s is not declared in table %s", qPrintable(column), qPrintable(m_table->name));
    Field f;
    f.box = box;
    f.column = column;
    f.kind = kind;
    f.declared = declared;
    f.applyLength();
    m_fields.append(f);
    return m_fields.last();
}

QStringList FieldBinding::columns() const
{
    QStringList names;
    for (const Field &f : m_fields)
        names << f.column;
    return names;
}

void FieldBinding::clear() const
{
    for (const Field &f : m_fields)
        load({{f.column, QVariant()}});
}

void FieldBinding::load(const QVariantMap &row) const
{
    for (const Field &f : m_fields) {
        const auto it = row.constFind(f.column);
        if (it == row.constEnd())
            continue;
        const QVariant &v = *it;
        QWidget *box = f.box;
        switch (f.kind) {
        case FieldKind::Text:
        case FieldKind::Combo:
            setTextOf(box, isNull(v) ? f.blank : v.toString());
            break;
        case FieldKind::Money: {
            const std::optional<Money> m = isNull(v) ? std::nullopt : Money::fromVariant(v);
            if (auto *money = qobject_cast<MoneyBox *>(box))
                m ? money->setValue(*m) : money->clearValue();
            else
                setTextOf(box, m ? m->toPlainString() : f.blank);
            break;
        }
        case FieldKind::Date: {
            const QDate d = isNull(v) ? QDate() : dateFrom(v);
            if (auto *dateBox = qobject_cast<DateBox *>(box))
                dateBox->setDate(d);
            else if (auto *edit = qobject_cast<QDateEdit *>(box); edit && d.isValid())
                edit->setDate(d);
            break;
        }
        case FieldKind::Check:
            if (auto *check = qobject_cast<QAbstractButton *>(box))
                check->setChecked(!isNull(v)
                                  && (v.typeId() == QMetaType::Bool ? v.toBool() : !ToMoney(v).isZero()));
            break;
        case FieldKind::Integer:
            if (auto *spin = qobject_cast<QSpinBox *>(box))
                spin->setValue(isNull(v) ? spin->minimum() : int(ToMoney(v).wholePart()));
            else
                setTextOf(box, isNull(v) ? f.blank : QString::number(ToMoney(v).wholePart()));
            break;
        }
    }
}

QVariantMap FieldBinding::save() const
{
    QVariantMap row;
    for (const Field &f : m_fields) {
        QWidget *box = f.box;
        QVariant value;
        bool empty = false;
        switch (f.kind) {
        case FieldKind::Text:
        case FieldKind::Combo: {
            const QString text = textOf(box);
            empty = text.isEmpty();
            value = text;
            break;
        }
        case FieldKind::Money:
            if (auto *money = qobject_cast<MoneyBox *>(box)) {
                empty = money->isEmpty();
                value = QVariant::fromValue(money->value());
            } else {
                const QString text = textOf(box).trimmed();
                empty = text.isEmpty();
                value = QVariant::fromValue(readTypedAmount(text).value);
            }
            break;
        case FieldKind::Date: {
            QDate d;
            if (auto *dateBox = qobject_cast<DateBox *>(box))
                d = dateBox->date();
            else if (auto *edit = qobject_cast<QDateEdit *>(box))
                d = edit->date();
            empty = !d.isValid();
            value = d.isValid() ? QVariant(d) : QVariant();
            break;
        }
        case FieldKind::Check:
            if (auto *check = qobject_cast<QAbstractButton *>(box))
                value = check->isChecked() ? 1 : 0;
            break;
        case FieldKind::Integer:
            if (auto *spin = qobject_cast<QSpinBox *>(box)) {
                value = spin->value();
            } else {
                const QString text = textOf(box).trimmed();
                empty = text.isEmpty();
                value = empty ? 0 : readTypedAmount(text, 0).value.wholePart();
            }
            break;
        }
        if (empty && f.empty)
            value = *f.empty;
        row.insert(f.column, inColumnForm(f.declared, value));
    }
    return row;
}

std::optional<FieldBinding::Problem> FieldBinding::problem() const
{
    for (const Field &f : m_fields) {
        if (auto *dateBox = qobject_cast<DateBox *>(f.box); dateBox && !dateBox->isAcceptable())
            return Problem {f.box, QStringLiteral("Geçersiz Tarih: %1").arg(dateBox->displayText())};
        if (const QString amount = amountProblemOf(f); !amount.isEmpty())
            return Problem {f.box, amount};
        const int length = f.maxLength();
        if (length > 0 && (f.kind == FieldKind::Text || f.kind == FieldKind::Combo)
            && textOf(f.box).size() > length) {
            return Problem {f.box, QStringLiteral("Bu alana en fazla %1 karakter yazılabilir.").arg(length)};
        }
    }
    return std::nullopt;
}

bool FieldBinding::saveable() const
{
    const std::optional<Problem> p = problem();
    if (!p)
        return true;
    say(p->message, Icon::Warning, QStringLiteral("Uyarı"));
    p->box->setFocus();
    return false;
}

} // namespace zepo
