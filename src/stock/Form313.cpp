#include "stock/Form313.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "stock/depot_reports.h"
#include "stock/requests.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_style.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zepo::stock {

namespace {

const QString warning = QStringLiteral("UYARI");

GridCell amountCell(Money m, int decimals = 4)
{
    return GridCell::money(m, decimals);
}

} // namespace

Form313::Form313(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(QStringLiteral("Form313"));
    setWindowTitle(QStringLiteral("DEPO İŞLEMLERİ"));
    applyFormBackColor(this, m_session);
    buildHeader();
    buildEntryPanel();
    bindKeys();

    QString error;
    m_mirror = readDepotStockIntegration(m_session.firmConnection, &error);
    if (!error.isEmpty())
        say(QStringLiteral("Depo Tabloları Bulunamadı!"), Icon::Critical, warning);
    const QDate day = today();
    DTPicker3->setDate(QDate(day.year(), day.month(), 1));
    DTPicker1->setDate(day);
    resize(1100, 650);
}

void Form313::buildHeader()
{
    Controls c(this);
    auto *outer = new QVBoxLayout(this);
    Text1 = c.edit(QStringLiteral("Text1"));
    Text2 = c.readOnly(QStringLiteral("Text2"));
    Text3 = c.readOnly(QStringLiteral("Text3"));
    Text19 = c.edit(QStringLiteral("Text19"));
    DTPicker3 = c.date(QStringLiteral("DTPicker3"));
    DTPicker1 = c.date(QStringLiteral("DTPicker1"));
    Commstlst = c.captionButton(QStringLiteral("Commstlst"), QStringLiteral("Stok Listesi"));
    refrr = new QPushButton(QStringLiteral("Yenile"), this);
    refrr->setObjectName(QStringLiteral("refrr"));
    outer->addLayout(
        formRows(this,
                 {
                     {{QStringLiteral("Depo Kodu"), Text1}, {QStringLiteral("Depo İsmi"), Text2}},
                     {{QStringLiteral("Depo Sorumlusu"), Text3},
                      {QStringLiteral("Stok Filtresi"), inOne(this, {Text19, Commstlst})}},
                     {{QStringLiteral("İlk Tarih"), DTPicker3},
                      {QStringLiteral("Son Tarih"), inOne(this, {DTPicker1, refrr})}},
                 }));

    auto *bar = new QHBoxLayout;
    auto button = [&](QPushButton *&b, const char *name, const QString &text) {
        b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b);
    };
    button(b1, "b1", QStringLiteral("Ara (F4)"));
    button(b2, "b2", QStringLiteral("Yeni (F5)"));
    button(b3, "b3", QStringLiteral("Düzelt (F6)"));
    button(b4, "b4", QStringLiteral("Sil (F7)"));
    button(FYAZ, "FYAZ", QStringLiteral("Fiş Yaz"));
    button(b5, "b5", QStringLiteral("Rapor"));
    bar->addStretch();
    button(b8, "b8", QStringLiteral("Kapat"));
    outer->addLayout(bar);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setScreenScale(m_session.screenScale);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    MSFlexGrid1->setColumns({
        GridColumn(QStringLiteral("Tarih"), 1200).showingDates(),
        GridColumn(QStringLiteral("İşlem"), 900),
        GridColumn(QStringLiteral("Fiş No"), 900).aligned(left),
        GridColumn(QStringLiteral("Kod"), 1400).aligned(left),
        GridColumn(QStringLiteral("Stok İsmi"), 3500).aligned(left),
        GridColumn(QStringLiteral("Açıklama"), 3000).aligned(left),
        GridColumn(QStringLiteral("Giren"), 1100).ofKind(GridKind::Money, 4),
        GridColumn(QStringLiteral("Çıkan"), 1100).ofKind(GridKind::Money, 4),
        GridColumn(QStringLiteral("Fiyat"), 1400).ofKind(GridKind::Money, 4),
        GridColumn(QStringLiteral("Tutar"), 1400).ofKind(GridKind::Money, m_session.amountDecimals),
        GridColumn(QString(), 0),
        GridColumn(QString(), 0),
        GridColumn(QString(), 0),
        GridColumn(QString(), 0),
        GridColumn(QString(), 0),
        GridColumn(QString(), 0),
    });
    outer->addWidget(MSFlexGrid1, 1);

    Text4 = c.readOnly(QStringLiteral("Text4"));
    Text5 = c.readOnly(QStringLiteral("Text5"));
    Text6 = c.readOnly(QStringLiteral("Text6"));
    outer->addLayout(formRows(this,
                              {{{QStringLiteral("Depoya Giren Miktar"), Text4},
                                {QStringLiteral("Depodan Çıkan Miktar"), Text5},
                                {QStringLiteral("Depodaki Mal Miktarı"), Text6}}}));

    Frame3 = c.panel(QStringLiteral("Frame3"), QStringLiteral("Rapor Tarihleri"));
    maskedbox3 = c.date(QStringLiteral("maskedbox3"), Frame3);
    MaskEdBox2 = c.date(QStringLiteral("MaskEdBox2"), Frame3);
    Frame3->setLayout(formRows(
        Frame3, {{{QStringLiteral("İlk Tarih"), maskedbox3}, {QStringLiteral("Son Tarih"), MaskEdBox2}}}));
    Frame3->hide();
    outer->addWidget(Frame3);
    paintOnFocus({Text1, Text19, DTPicker3, DTPicker1, maskedbox3, MaskEdBox2});

    connect(b1, &QPushButton::clicked, this, &Form313::pickWarehouse);
    connect(b2, &QPushButton::clicked, this, &Form313::NewDepotSlip);
    connect(b3, &QPushButton::clicked, this, &Form313::EditDepotLine);
    connect(b4, &QPushButton::clicked, this, &Form313::DeleteDepotLine);
    connect(b5, &QPushButton::clicked, this, [this] {
        maskedbox3->setDate(QDate());
        MaskEdBox2->setDate(DTPicker1->date());
        Frame3->show();
        maskedbox3->setFocus(Qt::OtherFocusReason);
    });
    connect(b8, &QPushButton::clicked, this, &Form313::closeScreen);
    connect(refrr, &QPushButton::clicked, this, &Form313::refresh);
    connect(Commstlst, &QPushButton::clicked, this, &Form313::pickStock);
    connect(FYAZ, &QPushButton::clicked, this, &Form313::PrintDepotSlip);
}

