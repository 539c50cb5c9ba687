#include "maintenance/legacy_import/copy_table.h"

#include "core/db/database.h"
#include "core/db/params.h"
#include "core/schema/catalog.h"
#include "core/schema/schema.h"
#include "maintenance/legacy_import/legacy_values.h"
#include "postings/copied_rows.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace zepo::maintenance {

ColumnMapping copied(const QString &column)
{
    return {column};
}
ColumnMapping money(const QString &column)
{
    return {column, ValueRule::Money};
}
ColumnMapping nineCharacterDate(const QString &column)
{
    return {column, ValueRule::NineCharacterDate};
}
ColumnMapping constant(const QString &column, const QString &value)
{
    return {column, ValueRule::Constant, 0, value};
}
ColumnMapping first(const QString &column, int characters)
{
    return {column, ValueRule::FirstCharacters, characters};
}
ColumnMapping datePart(const QString &column, const QString &from)
{
    return {column, ValueRule::DatePart, 0, {}, from};
}
QList<ColumnMapping> copiedAll(const QStringList &columns)
{
    QList<ColumnMapping> list;
    for (const QString &c : columns)
        list << copied(c);
    return list;
}

namespace {

QString sourceColumn(const ColumnMapping &m)
{
    return m.from.isEmpty() ? m.column : m.from;
}

bool isMoney(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<Money>();
}

std::optional<Money> asMoney(const QVariant &v)
{
    if (isMoney(v))
        return v.value<Money>();
    if (v.typeId() == QMetaType::Double)
        return Money::fromDouble(v.toDouble());
    if (v.typeId() == QMetaType::QString)
        return Money::parse(v.toString().trimmed());
    return std::nullopt;
}

// The value as column `c` stores it, or why it cannot be.
QVariant toColumn(const QVariant &v, const schema::Column &c, bool *cut, QString *error)
{
    const ColumnType type = c.type.type;
    if (!v.isValid() || v.isNull()
        || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()
            && type != ColumnType::Varchar && type != ColumnType::Char && type != ColumnType::Text))
        return QVariant();
    switch (type) {
    case ColumnType::Money:
    case ColumnType::Decimal:
    case ColumnType::Float:
    case ColumnType::Int:
    case ColumnType::SmallInt:
    case ColumnType::BigInt:
    case ColumnType::Bit: {
        const std::optional<Money> m = asMoney(v);
        if (!m) {
            *error = u"%1 sütununa sayı yerine \"%2\" gelmiş."_s.arg(c.name, legacyText(v));
            return {};
        }
        if (type == ColumnType::Money || type == ColumnType::Decimal)
            return moneyParam(*m);
        if (type == ColumnType::Float)
            return m->toDouble();
        if (type == ColumnType::Bit)
            return m->units() != 0 ? 1 : 0;
        const double whole = m->toDouble();
        if (whole != std::trunc(whole)) {
            *error = u"%1 sütununa tam sayı yerine \"%2\" gelmiş."_s.arg(c.name, legacyText(v));
            return {};
        }
        return qint64(whole);
    }
    case ColumnType::Date:
    case ColumnType::DateTime: {
        std::optional<QDateTime> t;
        if (v.typeId() == QMetaType::QDateTime)
            t = v.toDateTime();
        else if (v.typeId() == QMetaType::QString)
            t = readLegacyDateTime(v.toString());
        if (!t || !t->isValid()) {
            *error = u"%1 sütununa tarih yerine \"%2\" gelmiş."_s.arg(c.name, legacyText(v));
            return {};
        }
        return type == ColumnType::Date ? dayParam(t->date())
                                        : QVariant(QDateTime(t->date(), t->time(), Qt::UTC));
    }
    case ColumnType::Varchar:
    case ColumnType::Char: {
        QString s = legacyText(v);
        if (c.type.length > 0 && s.size() > c.type.length) {
            s.truncate(c.type.length);
            *cut = true;
        }
        return s;
    }
    case ColumnType::Text:
        return legacyText(v);
    case ColumnType::Blob:
        break;
    }
    *error = u"%1 sütununa değer aktarılamaz."_s.arg(c.name);
    return {};
}

