// Amount cells as prepared workbooks hold them, and what every workbook import reads of them.
#pragma once

#include "core/money.h"
#include "core/voucher_batch.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace zepo::test {

struct ImportAmountCase
{
    QVariant cell;
    // What it reads as; nullopt: refused, naming the row and the column, whatever the import.
    std::optional<Money> reads;
    // It reads only in a column that keeps this many decimals, or more.
    int decimals = 0;
};

inline QList<ImportAmountCase> importAmountCases()
{
    const auto m = [](const char *text) { return Money::parse(QString::fromLatin1(text)); };
    const auto text = [](const char *t) { return QVariant(QString::fromUtf8(t)); };
    return {
        {text("1500"), m("1500")},
        {text("12.500"), m("12500")}, // never 12.5
        {text("1,500"), m("1500")}, // never 1.5
        {text("1.234.567"), m("1234567")},
        {text("12,5"), m("12.5"), 1},
        {text("1.500,00"), m("1500")},
        {text("1,500.00"), m("1500")},
        {text("-1.234,56"), m("-1234.56"), 2},
        {text(" 7 "), m("7")},
        {text("12.3456"), m("12.3456"), 4}, // four decimals cannot be a group of thousands
        {text("0,125"), m("0.125"), 3}, // nor can a first group of 0
        {text("1234,567"), m("1234.567"), 3}, // nor one of four digits
        {text(""), m("0")},
        {QVariant(1234.25), m("1234.25")},
        {QVariant(-20.0), m("-20")},
        {text("1.2.3"), std::nullopt},
        {text("1.500.00"), std::nullopt}, // two decimal points
        {text("12 TL"), std::nullopt},
        {text("abc"), std::nullopt},
        {text("1,23456"), std::nullopt}, // more decimals than any column keeps
        {QVariant(1e20), std::nullopt}, // past the money range
    };
}

// What an import made of a cell: the amount it took, or what it said when it took nothing.
struct ImportedAmount
{
    std::optional<Money> value;
    QString said;
};

// The second line of a statement sheet's import as a signed amount (a payment below zero), or
// the refusal that took no line.
inline ImportedAmount secondStatementLine(const QString &error, const QList<VoucherGridRow> &rows)
{
    if (!error.isEmpty()) {
        EXPECT_TRUE(rows.isEmpty());
        return {std::nullopt, error};
    }
    const VoucherGridRow line = rows.value(1);
    const Money amount = ToMoney(line.amount);
    return {line.operation == QStringLiteral("Cari Ödeme") ? -amount : amount, {}};
}

// Runs every case through `import`, which puts the cell in row 3 of `column` of a sheet whose row
// 2 reads, and imports the sheet into a column keeping `decimals` decimals.
inline void expectImportAmounts(int decimals, const QString &column,
                                const std::function<ImportedAmount(const QVariant &cell)> &import)
{
    for (const ImportAmountCase &c : importAmountCases()) {
        SCOPED_TRACE(c.cell.toString().toStdString());
        const ImportedAmount got = import(c.cell);
        if (c.reads && c.decimals <= decimals) {
            EXPECT_EQ(got.value, c.reads);
            EXPECT_EQ(got.said, QString());
        } else {
            EXPECT_EQ(got.value, std::nullopt);
            EXPECT_TRUE(got.said.contains(QStringLiteral("Satır 3, %1 sütunu").arg(column)))
                << got.said.toStdString();
        }
    }
}

} // namespace zepo::test
