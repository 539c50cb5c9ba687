#include "logistics/Form518.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/rates/exchange_rates.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/routines.h"
#include "core/services.h"
#include "core/wait_window.h"
#include "invoices/invoice_account.h"
#include "invoices/invoice_numbering.h"
#include "logistics/trips/trip_record.h"
#include "ui/date_box.h"
#include "ui/flow_layout.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/money_box.h"
#include "ui/screen_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::logistics {

namespace {

const QString marked = u"Seç"_s;
const QString totalsText = u"Toplamlar"_s;

// The trip grid's columns.
enum TripGridColumn {
    MarkColumn = 0,
    DateColumn = 1,
    RouteColumn = 2,
    PlateColumn = 3,
    PriceColumn = 4, // then the thirteen charges
    TripNoColumn = 18,
    RatioColumn = 19,
    AccountColumn = 20,
    VehicleColumn = 21,
};

QList<GridColumn> statusColumns()
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    QList<GridColumn> c {GridColumn(u"İş No"_s, 750).aligned(left),
                         GridColumn(u"Tarih"_s, 1300).aligned(left),
                         GridColumn(u"Firma"_s, 2000).aligned(left),
                         GridColumn(u"Kont"_s, 800).ofKind(GridKind::Number),
                         GridColumn(u"Güzergah"_s, 3000),
                         GridColumn(u"Navlun"_s, 1100).ofKind(GridKind::Number)};
    for (const QString &h :
         {u"Taşınan"_s, u"Taşınacak"_s, u"Kesinleşmeyen"_s, u"Fat.Edilmemiş"_s, u"Fatura."_s})
        c << GridColumn(h, 1300).ofKind(GridKind::Number);
    for (int i = 0; i < 3; ++i)
        c << GridColumn(QString(), 0);
    return c;
}

QList<GridColumn> tripColumns()
{
    QList<GridColumn> c {GridColumn(u"Seçim"_s, 600), GridColumn(u"Tarih"_s, 1200),
                         GridColumn(u"Güzergah - Kont No"_s, 4000), GridColumn(u"Plaka"_s, 1500),
                         GridColumn(u"Fiyat"_s, 1000).ofKind(GridKind::Number)};
    for (const TripChargeCode &charge : tripChargeCodes())
        c << GridColumn(QString::fromUtf16(charge.header), 900).ofKind(GridKind::Number);
    c << GridColumn(QString(), 0) << GridColumn(QString(), 0) << GridColumn(u"CariKod"_s, 1200)
      << GridColumn(QString(), 0);
    return c;
}

QString whole(Money m)
{
    return m.format(0);
}

// A button of the screen: its name, caption and, for the picture buttons, the tooltip naming it.
QPushButton *button(QWidget *parent, const QString &name, const QString &text, bool tip = true)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    if (tip)
        b->setToolTip(text);
    return b;
}

} // namespace