void Form313::buildEntryPanel()
{
    Controls c(this);
    Frame1 = c.panel(QStringLiteral("Frame1"));
    Label12 = c.boldCaption(QString(), QStringLiteral("Label12"), Frame1);
    MaskEdBox1 = c.date(QStringLiteral("MaskEdBox1"), Frame1);
    Text9 = c.edit(QStringLiteral("Text9"), Frame1);
    CMTMM = c.captionButton(QStringLiteral("CMTMM"), QStringLiteral("Sıradaki Fiş No"), Frame1);
    Combo1 = c.combo(QStringLiteral("Combo1"), false, Frame1);
    Combo1->addItems({depotSlipKindText(DepotSlipKind::Receipt), depotSlipKindText(DepotSlipKind::Issue)});
    Text8 = c.edit(QStringLiteral("Text8"), Frame1);
    MSFlexGrid2 = new Grid(Frame1);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setScreenScale(m_session.screenScale);
    MSFlexGrid2->setColumns({
        GridColumn(QStringLiteral("Kod"), 1400).editing(),
        GridColumn(QStringLiteral("Stok İsmi"), 2500).aligned(Qt::AlignLeft | Qt::AlignVCenter),
        GridColumn(QStringLiteral("Miktar"), 900).ofKind(GridKind::Money, 4).editing(),
        GridColumn(QStringLiteral("Fiyat"), 900).ofKind(GridKind::Money, 4).editing(),
        GridColumn(QStringLiteral("Tutar"), 1100).ofKind(GridKind::Money, 4).editing(),
        GridColumn(QString(), 0),
        GridColumn(QString(), 0),
        GridColumn(QString(), 0),
    });
    MSFlexGrid2->setEditable(true);
    STRSIL = new QPushButton(QStringLiteral("Satır Sil"), Frame1);
    STRSIL->setObjectName(QStringLiteral("STRSIL"));
    comkaydet = new QPushButton(QStringLiteral("KAYDET"), Frame1);
    comkaydet->setObjectName(QStringLiteral("comkaydet"));
    Command6 = new QPushButton(QStringLiteral("İPTAL"), Frame1);
    Command6->setObjectName(QStringLiteral("Command6"));
    for (QPushButton *b : {STRSIL, comkaydet, Command6})
        b->setFocusPolicy(Qt::NoFocus);

    auto *panel = new QVBoxLayout(Frame1);
    panel->addWidget(Label12);
    panel->addLayout(formRows(Frame1,
                              {{{QStringLiteral("Tarih"), MaskEdBox1},
                                {QStringLiteral("Fiş No"), inOne(Frame1, {Text9, CMTMM})},
                                {QStringLiteral("İşlem"), Combo1}},
                               {{QStringLiteral("Açıklama"), Text8, 5}}}));
    panel->addWidget(MSFlexGrid2, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {STRSIL, comkaydet, Command6})
        buttons->addWidget(b);
    buttons->addStretch();
    panel->addLayout(buttons);
    Frame1->hide();
    layout()->addWidget(Frame1);
    paintOnFocus({MaskEdBox1, Text9, Combo1, Text8});

    connect(MSFlexGrid2, &Grid::cellEdited, this, &Form313::entryEdited);
    connect(CMTMM, &QPushButton::clicked, this, &Form313::NextDepotSlipNumber);
    connect(STRSIL, &QPushButton::clicked, this, &Form313::removeEntryLine);
    connect(comkaydet, &QPushButton::clicked, this, &Form313::SaveDepotSlip);
    connect(Command6, &QPushButton::clicked, this, &Form313::closePanel);
}

