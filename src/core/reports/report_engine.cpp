#include "core/reports/report_engine.h"

#include "core/dialogs.h"
#include "core/money.h"
#include "core/paths.h"
#include "core/reports/code39.h"
#include "core/reports/report_database.h"
#include "core/reports/report_form.h"
#include "core/reports/report_pages.h"
#include "core/routines.h"
#include "core/services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>
#include <algorithm>
#include <kainjow/mustache.hpp>

namespace zepo::reports {

namespace {

namespace mu = kainjow::mustache;

std::string utf8(const QString &s)
{
    return s.toStdString();
}

// A template draws a barcode with <img src="code39:*CODE*">: the program draws the bars.
class ReportText : public QTextDocument
{
protected:
    QVariant loadResource(int type, const QUrl &name) override
    {
        if (type == QTextDocument::ImageResource && name.scheme() == QLatin1String("code39")) {
            const QImage bars = code39Image(name.path(QUrl::FullyDecoded));
            if (!bars.isNull())
                return bars;
            // No bars rather than a scanner reading another code; the label keeps its text.
            QImage blank(1, 1, QImage::Format_Grayscale8);
            blank.fill(Qt::white);
            return blank;
        }
        return QTextDocument::loadResource(type, name);
    }
};

class HtmlReport : public ReportDocument
{
public:
    HtmlReport(const QString &html, RunningHeading heading, QPageLayout::Orientation orientation)
        : m_heading(std::move(heading))
        , m_orientation(orientation)
    {
        CutHtml cut = cutRowRuns(html);
        m_runs = std::move(cut.runs);
        if (!m_runs.isEmpty())
            m_html = html;
        setReportHtml(m_doc, cut.html, pageLayout());
        const QString title = m_doc.metaInformation(QTextDocument::DocumentTitle).simplified();
        if (!title.isEmpty())
            m_heading.title = title;
    }
    void print(QPagedPaintDevice *device) const override
    {
        if (m_runs.isEmpty() || paintReportPages(m_doc, device, m_heading, m_runs) < 0)
            paintReportPages(whole(), device, m_heading);
    }
    QPageLayout pageLayout() const override { return reportPageLayout(m_orientation); }
    QString title() const override { return m_heading.title; }
    QString plainText() const override
    {
        return m_heading.firm + u'\n' + m_heading.title + QStringLiteral("\nTarih : ") + m_heading.date
            + u'\n' + whole().toPlainText();
    }

private:
    // The document of every row, read only where the rows painted from their text will not do.
    QTextDocument &whole() const
    {
        if (m_runs.isEmpty())
            return m_doc;
        if (!m_whole) {
            m_whole = std::make_unique<ReportText>();
            setReportHtml(*m_whole, m_html, pageLayout());
        }
        return *m_whole;
    }