Form518::Form518(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form518"_s);
    setWindowTitle(u"İş Emri Durumu / Faturalaştırma"_s);
    applyFormBackColor(this, session);
    const Controls c(this);

    Combo2 = c.combo(u"Combo2"_s);
    Combo2->setMinimumContentsLength(20);
    Combo1 = c.combo(u"Combo1"_s);
    DTPicker1 = c.date(u"DTPicker1"_s);
    DTPicker2 = c.date(u"DTPicker2"_s);
    Command4 = button(this, u"Command4"_s, u"YENİLE"_s, false);
    Command1 = button(this, u"Command1"_s, u"FATURA OLUŞTUR"_s, false);
    command6 = button(this, u"command6"_s, u"YAZDIR"_s);
    command7 = button(this, u"command7"_s, u"ÇIKIŞ"_s);

    auto *bar = new FlowLayout;
    bar->addWidget(new QLabel(u"Firma Seçimi"_s, this));
    bar->addWidget(Combo2);
    bar->addWidget(new QLabel(u"İş Emri Durumu"_s, this));
    bar->addWidget(Combo1);
    bar->addWidget(new QLabel(u"İlk Tarih"_s, this));
    bar->addWidget(DTPicker1);
    bar->addWidget(new QLabel(u"Son Tarih"_s, this));
    bar->addWidget(DTPicker2);
    for (QPushButton *b : {Command4, Command1, command6, command7})
        bar->addWidget(b);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(u"MSFlexGrid1"_s);
    MSFlexGrid1->setColumns(statusColumns());
    Label8 = c.caption(u"F1 : SEÇİLEN SÜTUNDA DETAY SORGULA "_s, u"Label8"_s);

    auto *left = new QVBoxLayout;
    left->addWidget(MSFlexGrid1, 1);
    left->addWidget(Label8);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 2);
    body->addWidget(buildPanel(), 3);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(bar);
    outer->addLayout(body, 1);
    Frame10->hide();

    declareKeys();
    connect(Command4, &QPushButton::clicked, this, &Form518::ListWorkOrderStatus);
    connect(Combo1, &QComboBox::activated, this, &Form518::ListWorkOrderStatus);
    connect(Combo2, &QComboBox::activated, this, &Form518::ListWorkOrderStatus);
    connect(Command1, &QPushButton::clicked, this, &Form518::ListInvoiceableTrips);
    connect(command6, &QPushButton::clicked, this, &Form518::PrintWorkOrderStatus);
    connect(command7, &QPushButton::clicked, this, [this] { closeScreenLater(this); });

    DTPicker1->setDate(today().addDays(-30));
    DTPicker2->setDate(today());
    QString error;
    Combo2->addItems(
        lookups::workOrderCustomers(m_session.firmConnection, m_session.sharedConnection, &error));
    if (!error.isEmpty())
        say(u"Firmalar Okunamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
    // Nothing is listed until a customer is chosen.
    Combo2->setCurrentIndex(-1);
    Combo1->addItems(workOrderStatusFilters());
    Combo1->setCurrentIndex(2);
    // The lists and the invoicing panel take the main window's room, as much of it as there is.
    resize(1500, 1000);
}

