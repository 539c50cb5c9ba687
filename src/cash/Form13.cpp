#include "cash/Form13.h"

#include "cash/book/cash_moves.h"
#include "core/dialogs.h"
#include "core/workbook/excel.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/services.h"
#include "lookups/requests.h"
#include "ui/date_box.h"
#include "ui/flow_layout.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/money_box.h"
#include "ui/read_refusal.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::cash {

namespace {

// The hidden column with the row's posting number.
constexpr int numberColumn = 15;

QString listOf(CashParty party)
{
    switch (party) {
    case CashParty::Account:
        return u"Form185"_s;
    case CashParty::Staff:
        return u"Form199"_s;
    case CashParty::IncomeExpense:
        return u"Form198"_s;
    case CashParty::Bank:
        return u"Form81"_s;
    case CashParty::Partner:
        return u"Form94"_s;
    default:
        return {};
    }
}

} // namespace

QList<GridColumn> cashBookColumns(int decimals)
{
    const auto left = Qt::AlignLeft | Qt::AlignVCenter;
    QList<GridColumn> columns {
        GridColumn(u"Tarih"_s, 1300).withKey(u"Tarih"_s).aligned(left),
        GridColumn(u"Saat"_s, 900).withKey(u"Saat"_s).aligned(left),
        GridColumn(u"İşlem"_s, 1000).withKey(u"Islem"_s).aligned(left),
        GridColumn(u"Fiş"_s, 1000).withKey(u"Fisno"_s).aligned(left),
        GridColumn(u"Açıklama"_s, 3900).scaled(0.3).withKey(u"Aciklama"_s).aligned(left),
        GridColumn(u"Giren"_s, 1400).scaled().withKey(u"Giren"_s).ofKind(GridKind::Money, decimals),
        GridColumn(u"Çıkan"_s, 1400).scaled().withKey(u"Cikan"_s).ofKind(GridKind::Money, decimals),
        GridColumn(u"Kalan"_s, 1400).scaled().withKey(u"Kalan"_s).ofKind(GridKind::Money, decimals)};
    for (int i = 8; i <= numberColumn; ++i)
        columns << GridColumn(QString(), 0);
    return columns;
}

QList<GridRow> cashBookRows(const QList<CashListRow> &list, int decimals)
{
    QList<GridRow> rows;
    rows.reserve(list.size());
    for (const CashListRow &l : list) {
        const CashRowValues &r = l.values;
        GridRow row;
        row.reserve(numberColumn + 1);
        row << GridCell::date(r.date);
        row.addText(QString(l.time));
        row.addText(QString(r.operation)).addText(QString(r.slipNumber)).addText(QString(l.shown));
        row.addMoney(r.in, decimals).addMoney(r.out, decimals).addMoney(l.running, decimals);
        if (l.cheque)
            row.addAmount(r.chequeNumber)
                .addText(QString(r.chequeEndorsement))
                .addText(QString(r.chequeState));
        else
            row.addText({}).addText({}).addText({});
        row.addText(QString(r.source)).addText(QString(r.otherCurrency)).addText(QString(r.counterCode));
        row.addAmount(r.counterPosting.asMoney()).addAmount(r.number.asMoney());
        rows << std::move(row);
    }
    return rows;
}

