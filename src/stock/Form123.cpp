#include "stock/Form123.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/reports/report_engine.h"
#include "core/services.h"
#include "core/wait_window.h"
#include "core/workbook/excel.h"
#include "stock/report_screen_parts.h"
#include "stock/reports/report_outputs.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/read_refusal.h"
#include "ui/screen_registry.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zepo::stock {

Form123::Form123(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer = startReportScreen(this, m_session, QStringLiteral("Form123"),
                                           QStringLiteral("STOK DEĞER RAPORLAMA"));

    V33 = printButton(this, QStringLiteral("V33"));
    Cmd_excelprn = excelButton(this, QStringLiteral("Cmd_excelprn"));
    b7 = exitButton(this, QStringLiteral("b7"));
    QHBoxLayout *bar = reportBar(this, {V33, Cmd_excelprn, b7});
    bar->addWidget(new QLabel(QStringLiteral("TARİH"), this));
    DTPicker1 = new DateBox(this);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setDate(today());
    DTPicker1->setMaximumWidth(130);
    bar->addWidget(DTPicker1);
    bar->addWidget(new QLabel(QStringLiteral("KRİTER"), this));
    Combo4 = new QComboBox(this);
    Combo4->setObjectName(QStringLiteral("Combo4"));
    Combo4->addItems(stockValueCriterionNames());
    bar->addWidget(Combo4);
    bar->addStretch();
    outer->addLayout(bar);

    auto *filters = new QHBoxLayout;
    m_groups = std::make_unique<GroupLists>(this, m_session.firmConnection);
    m_groups->addTo(filters);
    Command7 = new QPushButton(QStringLiteral("YENİLE"), this);
    Command7->setObjectName(QStringLiteral("Command7"));
    filters->addWidget(Command7);
    filters->addStretch();
    outer->addLayout(filters);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setSortOnHeadingClick(false);
    const QStringList h = stockValueHeadings(StockValueCriterion::Cost);
    MSFlexGrid1->setColumns({GridColumn(h[0], 1500), GridColumn(h[1], 4600),
                             GridColumn(h[2], 1850).ofKind(GridKind::Money, 4),
                             GridColumn(h[3], 1500).ofKind(GridKind::Money, m_session.amountDecimals),
                             GridColumn(h[4], 2000).ofKind(GridKind::Money, m_session.amountDecimals)});
    outer->addWidget(MSFlexGrid1, 1);

    auto *foot = new QHBoxLayout;
    foot->addStretch();
    foot->addWidget(new QLabel(QStringLiteral("Toplam Tutar"), this));
    Text1 = totalBox(this, QStringLiteral("Text1"));
    foot->addWidget(Text1);
    outer->addLayout(foot);

    connect(Combo4, &QComboBox::activated, this, &Form123::CriterionChosen);
    connect(Command7, &QPushButton::clicked, this, &Form123::FillStockValueReport);
    connect(V33, &QToolButton::clicked, this, &Form123::PrintStockValueReport);
    connect(Cmd_excelprn, &QToolButton::clicked, this, &Form123::ExportStockValueReport);
    auto *keys = new KeyTable(this);
    keys->add({MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    resize(1000, 600);
}

Form123::~Form123() = default;

void Form123::CriterionChosen(int index)
{
    const QStringList h = stockValueHeadings(StockValueCriterion(qBound(0, index, 2)));
    for (int c = 2; c < 5; ++c)
        MSFlexGrid1->setHeading(c, h[c]);
}

void Form123::FillStockValueReport()
{
    if (!DTPicker1->date().isValid()) {
        say(QStringLiteral("Tarihleri Kontrol Ediniz!"), Icon::Warning, QStringLiteral("UYARI"));
        return;
    }
    StockValueOptions options = m_options;
    options.date = DTPicker1->date();
    options.criterion = StockValueCriterion(qBound(0, Combo4->currentIndex(), 2));
    options.groups = m_groups->filter();
    options.amountDecimals = m_session.amountDecimals;
    auto report = [&] {
        WaitWindow wait;
        return BuildStockValueReport(m_session.firmConnection, options);
    }();
    // A refused read leaves the values on view, and what prints them, as they were.
    if (sayReadFailed(QStringLiteral("Stok Değerleri Okunamadı!"), report.error, QStringLiteral("Uyarı")))
        return;
    m_options = std::move(options);
    m_report = std::move(report);
    const int places = m_session.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(m_report.rows.size());
    for (const StockValueRow &r : std::as_const(m_report.rows)) {
        GridRow row;
        row.reserve(5);
        row.addText(QString(r.code)).addText(QString(r.name));
        for (const StockValueFigure &f : stockValueFigures(m_options.criterion, r, places)) {
            if (f.value)
                row.addMoney(*f.value, f.decimals);
            else
                row.addText(QString());
        }
        rows << std::move(row);
    }
    MSFlexGrid1->setRows(std::move(rows));
    Text1->setText(m_report.total.format(places));
}

void Form123::PrintStockValueReport()
{
    reports::PrintReportRows(m_session.firmName, QStringLiteral("salis"), QStringLiteral("salis"),
                             stockValuePrintRows(m_options.criterion, m_report, m_session.amountDecimals));
}

void Form123::ExportStockValueReport()
{
    std::unique_ptr<Workbook> book = OpenExcelTemplate(QStringLiteral("excel_rapor.xlsx"));
    if (!book)
        return;
    fillStockValueSheet(*book, m_report, {m_options, m_session.amountDecimals});
    ShowExcelWorkbook(*book);
}

} // namespace zepo::stock
