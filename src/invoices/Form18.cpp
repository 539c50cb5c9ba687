#include "invoices/Form18.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "core/workbook/excel.h"
#include "invoices/invoice_list.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/read_refusal.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::invoices {

namespace {

const QColor totalsColour(255, 255, 128);

} // namespace

Form18::Form18(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form18"_s);
    setWindowTitle(u"AYLIK KDV ÇIKIŞLARI"_s);
    applyFormBackColor(this, session);
    const Controls c(this);
    DTPicker1 = c.date(u"DTPicker1"_s);
    DTPicker1->setMaximumWidth(130);
    TEXT28 = c.combo(u"TEXT28"_s);
    Check1 = named(new QCheckBox(u"Dövizi TL Ye Çevir"_s, this), u"Check1"_s);
    Cmd_excelprn = pictureButton(this, u"Cmd_excelprn"_s, u"excel.ico"_s, u"Excele Yazdır"_s);
    COMMAND1 = c.closeButton(u"COMMAND1"_s, u"ÇIKIŞ"_s);
    auto *bar = new QHBoxLayout;
    bar->addWidget(c.boldCaption(u"Aylık Kdv Giriş Çıkışları"_s));
    bar->addSpacing(20);
    bar->addWidget(DTPicker1);
    bar->addWidget(c.caption(u"KUR"_s));
    bar->addWidget(TEXT28);
    bar->addWidget(Check1);
    bar->addStretch();
    Cmd_excelprn->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(Cmd_excelprn);
    bar->addWidget(COMMAND1);
    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setSortOnHeadingClick(false);
    QList<GridColumn> columns;
    for (const QString &h : vatOutputHeadings())
        columns << GridColumn(h, 1800).aligned(columns.isEmpty() ? Qt::AlignLeft : Qt::AlignRight);
    MSFlexGrid1->setColumns(columns);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(MSFlexGrid1, 1);

    TEXT28->addItems(invoiceListCurrencies());
    DTPicker1->setDate(today());
    connect(TEXT28, &QComboBox::activated, this, &Form18::BuildMonthlyVatOutputs);
    connect(DTPicker1, &DateBox::dateChanged, this, &Form18::BuildMonthlyVatOutputs);
    // Lira invoices have no rate to convert at.
    connect(Check1, &QCheckBox::clicked, this, [this] {
        if (TEXT28->currentIndex() != 0)
            BuildMonthlyVatOutputs();
    });
    connect(Cmd_excelprn, &QToolButton::clicked, this, &Form18::ExportMonthlyVatOutputs);
    connect(COMMAND1, &QPushButton::clicked, this, [this] { closeScreenLater(this); });
    auto *keys = new KeyTable(this);
    keys->add({MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    BuildMonthlyVatOutputs();
    resize(1300, 500);
}

void Form18::BuildMonthlyVatOutputs()
{
    if (!DTPicker1->date().isValid())
        return;
    auto list = invoices::BuildMonthlyVatOutputs(m_session.firmConnection, DTPicker1->date().year(),
                                                 TEXT28->currentText(), Check1->isChecked());
    // A refused read leaves the year on view as it was.
    if (sayReadFailed(u"Faturalar Okunamadı!"_s, list.error, u"Uyarı"_s))
        return;
    m_list = std::move(list);
    QList<GridRow> rows;
    const QList<QStringList> texts = vatOutputTexts(m_list, m_session.amountDecimals);
    for (qsizetype r = 1; r < texts.size(); ++r)
        rows << GridRow(texts[r]);
    MSFlexGrid1->setRows(std::move(rows));
    MSFlexGrid1->setRowBackColor(MSFlexGrid1->rows() - 1, totalsColour);
}

void Form18::ExportMonthlyVatOutputs()
{
    std::unique_ptr<Workbook> book = OpenExcelTemplate(u"excel_rapor.xlsx"_s);
    if (!book)
        return;
    fillVatOutputsSheet(*book, m_list,
                        {today(), TEXT28->currentText(), Check1->isChecked(), m_session.amountDecimals});
    ShowExcelWorkbook(*book);
}

} // namespace zepo::invoices