Form13::Form13(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Form13"_s);
    setWindowTitle(u"KASA"_s);
    applyFormBackColor(this, session);
    const Controls c(this);
    const int decimals = session.amountDecimals;
    auto *outer = new QVBoxLayout(this);

    Combo1 = c.combo(u"Combo1"_s);
    Combo1->addItems({u"TL"_s, u"$"_s, u"€"_s});
    Combo3 = c.combo(u"Combo3"_s);
    Combo3->setMinimumWidth(160);
    Frame4 = named(new QGroupBox(this), u"Frame4"_s);
    Frame4->setFlat(true);
    Combo44 = c.combo(u"Combo44"_s, false, Frame4);
    Combo44->setMinimumWidth(160);
    auto *boxRow = new QHBoxLayout(Frame4);
    boxRow->setContentsMargins(0, 0, 0, 0);
    boxRow->addWidget(c.caption(u"Kasa Seç"_s, {}, Frame4));
    boxRow->addWidget(Combo44);
    Frame4->hide();
    DTPicker1 = c.date(u"DTPicker1"_s);
    DTPicker1->setDate(today());
    COK = named(new QPushButton(u">"_s, this), u"COK"_s);
    b2 = pictureButton(this, u"b2"_s, u"yeni.ico"_s, u"Yeni Kayıt (F5)"_s);
    b3 = pictureButton(this, u"b3"_s, u"duzelt.ico"_s, u"Düzelt (F6)"_s);
    b5 = pictureButton(this, u"b5"_s, u"yazdir.ico"_s, u"YAZDIR"_s);
    command3 = named(new QPushButton(u"SİL (F7)"_s, this), u"command3"_s);
    b8 = pictureButton(this, u"b8"_s, u"cikis.ico"_s, u"Çıkış (Esc)"_s);
    for (QWidget *w : QList<QWidget *> {COK, b2, b3, b5, command3, b8})
        w->setFocusPolicy(Qt::NoFocus);
    auto *top = new FlowLayout;
    top->addWidget(c.caption(u"Para Birimi"_s));
    top->addWidget(Combo1);
    top->addWidget(c.caption(u"Listeleme Türü"_s));
    top->addWidget(Combo3);
    top->addWidget(Frame4);
    top->addWidget(c.caption(u"Tarihe Git"_s));
    auto *goTo = new QHBoxLayout;
    goTo->addWidget(DTPicker1);
    goTo->addWidget(COK);
    top->addLayout(goTo);
    top->addStretch();
    for (QWidget *w : QList<QWidget *> {b2, b3, b5, command3, b8})
        top->addWidget(w);
    outer->addLayout(top);

    MSHFlexGrid1 = named(new Grid(this), u"MSHFlexGrid1"_s);
    MSHFlexGrid1->setScreenScale(session.screenScale);
    MSHFlexGrid1->setColumns(cashBookColumns(decimals));
    MSHFlexGrid1->setWidthsSection(u"Kasa_islemleri"_s);
    outer->addWidget(MSHFlexGrid1, 1);

    Text1 = c.readOnly(u"Text1"_s);
    Text2 = c.readOnly(u"Text2"_s);
    Text3 = c.readOnly(u"Text3"_s);
    for (QLineEdit *t : {Text1, Text2, Text3}) {
        t->setAlignment(Qt::AlignRight);
        t->setFocusPolicy(Qt::NoFocus);
    }
    Label13 = c.boldCaption(u"KAYIT SAYISI"_s, u"Label13"_s);
    Label52 = c.caption(u" F11 : Sütun Genişliklerini Kaydet "_s, u"Label52"_s);
    auto *totals = new QHBoxLayout;
    totals->addWidget(Label13);
    totals->addStretch();
    totals->addWidget(c.caption(u"Toplam Tahsilat"_s));
    totals->addWidget(Text1);
    totals->addWidget(c.caption(u"Toplam Ödeme"_s));
    totals->addWidget(Text2);
    totals->addWidget(c.caption(u"Kasa Bakiyesi"_s));
    totals->addWidget(Text3);
    outer->addLayout(totals);
    outer->addWidget(Label52);

    buildEntryFrame();
    outer->addWidget(Frame1);
    outer->addWidget(Frame2);
    buildExchangeFrame();
    outer->addWidget(Frame5);
    buildReportFrame();
    outer->addWidget(Frame3);
    top->insertWidget(top->indexOf(b2), Cmd44);
    bindKeys();

    connect(Combo1, &QComboBox::currentIndexChanged, this, &Form13::aktar);
    connect(Combo3, &QComboBox::currentIndexChanged, this, &Form13::aktar);
    connect(Combo44, &QComboBox::currentIndexChanged, this, &Form13::aktar);
    connect(COK, &QPushButton::clicked, this, &Form13::goToDate);
    connect(b2, &QToolButton::clicked, this, &Form13::NewCashEntry);
    connect(b3, &QToolButton::clicked, this, &Form13::LoadCashEntryForEdit);
    connect(b5, &QToolButton::clicked, this, &Form13::openReportDates);
    connect(command3, &QPushButton::clicked, this, &Form13::DeleteCashEntry);
    connect(b8, &QToolButton::clicked, this, [this] { closeScreenLater(this); });

    openCashBook();
    resize(1150, 700);
}

