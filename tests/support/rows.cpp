#include "rows.h"

#include "core/money.h"
#include "core/reports/report_database.h"

#include <QDate>
#include <QStringList>
#include <gtest/gtest.h>

namespace zepo::test {

void insertRow(const Database &db, const QString &table, const QVariantMap &row)
{
    QStringList names, marks;
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        names << db.dialect().quote(it.key());
        marks << QStringLiteral("?");
    }
    const ExecResult r = db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(db.dialect().quote(table), names.join(u','), marks.join(u',')),
                                 row.values());
    if (!r.ok)
        ADD_FAILURE() << "insert into " << table.toStdString() << ": " << r.error.toStdString();
}

QVariant money(const char *amount)
{
    return QVariant::fromValue(ToMoney(QString::fromLatin1(amount)));
}

void expectRow(const QVariantMap &actual, const QVariantMap &expected, const std::string &what)
{
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QVariant &want = it.value();
        const QVariant got = actual.value(it.key());
        const std::string where = what + " " + it.key().toStdString();
        if (want.metaType() == QMetaType::fromType<Money>())
            EXPECT_EQ(ToMoney(got), want.value<Money>()) << where;
        else if (want.typeId() == QMetaType::QDate)
            EXPECT_EQ(dateOf(got), want.toDate()) << where;
        else
            EXPECT_EQ(got.toString(), want.toString()) << where;
    }
}

QList<QStringList> reportTableTexts(const QString &table, const QStringList &columns)
{
    QList<QStringList> out;
    for (const QVariantMap &row : reports::readReportTable(table)) {
        QStringList cells;
        for (const QString &c : columns) {
            const QVariant v = row.value(c);
            cells << (v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>().toPlainString()
                                                                   : v.toString());
        }
        out << cells;
    }
    return out;
}

} // namespace zepo::test
