#include "invoices/invoice_lines.h"

#include "core/db/params.h"
#include "core/typed_amount.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zepo::invoices {

using namespace line_col;

const std::array<LineColumnHead, Count> &lineColumnHeads()
{
    static const std::array<LineColumnHead, Count> heads {{
        {u"Kod", 1100},
        {u"Açıklama", 4200, true},
        {u"Miktar", 1400},
        // Wide enough for a price with four decimals, a percent of 100.00 and an amount of
        // 9,999,999.9999: narrower, they show "10.…".
        {u"Fiyat", 1400},
        {u"İsk.", 800},
        {u"Kdv", 800},
        {u"Tutar", 1700},
        {u"", 0},
        {u"", 0},
        {u"", 0},
        {u"", 0},
        {u"", 0},
        {u"Kdv", 0},
        {u"", 0},
        {u"", 0},
        {u"", 0},
        {u"", 0},
        {u"", 0},
        {u"Taksit", 500},
        {u"", 0},
        {u"Tür", 650},
        {u"Dvz.Fiy.", 700},
        {u"Dvz.Cins", 300},
        {u"Tevk.", 800},
        {u"Tevk.Tutar", 1100},
        {u"", 0},
        {u"Depo", 1200},
        {u"", 0},
        {u"", 0},
    }};
    return heads;
}

QString patternText(Money value, int places)
{
    QString plain = value.rounded(places).toPlainString();
    const bool negative = plain.startsWith(u'-');
    if (negative)
        plain.remove(0, 1);
    if (!plain.contains(u'.'))
        plain += u'.';
    if (plain.startsWith(u"0."_s))
        plain.remove(0, 1);
    return negative ? u"-"_s + plain : plain;
}

QString centralStore()
{
    return u"MERKEZ"_s;
}

LineKind nextKind(LineKind kind)
{
    switch (kind) {
    case LineKind::Vehicle:
        return LineKind::Stock;
    case LineKind::Stock:
        return LineKind::IncomeExpense;
    case LineKind::IncomeExpense:
        break;
    }
    return LineKind::Vehicle;
}

const QList<UnitButton> &unitButtons()
{
    static const QList<UnitButton> buttons {
        {u"qCommand1"_s, u"ADET"_s, u"AD"_s}, {u"qCommand2"_s, u"PAKET"_s, u"PK"_s},
        {u"qCommand3"_s, u"KOLİ"_s, u"KL"_s}, {u"qCommand4"_s, u"KUTU"_s, u"KUTU"_s},
        {u"qCommand5"_s, u"GR"_s, u"GR"_s},   {u"qCommand6"_s, u"KG"_s, u"KG"_s},
        {u"qCommand7"_s, u"TON"_s, u"TON"_s}, {u"qCommand10"_s, u"LİTRE"_s, u"LT"_s},
        {u"Cmtr"_s, u"METRE"_s, u"METRE"_s},  {u"cm2"_s, u"M2"_s, u"M2"_s},
        {u"cm3"_s, u"M3"_s, u"M3"_s},         {u"cmtul"_s, u"MTÜL"_s, u"MTUL"_s},
        {u"ctk"_s, u"TAKIM"_s, u"TAKIM"_s},   {u"cset"_s, u"SET"_s, u"SET"_s},
    };
    return buttons;
}

QString InvoiceLines::text(int row, int col) const
{
    if (!isRow(row) || col < 0 || col >= Count)
        return {};
    return m_rows.at(row - 1).at(col);
}

void InvoiceLines::setText(int row, int col, const QString &text)
{
    if (isRow(row) && col >= 0 && col < Count)
        m_rows[row - 1][col] = text;
}

int InvoiceLines::append(LineKind kind, const QString &numbers)
{
    Row r;
    r[Kind] = codeOf(kind);
    r[Warehouse] = m_rows.isEmpty() ? centralStore() : m_rows.last().at(Warehouse);
    for (int c = Quantity; c <= Amount; ++c) {
        r[c] = numbers;
        r[rawOf(c)] = u"0"_s;
    }
    m_rows << r;
    return count();
}

int InvoiceLines::addLine(LineKind kind)
{
    return append(kind, {});
}

int InvoiceLines::addFollowingLine(LineKind kind)
{
    return append(kind, u"0"_s);
}

void InvoiceLines::removeLine(int row)
{
    if (isRow(row))
        m_rows.removeAt(row - 1);
}

void InvoiceLines::cycleKind(int row)
{
    if (!isRow(row))
        return;
    const LineKind kind = lineKindOf(text(row, Kind)).value_or(LineKind::Stock);
    setText(row, Kind, codeOf(nextKind(kind)));
    setText(row, Code, {});
}

