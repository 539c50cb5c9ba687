// The line grid of a document (invoice, order, dispatch note, point of sale): code, name,
// quantity, unit, price, discount, VAT and amount, typed cell by cell with Enter moving on;
// each typed number works its line out again and keeps the document's totals.
#pragma once

#include "core/document_lines.h"
#include "ui/grid.h"

namespace zepo {

// Places a line grid shows.
struct LinePlaces
{
    int quantity = 2;
    int price = 2;
    int amount = 2;
};

class LineGrid : public Grid
{
    Q_OBJECT
public:
    enum Column { Code, Name, Quantity, Unit, Price, Discount, Vat, Amount, ColumnCount };
    struct Line
    {
        QString code;
        QString name;
        QString unit;
        DocumentLine values;
    };

    explicit LineGrid(QWidget *parent = nullptr, LineAmountIs amountIs = LineAmountIs::Gross,
                      LinePlaces places = {});

    LineAmountIs amountIs() const { return m_amountIs; }
    VatMode vatMode() const { return m_vatMode; }
    void setVatMode(VatMode mode); // totals again

    // Rows as the grid counts them, from 1.
    void setLines(const QList<Line> &lines);
    int addLine(const Line &line);
    DocumentLine line(int row) const { return m_lines.at(row - 1); }
    const QList<DocumentLine> &lines() const { return m_lines; }
    const DocumentTotals &totals() const { return m_totals; }
    static QList<DocumentLine> linesOf(const QList<Line> &lines);

signals:
    // A line's numbers changed (typed, or worked out from what was typed).
    void lineChanged(int row);
    void totalsChanged();
    // A code was typed into a line: the screen looks the card up and fills the line.
    void codeEntered(int row, const QString &code);

private:
    GridRow rowOf(const Line &line) const;
    DocumentLine read(int modelRow) const;
    Money moneyAt(int modelRow, int col) const;
    void setMoney(int modelRow, int col, Money value);
    void edited(int modelRow, int col);
    void relist();
    void retotal();

    LineAmountIs m_amountIs;
    VatMode m_vatMode = VatMode::Excluded;
    LinePlaces m_places;
    QList<DocumentLine> m_lines; // beside the model's rows, for totals without reading cells
    DocumentTotals m_totals;
    bool m_writing = false;
};

} // namespace zepo
