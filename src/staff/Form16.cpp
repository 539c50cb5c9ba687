#include "staff/Form16.h"

#include "core/data_events.h"
#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/ledger_correction.h"
#include "core/login_state.h"
#include "core/reports/report_engine.h"
#include "core/routines.h"
#include "core/services.h"
#include "core/wait_window.h"
#include "core/workbook/excel.h"
#include "postings/bank_ledger.h"
#include "staff/leave_panel.h"
#include "staff/requests.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/money_box.h"
#include "ui/screen_style.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::staff {

namespace {

enum Column {
    DateColumn,
    SlipColumn,
    TextColumn,
    DebitColumn,
    CreditColumn,
    CodeColumn,
    PlainDebitColumn,
    PlainCreditColumn,
    NumberColumn,
    BalanceColumn,
    MarkColumn,
    IdColumn
};

void showOutcome(const StaffOutcome &o)
{
    if (!o.message.isEmpty())
        say(o.message, o.icon, o.title);
}

} // namespace

QList<GridColumn> staffStatementColumns(int decimals)
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    return {GridColumn(u"Tarih"_s, 1300).aligned(left),
            GridColumn(u"Fiş"_s, 1100).aligned(Qt::AlignCenter),
            GridColumn(u"Açıklama"_s, 5000).scaled().aligned(left),
            GridColumn(u"Borç"_s, 1500).ofKind(GridKind::Money, decimals),
            GridColumn(u"Alacak"_s, 1500).ofKind(GridKind::Money, decimals),
            GridColumn(QString(), 0),
            GridColumn(QString(), 0),
            GridColumn(QString(), 0),
            GridColumn(QString(), 0),
            GridColumn(u"Bakiye"_s, 1500).ofKind(GridKind::Money, decimals),
            GridColumn(QString(), 0),
            GridColumn(QString(), 0)};
}

QList<GridRow> staffStatementRows(const QList<StatementLine> &lines, int decimals)
{
    QList<GridRow> rows;
    rows.reserve(lines.size());
    for (const StatementLine &l : lines) {
        const StatementRowKey &k = l.key;
        GridRow row;
        row.reserve(IdColumn + 1);
        row << GridCell::date(k.date);
        row.addText(QString(k.slipNumber)).addText(QString(k.shown));
        row.addMoney(k.debit, decimals).addMoney(k.credit, decimals);
        row.addText(QString(k.code)).addAmount(k.debit).addAmount(k.credit).addAmount(k.posting.asMoney());
        row.addMoney(l.running, decimals);
        row.addText(QString(k.mark)).addText(QString::number(k.id));
        rows << std::move(row);
    }
    return rows;
}

Form16::Form16(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Form16"_s);
    setWindowTitle(u"PERSONEL İŞLEMLERİ"_s);
    applyFormBackColor(this, session);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(buildHeader());
    Frame3 = new LeavePanel(session, this);
    outer->addWidget(Frame3, 1);
    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setScreenScale(session.screenScale);
    MSFlexGrid1->setColumns(staffStatementColumns(session.amountDecimals));
    outer->addWidget(MSFlexGrid1, 1);
    buildEntryPanel();
    outer->addWidget(Frame1);
    buildReportDates();
    outer->addWidget(Frame4);
    declareKeys();

    // The statement follows what other screens and stations commit.
    const auto follow = [this] {
        if (!m_busy && m_header)
            reloadShown();
    };
    connect(&dataEvents(), &DataEvents::postingBooked, this, follow);
    connect(&dataEvents(), &DataEvents::cardChanged, this,
            [this, follow](const QString &table, const QString &key) {
                if (table == u"personeltanit" && m_header && (key.isEmpty() || key == m_header->code))
                    follow();
            });
    clearStatement();
    resize(1050, 680);
    Text1->setFocus(Qt::OtherFocusReason);
}

