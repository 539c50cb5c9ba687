#include "stock/Form97.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/reports/report_engine.h"
#include "core/services.h"
#include "core/workbook/excel.h"
#include "stock/report_screen_parts.h"
#include "stock/reports/report_outputs.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/read_refusal.h"
#include "ui/screen_activation.h"
#include "ui/screen_registry.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zepo::stock {

Form97::Form97(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer
        = startReportScreen(this, m_session, QStringLiteral("Form97"), QStringLiteral("STOK FİYAT LİSTESİ"));

    b6 = printButton(this, QStringLiteral("b6"));
    Cmd_excelprn = excelButton(this, QStringLiteral("Cmd_excelprn"));
    b7 = exitButton(this, QStringLiteral("b7"));
    QHBoxLayout *bar = reportBar(this, {b6, Cmd_excelprn, b7}, QStringLiteral("STOK FİYAT LİSTELERİ"));
    bar->addStretch();
    outer->addLayout(bar);

    auto *filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("Rapor Seç"), this));
    Combo4 = new QComboBox(this);
    Combo4->setObjectName(QStringLiteral("Combo4"));
    Combo4->addItems(priceListKindNames());
    filters->addWidget(Combo4);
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
    outer->addWidget(MSFlexGrid1, 1);

    auto *totals = new QHBoxLayout;
    totals->addStretch();
    int n = 0;
    for (QLineEdit **box : {&Text1, &Text2, &Text3}) {
        *box = totalBox(this, QStringLiteral("Text%1").arg(++n));
        totals->addWidget(new QLabel(n == 3 ? QStringLiteral("KAR%") : QStringLiteral("TOPLAM"), this));
        totals->addWidget(*box);
    }
    outer->addLayout(totals);

    connect(Combo4, &QComboBox::activated, this, [this] { FillPriceList(); });
    connect(Command7, &QPushButton::clicked, this, &Form97::FillPriceList);
    connect(b6, &QToolButton::clicked, this, &Form97::PrintPriceList);
    connect(Cmd_excelprn, &QToolButton::clicked, this, &Form97::ExportPriceListToExcel);
    auto *keys = new KeyTable(this);
    keys->add({MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    // Each return to the screen starts again on the sale prices, the groups kept.
    new ScreenActivation(this, [this] {
        Combo4->setCurrentIndex(0);
        FillPriceList();
    });
    resize(1000, 600);
}

Form97::~Form97() = default;

void Form97::FillPriceList()
{
    const auto kind = PriceListKind(qMax(0, Combo4->currentIndex()));
    auto filter = m_groups->filter();
    auto list = BuildPriceList(m_session.firmConnection, kind, filter);
    // A refused read leaves the prices and their totals on view, and what prints them, as they were.
    if (sayReadFailed(QStringLiteral("Fiyat Listesi Okunamadı!"), list.error, QStringLiteral("Uyarı")))
        return;
    m_filter = std::move(filter);
    m_list = std::move(list);
    const int places = m_session.amountDecimals;
    const QStringList headings = priceListHeadings(kind);
    QList<GridColumn> columns {GridColumn(headings[0], 1200), GridColumn(headings[1], 5000)};
    for (int c = 2; c < 6; ++c) {
        const bool unused = kind == PriceListKind::PurchasePrices && c == 5;
        columns << GridColumn(headings[c], unused ? 0 : 1900).ofKind(GridKind::Money, places);
    }
    MSFlexGrid1->setColumns(columns);
    QList<GridRow> rows;
    rows.reserve(m_list.rows.size());
    for (const PriceListRow &r : std::as_const(m_list.rows)) {
        GridRow row;
        row.reserve(6);
        row.addText(QString(r.code)).addText(QString(r.name));
        for (const std::optional<Money> &f : priceListFigures(kind, r)) {
            if (f)
                row.addMoney(*f, places);
            else
                row.addText(QString());
        }
        rows << std::move(row);
    }
    MSFlexGrid1->setRows(std::move(rows));
    const auto text = [places](const std::optional<Money> &m) { return m ? m->format(places) : QString(); };
    Text1->setText(text(m_list.totalA));
    Text2->setText(text(m_list.totalB));
    Text3->setText(text(m_list.totalMarkup));
}

void Form97::PrintPriceList()
{
    reports::PrintReportRows(m_session.firmName, priceListTemplate(m_list.kind), QStringLiteral("sfiyat"),
                             priceListPrintRows(m_list, m_session.amountDecimals));
}

void Form97::ExportPriceListToExcel()
{
    if (m_list.rows.isEmpty())
        return;
    std::unique_ptr<Workbook> book = OpenExcelTemplate(QStringLiteral("excel_rapor.xlsx"));
    if (!book)
        return;
    fillPriceListSheet(*book, m_list, {m_filter, today(), m_session.amountDecimals});
    ShowExcelWorkbook(*book);
}

} // namespace zepo::stock
