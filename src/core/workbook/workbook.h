// Spreadsheet files: .xlsx read and written in place of a template, .xls read only.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace zepo {

class Workbook
{
public:
    Workbook();
    ~Workbook();
    Workbook(Workbook &&) noexcept;
    Workbook &operator=(Workbook &&) noexcept;

    // Opens an .xlsx or .xls file (told apart by content); false with the reason.
    bool open(const QString &path, QString *error = nullptr);
    // Opens a template to be filled and saved as a copy: a formula's kept result is not looked
    // at, as the copy keeps none (a sheet's other refusals stand).
    bool openTemplate(const QString &path, QString *error = nullptr);
    // Writes an empty .xlsx with one worksheet named "Sayfa1".
    static bool createBlank(const QString &path, QString *error = nullptr);

    bool isOpen() const;
    // .xls files are read only.
    bool isReadOnly() const;
    QString path() const;
    QStringList sheetNames() const;

    // Makes a sheet current, by position from 1 or by name (blind to letter case).
    bool selectSheet(int index);
    bool selectSheet(const QString &name);
    int currentSheet() const; // from 1; 0 when none
    // Why the last sheet asked for could not be read; empty when it was read or not found.
    QString sheetError() const;

    // A cell of the current sheet, rows and columns from 1: QString, double, bool or QDate;
    // invalid when the cell is empty.
    QVariant cell(int row, int column) const;
    QVariant cell(int row, const QString &columnLetters) const;
    // The cell as text: numbers in plain "." notation, dates as dd/MM/yyyy.
    QString cellText(int row, int column) const;
    // The cell as a day: a date cell; a number as the serial of a day, counted in the workbook's
    // own calendar (1900 or 1904), as a date column without a date format holds it; a text as
    // day.month.year or with "/". Invalid for anything else.
    QDate date(int row, int column) const;
    QDate date(int row, const QString &columnLetters) const;

    // Writes a text, a number (int, double, Money) or a QDate into a cell of the current sheet,
    // keeping the template's cell style (a new cell takes its row's or column's); a date goes in
    // as a date value shown by the cell's date format, or dd/mm/yyyy where the cell has none. An
    // invalid value empties the cell. False on a read-only book.
    bool setCell(int row, int column, const QVariant &value);
    // The same for one kind of value, without a QVariant between (a list of many rows). A tick
    // goes in as the text "true" or "false".
    bool setText(int row, int column, QStringView text);
    bool setMoney(int row, int column, Money amount);
    bool setNumber(int row, int column, double number);
    bool setBool(int row, int column, bool on);
    bool setDate(int row, int column, const QDate &date);

    // Writes the workbook with its changes to `path` (the opened file itself is left alone).
    // Once a cell has been written, the formulas carry no saved results and are worked out
    // again when the copy is opened.
    bool saveAs(const QString &path, QString *error = nullptr) const;

    // Writes a zip package of the given parts (name, content) in order.
    static bool writePackage(const QList<std::pair<QString, QByteArray>> &parts, const QString &path,
                             QString *error = nullptr);

    // "A" -> 1, "AB" -> 28; 0 for anything else.
    static int columnNumber(const QString &letters);
    static QString columnLetters(int column);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace zepo
