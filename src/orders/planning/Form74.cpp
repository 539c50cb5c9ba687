#include "orders/planning/Form74.h"

#include "core/dialogs.h"
#include "core/ini.h"
#include "core/login_state.h"
#include "core/paths.h"
#include "core/routines.h"
#include "core/services.h"
#include "orders/planning/planned_prints.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/money_box.h"
#include "ui/screen_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::orders {

namespace {

const QString optionSection = u"Parametreler"_s;
const QString byPriceKey = u"Petrol_Fatura_Fiyat_Kriteri"_s;
const QString registerKey = u"Petrol_Fatura_YazarkasaNo_Kriteri"_s;
const QColor invoicedColor(0xFF, 0xC0, 0xC0);

QList<GridColumn> receiptColumns(int decimals)
{
    return {GridColumn(u"Tarih"_s, 950).showingDates(),
            GridColumn(u"Y.N"_s, 500),
            GridColumn(u"Y.F"_s, 400),
            GridColumn(u"Plaka"_s, 850),
            GridColumn(u"Ürün"_s, 800),
            GridColumn(u"Miktar"_s, 600).ofKind(GridKind::Money, decimals),
            GridColumn(u"Fiyat"_s, 450).ofKind(GridKind::Money, decimals),
            GridColumn(u"Tutar"_s, 800).ofKind(GridKind::Money, decimals),
            GridColumn(QString(), 0),
            GridColumn(QString(), 0),
            GridColumn(QString(), 0)};
}

GridRow receiptRow(const PlannedReceipt &r, int decimals)
{
    return GridRow {GridCell::date(r.date),
                    r.registerNo,
                    r.receiptNo,
                    r.plate,
                    r.itemName,
                    GridCell::money(r.quantity, decimals),
                    GridCell::money(r.price, decimals),
                    GridCell::money(r.amount, decimals),
                    r.bank,
                    r.stockCode,
                    QString::number(r.saleRow)};
}

} // namespace