void Form313::bindKeys()
{
    KeyTable &k = *m_keys;
    k.add({Text1}, {Qt::Key_Return}, [this] {
        if (!Text1->text().isEmpty())
            ShowDepotLedger(Text1->text());
    });
    k.add({Text1, MSFlexGrid1}, {Qt::Key_F4}, [this] { pickWarehouse(); });
    k.add({Text1, MSFlexGrid1}, {Qt::Key_F5}, [this] { NewDepotSlip(); });
    k.add({Text1, MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreen(); });
    k.add({Text1, MSFlexGrid1}, {Qt::Key_F9}, [] {});
    k.add({MSFlexGrid1}, {Qt::Key_F6}, [this] { EditDepotLine(); });
    k.add({MSFlexGrid1}, {Qt::Key_F7}, [this] { DeleteDepotLine(); });
    k.add({Text19}, {Qt::Key_F4}, [this] { pickStock(); });
    k.add({Text19}, {Qt::Key_Return}, [this] { refresh(); });
    k.add({DTPicker3, DTPicker1}, {Qt::Key_Return}, [this] { refresh(); });
    k.setEnterChain({MaskEdBox1, Text9, Combo1, Text8, MSFlexGrid2});
    k.add({MSFlexGrid2}, {Qt::Key_F4}, [this] {
        if (MSFlexGrid2->col() == Code)
            pickStock();
    });
    k.add({maskedbox3, MaskEdBox2}, {Qt::Key_Escape}, [this] {
        Frame3->hide();
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    });
    k.add({maskedbox3}, {Qt::Key_Return}, [this] {
        if (maskedbox3->date().isValid())
            MaskEdBox2->setFocus(Qt::OtherFocusReason);
    });
    k.add({MaskEdBox2}, {Qt::Key_Return}, [this] { PrintDepotLedger(); });
}