QWidget *Form16::buildHeader()
{
    const Controls c(this);
    auto *area = new QWidget(this);
    Text1 = c.edit(u"Text1"_s, area);
    Text2 = c.readOnly(u"Text2"_s, area);
    Text3 = c.readOnly(u"Text3"_s, area);
    Text4 = c.readOnly(u"Text4"_s, area);
    Text25 = c.readOnly(u"Text25"_s, area);
    Text5 = c.readOnly(u"Text5"_s, area);
    Label30 = c.boldCaption(u"-"_s, u"Label30"_s, area);
    Text6 = c.readOnly(u"Text6"_s, area);
    Text7 = c.readOnly(u"Text7"_s, area);
    Text8 = c.readOnly(u"Text8"_s, area);
    for (QLineEdit *amount : {Text5, Text6, Text7, Text8})
        amount->setAlignment(Qt::AlignRight);
    paintOnFocus({Text1, Text2, Text3, Text4, Text25, Text5, Text6, Text7, Text8});
    command4 = named(new QPushButton(u"ARA"_s, area), u"command4"_s);
    command1 = named(new QPushButton(u"YENİ KAYIT"_s, area), u"command1"_s);
    command2 = named(new QPushButton(u"DÜZELT"_s, area), u"command2"_s);
    command3 = named(new QPushButton(u"SİL"_s, area), u"command3"_s);
    command6 = named(new QPushButton(u"YAZDIR"_s, area), u"command6"_s);
    command7 = c.closeButton(u"command7"_s, u"ÇIKIŞ"_s);
    Command11 = named(new QPushButton(u"PERSONEL İZİNLERİ"_s, area), u"Command11"_s);
    for (QPushButton *b : {command4, command1, command2, command3, command6, command7, Command11})
        b->setFocusPolicy(Qt::NoFocus);
    auto *rows = new QVBoxLayout(area);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addLayout(formRows(
        area,
        {{{u"Personel Kodu"_s, Text1}, {u"Personel İsmi"_s, Text2}, {u"Şube"_s, Text3}},
         {{u"Görevi"_s, Text4}, {u"İşe Giriş Tarihi"_s, Text25}, {u"Maaş"_s, inOne(area, {Text5, Label30})}},
         {{u"Borç"_s, Text6}, {u"Alacak"_s, Text7}, {u"Bakiye"_s, Text8}}}));
    rows->addLayout(
        buttonRow(nullptr, {command4, command1, command2, command3, command6, Command11, command7}));
    connect(command4, &QPushButton::clicked, this, &Form16::openStaffList);
    connect(command1, &QPushButton::clicked, this, &Form16::StartStaffMovement);
    connect(command2, &QPushButton::clicked, this, &Form16::EditStaffMovement);
    connect(command3, &QPushButton::clicked, this, &Form16::DeleteStaffMovement);
    connect(command6, &QPushButton::clicked, this, &Form16::PrintStaffStatement);
    connect(Command11, &QPushButton::clicked, this, [this] { Frame3->OpenLeavePanel(m_header); });
    connect(command7, &QPushButton::clicked, this, [this] { closeScreenLater(this); });
    return area;
}