Form74::Form74(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Form74"_s);
    setWindowTitle(u"FATURA PLANLAMA EKRANI"_s);
    applyFormBackColor(this, session);
    const Controls c(this);
    const int decimals = session.amountDecimals;
    const auto button
        = [](QWidget *parent, const QString &name, const QString &text, const QString &tip = {}) {
              auto *b = named(new QPushButton(text, parent), name);
              b->setToolTip(tip);
              return b;
          };
    const auto grid = [&](const QString &name, QWidget *parent, const QList<GridColumn> &columns) {
        auto *g = named(new Grid(parent), name);
        g->setScreenScale(session.screenScale);
        g->setColumns(columns);
        return g;
    };

    Frame1 = named(new QGroupBox(this), u"Frame1"_s);
    DTPicker1 = c.date(u"DTPicker1"_s, Frame1);
    DTPicker2 = c.date(u"DTPicker2"_s, Frame1);
    DTPicker1->setDate(QDate(today().year(), today().month(), 1));
    DTPicker2->setDate(today());
    Check2 = named(new QCheckBox(u"Yalnız Yazarkasa Numarası Olan Fişler"_s, Frame1), u"Check2"_s);
    Command1 = button(Frame1, u"Command1"_s, u"YENİLE"_s);
    Command6 = button(Frame1, u"Command6"_s, u"TÜM FİŞLERİ YAZDIR"_s);
    // Shown as the station knows it; it has no action here.
    Command4 = button(Frame1, u"Command4"_s, u"MİKRO EXPORT"_s);
    Command4->setEnabled(false);
    b8 = c.closeButton(u"b8"_s, u"ÇIKIŞ"_s);
    auto *period = new QHBoxLayout(Frame1);
    period->addWidget(c.caption(u"TARİH 1"_s, {}, Frame1));
    period->addWidget(DTPicker1);
    period->addWidget(c.caption(u"TARİH 2"_s, {}, Frame1));
    period->addWidget(DTPicker2);
    period->addWidget(Check2);
    period->addWidget(Command1);
    period->addWidget(Command6);
    period->addWidget(Command4);
    period->addStretch();
    period->addWidget(b8);

    MSFlexGrid1 = grid(u"MSFlexGrid1"_s, this,
                       {GridColumn(u"Kod"_s, 900), GridColumn(u"Firma Ünvanı"_s, 4000),
                        GridColumn(u"F.Sy"_s, 600).ofKind(GridKind::Number),
                        GridColumn(u"Tutar"_s, 1100).ofKind(GridKind::Money, decimals)});

    Frame2 = c.panel(u"Frame2"_s, u"FATURA BİLGİLERİ"_s);
    DTPicker3 = c.date(u"DTPicker3"_s, Frame2);
    Text1 = c.edit(u"Text1"_s, Frame2);
    Text2 = c.edit(u"Text2"_s, Frame2);
    TEXT8 = c.combo(u"TEXT8"_s, true, Frame2);
    Text9 = c.edit(u"Text9"_s, Frame2);
    Text10 = c.edit(u"Text10"_s, Frame2);
    Text11 = c.edit(u"Text11"_s, Frame2);
    Text12 = c.edit(u"Text12"_s, Frame2);
    Command16 = button(Frame2, u"Command16"_s, u"?"_s, u"OTOMATİK HATIRLA"_s);
    Command7 = button(Frame2, u"Command7"_s, u"?"_s, u"OTOMATİK TAMAMLA"_s);
    for (QPushButton *b : {Command16, Command7})
        b->setFixedWidth(32);
    Check1 = named(new QCheckBox(u"Farklı Fiyata Ayrı Satır Ekle"_s, Frame2), u"Check1"_s);
    MSFlexGrid2
        = grid(u"MSFlexGrid2"_s, Frame2,
               {GridColumn(u"F.Sy"_s, 800).ofKind(GridKind::Number), GridColumn(u"Ürün"_s, 1900),
                GridColumn(u"Mik"_s, 900).ofKind(GridKind::Money, decimals),
                GridColumn(u"Fiy"_s, 700).ofKind(GridKind::Money, 4), GridColumn(u"Isk"_s, 600),
                GridColumn(u"Tutar"_s, 1000).ofKind(GridKind::Money, decimals), GridColumn(QString(), 0),
                GridColumn(QString(), 0), GridColumn(QString(), 0), GridColumn(QString(), 0)});
    Text3 = c.readOnly(u"Text3"_s, Frame2);
    Text4 = c.readOnly(u"Text4"_s, Frame2);
    Text5 = c.readOnly(u"Text5"_s, Frame2);
    Text6 = c.readOnly(u"Text6"_s, Frame2);
    Text7 = c.readOnly(u"Text7"_s, Frame2);
    Command3 = button(Frame2, u"Command3"_s, u"YAZDIR"_s);
    Command2 = button(Frame2, u"Command2"_s, u"FATURAYA GÖNDER"_s);
    auto *header = new QGridLayout;
    header->addWidget(c.caption(u"Trh"_s, {}, Frame2), 0, 0);
    header->addWidget(DTPicker3, 0, 1);
    header->addWidget(c.caption(u"Seri"_s, {}, Frame2), 0, 2);
    header->addWidget(Text1, 0, 3);
    header->addWidget(c.caption(u"No"_s, {}, Frame2), 0, 4);
    header->addWidget(Text2, 0, 5);
    header->addWidget(Command7, 0, 6);
    header->addWidget(c.caption(u"Firma"_s, {}, Frame2), 1, 0);
    header->addWidget(TEXT8, 1, 1, 1, 5);
    header->addWidget(Command16, 1, 6);
    header->addWidget(c.caption(u"Adres"_s, {}, Frame2), 2, 0);
    header->addWidget(Text9, 2, 1, 1, 5);
    header->addWidget(Text12, 2, 6);
    header->addWidget(c.caption(u"VD."_s, {}, Frame2), 3, 0);
    header->addWidget(Text10, 3, 1);
    header->addWidget(c.caption(u"Vno"_s, {}, Frame2), 3, 2);
    header->addWidget(Text11, 3, 3, 1, 3);
    auto *totals = new QGridLayout;
    int at = 0;
    for (const auto &[caption, box] : {std::pair {u"Toplam"_s, Text3},
                                       {u"İskonto"_s, Text4},
                                       {u"Ara Toplam"_s, Text5},
                                       {u"KDV % "_s + QString::number(plannedVatRate), Text6},
                                       {u"Genel Toplam"_s, Text7}}) {
        box->setAlignment(Qt::AlignRight);
        totals->addWidget(c.caption(caption, {}, Frame2), at, 0);
        totals->addWidget(box, at++, 1);
    }
    auto *saveRow = new QHBoxLayout;
    saveRow->addWidget(Check1);
    saveRow->addStretch();
    saveRow->addWidget(Command3);
    saveRow->addWidget(Command2);
    auto *invoiceBox = new QVBoxLayout(Frame2);
    invoiceBox->addLayout(header);
    invoiceBox->addWidget(MSFlexGrid2, 1);
    invoiceBox->addLayout(totals);
    invoiceBox->addLayout(saveRow);

    Frame3 = c.panel(u"Frame3"_s, u"FİŞ BİLGİLERİ"_s);
    MSFlexGrid3 = grid(u"MSFlexGrid3"_s, Frame3, receiptColumns(decimals));
    MSFlexGrid4 = grid(u"MSFlexGrid4"_s, Frame3, receiptColumns(decimals));
    Command9 = button(Frame3, u"Command9"_s, u"LİSTEYE GÖNDER"_s);
    Command8 = button(Frame3, u"Command8"_s, u"TÜMÜNÜ LİSTEYE GÖNDER"_s);
    Command10 = button(Frame3, u"Command10"_s, u"LİSTEDEN KALDIR"_s);
    Command15 = button(Frame3, u"Command15"_s, u"FATURA BİLGİSİ..."_s);
    Command12 = button(Frame3, u"Command12"_s, u"MÜŞTERİ FİŞLERİNİ YAZDIR"_s);
    Command5 = button(Frame3, u"Command5"_s, u"FATURA FİŞLERİNİ YAZDIR"_s);
    auto *moves = new QHBoxLayout;
    for (QPushButton *b : {Command9, Command8, Command10, Command15, Command12, Command5})
        moves->addWidget(b);
    moves->addStretch();
    Command11 = button(Frame3, u"Command11"_s, u"YENİ FİŞ EKLE"_s);
    Command14 = button(Frame3, u"Command14"_s, u"FİŞ BİLGİSİNİ DÜZELT"_s);
    moves->insertWidget(3, Command11);
    moves->insertWidget(4, Command14);

    Frame4 = c.panel(u"Frame4"_s, u"FİŞ BİLGİLERİNİ GİRİN"_s, Frame3);
    DTPicker4 = c.date(u"DTPicker4"_s, Frame4);
    Text13 = c.edit(u"Text13"_s, Frame4);
    Text14 = c.edit(u"Text14"_s, Frame4);
    Text15 = c.edit(u"Text15"_s, Frame4);
    text16 = c.combo(u"text16"_s, true, Frame4);
    Text17 = c.edit(u"Text17"_s, Frame4);
    Text18 = c.edit(u"Text18"_s, Frame4);
    Text19 = c.edit(u"Text19"_s, Frame4);
    b1 = button(Frame4, u"b1"_s, u"ÇIKIŞ"_s);
    // A panel's boxes side by side, each after its caption, then the panel's close button.
    const auto panelRow
        = [&c](QGroupBox *panel, const QList<std::pair<QString, QWidget *>> &boxes, QPushButton *close) {
              auto *row = new QHBoxLayout(panel);
              for (const auto &[caption, box] : boxes) {
                  row->addWidget(c.caption(caption, {}, panel));
                  row->addWidget(box);
              }
              row->addWidget(close);
              return row;
          };
    panelRow(Frame4,
             {{u"Tarih"_s, DTPicker4},
              {u"YK.No"_s, Text13},
              {u"YK.Fiş"_s, Text14},
              {u"Plaka"_s, Text15},
              {u"Ürün"_s, text16},
              {u"Miktar"_s, Text17},
              {u"Fiyat"_s, Text18},
              {u"Tutar"_s, Text19}},
             b1);
    Text17->setAccessibleName(u"Miktar"_s);
    Text18->setAccessibleName(u"Fiyat"_s);
    Text19->setAccessibleName(u"Tutar"_s);
    for (QLineEdit *box : {Text17, Text18, Text19})
        holdToAmountRule(box);
    QString error;
    text16->addItems(FuelItemNames(session.firmConnection, &error));
    if (!error.isEmpty())
        say(u"Stok Kartları Okunamadı!\n"_s + error, Icon::Critical, u"UYARI"_s);

    Frame5 = c.panel(u"Frame5"_s, u"FİŞ BİLGİLERİNİ DÜZELTİN"_s, Frame3);
    DTPicker5 = c.date(u"DTPicker5"_s, Frame5);
    Text26 = c.edit(u"Text26"_s, Frame5);
    Text25 = c.edit(u"Text25"_s, Frame5);
    Text24 = c.edit(u"Text24"_s, Frame5);
    Command13 = button(Frame5, u"Command13"_s, u"ÇIKIŞ"_s);
    panelRow(Frame5,
             {{u"Tarih"_s, DTPicker5}, {u"YK.No"_s, Text26}, {u"YK.Fiş"_s, Text25}, {u"Plaka"_s, Text24}},
             Command13)
        ->addStretch();

    auto *salesBox = new QVBoxLayout(Frame3);
    salesBox->addWidget(MSFlexGrid3, 1);
    salesBox->addLayout(moves);
    salesBox->addWidget(Frame4);
    salesBox->addWidget(Frame5);
    salesBox->addWidget(MSFlexGrid4, 1);

    auto *right = new QVBoxLayout;
    right->addWidget(Frame2, 1);
    right->addWidget(Frame3, 1);
    MSFlexGrid1->setMinimumWidth(MSFlexGrid1->sizeHint().width());
    auto *body = new QHBoxLayout;
    body->addWidget(MSFlexGrid1, 2);
    body->addLayout(right, 3);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(Frame1);
    outer->addLayout(body, 1);

    Check1->setChecked(ToMoney(ReadIniValue(optionSection, byPriceKey, optionsIni())) > Money());
    Check2->setChecked(ToMoney(ReadIniValue(optionSection, registerKey, optionsIni())) > Money());

    connect(Command1, &QPushButton::clicked, this, &Form74::ListAccounts);
    connect(MSFlexGrid1, &Grid::rowActivated, this, &Form74::OpenAccount);
    connect(MSFlexGrid1, &QAbstractItemView::clicked, this, &Form74::OpenAccount);
    connect(TEXT8, &QComboBox::activated, this, [this] { TakeTitle(TEXT8->currentText()); });
    connect(Command9, &QPushButton::clicked, this, &Form74::SendToList);
    connect(Command8, &QPushButton::clicked, this, &Form74::SendAllToList);
    connect(Command10, &QPushButton::clicked, this, &Form74::RemoveFromList);
    connect(Command15, &QPushButton::clicked, this, &Form74::ShowInvoiceOfSale);
    connect(Command16, &QPushButton::clicked, this, &Form74::RecallHeader);
    connect(Command7, &QPushButton::clicked, this, &Form74::CompleteNumber);
    connect(Command2, &QPushButton::clicked, this, &Form74::SaveInvoice);
    connect(Command3, &QPushButton::clicked, this, &Form74::PrintInvoice);
    connect(Command6, &QPushButton::clicked, this, [this] {
        if (MSFlexGrid1->hasDataRows())
            PrintAllCreditSales(m_session, DTPicker1->date(), DTPicker2->date());
    });
    connect(Command5, &QPushButton::clicked, this,
            [this] { PrintReceiptList(m_session, m_on, TEXT8->currentText()); });
    connect(Command12, &QPushButton::clicked, this, [this] {
        QList<PlannedReceipt> left;
        for (const CreditSale &s : m_off)
            left << s.receipt;
        PrintReceiptList(m_session, left, TEXT8->currentText());
    });
    connect(Check1, &QCheckBox::clicked, this, [this] { storeOption(Check1, byPriceKey); });
    connect(Check2, &QCheckBox::clicked, this, [this] { storeOption(Check2, registerKey); });
    connect(b8, &QPushButton::clicked, this, [this] { closeScreenLater(this); });
    m_keys->add({DTPicker1}, {Qt::Key_Return}, [this] { DTPicker2->setFocus(Qt::TabFocusReason); });
    m_keys->add({DTPicker2}, {Qt::Key_Return}, [this] { Command1->setFocus(Qt::TabFocusReason); });
    m_keys->add({Text1}, {Qt::Key_Return}, [this] { Text2->setFocus(Qt::TabFocusReason); });
    m_keys->add({Text2}, {Qt::Key_Return}, [this] { TEXT8->setFocus(Qt::TabFocusReason); });

    connect(Command11, &QPushButton::clicked, this, &Form74::OpenReceiptEntry);
    connect(Command14, &QPushButton::clicked, this, &Form74::OpenCorrection);
    connect(b1, &QPushButton::clicked, Frame4, &QWidget::hide);
    connect(Command13, &QPushButton::clicked, Frame5, &QWidget::hide);
    connect(MSFlexGrid3, &Grid::rowChanged, Frame5, &QWidget::hide);
    const auto next = [this](QWidget *from, QWidget *to, std::function<bool()> when = {}) {
        m_keys->add({from}, {Qt::Key_Return}, [to, when] {
            if (!when || when())
                to->setFocus(Qt::TabFocusReason);
        });
    };
    const auto filled = [](QLineEdit *box) { return [box] { return !box->text().isEmpty(); }; };
    next(DTPicker4, Text13);
    next(Text13, Text14, filled(Text13));
    m_keys->add({Text14}, {Qt::Key_Return}, [this] {
        if (!Text14->text().isEmpty())
            TestReceipt();
    });
    next(Text15, text16, filled(Text15));
    next(text16, Text17, [this] { return !text16->currentText().isEmpty(); });
    // Enter stops at a number that does not read before these run.
    next(Text17, Text18, filled(Text17));
    m_keys->add({Text18}, {Qt::Key_Return}, [this] {
        if (Text18->text().trimmed().isEmpty())
            return;
        Text19->setText((typedAmount(Text18) * typedAmount(Text17)).toPlainString());
        Text19->setFocus(Qt::TabFocusReason);
        Text19->selectAll();
    });
    m_keys->add({Text19}, {Qt::Key_Return}, [this] { AcceptReceipt(); });
    next(DTPicker5, Text26);
    next(Text26, Text25, filled(Text26));
    next(Text25, Text24, filled(Text25));
    m_keys->add({Text24}, {Qt::Key_Return}, [this] { WriteCorrection(); });

    Frame2->hide();
    Frame3->hide();
    Frame4->hide();
    Frame5->hide();
    resize(1280, 760);
    DTPicker1->setFocus(Qt::OtherFocusReason);
}

