#include "core/reports/report_form.h"

#include "core/money.h"
#include "core/reports/report_database.h"
#include "core/schema/schema.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QRegularExpression>

namespace zepo::reports {

namespace {

std::optional<Qt::Alignment> alignmentOf(const QString &word)
{
    if (word == u"sol")
        return Qt::AlignLeft;
    if (word == u"sag")
        return Qt::AlignRight;
    if (word == u"orta")
        return Qt::AlignHCenter;
    return std::nullopt;
}

// The text of a field, its {{column}} and {{column:decimals}} filled from `row`.
QString fill(const QString &text, const schema::Table &table, const QVariantMap &row)
{
    static const QRegularExpression name(QStringLiteral(R"(\{\{\s*([^}\s:]+)(?::([0-4]))?\s*\}\})"));
    QString out;
    qsizetype at = 0;
    for (auto it = name.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(at, m.capturedStart() - at);
        const QString column = m.captured(1);
        const QVariant value = row.value(column);
        const schema::Column *declared = table.column(column);
        if (m.hasCaptured(2) && declared && declared->type.type == ColumnType::Money && value.isValid()
            && !value.isNull())
            out += ToMoney(value).format(m.captured(2).toInt());
        else
            out += reportCellText(table, column, value);
        at = m.capturedEnd();
    }
    out += QStringView(text).mid(at);
    return out;
}

PlacedText place(const FormField &f, double top, const schema::Table &table, const QVariantMap &row)
{
    return {f.mm.translated(0, top), f.align, f.points, f.bold, fill(f.text, table, row)};
}

} // namespace

std::optional<ReportForm> parseReportForm(const QString &text, QString *error)
{
    ReportForm form;
    double points = 9;
    bool bold = false;
    const QStringList lines = text.split(u'\n');
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList w = line.split(QRegularExpression(QStringLiteral("\\s+")));
        const auto numbers = [&](int from, int count, double *out) {
            for (int i = 0; i < count; ++i) {
                bool ok = false;
                out[i] = w.value(from + i).toDouble(&ok);
                if (!ok)
                    return false;
            }
            return true;
        };
        // The text of a field: whatever follows its first `count` words, its spaces kept.
        const auto rest = [&](int count) {
            QString t = line;
            t.remove(QRegularExpression(QStringLiteral(R"(^(?:\S+\s+){%1})").arg(count)));
            return t.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        };
        bool ok = true;
        const QString &word = w.first();
        if (word == u"baslik") {
            form.title = rest(1);
        } else if (word == u"sayfa") {
            ok = w.value(1) == u"A4" && (w.value(2) == u"dikey" || w.value(2) == u"yatay");
            form.orientation = w.value(2) == u"yatay" ? QPageLayout::Landscape : QPageLayout::Portrait;
        } else if (word == u"yazi") {
            ok = numbers(1, 1, &points) && points > 0;
        } else if (word == u"kalin" || word == u"ince") {
            bold = word == u"kalin";
        } else if (word == u"alan" || word == u"satir") {
            const bool band = word == u"satir";
            double v[4] = {};
            const int count = band ? 3 : 4;
            const std::optional<Qt::Alignment> align = alignmentOf(w.value(count + 1));
            ok = numbers(1, count, v) && align && w.size() > count + 2;
            if (ok) {
                FormField f;
                f.mm = band ? QRectF(v[0], 0, v[1], v[2]) : QRectF(v[0], v[1], v[2], v[3]);
                f.align = *align;
                f.points = points;
                f.bold = bold;
                f.text = rest(count + 2);
                (band ? form.bandFields : form.fields) << f;
            }
        } else if (word == u"sayfasonu") {
            form.pageEndColumn = w.value(1);
            form.pageEndText = rest(2);
            ok = !form.pageEndColumn.isEmpty() && !form.pageEndText.isEmpty();
        } else if (word == u"bant") {
            double v[3] = {};
            ok = numbers(1, 3, v) && v[1] > 0 && v[2] >= 1;
            form.bandTop = v[0];
            form.bandStep = v[1];
            form.bandLines = int(v[2]);
        } else {
            ok = false;
        }
        if (!ok) {
            if (error)
                *error = QStringLiteral("%1. satır: %2").arg(n + 1).arg(line);
            return std::nullopt;
        }
    }
    return form;
}

QList<FormPage> layOutForm(const ReportForm &form, const schema::Table &table, const QList<QVariantMap> &rows)
{
    QList<FormPage> pages;
    const QVariantMap first = rows.value(0);
    const auto fresh = [&] {
        FormPage page;
        for (const FormField &f : form.fields)
            page << place(f, 0, table, first);
        return page;
    };
    FormPage page = fresh();
    int line = 0;
    for (qsizetype i = 0; form.bandLines > 0 && i < rows.size(); ++i) {
        if (line == form.bandLines) {
            pages << page;
            page = fresh();
            line = 0;
        }
        for (const FormField &f : form.bandFields)
            page << place(f, form.bandTop + line * form.bandStep, table, rows[i]);
        ++line;
        const bool ends = !form.pageEndColumn.isEmpty()
            && rows[i].value(form.pageEndColumn).toString() == form.pageEndText;
        if (ends && i + 1 < rows.size()) {
            pages << page;
            page = fresh();
            line = 0;
        }
    }
    pages << page;
    return pages;
}

QFont fontOf(const PlacedText &text)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(text.points);
    font.setBold(text.bold);
    return font;
}

void paintFormPage(QPainter &painter, const FormPage &page)
{
    const QPaintDevice *device = painter.device();
    const double x = device->logicalDpiX() / 25.4, y = device->logicalDpiY() / 25.4;
    for (const PlacedText &t : page) {
        painter.setFont(fontOf(t));
        const QRectF r(t.mm.x() * x, t.mm.y() * y, t.mm.width() * x, t.mm.height() * y);
        painter.drawText(r, int(t.align | Qt::AlignTop) | Qt::TextWordWrap, t.text);
    }
}

} // namespace zepo::reports