void Form16::buildEntryPanel()
{
    const Controls c(this);
    Frame1 = c.panel(u"Frame1"_s);
    Maskedbox1 = c.date(u"Maskedbox1"_s, Frame1);
    Text13 = c.edit(u"Text13"_s, Frame1);
    Text13->setMaxLength(30);
    Text14 = c.readOnly(u"Text14"_s, Frame1);
    Text15 = c.edit(u"Text15"_s, Frame1);
    Text15->setMaxLength(150);
    Text17 = c.money(u"Text17"_s, m_session.amountDecimals, Frame1);
    Text17->setAllowsNegative(false);
    Text16 = formattedTwin(Text17, u"Text16"_s);
    Check1 = named(new QCheckBox(u"Nakit İşlem"_s, Frame1), u"Check1"_s);
    Check2 = named(new QCheckBox(u"Banka İşlemi"_s, Frame1), u"Check2"_s);
    for (QCheckBox *box : {Check1, Check2})
        box->setFocusPolicy(Qt::NoFocus);
    Check1->setChecked(true);
    Frame2 = new QWidget(Frame1);
    Frame2->setObjectName(u"Frame2"_s);
    const QList<QPushButton *> kinds = c.flowButtons(Frame2,
                                                     {{u"MAS"_s, staffKind::accrual},
                                                      {u"Command8"_s, staffKind::collection},
                                                      {u"Command9"_s, staffKind::payment},
                                                      {u"Command10"_s, u"BANKADAN ÖDE"_s}},
                                                     QColor(192, 192, 255));
    MAS = kinds[0], Command8 = kinds[1], Command9 = kinds[2], Command10 = kinds[3];
    Frame2->hide();
    bankBoxes = new QWidget(Frame1);
    bankBoxes->setObjectName(u"bankBoxes"_s);
    Text9 = c.edit(u"Text9"_s, bankBoxes);
    Text9->setToolTip(u"F4 : ARAMA"_s);
    Text10 = c.edit(u"Text10"_s, bankBoxes);
    Command5 = c.captionButton(u"Command5"_s, u"BANLA ARA"_s, bankBoxes);
    auto *bank
        = formRows(bankBoxes, {{{u"Kod"_s, inOne(bankBoxes, {Text9, Command5})}, {u"Banka İsmi"_s, Text10}}});
    bank->setContentsMargins(0, 0, 0, 0);
    bankBoxes->setLayout(bank);
    bankBoxes->hide();
    CMFKP = named(new QPushButton(u"ÇIKIŞ"_s, Frame1), u"CMFKP"_s);
    CMFKP->setFocusPolicy(Qt::NoFocus);

    auto *boxes = new QVBoxLayout(Frame1);
    boxes->addLayout(formRows(
        Frame1,
        {{{u"Tarih"_s, Maskedbox1}, {u"Fiş No"_s, Text13}, {u"İşlem"_s, Text14}},
         {{u"Açıklama"_s, Text15}},
         {{u"Tutar"_s, inOne(Frame1, {Text16, Text17})}, {QString(), inOne(Frame1, {Check1, Check2})}}}));
    boxes->addWidget(Frame2);
    boxes->addWidget(bankBoxes);
    auto *exit = new QHBoxLayout;
    exit->addStretch();
    exit->addWidget(CMFKP);
    boxes->addLayout(exit);
    paintOnFocus({Text13, Text15, Text9, Text10});
    onFocus(Text14, [this] { showKinds(); });
    connect(MAS, &QPushButton::clicked, this, [this] { chooseKind(staffKind::accrual); });
    connect(Command8, &QPushButton::clicked, this, [this] { chooseKind(staffKind::collection); });
    connect(Command9, &QPushButton::clicked, this, [this] { chooseKind(staffKind::payment); });
    connect(Command10, &QPushButton::clicked, this, [this] { chooseKind(staffKind::bankPayment); });
    connect(Check1, &QCheckBox::clicked, this, &Form16::cashTicked);
    connect(Check2, &QCheckBox::clicked, this, &Form16::bankTicked);
    connect(Command5, &QPushButton::clicked, this, &Form16::openBankList);
    connect(CMFKP, &QPushButton::clicked, this, &Form16::closePanel);
}