InvoiceLines InvoiceLines::fromStored(const QList<InvoiceLine> &lines, int amountDecimals, int priceDecimals)
{
    InvoiceLines out;
    for (const InvoiceLine &l : lines) {
        const int row = out.addLine(l.kind);
        Row &r = out.m_rows[row - 1];
        // A line still to be typed shows only its kind and warehouse.
        const bool blank = l.code.isEmpty() && l.quantity.isZero() && l.amount.isZero();
        const auto number = [&](int col, Money value, int places) {
            r[col] = blank ? QString() : value.format(places);
            r[rawOf(col)] = value.toPlainString();
        };
        r[Code] = l.code;
        r[Description] = l.description;
        number(Quantity, l.quantity, amountDecimals);
        number(Price, l.price, priceDecimals);
        number(Discount, l.discountRate, amountDecimals);
        number(Vat, l.vatRate, amountDecimals);
        number(Amount, l.amount, amountDecimals);
        r[LineTotal] = patternText(l.lineTotal);
        r[Note] = l.note;
        r[ItemCurrency] = l.priceCurrency;
        r[Unit] = l.unit;
        r[LastPurchasePrice] = l.lastPurchasePrice.toPlainString();
        r[Installments] = l.installments.isZero() ? QString() : QString::number(l.installments.wholePart());
        r[ForeignPrice] = l.foreignPrice.isZero() ? QString() : l.foreignPrice.toPlainString();
        r[ForeignCurrency] = l.priceCurrency;
        r[WithholdingRatio] = l.withholdingRatio;
        r[WithholdingAmount]
            = l.withholdingAmount > Money() ? l.withholdingAmount.format(amountDecimals) : QString();
        r[StoredLineId] = l.lineId ? QString::number(l.lineId) : QString();
        r[Warehouse] = l.warehouse;
    }
    return out;
}

QList<InvoiceLine> InvoiceLines::toStored() const
{
    QList<InvoiceLine> out;
    for (int row = 1; row <= count(); ++row) {
        InvoiceLine l;
        l.kind = lineKindOf(text(row, Kind)).value_or(LineKind::Stock);
        l.code = text(row, Code);
        l.description = text(row, Description);
        l.quantity = money(row, RawQuantity);
        l.price = money(row, RawPrice);
        l.discountRate = money(row, RawDiscount);
        l.vatRate = money(row, RawVat);
        l.amount = money(row, RawAmount);
        l.lineTotal = money(row, LineTotal);
        l.note = text(row, Note);
        l.priceCurrency = text(row, ItemCurrency).isEmpty() ? u"TL"_s : text(row, ItemCurrency);
        l.unit = text(row, Unit);
        l.lastPurchasePrice = money(row, LastPurchasePrice);
        l.installments = Money::fromInt(money(row, Installments).wholePart());
        l.foreignPrice = money(row, ForeignPrice);
        l.withholdingRatio = text(row, WithholdingRatio);
        l.withholdingAmount = money(row, WithholdingAmount);
        l.lineId = money(row, StoredLineId).wholePart();
        l.warehouse = text(row, Warehouse);
        out << l;
    }
    return out;
}

bool LineEditState::operations() const
{
    return projectCode == u"OPERASYON"_s;
}

bool lineDeletable(const LineEditState &state, int lineCount)
{
    return !state.firmLocked && state.editable() && lineCount > 1 && !state.slipPanelShown;
}

QString deleteLineQuestion()
{
    return u"SEÇİLEN SATIR SİLİNECEKTİR ONAYLIYOR MUSUNUZ ?"_s;
}

namespace {

bool textColumn(int column)
{
    return column == Code || column == Description;
}

bool numberColumn(int column)
{
    return (column >= Quantity && column <= Amount) || column == Installments;
}

// A number buffer as its cell shows it: a fraction in the pattern, a whole number with the amount
// places, the instalments as a whole number.
QString shownNumber(int column, Money value, int amountDecimals)
{
    if (column == Installments)
        return QString::number(value.wholePart());
    if (value.units() % Money::Scale != 0)
        return patternText(value, 4);
    return value.format(amountDecimals);
}

} // namespace

namespace {

// The places a number cell is typed with: its raw twin keeps four.
constexpr int typedPlaces = 4;

TypedAmount readCell(const QString &buffer)
{
    return readTypedAmount(buffer, typedPlaces, false);
}

// A number buffer as its cell takes it: a readable one as the number (its raw twin too), one
// ending in a decimal sign as typed until a digit follows, and one that does not read as typed,
// on the grid only, until Enter says why.
void takeNumber(CellTyping &out, int column, int amountDecimals)
{
    out.taken = true;
    const TypedAmount read = readCell(out.buffer);
    const bool raw = column >= Quantity && column <= Amount;
    if (!read.readable()) {
        out.cell = out.buffer;
        out.unread = true;
        return;
    }
    if (out.buffer.endsWith(u'.') || out.buffer.endsWith(u',')) {
        out.cell = out.buffer;
        return;
    }
    out.recompute = true;
    if (read.state == TypedAmount::State::Empty) {
        out.buffer.clear();
        out.cell = QString();
        if (raw)
            out.raw = QString();
        return;
    }
    out.cell = shownNumber(column, read.value, amountDecimals);
    if (raw)
        out.raw = read.value.toPlainString();
}

} // namespace

