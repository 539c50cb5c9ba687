#include "stock/count/count_list.h"

#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/typed_amount.h"

namespace zepo::stock {

namespace {

const QString countDocument = QStringLiteral("SAYIM");

bool askToAdd(const QString &text)
{
    return askYes(text, Answer::No, Icon::Warning, QStringLiteral("UYARI"));
}

} // namespace

void CountList::setCurrent(int row)
{
    if (row >= 0 && row < m_rows.size())
        m_current = row;
}

CountList::AddOutcome CountList::addItem(const StockSession &s, const CountPlace &place, const QDate &day,
                                         const QString &text)
{
    const CountItem item = FindCountItem(s.firm, text.trimmed());
    if (!item.error.isEmpty())
        return {Added::Failed, item.error};
    if (!item.found)
        return {};
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].code != item.stockCode)
            continue;
        if (!askToAdd(QStringLiteral("Bu Ürün Listede Mevcut! Üzerine Eklemek İstiyor Musunuz?")))
            return {};
        m_current = i;
        return {Added::Selected, {}};
    }
    // Counted at this place: a warehouse's count is its own lines.
    const Scalar counted = place.central()
        ? s.firm.scalar(QStringLiteral("SELECT 1 FROM evrakstok WHERE stokkodu = ? AND fisno = ? AND ")
                            + DayRange::condition(QStringLiteral("tarih")) + QStringLiteral(" LIMIT 1"),
                        QVariantList {item.stockCode, countDocument} + dayRange(day).params())
        : s.firm.scalar(
            QStringLiteral("SELECT 1 FROM depohareket WHERE sube = ? AND bankakodu = ? AND evrakno = ? AND ")
                + DayRange::condition(QStringLiteral("tarih")) + QStringLiteral(" LIMIT 1"),
            QVariantList {item.stockCode, place.code, countDocument} + dayRange(day).params());
    if (!counted.ok())
        return {Added::Failed, counted.error};
    if (counted.found
        && !askToAdd(QStringLiteral("Bu Ürün Bu Tarihte Sayılmış! Üzerine Eklemek İstiyor Musunuz?")))
        return {};

    QString error;
    const std::optional<Money> book = bookQuantityAtDate(s.firm, place, item.stockCode, day, s.today, &error);
    if (!book)
        return {Added::Failed, error};
    CountRow row {item.stockCode, item.barcode, item.name, *book, std::nullopt};
    if (counted.found) {
        const std::optional<Money> posted
            = bookQuantityAtDate(s.firm, place, item.stockCode, day, {}, &error);
        if (!posted)
            return {Added::Failed, error};
        row.counted = *posted;
    }
    m_rows << row;
    m_current = int(m_rows.size()) - 1;
    return {Added::Added, {}};
}

bool CountList::addQuantity(const QString &text)
{
    return text.size() < 8 && addQuantity(quantityOf(text));
}

bool CountList::addQuantity(Money quantity)
{
    if (m_current < 0)
        return false;
    CountRow &row = m_rows[m_current];
    row.counted = row.counted.value_or(Money()) + quantity;
    return true;
}

void CountList::setCounted(int row, const QString &text)
{
    if (row >= 0 && row < m_rows.size())
        m_rows[row].counted = quantityOf(text);
}

void CountList::removeRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows.removeAt(row);
    m_current = m_rows.isEmpty() ? -1 : std::min<int>(m_current, int(m_rows.size()) - 1);
}

void CountList::replace(const QList<CountListCard> &cards)
{
    m_rows.clear();
    m_rows.reserve(cards.size());
    for (const CountListCard &c : cards)
        m_rows << CountRow {c.code, c.barcode, c.name, c.book, std::nullopt};
    m_current = m_rows.isEmpty() ? -1 : 0;
}

void CountList::clear()
{
    m_rows.clear();
    m_current = -1;
}

Money CountList::quantityOf(const QString &text)
{
    const TypedAmount read = readTypedAmount(text);
    return read.readable() ? read.value : Money();
}

} // namespace zepo::stock
