#include "core/reports/report_pages.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace zepo::reports {

namespace {

// The resolution the report is laid out at, whatever it is painted on: fine enough for the
// text's spacing, coarse enough that the layout's fixed-point lengths hold a report of some
// hundred thousand rows.
constexpr qreal kLayoutDpi = 600;

qreal fromMm(qreal mm)
{
    return mm * kLayoutDpi / 25.4;
}
qreal fromPt(qreal pt)
{
    return pt * kLayoutDpi / 72;
}

const QPaintDevice *layoutDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        const int dotsPerMeter = qRound(kLayoutDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

struct PaintedRun;

// A stretch of the document that goes onto one page whole: a line of text or a table row.
// Stretches meet halfway between the text of one and the text of the next, which between two
// table rows is on the line between them.
struct Band
{
    qreal textTop = 0;
    qreal textBottom = 0;
    int table = -1; // the table the band is a row of
    bool headingRow = false;
    bool keepWithNext = false;
    bool ruleAbove = false; // it begins on the line between two rows of its table
    bool ruleBelow = false;
    qreal top = 0;
    qreal bottom = 0;
    qreal shift = 0; // from the document's place of the band to its place on the pages
    const PaintedRun *run = nullptr; // the band is this run's row `row`, not the document's
    qsizetype row = -1;
};

// The heading rows of a table: [top, bottom) of the document.
struct TableHeading
{
    qsizetype first = 0; // its bands
    qsizetype last = -1;
};

struct Bands
{
    QList<Band> bands;
    QList<TableHeading> headings; // by table
    qreal shift = 0; // of the bands added last
    QHash<const QTextTable *, QList<const PaintedRun *>> runs;
    void add(Band band)
    {
        band.textTop += shift;
        band.textBottom += shift;
        band.shift = shift;
        bands.append(band);
    }
    qreal headingTop(int table) const { return bands[headings[table].first].top; }
    qreal headingHeight(int table) const
    {
        const TableHeading &h = headings[table];
        return h.last < h.first ? 0 : bands[h.last].bottom - bands[h.first].top;
    }
};

// A column of a run's rows, as the document lays out the rows it keeps.
struct RunColumn
{
    qreal left = 0;
    qreal width = 0;
    qreal dy = 0; // from the row's text top to the cell's
    QFont font;
    QTextOption option;
    QColor color = Qt::black;
    bool leading = false;
    bool wraps = true;
    qreal lineHeight = 0; // of one line of its text
    std::optional<QFontMetricsF> metrics;
    // The document keeps the blanks of a text that does not wrap as no-break spaces.
    QString shown(const QString &text) const
    {
        return wraps ? text : QString(text).replace(u' ', QChar::Nbsp);
    }
};

struct PaintedRun
{
    const RowRun *run = nullptr;
    const QTextTable *table = nullptr;
    QList<RunColumn> columns;
    qreal gap = 0; // from a row's text bottom to the next row's text top
    QList<qreal> heights; // of each row's text
};

// Lays `layout` out in the column as the document lays out a cell's text; its height, or
// nothing when a word is wider than the column (the document would have widened it).
std::optional<qreal> layOutCell(QTextLayout &layout, const RunColumn &column)
{
    layout.setTextOption(column.option);
    layout.beginLayout();
    qreal y = 0;
    bool fits = true;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(column.leading);
        line.setLineWidth(column.width);
        line.setPosition(QPointF(0, y));
        y += line.height();
        fits = fits && line.naturalTextWidth() <= column.width + 0.5;
    }
    layout.endLayout();
    return fits ? std::optional<qreal>(y) : std::nullopt;
}

std::optional<qreal> rowHeight(const QStringList &texts, const QList<RunColumn> &columns)
{
    qreal height = 0;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const RunColumn &column = columns[c];
        qreal cell = column.lineHeight;
        // A text that does not wrap sets its column's width: one wider than the column would
        // have widened it.
        if (!column.wraps && !texts[c].isEmpty()
            && column.metrics->horizontalAdvance(column.shown(texts[c])) > column.width + 0.5)
            return std::nullopt;
        if (column.wraps && !texts[c].isEmpty()) {
            QTextLayout layout(texts[c], column.font, const_cast<QPaintDevice *>(layoutDevice()));
            const std::optional<qreal> laid = layOutCell(layout, column);
            if (!laid)
                return std::nullopt;
            cell = *laid;
        }
        height = std::max(height, column.dy + cell);
    }
    return height;
}

