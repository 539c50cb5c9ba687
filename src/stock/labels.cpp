#include "stock/labels.h"

#include "core/dialogs.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "lookups/list_query.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace zepo::stock {

using lookups::addTextSearch;
using lookups::Conditions;
using lookups::Match;

LabelItems SearchLabelItems(const Database &firm, const LabelSearch &search)
{
    Conditions c;
    const std::pair<const char16_t *, const QString *> groups[]
        = {{u"grubu1", &search.group1}, {u"grubu2", &search.group2}, {u"grubu3", &search.group3}};
    for (const auto &[column, value] : groups)
        if (!value->isEmpty())
            c.add(QString::fromUtf16(column) + u" = ?"_s, {*value});
    const QString column = search.column == 0 ? u"stokkodu"_s
        : search.column == 1                  ? u"barkod1"_s
                                              : u"stokismi"_s;
    addTextSearch(c, firm.dialect(), column, search.text, Match::StartsWith, search.column == 0);

    LabelItems out;
    const Rows rows = firm.rows(u"SELECT stokkodu, stokismi, \"satis fiyati1\", \"kalan mik\" FROM stok"_s
                                    + c.where() + u" ORDER BY id"_s,
                                c.params());
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    out.rows.reserve(rows.size());
    for (const Row &r : rows)
        out.rows.append(
            {r.value(0).toString(), r.value(1).toString(), ToMoney(r.value(2)), ToMoney(r.value(3))});
    return out;
}

QString labelGroupLists(const Database &firm, QStringList &group1, QStringList &group2, QStringList &group3)
{
    const Rows rows = firm.rows(u"SELECT grubu1, grubu2, grubu3 FROM stok GROUP BY grubu1, grubu2, grubu3"_s);
    if (!rows.ok())
        return rows.error;
    QStringList *lists[] = {&group1, &group2, &group3};
    for (QStringList *list : lists)
        list->clear();
    for (const Row &r : rows)
        for (int i = 0; i < 3; ++i) {
            const QString value = r.value(i).toString();
            if (!lists[i]->contains(value))
                lists[i]->append(value);
        }
    return {};
}

const QList<LabelTemplate> &labelTemplates()
{
    static const QList<LabelTemplate> templates {
        {u"ÜRÜN ETİKETİ"_s, u"urun"_s}, {u"RAF ETİKETİ"_s, u"raf"_s}, {u"KOLİ ETİKETİ"_s, u"etiket"_s}};
    return templates;
}

QList<QVariantMap> labelRows(const QList<LabelItem> &items, LabelScope scope, int current, int amountDecimals)
{
    QList<QVariantMap> rows;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const LabelItem &item = items[i];
        if (scope == LabelScope::Marked ? !item.marked : i != current)
            continue;
        rows.append({{u"kod"_s, u'*' + item.code + u'*'},
                     {u"firma"_s, item.code.left(50)},
                     {u"ad"_s, item.name.left(50)},
                     {u"cep"_s, item.price1.format(amountDecimals)},
                     {u"bak"_s, item.marked ? u"*"_s : QString()}});
    }
    return rows;
}

LabelPrintOutcome PrintLabels(const QString &firmName, const QList<LabelItem> &items, LabelScope scope,
                              int current, int templateIndex, int amountDecimals)
{
    if (items.isEmpty())
        return LabelPrintOutcome::Nothing;
    QString error;
    if (!reports::fillReportTable(u"muslist"_s, labelRows(items, scope, current, amountDecimals), &error)) {
        say(u"Rapor Hazırlanamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
        return LabelPrintOutcome::Failed;
    }
    const QList<LabelTemplate> &templates = labelTemplates();
    const QString report = templates.value(templateIndex, templates.first()).report;
    if (!QFile::exists(reports::reportTemplatePath(report))) {
        say(u"Rapor Bulunamıyor!"_s, Icon::Critical, u"Uyarı"_s);
        return LabelPrintOutcome::NoTemplate;
    }
    return reports::PrintReport(firmName, report, {u"muslist"_s}) ? LabelPrintOutcome::Printed
                                                                  : LabelPrintOutcome::Failed;
}

} // namespace zepo::stock
