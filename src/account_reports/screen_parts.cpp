#include "account_reports/screen_parts.h"

#include "account_reports/account_reports.h"
#include "core/dialogs.h"
#include "ui/grid.h"

#include <QComboBox>

namespace zepo::account_reports {

QComboBox *groupList(QWidget *parent, const QString &objectName, const Database &shared, int group,
                     const QString &branch)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(objectName);
    c->setEditable(true);
    c->addItem(QString());
    c->addItems(GroupValues(shared, group, nullptr, branch));
    c->setMinimumWidth(120);
    return c;
}

bool datesInOrder(const QDate &first, const QDate &last)
{
    if (first.isValid() && last.isValid() && first <= last)
        return true;
    say(QStringLiteral("Başlangıç Tarihi Bitiş Tarihinden Sonra Olamaz!"), Icon::Critical,
        QStringLiteral("Uyarı"));
    return false;
}

void setTextRows(Grid *grid, QList<QStringList> rows)
{
    QList<GridRow> out;
    out.reserve(rows.size());
    for (QStringList &cells : rows) {
        GridRow row;
        row.reserve(cells.size());
        for (QString &cell : cells)
            row.addText(std::move(cell));
        out << std::move(row);
    }
    grid->setRows(std::move(out));
}

} // namespace zepo::account_reports
