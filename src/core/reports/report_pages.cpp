#include "core/reports/report_pages.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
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
    qreal headingTop(int table) const { return bands[headings[table].first].top; }
    qreal headingHeight(int table) const
    {
        const TableHeading &h = headings[table];
        return h.last < h.first ? 0 : bands[h.last].bottom - bands[h.first].top;
    }
};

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
        out.bands.append({top, top + line.height(), -1, false, heading});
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
    for (int r = 0; r < rows; ++r) {
        // A row whose cells all come down from a row above has no text of its own.
        if (textTop[r] == none)
            textTop[r] = r > 0 ? textBottom[r - 1] : 0;
        textBottom[r] = std::max(textBottom[r], textTop[r]);
        spannedTo = std::max(spannedTo, spanEnd[r]);
        Band band {textTop[r], textBottom[r], index, r < headingRows};
        // The heading stays with the first row under it; rows a cell spans stay together.
        band.keepWithNext = r < headingRows || r < spannedTo;
        band.ruleAbove = r > 0;
        band.ruleBelow = r + 1 < rows;
        out.bands.append(band);
    }
}

Bands collectBands(QTextDocument &document)
{
    Bands out;
    const QAbstractTextDocumentLayout *layout = document.documentLayout();
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *frame = it.currentFrame()) {
            if (auto *table = qobject_cast<QTextTable *>(frame)) {
                addTable(document, table, out);
            } else {
                const QRectF rect = layout->frameBoundingRect(frame);
                out.bands.append({rect.top(), rect.bottom()});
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
        bands.last().bottom = std::max(document.size().height(), bands.last().textBottom);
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
    bool ruleAbove = false; // the page begins on the line between two table rows
    bool ruleBelow = false;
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
        page.ruleAbove = first.ruleAbove && page.top == first.top;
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
        page.ruleBelow = bands[next - 1].ruleBelow;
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

int paintReportPages(QTextDocument &document, QPagedPaintDevice *device, const RunningHeading &heading)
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

    const Bands bands = collectBands(document);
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
            const qreal top = bands.headingTop(page.repeatedHeading);
            const qreal tall = bands.headingHeight(page.repeatedHeading);
            drawStretch(painter, document, top, top + tall, at, false, true);
            at += tall;
        }
        drawStretch(painter, document, page.top, page.bottom, at, page.ruleAbove, page.ruleBelow);

        drawLine(painter, QStringLiteral("Sayfa %1 / %2").arg(n + 1).arg(pages.size()), smallFont, 0, footTop,
                 width, Qt::AlignHCenter);
    }
    painter.end();
    return int(pages.size());
}

} // namespace zepo::reports