// Paints a row of the run with its text top at `top`; only the lines `clip` meets, where given.
void drawRunRow(QPainter &painter, const PaintedRun &run, qsizetype row, qreal top, const QRectF &clip = {})
{
    const QStringList &texts = run.run->cells[row];
    for (qsizetype c = 0; c < run.columns.size(); ++c) {
        if (texts[c].isEmpty())
            continue;
        const RunColumn &column = run.columns[c];
        QTextLayout layout(column.shown(texts[c]), column.font, const_cast<QPaintDevice *>(layoutDevice()));
        layOutCell(layout, column);
        painter.setPen(column.color);
        layout.draw(&painter, QPointF(column.left, top + column.dy), {}, clip);
    }
}

bool drawn(qreal width, QTextFrameFormat::BorderStyle style)
{
    return width > 0 && style != QTextFrameFormat::BorderStyle_None;
}

// Rows painted from their text show no more than their text: no lines, no shading.
bool bare(const QTextTableCellFormat &f)
{
    return f.background().style() == Qt::NoBrush && !drawn(f.topBorder(), f.topBorderStyle())
        && !drawn(f.bottomBorder(), f.bottomBorderStyle()) && !drawn(f.leftBorder(), f.leftBorderStyle())
        && !drawn(f.rightBorder(), f.rightBorderStyle());
}

void collectTables(const QTextFrame *frame, QList<QTextTable *> &out)
{
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            out << table;
        collectTables(child, out);
    }
}

bool near(qreal a, qreal b)
{
    return std::abs(a - b) < 0.5;
}

// The runs' columns, from the rows the document keeps, and every row's height. Nothing where the
// kept rows are not what the document shows of them or are laid out in a way rows painted from
// their text would not repeat.
std::optional<QList<PaintedRun>> measureRuns(const QTextDocument &document, const QList<RowRun> &runs)
{
    QList<QTextTable *> tables;
    collectTables(document.rootFrame(), tables);
    const QAbstractTextDocumentLayout *layout = document.documentLayout();
    constexpr qreal none = std::numeric_limits<qreal>::max();
    QList<PaintedRun> out;
    for (const RowRun &run : runs) {
        QTextTable *table = tables.value(run.table);
        const int columns = int(run.cells.first().size());
        const int rows = int(run.kept.size());
        if (!table || table->parentFrame() != document.rootFrame() || table->columns() != columns
            || run.firstRow < table->format().headerRowCount() || run.firstRow + rows > table->rows()
            || drawn(table->format().border(), table->format().borderStyle())
            || table->format().background().style() != Qt::NoBrush)
            return std::nullopt;
        PaintedRun painted {&run, table, QList<RunColumn>(columns), 0, {}};
        QList<qreal> tops(rows, none), bottoms(rows, -none);
        QList<QList<QRectF>> rects(rows, QList<QRectF>(columns));
        QList<bool> known(columns, false);
        for (int j = 0; j < rows; ++j) {
            const int r = run.firstRow + j;
            for (int c = 0; c < columns; ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                if (cell.row() != r || cell.column() != c || cell.rowSpan() != 1 || cell.columnSpan() != 1
                    || !bare(cell.format().toTableCellFormat()))
                    return std::nullopt;
                const QTextBlock block = document.findBlock(cell.firstPosition());
                const QRectF rect = layout->blockBoundingRect(block); // lays the block out
                if (block != document.findBlock(cell.lastPosition()) || !block.layout()
                    || block.layout()->lineCount() < 1)
                    return std::nullopt;
                rects[j][c] = rect;
                tops[j] = std::min(tops[j], rect.top());
                bottoms[j] = std::max(bottoms[j], rect.bottom());
                RunColumn &column = painted.columns[c];
                if (j == 0) {
                    column.left = rect.left();
                    column.width = rect.width();
                    column.option = block.layout()->textOption();
                    column.wraps = column.option.wrapMode() != QTextOption::NoWrap
                        && column.option.wrapMode() != QTextOption::ManualWrap;
                    column.leading = block.layout()->lineAt(0).leadingIncluded();
                } else if (!near(column.left, rect.left()) || !near(column.width, rect.width())) {
                    return std::nullopt;
                }
                if (block.text() != column.shown(run.cells[run.kept[j]][c]))
                    return std::nullopt;
                // The format from a cell with text, which shows the font the column's text has.
                if (known[c] || (block.text().isEmpty() && j + 1 < rows))
                    continue;
                auto fragment = block.begin();
                const QTextCharFormat format
                    = fragment.atEnd() ? block.charFormat() : fragment.fragment().charFormat();
                if (!fragment.atEnd() && !(++fragment).atEnd())
                    return std::nullopt;
                if (format.background().style() != Qt::NoBrush)
                    return std::nullopt;
                column.font = QFont(format.font(), layoutDevice());
                column.metrics.emplace(column.font, layoutDevice());
                if (format.hasProperty(QTextFormat::ForegroundBrush))
                    column.color = format.foreground().color();
                column.lineHeight = block.layout()->lineAt(0).height();
                known[c] = true;
            }
        }
        for (int c = 0; c < columns; ++c) {
            painted.columns[c].dy = rects[0][c].top() - tops[0];
            for (int j = 1; j < rows; ++j)
                if (!near(rects[j][c].top() - tops[j], painted.columns[c].dy))
                    return std::nullopt;
        }
        painted.gap = tops[1] - bottoms[0];
        for (int j = 0; j < rows; ++j) {
            const std::optional<qreal> height = rowHeight(run.cells[run.kept[j]], painted.columns);
            if (!height || !near(*height, bottoms[j] - tops[j])
                || (j + 1 < rows && !near(tops[j + 1] - bottoms[j], painted.gap)))
                return std::nullopt;
        }
        painted.heights.reserve(run.cells.size());
        for (const QStringList &texts : run.cells) {
            const std::optional<qreal> height = rowHeight(texts, painted.columns);
            if (!height)
                return std::nullopt;
            painted.heights << *height;
        }
        out << std::move(painted);
    }
    return out;
}

