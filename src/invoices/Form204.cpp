#include "invoices/Form204.h"

#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/reports/report_engine.h"
#include "core/services.h"
#include "invoices/requests.h"
#include "ui/date_box.h"
#include "ui/form_rows.h"
#include "ui/scroll_grid_by_wheel.h"
#include "ui/screen_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zepo::invoices {

namespace {

constexpr int keyColumn = 7;
// From this many invoices on the list opens on the last one.
constexpr int lastRowShownFrom = 70;

QList<GridColumn> listColumns(int decimals)
{
    const auto money = [decimals](const QString &heading) {
        return GridColumn(heading, 1300).ofKind(GridKind::Money, decimals);
    };
    return {GridColumn(u"Tarih"_s, 1300).ofKind(GridKind::Date).aligned(Qt::AlignLeft),
            GridColumn(u"Seri"_s, 800),
            GridColumn(u"Fatura No"_s, 1400).scaled().aligned(Qt::AlignLeft),
            GridColumn(u"Firma Ünvanı"_s, 5000).scaled(),
            money(u"Matrah"_s),
            money(u"Kdv"_s),
            money(u"Toplam"_s),
            GridColumn(QString(), 0),
            GridColumn(QString(), 0),
            GridColumn(u"Ödm.Şekli"_s, 1300),
            money(u"Tevkifat"_s)};
}

GridRow gridRow(const InvoiceListRow &r, int decimals)
{
    GridRow row;
    row.reserve(11);
    row << GridCell::date(r.date);
    row.addText(QString(r.series)).addText(QString(r.number)).addText(QString(r.title));
    if (r.cancelled)
        row.addText(u"0"_s).addText(u"0"_s).addText(u"0"_s);
    else
        row.addMoney(r.subtotal, decimals).addMoney(r.vat, decimals).addMoney(r.total, decimals);
    row.addText(QString(r.key)).addText(QString(r.taxNumber)).addText(QString(r.paymentKind));
    if (r.cancelled)
        row.addText(QString());
    else
        row.addMoney(r.withholding, decimals);
    return row;
}

} // namespace

Form204::Form204(Session &session, QWidget *parent)
    : LookupList(session, u"Form204"_s, u"FATURA LİSTESİ"_s, parent)
{
    const Controls c(this);
    Label1 = c.boldCaption(QString(), u"Label1"_s);
    Combo1 = c.combo(u"Combo1"_s);
    Combo3 = c.combo(u"Combo3"_s);
    label39 = c.combo(u"label39"_s);
    auto *Frame3 = named(new QGroupBox(this), u"Frame3"_s);
    Check1 = named(new QCheckBox(vatFreeCaption(), Frame3), u"Check1"_s);
    Check2 = named(new QCheckBox(withheldCaption(), Frame3), u"Check2"_s);
    auto *ticks = new QHBoxLayout(Frame3);
    ticks->addWidget(Check1);
    ticks->addWidget(Check2);
    b5 = pictureButton(this, u"b5"_s, u"yazdir.ico"_s, u"YAZDIR"_s);
    b8 = pictureButton(this, u"b8"_s, u"kapat.ico"_s, u"KAPAT"_s);
    for (QToolButton *b : {b5, b8})
        b->setFocusPolicy(Qt::NoFocus);
    FlowLayout *bar = buttonBar();
    bar->addWidget(Label1);
    bar->addSpacing(20);
    for (auto [caption, box] :
         {std::pair {u"Sırala"_s, Combo1}, {u"Ftr Türü"_s, Combo3}, {u"Para Birimi"_s, label39}}) {
        bar->addWidget(c.caption(caption));
        bar->addWidget(box);
    }
    bar->addWidget(Frame3);
    bar->addStretch();
    bar->addWidget(b5);
    bar->addWidget(b8);

    MSFlexGrid1 = addGrid(u"MSFlexGrid1"_s, listColumns(m_session.amountDecimals));
    MSFlexGrid1->setSortOnHeadingClick(false);
    ScrollGridByWheel::install(MSFlexGrid1);
    Text1 = addSearchBox(u"Text1"_s);
    Label3 = c.caption(u"Fatura Sayısı:"_s, u"Label3"_s);
    searchBar()->addWidget(c.caption(u"Ara"_s), 0, 0);
    searchBar()->addWidget(Text1, 0, 1);
    searchBar()->addWidget(Label3, 0, 2);
    searchBar()->setColumnStretch(2, 1);
    setTypeAhead({{-1}, {}, false});
    setSearchArrowsEditText();
    setMailbox(&handoffs().pickedRecordNo, keyColumn);

    Frame1 = c.panel(u"Frame1"_s, u"Rapor Tarihleri"_s);
    maskedbox1 = c.date(u"maskedbox1"_s, Frame1);
    MASKEDBOX2 = c.date(u"MASKEDBOX2"_s, Frame1);
    cyaz = lookups::listButton(Frame1, u"cyaz"_s, u"YAZDIR"_s);
    cipt = lookups::listButton(Frame1, u"cipt"_s, u"ÇIKIŞ"_s);
    Cmd_excelprn = lookups::listButton(Frame1, u"Cmd_excelprn"_s, u"Excele Yazdır"_s);
    auto *range = new QHBoxLayout(Frame1);
    range->addWidget(c.caption(u"İlk Tarih"_s, {}, Frame1));
    range->addWidget(maskedbox1);
    range->addWidget(c.caption(u"Son Tarih"_s, {}, Frame1));
    range->addWidget(MASKEDBOX2);
    for (QPushButton *b : {cyaz, cipt, Cmd_excelprn})
        range->addWidget(b);
    range->addStretch();
    body()->insertWidget(1, Frame1);
    Frame1->hide();

    Combo1->addItems(invoiceListOrderNames());
    Combo3->addItems(invoiceListTypeNames());
    label39->addItems(invoiceListCurrencies());
    connect(Combo1, &QComboBox::activated, this, &Form204::FillInvoiceList);
    connect(Combo3, &QComboBox::activated, this, &Form204::FillInvoiceList);
    connect(label39, &QComboBox::activated, this, [this] {
        if (Text1->text().isEmpty())
            FillInvoiceList();
        else
            Text1->clear(); // fills again
    });
    connect(Check1, &QCheckBox::toggled, this, &Form204::FillInvoiceList);
    connect(Check2, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            const QSignalBlocker quiet(Check1);
            Check1->setChecked(false);
        }
        FillInvoiceList();
    });
    connect(b5, &QToolButton::clicked, this, &Form204::PrintInvoiceList);
    connect(cyaz, &QPushButton::clicked, this, &Form204::PrintInvoiceList);
    connect(cipt, &QPushButton::clicked, Frame1, &QWidget::hide);
    connect(Cmd_excelprn, &QPushButton::clicked, this, &Form204::ExportInvoiceList);
    connect(b8, &QToolButton::clicked, this, &LookupList::closeList);

    KeyTable &k = keys();
    k.add({MSFlexGrid1}, {Qt::Key_F9}, [this] {
        if (m_documentMode == u"SA"_s)
            reports::PrintReport(m_session.firmName, u"fliste"_s, {u"flist"_s});
    });
    k.add({maskedbox1, MASKEDBOX2}, {Qt::Key_Escape}, [this] { hideDates(); });
    k.add({maskedbox1}, {Qt::Key_Return}, [this] { MASKEDBOX2->setFocus(); });
    k.add({MASKEDBOX2}, {Qt::Key_Return}, [this] { PrintInvoiceList(); });
}