void Form13::buildEntryFrame()
{
    const Controls c(this);
    Frame1 = c.panel(u"Frame1"_s);
    Maskedbox1 = c.date(u"Maskedbox1"_s, Frame1);
    Text6 = c.edit(u"Text6"_s, Frame1);
    Text6->setMaxLength(50);
    Text7 = c.edit(u"Text7"_s, Frame1);
    Text7->setReadOnly(true);
    Text8 = c.edit(u"Text8"_s, Frame1);
    Text8->setMaxLength(300);
    Text10 = c.money(u"Text10"_s, m_session.amountDecimals, Frame1);
    Combo6 = c.combo(u"Combo6"_s, true, Frame1);
    Text14 = c.edit(u"Text14"_s, Frame1);
    Text14->setMaxLength(30);
    B1 = c.captionButton(u"B1"_s, u"Liste (F4)"_s, Frame1);
    Text5 = c.edit(u"Text5"_s, Frame1);
    Text5->setMaxLength(150);
    CMFKP = named(new QPushButton(u"KAPAT"_s, Frame1), u"CMFKP"_s);
    CMFKP->setFocusPolicy(Qt::NoFocus);
    auto *rows = new QVBoxLayout(Frame1);
    rows->addLayout(
        formRows(Frame1,
                 {{{u"Tarih"_s, Maskedbox1}, {u"Fiş No"_s, Text6}, {u"İşlem"_s, Text7}},
                  {{u"Açıklama"_s, Text8, 3}},
                  {{u"Tutar"_s, Text10}, {u"Kasa"_s, Combo6}},
                  {{u"Hesap Kodu"_s, inOne(Frame1, {Text14, B1})}, {u"Hesap İsmi"_s, Text5, 2}}}));
    rows->addLayout(buttonRow(nullptr, {CMFKP}));
    Frame1->hide();

    Frame2 = c.panel(u"Frame2"_s);
    Frame2->setFlat(true);
    static const QList<std::pair<QString, QString>> buttons {
        {u"cthbtn"_s, operation::accountIn}, {u"cobtn"_s, operation::accountOut},
        {u"ptbtn"_s, operation::staffIn},    {u"pobtn"_s, operation::staffOut},
        {u"gtbtn"_s, operation::incomeIn},   {u"gobtn"_s, operation::expenseOut},
        {u"Command12"_s, operation::bankIn}, {u"Command13"_s, operation::bankOut},
        {u"Comm6"_s, operation::partnerIn},  {u"fz"_s, operation::partnerOut},
        {u"Comvg"_s, operation::transferIn}, {u"Comm"_s, operation::transferOut},
        {u"Cmkredi"_s, operation::opening}};
    auto *grid = new QGridLayout(Frame2);
    for (int i = 0; i < buttons.size(); ++i) {
        QPushButton *b = c.flowButton(buttons[i].first, buttons[i].second, Frame2, QColor(0xC0, 0xC0, 0xFF));
        grid->addWidget(b, i / 7, i % 7);
        operationButtons << b;
        connect(b, &QPushButton::clicked, this, [this, op = buttons[i].second] { chooseOperation(op); });
    }
    buttonKeys(*m_keys, operationButtons);
    Frame2->hide();
}

