#include "stock/Form350.h"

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

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zepo::stock {

Form350::Form350(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer = startReportScreen(this, m_session, QStringLiteral("Form350"),
                                           QStringLiteral("DÖNEMSEL STOK ANALİZİ"));

    b5 = printButton(this, QStringLiteral("b5"));
    b6 = excelButton(this, QStringLiteral("b6"));
    b7 = exitButton(this, QStringLiteral("b7"));
    QHBoxLayout *bar = reportBar(this, {b5, b6, b7});
    const QDate now = today();
    DTPicker1 = new DateBox(this);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setDate(QDate(now.year(), now.month(), 1));
    DTPicker2 = new DateBox(this);
    DTPicker2->setObjectName(QStringLiteral("DTPicker2"));
    DTPicker2->setDate(QDate(now.year(), now.month(), now.daysInMonth()));
    bar->addWidget(new QLabel(QStringLiteral("İLK TARİH"), this));
    bar->addWidget(DTPicker1);
    bar->addWidget(new QLabel(QStringLiteral("SON TARİH"), this));
    bar->addWidget(DTPicker2);
    for (DateBox *d : {DTPicker1, DTPicker2})
        d->setMaximumWidth(130);
    Command1 = new QPushButton(QStringLiteral("YENİLE"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    bar->addWidget(Command1);
    bar->addStretch();
    outer->addLayout(bar);
    Check1 = new QCheckBox(onlyMovedCaption(), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    outer->addWidget(Check1);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    // The print numbers the rows in the order of the list: a heading click would part the two.
    MSFlexGrid1->setSortOnHeadingClick(false);
    const int places = m_session.amountDecimals;
    QList<GridColumn> columns {GridColumn(QStringLiteral("Stok İsmi"), 5000)};
    for (const char *h : {"Devir", "Giriş", "Çıkış", "Kalan"})
        columns << GridColumn(QString::fromUtf8(h), 2000).ofKind(GridKind::Money, places);
    columns << GridColumn(QString(), 0) << GridColumn(QString(), 0) << GridColumn(QString(), 0);
    for (const char *h : {"Grup-1", "Grup-2", "Grup-3"})
        columns << GridColumn(QString::fromUtf8(h), 2000);
    MSFlexGrid1->setColumns(columns);
    outer->addWidget(MSFlexGrid1, 1);

    connect(Command1, &QPushButton::clicked, this, &Form350::FillPeriodicStockAnalysis);
    connect(b5, &QToolButton::clicked, this, &Form350::PrintPeriodicStockAnalysis);
    connect(b6, &QToolButton::clicked, this, &Form350::ExportPeriodicStockAnalysis);
    auto *keys = new KeyTable(this);
    keys->add({MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    resize(1100, 600);
}

void Form350::FillPeriodicStockAnalysis()
{
    if (!DTPicker1->date().isValid() || !DTPicker2->date().isValid()) {
        say(QStringLiteral("Tarihleri Kontrol Ediniz!"), Icon::Warning, QStringLiteral("UYARI"));
        return;
    }
    const PeriodicStockOptions options {DTPicker1->date(), DTPicker2->date(), Check1->isChecked()};
    auto analysis = [&] {
        WaitWindow wait;
        return BuildPeriodicStockAnalysis(m_session.firmConnection, options);
    }();
    // A refused read leaves the movements on view, and what prints them, as they were.
    if (sayReadFailed(QStringLiteral("Stok Hareketleri Okunamadı!"), analysis.error, QStringLiteral("Uyarı")))
        return;
    m_options = options;
    m_analysis = std::move(analysis);
    const int places = m_session.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(m_analysis.rows.size());
    for (const PeriodicStockRow &r : std::as_const(m_analysis.rows)) {
        GridRow row;
        row.reserve(11);
        row.addText(QString(r.name));
        for (Money m : {r.carried, r.in, r.out, r.left})
            row.addMoney(m, places);
        row.addText(QString()).addText(QString()).addText(QString(r.code));
        row.addText(QString(r.group1)).addText(QString(r.group2)).addText(QString(r.group3));
        rows << std::move(row);
    }
    MSFlexGrid1->setRows(std::move(rows));
}

void Form350::PrintPeriodicStockAnalysis()
{
    if (m_session.rightReports != 1 || m_analysis.rows.isEmpty())
        return;
    reports::PrintReportRows(m_session.firmName, QStringLiteral("stokgch"), QStringLiteral("hrkrpt"),
                             periodicStockPrintRows(m_analysis, m_options.first, m_options.last));
}

void Form350::ExportPeriodicStockAnalysis()
{
    if (m_analysis.rows.isEmpty())
        return;
    std::unique_ptr<Workbook> book = OpenExcelTemplate(QStringLiteral("excel_rapor.xlsx"));
    if (!book)
        return;
    fillPeriodicStockSheet(
        *book, m_analysis,
        {today(), m_options.first, m_options.last, m_options.onlyMoved, m_session.amountDecimals});
    ShowExcelWorkbook(*book);
}

} // namespace zepo::stock