// The value the rule makes of the source row.
std::optional<QVariant> ruled(const ColumnMapping &m, const LegacyRow &row, int at, QString *error)
{
    const QVariant v = at < 0 ? QVariant() : row.value(at);
    switch (m.rule) {
    case ValueRule::Copied:
        return v;
    case ValueRule::Money:
        return QVariant::fromValue(legacyMoney(v));
    case ValueRule::NineCharacterDate:
        return nineCharacterDate(v);
    case ValueRule::Constant:
        return m.constant;
    case ValueRule::FirstCharacters:
        return firstCharacters(v, m.characters);
    case ValueRule::DatePart:
        if (const std::optional<QDateTime> d = legacyDatePart(v))
            return QVariant(*d);
        *error = u"%1 sütunu için %2 okunamadı: \"%3\"."_s.arg(m.column, sourceColumn(m), legacyText(v));
        return std::nullopt;
    }
    return v;
}

} // namespace

QString legacyTableMissing(LegacySource &source, const TableMapping &mapping)
{
    QString error;
    const LegacyTable t = source.table(mapping.source, &error);
    if (!error.isEmpty())
        return error;
    for (const ColumnMapping &m : mapping.columns) {
        if (m.rule != ValueRule::Constant && t.index(sourceColumn(m)) < 0)
            return u"%1 sütunu yok."_s.arg(sourceColumn(m));
    }
    return {};
}

CopyFailure CopyLegacyTable(LegacySource &source, const Database &target, const TableMapping &mapping,
                            CopyReport &report, const CopyProgress &progress)
{
    CopyFailure failure {mapping.source, 0, {}};
    const schema::Table *declared = schema::catalog().find(mapping.target);
    if (!declared) {
        failure.reason = undeclaredTableText(mapping.target);
        return failure;
    }
    QList<const schema::Column *> columns;
    QStringList names;
    for (const ColumnMapping &m : mapping.columns) {
        const schema::Column *c = declared->column(m.column);
        if (!c) {
            failure.reason = missingColumnText(mapping.target, m.column);
            return failure;
        }
        columns << c;
        names << c->name;
    }
    QString error;
    const LegacyTable table = source.table(mapping.source, &error);
    if (!error.isEmpty()) {
        failure.reason = error;
        return failure;
    }
    QList<int> at;
    for (const ColumnMapping &m : mapping.columns) {
        at << (m.rule == ValueRule::Constant ? -1 : table.index(sourceColumn(m)));
        if (m.rule != ValueRule::Constant && at.last() < 0) {
            failure.reason = u"%1 sütunu yok."_s.arg(sourceColumn(m));
            return failure;
        }
    }
    postings::CopiedRows writer(target, declared->name, names,
                                mapping.rows == RowRule::Appended ? postings::CopiedRows::Kind::Appended
                                                                  : postings::CopiedRows::Kind::SingleRow);
    QList<int> cuts(columns.size(), 0);
    QVariantList values;
    values.reserve(columns.size());
    int number = 0;
    if (progress)
        progress(mapping.source, 0);
    const QString read = source.readRows(mapping.source, [&](const LegacyRow &row) -> QString {
        ++number;
        if (mapping.rows == RowRule::FirstSourceRow && number > 1)
            return {};
        values.clear();
        for (int i = 0; i < columns.size(); ++i) {
            QString why;
            const std::optional<QVariant> v = ruled(mapping.columns[i], row, at[i], &why);
            if (!v)
                return why;
            bool cut = false;
            values << toColumn(*v, *columns[i], &cut, &why);
            if (!why.isEmpty())
                return why;
            cuts[i] += cut ? 1 : 0;
        }
        if (QString e = writer.add(values); !e.isEmpty())
            return e;
        ++report.rows;
        if (progress && number % 1000 == 0)
            progress(mapping.source, number);
        return {};
    });
    if (!read.isEmpty()) {
        failure.row = number;
        failure.reason = read;
        return failure;
    }
    for (int i = 0; i < columns.size(); ++i) {
        if (cuts[i] > 0)
            report.cut[mapping.target + u'.' + names[i]] += cuts[i];
        for (const UnprintedDate &d : source.unprintedDates()) {
            if (d.column == at[i] && (mapping.rows != RowRule::FirstSourceRow || d.row == 1))
                report.unprintedDates[mapping.target + u'.' + names[i]] << d.row;
        }
    }
    return failure;
}

} // namespace zepo::maintenance