void Form13::buildExchangeFrame()
{
    const Controls c(this);
    Cmd44 = named(new QPushButton(u"Döviz Alış-Satış"_s, this), u"Cmd44"_s);
    Cmd44->setFocusPolicy(Qt::NoFocus);
    Frame5 = c.panel(u"Frame5"_s);
    Frame5->setTitle(u"Döviz Alış-Satış İşlemi"_s);
    Combo4 = c.combo(u"Combo4"_s, false, Frame5);
    Combo5 = c.combo(u"Combo5"_s, false, Frame5);
    for (QComboBox *b : {Combo4, Combo5})
        b->addItems({u"TL"_s, u"$"_s, u"€"_s});
    Text12 = c.money(u"Text12"_s, m_session.amountDecimals, Frame5);
    Text13 = c.money(u"Text13"_s, m_session.amountDecimals, Frame5);
    for (MoneyBox *t : {Text12, Text13})
        t->setAllowsNegative(false);
    DTPicker2 = c.date(u"DTPicker2"_s, Frame5);
    Label19 = c.caption(u"KUR :"_s, u"Label19"_s, Frame5);
    command33 = named(new QPushButton(u"KAYDET"_s, Frame5), u"command33"_s);
    command15 = named(new QPushButton(u"KAPAT"_s, Frame5), u"command15"_s);
    auto *rows = new QVBoxLayout(Frame5);
    rows->addLayout(formRows(Frame5,
                             {{{u"Satılan Para"_s, Combo4}, {QString(), Text12}},
                              {{u"Alınan Para"_s, Combo5}, {QString(), Text13}},
                              {{u"İşlem Tarihi"_s, DTPicker2}, {u"Kur:"_s, Label19}}}));
    rows->addLayout(buttonRow(nullptr, {command33, command15}));
    Frame5->hide();
    connect(Cmd44, &QPushButton::clicked, this, &Form13::openExchange);
    connect(command15, &QPushButton::clicked, this, &Form13::closeExchange);
    connect(command33, &QPushButton::clicked, this, &Form13::SaveCurrencyExchange);
    for (QComboBox *b : {Combo4, Combo5})
        connect(b, &QComboBox::currentIndexChanged, this, &Form13::ShowExchangeRate);
    for (MoneyBox *t : {Text12, Text13})
        connect(t, &QLineEdit::textChanged, this, &Form13::ShowExchangeRate);
}

void Form13::openExchange()
{
    DTPicker2->setDate(today());
    Text12->clearValue();
    Text13->clearValue();
    Combo4->setCurrentText(u"TL"_s);
    Combo5->setCurrentText(u"$"_s);
    Frame5->show();
    Text12->setFocus(Qt::OtherFocusReason);
}

void Form13::closeExchange()
{
    MSHFlexGrid1->setFocus(Qt::OtherFocusReason);
    Frame5->hide();
}

void Form13::ShowExchangeRate()
{
    Label19->setText(
        ExchangeRateCaption(Combo4->currentText(), Combo5->currentText(), Text12->value(), Text13->value()));
}

void Form13::SaveCurrencyExchange()
{
    if (!amountsReadable(Frame5))
        return;
    const CurrencyExchange x {Combo4->currentText(), Combo5->currentText(), Text12->value(), Text13->value(),
                              DTPicker2->date()};
    const postings::PostingOutcome o = cash::SaveCurrencyExchange(work(), x, Combo44->currentText());
    if (!o.booked()) {
        if (!o.message.isEmpty())
            say(o.message, o.icon, o.title);
        return;
    }
    closeExchange();
    aktar();
}

