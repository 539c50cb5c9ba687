#include "cash/overviews/Form41.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/services.h"
#include "stock/report_screen_parts.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/read_refusal.h"
#include "ui/screen_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::cash {

namespace {

QList<GridRow> rowsOf(const QList<DueItem> &items, int places)
{
    QList<GridRow> rows;
    rows.reserve(items.size());
    for (const DueItem &i : items) {
        GridRow row;
        row.reserve(6);
        row.addText(formatShortDate(i.due)).addText(QString(i.paperNo)).addText(QString(i.text));
        row.addMoney(i.amount, places);
        row.addText(u"-"_s).addText(QString(i.recordNo));
        rows << std::move(row);
    }
    return rows;
}

} // namespace

Form41::Form41(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer
        = stock::startReportScreen(this, m_session, u"Form41"_s, u"GÜNLÜK TAHSİLAT VE ÖDEME "_s);
    Cmd_excelprn = stock::excelButton(this, u"Cmd_excelprn"_s);
    Command2 = stock::exitButton(this, u"Command2"_s);
    QHBoxLayout *bar = stock::reportBar(this, {Cmd_excelprn, Command2});
    bar->addWidget(new QLabel(u"Tarih"_s, this));
    DTPicker1 = new DateBox(this);
    DTPicker1->setObjectName(u"DTPicker1"_s);
    DTPicker1->setMaximumWidth(130);
    bar->addWidget(DTPicker1);
    bar->addStretch();
    outer->addLayout(bar);

    const int places = m_session.amountDecimals;
    const auto side = [&](const QString &caption, const QString &gridName, const QString &totalName,
                          Grid **grid, QLineEdit **total) {
        outer->addWidget(new QLabel(caption, this));
        *grid = new Grid(this);
        (*grid)->setObjectName(gridName);
        (*grid)->setColumns({GridColumn(u"Vadesi"_s, 1500), GridColumn(u"Çek No"_s, 2000),
                             GridColumn(u"Açıklama"_s, 5000),
                             GridColumn(u"Tutar"_s, 2000).ofKind(GridKind::Money, places),
                             GridColumn(u"Durum"_s, 2000), GridColumn(QString(), 0)});
        outer->addWidget(*grid, 1);
        auto *foot = new QHBoxLayout;
        foot->addStretch();
        *total = stock::totalBox(this, totalName);
        foot->addWidget(*total);
        outer->addLayout(foot);
    };
    side(u"Tahsilatlar"_s, u"MSFlexGrid2"_s, u"Text1"_s, &MSFlexGrid2, &Text1);
    side(u"Ödemeler"_s, u"MSFlexGrid1"_s, u"Text2"_s, &MSFlexGrid1, &Text2);

    connect(DTPicker1, &DateBox::dateChanged, this, [this] { ListDueItems(); });
    connect(Cmd_excelprn, &QToolButton::clicked, this, &Form41::ExportDueItems);
    connect(Command2, &QToolButton::clicked, this, [this] { closeScreenLater(this); });
    auto *keys = new KeyTable(this);
    keys->add({MSFlexGrid1, MSFlexGrid2}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    {
        const QSignalBlocker quiet(DTPicker1);
        DTPicker1->setDate(today());
    }
    ListDueItems();
    resize(1000, 650);
}

void Form41::ListDueItems()
{
    // A date half typed or emptied lists nothing until it is whole.
    if (!DTPicker1->date().isValid())
        return;
    DueItems shown = cash::ListDueItems(m_session.firmConnection, m_session.sharedConnection,
                                        DTPicker1->date(), m_session.amountDecimals);
    // A refused read leaves the day on view as it was.
    if (sayReadFailed(u"Vadesi Gelenler Okunamadı!"_s, shown.error, u"Uyarı"_s))
        return;
    m_day = DTPicker1->date();
    m_shown = std::move(shown);
    const int places = m_session.amountDecimals;
    MSFlexGrid2->setRows(rowsOf(m_shown.collections, places));
    MSFlexGrid1->setRows(rowsOf(m_shown.payments, places));
    Text1->setText(m_shown.totalCollections.format(places));
    Text2->setText(m_shown.totalPayments.format(places));
}

void Form41::ExportDueItems()
{
    cash::ExportDueItems(m_shown, m_day, m_session.amountDecimals);
}

} // namespace zepo::cash
