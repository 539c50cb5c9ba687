#include "partners/Form39.h"

#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/services.h"
#include "core/workbook/excel.h"
#include "core/workbook/workbook.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/money_box.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::partners {

namespace {

enum Column { DateColumn, SlipColumn, TextColumn, DebitColumn, CreditColumn, CodeColumn, BalanceColumn };

} // namespace

Form39::Form39(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Form39"_s);
    setWindowTitle(u"ORTAK İŞLEMLERİ"_s);
    applyFormBackColor(this, session);
    auto *outer = new QVBoxLayout(this);
    buildHeader();

    const int decimals = session.amountDecimals;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setScreenScale(session.screenScale);
    MSFlexGrid1->setColumns(
        {GridColumn(u"Tarih"_s, 1300).aligned(left), GridColumn(u"Fiş No"_s, 1300).aligned(left),
         GridColumn(u"Açıklama"_s, 7000).aligned(left),
         GridColumn(u"Borç"_s, 1300).ofKind(GridKind::Money, decimals),
         GridColumn(u"Alacak"_s, 1300).ofKind(GridKind::Money, decimals), GridColumn(QString(), 0),
         GridColumn(u"Bakiye"_s, 1300).ofKind(GridKind::Money, decimals)});
    MSFlexGrid1->setSortOnHeadingClick(false);

    auto *bar = new QHBoxLayout;
    for (QToolButton *b : {B1, b2, b3, b4, b5, b8})
        bar->addWidget(b);
    bar->addStretch();
    outer->addLayout(bar);
    outer->addLayout(formRows(this,
                              {{{u"Kod"_s, Text1}, {u"Hesap İsmi"_s, Text2}},
                               {{u"Adres"_s, Text3}},
                               {{u"Tel1"_s, Text4}, {u"GSM Tel"_s, Text5}},
                               {{u"Borç"_s, Text6}, {u"Alacak"_s, Text7}, {u"Bakiye"_s, Text8}}}));
    outer->addWidget(MSFlexGrid1, 1);
    buildEntryPanel();
    outer->addWidget(Frame1);
    buildReportPanel();
    outer->addWidget(Frame3);
    declareKeys();
    resize(1000, 640);
    Text1->setFocus(Qt::OtherFocusReason);
}

void Form39::buildHeader()
{
    const Controls c(this);
    Text1 = c.edit(u"Text1"_s);
    Text1->setMaxLength(20);
    Text2 = c.readOnly(u"Text2"_s);
    Text3 = c.readOnly(u"Text3"_s);
    Text4 = c.readOnly(u"Text4"_s);
    Text5 = c.readOnly(u"Text5"_s);
    Text6 = c.readOnly(u"Text6"_s);
    Text7 = c.readOnly(u"Text7"_s);
    Text8 = c.readOnly(u"Text8"_s);
    for (QLineEdit *total : {Text6, Text7, Text8})
        total->setAlignment(Qt::AlignRight);
    paintOnFocus(Text1);
    B1 = pictureButton(this, u"B1"_s, u"bul.ico"_s, u"ARA"_s);
    b2 = pictureButton(this, u"b2"_s, u"yeni.ico"_s, u"YENİ KAYIT"_s);
    b3 = pictureButton(this, u"b3"_s, u"duzelt.ico"_s, u"DÜZELT"_s);
    b4 = pictureButton(this, u"b4"_s, u"sil.ico"_s, u"SİL"_s);
    b5 = pictureButton(this, u"b5"_s, u"yazdir.ico"_s, u"YAZDIR"_s);
    b8 = pictureButton(this, u"b8"_s, u"kapat.ico"_s, u"ÇIKIŞ"_s);
    for (QToolButton *b : {B1, b2, b3, b4, b5, b8})
        b->setFocusPolicy(Qt::NoFocus);
    connect(B1, &QToolButton::clicked, this, &Form39::openList);
    connect(b2, &QToolButton::clicked, this, &Form39::StartPartnerMovement);
    connect(b3, &QToolButton::clicked, this, &Form39::EditPartnerMovement);
    connect(b4, &QToolButton::clicked, this, &Form39::DeletePartnerMovement);
    connect(b5, &QToolButton::clicked, this, &Form39::OpenPartnerReportPanel);
    connect(b8, &QToolButton::clicked, this, [this] { closeScreenLater(this); });
}