void Form13::buildReportFrame()
{
    const Controls c(this);
    Frame3 = c.panel(u"Frame3"_s);
    Frame3->setTitle(u"Rapor Tarihleri"_s);
    maskedbox3 = c.date(u"maskedbox3"_s, Frame3);
    MASKEDBOX2 = c.date(u"MASKEDBOX2"_s, Frame3);
    cyaz = named(new QPushButton(u"YAZDIR"_s, Frame3), u"cyaz"_s);
    Cmd_excelprn = named(new QPushButton(u"EXCEL"_s, Frame3), u"Cmd_excelprn"_s);
    cipt = named(new QPushButton(u"KAPAT"_s, Frame3), u"cipt"_s);
    auto *rows = new QVBoxLayout(Frame3);
    rows->addLayout(formRows(Frame3, {{{u"İlk Tarih"_s, maskedbox3}, {u"Son Tarih"_s, MASKEDBOX2}}}));
    rows->addLayout(buttonRow(nullptr, {cyaz, Cmd_excelprn, cipt}));
    Frame3->hide();
    m_keys->add({maskedbox3, MASKEDBOX2}, {Qt::Key_Escape}, [this] { closeReportDates(); });
    m_keys->add({maskedbox3}, {Qt::Key_Return}, [this] {
        if (maskedbox3->date().isValid())
            MASKEDBOX2->setFocus(Qt::TabFocusReason);
    });
    m_keys->add({MASKEDBOX2}, {Qt::Key_Return}, [this] { ListCashBook(); });
    connect(cyaz, &QPushButton::clicked, this, &Form13::ListCashBook);
    connect(Cmd_excelprn, &QPushButton::clicked, this, &Form13::ExportCashBookToExcel);
    connect(cipt, &QPushButton::clicked, this, &Form13::closeReportDates);
}

void Form13::openReportDates()
{
    if (m_rows.isEmpty())
        return;
    maskedbox3->setDate(QDate(today().year(), 1, 1));
    MASKEDBOX2->setDate(today());
    Frame3->show();
    maskedbox3->setFocus(Qt::OtherFocusReason);
}

void Form13::closeReportDates()
{
    Frame3->hide();
    MSHFlexGrid1->setFocus(Qt::OtherFocusReason);
}

bool Form13::reportDatesInOrder() const
{
    return maskedbox3->date().isValid() && MASKEDBOX2->date().isValid()
        && maskedbox3->date() <= MASKEDBOX2->date();
}

void Form13::ListCashBook()
{
    if (!reportDatesInOrder())
        return;
    closeReportDates();
    const CashWork w = work();
    const CashBookPeriod period
        = CashBookPeriodRows(w, Combo1->currentText(), Combo44->currentText(), Frame4->isVisible(),
                             maskedbox3->date(), MASKEDBOX2->date());
    if (!period.error.isEmpty()) {
        sayReadFailed(u"Kasa Hareketleri Okunamadı!"_s, period.error);
        return;
    }
    PrintCashBookPeriod(w, m_session.firmName, period);
}

void Form13::ExportCashBookToExcel()
{
    if (!reportDatesInOrder() || m_rows.isEmpty())
        return;
    const std::unique_ptr<Workbook> book = OpenExcelTemplate(u"excel_rapor.xlsx"_s);
    if (!book)
        return;
    CashListing shown;
    shown.rows = m_rows;
    fillCashBookSheet(*book, shown, Combo44->currentText(), Combo1->currentText(), today(),
                      maskedbox3->date(), MASKEDBOX2->date(), m_session.amountDecimals);
    ShowExcelWorkbook(*book);
    closeReportDates();
}

