#include "vehicles/ledger/vehicle_ledger_report.h"

#include "core/workbook/workbook.h"

using namespace Qt::StringLiterals;

namespace zepo::vehicles {

namespace {

using Col = VehicleLedgerColumn;

QDate dateIn(const GridRow &row)
{
    const GridRowCell *cell = row.kept(int(Col::Date));
    if (cell && cell->kind == GridRowCell::Kind::Date)
        return QDate::fromJulianDay(cell->raw);
    return QDate::fromString(row.text(int(Col::Date)), u"dd/MM/yyyy"_s);
}

Money amountIn(const GridRow &row, Col c)
{
    const GridRowCell *cell = row.kept(int(c));
    if (cell && cell->kind == GridRowCell::Kind::Money)
        return Money::fromUnits(cell->raw);
    return ToMoney(row.text(int(c)).remove(u','));
}

QString text(const GridRow &row, Col c)
{
    return row.text(int(c));
}

} // namespace

QList<GridRow> VehicleLedgerReportRows(const QList<GridRow> &rows, const QDate &from, const QDate &to)
{
    QList<GridRow> out;
    for (const GridRow &row : rows) {
        const QDate day = dateIn(row);
        if (day.isValid() && day >= from && day <= to)
            out << row;
    }
    return out;
}

QList<QVariantMap> vehicleLedgerPrintRows(const QList<GridRow> &rows, const VehicleLedgerReportCard &card)
{
    const auto amount = [](Money m) { return QVariant::fromValue(m); };
    QList<QVariantMap> out;
    out.reserve(rows.size());
    for (const GridRow &row : rows) {
        out << QVariantMap {{u"kod"_s, card.header.code},
                            {u"ad"_s, card.header.plate},
                            {u"firma"_s, card.header.responsible},
                            {u"adres"_s, u"0"_s},
                            {u"sehir"_s, u"0"_s},
                            {u"tel1"_s, text(row, Col::Operation)},
                            {u"tel2"_s, u"0"_s},
                            {u"tel3"_s, u"0"_s},
                            {u"tarih"_s, dateIn(row)},
                            {u"dalacak"_s, amount(card.totals.income)},
                            {u"dborc"_s, amount(card.totals.expense)},
                            {u"dbakiye"_s, amount(card.totals.remaining())},
                            {u"sbakiye"_s, amount({})},
                            {u"fis"_s, text(row, Col::Slip)},
                            {u"ack"_s, text(row, Col::Description).left(100)},
                            {u"qmik"_s, amount(amountIn(row, Col::Quantity))},
                            {u"miktar"_s, amount(amountIn(row, Col::Price))},
                            {u"borc"_s, amount(amountIn(row, Col::Expense))},
                            {u"alacak"_s, amount(amountIn(row, Col::Income))},
                            {u"bakiye"_s, amount(amountIn(row, Col::Balance))}};
    }
    return out;
}

void fillVehicleLedgerSheet(Workbook &book, const VehicleLedgerReportCard &card, const QList<GridRow> &rows,
                            const QDate &from, const QDate &to, const QDate &today, int decimals)
{
    const auto day = [](const QDate &d) { return d.toString(u"dd/MM/yyyy"_s); };
    book.setText(1, 2, u"ARAÇ HAREKETLERİ"_s);
    book.setText(2, 1, u"Kod :"_s + card.header.code);
    book.setText(3, 1, u"Plaka :"_s + card.header.plate);
    book.setText(4, 1, u"Sorumlu :"_s + card.header.responsible);
    book.setText(2, 5, u"Tarih :"_s + day(today));
    book.setText(3, 5, u"Tarih Aralığı :"_s + day(from) + u" - "_s + day(to));
    book.setText(4, 5, u"İşlem :"_s + card.filterText);
    const QStringList headings {u"Tarih"_s,  u"Fiş No"_s, u"İşlem"_s,    u"Açıklama"_s,
                                u"Miktar"_s, u"Fiyat"_s,  u"Gelir"_s,    u"Gider"_s,
                                u"Kalan"_s,  u"Km."_s,    u"Fark Km."_s, u"Yakıt %"_s};
    for (int c = 0; c < headings.size(); ++c)
        book.setText(6, c + 1, headings.at(c));

    int line = 6;
    Money income, expense;
    for (const GridRow &row : rows) {
        const Money in = amountIn(row, Col::Income), out = amountIn(row, Col::Expense);
        if (line == 6)
            book.setText(5, 1, u"Devir :"_s + (amountIn(row, Col::Balance) - in + out).format(decimals));
        ++line;
        book.setText(line, 1, day(dateIn(row)));
        book.setText(line, 2, text(row, Col::Slip));
        book.setText(line, 3, text(row, Col::Operation));
        book.setText(line, 4, text(row, Col::Description));
        book.setText(line, 5, text(row, Col::Quantity));
        book.setText(line, 6, amountIn(row, Col::Price).format(decimals));
        book.setText(line, 7, in.format(decimals));
        book.setText(line, 8, out.format(decimals));
        book.setText(line, 9, amountIn(row, Col::Balance).format(decimals));
        book.setText(line, 10, text(row, Col::Km));
        book.setText(line, 11, text(row, Col::KmDifference));
        book.setText(line, 12, text(row, Col::FuelPer100));
        income += in;
        expense += out;
    }
    ++line;
    book.setText(line, 6, u"Toplamlar:"_s);
    book.setText(line, 7, income.format(decimals));
    book.setText(line, 8, expense.format(decimals));
}

} // namespace zepo::vehicles