void Form313::applyArguments(const ScreenArgs &arguments)
{
    const DepotLedgerRequest *request = requestOf<DepotLedgerRequest>(arguments);
    if (!request)
        return;
    closePanel();
    Text19->setText(request->stockCode);
    ShowDepotLedger(request->warehouseCode);
}

void Form313::clearDepotScreen()
{
    for (QLineEdit *box : {Text1, Text2, Text3, Text4, Text5, Text6})
        box->clear();
    MSFlexGrid1->setRows({});
    m_ledger.clear();
    m_loaded = false;
}

void Form313::ShowDepotLedger(const QString &code)
{
    QString error;
    const std::optional<DepotCard> card = loadDepotCard(m_session.firmConnection, code, &error);
    clearDepotScreen();
    if (!card) {
        if (!error.isEmpty())
            say(QStringLiteral("Depo Kartı Okunamadı!\n") + error, Icon::Critical, warning);
        return;
    }
    m_card = *card;
    Text1->setText(card->code);
    Text2->setText(card->name);
    Text3->setText(card->keeper);
    m_loaded = true;
    const DepotLedger ledger = depotLedger(m_session.firmConnection, card->code, DTPicker3->date(),
                                           DTPicker1->date(), Text19->text());
    if (!ledger.ok()) {
        say(QStringLiteral("Depo Hareketleri Okunamadı!\n") + ledger.error, Icon::Critical, warning);
        return;
    }
    Text19->setText(ledger.stockFilter);
    m_ledger = ledger.lines;
    QList<GridRow> rows;
    rows.reserve(m_ledger.size());
    for (const DepotLedgerLine &l : std::as_const(m_ledger)) {
        const bool in = l.direction == DepotDirection::In;
        rows << GridRow {GridCell(l.date.toString(QStringLiteral("dd/MM/yyyy")), l.date),
                         in ? QStringLiteral("Giriş") : QStringLiteral("Çıkış"),
                         l.documentNo,
                         l.stockCode,
                         l.stockName,
                         l.description,
                         in ? amountCell(l.quantity) : GridCell(),
                         in ? GridCell() : amountCell(l.quantity),
                         amountCell(l.price),
                         amountCell(l.amountIn + l.amountOut, m_session.amountDecimals),
                         l.code,
                         l.amountOut.toPlainString(),
                         l.amountIn.toPlainString(),
                         l.price.toPlainString(),
                         QString(),
                         QString::number(l.postingNo)};
    }
    MSFlexGrid1->setRows(std::move(rows));
    if (!m_ledger.isEmpty())
        MSFlexGrid1->setRow(MSFlexGrid1->rows() - 1);
    Text4->setText(ledger.in.toPlainString());
    Text5->setText(ledger.out.toPlainString());
    Text6->setText((ledger.in - ledger.out).toPlainString());
    Text1->setFocus(Qt::OtherFocusReason);
}

void Form313::refresh()
{
    ShowDepotLedger(Text1->text());
}

const DepotLedgerLine *Form313::selectedLine() const
{
    const int row = MSFlexGrid1->row();
    return row >= 1 && row <= m_ledger.size() ? &m_ledger[row - 1] : nullptr;
}

void Form313::NewDepotSlip()
{
    if (m_session.firmLocked == 1 || !m_loaded || Text1->text().isEmpty() || m_session.rightMovements != 1)
        return;
    m_corrected.reset();
    MSFlexGrid2->setAppendsRows(true);
    resetEntryGrid();
    Text9->clear();
    Text8->clear();
    Combo1->setCurrentIndex(int(DepotSlipKind::Receipt));
    openPanel(QStringLiteral("YENİ KAYIT"));
}

