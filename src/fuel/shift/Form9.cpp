#include "fuel/shift/Form9.h"

#include "core/handoffs.h"
#include "accounts/requests.h"
#include "core/login_state.h"
#include "core/services.h"
#include "fuel/shift/shift_fills.h"
#include "fuel/shift/voucher_prints_panel.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/money_box.h"
#include "ui/screen_activation.h"
#include "ui/screen_registry.h"

#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QMap>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::fuel {

namespace {

QPushButton *pictureButton(QWidget *parent, const QString &name, const QString &text, const QString &hint)
{
    auto *b = named(new QPushButton(text, parent), name);
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QList<GridColumn> gridColumns(ShiftDetailKind kind, double screenScale)
{
    QList<GridColumn> out;
    for (const ShiftGridColumn &c : LayoutShiftGrid(kind, screenScale)) {
        GridColumn g(c.caption, c.twips);
        if (c.leftAligned)
            g.align = Qt::AlignLeft | Qt::AlignVCenter;
        else if (c.figures)
            g.align = Qt::AlignRight | Qt::AlignVCenter;
        out << g;
    }
    return out;
}

} // namespace

Form9::Form9(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
    , m_work(session)
    , m_editor(session)
{
    setObjectName(u"Form9"_s);
    setWindowTitle(u"VARDİYA DETAYLARI"_s);
    applyFormBackColor(this, session);
    const Controls c(this);

    Text34 = c.edit(u"Text34"_s);
    Text2 = c.edit(u"Text2"_s);
    Text3 = c.edit(u"Text3"_s);
    DTPicker1 = c.date(u"DTPicker1"_s);
    Combo1 = c.combo(u"Combo1"_s);
    Combo1->addItems(shiftKindTexts());
    Label36 = c.boldCaption(QString(), u"Label36"_s);
    Label36->setStyleSheet(u"color: red"_s);
    Label36->hide();

    B1 = pictureButton(this, u"B1"_s, u"Ara"_s, u"ARA"_s);
    b2 = pictureButton(this, u"b2"_s, u"Yeni"_s, u"YENİ KAYIT"_s);
    b3 = pictureButton(this, u"b3"_s, u"Düzelt"_s, u"DÜZELT"_s);
    b4 = pictureButton(this, u"b4"_s, u"Sil"_s, u"SİL"_s);
    n7 = pictureButton(this, u"n7"_s, u"Kaydet"_s, u"KAYDET"_s);
    b5 = pictureButton(this, u"b5"_s, u"Yazdır"_s, u"YAZDIR"_s);
    b8 = pictureButton(this, u"b8"_s, u"Çıkış"_s, u"ÇIKIŞ"_s);
    OTO_TRANFER = pictureButton(this, u"OTO_TRANFER"_s, u"Otomasyon"_s, u"OTOMASYONDAN SATIŞLARI AL"_s);
    auto *bar = buttonRow(nullptr, {B1, b2, b3, b4, n7, b5, b8, OTO_TRANFER});
    bar->addWidget(Label36);
    const QList<std::pair<QPushButton *, QString>> words
        = {{B1, u"ara"_s},   {b2, u"yeni"_s}, {b3, u"duzelt"_s}, {b4, u"sil"_s},
           {n7, u"kayit"_s}, {b5, u"yaz"_s},  {b8, u"cik"_s}};
    for (const auto &[button, word] : words)
        connect(button, &QPushButton::clicked, this, [this, word] { RunShiftCommand(word); });
    // The frame is for credit sales being entered or corrected; it stays until "İPTAL".
    connect(OTO_TRANFER, &QPushButton::clicked, this, [this] {
        if (m_screen.state.currentKind == ShiftDetailKind::CreditSale
            && m_screen.banner != ShiftBanner::Hidden)
            Frame9->show();
    });

    MSFlexGrid2 = named(new Grid(this), u"MSFlexGrid2"_s);
    MSFlexGrid2->setColumns(
        {GridColumn(u"VARDİYA"_s, 2320), GridColumn(u"SORUMLU ADI"_s, 2450), GridColumn({}, 0)});
    MSFlexGrid2->setSortOnHeadingClick(false);
    Frame4 = c.panel(u"Frame4"_s);
    (new QVBoxLayout(Frame4))->addWidget(MSFlexGrid2);
    Frame4->hide();

    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setSortOnHeadingClick(false);

    Frame8 = c.panel(u"Frame8"_s, u"SATIŞLAR"_s);
    Frame8->show();
    Text16 = c.readOnly(u"Text16"_s, Frame8);
    Text16->setAlignment(Qt::AlignRight);
    Text16->setFocusPolicy(Qt::NoFocus);
    auto *totals = new QHBoxLayout(Frame8);
    totals->addWidget(new QLabel(u"F1:Bakiye Sorgula    Insert :Üst Satırı Kopyala"_s, Frame8), 1);
    totals->addWidget(c.caption(u"Toplam"_s, {}, Frame8));
    totals->addWidget(Text16);

    auto *header = formRows(this,
                            {{{u"Vardiya"_s, Text34}, {u"Tarih"_s, DTPicker1}},
                             {{u"Personel Kodu"_s, Text2}, {u"Personel İsmi"_s, Text3}},
                             {{u"İşlem"_s, Combo1}}});
    auto *top = new QHBoxLayout;
    auto *headerBox = new QVBoxLayout;
    headerBox->addWidget(c.boldCaption(u"Vardiya Sorumlusu"_s));
    headerBox->addLayout(header);
    top->addLayout(headerBox);
    top->setAlignment(headerBox, Qt::AlignTop);
    top->addWidget(Frame4, 0, Qt::AlignTop);
    Frame4->setMaximumHeight(180);
    top->addStretch(1);

    auto *outer = new QVBoxLayout(this);
    outer->addLayout(bar);
    outer->addLayout(top);
    buildAutomationFrame();
    outer->addWidget(Frame9);
    buildEditors();
    buildPaymentFrames();
    auto *panels = new QHBoxLayout;
    panels->addWidget(Frame2, 0, Qt::AlignTop);
    panels->addWidget(Frame1, 0, Qt::AlignTop);
    panels->addWidget(Frame3, 0, Qt::AlignTop);
    Frame6 = c.panel(u"Frame6"_s);
    auto *wait = new QVBoxLayout(Frame6);
    wait->addWidget(c.boldCaption(u"LÜTFEN BEKLEYİNİZ"_s, {}, Frame6));
    wait->addWidget(c.boldCaption(u"SİLİNİYOR"_s, u"Label4"_s, Frame6));
    Frame6->hide();
    panels->addWidget(Frame6, 0, Qt::AlignTop);
    panels->addStretch(1);
    outer->addLayout(panels);
    outer->addWidget(MSFlexGrid1, 1);
    outer->addWidget(Frame8);

    declareKeys();
    // While an entry shows its banner the header is not typed into: the focus goes on to the grid.
    onFocus(Text34, [this] {
        if (m_screen.banner != ShiftBanner::Hidden)
            MSFlexGrid1->setFocus(Qt::OtherFocusReason);
        else
            Text34->selectAll();
    });
    onFocus(DTPicker1, [this] {
        if (m_screen.banner != ShiftBanner::Hidden)
            MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    });
    for (QLineEdit *box : {Text2, Text3})
        onFocus(box, [box] { box->selectAll(); });
    connect(DTPicker1, &DateBox::dateChanged, this, [this](const QDate &day) {
        if (!m_rendering)
            run([this, day](const ShiftScreenContext &ctx) { ChangeShiftDate(ctx, m_screen, day); });
    });
    connect(Combo1, &QComboBox::activated, this, [this](int index) {
        run([this, index](const ShiftScreenContext &ctx) {
            ChooseShiftKind(ctx, m_screen, ShiftDetailKind(index + 1));
        });
    });
    connect(MSFlexGrid2, &Grid::rowActivated, this, [this](int row) {
        run([this, row](const ShiftScreenContext &ctx) { ChooseShiftFromList(ctx, m_screen, row - 1); });
    });

    m_definitions = shiftChoices(session.firmConnection);
    QList<GridRow> list;
    for (const ShiftOpening &d : m_definitions)
        list << GridRow(QStringList {d.name, d.supervisorName, d.supervisorCode});
    MSFlexGrid2->setRows(list);
    m_work.deleteNotice = [this](bool shown) {
        Frame6->setVisible(shown);
        if (shown)
            Frame6->repaint();
    };
    OpenShiftScreen({m_session, m_definitions, m_work}, m_screen);
    resize(1100, 700);
    new VoucherPrintsPanel(this, session);
    render();
}

void Form9::buildAutomationFrame()
{
    const Controls c(this);
    Frame9 = c.panel(u"Frame9"_s, u"Otomasyondan Vadeli Satış Aktarımı"_s);
    Combo5 = c.combo(u"Combo5"_s, true, Frame9);
    Combo6 = c.combo(u"Combo6"_s, true, Frame9);
    Text15 = c.edit(u"Text15"_s, Frame9);
    for (QComboBox *list : {Combo5, Combo6})
        list->setMinimumWidth(140);
    auto button = [&](const QString &name, const QString &text, const QString &hint) {
        auto *b = named(new QPushButton(text, Frame9), name);
        b->setToolTip(hint);
        return b;
    };
    Command20 = button(u"Command20"_s, u"+"_s, u"Veresiye Kart No Listesine Ekle"_s);
    Command19 = button(u"Command19"_s, u"-"_s, u"Veresiye Kart No Listesinden Çıkar"_s);
    pkart_ekle = button(u"pkart_ekle"_s, u"+"_s, u"Peşin Kart No Listesine Ekle"_s);
    Command266 = button(u"Command266"_s, u"-"_s, u"Peşin Kart No Listesinden Çıkar"_s);
    vrd_sec = button(u"vrd_sec"_s, u"..."_s, u"VARDİYA DOSYASI BUL"_s);
    otoverial = button(u"otoverial"_s, u"Satışları Al"_s, u"VERESİYE SATIŞLARI AL"_s);
    Command30 = button(u"Command30"_s, u"İptal"_s, u"İPTAL"_s);
    auto *grid = new QGridLayout(Frame9);
    grid->addWidget(c.caption(u"Vadeli Kart No'lar"_s, {}, Frame9), 0, 0);
    grid->addWidget(Combo5, 0, 1);
    grid->addWidget(Command20, 0, 2);
    grid->addWidget(Command19, 0, 3);
    grid->addWidget(c.caption(u"Peşin Kart No'lar"_s, {}, Frame9), 0, 4);
    grid->addWidget(Combo6, 0, 5);
    grid->addWidget(pkart_ekle, 0, 6);
    grid->addWidget(Command266, 0, 7);
    grid->addWidget(c.caption(u"Vardiya Dosyası Seç"_s, {}, Frame9), 1, 0);
    grid->addWidget(Text15, 1, 1, 1, 5);
    grid->addWidget(vrd_sec, 1, 6);
    grid->addWidget(otoverial, 1, 7);
    grid->addWidget(Command30, 1, 8);
    grid->setColumnStretch(9, 1);
    Frame9->hide();

    m_cards = readAutomationCardLists();
    showCardLists();
    const QList<std::tuple<QPushButton *, QComboBox *, CardList, bool>> cardButtons {
        {Command20, Combo5, CardList::Credit, true},
        {Command19, Combo5, CardList::Credit, false},
        {pkart_ekle, Combo6, CardList::Cash, true},
        {Command266, Combo6, CardList::Cash, false}};
    for (const auto &[b, combo, list, adding] : cardButtons)
        connect(b, &QPushButton::clicked, this, [this, combo, list, adding] {
            const QString typed = combo->currentText();
            const bool changed
                = adding ? AddCardNumber(m_cards, list, typed) : RemoveCardNumber(m_cards, list, typed);
            if (changed)
                showCardLists();
            if (!adding)
                combo->setEditText(QString());
        });
    connect(vrd_sec, &QPushButton::clicked, this, [this] { chooseAutomationFile(); });
    connect(otoverial, &QPushButton::clicked, this, [this] {
        pull();
        ImportAutomationSales(m_session.firmConnection, Text15->text(), m_cards, m_screen,
                              m_session.amountDecimals, m_session.priceDecimals);
        render();
    });
    connect(Command30, &QPushButton::clicked, Frame9, &QWidget::hide);
}

void Form9::showCardLists()
{
    for (const auto &[combo, numbers] :
         {std::pair {Combo5, m_cards.credit}, std::pair {Combo6, m_cards.cash}}) {
        const QString typed = combo->currentText();
        combo->clear();
        combo->addItems(numbers);
        combo->setEditText(typed);
    }
}

void Form9::chooseAutomationFile()
{
    QString &folder = handoffs().lastFileFolder;
    const QString file = services().chooseFile(u"Excel Dosyası Seç..."_s, folder, u"*.D1*"_s);
    // Cancelled: the file chosen before stays.
    if (file.isEmpty())
        return;
    folder = QFileInfo(file).absolutePath();
    Text15->setText(file);
}

void Form9::declareKeys()
{
    KeyTable &keys = *m_keys;
    const auto word = [this](const QString &w) { return [this, w] { RunShiftCommand(w); }; };
    const QList<QWidget *> header {Text34, Text2, Text3, DTPicker1, Combo1};
    keys.add(header, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    keys.add(header, {Qt::Key_F5}, word(u"yeni"_s));
    keys.add({Text34, Text2, Text3, Combo1}, {Qt::Key_F9}, word(u"yaz"_s));
    keys.add({Text34, Text2, Text3}, {Qt::Key_F4}, word(u"ara"_s));
    keys.add({DTPicker1}, {Qt::Key_F4}, [this] {
        Text34->setFocus(Qt::OtherFocusReason);
        RunShiftCommand(u"ara"_s);
    });
    keys.add({Text34}, {Qt::Key_Return}, [this] {
        const QString typed = Text34->text();
        run([this, typed](const ShiftScreenContext &ctx) { ChooseShiftByName(ctx, m_screen, typed); });
    });
    keys.add({Combo1}, {Qt::Key_Return},
             [this] { run([this](const ShiftScreenContext &) { StartFirstEntryRow(m_screen); }); });
    keys.add({Combo1}, {Qt::Key_PageUp, Qt::Key_F2, Qt::Key_F4, Qt::Key_Exclam}, [] {});
    keys.add({MSFlexGrid2}, {Qt::Key_Escape}, [this] {
        m_screen.listShown = false;
        Frame4->hide();
        Text34->setFocus(Qt::OtherFocusReason);
    });
}

void Form9::RunShiftCommand(const QString &word)
{
    run([this, word](const ShiftScreenContext &ctx) { fuel::RunShiftCommand(ctx, m_screen, word); });
}

void Form9::run(const std::function<void(const ShiftScreenContext &)> &command)
{
    pull();
    m_screen.focus = ShiftFocus::Unchanged;
    m_editor.editor = CellEditor::None;
    command({m_session, m_definitions, m_work});
    render();
}

void Form9::edit(const std::function<EditorReply(const ShiftScreenContext &)> &step)
{
    pull();
    pullPanels();
    m_screen.focus = ShiftFocus::Unchanged;
    const EditorReply reply = step({m_session, m_definitions, m_work});
    render();
    if (reply.lookup != ShiftLookup::None)
        openLookup(reply.lookup);
    if (reply.defineAccount) {
        m_awaitingAccount = true;
        ScreenRegistry::instance().show(u"Form2"_s, AccountCardRequest {{}, true, u"190"_s});
    }
}

void Form9::pull()
{
    m_screen.header.name = Text34->text();
    m_screen.header.supervisorCode = Text2->text();
    m_screen.header.supervisorName = Text3->text();
    m_screen.header.date = DTPicker1->date();
    m_screen.currentRow = qMax(0, MSFlexGrid1->row() - 1);
    m_screen.currentColumn = MSFlexGrid1->col();
}

void Form9::render()
{
    const QScopedValueRollback rendering(m_rendering, true);
    const ShiftScreen &s = m_screen;
    Text34->setText(s.header.name);
    Text2->setText(s.header.supervisorCode);
    Text3->setText(s.header.supervisorName);
    DTPicker1->setDate(s.header.date);
    Combo1->setCurrentIndex(int(s.state.currentKind) - 1);
    if (m_laidOut != s.state.currentKind || MSFlexGrid1->cols() != shiftGridColumnCount) {
        MSFlexGrid1->setColumns(gridColumns(s.state.currentKind, m_session.screenScale));
        m_laidOut = s.state.currentKind;
    }
    QList<GridRow> rows;
    rows.reserve(s.rows.size());
    for (const QStringList &r : s.rows)
        rows << GridRow(r);
    MSFlexGrid1->setRows(rows);
    if (!rows.isEmpty()) {
        MSFlexGrid1->setRow(s.currentRow + 1);
        MSFlexGrid1->setCol(s.currentColumn);
    }
    Text16->setText(s.total.format(m_session.amountDecimals));
    Label36->setText(s.banner == ShiftBanner::Correction ? u"DÜZELTME BÖLÜMÜ"_s : u"YENİ KAYIT"_s);
    Label36->setVisible(s.banner != ShiftBanner::Hidden);
    Frame4->setVisible(s.listShown);
    renderFocus();
    renderEditor();
    if (s.closing)
        closeScreenLater(this);
}

void Form9::renderFocus()
{
    QWidget *target = nullptr;
    switch (m_screen.focus) {
    case ShiftFocus::Unchanged:
    case ShiftFocus::Tree:
        return;
    case ShiftFocus::ShiftName:
        target = Text34;
        break;
    case ShiftFocus::KindCombo:
        target = Combo1;
        break;
    case ShiftFocus::Grid:
        target = MSFlexGrid1;
        break;
    case ShiftFocus::ShiftList:
        target = MSFlexGrid2;
        break;
    }
    target->setFocus(Qt::OtherFocusReason);
}

void Form9::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The grid takes the main window's room: the screen fills the document area.
    auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (m_sized || !frame || !frame->mdiArea())
        return;
    m_sized = true;
    frame->resize(frame->mdiArea()->viewport()->size());
}

void Form9::buildEditors()
{
    const Controls c(this);
    Text1 = c.edit(u"Text1"_s, MSFlexGrid1->viewport());
    Combo4 = c.combo(u"Combo4"_s, true, MSFlexGrid1->viewport());
    DTPicker2 = c.date(u"DTPicker2"_s, MSFlexGrid1->viewport());
    for (QWidget *w : std::initializer_list<QWidget *> {Text1, Combo4, DTPicker2}) {
        w->hide();
        w->installEventFilter(this);
    }
    Combo4->lineEdit()->installEventFilter(this);
    MSFlexGrid1->installEventFilter(this);
    connect(Text1, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_editor.editorChanged(m_screen, text);
        MSFlexGrid1->setText(m_screen.currentRow + 1, m_screen.currentColumn, text);
    });
    connect(Combo4, &QComboBox::editTextChanged, this, [this](const QString &text) {
        if (m_rendering || m_editor.editor != CellEditor::Plate)
            return;
        m_editor.editorChanged(m_screen, text);
        MSFlexGrid1->setText(m_screen.currentRow + 1, 3, text);
    });
    connect(DTPicker2, &DateBox::dateChanged, this, [this](const QDate &day) {
        if (m_rendering || m_editor.editor != CellEditor::Date || !day.isValid())
            return;
        m_editor.dateChanged(m_screen, day);
        MSFlexGrid1->setText(m_screen.currentRow + 1, 20, m_screen.rows.value(m_screen.currentRow).value(20));
    });
    connect(MSFlexGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (m_rendering || MSFlexGrid1->row() < 1)
            return;
        edit([this](const ShiftScreenContext &) {
            m_editor.enterCell(m_screen, m_screen.currentRow, m_screen.currentColumn);
            return EditorReply {};
        });
    });
    // The account card opened for a new account hands its code back as it closes.
    new ScreenActivation(this, [this] {
        if (!m_awaitingAccount || handoffs().pickedAccountCode.isEmpty())
            return;
        m_awaitingAccount = false;
        const QString code = std::exchange(handoffs().pickedAccountCode, QString());
        edit([this, code](const ShiftScreenContext &) {
            return m_editor.takePicked(m_screen, ShiftLookup::Accounts, code);
        });
    });
}

