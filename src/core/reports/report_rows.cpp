#include "core/reports/report_rows.h"

#include <algorithm>
#include <array>
#include <optional>

namespace zepo::reports {

namespace {

struct Tag
{
    qsizetype begin = 0;
    qsizetype end = 0; // past its '>'
    QString name; // lower case
    bool closing = false;
    QStringView attributes;
};

bool isAsciiLetterOrDigit(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// The tag opening at `at`, or nothing where the '<' opens none.
std::optional<Tag> readTag(QStringView html, qsizetype at)
{
    qsizetype i = at + 1;
    const bool closing = i < html.size() && html[i] == u'/';
    if (closing)
        ++i;
    const qsizetype name = i;
    while (i < html.size() && isAsciiLetterOrDigit(html[i]))
        ++i;
    if (i == name)
        return std::nullopt;
    const qsizetype attributes = i;
    QChar quote;
    for (; i < html.size(); ++i) {
        const QChar c = html[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return Tag {at, i + 1, html.mid(name, attributes - name).toString().toLower(), closing,
                        html.mid(attributes, i - attributes)};
        }
    }
    return std::nullopt;
}

bool isHtmlSpace(QChar c)
{
    return c == u' ' || c == u'\n' || c == u'\t' || c == u'\r' || c == u'\f';
}

std::optional<QChar> entity(QStringView name)
{
    static const QList<std::pair<QStringView, QChar>> named {{u"amp", u'&'},   {u"lt", u'<'},
                                                             {u"gt", u'>'},    {u"quot", u'"'},
                                                             {u"apos", u'\''}, {u"nbsp", QChar::Nbsp}};
    for (const auto &[n, c] : named)
        if (name == n)
            return c;
    if (name.size() < 2 || name[0] != u'#')
        return std::nullopt;
    bool ok = false;
    const uint code
        = name[1] == u'x' || name[1] == u'X' ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok);
    if (!ok || code == 0 || code > 0xffff || QChar::isSurrogate(code))
        return std::nullopt;
    return QChar(char16_t(code));
}

// A cell's text as the document shows it: blanks run together and trimmed, entities read.
// Nothing for text with markup or an entity this does not know.
std::optional<QString> cellText(QStringView raw)
{
    QString out;
    out.reserve(raw.size());
    bool blank = false;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (isHtmlSpace(c)) {
            blank = !out.isEmpty();
            continue;
        }
        if (blank) {
            out += u' ';
            blank = false;
        }
        if (c != u'&') {
            out += c;
            continue;
        }
        const qsizetype semicolon = raw.indexOf(u';', i);
        const std::optional<QChar> read
            = semicolon < 0 || semicolon - i > 10 ? std::nullopt : entity(raw.mid(i + 1, semicolon - i - 1));
        if (!read)
            return std::nullopt;
        out += *read;
        i = semicolon;
    }
    return out;
}

qsizetype skipBlanks(QStringView html, qsizetype at)
{
    while (at < html.size() && isHtmlSpace(html[at]))
        ++at;
    return at;
}

struct Row
{
    qsizetype end = 0;
    QString markup; // the row's tags without the texts
    QStringList cells;
};

// A row of <td> cells holding text alone, or nothing.
std::optional<Row> plainRow(QStringView html, const Tag &tr)
{
    Row row {0, tr.attributes.toString(), {}};
    for (qsizetype at = tr.end;;) {
        at = skipBlanks(html, at);
        const std::optional<Tag> open
            = at < html.size() && html[at] == u'<' ? readTag(html, at) : std::nullopt;
        if (!open)
            return std::nullopt;
        if (open->closing && open->name == u"tr") {
            row.end = open->end;
            break;
        }
        if (open->closing || open->name != u"td" || open->attributes.contains(u"span", Qt::CaseInsensitive))
            return std::nullopt;
        const qsizetype next = html.indexOf(u'<', open->end);
        const std::optional<Tag> close = next < 0 ? std::nullopt : readTag(html, next);
        if (!close || !close->closing || close->name != u"td")
            return std::nullopt;
        std::optional<QString> text = cellText(html.mid(open->end, next - open->end));
        if (!text)
            return std::nullopt;
        row.markup += u'\x1f';
        row.markup += open->attributes;
        row.cells << std::move(*text);
        at = close->end;
    }
    if (row.cells.isEmpty())
        return std::nullopt;
    return row;
}

qsizetype longestWord(const QString &text)
{
    qsizetype longest = 0;
    for (const QStringView word : QStringView(text).tokenize(u' '))
        longest = std::max(longest, word.size());
    return longest;
}

// The rows that make the columns as wide as all of them would: for each column the longest
// texts and the texts of the longest words (by letters, so a few of each), and the first and the
// last row, which give the run its place and its end.
QList<qsizetype> keptRows(const QList<QStringList> &cells)
{
    QList<qsizetype> kept {0, cells.size() - 1};
    constexpr int kFew = 3;
    for (qsizetype c = 0; c < cells.first().size(); ++c) {
        for (const bool words : {false, true}) {
            std::array<std::pair<qsizetype, qsizetype>, kFew> best {}; // (measure, row), longest first
            best.fill({-1, 0});
            for (qsizetype r = 0; r < cells.size(); ++r) {
                const QString &text = cells[r][c];
                const qsizetype measure = words ? longestWord(text) : text.size();
                if (measure <= best.back().first)
                    continue;
                best.back() = {measure, r};
                std::sort(best.begin(), best.end(),
                          [](const auto &a, const auto &b) { return a.first > b.first; });
            }
            for (const auto &[measure, r] : best)
                if (measure >= 0)
                    kept << r;
        }
    }
    std::sort(kept.begin(), kept.end());
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    return kept;
}

struct Found
{
    RowRun run;
    QList<std::pair<qsizetype, qsizetype>> spans; // each row's markup in the HTML
};

} // namespace