void Form313::EditDepotLine()
{
    const DepotLedgerLine *line = selectedLine();
    if (Text1->text().isEmpty() || !line || m_corrected || m_session.firmLocked == 1 || line->fromInvoice())
        return;
    const DepotLineCode::Parts parts = DepotLineCode::split(line->code);
    m_corrected = DepotLineKey {parts.ok ? parts.postingNo : line->postingNo, m_card.code, line->stockCode};
    MSFlexGrid2->setAppendsRows(false);
    m_writing = true;
    MSFlexGrid2->setRows({GridRow {line->stockCode, line->stockName, amountCell(line->quantity),
                                   amountCell(line->price), amountCell(line->amountIn + line->amountOut)}});
    m_writing = false;
    Combo1->setCurrentIndex(
        int(line->direction == DepotDirection::In ? DepotSlipKind::Receipt : DepotSlipKind::Issue));
    Text9->setText(line->documentNo);
    Text8->setText(line->description);
    openPanel(QStringLiteral("DÜZELTME"));
    MaskEdBox1->setDate(line->date);
}

void Form313::openPanel(const QString &caption)
{
    Label12->setText(caption);
    MaskEdBox1->setDate(today());
    Frame1->show();
    MaskEdBox1->setFocus(Qt::OtherFocusReason);
    MaskEdBox1->selectAll();
}

void Form313::closePanel()
{
    Frame1->hide();
    m_corrected.reset();
}

void Form313::resetEntryGrid()
{
    m_writing = true;
    MSFlexGrid2->setRows({GridRow()});
    m_writing = false;
    MSFlexGrid2->setRow(1);
    MSFlexGrid2->setCol(Code);
}

void Form313::entryEdited(int row, int col)
{
    if (m_writing)
        return;
    if (col == Code) {
        // After the grid has moved on from the closed editor: the item decides the next cell.
        QMetaObject::invokeMethod(
            this, [this, row] { AddSlipItem(MSFlexGrid2->text(row, Code)); }, Qt::QueuedConnection);
        return;
    }
    auto money = [&](int c) { return Money::fromVariant(MSFlexGrid2->value(row, c)).value_or(Money()); };
    m_writing = true;
    if (col == Quantity || col == Price)
        MSFlexGrid2->setCell(row, Amount, amountCell(money(Quantity) * money(Price)));
    else if (col == Amount && money(Quantity) > Money())
        MSFlexGrid2->setCell(row, Price, amountCell(money(Amount) / money(Quantity)));
    m_writing = false;
}