QWidget *Form518::buildPanel()
{
    const Controls c(this);
    Frame10 = new QGroupBox(this);
    Frame10->setObjectName(u"Frame10"_s);
    n7 = button(Frame10, u"n7"_s, u"KAYDET"_s);
    Command2 = button(Frame10, u"Command2"_s, u"ÇIKIŞ"_s);
    Check4 = new QCheckBox(u"Seçilen Satırları Tek Faturada Birleştir"_s, Frame10);
    Check4->setObjectName(u"Check4"_s);
    Check1 = new QCheckBox(u"Tevkifatlı Faturayı Ayrı Oluştur"_s, Frame10);
    Check1->setObjectName(u"Check1"_s);
    Check3 = new QCheckBox(u"Otomatik Kdv Ekle % 20"_s, Frame10);
    Check3->setObjectName(u"Check3"_s);

    maskedbox3 = c.date(u"maskedbox3"_s, Frame10);
    DTPicker5 = c.date(u"DTPicker5"_s, Frame10);
    Text35 = c.readOnly(u"Text35"_s, Frame10);
    Text35->setText(u"VADELİ"_s);
    Text27 = c.edit(u"Text27"_s, Frame10);
    Text27->setMaxLength(5);
    Text24 = c.edit(u"Text24"_s, Frame10);
    TMM = c.captionButton(u"TMM"_s, u"OTOMATİK TAMAMLA"_s, Frame10);
    TMM->setText(u"..."_s);
    Text1 = c.edit(u"Text1"_s, Frame10);
    Label10 = c.caption(u"Cari Ünvan"_s, u"Label10"_s, Frame10);
    Label13 = c.caption(u"VDA"_s, u"Label13"_s, Frame10);
    Label14 = c.caption(u"VNO"_s, u"Label14"_s, Frame10);
    Label15 = c.caption(u"ADRES"_s, u"Label15"_s, Frame10);
    Label16 = c.caption(u"İLÇE"_s, u"Label16"_s, Frame10);
    Label17 = c.caption(u"ŞEHİR"_s, u"Label17"_s, Frame10);
    Combo4 = c.combo(u"Combo4"_s, false, Frame10);
    Combo4->addItems({u"TL"_s, u"$"_s, u"€"_s});
    Text3 = c.edit(u"Text3"_s, Frame10);
    holdToAmountRule(Text3, 4, false);
    Text3->setToolTip(u"F1:MB ALIŞ KURU     F2:MB SATIŞ KURU"_s);
    Label12 = c.caption(u"Döviz"_s, u"Label12"_s, Frame10);
    Label3 = c.caption(QString(), u"Label3"_s, Frame10);
    Label4 = c.caption(QString(), u"Label4"_s, Frame10);
    Label5 = c.caption(QString(), u"Label5"_s, Frame10);
    Label6 = c.caption(QString(), u"Label6"_s, Frame10);

    MSFlexGrid2 = new Grid(Frame10);
    MSFlexGrid2->setObjectName(u"MSFlexGrid2"_s);
    MSFlexGrid2->setColumns(tripColumns());
    // A few trips in sight, whatever the panel's other rows take.
    MSFlexGrid2->setMinimumHeight(MSFlexGrid2->horizontalHeader()->sizeHint().height()
                                  + 5 * MSFlexGrid2->verticalHeader()->defaultSectionSize());
    b6 = button(Frame10, u"b6"_s, u"TÜMÜNÜ SEÇ"_s);
    command5 = button(Frame10, u"command5"_s, u"SEÇİLEN TUTARI DÜZELT"_s);
    Command3 = button(Frame10, u"Command3"_s, u"KAYDET"_s);
    Cmipt = button(Frame10, u"Cmipt"_s, u"x"_s, false);
    Cmipt->setToolTip(u"İPTAL"_s);
    Cmipt->hide();
    // The amount editor lies over the current cell while it is open.
    Text2 = new QLineEdit(MSFlexGrid2->viewport());
    Text2->setObjectName(u"Text2"_s);
    holdToAmountRule(Text2, 4, false);
    Text2->hide();

    // The ticks go under the buttons when the panel is narrow.
    auto *commands = new FlowLayout;
    for (QWidget *w : std::initializer_list<QWidget *> {n7, Command2, Check4, Check1, Check3})
        commands->addWidget(w);

    auto *fields = new QGridLayout;
    auto put = [&](int row, int col, const QString &caption, QWidget *box) {
        fields->addWidget(new QLabel(caption, Frame10), row, col * 2);
        fields->addWidget(box, row, col * 2 + 1);
    };
    put(0, 0, u"Tarih"_s, maskedbox3);
    put(0, 1, u"Vade Tarihi"_s, DTPicker5);
    put(0, 2, u"Ödeme Şekli"_s, Text35);
    put(1, 0, u"Seri"_s, Text27);
    auto *number = new QHBoxLayout;
    number->addWidget(Text24);
    number->addWidget(TMM);
    fields->addWidget(new QLabel(u"Fatura No Baş."_s, Frame10), 1, 2);
    fields->addLayout(number, 1, 3);
    put(1, 2, u"Döviz Kuru"_s, Text3);
    put(2, 0, u"Cari Kodu"_s, Text1);
    fields->addWidget(Label10, 2, 2, 1, 4);
    fields->addWidget(Combo4, 3, 1);
    fields->addWidget(Label12, 3, 2, 1, 2);
    fields->addWidget(Label13, 3, 4);
    fields->addWidget(Label14, 3, 5);
    fields->addWidget(Label15, 4, 0, 1, 4);
    fields->addWidget(Label16, 4, 4);
    fields->addWidget(Label17, 4, 5);

    auto *totals = new QHBoxLayout;
    for (QLabel *l : {Label3, Label4, Label5, Label6})
        totals->addWidget(l);
    auto *gridButtons = new QHBoxLayout;
    for (QPushButton *b : {b6, command5, Command3, Cmipt})
        gridButtons->addWidget(b);
    gridButtons->addStretch();

    auto *panel = new QVBoxLayout(Frame10);
    panel->addLayout(commands);
    panel->addLayout(fields);
    panel->addLayout(totals);
    panel->addLayout(gridButtons);
    panel->addWidget(MSFlexGrid2, 1);

    connect(Command2, &QPushButton::clicked, this, [this] {
        closeAmountEditor();
        Frame10->hide();
    });
    connect(n7, &QPushButton::clicked, this, &Form518::InvoiceWorkOrderTrips);
    connect(TMM, &QPushButton::clicked, this, &Form518::ProposeInvoiceNumber);
    connect(b6, &QPushButton::clicked, this, &Form518::markAll);
    connect(command5, &QPushButton::clicked, this, &Form518::openAmountEditor);
    connect(Command3, &QPushButton::clicked, this, &Form518::CorrectTripAmount);
    connect(Cmipt, &QPushButton::clicked, this, &Form518::closeAmountEditor);
    connect(MSFlexGrid2, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { markTrip(index.row() + 1); });
    connect(MSFlexGrid2->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &now) {
                if (Cmipt->isVisible() && (now.row() + 1 != m_editorRow || now.column() != m_editorCol))
                    closeAmountEditor();
            });
    connect(Text3, &QLineEdit::textChanged, this, &Form518::RecomputeInvoiceTotals);
    connect(maskedbox3, &DateBox::dateChanged, this, [this](const QDate &d) { DTPicker5->setDate(d); });
    for (QLineEdit *box : {Text3, Text27, Text24})
        box->installEventFilter(this);
    return Frame10;
}