void addBlock(const QAbstractTextDocumentLayout *layout, const QTextBlock &block, Bands &out)
{
    // An empty block stands between two tables without taking room, whatever the layout says of it.
    const QTextLayout *lines = block.layout();
    if (block.length() <= 1 || !lines)
        return;
    const QRectF rect = layout->blockBoundingRect(block);
    const bool heading = block.blockFormat().headingLevel() > 0;
    // A paragraph may go on over a page break, but only between its lines.
    for (int i = 0; i < lines->lineCount(); ++i) {
        const QTextLine line = lines->lineAt(i);
        const qreal top = rect.top() + line.y() - lines->boundingRect().top();
        out.add({top, top + line.height(), -1, false, heading});
    }
}

// The rows of a table, by the text in their cells: the layout's own rectangle of a table is off
// by the padding of its first cell.
void addTable(const QTextDocument &document, QTextTable *table, Bands &out)
{
    const QAbstractTextDocumentLayout *layout = document.documentLayout();
    const int rows = table->rows();
    if (rows == 0)
        return;
    constexpr qreal none = std::numeric_limits<qreal>::max();
    QList<qreal> textTop(rows, none), textBottom(rows, -none);
    QList<int> spanEnd(rows);
    for (int r = 0; r < rows; ++r) {
        spanEnd[r] = r;
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue;
            const int last = r + cell.rowSpan() - 1;
            spanEnd[r] = std::max(spanEnd[r], last);
            const QTextBlock first = document.findBlock(cell.firstPosition());
            const QTextBlock end = document.findBlock(cell.lastPosition());
            const QRectF rect = layout->blockBoundingRect(first);
            textTop[r] = std::min(textTop[r], rect.top());
            textBottom[last] = std::max(
                textBottom[last], first == end ? rect.bottom() : layout->blockBoundingRect(end).bottom());
        }
    }
    const int headingRows = std::clamp(table->format().headerRowCount(), 0, rows - 1);
    const int index = int(out.headings.size());
    out.headings.append({out.bands.size(), out.bands.size() + headingRows - 1});
    int spannedTo = 0;
    const QList<const PaintedRun *> runs = out.runs.value(table);
    qsizetype nextRun = 0;
    for (int r = 0; r < rows; ++r) {
        // A row whose cells all come down from a row above has no text of its own.
        if (textTop[r] == none)
            textTop[r] = r > 0 ? textBottom[r - 1] : 0;
        textBottom[r] = std::max(textBottom[r], textTop[r]);
        spannedTo = std::max(spannedTo, spanEnd[r]);
        // A run's rows stand where the rows the document keeps of it begin; what follows them
        // moves down by the rows it does not keep.
        if (nextRun < runs.size() && runs[nextRun]->run->firstRow == r) {
            const PaintedRun &run = *runs[nextRun++];
            const int last = r + int(run.run->kept.size()) - 1;
            qreal y = textTop[r];
            for (qsizetype i = 0; i < run.heights.size(); ++i) {
                if (i > 0)
                    y += run.heights[i - 1] + run.gap;
                Band band {y, y + run.heights[i], index};
                band.ruleAbove = r > 0 || i > 0;
                band.ruleBelow = last + 1 < rows || i + 1 < run.heights.size();
                band.run = &run;
                band.row = i;
                out.add(band);
            }
            out.shift += y - textTop[last];
            r = last;
            continue;
        }
        Band band {textTop[r], textBottom[r], index, r < headingRows};
        // The heading stays with the first row under it; rows a cell spans stay together.
        band.keepWithNext = r < headingRows || r < spannedTo;
        band.ruleAbove = r > 0;
        band.ruleBelow = r + 1 < rows;
        out.add(band);
    }
}