void Form16::buildReportDates()
{
    const Controls c(this);
    Frame4 = c.panel(u"Frame4"_s, u"Rapor Tarihleri"_s);
    maskedbox3 = c.date(u"maskedbox3"_s, Frame4);
    MASKEDBOX2 = c.date(u"MASKEDBOX2"_s, Frame4);
    cyaz = named(new QPushButton(u"YAZDIR"_s, Frame4), u"cyaz"_s);
    Cmd_excelprn = named(new QPushButton(u"Excele Yazdır"_s, Frame4), u"Cmd_excelprn"_s);
    cipt = named(new QPushButton(u"ÇIKIŞ"_s, Frame4), u"cipt"_s);
    auto *rows = new QVBoxLayout(Frame4);
    rows->addLayout(formRows(Frame4, {{{u"İlk Tarih"_s, maskedbox3}, {u"Son Tarih"_s, MASKEDBOX2}}}));
    rows->addLayout(buttonRow(nullptr, {cyaz, Cmd_excelprn, cipt}));
    connect(cyaz, &QPushButton::clicked, this, &Form16::PrintStaffStatement);
    connect(Cmd_excelprn, &QPushButton::clicked, this, &Form16::ExportStaffStatement);
    connect(cipt, &QPushButton::clicked, this, &Form16::closeReportDates);
}

void Form16::declareKeys()
{
    KeyTable &k = *m_keys;
    const auto close = [this] { closeScreenLater(this); };
    const QList<QWidget *> header {Text1, Text2, Text3, Text4, Text25, Text5, Text6, Text7, Text8};
    k.add(header + QList<QWidget *> {MSFlexGrid1}, {Qt::Key_Escape}, close);
    k.add(header + QList<QWidget *> {MSFlexGrid1}, {Qt::Key_F4}, [this] { openStaffList(); });
    k.add(header + QList<QWidget *> {MSFlexGrid1}, {Qt::Key_F5}, [this] { StartStaffMovement(); });
    k.add(header + QList<QWidget *> {MSFlexGrid1}, {Qt::Key_F9}, [this] { PrintStaffStatement(); });
    k.add({Text1}, {Qt::Key_Return}, [this] {
        if (Text1->text().isEmpty())
            Text2->setFocus(Qt::TabFocusReason);
        else
            LoadStaffStatement(Text1->text());
    });
    k.add({MSFlexGrid1}, {Qt::Key_F6}, [this] { EditStaffMovement(); });
    k.add({MSFlexGrid1}, {Qt::Key_F7}, [this] { DeleteStaffMovement(); });
    k.add({MSFlexGrid1}, {Qt::Key_F1}, [this] {
        if (const std::optional<StatementRowKey> row = selectedRow())
            say(u"ID:"_s + row->posting.text());
    });

    const auto to = [](QWidget *box) { return [box] { box->setFocus(Qt::TabFocusReason); }; };
    k.add({Maskedbox1, Text13, Text14, Text15, Text17, Text9, Text10}, {Qt::Key_Escape},
          [this] { closePanel(); });
    k.add({Maskedbox1}, {Qt::Key_Return}, [this] { enterInDate(); });
    k.add({Text13}, {Qt::Key_Return}, to(Text14));
    k.add({Text13}, {Qt::Key_Up}, to(Maskedbox1));
    k.add({Text14}, {Qt::Key_Return}, [this] { showKinds(); });
    k.add({Text15}, {Qt::Key_Return}, to(Text17));
    k.add({Text15}, {Qt::Key_Up}, to(Text14));
    k.add({Text17}, {Qt::Key_Return}, [this] {
        if (!Text17->isReadable() || Text17->isEmpty())
            return;
        if (Check2->isChecked())
            Text9->setFocus(Qt::TabFocusReason);
        else
            SaveStaffMovement();
    });
    k.add({Text17}, {Qt::Key_Up}, to(Text15));
    k.add({Text9}, {Qt::Key_Return}, [this] {
        if (lookUpBank())
            Text10->setFocus(Qt::TabFocusReason);
    });
    k.add({Text9}, {Qt::Key_Up}, to(Text17));
    k.add({Text9, Text10}, {Qt::Key_F4}, [this] { openBankList(); });
    k.add({Text10}, {Qt::Key_Return}, [this] { bankEntered(); });
    k.add({Text10}, {Qt::Key_Up}, to(Text9));
    const QList<QPushButton *> kinds {MAS, Command8, Command9, Command10};
    buttonKeys(k, kinds);
    k.add({Command8, Command9}, {Qt::Key_Escape}, [this] {
        Frame2->hide();
        Text13->setFocus(Qt::TabFocusReason);
    });
    k.add({MAS, Command10}, {Qt::Key_Escape}, [this] { closePanel(); });

    k.add({maskedbox3, MASKEDBOX2}, {Qt::Key_Escape}, [this] { closeReportDates(); });
    k.add({maskedbox3}, {Qt::Key_Return}, [this] {
        if (maskedbox3->date().isValid())
            MASKEDBOX2->setFocus(Qt::TabFocusReason);
    });
    k.add({MASKEDBOX2}, {Qt::Key_Return}, [this] { PrintStaffStatement(); });
}