void Form13::bindKeys()
{
    paintOnFocus({Text5, Text6, Text8, Text14, Text10});
    // Grid keys.
    m_keys->add({MSHFlexGrid1}, {Qt::Key_F2}, [this] {
        const std::optional<CashRowIdentity> r = currentRow();
        say(u"Kayit ID:"_s + (r ? r->number.text() : QString()), Icon::None, QString());
    });
    m_keys->add({MSHFlexGrid1}, {Qt::Key_F5}, [this] { NewCashEntry(); });
    m_keys->add({MSHFlexGrid1}, {Qt::Key_F6}, [this] { LoadCashEntryForEdit(); });
    m_keys->add({MSHFlexGrid1}, {Qt::Key_F7}, [this] { DeleteCashEntry(); });
    m_keys->add({MSHFlexGrid1, Combo1, Combo3, Combo44, DTPicker1}, {Qt::Key_Escape},
                [this] { closeScreenLater(this); });
    // The entry frame.
    m_keys->add({Maskedbox1, Text6, Text8, Text10, Text14, Text5}, {Qt::Key_Escape},
                [this] { closeEntryFrame(); });
    m_keys->add({Maskedbox1}, {Qt::Key_Return}, [this] { dateEntered(); });
    m_keys->add({Text6}, {Qt::Key_Return, Qt::Key_Down}, [this] {
        if (Text6->text().isEmpty())
            Text6->setText(u"0"_s);
        Text7->setFocus(Qt::TabFocusReason);
    });
    m_keys->add({Text6}, {Qt::Key_Up}, [this] { Maskedbox1->setFocus(Qt::TabFocusReason); });
    m_keys->add({Text8}, {Qt::Key_Up}, [this] { Text7->setFocus(Qt::TabFocusReason); });
    m_keys->add({Text8}, {Qt::Key_Return, Qt::Key_Down}, [this] { Text10->setFocus(Qt::TabFocusReason); });
    m_keys->add({Text10}, {Qt::Key_Up}, [this] { Text8->setFocus(Qt::TabFocusReason); });
    m_keys->add({Text10}, {Qt::Key_Return}, [this] { amountEntered(); });
    m_keys->add({Combo6}, {Qt::Key_Return}, [this] { Text10->setFocus(Qt::TabFocusReason); });
    m_keys->add({Text14}, {Qt::Key_Return}, [this] { codeEntered(); });
    m_keys->add({Text14}, {Qt::Key_F4}, [this] { openCodeList(); });
    m_keys->add({Text5}, {Qt::Key_Return}, [this] { saveEntry(); });
    m_keys->add(QList<QWidget *>(operationButtons.begin(), operationButtons.end()), {Qt::Key_Escape}, [this] {
        Frame2->hide();
        Text8->setFocus(Qt::TabFocusReason);
    });
    onFocus(Text7, [this] { showOperations(); });
    connect(B1, &QPushButton::clicked, this, &Form13::openCodeList);
    connect(CMFKP, &QPushButton::clicked, this, &Form13::closeEntryFrame);
}

CashWork Form13::work() const
{
    return CashWork::of(m_session, now());
}

void Form13::openCashBook()
{
    const CashBookStart s = cash::openCashBook(work());
    if (!s.error.isEmpty()) {
        // Nothing read is nothing to show: the screen does not open.
        sayReadFailed(u"Kasa Okunamadı!"_s, s.error);
        closeScreenLater(this);
        return;
    }
    const QSignalBlocker quiet1(Combo1), quiet3(Combo3), quiet44(Combo44);
    Combo3->clear();
    Combo3->addItems(s.kinds);
    Combo44->clear();
    Combo44->addItems(s.boxes);
    Combo44->setCurrentText(s.box);
    Combo6->clear();
    Combo6->addItems(s.entryBoxes);
    Frame4->setVisible(s.boxSelectorShown);
    Combo1->setCurrentIndex(0);
    Combo3->setCurrentText(allBoxes);
    Maskedbox1->setDate(today());
    if (!aktar())
        closeScreenLater(this);
}

bool Form13::aktar()
{
    const int decimals = m_session.amountDecimals;
    const ListedBy asked {Combo1->currentText(), Combo44->currentText(), Combo3->currentText()};
    const auto showChoices = [this](const ListedBy &by) {
        const QSignalBlocker quiet1(Combo1), quiet3(Combo3), quiet44(Combo44);
        Combo1->setCurrentText(by.currency);
        Combo44->setCurrentText(by.box);
        Combo3->setCurrentText(by.kind);
    };
    // Until the rows are read, the choices of the rows on view stay in sight above them; a refused
    // read keeps both.
    if (m_listedBy)
        showChoices(*m_listedBy);
    const CashListing l = cash::ListCashBook(work(), asked.currency, asked.box, asked.kind);
    if (sayReadFailed(u"Kasa Hareketleri Okunamadı!"_s, l.error))
        return false;
    showChoices(asked);
    m_listedBy = asked;
    MSHFlexGrid1->setRows(cashBookRows(l.rows, decimals));
    m_rows = l.rows;
    Text1->setText(l.rows.isEmpty() ? u"0"_s : l.totalIn.format(decimals));
    Text2->setText(l.rows.isEmpty() ? u"0"_s : l.totalOut.format(decimals));
    Text3->setText(l.rows.isEmpty() ? u"0"_s : l.balance().format(decimals));
    Label13->setText(u"Kayıt Sayısı : "_s + QString::number(l.rows.size()));
    if (!l.rows.isEmpty())
        MSHFlexGrid1->setRow(MSHFlexGrid1->rows() - 1);
    MSHFlexGrid1->setFocus(Qt::OtherFocusReason);
    return true;
}