    mutable ReportText m_doc; // the runs' rows but the kept ones taken out
    QList<RowRun> m_runs;
    QString m_html;
    mutable std::unique_ptr<ReportText> m_whole;
    RunningHeading m_heading;
    QPageLayout::Orientation m_orientation;
};

// A positioned form: what it draws is the pre-printed page's, so no running heading or page foot.
class FormReport : public ReportDocument
{
public:
    FormReport(ReportForm form, QList<FormPage> pages)
        : m_form(std::move(form))
        , m_pages(std::move(pages))
    {
    }
    void print(QPagedPaintDevice *device) const override
    {
        QPainter painter(device);
        for (qsizetype i = 0; i < m_pages.size(); ++i) {
            if (i > 0)
                device->newPage();
            // The form is placed from the paper's corner, whatever margins the device keeps.
            const QPageLayout layout = device->pageLayout();
            const QRectF paintable = layout.paintRect(QPageLayout::Millimeter);
            painter.save();
            painter.translate(-paintable.left() * device->logicalDpiX() / 25.4,
                              -paintable.top() * device->logicalDpiY() / 25.4);
            paintFormPage(painter, m_pages[i]);
            painter.restore();
        }
    }
    QPageLayout pageLayout() const override
    {
        return QPageLayout(QPageSize(QPageSize::A4), m_form.orientation, QMarginsF(),
                           QPageLayout::Millimeter);
    }
    QString title() const override { return m_form.title; }
    QString plainText() const override
    {
        QStringList lines {m_form.title};
        for (const FormPage &page : m_pages)
            for (const PlacedText &t : page)
                lines << t.text;
        return lines.join(u'\n');
    }

private:
    ReportForm m_form;
    QList<FormPage> m_pages;
};

std::unique_ptr<ReportDocument> renderForm(const QString &path, const QStringList &tables, QString *error)
{
    QFile file(path);
    QString why;
    std::optional<ReportForm> form;
    if (file.open(QIODevice::ReadOnly))
        form = parseReportForm(QString::fromUtf8(file.readAll()), &why);
    if (!form) {
        if (error)
            *error = QStringLiteral("Rapor Şablonu Hatalı! (") + path + QStringLiteral(")\n") + why;
        return nullptr;
    }
    const schema::Table *declared = tables.isEmpty() ? nullptr : reportTable(tables.first());
    QString readError;
    const QList<QVariantMap> rows
        = declared ? readReportTable(tables.first(), &readError) : QList<QVariantMap>();
    if (!declared || !readError.isEmpty()) {
        if (error)
            *error = QStringLiteral("Rapor Tablosu Okunamadı! (") + tables.value(0) + QStringLiteral(")\n")
                + readError;
        return nullptr;
    }
    QList<FormPage> pages = layOutForm(*form, *declared, rows);
    return std::make_unique<FormReport>(std::move(*form), std::move(pages));
}

// A template asks for landscape with "@page { size: A4 landscape; }" in its own style.
bool asksForLandscape(const std::string &templateText)
{
    static const QRegularExpression landscape(QStringLiteral(R"(@page\s*\{[^}]*\blandscape\b)"),
                                              QRegularExpression::CaseInsensitiveOption);
    return landscape.match(QString::fromStdString(templateText)).hasMatch();
}

QString baseName(const QString &reportName)
{
    QString name = QFileInfo(QString(reportName).replace(u'\\', u'/')).fileName();
    if (name.endsWith(QStringLiteral(".rpt"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

// A table's rows as the template reads them; `unnamed` are the columns no text of the template
// names, which are left out.
struct RowShape
{
    const schema::Table &table;
    QSet<QString> unnamed;
};

mu::data rowData(const RowShape &shape, const QVariantMap &row, int number)
{
    mu::data item;
    item.set("_sira", std::to_string(number));
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        if (!shape.unnamed.contains(it.key()))
            item.set(utf8(it.key()), utf8(reportCellText(shape.table, it.key(), it.value())));
    return item;
}

// The list is filled in place: mustache's own push_back copies every row once more.
void append(mu::data &list, mu::data &&item)
{
    const_cast<mu::list &>(list.list_value()).push_back(std::move(item));
}

// Rows [begin, end) as the template reads them.
mu::data rowList(const RowShape &shape, const QList<QVariantMap> &rows, qsizetype begin, qsizetype end)
{
    mu::data list {mu::data::type::list};
    const_cast<mu::list &>(list.list_value()).reserve(std::size_t(end - begin));
    for (qsizetype i = begin; i < end; ++i)
        append(list, rowData(shape, rows[i], int(i) + 1));
    return list;
}

// The sums of the amount columns of rows [begin, end).
mu::data rowTotals(const schema::Table &table, const QList<QVariantMap> &rows, qsizetype begin, qsizetype end)
{
    QList<std::pair<QString, Money>> sums;
    for (const schema::Column &c : table.columns)
        if (c.type.type == ColumnType::Money)
            sums.append({c.name, Money()});
    for (qsizetype i = begin; i < end; ++i)
        for (auto &[name, sum] : sums)
            sum += ToMoney(rows[i].value(name));
    mu::data totals;
    for (const auto &[name, sum] : sums)
        totals[utf8(name)] = mu::data(utf8(sum.format(2)));
    return totals;
}

// The template's text and the texts of the pieces it takes in, and those take in, in turn.
QStringList textsOfTemplate(const QString &source, const QHash<QString, QString> &pieces)
{
    // Other tag marks could hide what it takes in: then every piece counts.
    if (source.contains(QStringLiteral("{{=")))
        return QStringList {source} + pieces.values();
    static const QRegularExpression takesIn(QStringLiteral(R"(\{\{\s*>\s*([^}\s]+)\s*\}\})"));
    QStringList texts {source};
    QSet<QString> seen;
    for (qsizetype i = 0; i < texts.size(); ++i)
        for (auto it = takesIn.globalMatch(texts[i]); it.hasNext();) {
            const QString name = it.next().captured(1);
            if (pieces.contains(name) && !seen.contains(name)) {
                seen.insert(name);
                texts << pieces.value(name);
            }
        }
    return texts;
}

void sayFailure(const QString &text)
{
    say(text, Icon::Critical, QStringLiteral("Uyarı"));
}

} // namespace

QString reportFormPath(const QString &reportName)
{
    return programFile(QStringLiteral("raporlar/") + baseName(reportName).toLower()
                       + QStringLiteral(".form"));
}

QString reportTemplatePath(const QString &reportName)
{
    return programFile(QStringLiteral("raporlar/") + baseName(reportName) + QStringLiteral(".html"));
}

std::unique_ptr<ReportDocument> renderReport(const QString &firmName, const QString &reportName,
                                             const QStringList &tables, QString *error)
{
    if (const QString form = reportFormPath(reportName); QFileInfo::exists(form))
        return renderForm(form, tables, error);
    const QString path = reportTemplatePath(reportName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Rapor Şablonu Bulunamadı! (") + path + u')';
        return nullptr;
    }
    const std::string source = file.readAll().toStdString();
    const bool landscape = asksForLandscape(source);
    mu::mustache tmpl(source);
    if (!tmpl.is_valid()) {
        if (error)
            *error = QStringLiteral("Rapor Şablonu Hatalı! (") + path + QStringLiteral(")\n")
                + QString::fromStdString(tmpl.error_message());
        return nullptr;
    }

    mu::data data;
    QHash<QString, QString> pieces;
    // Pieces several templates share live in files starting with "_" ({{> stil}} is _stil.html).
    const QFileInfo templateFile(path);
    for (const QFileInfo &piece :
         templateFile.dir().entryInfoList({QStringLiteral("_*.html")}, QDir::Files)) {
        QFile f(piece.filePath());
        const std::string text = f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
        pieces.insert(piece.completeBaseName().mid(1), QString::fromStdString(text));
        data.set(utf8(piece.completeBaseName().mid(1)), mu::partial([text] { return text; }));
    }
    data.set("firmaadi", utf8(firmName));
    const QString today = formatShortDate(zepo::today());
    data.set("bugun", utf8(today));
    data.set("rapor", utf8(baseName(reportName)));
    // A report of thousands of rows is mostly the building of its data: what neither the
    // template nor a piece it takes in names is not built at all.
    const QStringList texts = textsOfTemplate(QString::fromStdString(source), pieces);
    const auto mentionedIn = [](const QStringList &in, const QString &name) {
        return std::any_of(in.cbegin(), in.cend(), [&](const QString &text) { return text.contains(name); });
    };
    const auto mentions = [&](const QString &name) { return mentionedIn(texts, name); };
    // Inside a card group "satirlar" is the group's own rows.
    static const QRegularExpression groupSection(
        QStringLiteral(R"(\{\{\s*#\s*gruplar\s*\}\}.*?\{\{\s*/\s*gruplar\s*\}\})"),
        QRegularExpression::DotMatchesEverythingOption);
    QStringList outsideGroups = texts;
    for (QString &text : outsideGroups)
        text.remove(groupSection);
    for (int t = 0; t < tables.size(); ++t) {
        const schema::Table *declared = reportTable(tables[t]);
        QString readError;
        const QList<QVariantMap> rows = readReportTable(tables[t], &readError);
        if (!declared || !readError.isEmpty()) {
            if (error)
                *error = QStringLiteral("Rapor Tablosu Okunamadı! (") + tables[t] + QStringLiteral(")\n")
                    + readError;
            return nullptr;
        }
        RowShape shape {*declared, {}};
        for (const schema::Column &c : declared->columns)
            if (!mentions(c.name))
                shape.unnamed.insert(c.name);
        const bool first = t == 0;
        const bool byName = mentions(tables[t]);
        const bool asRows = first && mentionedIn(outsideGroups, QStringLiteral("satirlar"));
        if (byName || asRows) {
            mu::data all = rowList(shape, rows, 0, rows.size());
            if (byName && asRows)
                data[utf8(tables[t])] = mu::data(all);
            data[byName && !asRows ? utf8(tables[t]) : std::string("satirlar")] = std::move(all);
        }
        const mu::data totals = rowTotals(*declared, rows, 0, rows.size());
        data.set(utf8(tables[t] + QStringLiteral("_toplam")), totals);
        if (!first)
            continue;
        data.set("toplam", totals);
        data.set("satirsayisi", std::to_string(rows.size()));
        // Lists whose last row is a totals row the screen wrote show the rows above it apart.
        const qsizetype body = std::max<qsizetype>(rows.size() - 1, 0);
        if (mentions(QStringLiteral("govde")))
            data["govde"] = rowList(shape, rows, 0, body);
        data.set("govdesayisi", std::to_string(body));
        if (!rows.isEmpty()) {
            data["ilk"] = rowData(shape, rows.first(), 1);
            data["son"] = rowData(shape, rows.last(), int(rows.size()));
        }
        // Ledger reports list each card under its own heading: runs of rows with the same code.
        mu::data groups = mu::data::type::list;
        if (declared->column(QStringLiteral("kod")) && mentions(QStringLiteral("gruplar"))) {
            QList<qsizetype> ends;
            for (qsizetype end = 1; end <= rows.size(); ++end)
                if (end == rows.size()
                    || rows[end].value(QStringLiteral("kod")) != rows[end - 1].value(QStringLiteral("kod")))
                    ends << end;
            // A group is copied whole where the list grows: room for all of them first.
            const_cast<mu::list &>(groups.list_value()).reserve(std::size_t(ends.size()));
            qsizetype begin = 0;
            for (const qsizetype end : ends) {
                mu::data group = rowData(shape, rows[begin], int(begin) + 1);
                group["satirlar"] = rowList(shape, rows, begin, end);
                group["grup_toplam"] = rowTotals(*declared, rows, begin, end);
                group["son"] = rowData(shape, rows[end - 1], int(end));
                append(groups, std::move(group));
                begin = end;
            }
        }
        data["gruplar"] = std::move(groups);
    }
    const std::string html = tmpl.render(data);
    if (!tmpl.is_valid()) {
        if (error)
            *error = QStringLiteral("Rapor Şablonu Hatalı! (") + path + QStringLiteral(")\n")
                + QString::fromStdString(tmpl.error_message());
        return nullptr;
    }
    return std::make_unique<HtmlReport>(QString::fromStdString(html),
                                        RunningHeading {firmName, baseName(reportName), today},
                                        landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool PrintReport(const QString &firmName, const QString &reportName, const QStringList &tables,
                 Destination destination)
{
    QString error;
    const auto doc = renderReport(firmName, reportName, tables, &error);
    if (!doc) {
        sayFailure(error);
        return false;
    }
    return services().presentReport(*doc, destination);
}

bool PrintReportRows(const QString &firmName, const QString &reportName, const QString &table,
                     const QList<QVariantMap> &rows)
{
    QString error;
    if (!fillReportTable(table, rows, &error)) {
        sayFailure(QStringLiteral("Rapor Hazırlanamadı!\n") + error);
        return false;
    }
    return PrintReport(firmName, reportName, {table});
}

bool WriteReportPdf(const QString &firmName, const QString &reportName, const QStringList &tables,
                    const QString &pdfPath)
{
    QString error;
    const auto doc = renderReport(firmName, reportName, tables, &error);
    if (!doc) {
        sayFailure(error);
        return false;
    }
    {
        QPdfWriter writer(pdfPath);
        writer.setPageLayout(doc->pageLayout());
        writer.setTitle(doc->title());
        writer.setCreator(QStringLiteral("Zepo"));
        doc->print(&writer);
    }
    if (!QFileInfo(pdfPath).size()) {
        sayFailure(QStringLiteral("PDF Dosyası Yazılamadı! (") + pdfPath + u')');
        return false;
    }
    return true;
}

} // namespace zepo::reports
