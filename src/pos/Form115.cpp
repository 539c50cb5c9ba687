#include "pos/Form115.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/services.h"
#include "pos/day_end_reports.h"
#include "pos/till_totals.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/money_box.h"
#include "ui/screen_activation.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::pos {

namespace {

const QString kWarning = u"UYARI"_s;
const QColor kFocus(255, 255, 128);

QString nowText()
{
    return now().time().toString(u"hh:mm"_s);
}

} // namespace

Form115::Form115(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Form115"_s);
    setWindowTitle(u"GÜN SONU"_s);
    applyFormBackColor(this, m_session);
    build();
    bindKeys();
    new ScreenActivation(this, [this] { activated(); });
    resize(1100, 640);
}

void Form115::build()
{
    const Controls c(this);
    auto *outer = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    b9 = pictureButton(this, u"b9"_s, u"yeni.ico"_s, u"YENİ"_s);
    b7 = pictureButton(this, u"b7"_s, u"duzelt.ico"_s, u"DÜZELT"_s);
    b4 = pictureButton(this, u"b4"_s, u"sil.ico"_s, u"SİL"_s);
    b5 = pictureButton(this, u"b5"_s, u"kaydet.ico"_s, u"KAYDET"_s);
    b6 = pictureButton(this, u"b6"_s, u"onayla.ico"_s, u"HESAP KAPAT"_s);
    b8 = pictureButton(this, u"b8"_s, u"kapat.ico"_s, u"ÇIKIŞ"_s);
    V33 = pictureButton(this, u"V33"_s, u"yaz1.ico"_s, u"GÜN SONU ÖZETİ"_s);
    VV1 = pictureButton(this, u"VV1"_s, u"yaz2.ico"_s, u"ÜRÜN RAPORU"_s);
    for (QToolButton *b : {b9, b7, b4, b5, b6, b8, V33, VV1}) {
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b);
    }
    bar->addSpacing(20);
    bar->addWidget(c.boldCaption(u"Günsonu İşlemleri"_s, u"Label1"_s));
    DTPicker1 = c.date(u"DTPicker1"_s);
    bar->addLayout(formRows(this, {{{u"Tarih"_s, DTPicker1}}}));
    Label3 = c.boldCaption(u"GÜN SONU YAPILMIŞ"_s, u"Label3"_s);
    Label3->setStyleSheet(u"color: red"_s);
    Label3->hide();
    bar->addWidget(Label3);
    Label6 = c.boldCaption(QString(), u"Label6"_s);
    Label6->hide();
    bar->addWidget(Label6);
    bar->addStretch();
    outer->addLayout(bar);

    auto *body = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setScreenScale(m_session.screenScale);
    MSFlexGrid1->setColumns({
        GridColumn(u"SAAT"_s, 1200),
        GridColumn(u"İŞLEM"_s, 2000),
        GridColumn(u"FİŞ"_s, 1500).editing(),
        GridColumn(u"AÇIKLAMA"_s, 4200).editing(),
        GridColumn(u"TUTAR"_s, 2250).ofKind(GridKind::Money, m_session.amountDecimals).editing(),
        GridColumn(QString(), 0),
        GridColumn(QString(), 0),
        GridColumn(QString(), 0),
        GridColumn(QString(), 0),
        GridColumn(QString(), 0),
        GridColumn(QString(), 0),
        GridColumn(QString(), 0),
    });
    MSFlexGrid1->setSortOnHeadingClick(false);
    MSFlexGrid1->setEditable(false);
    left->addWidget(MSFlexGrid1, 1);

    Frame1 = c.panel(u"Frame1"_s, u"İŞLEM TÜRÜ"_s);
    auto *kinds = new QHBoxLayout(Frame1);
    Command7 = c.flowButton(u"Command7"_s, u"NAKİT"_s, Frame1);
    Command8 = c.flowButton(u"Command8"_s, u"KREDİ KARTI"_s, Frame1);
    kinds->addWidget(Command7);
    kinds->addWidget(Command8);
    left->addWidget(Frame1);

    Frame3 = c.panel(u"Frame3"_s, u"POS"_s);
    Text10 = c.edit(u"Text10"_s, Frame3);
    Text11 = c.edit(u"Text11"_s, Frame3);
    Text12 = c.edit(u"Text12"_s, Frame3);
    Text1 = c.edit(u"Text1"_s, Frame3);
    Text2 = c.edit(u"Text2"_s, Frame3);
    holdToAmountRule(Text1, 0);
    holdToAmountRule(Text2);
    auto *pos = new QVBoxLayout(Frame3);
    pos->addLayout(formRows(Frame3,
                            {{{u"BANKA KODU"_s, Text10}, {u"BANKA ADI"_s, Text11}},
                             {{u"AÇIKLAMA"_s, Text12, 3}},
                             {{u"ÖDEME "_s, Text1}, {u"KOMİSYON"_s, Text2}}}));
    left->addWidget(Frame3);
    body->addLayout(left, 1);

    auto *side = new QVBoxLayout;
    Text16 = c.readOnly(u"Text16"_s);
    Text13 = c.readOnly(u"Text13"_s);
    Text3 = c.readOnly(u"Text3"_s);
    Text7 = c.readOnly(u"Text7"_s);
    Text4 = c.readOnly(u"Text4"_s);
    Text15 = c.readOnly(u"Text15"_s);
    for (QLineEdit *box : {Text16, Text13, Text3, Text7, Text4, Text15})
        box->setAlignment(Qt::AlignRight);
    side->addLayout(formRows(this,
                             {{{u"Pos Satış Toplamı"_s, Text16}},
                              {{u"Nakit Satış Toplamı"_s, Text13}},
                              {{u"Veresiye Satış Toplamı"_s, Text3}},
                              {{u"İptal Satış Toplamı"_s, Text7}},
                              {{u"Net Satış"_s, Text4}},
                              {{u"Fark"_s, Text15}}}));
    Label11 = c.boldCaption(QString(), u"Label11"_s);
    Label11->setAlignment(Qt::AlignCenter);
    Label11->hide();
    side->addWidget(Label11);
    Label12 = c.caption(QString(), u"Label12"_s);
    Label12->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    side->addWidget(Label12, 1);
    body->addLayout(side);
    outer->addLayout(body, 1);

    Frame2 = named(new QFrame(this), u"Frame2"_s);
    Frame2->setFrameShape(QFrame::Box);
    auto *wait = new QVBoxLayout(Frame2);
    wait->addWidget(c.boldCaption(u"LÜTFEN BEKLEYİNİZ"_s, {}, Frame2));
    wait->addWidget(c.caption(u"!  HESAP KAPATILIYOR !"_s, {}, Frame2));
    Frame2->hide();
    outer->addWidget(Frame2);

    connect(b9, &QToolButton::clicked, this, &Form115::StartTillEntry);
    connect(b7, &QToolButton::clicked, this, &Form115::EditTillEntry);
    connect(b4, &QToolButton::clicked, this, &Form115::DeleteTillEntry);
    connect(b5, &QToolButton::clicked, this, &Form115::SaveTillEntry);
    connect(b6, &QToolButton::clicked, this, &Form115::CloseDay);
    connect(b8, &QToolButton::clicked, this, [this] { closeScreenLater(this); });
    connect(V33, &QToolButton::clicked, this, &Form115::PrintDaySummary);
    connect(VV1, &QToolButton::clicked, this, &Form115::PrintDayItemReport);
    connect(Command7, &QPushButton::clicked, this, [this] { chooseKind(tillCashKind()); });
    connect(Command8, &QPushButton::clicked, this, [this] { chooseKind(tillCardKind()); });
    connect(DTPicker1, &DateBox::dateChanged, this, [this] { dateChanged(); });
    connect(MSFlexGrid1, &Grid::cellEdited, this, &Form115::cellEdited);
    connect(MSFlexGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid())
                    QMetaObject::invokeMethod(
                        this, [this] { cellEntered(MSFlexGrid1->row(), MSFlexGrid1->col()); },
                        Qt::QueuedConnection);
            });
}