void Form74::storeOption(QCheckBox *box, const QString &key)
{
    WriteIniValue(optionSection, key, box->isChecked() ? u"1"_s : u"0"_s, optionsIni());
    if (box == Check1 && Frame2->isVisible())
        rebuildLines();
}

void Form74::ListAccounts()
{
    Frame2->hide();
    Frame3->hide();
    m_code.clear();
    const CreditSaleAccounts listed
        = ListCreditSaleAccounts(m_session, DTPicker1->date(), DTPicker2->date(), Check2->isChecked());
    if (!listed.ok())
        say(u"Veresiye Satışlar Okunamadı!\n"_s + listed.error, Icon::Critical, u"UYARI"_s);
    const int decimals = m_session.amountDecimals;
    QList<GridRow> rows;
    for (const CreditSaleAccount &a : listed.accounts)
        rows << GridRow {a.code, a.name, GridCell::number(a.sales), GridCell::money(a.amount, decimals)};
    MSFlexGrid1->setRows(std::move(rows));
    DTPicker3->setDate(DTPicker2->date());
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form74::OpenAccount()
{
    if (!MSFlexGrid1->hasDataRows())
        return;
    const QString code = MSFlexGrid1->text(MSFlexGrid1->row(), 0);
    const CreditSales opened
        = OpenCreditSaleAccount(m_session, code, DTPicker1->date(), DTPicker2->date(), Check2->isChecked());
    if (!opened.ok()) {
        say(u"Veresiye Satışlar Okunamadı!\n"_s + opened.error, Icon::Critical, u"UYARI"_s);
        return;
    }
    const AccountDiscountLines discounts = accountDiscountLines(m_session.sharedConnection, code);
    m_code = code;
    m_titles = opened.titles;
    m_discounts = discounts.lines;
    m_off = opened.sales;
    m_on.clear();
    Frame2->show();
    Frame3->show();
    Frame4->hide();
    Frame5->hide();
    TEXT8->clear();
    DTPicker3->setDate(DTPicker2->date());
    for (QLineEdit *box : {Text1, Text2, Text3, Text4, Text5, Text6, Text7})
        box->clear();
    if (m_titles.found) {
        TEXT8->addItem(m_titles.name);
        for (const AccountingCodeLine &line : m_titles.alternatives)
            TEXT8->addItem(line.name);
        Text9->setText(m_titles.address);
        Text10->setText(m_titles.taxOffice);
        Text11->setText(m_titles.taxNumber);
        Text12->setText(m_titles.city);
        TEXT8->setCurrentIndex(0);
        TakeTitle(m_titles.name);
    }
    showSales();
    MSFlexGrid2->clear();
    MSFlexGrid3->setFocus(Qt::OtherFocusReason);
}

void Form74::TakeTitle(const QString &title)
{
    for (const AccountingCodeLine &line : m_titles.alternatives)
        if (line.name == title) {
            Text9->setText(line.address);
            Text10->setText(line.taxOffice);
            Text11->setText(line.taxNumber);
            Text12->setText(u"-"_s);
            return;
        }
}

void Form74::showSales()
{
    const int decimals = m_session.amountDecimals;
    QList<GridRow> off, on;
    for (const CreditSale &s : m_off)
        off << receiptRow(s.receipt, decimals);
    for (const PlannedReceipt &r : m_on)
        on << receiptRow(r, decimals);
    const int offRow = MSFlexGrid3->row(), onRow = MSFlexGrid4->row();
    MSFlexGrid3->setRows(std::move(off));
    MSFlexGrid4->setRows(std::move(on));
    for (int i = 0; i < m_off.size(); ++i)
        if (m_off.at(i).invoiced)
            for (int col = 0; col <= 7; ++col)
                MSFlexGrid3->setCellBackColor(i + 1, col, invoicedColor);
    if (offRow >= 1 && MSFlexGrid3->hasDataRows())
        MSFlexGrid3->setRow(std::min(offRow, MSFlexGrid3->rows() - 1));
    if (onRow >= 1 && MSFlexGrid4->hasDataRows())
        MSFlexGrid4->setRow(std::min(onRow, MSFlexGrid4->rows() - 1));
}

void Form74::rebuildLines()
{
    const int decimals = m_session.amountDecimals;
    m_lines = RebuildInvoiceLines(m_on, Check1->isChecked(), m_discounts, decimals);
    QList<GridRow> rows;
    for (const PlannedLine &l : m_lines.lines)
        rows << GridRow {GridCell::number(l.receipts),
                         l.itemName,
                         GridCell::money(l.quantity, decimals),
                         GridCell::money(l.netPrice, 4),
                         l.discountRate.isZero() ? u"0"_s : l.discountRate.toPlainString(),
                         GridCell::money(l.netAmount, decimals),
                         l.stockCode,
                         QString(),
                         QString(),
                         QString()};
    MSFlexGrid2->setRows(std::move(rows));
    const PlannedTotals &t = m_lines.totals;
    Text3->setText(t.total.format(decimals));
    Text4->setText(t.discount.format(decimals));
    Text5->setText(t.subtotal.format(decimals));
    Text6->setText(t.vat.format(decimals));
    Text7->setText(t.grandTotal.format(decimals));
}

void Form74::SendToList()
{
    const int row = MSFlexGrid3->row() - 1;
    if (row < 0 || row >= m_off.size() || m_off.at(row).invoiced)
        return;
    m_on << m_off.takeAt(row).receipt;
    showSales();
    rebuildLines();
}

void Form74::SendAllToList()
{
    if (m_off.isEmpty())
        return;
    QList<CreditSale> kept;
    for (const CreditSale &s : std::as_const(m_off)) {
        if (s.invoiced)
            kept << s;
        else
            m_on << s.receipt;
    }
    m_off = kept;
    showSales();
    rebuildLines();
}

void Form74::RemoveFromList()
{
    const int row = MSFlexGrid4->row() - 1;
    if (row < 0 || row >= m_on.size())
        return;
    const PlannedReceipt taken = m_on.takeAt(row);
    if (taken.saleRow > 0)
        m_off << CreditSale {taken, false};
    showSales();
    rebuildLines();
}

void Form74::ShowInvoiceOfSale()
{
    const int row = MSFlexGrid3->row() - 1;
    if (row < 0 || row >= m_off.size() || !m_off.at(row).invoiced)
        return;
    QString error;
    const std::optional<QString> invoice
        = InvoiceOfReceipt(m_session.firmConnection, m_off.at(row).receipt, &error);
    if (!error.isEmpty())
        say(u"Fatura Okunamadı!\n"_s + error, Icon::Critical, u"UYARI"_s);
    else if (invoice)
        say(*invoice);
}

void Form74::RecallHeader()
{
    if (m_on.isEmpty())
        return;
    QStringList plates;
    for (const PlannedReceipt &r : std::as_const(m_on))
        plates << r.plate;
    QString error;
    const std::optional<RecalledHeader> h = orders::RecallHeader(m_session.firmConnection, plates, &error);
    if (!error.isEmpty())
        say(u"Fatura Okunamadı!\n"_s + error, Icon::Critical, u"UYARI"_s);
    if (!h)
        return;
    TEXT8->setCurrentText(h->title);
    Text9->setText(h->address);
    Text12->setText(h->city);
    Text10->setText(h->taxOffice);
    Text11->setText(h->taxNumber);
    Text1->setFocus(Qt::OtherFocusReason);
}

void Form74::CompleteNumber()
{
    QString error;
    const QString next = NextPlannedNumber(m_session.firmConnection, Text1->text(), &error);
    if (!error.isEmpty()) {
        say(u"Fatura Numarası Okunamadı!\n"_s + error, Icon::Critical, u"UYARI"_s);
        return;
    }
    Text2->setText(next);
}

PlannedInvoice Form74::plannedInvoice() const
{
    PlannedInvoice p;
    p.series = Text1->text();
    p.number = Text2->text();
    p.date = DTPicker3->date();
    p.accountCode = m_code;
    p.title = TEXT8->currentText();
    p.address = Text9->text();
    p.city = Text12->text();
    p.taxOffice = Text10->text();
    p.taxNumber = Text11->text();
    p.receipts = m_on;
    p.byPrice = Check1->isChecked();
    return p;
}

void Form74::SaveInvoice()
{
    if (m_code.isEmpty())
        return;
    const PlannedSaveResult saved = SavePlannedInvoice(m_session, plannedInvoice());
    if (saved.focusSeries)
        Text1->setFocus(Qt::OtherFocusReason);
}

void Form74::PrintInvoice()
{
    if (m_code.isEmpty())
        return;
    PrintPlannedInvoice(m_session, plannedInvoice(), m_lines);
}

void Form74::OpenReceiptEntry()
{
    if (m_session.firmLocked == 1 || m_code.isEmpty())
        return;
    Frame4->show();
    for (QLineEdit *box : {Text13, Text14, Text15, Text17, Text18, Text19})
        box->clear();
    text16->setCurrentIndex(-1);
    text16->setEditText(QString());
    DTPicker4->setDate(today());
    DTPicker4->setFocus(Qt::OtherFocusReason);
}

PlannedReceipt Form74::typedReceipt() const
{
    PlannedReceipt r;
    r.date = DTPicker4->date();
    r.registerNo = Text13->text();
    r.receiptNo = Text14->text();
    r.plate = Text15->text();
    r.itemName = text16->currentText();
    r.quantity = typedAmount(Text17);
    r.price = typedAmount(Text18);
    r.amount = typedAmount(Text19);
    r.bank = u"-"_s;
    return r;
}

void Form74::TestReceipt()
{
    PlannedReceipt r = typedReceipt();
    QString error;
    const TypedReceiptCheck check = TestTypedReceipt(m_session.firmConnection, &r, &error);
    if (!error.isEmpty()) {
        say(u"Fiş Bilgileri Okunamadı!\n"_s + error, Icon::Critical, u"UYARI"_s);
        return;
    }
    if (check == TypedReceiptCheck::Invoiced)
        Text14->setFocus(Qt::OtherFocusReason);
    else if (check == TypedReceiptCheck::Free)
        Text15->setFocus(Qt::TabFocusReason);
}

void Form74::AcceptReceipt()
{
    QString error;
    switch (AddTypedReceipt(m_session.firmConnection, &m_on, typedReceipt(), &error)) {
    case TypedReceiptAdded::Added:
        showSales();
        rebuildLines();
        MSFlexGrid4->setFocus(Qt::OtherFocusReason);
        Frame4->hide();
        break;
    case TypedReceiptAdded::UnknownItem:
        text16->setFocus(Qt::OtherFocusReason);
        break;
    case TypedReceiptAdded::InList:
        Text14->setFocus(Qt::OtherFocusReason);
        break;
    case TypedReceiptAdded::Failed:
        say(u"Fiş Bilgileri Okunamadı!\n"_s + error, Icon::Critical, u"UYARI"_s);
        break;
    case TypedReceiptAdded::Incomplete:
    case TypedReceiptAdded::Invoiced:
    case TypedReceiptAdded::Kept:
        break;
    }
}

void Form74::OpenCorrection()
{
    const int row = MSFlexGrid3->row() - 1;
    if (row < 0 || row >= m_off.size() || m_off.at(row).invoiced)
        return;
    const PlannedReceipt &r = m_off.at(row).receipt;
    Frame5->show();
    DTPicker5->setDate(r.date);
    Text26->setText(r.registerNo);
    Text25->setText(r.receiptNo);
    Text24->setText(r.plate);
    DTPicker5->setFocus(Qt::OtherFocusReason);
}

void Form74::WriteCorrection()
{
    const int row = MSFlexGrid3->row() - 1;
    if (row < 0 || row >= m_off.size() || Text24->text().isEmpty() || Text25->text().isEmpty()
        || Text26->text().isEmpty())
        return;
    QString error;
    PlannedReceipt &r = m_off[row].receipt;
    if (!CorrectReceiptData(m_session, r.saleRow, DTPicker5->date(), Text26->text(), Text25->text(),
                            Text24->text(), &error)) {
        if (!error.isEmpty())
            say(u"Fiş Bilgileri Kaydedilemedi!\n"_s + error, Icon::Critical, u"UYARI"_s);
        return;
    }
    r.date = DTPicker5->date();
    r.registerNo = Text26->text();
    r.receiptNo = Text25->text();
    r.plate = Text24->text();
    showSales();
    MSFlexGrid3->setRow(row + 1);
    MSFlexGrid3->setFocus(Qt::OtherFocusReason);
    Frame5->hide();
}

} // namespace zepo::orders
