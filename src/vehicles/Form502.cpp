#include "vehicles/Form502.h"

#include "core/data_events.h"
#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/services.h"
#include "core/wait_window.h"
#include "core/workbook/excel.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_activation.h"
#include "ui/screen_style.h"
#include "vehicles/ledger/vehicle_ledger_grid.h"
#include "vehicles/ledger/vehicle_ledger_report.h"
#include "vehicles/movement_entry_panel.h"
#include "vehicles/posting/vehicle_movement_deletion.h"
#include "vehicles/requests.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::vehicles {

namespace {

// Past this many grid rows (the heading counted) the last movement becomes the top row.
constexpr int rowsKeptInView = 65;

} // namespace

Form502::Form502(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Form502"_s);
    setWindowTitle(u"ARAÇ HAREKETLERİ"_s);
    applyFormBackColor(this, session);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(buildHeader());
    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setScreenScale(session.screenScale);
    MSFlexGrid1->setColumns(vehicleLedgerColumns(session.amountDecimals));
    MSFlexGrid1->setWidthsSection(vehicleLedgerWidthsSection);
    MSFlexGrid1->setSortOnHeadingClick(false);
    m_choices = vehicleLedgerChoices(session);
    if (!m_choices.error.isEmpty())
        say(u"Kasa ve Şoför Listesi Okunamadı!\n"_s + m_choices.error, Icon::Critical, u"Uyarı"_s);
    Frame1 = new MovementEntryPanel(*this);
    outer->addWidget(Frame1);
    outer->addWidget(MSFlexGrid1, 1);
    outer->addWidget(buildReportDates());
    declareKeys();

    new ScreenActivation(this, [this] { activated(); });
    // The ledger follows what other screens and stations commit.
    connect(&dataEvents(), &DataEvents::postingBooked, this, [this] { followData(); });
    connect(&dataEvents(), &DataEvents::cardChanged, this, [this](const QString &table, const QString &) {
        if (table == u"arachareket" || table == u"arac")
            followData();
    });
    ClearLedgerHeader();
    resize(1100, 680);
    Text1->setFocus(Qt::OtherFocusReason);
}

Form502::~Form502()
{
    Handoffs &h = handoffs();
    h.pickedBankCode.clear();
    h.pickedAccountCode.clear();
    h.pickedVehicleNo.clear();
}

QWidget *Form502::buildHeader()
{
    const Controls c(this);
    auto *area = new QWidget(this);
    Text1 = c.edit(u"Text1"_s, area);
    Text1->setToolTip(u"F4 : ARAÇ LİSTESİ"_s);
    Text2 = c.readOnly(u"Text2"_s, area);
    Text3 = c.readOnly(u"Text3"_s, area);
    Combo5 = c.combo(u"Combo5"_s, false, area);
    Combo5->addItems(vehicleLedgerFilterItems());
    Combo5->setCurrentIndex(0);
    Text4 = c.readOnly(u"Text4"_s, area);
    Text5 = c.readOnly(u"Text5"_s, area);
    Text6 = c.readOnly(u"Text6"_s, area);
    for (QLineEdit *total : {Text4, Text5, Text6})
        total->setAlignment(Qt::AlignRight);
    kno = c.readOnly(u"kno"_s, area);
    Text10 = c.readOnly(u"Text10"_s, area);
    Text17 = c.readOnly(u"Text17"_s, area);
    Text18 = c.readOnly(u"Text18"_s, area);
    for (QLineEdit *hidden : {kno, Text10, Text17, Text18})
        hidden->hide();
    paintOnFocus({Text1, Text2, Text3, Text4, Text5, Text6});

    b10 = pictureButton(area, u"b10"_s, QString(), u"ARA"_s);
    b9 = pictureButton(area, u"b9"_s, QString(), u"YENİ KAYIT"_s);
    b4 = pictureButton(area, u"b4"_s, QString(), u"SİL"_s);
    CN1 = pictureButton(area, u"CN1"_s, QString(), u"YAZDIR"_s);
    b1 = pictureButton(area, u"b1"_s, QString(), u"ÇIKIŞ"_s);
    auto *buttons = new QHBoxLayout;
    const std::pair<QToolButton *, QString> words[]
        = {{b10, u"ara"_s}, {b9, u"yeni"_s}, {b4, u"sil"_s}, {CN1, u"yaz"_s}, {b1, u"cik"_s}};
    for (const auto &[button, word] : words) {
        button->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, word] { RunVehicleLedgerCommand(word); });
    }
    buttons->addStretch();

    auto *rows = new QVBoxLayout(area);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addLayout(buttons);
    rows->addLayout(formRows(area,
                             {{{u"Araç Kodu"_s, Text1}, {u"Plaka"_s, Text2}, {u"Sorumlu"_s, Text3}},
                              {{u"İşlemler"_s, Combo5},
                               {u"Toplam Gelir"_s, Text4},
                               {u"Toplam Gider"_s, Text5},
                               {u"Kalan"_s, Text6}}}));
    connect(Combo5, &QComboBox::activated, this, [this] {
        if (!Text1->text().isEmpty())
            ListVehicleMovements(Text1->text());
    });
    return area;
}