void Form9::buildPaymentFrames()
{
    const Controls c(this);
    Frame2 = c.panel(u"Frame2"_s);
    auto *buttons = new QVBoxLayout(Frame2);
    const QList<std::tuple<QPushButton **, QString, QString, PaymentKind>> kinds {
        {&Command7, u"Command7"_s, u"NAKİT"_s, PaymentKind::Cash},
        {&Command8, u"Command8"_s, u"KREDİ KARTI"_s, PaymentKind::Card},
        {&Command9, u"Command9"_s, u"ÇEK"_s, PaymentKind::Cheque},
        {&Command10, u"Command10"_s, u"SENET"_s, PaymentKind::Note},
        {&Command11, u"Command11"_s, u"ÖZEL"_s, PaymentKind::Special}};
    for (const auto &[slot, name, text, kind] : kinds) {
        auto *b = named(new QPushButton(text, Frame2), name);
        b->setStyleSheet(u"QPushButton { background: rgb(192, 192, 255); } "
                         "QPushButton:focus { background: rgb(255, 255, 128); }"_s);
        b->installEventFilter(this);
        buttons->addWidget(b);
        *slot = b;
        connect(b, &QPushButton::clicked, this, [this, kind] {
            edit([this, kind](const ShiftScreenContext &) {
                m_editor.choosePayment(m_screen, kind);
                return EditorReply {};
            });
        });
    }
    Frame2->hide();

    Frame1 = c.panel(u"Frame1"_s, u"POS"_s);
    Text10 = c.edit(u"Text10"_s, Frame1);
    Text11 = c.edit(u"Text11"_s, Frame1);
    Text12 = c.date(u"Text12"_s, Frame1);
    Text13 = c.edit(u"Text13"_s, Frame1);
    Text14 = c.edit(u"Text14"_s, Frame1);
    // The payment days and the commission rate, as the bank card stores them (four decimals).
    for (QLineEdit *number : {Text13, Text14})
        holdToAmountRule(number);
    (new QVBoxLayout(Frame1))
        ->addLayout(formRows(Frame1,
                             {{{u"Banka Kodu"_s, Text10}, {u"Banka/Pos İsmi"_s, Text11}},
                              {{u"Gün Sonu Tarihi"_s, Text12}},
                              {{u"ÖDEME "_s, Text13}, {u"KOMİSYON"_s, Text14}}}));
    Frame1->hide();

    Frame3 = c.panel(u"Frame3"_s, u"ÇEK BİLGİLERİ"_s);
    Text4 = c.edit(u"Text4"_s, Frame3);
    Text5 = c.edit(u"Text5"_s, Frame3);
    Text6 = c.edit(u"Text6"_s, Frame3);
    Text7 = c.edit(u"Text7"_s, Frame3);
    Text8 = c.edit(u"Text8"_s, Frame3);
    Text9 = c.edit(u"Text9"_s, Frame3);
    MaskEdBox1 = c.edit(u"MaskEdBox1"_s, Frame3);
    MaskEdBox1->setInputMask(u"99/99/9999;_"_s);
    (new QVBoxLayout(Frame3))
        ->addLayout(formRows(Frame3,
                             {{{u"ÇEK NO"_s, Text4}, {u"AÇIKLAMA"_s, Text5}},
                              {{u"İLK BORÇLU"_s, Text6}, {u"BANKA"_s, Text7}},
                              {{u"ŞUBE"_s, Text8}, {u"ÖDENECEK YER"_s, Text9}},
                              {{u"VADE TARİHİ"_s, MaskEdBox1}}}));
    Frame3->hide();
    for (QLineEdit *box : {Text10, Text11, static_cast<QLineEdit *>(Text12), Text13, Text14, Text4, Text5,
                           Text6, Text7, Text8, Text9, MaskEdBox1}) {
        box->installEventFilter(this);
        if (box != Text12) {
            box->setStyleSheet(u"QLineEdit:focus { background: rgb(255, 255, 128); }"_s);
            onFocus(box, [box] { box->selectAll(); });
        }
    }
}