Bands collectBands(QTextDocument &document, const QList<PaintedRun> &runs)
{
    Bands out;
    for (const PaintedRun &run : runs)
        out.runs[run.table] << &run;
    const QAbstractTextDocumentLayout *layout = document.documentLayout();
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *frame = it.currentFrame()) {
            if (auto *table = qobject_cast<QTextTable *>(frame)) {
                addTable(document, table, out);
            } else {
                const QRectF rect = layout->frameBoundingRect(frame);
                out.add({rect.top(), rect.bottom()});
            }
        } else if (it.currentBlock().isValid()) {
            addBlock(layout, it.currentBlock(), out);
        }
    }
    QList<Band> &bands = out.bands;
    for (qsizetype i = 0; i < bands.size(); ++i) {
        bands[i].top = i == 0 ? std::min<qreal>(0, bands[i].textTop)
                              : std::max((bands[i - 1].textBottom + bands[i].textTop) / 2, bands[i - 1].top);
        if (i > 0)
            bands[i - 1].bottom = bands[i].top;
    }
    if (!bands.isEmpty()) {
        bands.last().bottom = std::max(document.size().height() + out.shift, bands.last().textBottom);
        // A heading keeps with what follows it; nothing is left to follow the last band.
        bands.last().keepWithNext = false;
    }
    return out;
}

struct Page
{
    qreal top = 0;
    qreal bottom = 0;
    int repeatedHeading = -1; // the table whose heading rows open the page
    qsizetype first = 0; // the band at its top
};

QList<Page> paginate(const Bands &in, qreal height)
{
    const QList<Band> &bands = in.bands;
    QList<Page> pages;
    qsizetype i = 0;
    qreal y = bands.isEmpty() ? 0 : bands.first().top;
    while (i < bands.size()) {
        const Band &first = bands[i];
        Page page;
        page.top = std::max(y, first.top);
        page.first = i;
        if (first.table >= 0 && !first.headingRow && in.headingHeight(first.table) > 0)
            page.repeatedHeading = first.table;
        const qreal room = height - (page.repeatedHeading >= 0 ? in.headingHeight(page.repeatedHeading) : 0);
        // Whole groups of bands that keep together, as many as the page takes.
        qsizetype next = i;
        while (next < bands.size()) {
            qsizetype end = next;
            while (bands[end].keepWithNext && end + 1 < bands.size())
                ++end;
            if (bands[end].bottom - page.top > room)
                break;
            next = end + 1;
        }
        // A group higher than a page: as many of its bands as fit, and a band higher than a page
        // is cut where the page ends.
        if (next == i) {
            while (next < bands.size() && bands[next].bottom - page.top <= room)
                ++next;
        }
        if (next == i) {
            page.bottom = page.top + std::max(room, height / 4);
            pages.append(page);
            y = page.bottom;
            if (y >= first.bottom)
                ++i;
            continue;
        }
        page.bottom = bands[next - 1].bottom;
        pages.append(page);
        i = next;
        y = i < bands.size() ? bands[i].top : 0;
    }
    if (pages.isEmpty())
        pages.append(Page {});
    return pages;
}