void Form115::bindKeys()
{
    KeyTable &k = *m_keys;
    const KeyTable::Keys enter {Qt::Key_Return, Qt::Key_Enter};
    k.add({DTPicker1, MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    const QList<QWidget *> commands {DTPicker1, MSFlexGrid1, Command7, Command8};
    k.add(commands, {Qt::Key_F5}, [this] { StartTillEntry(); });
    k.add(commands, {Qt::Key_F6}, [this] { EditTillEntry(); });
    k.add(commands, {Qt::Key_F7}, [this] { DeleteTillEntry(); });
    k.add({MSFlexGrid1, Command7, Command8}, {Qt::Key_F2, Qt::Key_PageUp}, [this] { SaveTillEntry(); });
    // After the cell's editor has closed with the typed value.
    k.add({MSFlexGrid1}, enter, [this] {
        QMetaObject::invokeMethod(
            this, [this] { gridEnter(); }, Qt::QueuedConnection);
    });
    k.add({Text10, Text11, Text12}, {Qt::Key_Escape}, [this] { closePosPanel(); });
    k.add({Text10}, enter, [this] {
        if (!Text10->text().isEmpty())
            findPosBank(Text10->text(), false);
    });
    k.add({Text11}, enter, [this] {
        if (!Text11->text().isEmpty())
            findPosBank(Text11->text(), true);
    });
    k.add({Text10, Text11}, {Qt::Key_F4}, [this] { openBankList(); });
    k.add({Text12}, enter, [this] { posDescriptionEnter(); });
    for (QLineEdit *box : {Text10, Text11, Text12})
        box->setStyleSheet(u"QLineEdit:focus { background: rgb(255, 255, 128); }"_s);
}

DayEndContext Form115::context() const
{
    DayEndContext c;
    c.firm = m_session.firmConnection;
    c.shared = m_session.sharedConnection.isOpen() ? m_session.sharedConnection : m_session.firmConnection;
    c.master = m_session.masterConnection.isOpen() ? m_session.masterConnection : m_session.firmConnection;
    c.amountDecimals = m_session.amountDecimals;
    c.userCode = m_session.currentUserCode;
    return c;
}

// Writing commands need the till right and an unlocked firm; both refuse silently.
bool Form115::mayWrite() const
{
    return m_session.firmLocked != 1 && m_session.rightMeterAndTill == 1;
}

void Form115::activated()
{
    DTPicker1->setDate(today());
    dateChanged();
}

void Form115::dateChanged()
{
    const DayClosed closed = dayClosed(context().firm, DTPicker1->date(), false);
    Label3->setVisible(closed.closed);
    ComputeDayTotals();
}

void Form115::setRow(int row, const QStringList &cells)
{
    for (int col = 0; col < cells.size(); ++col)
        MSFlexGrid1->setText(row, col, cells[col]);
}

void Form115::ComputeDayTotals()
{
    const int places = m_session.amountDecimals;
    m_totals = pos::ComputeDayTotals(context(), DTPicker1->date());
    if (!m_totals.ok()) {
        // A day not read shows no figures.
        MSFlexGrid1->clear();
        for (QLineEdit *box : {Text16, Text13, Text3, Text7, Text4, Text15})
            box->clear();
        Label11->hide();
        Label12->clear();
        say(m_totals.error, Icon::Critical, kWarning);
        return;
    }
    MSFlexGrid1->clear();
    const QString zero = u"0"_s;
    MSFlexGrid1->addRow();
    setRow(1,
           {nowText(), tillCashKind(), zero, u"KASADAKİ NAKİT PARA"_s, m_totals.tillCash.format(places),
            m_totals.tillCash.toPlainString(), zero, zero, zero, zero, zero,
            QString::number(m_totals.tillCashEntry)});
    for (const PosBankTotal &b : m_totals.banks) {
        const int row = MSFlexGrid1->addRow();
        setRow(row,
               {nowText(), u"KREDİ"_s, b.cardCode, b.cardName, b.amount.format(places),
                b.amount.toPlainString(), zero, zero, zero, zero, zero, zero});
    }
    Text16->setText(m_totals.pos.format(places));
    Text13->setText(m_totals.cash.format(places));
    Text3->setText(m_totals.credit.format(places));
    Text7->setText(m_totals.cancelled.format(places));
    Text4->setText(m_totals.net.format(places));
    Text15->setText(m_totals.difference.format(places));
    const QString label = m_totals.differenceLabel();
    Label11->setText(label);
    Label11->setStyleSheet(m_totals.difference < Money() ? u"background: red; color: white"_s
                                                         : u"background: green; color: white"_s);
    Label11->setVisible(!label.isEmpty());
    Label12->setText(cashierLinesText(m_totals, places));
}

bool Form115::dayClosedSaid()
{
    const DayClosed closed = dayClosed(context().firm, DTPicker1->date(), false);
    if (!closed.error.isEmpty()) {
        say(closed.error, Icon::Critical, kWarning);
        return true;
    }
    if (closed.closed)
        say(dayEndClosedMessage(), Icon::Information, QString());
    return closed.closed;
}

void Form115::cutToEntryRow()
{
    MSFlexGrid1->clear();
    MSFlexGrid1->addRow();
    MSFlexGrid1->setEditable(true);
}

void Form115::StartTillEntry()
{
    if (m_mode != Mode::View || !mayWrite() || dayClosedSaid())
        return;
    Label6->setText(u"YENİ KAYIT"_s);
    Label6->show();
    cutToEntryRow();
    setRow(1, {nowText(), QString(), QString(), QString(), u"0"_s, u"0"_s});
    m_mode = Mode::New;
    MSFlexGrid1->setRow(1);
    MSFlexGrid1->setCol(Kind);
    Frame1->show();
    Command7->setFocus();
}

void Form115::EditTillEntry()
{
    if (m_mode != Mode::View || !MSFlexGrid1->hasDataRows() || !mayWrite() || dayClosedSaid())
        return;
    const int row = qMax(1, MSFlexGrid1->row());
    QStringList cells;
    for (int col = 0; col <= Number; ++col)
        cells << MSFlexGrid1->text(row, col);
    Label6->setText(u"DÜZELTME BÖLÜMÜ"_s);
    Label6->show();
    cutToEntryRow();
    m_mode = Mode::Edit;
    if (cells[BankCode] != u"0"_s) {
        Text10->setText(cells[BankCode]);
        Text11->setText(cells[BankName]);
        Text12->setText(cells[BankText]);
        Text1->setText(cells[Days]);
        Text2->setText(cells[Commission]);
    }
    setRow(1, cells);
    MSFlexGrid1->setRow(1);
    MSFlexGrid1->setCol(Kind);
    Frame1->show();
    Command7->setFocus();
}

void Form115::DeleteTillEntry()
{
    if (m_mode != Mode::View || !MSFlexGrid1->hasDataRows() || !mayWrite() || dayClosedSaid())
        return;
    const qint64 number = MSFlexGrid1->text(qMax(1, MSFlexGrid1->row()), Number).toLongLong();
    const TillEntryFound found = findTillEntry(context().firm, DTPicker1->date(), number);
    if (!found.error.isEmpty())
        say(found.error, Icon::Critical, kWarning);
    if (found.found && askYes(tillEntryDeleteQuestion(), Answer::No, Icon::Warning, kWarning)) {
        const TillEntryResult r = pos::DeleteTillEntry(context(), DTPicker1->date(), number);
        if (r.kind == TillEntryResult::Kind::Refused)
            say(r.message, Icon::Information, QString());
        else if (r.kind == TillEntryResult::Kind::Failed)
            say(r.message, Icon::Critical, kWarning);
    }
    ComputeDayTotals();
}

QList<TillEntryLine> Form115::entryLines() const
{
    QList<TillEntryLine> lines;
    for (int row = 1; row < MSFlexGrid1->rows(); ++row) {
        auto cell = [&](int col) { return MSFlexGrid1->text(row, col).trimmed(); };
        TillEntryLine l;
        l.time = cell(Time);
        l.kind = cell(Kind);
        l.receipt = cell(Receipt);
        l.text = cell(Text);
        l.amount = readTypedAmount(cell(Raw)).value;
        l.bankCode = cell(BankCode);
        l.bankName = cell(BankName);
        l.bankText = cell(BankText);
        l.days = readTypedAmount(cell(Days)).value;
        l.commission = readTypedAmount(cell(Commission)).value;
        lines << l;
    }
    return lines;
}

void Form115::SaveTillEntry()
{
    if (m_mode == Mode::View || !MSFlexGrid1->hasDataRows() || !mayWrite())
        return;
    const QList<TillEntryLine> lines = entryLines();
    const TillEntryResult r
        = pos::SaveTillEntry(context(), DTPicker1->date(), lines, qMax(0, MSFlexGrid1->row() - 1));
    switch (r.kind) {
    case TillEntryResult::Kind::NotRun:
        return; // no amount on the first line: the mode stays
    case TillEntryResult::Kind::Refused:
        say(r.message, Icon::Information, QString());
        break;
    case TillEntryResult::Kind::Failed:
        say(r.message, Icon::Critical, kWarning);
        return;
    case TillEntryResult::Kind::Saved:
        break;
    }
    m_mode = Mode::View;
    MSFlexGrid1->setEditable(false);
    Frame1->hide();
    Frame3->hide();
    Label6->hide();
    MSFlexGrid1->setFocus();
    ComputeDayTotals();
}

void Form115::chooseKind(const QString &kind)
{
    const int row = qMax(1, MSFlexGrid1->row());
    MSFlexGrid1->setText(row, Kind, kind);
    for (int col : {BankCode, BankName, BankText, Days, Commission})
        if (MSFlexGrid1->text(row, col).isEmpty())
            MSFlexGrid1->setText(row, col, u"0"_s);
    Frame1->hide();
    MSFlexGrid1->setFocus();
    MSFlexGrid1->setCol(Receipt);
}

void Form115::cellEntered(int row, int col)
{
    if (m_mode == Mode::View || row < 1)
        return;
    if (col == Kind && !Frame1->isVisible()) {
        Frame1->show();
        Command7->setFocus();
    } else if (col == Text && MSFlexGrid1->text(row, Kind) == tillCardKind() && !Frame3->isVisible()) {
        openPosPanel();
    }
}

void Form115::cellEdited(int row, int col)
{
    if (col != Amount)
        return;
    const TypedAmount typed = readTypedAmount(MSFlexGrid1->text(row, col));
    const Money amount = typed.readable() ? typed.value : Money();
    MSFlexGrid1->setText(row, Raw, amount.toPlainString());
    MSFlexGrid1->setText(row, Amount, amount.format(m_session.amountDecimals));
}

void Form115::gridEnter()
{
    const int row = MSFlexGrid1->row();
    const int col = MSFlexGrid1->col();
    if (row < 1)
        return;
    if (col < Amount) {
        MSFlexGrid1->setCol(col + 1);
        return;
    }
    if (!readTypedAmount(MSFlexGrid1->text(row, Raw)).readable()) {
        MSFlexGrid1->setText(row, Amount, u"0"_s);
        MSFlexGrid1->setText(row, Raw, u"0"_s);
    }
    if (m_mode == Mode::Edit)
        return;
    if (row == MSFlexGrid1->rows() - 1 && m_mode == Mode::New) {
        const int added = MSFlexGrid1->addRow();
        setRow(added, {nowText(), QString(), QString(), QString(), u"0"_s, u"0"_s});
    }
    if (row + 1 < MSFlexGrid1->rows()) {
        MSFlexGrid1->setRow(row + 1);
        MSFlexGrid1->setCol(Kind);
    }
}

void Form115::openPosPanel()
{
    if (m_mode == Mode::New)
        for (QLineEdit *box : {Text10, Text11, Text12, Text1, Text2})
            box->clear();
    Frame3->show();
    Text10->setFocus();
}

void Form115::closePosPanel()
{
    Frame3->hide();
    MSFlexGrid1->setFocus();
    MSFlexGrid1->setCol(Receipt);
}

void Form115::findPosBank(const QString &text, bool byName)
{
    const Database shared = context().shared;
    const Rows card
        = shared.rows(u"SELECT bankakodu, bankaadi, ogunu, kom FROM bankatanit WHERE %1 = ? LIMIT 1"_s.arg(
                          byName ? u"bankaadi"_s : u"bankakodu"_s),
                      {text});
    if (!card.ok()) {
        say(card.error, Icon::Critical, kWarning);
        return;
    }
    if (card.isEmpty())
        return;
    Text10->setText(card.first().value(0).toString());
    Text11->setText(card.first().value(1).toString());
    Text1->setText(ToMoney(card.first().value(2)).toPlainString());
    Text2->setText(ToMoney(card.first().value(3)).toPlainString());
    Text12->setFocus();
}

void Form115::posDescriptionEnter()
{
    if (Text10->text().isEmpty() || Text11->text().isEmpty() || !amountsReadable(Frame3))
        return;
    if (Text12->text().isEmpty())
        Text12->setText(u"0"_s);
    const int row = qMax(1, MSFlexGrid1->row());
    MSFlexGrid1->setText(row, Text, Text11->text() + u" /"_s + Text12->text());
    MSFlexGrid1->setText(row, BankCode, Text10->text());
    MSFlexGrid1->setText(row, BankName, Text11->text());
    MSFlexGrid1->setText(row, BankText, Text12->text());
    MSFlexGrid1->setText(row, Days, typedAmountText(Text1));
    MSFlexGrid1->setText(row, Commission, typedAmountText(Text2));
    Frame3->hide();
    MSFlexGrid1->setFocus();
    MSFlexGrid1->setCol(Amount);
}

void Form115::openBankList()
{
    ScreenRegistry::instance().show(
        u"Form81"_s, {}, replyTo<QString>(this, [this](const QString &code) { findPosBank(code, false); }));
}

void Form115::CloseDay()
{
    if (m_mode != Mode::View || !MSFlexGrid1->hasDataRows() || m_totals.net.isZero() || !mayWrite())
        return;
    if (dayClosedSaid())
        return;
    if (!askYes(closeDayQuestion(), Answer::No, Icon::Warning, kWarning))
        return;
    Frame2->show();
    Frame2->repaint();
    const DayCloseResult r = pos::CloseDay(context(), DTPicker1->date());
    Frame2->hide();
    for (const QString &warning : r.warnings)
        say(warning, Icon::Information, QString());
    switch (r.kind) {
    case DayCloseResult::Kind::Closed:
        ComputeDayTotals();
        Label3->show();
        say(dayClosedDone(), Icon::Information, u"MESAJ"_s);
        break;
    case DayCloseResult::Kind::Refused:
        say(r.message, Icon::Information, QString());
        break;
    case DayCloseResult::Kind::Failed:
        say(u"Gün sonu yapılamadı, hiçbir kayıt yazılmadı.\n"_s + r.message, Icon::Critical, kWarning);
        break;
    case DayCloseResult::Kind::NotRun:
        break;
    }
}

void Form115::PrintDaySummary()
{
    if (m_totals.net.isZero())
        return;
    QString error;
    if (!reports::fillReportTable(u"gislem"_s, daySummaryReport(m_totals, DTPicker1->date()), &error)) {
        say(error, Icon::Critical, kWarning);
        return;
    }
    reports::PrintReport(m_session.firmName, u"barozet"_s, {u"gislem"_s});
}

void Form115::PrintDayItemReport()
{
    if (m_totals.net.isZero())
        return;
    const DayItemReport report = dayItemReport(context().firm, m_totals, DTPicker1->date());
    QString error = report.error;
    if (error.isEmpty() && reports::fillReportTable(u"gislem"_s, report.rows, &error))
        reports::PrintReport(m_session.firmName, u"barson"_s, {u"gislem"_s});
    else
        say(error, Icon::Critical, kWarning);
}

} // namespace zepo::pos