void Form9::pullPanels()
{
    if (Frame1->isVisible())
        m_editor.pos = {Text10->text(), Text11->text(), Text12->date(), Text13->text(), Text14->text()};
    if (Frame3->isVisible()) {
        const bool empty = MaskEdBox1->text() == u"//"_s;
        m_editor.cheque = {Text4->text(),
                           Text5->text(),
                           Text6->text(),
                           Text7->text(),
                           Text8->text(),
                           Text9->text(),
                           empty ? emptyDueDate() : MaskEdBox1->text()};
    }
}

void Form9::placeOver(QWidget *editor)
{
    const QRect cell = MSFlexGrid1->visualRect(
        MSFlexGrid1->gridModel()->index(m_screen.currentRow, m_screen.currentColumn));
    editor->setGeometry(cell.left(), cell.top(), qMax(cell.width(), 120),
                        qMax(cell.height(), editor->sizeHint().height()));
    editor->show();
    editor->raise();
    editor->setFocus(Qt::OtherFocusReason);
}

void Form9::renderEditor()
{
    const QScopedValueRollback rendering(m_rendering, true);
    const CellEditor shown = m_editor.editor;
    const QList<std::pair<QWidget *, CellEditor>> overlays {
        {Text1, CellEditor::Description}, {Combo4, CellEditor::Plate},
        {DTPicker2, CellEditor::Date},    {Frame2, CellEditor::PaymentButtons},
        {Frame1, CellEditor::PosPanel},   {Frame3, CellEditor::ChequePanel}};
    bool focusLost = false;
    for (const auto &[w, kind] : overlays)
        if (kind != shown && w->isVisible()) {
            focusLost = focusLost || w->isAncestorOf(focusWidget()) || w == focusWidget();
            w->hide();
        }
    if (focusLost && shown == CellEditor::None)
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    switch (shown) {
    case CellEditor::None:
        return;
    case CellEditor::Description:
        Text1->setText(m_editor.editorText);
        placeOver(Text1);
        return;
    case CellEditor::Plate:
        Combo4->clear();
        Combo4->addItems(m_editor.plates);
        Combo4->setEditText(m_editor.editorText);
        placeOver(Combo4);
        return;
    case CellEditor::Date:
        DTPicker2->setDate(m_editor.editorDate);
        placeOver(DTPicker2);
        return;
    case CellEditor::PaymentButtons:
        Frame2->show();
        Command7->setFocus(Qt::OtherFocusReason);
        return;
    case CellEditor::PosPanel: {
        const PosPanel &p = m_editor.pos;
        Text10->setText(p.bankCode);
        Text11->setText(p.bankName);
        Text12->setDate(p.dayEnd);
        Text13->setText(p.payDays);
        Text14->setText(p.commission);
        if (!Frame1->isVisible()) {
            Frame1->show();
            Text10->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    case CellEditor::ChequePanel: {
        const ChequePanel &p = m_editor.cheque;
        Frame3->setTitle(m_editor.chequeKind == PaymentKind::Note ? u"SENET BİLGİLERİ"_s
                                                                  : u"ÇEK BİLGİLERİ"_s);
        const QList<std::pair<QLineEdit *, QString>> boxes {{Text4, p.number},      {Text5, p.note},
                                                            {Text6, p.firstDebtor}, {Text7, p.bank},
                                                            {Text8, p.branch},      {Text9, p.payPlace}};
        for (const auto &[box, text] : boxes)
            box->setText(text);
        if (p.dueDate == emptyDueDate())
            MaskEdBox1->clear();
        else
            MaskEdBox1->setText(p.dueDate);
        if (!Frame3->isVisible()) {
            Frame3->show();
            Text4->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    }
}

void Form9::openLookup(ShiftLookup list)
{
    static const QMap<ShiftLookup, QString> screens {{ShiftLookup::Accounts, u"Form185"_s},
                                                     {ShiftLookup::Stock, u"Form187"_s},
                                                     {ShiftLookup::IncomeExpense, u"Form198"_s},
                                                     {ShiftLookup::Staff, u"Form199"_s},
                                                     {ShiftLookup::Banks, u"Form81"_s}};
    ScreenRegistry::instance().show(screens.value(list), {},
                                    replyTo<QString>(this, [this, list](const QString &code) {
                                        edit([this, list, code](const ShiftScreenContext &) {
                                            return m_editor.takePicked(m_screen, list, code);
                                        });
                                    }));
}

bool Form9::gridKey(QKeyEvent *event)
{
    const int key = event->key();
    // Moving about is the grid's own.
    static const QList<int> moves {Qt::Key_Left, Qt::Key_Right,    Qt::Key_Up,  Qt::Key_Down,   Qt::Key_Home,
                                   Qt::Key_End,  Qt::Key_PageDown, Qt::Key_Tab, Qt::Key_Backtab};
    if (moves.contains(key))
        return false;
    if (event->type() == QEvent::KeyRelease) {
        if (key != Qt::Key_PageUp)
            return false;
        // A held key saves once.
        if (event->isAutoRepeat())
            return true;
        // Only a new account still to come back from its card holds the save.
        const bool pending = m_awaitingAccount && !handoffs().pickedAccountCode.isEmpty();
        run([this, pending](const ShiftScreenContext &ctx) {
            m_editor.keyUp(ctx, m_screen, Qt::Key_PageUp, pending);
        });
        return true;
    }
    if (key == Qt::Key_PageUp)
        return true;
    bool handled = false;
    const EditorKey typed {key, event->text()};
    edit([this, typed, &handled](const ShiftScreenContext &ctx) {
        const EditorReply reply = m_editor.keyDown(ctx, m_screen, typed);
        handled = reply.handled;
        return reply;
    });
    if (m_screen.closing)
        return true;
    return handled;
}

bool Form9::overlayKey(QObject *watched, QKeyEvent *event)
{
    const int key = event->key();
    const bool enterKey = key == Qt::Key_Return || key == Qt::Key_Enter;
    using Step = std::function<EditorReply(const ShiftScreenContext &)>;
    const auto step = [this](const std::function<void()> &f) {
        edit([f](const ShiftScreenContext &) {
            f();
            return EditorReply {};
        });
        return true;
    };
    if (watched == Combo4 || watched == Combo4->lineEdit()) {
        if (event->type() == QEvent::KeyRelease) {
            // A letter (Turkish ones too), a digit, a space or a point typed: the plate completes.
            const QString typed = event->text();
            const bool completes
                = typed.size() == 1 && (typed[0].isLetterOrNumber() || typed[0] == u' ' || typed[0] == u'.');
            if (completes) {
                const int caret = Combo4->lineEdit()->cursorPosition();
                if (const auto plate = CompletePlateText(m_editor.plates, Combo4->currentText(), caret)) {
                    Combo4->setEditText(*plate);
                    Combo4->lineEdit()->setSelection(caret, int(plate->size()) - caret);
                }
            }
            return false;
        }
        if (enterKey) {
            edit(Step([this](const ShiftScreenContext &ctx) { return m_editor.plateEnter(ctx, m_screen); }));
            return true;
        }
        if (key == Qt::Key_Insert) {
            edit(Step([this](const ShiftScreenContext &ctx) { return m_editor.plateInsert(ctx, m_screen); }));
            return true;
        }
        if (key == Qt::Key_Escape)
            return gridKey(event);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    if (watched == Text1) {
        if (enterKey) {
            edit(Step(
                [this](const ShiftScreenContext &ctx) { return m_editor.descriptionEnter(ctx, m_screen); }));
            return true;
        }
        if (key == Qt::Key_Left && Text1->cursorPosition() == 0
            && m_screen.state.currentKind == ShiftDetailKind::CreditSale)
            return step([this] { m_editor.descriptionLeft(m_screen); });
        return false;
    }
    if (watched == DTPicker2) {
        if (!enterKey)
            return false;
        edit(Step([this](const ShiftScreenContext &ctx) { return m_editor.dateEnter(ctx, m_screen); }));
        return true;
    }
    if (Frame2->isAncestorOf(qobject_cast<QWidget *>(watched))) {
        if (key != Qt::Key_Escape)
            return false;
        return step([this] {
            m_editor.closePaymentButtons();
            m_screen.focus = ShiftFocus::Grid;
        });
    }
    if (key == Qt::Key_Escape)
        return step([this] { m_editor.closePanel(m_screen); });
    if (key == Qt::Key_F4 && (watched == Text10 || watched == Text11)) {
        openLookup(ShiftLookup::Banks);
        return true;
    }
    if (!enterKey)
        return false;
    if (watched == Text10) {
        if (!Text10->text().isEmpty()) {
            pullPanels();
            if (FillPosBank(m_session.sharedConnection, m_editor.pos, Text10->text())) {
                renderEditor();
                Text12->setFocus(Qt::OtherFocusReason);
            }
        }
        return true;
    }
    if (watched == Text11) {
        if (!Text11->text().isEmpty())
            Text12->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if ((watched == Text12 || watched == Text14) && !amountsReadable(Frame1))
        return true;
    if (watched == Text12)
        return step([this] { m_editor.commitPos(m_screen, PosCommit::FromDayEnd); });
    if (watched == Text13) {
        Text14->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (watched == Text14)
        return step([this] { m_editor.commitPos(m_screen, PosCommit::FromCommission); });
    const QList<QLineEdit *> chain {Text4, Text5, Text6, Text7, Text8, Text9, MaskEdBox1};
    const qsizetype at = chain.indexOf(qobject_cast<QLineEdit *>(watched));
    if (at < 0)
        return false;
    if (watched == MaskEdBox1)
        return step([this] { m_editor.commitCheque(m_screen); });
    chain[at + 1]->setFocus(Qt::OtherFocusReason);
    return true;
}

bool Form9::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusOut && (watched == Text1 || watched == Combo4 || watched == DTPicker2)) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // A message box or the combo's own list takes the focus for a moment only.
        if (!m_rendering && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
            && !static_cast<QWidget *>(watched)->isAncestorOf(QApplication::focusWidget())) {
            m_editor.editorLeft();
            static_cast<QWidget *>(watched)->hide();
        }
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == MSFlexGrid1)
        return gridKey(key);
    return overlayKey(watched, key);
}

} // namespace zepo::fuel