void Form313::AddSlipItem(const QString &text)
{
    const SlipItem item = findSlipItem(m_session.firmConnection, text.trimmed());
    if (!item.error.isEmpty())
        say(QStringLiteral("Stok Kartı Okunamadı!\n") + item.error, Icon::Critical, warning);
    const int row = MSFlexGrid2->row();
    if (!item.found) {
        if (Frame1->isVisible()) {
            m_writing = true;
            MSFlexGrid2->setText(row, Code, QString());
            m_writing = false;
            Text8->clear();
            MSFlexGrid2->setCol(Code);
            MSFlexGrid2->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    if (!Frame1->isVisible()) {
        Text19->setText(item.stockCode);
        refresh();
        return;
    }
    m_writing = true;
    MSFlexGrid2->setText(row, Code, item.stockCode);
    MSFlexGrid2->setText(row, Name, item.stockName);
    if (item.quantity)
        MSFlexGrid2->setCell(row, Quantity, amountCell(*item.quantity));
    if (item.price)
        MSFlexGrid2->setCell(row, Price, amountCell(*item.price));
    m_writing = false;
    entryEdited(row, Quantity);
    MSFlexGrid2->setCol(Quantity);
    MSFlexGrid2->setFocus(Qt::OtherFocusReason);
}

void Form313::removeEntryLine()
{
    if (MSFlexGrid2->rows() <= 2)
        return;
    if (!askYes(QStringLiteral("SEÇİLEN SATIR SİLİNECEKTİR! ONAYLIYOR MUSUNUZ ?"), Answer::No, Icon::Warning,
                warning))
        return;
    MSFlexGrid2->removeRow(MSFlexGrid2->row());
}

void Form313::NextDepotSlipNumber()
{
    QString error;
    const QString next = stock::NextDepotSlipNumber(m_session.firmConnection, &error);
    if (!error.isEmpty())
        say(QStringLiteral("Fiş Numarası Okunamadı!\n") + error, Icon::Critical, warning);
    else
        Text9->setText(next);
    Text9->setFocus(Qt::OtherFocusReason);
}

void Form313::SaveDepotSlip()
{
    DepotSlip slip;
    slip.warehouseCode = Text1->text();
    slip.warehouseName = Text2->text();
    slip.date = MaskEdBox1->date();
    slip.number = Text9->text();
    slip.kind
        = Combo1->currentIndex() == int(DepotSlipKind::Issue) ? DepotSlipKind::Issue : DepotSlipKind::Receipt;
    slip.note = Text8->text();
    slip.corrected = m_corrected;
    auto money
        = [&](int row, int c) { return Money::fromVariant(MSFlexGrid2->value(row, c)).value_or(Money()); };
    for (int row = 1; row < MSFlexGrid2->rows(); ++row)
        slip.lines << DepotSlipLine {MSFlexGrid2->text(row, Code), MSFlexGrid2->text(row, Name),
                                     money(row, Quantity), money(row, Price), money(row, Amount)};
    DepotSaveOptions options;
    options.mirror = m_mirror;
    const DepotSlipOutcome o = stock::SaveDepotSlip(stockSessionOf(m_session), slip, options);
    if (!o.message.isEmpty())
        say(o.message, o.icon, o.kind == DepotSlipOutcome::Kind::Failed ? warning : QString());
    if (o.focus == DepotSlipOutcome::Focus::Number) {
        Text9->setFocus(Qt::OtherFocusReason);
    } else if (o.focus == DepotSlipOutcome::Focus::Cell) {
        MSFlexGrid2->setRow(o.row);
        MSFlexGrid2->setCol(o.column);
        MSFlexGrid2->setFocus(Qt::OtherFocusReason);
    }
    if (!o.saved())
        return;
    closePanel();
    refresh();
}

void Form313::DeleteDepotLine()
{
    if (stock::DeleteDepotLine(stockSessionOf(m_session), m_loaded, m_card.code, selectedLine())
        == DepotLineDeleteOutcome::Deleted)
        refresh();
}

void Form313::PrintDepotSlip()
{
    const DepotLedgerLine *line = selectedLine();
    if (!m_loaded || !line)
        return;
    const DepotSlipPrint print = depotSlipPrintRows(m_session.firmConnection, m_card, *line);
    if (!print.ok()) {
        say(QStringLiteral("Rapor Hazırlanamadı!\n") + print.error, Icon::Critical, warning);
        return;
    }
    Frame3->hide();
    printDepotReport(m_session.firmName, QStringLiteral("depofis"), print.rows);
}

void Form313::PrintDepotLedger()
{
    const QDate from = maskedbox3->date();
    const QDate to = MaskEdBox2->date();
    if (!from.isValid() || !to.isValid() || from > to)
        return;
    const QList<QVariantMap> rows = depotLedgerPrintRows(m_card, m_ledger, from, to, ToMoney(Text6->text()));
    Frame3->hide();
    printDepotReport(m_session.firmName, QStringLiteral("depohareket"), rows);
}

void Form313::pickWarehouse()
{
    ScreenRegistry::instance().show(QStringLiteral("Form312"), {},
                                    replyTo<QString>(this, [this](const QString &code) {
                                        Text19->clear();
                                        ShowDepotLedger(code);
                                    }));
}

void Form313::pickStock()
{
    ScreenRegistry::instance().show(
        QStringLiteral("Form187"), {},
        replyTo<QString>(this, [this](const QString &code) { AddSlipItem(code); }));
}

void Form313::closeScreen()
{
    closeScreenLater(this);
}

} // namespace zepo::stock