QWidget *Form502::buildReportDates()
{
    const Controls c(this);
    Frame6 = c.panel(u"Frame6"_s, u"Rapor Tarihleri"_s);
    maskedbox3 = c.date(u"maskedbox3"_s, Frame6);
    MASKEDBOX2 = c.date(u"MASKEDBOX2"_s, Frame6);
    cmyaz = pictureButton(Frame6, u"cmyaz"_s, QString(), u"YAZDIR"_s);
    Cmd_excelprn = pictureButton(Frame6, u"Cmd_excelprn"_s, u"excel.ico"_s, u"Excele Yazdır"_s);
    cmip = pictureButton(Frame6, u"cmip"_s, QString(), u"ÇIKIŞ"_s);
    auto *row = new QHBoxLayout(Frame6);
    row->addLayout(formRows(Frame6, {{{u"İlk Tarih"_s, maskedbox3}, {u"Son Tarih"_s, MASKEDBOX2}}}));
    for (QToolButton *b : {cmyaz, Cmd_excelprn, cmip}) {
        b->setFocusPolicy(Qt::NoFocus);
        row->addWidget(b);
    }
    row->addStretch();
    paintOnFocus({maskedbox3, MASKEDBOX2});
    connect(cmyaz, &QToolButton::clicked, this, [this] { printRange(); });
    connect(Cmd_excelprn, &QToolButton::clicked, this, &Form502::ExportVehicleLedger);
    connect(cmip, &QToolButton::clicked, Frame6, &QWidget::hide);
    Frame6->hide();
    return Frame6;
}

void Form502::declareKeys()
{
    KeyTable &k = *m_keys;
    const QList<QWidget *> both {Text1, MSFlexGrid1};
    k.add(both, {Qt::Key_Escape}, [this] { RunVehicleLedgerCommand(u"cik"_s); });
    k.add(both, {Qt::Key_F4}, [this] { RunVehicleLedgerCommand(u"ara"_s); });
    k.add(both, {Qt::Key_F5}, [this] { RunVehicleLedgerCommand(u"yeni"_s); });
    k.add(both, {Qt::Key_F9}, [this] { RunVehicleLedgerCommand(u"yaz"_s); });
    k.add({MSFlexGrid1}, {Qt::Key_F7}, [this] { RunVehicleLedgerCommand(u"sil"_s); });
    k.add({maskedbox3}, {Qt::Key_Return, Qt::Key_Enter},
          [this] { MASKEDBOX2->setFocus(Qt::OtherFocusReason); });
    k.add({MASKEDBOX2}, {Qt::Key_Return, Qt::Key_Enter}, [this] { printRange(); });
    k.add({maskedbox3, MASKEDBOX2}, {Qt::Key_Escape}, [this] { Frame6->hide(); });
    k.add({Text1}, {Qt::Key_Return, Qt::Key_Enter}, [this] {
        if (!Text1->text().isEmpty())
            ListVehicleMovements(Text1->text());
    });
}