void Form518::declareKeys()
{
    m_keys = new KeyTable(this);
    m_keys->add({MSFlexGrid1}, {Qt::Key_F1}, [this] { ShowTripDetails(); });
    m_keys->add({Combo1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    m_keys->add({Text1}, {Qt::Key_Return, Qt::Key_Enter}, [this] { LoadInvoiceCustomer(); });
    m_keys->add({Text1}, {Qt::Key_F4}, [this] { openAccountList(); });
    m_keys->add({Text1}, {Qt::Key_F2, Qt::Key_PageUp}, [this] { InvoiceWorkOrderTrips(); });
    m_keys->add({Text3}, {Qt::Key_F1}, [this] { FetchInvoiceRate(false); });
    m_keys->add({Text3}, {Qt::Key_F2}, [this] { FetchInvoiceRate(true); });
    m_keys->add({maskedbox3}, {Qt::Key_Return, Qt::Key_Enter}, [this] {
        Text27->setFocus(Qt::OtherFocusReason);
        FetchInvoiceRate(true);
    });
    m_keys->add({Text24}, {Qt::Key_Return, Qt::Key_Enter}, [this] {
        if (ToMoney(Text24->text()) > Money() || Text24->text().trimmed() == u"0")
            Text3->setFocus(Qt::OtherFocusReason);
    });
    m_keys->setEnterChain({maskedbox3, Text27, Text24, Text3, Text1});
}

bool Form518::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool in = event->type() == QEvent::FocusIn;
        box->setStyleSheet(in ? u"background: rgb(255, 255, 128)"_s : QString());
        if (in && box == Text3)
            box->selectAll();
    }
    return QWidget::eventFilter(watched, event);
}

void Form518::ListWorkOrderStatus()
{
    if (Combo1->currentText().isEmpty() || Combo2->currentText().isEmpty())
        return;
    lookups::WorkOrders orders;
    {
        WaitWindow wait;
        orders = WorkOrderStatus(m_session.firmConnection, m_session.sharedConnection, DTPicker1->date(),
                                 DTPicker2->date(), Combo2->currentText(), Combo1->currentIndex());
    }
    if (!orders.ok())
        say(u"İş Emirleri Okunamadı!\n"_s + orders.error, Icon::Critical, u"Uyarı"_s);
    static const QColor yellow(255, 255, 0), lightCyan(192, 255, 255), lightRed(255, 128, 128);
    QList<GridRow> rows;
    rows.reserve(orders.rows.size() + 1);
    for (const lookups::WorkOrderRow &w : orders.rows) {
        rows << GridRow {w.no,
                         GridCell::date(w.date),
                         w.customer,
                         whole(w.containers),
                         w.place + u" - "_s + w.routeName,
                         whole(w.freight),
                         whole(w.carried),
                         whole(w.toCarry),
                         whole(w.notFinal),
                         whole(w.notInvoiced),
                         whole(w.invoiced),
                         w.customerCode,
                         QString(),
                         QString()};
        if (w.notFinal > Money())
            rows.last().setColors(NotFinalColumn, 0, lightCyan.rgb());
        if (w.notInvoiced > Money())
            rows.last().setColors(NotInvoicedColumn, 0, lightRed.rgb());
        if (w.toCarry > Money())
            rows.last().setColors(ToCarryColumn, 0, yellow.rgb());
    }
    const lookups::WorkOrderRow &t = orders.totals;
    rows << GridRow {QString(),         QString(),
                     totalsText,        whole(t.containers),
                     QString(),         QString(),
                     whole(t.carried),  whole(t.toCarry),
                     whole(t.notFinal), whole(t.notInvoiced),
                     whole(t.invoiced), QString(),
                     QString(),         QString()};
    MSFlexGrid1->setRows(std::move(rows));
}