StaffWork Form16::work() const
{
    return StaffWork::of(m_session, now());
}

std::optional<StatementRowKey> Form16::selectedRow() const
{
    const int row = MSFlexGrid1->row();
    if (!MSFlexGrid1->hasDataRows() || row < 1 || row > m_lines.size())
        return std::nullopt;
    return m_lines[row - 1].key;
}

void Form16::applyArguments(const ScreenArgs &arguments)
{
    if (const auto *asked = requestOf<StaffCardRequest>(arguments))
        LoadStaffStatement(asked->staffCode);
}

void Form16::clearStatement()
{
    for (QLineEdit *box : {Text2, Text3, Text4, Text25, Text5, Text6, Text7, Text8})
        box->clear();
    Label30->setText(u"-"_s);
    MSFlexGrid1->clear();
    m_header.reset();
    m_lines.clear();
}

// By value: callers pass the shown staff member's own code, which clearing the screen frees.
void Form16::LoadStaffStatement(QString code)
{
    showStatement(code);
    // The leave panel follows the staff member shown, or shows nobody's leave.
    Frame3->follow(m_header);
}

void Form16::showStatement(const QString &code)
{
    clearStatement();
    const WaitWindow wait;
    StaffStatement s = staff::LoadStaffStatement(m_session, code);
    if (!s.error.isEmpty()) {
        say(u"Personel Hareketleri Okunamadı!\n"_s + s.error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    if (!s.header)
        return;
    m_header = s.header;
    const int decimals = m_session.amountDecimals;
    Text1->setText(m_header->code);
    Text2->setText(m_header->name);
    Text3->setText(m_header->branch);
    Text4->setText(m_header->duty);
    Text25->setText(m_header->hireDate);
    Text5->setText(m_header->wage.format(decimals));
    Label30->setText(m_header->payBasis);
    Text6->setText(m_header->debit.format(decimals));
    Text7->setText(m_header->credit.format(decimals));
    Text8->setText(m_header->balance.format(decimals));
    MSFlexGrid1->setRows(staffStatementRows(s.lines, decimals));
    m_lines = std::move(s.lines);
    if (MSFlexGrid1->hasDataRows()) {
        MSFlexGrid1->setRow(MSFlexGrid1->rows() - 1);
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    }
}

void Form16::reloadShown()
{
    // The panels and the focus stay where they are.
    QWidget *focus = QApplication::focusWidget();
    LoadStaffStatement(m_header->code);
    if (focus && isAncestorOf(focus) && (!Frame1->isHidden() || !Frame3->isHidden()))
        focus->setFocus(Qt::OtherFocusReason);
}

void Form16::StartStaffMovement()
{
    if (!m_header || Text1->text().isEmpty() || m_session.rightMovements != 1 || FirmWriteLock(m_session))
        return;
    m_correction.reset();
    Frame1->show();
    Frame1->setTitle(u"YENİ KAYIT"_s);
    Maskedbox1->setDate(today());
    for (QLineEdit *box : {Text13, Text14, Text15, Text9, Text10})
        box->clear();
    Text17->clearValue();
    Frame2->hide();
    Maskedbox1->setFocus(Qt::OtherFocusReason);
}

void Form16::closePanel()
{
    m_correction.reset();
    Frame2->hide();
    Frame1->hide();
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form16::enterInDate()
{
    if (!Maskedbox1->date().isValid())
        return;
    if (Maskedbox1->date() > today()
        && !askYes(u"İLERİ TARİHLİ İŞLEM YAPIYORSUNUZ !!!\nDEVAM ETMEK İSTİYOR MUSUNUZ ?"_s, Answer::No,
                   Icon::Warning, u"UYARI"_s))
        return;
    Text13->setFocus(Qt::TabFocusReason);
}

void Form16::showKinds()
{
    Frame2->show();
    const QString kind = Text14->text();
    QPushButton *current = kind == staffKind::accrual ? MAS
        : kind == staffKind::collection               ? Command8
        : kind == staffKind::bankPayment              ? Command10
                                                      : Command9;
    current->setFocus(Qt::TabFocusReason);
}

void Form16::chooseKind(const QString &kind)
{
    Text14->setText(kind);
    const bool bank = kind == staffKind::bankPayment;
    Check1->setChecked(!bank);
    Check2->setChecked(bank);
    bankBoxes->setVisible(bank);
    if (!bank) {
        Text9->clear();
        Text10->clear();
    }
    if (kind == staffKind::collection && Text13->text() == salarySlip)
        Text13->setText(u"-"_s);
    if (kind == staffKind::accrual) {
        Text13->setText(salarySlip);
        if (entryEditMode() == 0)
            Text15->setText(accrualText(Maskedbox1->date()));
    }
    Frame2->hide();
    Text15->setFocus(Qt::TabFocusReason);
}

void Form16::cashTicked()
{
    // No cash while the bank is ticked.
    if (Check2->isChecked())
        Check1->setChecked(false);
}

void Form16::bankTicked()
{
    const bool bank = Check2->isChecked();
    Check1->setChecked(!bank);
    bankBoxes->setVisible(bank);
}

bool Form16::lookUpBank()
{
    postings::BankCard card;
    bool found = false;
    if (QString e = postings::BankLedger(m_session.sharedConnection, m_session.amountDecimals)
                        .card(Text9->text(), &card, &found);
        !e.isEmpty()) {
        say(u"Banka Okunamadı!\n"_s + e, Icon::Critical, u"Uyarı"_s);
        return false;
    }
    if (!found)
        return false;
    Text9->setText(card.code);
    Text10->setText(card.name);
    return true;
}

void Form16::bankEntered()
{
    if (!Text17->isReadable() || Text17->isEmpty())
        return;
    if (!lookUpBank()) {
        Text9->setFocus(Qt::TabFocusReason);
        return;
    }
    SaveStaffMovement();
}

void Form16::SaveStaffMovement()
{
    if (!m_header)
        return;
    StaffMovement m;
    m.staffCode = m_header->code;
    m.staffName = m_header->name;
    m.branch = m_header->branch;
    m.date = Maskedbox1->date();
    m.slipNumber = Text13->text();
    m.operation = Text14->text();
    m.text = Text15->text();
    m.amount = Text17->value();
    m.cash = Check1->isChecked();
    m.bank = Check2->isChecked();
    m.bankCode = Text9->text();
    m.bankName = Text10->text();
    m_busy = true;
    const SavedMovement saved = staff::SaveStaffMovement(work(), m, m_correction);
    m_busy = false;
    if (saved.outcome.focusBank) {
        Text9->setFocus(Qt::OtherFocusReason);
        return;
    }
    showOutcome(saved.outcome);
    if (!saved.outcome.done())
        return;
    Text15->setText(saved.text);
    m_correction.reset();
    Frame2->hide();
    Frame1->hide();
    LoadStaffStatement(m.staffCode);
}

void Form16::EditStaffMovement()
{
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    const std::optional<StatementRowKey> row = selectedRow();
    if (!m_header || !row)
        return;
    const StaffCorrectionStart c
        = staff::EditStaffMovement(work(), m_header->code, m_header->name, m_header->branch, *row);
    showOutcome(c.outcome);
    if (!c.outcome.done())
        return;
    const StaffMovement &m = c.movement;
    Frame1->setTitle(u"DÜZELTME BÖLÜMÜ"_s);
    Frame1->show();
    Frame2->hide();
    Maskedbox1->setDate(m.date);
    Text13->setText(m.slipNumber);
    Text14->setText(m.operation);
    Text15->setText(m.text);
    Text17->setValue(m.amount);
    Check1->setChecked(m.cash);
    Check2->setChecked(m.bank);
    bankBoxes->setVisible(m.bank);
    Text9->setText(m.bankCode);
    Text10->setText(m.bankName);
    m_correction = c.token;
    Maskedbox1->setFocus(Qt::OtherFocusReason);
}

void Form16::DeleteStaffMovement()
{
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    const std::optional<StatementRowKey> row = selectedRow();
    if (!m_header || !row || correcting())
        return;
    m_busy = true;
    const StaffOutcome o = staff::DeleteStaffMovement(work(), m_header->code, m_header->name, *row);
    m_busy = false;
    showOutcome(o);
    if (o.done())
        LoadStaffStatement(m_header->code);
}

void Form16::openStaffList()
{
    ScreenRegistry::instance().show(u"Form199"_s, {}, replyTo<QString>(this, [this](const QString &code) {
                                        // The list's answer came here: the hand-off it also wrote is spent.
                                        handoffs().pickedStaffCode.clear();
                                        LoadStaffStatement(code);
                                    }));
}

void Form16::openBankList()
{
    if (!Check2->isChecked())
        return;
    ScreenRegistry::instance().show(u"Form81"_s, {}, replyTo<QString>(this, [this](const QString &code) {
                                        handoffs().pickedBankCode.clear();
                                        Text9->setText(code);
                                        if (lookUpBank())
                                            Text10->setFocus(Qt::TabFocusReason);
                                    }));
}

void Form16::closeReportDates()
{
    Frame4->hide();
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

bool Form16::reportDatesInOrder() const
{
    return maskedbox3->date().isValid() && MASKEDBOX2->date().isValid()
        && maskedbox3->date() <= MASKEDBOX2->date();
}

void Form16::PrintStaffStatement()
{
    if (!m_header || Text1->text().isEmpty() || Text2->text().isEmpty() || m_lines.isEmpty()
        || handoffs().documentMode == u"A" || m_session.rightReports != 1)
        return;
    // The first press asks for the range: this year up to today.
    if (Frame4->isHidden()) {
        maskedbox3->setDate(QDate(today().year(), 1, 1));
        MASKEDBOX2->setDate(today());
        Frame4->show();
        maskedbox3->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!reportDatesInOrder())
        return;
    const QList<QVariantMap> rows = staffPrintRows(*m_header, m_lines, maskedbox3->date(), MASKEDBOX2->date(),
                                                   m_session.amountDecimals, m_session.currentUserCode);
    closeReportDates();
    if (!rows.isEmpty())
        reports::PrintReportRows(m_session.firmName, u"perrpt"_s, u"irs"_s, rows);
}

void Form16::ExportStaffStatement()
{
    if (!m_header || !reportDatesInOrder() || m_lines.isEmpty())
        return;
    const std::unique_ptr<Workbook> book = OpenExcelTemplate(u"excel_rapor.xlsx"_s);
    if (!book)
        return;
    fillStaffStatementSheet(*book, *m_header, m_lines, today(), maskedbox3->date(), MASKEDBOX2->date(),
                            m_session.amountDecimals);
    ShowExcelWorkbook(*book);
    closeReportDates();
}

} // namespace zepo::staff