void Form204::applyArguments(const ScreenArgs &arguments)
{
    if (const auto *preset = requestOf<DocumentPreset>(arguments))
        handoffs().documentMode = preset->documentMode;
    m_documentMode = handoffs().documentMode;
    Label1->setText(invoiceListTitle(m_documentMode));
    FillInvoiceList();
    MSFlexGrid1->setFocus();
}

void Form204::FillInvoiceList()
{
    InvoiceListFilter f;
    f.documentMode = m_documentMode;
    f.typePosition = std::max(0, Combo3->currentIndex());
    f.currency = label39->currentText();
    f.search = Text1->text();
    f.order = InvoiceListOrder(std::max(0, Combo1->currentIndex()));
    f.vatFree = Check1->isChecked();
    f.withheld = Check2->isChecked();
    f.today = today();
    m_list = invoices::FillInvoiceList(m_session.firmConnection, f);
    if (!m_list.error.isEmpty())
        sayFailure(u"Faturalar Okunamadı!"_s, m_list.error);
    const int decimals = m_session.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(m_list.rows.size());
    for (const InvoiceListRow &r : std::as_const(m_list.rows))
        rows << gridRow(r, decimals);
    showRows(std::move(rows), false);
    Label3->setText(invoiceListSummary(m_list.totals, decimals));
    if (m_list.rows.size() >= lastRowShownFrom) {
        const int last = MSFlexGrid1->rows() - 1;
        MSFlexGrid1->setRow(last);
        MSFlexGrid1->setTopRow(last);
    }
}

void Form204::hideDates()
{
    Frame1->hide();
    MSFlexGrid1->setFocus();
}

void Form204::PrintInvoiceList()
{
    if (Frame1->isHidden() && MSFlexGrid1->hasDataRows()) {
        const QDate now = today();
        maskedbox1->setDate(QDate(now.year(), 1, 1));
        MASKEDBOX2->setDate(now);
        Frame1->show();
        maskedbox1->setFocus();
        return;
    }
    const QDate first = maskedbox1->date(), last = MASKEDBOX2->date();
    if (first > last)
        return;
    const QList<QVariantMap> rows = invoiceListPrintRows(m_list.rows, first, last, m_session.amountDecimals);
    hideDates();
    printRows(u"fliste"_s, u"flist"_s, rows);
}

void Form204::ExportInvoiceList()
{
    const QDate first = maskedbox1->date(), last = MASKEDBOX2->date();
    if (first > last)
        return;
    exportWorkbook([&](Workbook &book) {
        fillInvoiceListSheet(book, m_list.rows,
                             {Label1->text(), Combo3->currentText(), label39->currentText(),
                              Combo1->currentText(), today(), first, last, Check1->isChecked(),
                              Check2->isChecked(), m_session.amountDecimals});
        return QString();
    });
    hideDates();
}

} // namespace zepo::invoices