// Paints [top, bottom) of the document with its top at `at`. Where the stretch ends on a line
// between table rows it is widened by a hair, so that line is drawn whole.
void drawStretch(QPainter &painter, QTextDocument &document, qreal top, qreal bottom, qreal at, bool widenTop,
                 bool widenBottom)
{
    const qreal hair = kLayoutDpi / 96;
    const qreal from = top - (widenTop ? hair : 0);
    const qreal to = bottom + (widenBottom ? hair : 0);
    const QRectF clip(0, from, std::max(document.textWidth(), document.size().width()), to - from);
    painter.save();
    painter.translate(0, at - top);
    painter.setClipRect(clip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}

// Paints the page's stretch of the bands with its top at `at`: the document's bands as the
// document draws them, the runs' rows from their text.
void drawBody(QPainter &painter, QTextDocument &document, const QList<Band> &bands, const Page &page,
              qreal at)
{
    for (qsizetype g = page.first; g < bands.size() && bands[g].top < page.bottom;) {
        const Band &first = bands[g];
        qsizetype end = g + 1;
        while (!first.run && end < bands.size() && bands[end].top < page.bottom && !bands[end].run
               && bands[end].shift == first.shift)
            ++end;
        const Band &last = bands[end - 1];
        const qreal top = std::max(page.top, first.top);
        const qreal bottom = std::min(page.bottom, last.bottom);
        if (!first.run) {
            drawStretch(painter, document, top - first.shift, bottom - first.shift, at + top - page.top,
                        first.ruleAbove && top == first.top, last.ruleBelow && bottom == last.bottom);
        } else if (top == first.top && bottom == first.bottom) {
            drawRunRow(painter, *first.run, first.row, at + first.textTop - page.top);
        } else {
            // A row higher than a page, cut where the page ends.
            const QRectF clip(0, at + top - page.top, document.textWidth(), bottom - top);
            painter.save();
            painter.setClipRect(clip);
            drawRunRow(painter, *first.run, first.row, at + first.textTop - page.top, clip);
            painter.restore();
        }
        g = end;
    }
}

// The font of the report's first text.
QFont bodyFont(const QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (auto it = block.begin(); !it.atEnd())
            return it.fragment().charFormat().font();
    return document.defaultFont();
}

QFont headingFont(const QFont &base, qreal pointSize, bool bold)
{
    QFont font(base, layoutDevice());
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

// One line of text in `width` from `left`, with its top at `top`.
void drawLine(QPainter &painter, const QString &text, const QFont &font, qreal left, qreal top, qreal width,
              Qt::Alignment alignment)
{
    QTextLayout layout(text, font, const_cast<QPaintDevice *>(layoutDevice()));
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(width);
    layout.endLayout();
    layout.draw(&painter, QPointF(left, top));
}

} // namespace

QPageLayout reportPageLayout(QPageLayout::Orientation orientation)
{
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(12, 10, 12, 10),
                       QPageLayout::Millimeter);
}

void setReportHtml(QTextDocument &document, const QString &html, const QPageLayout &pageLayout)
{
    // Everything the layout depends on is set before the text goes in, so it is laid out once.
    document.documentLayout()->setPaintDevice(const_cast<QPaintDevice *>(layoutDevice()));
    document.setDocumentMargin(0);
    // A word is never broken inside: a column narrower than its longest word grows instead.
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    document.setDefaultTextOption(option);
    document.setTextWidth(pageLayout.paintRectPixels(int(kLayoutDpi)).width());
    document.setHtml(html);

    // The HTML reader marks <h1>..<h6> with a size step that Qt applies on top of the size a
    // style sheet gives them (12pt printed as 18pt): where a size is given, the step goes.
    const auto scaledTwice = [](const QTextFormat &f) {
        return f.hasProperty(QTextFormat::FontSizeAdjustment)
            && (f.hasProperty(QTextFormat::FontPointSize) || f.hasProperty(QTextFormat::FontPixelSize));
    };
    const QList<QTextFormat> formats = document.allFormats();
    if (std::none_of(formats.cbegin(), formats.cend(), scaledTwice))
        return;
    QList<std::pair<int, int>> ranges;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (scaledTwice(it.fragment().charFormat()))
                ranges.append({it.fragment().position(), it.fragment().length()});
    QTextCursor cursor(&document);
    for (const auto &[position, length] : ranges) {
        cursor.setPosition(position);
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        QTextCharFormat format = cursor.charFormat();
        format.clearProperty(QTextFormat::FontSizeAdjustment);
        cursor.setCharFormat(format);
    }
}