void Form39::buildEntryPanel()
{
    const Controls c(this);
    Frame1 = c.panel(u"Frame1"_s);
    Maskedbox1 = c.date(u"Maskedbox1"_s, Frame1);
    Text12 = c.edit(u"Text12"_s, Frame1);
    Text12->setMaxLength(20);
    Text13 = c.readOnly(u"Text13"_s, Frame1);
    Text13->setFocusPolicy(Qt::StrongFocus);
    Text11 = c.edit(u"Text11"_s, Frame1);
    Text11->setMaxLength(150);
    Text10 = c.money(u"Text10"_s, m_session.amountDecimals, Frame1);
    Text10->setAllowsNegative(false);
    // Orange once typed; the focus colour while typing.
    QPalette typed = Text10->palette();
    typed.setColor(QPalette::Base, QColor(255, 128, 0));
    Text10->setPalette(typed);
    Check1 = named(new QCheckBox(u"KASAYA İŞLE"_s, Frame1), u"Check1"_s);
    Command166 = named(new QPushButton(u"ÇIKIŞ"_s, Frame1), u"Command166"_s);
    Command166->setFocusPolicy(Qt::NoFocus);

    Frame2 = named(new QWidget(Frame1), u"Frame2"_s);
    Frame2->setStyleSheet(u"QPushButton { background: rgb(128, 128, 255); } "
                          "QPushButton:focus { background: rgb(255, 0, 0); }"_s);
    Command9 = named(new QPushButton(u"GİREN"_s, Frame2), u"Command9"_s);
    Command8 = named(new QPushButton(u"ÇIKAN"_s, Frame2), u"Command8"_s);
    for (QPushButton *b : {Command9, Command8})
        b->setAutoDefault(false);
    buttonRow(Frame2, {Command9, Command8});
    Frame2->hide();

    auto *boxes = new QVBoxLayout(Frame1);
    boxes->addLayout(formRows(Frame1,
                              {{{u"Tarih"_s, Maskedbox1}, {u"Fiş No"_s, Text12}, {u"İşlem"_s, Text13}},
                               {{u"Açıklama"_s, Text11}},
                               {{u"Tutar"_s, Text10}, {QString(), inOne(Frame1, {Check1, Command166})}}}));
    boxes->addWidget(Frame2);
    Frame1->hide();

    paintOnFocus({Text12, Text11, Text10});
    onFocus(Text13, [this] {
        Frame2->show();
        Command8->setFocus(Qt::OtherFocusReason);
    });
    connect(Command9, &QPushButton::clicked, this, [this] { chooseDirection(partnerIn); });
    connect(Command8, &QPushButton::clicked, this, [this] { chooseDirection(partnerOut); });
    connect(Check1, &QCheckBox::clicked, this, [this] { Text10->setFocus(Qt::OtherFocusReason); });
    connect(Command166, &QPushButton::clicked, this, &Form39::cancelEntry);
}

void Form39::buildReportPanel()
{
    const Controls c(this);
    Frame3 = c.panel(u"Frame3"_s, u"Rapor Tarihleri"_s);
    maskedbox3 = c.date(u"maskedbox3"_s, Frame3);
    MASKEDBOX2 = c.date(u"MASKEDBOX2"_s, Frame3);
    cyaz = named(new QPushButton(u"YAZDIR"_s, Frame3), u"cyaz"_s);
    Cmd_excelprn = named(new QPushButton(u"Excele Yazdır"_s, Frame3), u"Cmd_excelprn"_s);
    cipt = named(new QPushButton(u"ÇIKIŞ"_s, Frame3), u"cipt"_s);
    auto *rows = new QVBoxLayout(Frame3);
    rows->addLayout(formRows(Frame3, {{{u"İlk Tarih"_s, maskedbox3}, {u"Son Tarih"_s, MASKEDBOX2}}}));
    rows->addLayout(buttonRow(nullptr, {cyaz, Cmd_excelprn, cipt}));
    Frame3->hide();
    connect(cyaz, &QPushButton::clicked, this, &Form39::PrintPartnerStatement);
    connect(Cmd_excelprn, &QPushButton::clicked, this, &Form39::ExportPartnerStatement);
    connect(cipt, &QPushButton::clicked, this, &Form39::closeReportPanel);
}