void Form518::ShowTripDetails()
{
    const int col = MSFlexGrid1->col();
    if (MSFlexGrid1->rows() < 2
        || (col != CarriedColumn && col != NotFinalColumn && col != NotInvoicedColumn
            && col != InvoicedColumn))
        return;
    QString error;
    const QString text = TripDetails(m_session.firmConnection,
                                     ToMoney(MSFlexGrid1->text(MSFlexGrid1->row(), 0)), col, &error);
    if (!error.isEmpty()) {
        say(u"Seferler Okunamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    say(text, Icon::None, QString());
}

void Form518::PrintWorkOrderStatus()
{
    QList<QStringList> rows = MSFlexGrid1->exportTexts();
    const QString period = formatShortDate(DTPicker1->date()) + u" - "_s + formatShortDate(DTPicker2->date());
    QString error;
    if (!reports::fillReportTable(u"hrkrpt"_s, workOrderStatusPrintRows(rows, period), &error)) {
        say(u"Rapor Hazırlanamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    reports::PrintReport(m_session.firmName, u"iedurum"_s, {u"hrkrpt"_s});
}

void Form518::ListInvoiceableTrips()
{
    const int row = MSFlexGrid1->row();
    if (!m_session.rightDelete || !m_session.rightAccountDiscount || row < 1 || row >= MSFlexGrid1->rows()
        || MSFlexGrid1->text(row, 2) == totalsText)
        return;
    if (ToMoney(MSFlexGrid1->text(row, NotInvoicedColumn)).isZero()) {
        // Only finalised trips are invoiced: say which step is missing.
        const bool unfinalised = ToMoney(MSFlexGrid1->text(row, NotFinalColumn)) > Money();
        say(unfinalised ? u"Bu İş Emrinin Seferleri Kesinleştirilmemiş! Fatura Oluşturmak İçin Önce Nakliye "
                          "Operasyon Ekranında Seferleri Kesinleştirin."_s
                        : u"Bu İş Emrinde Faturalanacak Sefer Yok!"_s,
            Icon::Critical, u"Uyarı"_s);
        return;
    }
    if (ToMoney(MSFlexGrid1->text(row, ToCarryColumn)) < Money()) {
        say(u"Bu İş Emrinde Fazla Sefer Kaydedilmiş !!!"_s, Icon::Critical, u"Uyarı"_s);
        return;
    }
    Frame10->show();
    Combo4->setCurrentText(u"TL"_s);
    Text3->clear();
    closeAmountEditor();
    maskedbox3->setDate(today());
    DTPicker5->setDate(today());
    Text27->clear();
    Text24->clear();
    QString error;
    m_trips = InvoiceableTrips(m_session.firmConnection, ToMoney(MSFlexGrid1->text(row, 0)), &error);
    if (!error.isEmpty())
        say(u"Seferler Okunamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
    fillTripGrid();
    Text1->setText(MSFlexGrid1->text(row, 11));
    LoadInvoiceCustomer();
    RecomputeInvoiceTotals();
}

void Form518::fillTripGrid()
{
    QList<GridRow> rows;
    for (const InvoiceableTrip &t : std::as_const(m_trips)) {
        GridRow r {QString(), formatShortDate(t.date), t.route + u" - "_s + t.container, t.plate,
                   t.price.toPlainString()};
        for (Money charge : t.charges)
            r << GridCell(charge.toPlainString());
        r << GridCell(QString::number(t.number)) << GridCell(t.withholdingRatio.toPlainString())
          << GridCell(t.customerCode) << GridCell(t.vehicleNo);
        rows << std::move(r);
    }
    MSFlexGrid2->setRows(std::move(rows));
}

void Form518::LoadInvoiceCustomer()
{
    // A code no account has leaves the panel as it was.
    const std::optional<invoices::InvoiceAccount> card
        = invoices::findInvoiceAccount(m_session.sharedConnection, Text1->text());
    if (!card)
        return;
    Text1->setText(card->code);
    Combo4->setCurrentText(card->currency.trimmed());
    if (Combo4->currentText() == u"TL")
        Text3->setText(u"1"_s);
    Label10->setText(card->title);
    Label13->setText(card->taxOffice);
    Label14->setText(card->taxNumber);
    Label15->setText(card->address);
    Label16->setText(card->district);
    Label17->setText(card->city);
}

void Form518::openAccountList()
{
    ScreenRegistry::instance().show(u"Form185"_s, {}, replyTo<QString>(this, [this](const QString &code) {
                                        Text1->setText(code);
                                        LoadInvoiceCustomer();
                                    }));
}

void Form518::FetchInvoiceRate(bool selling)
{
    const QDate day = InvoiceRateDate(maskedbox3->date());
    QString currency = Combo4->currentText();
    const Money rate = selling ? GetExchangeRateSelling(day, currency)
                               : GetExchangeRate(m_session.masterConnection, day, currency);
    Text3->setText(rate.toPlainString());
}

void Form518::ProposeInvoiceNumber()
{
    QString error;
    const qint64 next = invoices::TMM(m_session.firmConnection, Text27->text(), &error);
    if (!error.isEmpty()) {
        say(u"Fatura Numarası Okunamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    Text24->setText(QString::number(next));
    Text24->setFocus(Qt::OtherFocusReason);
}

void Form518::markTrip(int row)
{
    if (row < 1 || row >= MSFlexGrid2->rows())
        return;
    if (!MSFlexGrid2->text(row, MarkColumn).isEmpty()) {
        MSFlexGrid2->setText(row, MarkColumn, QString());
    } else {
        const QString account = MSFlexGrid2->text(row, AccountColumn);
        if (account != Text1->text()) {
            if (!askYes(u"Seçilen İşlem İş Emrinden Farklı Bir Cariye Taşınmıştır! Yeni Cari İle Devam Etmek "
                        "İstiyor Musunuz ?"_s,
                        Answer::No, Icon::Warning, u"Uyarı"_s))
                return;
            Text1->setText(account);
            LoadInvoiceCustomer();
        }
        MSFlexGrid2->setText(row, MarkColumn, marked);
    }
    RecomputeInvoiceTotals();
}

void Form518::markAll()
{
    for (int row = 1; row < MSFlexGrid2->rows(); ++row)
        MSFlexGrid2->setText(row, MarkColumn, marked);
    RecomputeInvoiceTotals();
}

QList<InvoiceableTrip> Form518::markedTrips() const
{
    QList<InvoiceableTrip> out;
    for (int row = 1; row < MSFlexGrid2->rows() && row <= m_trips.size(); ++row)
        if (MSFlexGrid2->text(row, MarkColumn) == marked)
            out << m_trips.at(row - 1);
    return out;
}

void Form518::RecomputeInvoiceTotals()
{
    const int decimals = m_session.amountDecimals;
    const PanelTotals t = InvoicePanelTotals(markedTrips(), typedAmount(Text3));
    Label3->setText(u"Fatura Matrahı : "_s + t.base.format(decimals));
    Label4->setText(u"Kdv % 20 : "_s + t.vat.format(decimals));
    Label5->setText(u"Tevkifat 2/10 : "_s + t.withholding.format(decimals));
    Label6->setText(u"Fatura Tutarı : "_s + t.total.format(decimals));
    Label12->setText(t.inCurrency ? t.inCurrency->format(decimals) : QString());
}

void Form518::openAmountEditor()
{
    if (!m_session.rightDelete || Cmipt->isVisible() || !MSFlexGrid2->hasDataRows())
        return;
    m_editorRow = MSFlexGrid2->row();
    m_editorCol = MSFlexGrid2->col();
    m_editorTrip = ToMoney(MSFlexGrid2->text(m_editorRow, TripNoColumn)).wholePart();
    Cmipt->show();
    Text2->setGeometry(MSFlexGrid2->visualRect(MSFlexGrid2->model()->index(m_editorRow - 1, m_editorCol)));
    Text2->setText(ToMoney(MSFlexGrid2->text(m_editorRow, m_editorCol)).toPlainString());
    Text2->show();
    Text2->setFocus(Qt::OtherFocusReason);
    Text2->selectAll();
}

void Form518::closeAmountEditor()
{
    Cmipt->hide();
    Text2->hide();
    m_editorTrip = 0;
    m_editorCol = -1;
}

TripChargeView Form518::chargeView(int row) const
{
    TripChargeView v;
    v.workOrder = MSFlexGrid1->text(MSFlexGrid1->row(), 0);
    v.date = row >= 1 && row <= m_trips.size() ? m_trips.at(row - 1).date : QDate();
    v.routeAndContainer = MSFlexGrid2->text(row, RouteColumn);
    v.plate = MSFlexGrid2->text(row, PlateColumn);
    v.tripText = MSFlexGrid2->text(row, TripNoColumn);
    v.customerCode = MSFlexGrid2->text(row, AccountColumn);
    v.vehicleNo = MSFlexGrid2->text(row, VehicleColumn);
    v.title = Label10->text();
    return v;
}

void Form518::CorrectTripAmount()
{
    if (!Cmipt->isVisible())
        return;
    const int row = m_editorRow, col = m_editorCol;
    const Money old = ToMoney(MSFlexGrid2->text(row, col));
    const TripCorrectionResult r = logistics::CorrectTripAmount(tripCorrectionWork(m_session), m_editorTrip,
                                                                col, old, Text2->text(), chargeView(row));
    if (r.kind == TripCorrectionResult::Kind::Refused || r.kind == TripCorrectionResult::Kind::Failed) {
        say(r.message, Icon::Critical, r.title.isEmpty() ? u"Uyarı"_s : r.title);
        Text2->setFocus(Qt::OtherFocusReason);
        return;
    }
    closeAmountEditor();
    MSFlexGrid2->setFocus(Qt::OtherFocusReason);
    MSFlexGrid2->setText(row, col, r.amount.toPlainString());
    if (r.kind == TripCorrectionResult::Kind::Corrected && row <= m_trips.size()) {
        InvoiceableTrip &t = m_trips[row - 1];
        if (col == PriceColumn)
            t.price = r.amount;
        else
            t.charges[std::size_t(col - PriceColumn - 1)] = r.amount;
    }
    RecomputeInvoiceTotals();
}

void Form518::InvoiceWorkOrderTrips()
{
    TripInvoiceRequest in;
    for (int row = 1; row < MSFlexGrid2->rows(); ++row)
        if (MSFlexGrid2->text(row, MarkColumn) == marked)
            in.trips << SelectedTrip {ToMoney(MSFlexGrid2->text(row, TripNoColumn)).wholePart(),
                                      row,
                                      MSFlexGrid2->text(row, DateColumn),
                                      MSFlexGrid2->text(row, RouteColumn),
                                      MSFlexGrid2->text(row, PlateColumn),
                                      MSFlexGrid2->text(row, PriceColumn)};
    in.gridRows = MSFlexGrid2->rows();
    in.customer = {Text1->text(),   Label10->text(), Label13->text(), Label14->text(),
                   Label15->text(), Label16->text(), Label17->text()};
    in.currency = Combo4->currentText();
    in.rate = typedAmountText(Text3);
    in.series = Text27->text();
    in.firstNumber = Text24->text().trimmed();
    in.invoiceDate = maskedbox3->date();
    in.dueDate = DTPicker5->date();
    in.splitWithholding = Check1->isChecked();
    in.merge = Check4->isChecked();
    in.panelTotal = ToMoney(Label6->text().mid(15));
    TripInvoiceResult r;
    {
        std::optional<WaitWindow> wait;
        r = logistics::InvoiceWorkOrderTrips(tripInvoiceWork(m_session), in, [&](const QString &question) {
            const bool yes = askYes(question, Answer::No, Icon::Warning, u"UYARI"_s);
            if (yes)
                wait.emplace();
            return yes;
        });
    }
    using Kind = TripInvoiceResult::Kind;
    switch (r.kind) {
    case Kind::Incomplete: {
        say(r.message, Icon::Critical, r.title);
        QLineEdit *box = r.focus == TripInvoiceFocus::Rate ? Text3
            : r.focus == TripInvoiceFocus::Number          ? Text24
                                                           : Text27;
        box->setFocus(Qt::OtherFocusReason);
        return;
    }
    case Kind::Declined:
        return;
    case Kind::Refused:
    case Kind::Failed:
        say(r.message, Icon::Critical, r.title);
        if (r.message == invoices::duplicateNumberMessage())
            Text24->setFocus(Qt::OtherFocusReason);
        return;
    case Kind::Invoiced:
        break;
    }
    Text24->setText(r.nextNumber);
    ListWorkOrderStatus();
    Frame10->hide();
    QString text = r.message;
    if (const QString left = r.leftOut(); !left.isEmpty())
        text += u"\n"_s + left;
    say(text, Icon::Information, r.title);
}

} // namespace zepo::logistics
