#include "invoices/Form71.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "core/workbook/excel.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/read_refusal.h"
#include "ui/screen_activation.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::invoices {

Form71::Form71(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form71"_s);
    setWindowTitle(u"AYLIK ALIŞ VE SATIŞ FATURALARI"_s);
    applyFormBackColor(this, session);
    DTPicker1 = named(new DateBox(this), u"DTPicker1"_s);
    DTPicker1->setMaximumWidth(130);
    Cmd_excelprn = pictureButton(this, u"Cmd_excelprn"_s, u"excel.ico"_s, u"Excele Yazdır"_s);
    b1 = pictureButton(this, u"b1"_s, u"kapat.ico"_s, u"ÇIKIŞ"_s);
    auto *bar = new QHBoxLayout;
    bar->addWidget(DTPicker1);
    bar->addStretch();
    for (QToolButton *b : {Cmd_excelprn, b1}) {
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b);
    }
    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setSortOnHeadingClick(false);
    const QStringList headings = monthlyInvoiceHeadings();
    const int widths[] = {1500, 3100, 1850, 3100, 1850};
    QList<GridColumn> columns {GridColumn(headings[0], widths[0]).aligned(Qt::AlignLeft)};
    for (int c = 1; c < headings.size(); ++c)
        columns << GridColumn(headings[c], widths[c]).ofKind(GridKind::Money, m_session.amountDecimals);
    MSFlexGrid1->setColumns(columns);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(MSFlexGrid1, 1);

    connect(DTPicker1, &DateBox::dateChanged, this, &Form71::FillMonthlyInvoices);
    connect(Cmd_excelprn, &QToolButton::clicked, this, &Form71::ExportMonthlyInvoices);
    connect(b1, &QToolButton::clicked, this, [this] { closeScreenLater(this); });
    auto *keys = new KeyTable(this);
    keys->add({MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    // Each time the screen comes to the front it shows the current month again.
    new ScreenActivation(this, [this] {
        const QSignalBlocker quiet(DTPicker1);
        DTPicker1->setDate(today());
        FillMonthlyInvoices();
        MSFlexGrid1->setFocus();
    });
    resize(900, 700);
}

void Form71::FillMonthlyInvoices()
{
    if (!DTPicker1->date().isValid())
        return;
    auto list = BuildMonthlyInvoices(m_session.firmConnection, DTPicker1->date());
    // A refused read leaves the month on view as it was.
    if (sayReadFailed(u"Faturalar Okunamadı!"_s, list.error, u"Uyarı"_s))
        return;
    m_list = std::move(list);
    const int decimals = m_session.amountDecimals;
    QList<GridRow> rows;
    for (const DayInvoiceTotals &d : std::as_const(m_list.days)) {
        GridRow row;
        row.addText(QString(d.day));
        for (Money m : {d.purchaseTotal, d.purchaseVat, d.salesTotal, d.salesVat})
            row.addMoney(m, decimals);
        rows << std::move(row);
    }
    MSFlexGrid1->setRows(std::move(rows));
}

void Form71::ExportMonthlyInvoices()
{
    std::unique_ptr<Workbook> book = OpenExcelTemplate(u"excel_rapor.xlsx"_s);
    if (!book)
        return;
    fillMonthlyInvoicesSheet(*book, m_list, m_session.amountDecimals);
    ShowExcelWorkbook(*book);
}

} // namespace zepo::invoices