void Form39::declareKeys()
{
    KeyTable &k = *m_keys;
    k.add({Text1, MSFlexGrid1}, {Qt::Key_F4}, [this] { openList(); });
    k.add({Text1, MSFlexGrid1}, {Qt::Key_F5}, [this] { StartPartnerMovement(); });
    k.add({Text1, MSFlexGrid1}, {Qt::Key_F6}, [this] { EditPartnerMovement(); });
    k.add({MSFlexGrid1}, {Qt::Key_F7}, [this] { DeletePartnerMovement(); });
    k.add({Text1, MSFlexGrid1}, {Qt::Key_Delete}, [this] { ClearPartnerScreen(); });
    k.add({Text1, MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    k.add({Text1}, {Qt::Key_Return}, [this] {
        if (!Text1->text().isEmpty())
            ShowPartnerAccount(Text1->text());
    });

    const auto to = [](QWidget *box) { return [box] { box->setFocus(Qt::TabFocusReason); }; };
    k.add({Maskedbox1, Text12, Text11, Text10}, {Qt::Key_Escape}, [this] { cancelEntry(); });
    k.add({Maskedbox1}, {Qt::Key_Return}, to(Text12));
    k.add({Text12}, {Qt::Key_Return}, [this] {
        if (Text12->text().isEmpty())
            Text12->setText(u"0"_s);
        Text13->setFocus(Qt::TabFocusReason);
    });
    k.add({Text11}, {Qt::Key_Return}, to(Text10));
    k.add({Text10}, {Qt::Key_Return}, [this] { confirmAmount(); });
    buttonKeys(k, {Command9, Command8});

    k.add({maskedbox3}, {Qt::Key_Return}, [this] {
        MASKEDBOX2->setDate(today());
        MASKEDBOX2->setFocus(Qt::TabFocusReason);
    });
    k.add({MASKEDBOX2}, {Qt::Key_Return}, [this] { PrintPartnerStatement(); });
    k.add({maskedbox3, MASKEDBOX2}, {Qt::Key_Escape}, [this] { closeReportPanel(); });
}

PartnerHeader Form39::header() const
{
    return {Text1->text(), Text2->text(), Text3->text(), Text4->text(), Text5->text()};
}

QString Form39::currentRowCode() const
{
    if (!MSFlexGrid1->hasDataRows() || MSFlexGrid1->row() < 1)
        return {};
    return MSFlexGrid1->text(MSFlexGrid1->row(), CodeColumn);
}

void Form39::ClearPartnerScreen()
{
    if (entryOpen())
        return;
    for (QLineEdit *box : {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8})
        box->clear();
    MSFlexGrid1->clear();
    m_account = {};
    Text1->setFocus(Qt::OtherFocusReason);
}

void Form39::fillGrid()
{
    const int decimals = m_session.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(m_account.lines.size());
    for (const PartnerLine &l : std::as_const(m_account.lines))
        rows << GridRow {formatShortDate(l.date),
                         l.slipNumber,
                         l.text,
                         GridCell::money(l.debit, decimals),
                         GridCell::money(l.credit, decimals),
                         l.code,
                         GridCell::money(l.balance, decimals)};
    MSFlexGrid1->setRows(std::move(rows));
    if (MSFlexGrid1->hasDataRows())
        MSFlexGrid1->setRow(MSFlexGrid1->rows() - 1);
    Text6->setText(m_account.debit.format(decimals));
    Text7->setText(m_account.credit.format(decimals));
    Text8->setText(m_account.balance.format(decimals));
}

// By value: callers pass the shown card's own code, which clearing the screen frees.
void Form39::ShowPartnerAccount(QString code)
{
    ClearPartnerScreen();
    // A code taken from the list or typed: nothing waits in the hand-off any more.
    handoffs().pickedAccountCode.clear();
    m_account = PartnerStatement(m_session.firmConnection, code);
    if (!m_account.error.isEmpty()) {
        say(u"Ortak Hareketleri Okunamadı!\n"_s + m_account.error, Icon::Critical, u"UYARI"_s);
        m_account = {};
        return;
    }
    Text1->setText(code);
    if (const std::optional<PartnerCard> &card = m_account.card) {
        Text2->setText(card->name);
        Text3->setText(card->address);
        Text4->setText(card->phone1);
        Text5->setText(card->mobile);
    }
    fillGrid();
    if (const QString error = KeepPartnerTotals(m_session.firmConnection, m_account); !error.isEmpty())
        say(u"Ortak Kartı Güncellenemedi!\n"_s + error, Icon::Critical, u"UYARI"_s);
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form39::StartPartnerMovement()
{
    if (FirmWriteLock(m_session) || entryOpen() || !m_account.card || m_session.rightMovements != 1)
        return;
    Maskedbox1->setDate(today());
    for (QLineEdit *box : {Text12, Text13, Text11})
        box->clear();
    Text10->setValue(Money());
    Frame2->hide();
    Frame1->show();
    m_newEntry = true;
    Maskedbox1->setFocus(Qt::OtherFocusReason);
}

void Form39::EditPartnerMovement()
{
    if (FirmWriteLock(m_session) || entryOpen() || !MSFlexGrid1->hasDataRows() || !m_account.card)
        return;
    const PartnerCorrection c = partners::EditPartnerMovement(m_session, m_account, currentRowCode());
    sayOutcome(c.outcome);
    if (!c.outcome.done())
        return;
    Maskedbox1->setDate(c.entry.date);
    Text12->setText(c.entry.slipNumber);
    Text13->setText(c.entry.operation);
    Text11->setText(c.entry.text);
    Text10->setValue(c.entry.amount);
    Frame2->hide();
    Frame1->show();
    m_correction = c.stored;
    m_correctedRow = MSFlexGrid1->row();
    Maskedbox1->setFocus(Qt::OtherFocusReason);
}

void Form39::chooseDirection(const QString &operation)
{
    Text13->setText(operation);
    Frame2->hide();
    Text11->setFocus(Qt::TabFocusReason);
}

void Form39::confirmAmount()
{
    // The direction is asked for until it is chosen.
    if (Text13->text() != partnerIn && Text13->text() != partnerOut) {
        Text13->setFocus(Qt::TabFocusReason);
        return;
    }
    if (Text10->value().isZero())
        return;
    if (correcting())
        MSFlexGrid1->setRow(m_correctedRow);
    SavePartnerMovement();
}

void Form39::SavePartnerMovement()
{
    if (!m_account.card)
        return;
    // The partner shown, whatever has been typed over its code since.
    PartnerEntry e;
    e.code = m_account.card->code;
    e.name = m_account.card->name;
    e.date = Maskedbox1->date();
    e.slipNumber = Text12->text();
    e.operation = Text13->text();
    e.text = Text11->text();
    e.amount = Text10->value();
    e.cash = Check1->isChecked();
    const PartnerMovementOutcome out = partners::SavePartnerMovement(m_session, e, m_correction);
    sayOutcome(out.outcome);
    if (!out.outcome.done())
        return;
    m_newEntry = false;
    m_correction.reset();
    Frame1->hide();
    ShowPartnerAccount(e.code);
}

void Form39::cancelEntry()
{
    Frame1->hide();
    Frame2->hide();
    m_newEntry = false;
    m_correction.reset();
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form39::DeletePartnerMovement()
{
    // A movement being entered or corrected is left alone.
    if (entryOpen() || !MSFlexGrid1->hasDataRows() || !m_account.card)
        return;
    const Outcome o = partners::DeletePartnerMovement(m_session, m_account.card->code, currentRowCode());
    sayOutcome(o);
    if (o.done())
        ShowPartnerAccount(m_account.card->code);
}

void Form39::openList()
{
    if (correcting())
        return;
    ScreenRegistry::instance().show(u"Form94"_s, {}, replyTo<QString>(this, [this](const QString &code) {
                                        if (!correcting())
                                            ShowPartnerAccount(code);
                                    }));
}

void Form39::OpenPartnerReportPanel()
{
    if (m_session.rightReports != 1)
        return;
    maskedbox3->setDate(QDate(today().year(), 1, 1));
    MASKEDBOX2->setDate(today());
    Frame3->show();
    maskedbox3->setFocus(Qt::OtherFocusReason);
}

void Form39::closeReportPanel()
{
    Frame3->hide();
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form39::PrintPartnerStatement()
{
    const QDate from = maskedbox3->date(), to = MASKEDBOX2->date();
    closeReportPanel();
    partners::PrintPartnerStatement(m_session.firmName, m_session.rightReports, header(), m_account.lines,
                                    from, to);
}

void Form39::ExportPartnerStatement()
{
    const QDate from = maskedbox3->date(), to = MASKEDBOX2->date();
    if (!from.isValid() || !to.isValid() || from > to || m_account.lines.isEmpty())
        return;
    const std::unique_ptr<Workbook> book = OpenExcelTemplate(u"excel_rapor.xlsx"_s);
    if (!book)
        return;
    fillPartnerSheet(*book, header(), m_account.lines, today(), from, to, m_session.amountDecimals);
    ShowExcelWorkbook(*book);
    closeReportPanel();
}

void Form39::closeEvent(QCloseEvent *event)
{
    m_newEntry = false;
    m_correction.reset();
    handoffs().pickedAccountCode.clear();
    QWidget::closeEvent(event);
}

} // namespace zepo::partners