CutHtml cutRowRuns(const QString &html, qsizetype shortest)
{
    const QStringView text(html);
    QList<Found> found, inTable;
    Found current;
    QString markup;
    int depth = 0, tables = 0, row = 0;
    bool footer = false;
    const auto endRun = [&] {
        if (current.run.cells.size() >= std::max<qsizetype>(shortest, 2))
            inTable << std::move(current);
        current = {};
    };
    for (qsizetype at = text.indexOf(u'<'); at >= 0; at = text.indexOf(u'<', at)) {
        if (text.mid(at, 4) == u"<!--") {
            const qsizetype end = text.indexOf(u"-->", at);
            if (end < 0)
                break;
            at = end + 3;
            continue;
        }
        const std::optional<Tag> tag = readTag(text, at);
        if (!tag) {
            ++at;
            continue;
        }
        at = tag->end;
        if (tag->name == u"table") {
            endRun();
            if (!tag->closing) {
                // Rows of a table within a table are not the outer table's rows.
                if (++depth > 1)
                    return {html, {}};
                ++tables;
                row = 0;
                footer = false;
            } else {
                if (depth == 1 && !footer)
                    found << inTable;
                inTable.clear();
                depth = std::max(depth - 1, 0);
            }
        } else if (depth == 1 && tag->name == u"tfoot") {
            footer = true; // the document moves a footer's rows: their places would not hold
        } else if (depth == 1 && !tag->closing && tag->name == u"tr") {
            std::optional<Row> plain = plainRow(text, *tag);
            const qsizetype lastEnd = current.spans.isEmpty() ? 0 : current.spans.last().second;
            const bool joins = plain && !current.spans.isEmpty() && plain->markup == markup
                && text.mid(lastEnd, tag->begin - lastEnd).trimmed().isEmpty();
            if (!joins)
                endRun();
            if (plain) {
                if (current.spans.isEmpty()) {
                    current.run.table = tables - 1;
                    current.run.firstRow = row;
                    markup = plain->markup;
                }
                current.run.cells << std::move(plain->cells);
                current.spans.append({tag->begin, plain->end});
                at = plain->end;
            }
            ++row;
        }
    }

    CutHtml out;
    QList<int> removed(tables, 0); // rows taken out of each table so far
    qsizetype from = 0;
    for (Found &f : found) {
        RowRun &run = f.run;
        run.kept = keptRows(run.cells);
        run.firstRow -= removed[run.table];
        removed[run.table] += int(run.cells.size() - run.kept.size());
        out.html += text.mid(from, f.spans.first().first - from);
        for (const qsizetype k : run.kept) {
            out.html += text.mid(f.spans[k].first, f.spans[k].second - f.spans[k].first);
            out.html += u'\n';
        }
        from = f.spans.last().second;
        out.runs << std::move(run);
    }
    out.html += text.mid(from);
    return out;
}

} // namespace zepo::reports