std::optional<CashRowIdentity> Form13::currentRow() const
{
    const int r = MSHFlexGrid1->row() - 1;
    if (r < 0 || r >= m_rows.size())
        return std::nullopt;
    return m_rows[r].identity;
}

void Form13::goToDate()
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].values.date == DTPicker1->date()) {
            MSHFlexGrid1->setRow(i + 1);
            MSHFlexGrid1->setTopRow(i + 1);
            MSHFlexGrid1->setFocus(Qt::OtherFocusReason);
            return;
        }
}

void Form13::NewCashEntry()
{
    if (Combo44->currentText() == allBoxes)
        return;
    MSHFlexGrid1->setFocus(Qt::OtherFocusReason);
    if (m_session.rightMovements == 0 || m_session.firmLocked == 1)
        return;
    m_corrected.reset();
    for (QLineEdit *t : {Text6, Text7, Text8, Text14, Text5})
        t->clear();
    Text10->clearValue();
    Combo6->setCurrentText(Combo44->currentText());
    Frame1->show();
    Maskedbox1->setFocus(Qt::OtherFocusReason);
}

void Form13::LoadCashEntryForEdit()
{
    MSHFlexGrid1->setFocus(Qt::OtherFocusReason);
    const std::optional<CashRowIdentity> row = currentRow();
    if (!row)
        return;
    const CashCommandResult r = cash::LoadCashEntryForEdit(work(), *row);
    if (r.kind == CashCommandResult::Kind::Gone)
        aktar();
    if (r.kind != CashCommandResult::Kind::Done)
        return;
    m_corrected = r.identity;
    m_correctedBox = r.entry.box;
    m_correctedRowBox = m_rows[MSHFlexGrid1->row() - 1].values.box;
    Combo6->setCurrentText(m_correctedRowBox);
    Maskedbox1->setDate(r.entry.date);
    Text6->setText(r.entry.slipNumber);
    Text7->setText(r.entry.operation);
    Text8->setText(r.entry.description);
    Text10->setValue(r.entry.amount);
    Text14->setText(r.entry.code);
    Text5->setText(r.entry.name);
    if (partyOf(r.entry.operation) == CashParty::Transfer)
        Combo6->setCurrentText(r.entry.code);
    Frame1->show();
    Maskedbox1->setFocus(Qt::OtherFocusReason);
}

