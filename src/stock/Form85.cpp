#include "stock/Form85.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/recalc/balances.h"
#include "core/services.h"
#include "core/reports/report_engine.h"
#include "core/wait_window.h"
#include "core/workbook/excel.h"
#include "stock/report_screen_parts.h"
#include "stock/reports/report_outputs.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zepo::stock {

Form85::Form85(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer
        = startReportScreen(this, m_session, QStringLiteral("Form85"), QStringLiteral("STOK DURUM RAPORU"));

    b5 = printButton(this, QStringLiteral("b5"));
    b6 = excelButton(this, QStringLiteral("b6"));
    b7 = exitButton(this, QStringLiteral("b7"));
    QHBoxLayout *bar = reportBar(this, {b5, b6, b7}, QStringLiteral("Stok Durum Raporu"));
    bar->addStretch();
    outer->addLayout(bar);

    auto *filters = new QHBoxLayout;
    m_groups = std::make_unique<GroupLists>(this, m_session.firmConnection);
    m_groups->addTo(filters);
    Command1 = new QPushButton(QStringLiteral("YENİLE"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    filters->addWidget(Command1);
    filters->addStretch();
    outer->addLayout(filters);
    Check1
        = new QCheckBox(QStringLiteral("Günsonu Yapılmayan Perakende Satışları Stoktan Düş (Son2Gün)"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    outer->addWidget(Check1);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setScreenScale(m_session.screenScale);
    const QStringList h = stockStatusHeadings();
    const int places = m_session.amountDecimals;
    QList<GridColumn> columns {GridColumn(h[0], 2000), GridColumn(h[1], 2900).scaled(0.2)};
    for (int c = 2; c <= 7; ++c)
        columns << GridColumn(h[c], c < 5 ? 1500 : 2000).ofKind(GridKind::Money, places);
    for (int c = 8; c <= 10; ++c)
        columns << GridColumn(h[c], 2000);
    MSFlexGrid1->setColumns(columns);
    outer->addWidget(MSFlexGrid1, 1);

    connect(Command1, &QPushButton::clicked, this, &Form85::FillStockStatusReport);
    connect(b5, &QToolButton::clicked, this, &Form85::PrintStockStatusReport);
    connect(b6, &QToolButton::clicked, this, &Form85::ExportStockStatusReport);
    auto *keys = new KeyTable(this);
    keys->add({MSFlexGrid1}, {Qt::Key_F9}, [this] { PrintStockStatusReport(); });
    keys->add({MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });

    FillStockStatusReport();
    resize(1100, 600);
}

Form85::~Form85() = default;

void Form85::FillStockStatusReport()
{
    m_options.groups = m_groups->filter();
    m_options.takeOffRetail = Check1->isChecked();
    m_options.today = today();
    MSFlexGrid1->clear();
    {
        WaitWindow wait;
        QString error;
        if (!RecalcStockTotals(m_session, QString(), &error)) {
            say(QStringLiteral("Stok Toplamları Hesaplanamadı!\n") + error, Icon::Critical,
                QStringLiteral("Uyarı"));
            m_report = {};
            return;
        }
        m_report = stock::FillStockStatusReport(m_session.firmConnection, m_options);
    }
    if (!m_report.error.isEmpty()) {
        say(QStringLiteral("Stok Durumu Okunamadı!\n") + m_report.error, Icon::Critical,
            QStringLiteral("Uyarı"));
        return;
    }
    const int places = m_session.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(m_report.rows.size());
    for (const StockStatusRow &r : std::as_const(m_report.rows)) {
        GridRow row;
        row.reserve(11);
        row.addText(QString(r.code)).addText(QString(r.name));
        for (Money m : {r.inQuantity, r.outQuantity, r.leftQuantity, r.inValue, r.outValue, r.leftValue})
            row.addMoney(m, places);
        row.addText(QString(r.group1)).addText(QString(r.group2)).addText(QString(r.group3));
        rows << std::move(row);
    }
    MSFlexGrid1->setRows(std::move(rows));
}

void Form85::PrintStockStatusReport()
{
    reports::PrintReportRows(m_session.firmName, QStringLiteral("sdurum"), QStringLiteral("sdurum"),
                             stockStatusPrintRows(m_report, m_session.amountDecimals));
}

void Form85::ExportStockStatusReport()
{
    if (m_report.rows.isEmpty())
        return;
    std::unique_ptr<Workbook> book = OpenExcelTemplate(QStringLiteral("excel_rapor.xlsx"));
    if (!book)
        return;
    fillStockStatusSheet(*book, m_report,
                         {m_options.groups, today(), m_options.takeOffRetail, m_session.amountDecimals});
    ShowExcelWorkbook(*book);
}

} // namespace zepo::stock