VehicleLedgerFilter Form502::filter() const
{
    return VehicleLedgerFilter(std::max(0, Combo5->currentIndex()));
}

qint64 Form502::vehicleNo() const
{
    return kno->text().toLongLong();
}

void Form502::ClearLedgerHeader()
{
    for (QLineEdit *box : {Text1, Text2, Text3, Text4, Text5, Text6, Text10, Text17, Text18})
        box->clear();
    kno->setText(u"0"_s);
    MSFlexGrid1->clear();
    m_loaded = false;
}

void Form502::showLedger(const VehicleLedger &ledger)
{
    ClearLedgerHeader();
    // A ledger not read whole shows none of its figures.
    if (!ledger.error.isEmpty()) {
        say(u"Araç Hareketleri Okunamadı!\n"_s + ledger.error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    if (!ledger.header)
        return;
    const VehicleLedgerHeader &h = *ledger.header;
    Text1->setText(h.code);
    Text2->setText(h.plate);
    Text3->setText(h.responsible);
    kno->setText(QString::number(h.no));
    m_loaded = true;
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    MSFlexGrid1->setRows(ledger.rows);
    if (!ledger.totals)
        return;
    const VehicleLedgerTotals &t = *ledger.totals;
    const int places = m_session.amountDecimals;
    Text4->setText(t.income.format(places));
    Text5->setText(t.expense.format(places));
    Text6->setText(t.remaining().format(places));
    Text10->setText(t.income.toPlainString());
    Text17->setText(t.expense.toPlainString());
    Text18->setText(t.remaining().toPlainString());
    handoffs().pickedVehicleNo.clear();
    // The last movement is current; a long list shows it as far up as it goes, a short one keeps
    // its first rows in view.
    const int last = MSFlexGrid1->rows() - 1;
    MSFlexGrid1->setRow(last);
    MSFlexGrid1->setTopRow(MSFlexGrid1->rows() > rowsKeptInView ? last : 1);
}

void Form502::ListVehicleMovements(const QString &code)
{
    WaitWindow wait;
    showLedger(
        vehicles::ListVehicleMovements(m_session.firmConnection, code, filter(), m_session.amountDecimals));
}

void Form502::ReloadVehicleLedger(qint64 vehicleNo)
{
    WaitWindow wait;
    showLedger(vehicles::ReloadVehicleLedger(m_session, vehicleNo, filter()));
}

void Form502::followData()
{
    // A change committed elsewhere: the same vehicle listed again as it stands now.
    if (!m_loaded)
        return;
    const int row = MSFlexGrid1->row();
    const int top = MSFlexGrid1->topRow();
    const bool atEnd = row == MSFlexGrid1->rows() - 1;
    // The postings sum the card in their own unit: listing is enough here.
    showLedger(
        ListVehicleMovementsOf(m_session.firmConnection, vehicleNo(), filter(), m_session.amountDecimals));
    if (!atEnd && row < MSFlexGrid1->rows()) {
        MSFlexGrid1->setRow(row);
        MSFlexGrid1->setTopRow(top);
    }
}

void Form502::applyArguments(const ScreenArgs &arguments)
{
    if (const auto *asked = requestOf<VehicleRequest>(arguments))
        ReloadVehicleLedger(asked->vehicleNo);
}

void Form502::activated()
{
    // A record picked for the open entry is its trip.
    QString &record = handoffs().pickedRecordNo;
    if (!record.isEmpty() && Frame1->isVisible()) {
        Frame1->Text43->setText(record);
        record.clear();
        Frame1->Text43->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A vehicle handed over by a screen that fills the mailbox.
    QString &picked = handoffs().pickedVehicleNo;
    if (picked.isEmpty())
        return;
    const qint64 no = ToMoney(picked).wholePart();
    picked.clear();
    ReloadVehicleLedger(no);
}

void Form502::openVehicleList()
{
    ScreenRegistry::instance().show(u"Form501"_s, {}, replyTo<QString>(this, [this](const QString &no) {
                                        handoffs().pickedVehicleNo.clear();
                                        ReloadVehicleLedger(ToMoney(no).wholePart());
                                    }));
}

void Form502::OpenNewMovementPanel()
{
    if (!m_loaded || Text1->text().isEmpty() || !m_session.rightMovements)
        return;
    Frame6->hide();
    Frame1->open();
}

void Form502::PrintVehicleLedger()
{
    if (!m_loaded || Text1->text().isEmpty() || !m_session.rightReports)
        return;
    if (Frame6->isHidden()) {
        const QDate day = today();
        maskedbox3->setDate(QDate(day.year(), 1, 1));
        MASKEDBOX2->setDate(day);
        Frame6->show();
        maskedbox3->setFocus(Qt::OtherFocusReason);
        return;
    }
    printRange();
}

bool Form502::rangeReadable() const
{
    return maskedbox3->date().isValid() && MASKEDBOX2->date().isValid()
        && maskedbox3->date() <= MASKEDBOX2->date();
}

VehicleLedgerReportCard Form502::reportCard() const
{
    return {{vehicleNo(), Text1->text(), Text2->text(), Text3->text()},
            {ToMoney(Text10->text()), ToMoney(Text17->text())},
            Combo5->currentText()};
}

void Form502::printRange()
{
    if (!rangeReadable() || !m_loaded)
        return;
    QList<QVariantMap> rows;
    {
        WaitWindow wait;
        rows = vehicleLedgerPrintRows(
            VehicleLedgerReportRows(MSFlexGrid1->rowsForExport(), maskedbox3->date(), MASKEDBOX2->date()),
            reportCard());
    }
    QString error;
    if (!reports::fillReportTable(u"hrkrpt"_s, rows, &error)) {
        say(u"Rapor Tablosu Yazılamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    Frame6->hide();
    reports::PrintReport(m_session.firmName, u"arachar"_s, {u"hrkrpt"_s});
}

void Form502::ExportVehicleLedger()
{
    if (!rangeReadable() || !MSFlexGrid1->hasDataRows())
        return;
    const std::unique_ptr<Workbook> book = OpenExcelTemplate(u"excel_rapor.xlsx"_s);
    if (!book)
        return;
    const QDate from = maskedbox3->date(), to = MASKEDBOX2->date();
    fillVehicleLedgerSheet(*book, reportCard(),
                           VehicleLedgerReportRows(MSFlexGrid1->rowsForExport(), from, to), from, to, today(),
                           m_session.amountDecimals);
    ShowExcelWorkbook(*book);
    Frame6->hide();
}

ListedVehicleMovement Form502::currentMovement() const
{
    const int r = MSFlexGrid1->row();
    if (r < 1 || !m_loaded)
        return {};
    return listedMovement(MSFlexGrid1->gridModel()->rowAt(r - 1),
                          {vehicleNo(), Text1->text(), Text2->text(), Text3->text()});
}

void Form502::deleteMovement()
{
    const VehicleDeletion d
        = DeleteVehicleMovement(vehiclePostingWork(m_session), currentMovement(), m_session.rightStockCount);
    if (d.kind == VehicleDeletion::Kind::Deleted)
        ReloadVehicleLedger(vehicleNo());
}

void Form502::RunVehicleLedgerCommand(const QString &word)
{
    if (word == u"ara")
        openVehicleList();
    else if (word == u"yeni")
        OpenNewMovementPanel();
    else if (word == u"sil")
        deleteMovement();
    else if (word == u"yaz")
        PrintVehicleLedger();
    else if (word == u"cik")
        closeScreenLater(this);
}

} // namespace zepo::vehicles