int paintReportPages(QTextDocument &document, QPagedPaintDevice *device, const RunningHeading &heading,
                     const QList<RowRun> &runs)
{
    if (document.documentLayout()->paintDevice() != layoutDevice()) {
        document.documentLayout()->setPaintDevice(const_cast<QPaintDevice *>(layoutDevice()));
        document.setDocumentMargin(0);
    }
    // The painter's origin is the top left corner of the page's printable area.
    const qreal scale = kLayoutDpi / device->logicalDpiX();
    const qreal width = device->width() * scale;
    const qreal height = device->height() * scale;
    // The page's width in whole device pixels differs from the width setReportHtml() laid the
    // report out for by a fraction of a pixel; laying it all out again for that doubled the time.
    if (std::abs(document.textWidth() - width) > 1)
        document.setTextWidth(width);

    const QFont base = bodyFont(document);
    // A long firm name is set smaller, down to a size still read with ease, before it is cut.
    QFont firmFont = headingFont(base, 9, true);
    while (firmFont.pointSizeF() > 6.5
           && QFontMetricsF(firmFont, layoutDevice()).horizontalAdvance(heading.firm) > width)
        firmFont.setPointSizeF(std::max(6.5, firmFont.pointSizeF() - 0.25));
    const QFont titleFont = headingFont(base, 11, true);
    const QFont smallFont = headingFont(base, 8, false);
    const QFontMetricsF firmMetrics(firmFont, layoutDevice());
    const QFontMetricsF titleMetrics(titleFont, layoutDevice());
    const QFontMetricsF smallMetrics(smallFont, layoutDevice());
    const QString date = heading.date.isEmpty() ? QString() : QStringLiteral("Tarih : ") + heading.date;
    const QString firm = firmMetrics.elidedText(heading.firm, Qt::ElideRight, width);
    const qreal gap = fromMm(2.5);
    const qreal headTop = firmMetrics.height();
    const qreal ruleAt = headTop + titleMetrics.height() + fromMm(1);
    const qreal bodyTop = ruleAt + gap;
    const qreal footTop = height - smallMetrics.height();
    const qreal bodyHeight = footTop - gap - bodyTop;

    const std::optional<QList<PaintedRun>> painted = measureRuns(document, runs);
    if (!painted)
        return -1;
    const Bands bands = collectBands(document, *painted);
    const QList<Page> pages = paginate(bands, bodyHeight);

    QPainter painter(device);
    if (!painter.isActive())
        return 0;
    painter.scale(1 / scale, 1 / scale);
    for (qsizetype n = 0; n < pages.size(); ++n) {
        if (n > 0)
            device->newPage();
        drawLine(painter, firm, firmFont, 0, 0, width, Qt::AlignLeft);
        drawLine(painter, heading.title, titleFont, 0, headTop, width, Qt::AlignHCenter);
        drawLine(painter, date, smallFont, 0, headTop + titleMetrics.ascent() - smallMetrics.ascent(), width,
                 Qt::AlignRight);
        painter.setPen(QPen(Qt::black, fromPt(0.5)));
        painter.drawLine(QPointF(0, ruleAt), QPointF(width, ruleAt));

        const Page &page = pages[n];
        qreal at = bodyTop;
        if (page.repeatedHeading >= 0) {
            const qreal top = bands.headingTop(page.repeatedHeading)
                - bands.bands[bands.headings[page.repeatedHeading].first].shift;
            const qreal tall = bands.headingHeight(page.repeatedHeading);
            drawStretch(painter, document, top, top + tall, at, false, true);
            at += tall;
        }
        drawBody(painter, document, bands.bands, page, at);

        drawLine(painter, QStringLiteral("Sayfa %1 / %2").arg(n + 1).arg(pages.size()), smallFont, 0, footTop,
                 width, Qt::AlignHCenter);
    }
    painter.end();
    return int(pages.size());
}

} // namespace zepo::reports