CellTyping typeIntoCell(const QString &buffer, int column, const CellKey &key, bool entry, int amountDecimals)
{
    CellTyping out;
    out.buffer = buffer;
    const bool digit = key.text.size() == 1 && key.text.front().isDigit() && key.text.front().unicode() < 128;
    if (!entry) {
        // A shown invoice takes no typing; a digit still works its totals out.
        out.recompute = digit;
        return out;
    }
    if (key.erase) {
        if (buffer.isEmpty() || !(textColumn(column) || numberColumn(column)))
            return out;
        out.buffer.chop(1);
        if (textColumn(column)) {
            out.taken = true;
            out.recompute = true;
            out.cell = out.buffer;
            return out;
        }
        // Backspace down to no digit at all empties the cell.
        if (!std::any_of(out.buffer.cbegin(), out.buffer.cend(), [](QChar ch) { return ch.isDigit(); }))
            out.buffer.clear();
        takeNumber(out, column, amountDecimals);
        return out;
    }
    if (key.text.size() != 1)
        return out;
    const QChar c = key.text.front();
    if (textColumn(column)) {
        if (!(c.isLetterOrNumber() || c == u'-' || c == u' ' || c == u'.' || c == u'_'))
            return out;
        out.taken = true;
        out.buffer += upperTr(QString(c));
        out.cell = out.buffer;
        return out;
    }
    // A number cell keeps every key as typed, a minus or a letter too, for the rule of every
    // amount box to read.
    if (!numberColumn(column) || !(c.isLetterOrNumber() || c == u'.' || c == u',' || c == u'-'))
        return out;
    out.buffer += c;
    takeNumber(out, column, amountDecimals);
    return out;
}

QString cellProblem(const QString &buffer, int column, const QString &heading)
{
    if (!numberColumn(column))
        return {};
    const TypedAmount read = readCell(buffer);
    return read.readable() ? QString() : unreadableAmountMessage(heading, buffer, read, typedPlaces);
}

InvoiceLines BuildLinesFromSlips(const QList<SlipLine> &slips, LineKind kind, const ProductDiscount &discount,
                                 int amountDecimals)
{
    InvoiceLines lines;
    for (const SlipLine &slip : slips) {
        int same = 0;
        for (int row = 1; row <= lines.count() && !same; ++row)
            if (lines.text(row, Code) == slip.stockCode && lines.money(row, Price) == slip.price)
                same = row;
        if (same) {
            const Money quantity = lines.money(same, Quantity) + slip.quantity;
            const Money amount = lines.money(same, Amount) + slip.amount;
            lines.setText(same, Quantity, quantity.format(amountDecimals));
            lines.setText(same, Amount, amount.format(amountDecimals));
            lines.setText(same, RawQuantity, quantity.toPlainString());
            lines.setText(same, RawAmount, amount.toPlainString());
            continue;
        }
        const int row = lines.addLine(kind);
        lines.setText(row, Code, slip.stockCode);
        lines.setText(row, Description, slip.productName);
        lines.setText(row, Quantity, slip.quantity.format(amountDecimals));
        lines.setText(row, Price, slip.price.format(3));
        lines.setText(row, Discount, u"0"_s);
        lines.setText(row, Vat, u"20"_s);
        lines.setText(row, Amount, slip.amount.format(amountDecimals));
        for (int c = Quantity; c <= Amount; ++c)
            lines.setText(row, rawOf(c), lines.money(row, c).toPlainString());
        if (const std::optional<Money> rate = discount ? discount(slip.productName) : std::nullopt) {
            lines.setText(row, Discount, rate->toPlainString());
            lines.setText(row, RawDiscount, rate->toPlainString());
        }
    }
    const Money vatFactor = Money::parse(u"1.2").value();
    for (int row = 1; row <= lines.count(); ++row) {
        const Money amount = lines.money(row, Amount) / vatFactor;
        lines.setText(row, Amount, amount.format(amountDecimals));
        lines.setText(row, RawAmount, amount.toPlainString());
        const Money quantity = lines.money(row, Quantity);
        if (quantity.isZero())
            continue; // no price to work back
        const Money price = amount / quantity;
        lines.setText(row, Price, price.format(4));
        lines.setText(row, RawPrice, price.toPlainString());
    }
    return lines;
}

std::optional<Money> accountProductDiscount(const Database &shared, const QString &accountCode,
                                            const QString &productName)
{
    const Rows found = shared.rows(u"SELECT isk FROM iskontolar WHERE ckod = ? AND stok = ?"_s,
                                   {accountCode, productName});
    if (!found.ok() || found.isEmpty())
        return std::nullopt;
    return ToMoney(found.first().value(0));
}

} // namespace zepo::invoices