void Form13::DeleteCashEntry()
{
    // A row held for correction is not deleted beside it.
    if (m_corrected)
        return;
    const std::optional<CashRowIdentity> row = currentRow();
    if (!row)
        return;
    const CashCommandResult r = cash::DeleteCashEntry(work(), *row, Combo1->currentText());
    if (r.kind == CashCommandResult::Kind::Done || r.kind == CashCommandResult::Kind::Gone)
        aktar();
    MSHFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form13::closeEntryFrame()
{
    m_corrected.reset();
    Frame2->hide();
    Frame1->hide();
    MSHFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form13::showOperations()
{
    Frame2->show();
    const QString current = Text7->text().isEmpty() ? operation::accountIn : Text7->text();
    for (QPushButton *b : operationButtons)
        if (b->text() == current)
            b->setFocus(Qt::OtherFocusReason);
}

void Form13::chooseOperation(const QString &op)
{
    if (Text7->text() != op) {
        Text14->clear();
        Text5->clear();
    }
    Text7->setText(op);
    Frame2->hide();
    Text8->setFocus(Qt::TabFocusReason);
}

void Form13::dateEntered()
{
    if (Maskedbox1->date() > today()
        && ask(u"İLERİ TARİHLİ İŞLEM YAPIYORSUNUZ !!!\nDEVAM ETMEK İSTİYOR MUSUNUZ ?"_s, Buttons::YesNo,
               Answer::No, Icon::Warning, u"UYARI"_s)
            != Answer::Yes)
        return;
    Text6->setFocus(Qt::TabFocusReason);
}

void Form13::amountEntered()
{
    if (Text10->value() <= Money() || Combo6->currentText().isEmpty())
        return;
    if (Maskedbox1->date() <= m_session.closedPeriodDate) {
        say(u"Kesinleştirilmiş Dönemde İşlem Yapamazsınız!"_s, Icon::Critical, u"Uyarı"_s);
        return;
    }
    const CashParty party = partyOf(Text7->text());
    if (party == CashParty::Transfer || party == CashParty::Opening) {
        saveOpeningOrTransfer();
        return;
    }
    if (party == CashParty::None)
        return;
    Text14->setFocus(Qt::TabFocusReason);
}

void Form13::codeEntered()
{
    if (Text14->text().isEmpty())
        return;
    const CounterParty found = lookUpCounterParty(work(), Text7->text(), Text14->text());
    // A refused read keeps the typed code.
    if (sayReadFailed(u"Hesap Okunamadı!"_s, found.error))
        return;
    if (!found.found) {
        Text14->clear();
        return;
    }
    Text14->setText(found.code);
    Text5->setText(found.name);
    Text5->setFocus(Qt::TabFocusReason);
}

void Form13::openCodeList()
{
    const QString op = Text7->text();
    const QString list = listOf(partyOf(op));
    if (list.isEmpty())
        return;
    ScreenArgs request;
    // An income is taken from income cards, an expense from expense cards.
    if (partyOf(op) == CashParty::IncomeExpense)
        request = IncomeExpenseKindPreset {op.startsWith(u"Gider"_s) ? u"GİDER"_s : u"GELİR"_s, true};
    ScreenRegistry::instance().show(list, request, replyTo<QString>(this, [this](const QString &code) {
                                        if (!Frame1->isVisible())
                                            return;
                                        Text14->setText(code);
                                        codeEntered();
                                    }));
}

CashEntry Form13::frameEntry() const
{
    CashEntry e;
    e.date = Maskedbox1->date();
    e.slipNumber = Text6->text();
    e.operation = Text7->text();
    e.description = Text8->text();
    e.amount = Text10->value();
    e.code = Text14->text();
    e.name = Text5->text();
    e.currency = Combo1->currentText();
    return e;
}

bool Form13::settled(const postings::PostingOutcome &o)
{
    if (o.kind == postings::PostingOutcome::Kind::Failed) {
        say(u"Kayıt Yapılamadı! Bilgileri Kontrol Edin Tekrar Deneyin!\n"_s + o.message, Icon::Critical,
            u"Uyarı"_s);
        return false;
    }
    if (!o.booked()) {
        if (!o.message.isEmpty())
            say(o.message, o.icon, o.title);
        return false;
    }
    closeEntryFrame();
    aktar();
    return true;
}

void Form13::saveEntry()
{
    // An amount reached by the mouse past its Enter is judged here.
    if (!amountsReadable(Frame1))
        return;
    if (Text14->text().isEmpty() || Text5->text().isEmpty() || Text10->value() <= Money())
        return;
    CashEntry e = frameEntry();
    e.box = m_corrected ? m_correctedBox : Combo44->currentText();
    settled(SaveCashEntry(work(), e, m_corrected));
}

void Form13::saveOpeningOrTransfer()
{
    // The second box names the opening's box, or the other end of the transfer.
    CashEntry e = frameEntry();
    e.box = Combo6->currentText();
    // A correction keeps the row's own box: with every box on view no box is chosen.
    settled(SaveCashOpeningOrTransfer(work(), e, m_corrected ? m_correctedRowBox : Combo44->currentText(),
                                      m_corrected));
}

} // namespace zepo::cash
