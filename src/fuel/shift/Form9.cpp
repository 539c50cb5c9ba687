#include "fuel/shift/Form9.h"

#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "fuel/shift/voucher_prints_panel.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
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
    keys.add({MSFlexGrid1}, {Qt::Key_F5}, word(u"yeni"_s));
    keys.add({MSFlexGrid1}, {Qt::Key_F6}, word(u"duzelt"_s));
    keys.add({MSFlexGrid1}, {Qt::Key_F7}, word(u"sil"_s));
    keys.add({MSFlexGrid1}, {Qt::Key_F9}, word(u"yaz"_s));
    keys.add({MSFlexGrid1}, {Qt::Key_PageUp}, word(u"kayit"_s));
}

void Form9::RunShiftCommand(const QString &word)
{
    run([this, word](const ShiftScreenContext &ctx) { fuel::RunShiftCommand(ctx, m_screen, word); });
}

void Form9::run(const std::function<void(const ShiftScreenContext &)> &command)
{
    pull();
    m_screen.focus = ShiftFocus::Unchanged;
    command({m_session, m_definitions, m_work});
    render();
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

} // namespace zepo::fuel
