#include "stock/Form327.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "shell/requests.h"
#include "stock/count/count_exchange.h"
#include "ui/flow_layout.h"
#include "ui/form_background.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/money_box.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zepo::stock {

namespace {

const QString warning = QStringLiteral("Uyarı");

enum PanelButton {
    Analysis,
    Uncounted,
    Price,
    DeleteIdle,
    AnalysisPrint,
    PrintCount,
    DeleteCount,
    ClosePanel
};

QComboBox *groupList(QWidget *parent, const QString &name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setMinimumWidth(120);
    return c;
}

} // namespace

Form327::Form327(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(QStringLiteral("Form327"));
    setWindowTitle(QStringLiteral("MAL SAYIM İŞLEMLERİ"));
    applyFormBackColor(this, m_session);
    build();
    start();
    resize(1100, 650);
}

void Form327::build()
{
    auto *outer = new QVBoxLayout(this);
    // Its groups go on in a second line on a narrow screen.
    auto *bar = new FlowLayout;
    // Without its picture the button would show nothing at all.
    Command1 = pictureButton(this, QStringLiteral("Command1"), QStringLiteral("bul.ico"),
                             QStringLiteral("Sayım Listesi"));
    Command2 = pictureButton(this, QStringLiteral("Command2"), QStringLiteral("yazdir.ico"),
                             QStringLiteral("SAYIM EKRANINI YAZDIR"));
    command4 = pictureButton(this, QStringLiteral("command4"), QStringLiteral("kaydet.ico"),
                             QStringLiteral("SAYIMI KAYDET"));
    Command3 = pictureButton(this, QStringLiteral("Command3"), QStringLiteral("kapat.ico"),
                             QStringLiteral("ÇIKIŞ"));
    for (QToolButton *b : {Command1, Command2, command4, Command3}) {
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b);
    }
    bar->addSpacing(20);
    auto *context = new QGridLayout;
    context->addWidget(new QLabel(QStringLiteral("SAYIM TARİHİ"), this), 0, 0);
    DTPicker1 = new QDateEdit(this);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    context->addWidget(DTPicker1, 1, 0);
    context->addWidget(new QLabel(QStringLiteral("DEPO"), this), 0, 1);
    Combo5 = new QComboBox(this);
    Combo5->setObjectName(QStringLiteral("Combo5"));
    Combo5->setMinimumWidth(120);
    context->addWidget(Combo5, 1, 1);
    Label8 = new QLabel(CountPlace::centralCode(), this);
    Label8->setObjectName(QStringLiteral("Label8"));
    context->addWidget(Label8, 2, 1);
    bar->addLayout(context);

    auto *frame1 = new QFrame(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setFrameShape(QFrame::StyledPanel);
    auto *quick = new QGridLayout(frame1);
    auto *quickTitle = new QLabel(QStringLiteral("HIZLI SAYIM GİRİŞİ"), frame1);
    quickTitle->setStyleSheet(QStringLiteral("font-weight: bold;"));
    quick->addWidget(quickTitle, 0, 0, 1, 2);
    quick->addWidget(new QLabel(QStringLiteral("BARKOD"), frame1), 1, 0);
    quick->addWidget(new QLabel(QStringLiteral("MİKTARI"), frame1), 1, 1);
    Text2 = new QLineEdit(frame1);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setMinimumWidth(200);
    Text3 = new QLineEdit(frame1);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setAccessibleName(QStringLiteral("MİKTARI"));
    // Added to the item's count: a minus takes a miscount back.
    holdToAmountRule(Text3, 4, true);
    quick->addWidget(Text2, 2, 0);
    quick->addWidget(Text3, 2, 1);
    bar->addWidget(frame1);

    auto *tools = new QGridLayout;
    Command6 = new QPushButton(QStringLiteral("YENİLE"), this);
    Command6->setObjectName(QStringLiteral("Command6"));
    Combo1 = groupList(this, QStringLiteral("Combo1"));
    Combo2 = groupList(this, QStringLiteral("Combo2"));
    Combo3 = groupList(this, QStringLiteral("Combo3"));
    tools->addWidget(new QLabel(QStringLiteral("GRUP1"), this), 0, 0);
    tools->addWidget(new QLabel(QStringLiteral("GRUP2"), this), 0, 1);
    tools->addWidget(new QLabel(QStringLiteral("GRUP3"), this), 0, 2);
    tools->addWidget(Combo1, 1, 0);
    tools->addWidget(Combo2, 1, 1);
    tools->addWidget(Combo3, 1, 2);
    tools->addWidget(Command6, 1, 3);
    Text8 = new QLineEdit(this);
    Text8->setObjectName(QStringLiteral("Text8"));
    Text8->setToolTip(QStringLiteral("Excel Dosya Konumu"));
    Command10 = new QPushButton(QStringLiteral("EXCEL'DEN VERİ AL"), this);
    Command10->setObjectName(QStringLiteral("Command10"));
    Command11 = new QPushButton(QStringLiteral("EL TERMİNALİNE STOKLARI AKTAR"), this);
    Command11->setObjectName(QStringLiteral("Command11"));
    Command5 = new QPushButton(QStringLiteral("SATIR SİL"), this);
    Command5->setObjectName(QStringLiteral("Command5"));
    tools->addWidget(Text8, 2, 0, 1, 2);
    tools->addWidget(Command10, 2, 2);
    tools->addWidget(Command11, 2, 3);
    tools->addWidget(Command5, 0, 3);
    for (QPushButton *b : {Command5, Command6, Command10, Command11})
        b->setFocusPolicy(Qt::NoFocus);
    bar->addLayout(tools);
    bar->addStretch();
    outer->addLayout(bar);

    MSHFlexGrid1 = new Grid(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setScreenScale(m_session.screenScale);
    const int places = m_session.amountDecimals;
    MSHFlexGrid1->setColumns({
        GridColumn(QStringLiteral("Kodu"), 2000).aligned(Qt::AlignLeft | Qt::AlignVCenter),
        GridColumn(QStringLiteral("Barkodu"), 2000).aligned(Qt::AlignLeft | Qt::AlignVCenter),
        GridColumn(QStringLiteral("Stok İsmi"), 4000).scaled(),
        GridColumn(QStringLiteral("Mevcut"), 1600).ofKind(GridKind::Money, places),
        GridColumn(QStringLiteral("Sayım"), 1600).ofKind(GridKind::Money, places).editing(),
        GridColumn(QStringLiteral("Fark"), 1600).ofKind(GridKind::Money, places),
        GridColumn(QString(), 0),
        GridColumn(QString(), 0),
    });
    MSHFlexGrid1->setEditable(true);
    outer->addWidget(MSHFlexGrid1, 1);

    Frame3 = new QFrame(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setFrameShape(QFrame::StyledPanel);
    auto *panel = new QVBoxLayout(Frame3);
    auto *head = new QHBoxLayout;
    auto *panelTitle = new QLabel(QStringLiteral("Sayım Listesi"), Frame3);
    panelTitle->setStyleSheet(QStringLiteral("font-weight: bold;"));
    head->addWidget(panelTitle);
    head->addWidget(new QLabel(QStringLiteral("Sayım Tarihini Seçin"), Frame3));
    Combo4 = new QComboBox(Frame3);
    Combo4->setObjectName(QStringLiteral("Combo4"));
    Combo4->setMinimumWidth(110);
    head->addWidget(Combo4);
    Label9 = new QLabel(Frame3);
    Label9->setObjectName(QStringLiteral("Label9"));
    head->addWidget(Label9);
    Combo6 = groupList(Frame3, QStringLiteral("Combo6"));
    Combo7 = groupList(Frame3, QStringLiteral("Combo7"));
    Combo8 = groupList(Frame3, QStringLiteral("Combo8"));
    const QString groupNames[]
        = {QStringLiteral("Grup-1"), QStringLiteral("Grup-2"), QStringLiteral("Grup-3")};
    QComboBox *panelGroupLists[] = {Combo6, Combo7, Combo8};
    for (int i = 0; i < 3; ++i) {
        head->addWidget(new QLabel(groupNames[i], Frame3));
        head->addWidget(panelGroupLists[i]);
    }
    Check1 = new QCheckBox(QStringLiteral("Sadece Fark Olanlar"), Frame3);
    Check1->setObjectName(QStringLiteral("Check1"));
    head->addWidget(Check1);
    head->addStretch();
    panel->addLayout(head);
    MSHFlexGrid2 = new Grid(Frame3);
    MSHFlexGrid2->setObjectName(QStringLiteral("MSHFlexGrid2"));
    MSHFlexGrid2->setScreenScale(m_session.screenScale);
    MSHFlexGrid2->setColumns({
        GridColumn(QStringLiteral("Kod"), 2000).aligned(Qt::AlignLeft | Qt::AlignVCenter),
        GridColumn(QStringLiteral("Barkod-1"), 2000).aligned(Qt::AlignLeft | Qt::AlignVCenter),
        GridColumn(QStringLiteral("Stok İsmi"), 4000).scaled(),
        GridColumn(QStringLiteral("Mevcut"), 1500).ofKind(GridKind::Money, places),
        GridColumn(QStringLiteral("Sayılan"), 1500).ofKind(GridKind::Money, places),
        GridColumn(QStringLiteral("Fark"), 1500).ofKind(GridKind::Money, places),
        GridColumn(QString(), 0),
        GridColumn(QString(), 0),
    });
    panel->addWidget(MSHFlexGrid2, 1);
    auto *foot = new QHBoxLayout;
    const char *const texts[] = {"DETAYLI SAYIM ANALİZİ",
                                 "SAYILMAYAN ÜRÜNLERİ YAZDIR",
                                 "SAYIMI MALİYETLENDİR",
                                 "SAYILMAYAN VE HAREKETSİZ ÜRÜNLERİN STOK KARTLARINI SİL !",
                                 "SAYIM ANALİZİ YAP",
                                 "SEÇİLEN SAYIMI YAZDIR",
                                 "SAYIMI SİL",
                                 "ÇIKIŞ"};
    for (int i = 0; i < 8; ++i) {
        PanelButtons[i] = new QPushButton(QString::fromUtf8(texts[i]), Frame3);
        PanelButtons[i]->setObjectName(QStringLiteral("PanelCommand%1").arg(i + 1));
        PanelButtons[i]->setFocusPolicy(Qt::NoFocus);
        foot->addWidget(PanelButtons[i]);
    }
    foot->addStretch();
    foot->addWidget(new QLabel(QStringLiteral("Toplam Sayım Açığı"), Frame3));
    Text5 = new QLineEdit(Frame3);
    Text5->setObjectName(QStringLiteral("Text5"));
    Text5->setReadOnly(true);
    Text5->setMinimumWidth(110);
    foot->addWidget(Text5);
    foot->addWidget(new QLabel(QStringLiteral("Toplam Sayım Fazlası"), Frame3));
    Text6 = new QLineEdit(Frame3);
    Text6->setObjectName(QStringLiteral("Text6"));
    Text6->setReadOnly(true);
    Text6->setMinimumWidth(110);
    foot->addWidget(Text6);
    panel->addLayout(foot);
    Frame3->hide();
    outer->addWidget(Frame3, 1);
    paintOnFocus({Text2, Text3});

    connect(Command1, &QToolButton::clicked, this, &Form327::openCountList);
    connect(Command2, &QToolButton::clicked, this, &Form327::printScreen);
    connect(command4, &QToolButton::clicked, this, &Form327::save);
    connect(Command3, &QToolButton::clicked, this, &Form327::closeScreen);
    connect(Command5, &QPushButton::clicked, this, &Form327::deleteRow);
    connect(Command6, &QPushButton::clicked, this, &Form327::loadStockList);
    connect(Command10, &QPushButton::clicked, this, &Form327::importWorkbook);
    connect(Command11, &QPushButton::clicked, this,
            [this] { ExportStockCodesForTerminal(m_session.firmConnection); });
    connect(Combo5, &QComboBox::currentIndexChanged, this, &Form327::placeChosen);
    connect(Combo4, &QComboBox::activated, this, &Form327::showCount);
    connect(MSHFlexGrid1, &Grid::cellEdited, this, &Form327::countEdited);

    const auto chosenWithRows = [this] { return chosenDate().isValid() && !m_saved.rows.isEmpty(); };
    connect(PanelButtons[Analysis], &QPushButton::clicked, this, [this] {
        ExportCountAnalysisToExcel(m_session.firmConnection, chosenDate(), m_saved, Check1->isChecked(),
                                   m_session.amountDecimals);
    });
    connect(PanelButtons[Uncounted], &QPushButton::clicked, this, [this, chosenWithRows] {
        if (!chosenWithRows())
            return;
        QStringList counted;
        for (const SavedCountRow &r : std::as_const(m_saved.rows))
            counted << r.code;
        QString error;
        const QList<QVariantMap> rows = uncountedPrintRows(m_session.firmConnection, place(), chosenDate(),
                                                           panelGroups(), counted, &error);
        if (!error.isEmpty()) {
            say(QStringLiteral("Sayılmayan Ürünler Okunamadı!\n") + error, Icon::Critical, warning);
            return;
        }
        printCountRows(m_session.firmName, QStringLiteral("salis"), QStringLiteral("sayimlst2"), rows);
    });
    connect(PanelButtons[Price], &QPushButton::clicked, this, [this, chosenWithRows] {
        if (chosenWithRows())
            PriceStockCount(stockSessionOf(m_session), place(), chosenDate(), m_saved);
    });
    connect(PanelButtons[DeleteIdle], &QPushButton::clicked, this, [this, chosenWithRows] {
        if (!chosenWithRows())
            return;
        QStringList counted;
        for (const SavedCountRow &r : std::as_const(m_saved.rows))
            counted << r.code;
        DeleteUncountedIdleCards(stockSessionOf(m_session), chosenDate(), counted);
    });
    connect(PanelButtons[AnalysisPrint], &QPushButton::clicked, this, [this] {
        if (!m_saved.rows.isEmpty())
            printCountRows(m_session.firmName, QStringLiteral("satis"), QStringLiteral("sayim"),
                           countAnalysisPrintRows(chosenDate(), m_saved, Check1->isChecked()));
    });
    connect(PanelButtons[PrintCount], &QPushButton::clicked, this, [this, chosenWithRows] {
        if (chosenWithRows())
            printCountRows(m_session.firmName, QStringLiteral("salis"), QStringLiteral("sayimlst"),
                           savedCountPrintRows(m_saved));
    });
    connect(PanelButtons[DeleteCount], &QPushButton::clicked, this, [this] {
        if (chosenDate().isValid()
            && DeleteStockCount(stockSessionOf(m_session), place(), chosenDate()) == CountOutcome::Done)
            openCountList();
    });
    connect(PanelButtons[ClosePanel], &QPushButton::clicked, this, [this] {
        Frame3->hide();
        Text2->setFocus();
    });

    m_keys->add({Text2}, {Qt::Key_Return, Qt::Key_Enter}, [this] {
        if (!Text2->text().isEmpty())
            addCountedItem();
    });
    m_keys->add({Text2}, {Qt::Key_F4}, [this] {
        ScreenRegistry::instance().show(QStringLiteral("Form187"), {},
                                        replyTo<QString>(this, [this](const QString &code) {
                                            Text2->setText(code);
                                            addCountedItem();
                                        }));
    });
    m_keys->add({Text3}, {Qt::Key_Return, Qt::Key_Enter}, [this] { addCountedQuantity(); });
    m_keys->add({Text2, Text3, MSHFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreen(); });
}

void Form327::start()
{
    const QDate today = stockSessionOf(m_session).today;
    DTPicker1->setDate(today);
    const CountScreenStart s = countScreenStart(m_session.firmConnection, today);
    Combo5->blockSignals(true);
    Combo5->addItem(CountPlace::centralCode(), CountPlace::centralCode());
    for (const auto &[code, name] : s.warehouses)
        Combo5->addItem(code, name);
    Combo5->blockSignals(false);
    QComboBox *lists[3][2] = {{Combo1, Combo6}, {Combo2, Combo7}, {Combo3, Combo8}};
    for (int g = 0; g < 3; ++g)
        for (QComboBox *c : lists[g]) {
            c->addItem(QString());
            c->addItems(s.groups[g]);
        }
    m_blind = s.blind;
    if (m_blind) {
        MSHFlexGrid1->setColWidth(Book, 0);
        MSHFlexGrid1->setColWidth(Difference, 0);
    }
    if (s.countedYesterday
        && askYes(QStringLiteral("Dün Tarihli Sayım Yapılmıştır. Sayıma Devam Etmek İstiyor Musunuz?"),
                  Answer::No, Icon::Warning, warning)) {
        DTPicker1->setDate(today.addDays(-1));
        Combo5->setCurrentIndex(0);
        Combo5->setEnabled(false);
    }
}

void Form327::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Text2->setFocus();
    auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (m_sized || !frame || !frame->mdiArea())
        return;
    m_sized = true;
    const QSize area = frame->mdiArea()->viewport()->size();
    frame->setGeometry(0, 0, area.width(), area.height());
}

CountPlace Form327::place() const
{
    if (Combo5->currentIndex() <= 0)
        return {};
    return {Combo5->currentText(), Label8->text()};
}

void Form327::placeChosen()
{
    const QString name = Combo5->currentData().toString();
    if (!name.isEmpty())
        Label8->setText(name);
}

void Form327::addCountedItem()
{
    const CountList::AddOutcome added
        = m_list.addItem(stockSessionOf(m_session), place(), DTPicker1->date(), Text2->text());
    if (added.kind == CountList::Added::Failed) {
        say(QStringLiteral("Stok Okunamadı!\n") + added.error, Icon::Critical, warning);
        return;
    }
    if (!added.took()) {
        Text2->clear();
        return;
    }
    // The place stays as it was once a row is in.
    Combo5->setEnabled(false);
    if (added.kind == CountList::Added::Added) {
        showRows();
        Text3->clear();
    }
    MSHFlexGrid1->setRow(m_list.current() + 1);
    Text3->setFocus();
}

void Form327::addCountedQuantity()
{
    if (!m_list.addQuantity(Text3->text()))
        return;
    showRow(m_list.current());
    Text2->clear();
    Text3->clear();
    Text2->setFocus();
}

void Form327::countEdited(int row, int col)
{
    if (col != Counted || row < 1 || row > m_list.rows().size())
        return;
    m_list.setCounted(row - 1, MSHFlexGrid1->text(row, Counted));
    showRow(row - 1);
}

void Form327::showRows()
{
    QList<GridRow> rows;
    rows.reserve(m_list.rows().size());
    for (int i = 0; i < m_list.rows().size(); ++i)
        rows.append(
            GridRow {QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString()});
    MSHFlexGrid1->setRows(std::move(rows));
    for (int i = 0; i < m_list.rows().size(); ++i)
        showRow(i);
}

void Form327::showRow(int index)
{
    if (index < 0 || index >= m_list.rows().size())
        return;
    const CountRow &r = m_list.rows()[index];
    const int places = m_session.amountDecimals;
    const auto amount = [places](Money m) { return GridCell(m.format(places), QVariant::fromValue(m)); };
    const int row = index + 1;
    MSHFlexGrid1->setText(row, Code, r.code);
    MSHFlexGrid1->setText(row, Barcode, r.barcode);
    MSHFlexGrid1->setText(row, Name, r.name);
    MSHFlexGrid1->setCell(row, Book, amount(r.book));
    MSHFlexGrid1->setCell(row, Counted, r.counted ? amount(*r.counted) : GridCell());
    MSHFlexGrid1->setCell(row, Difference, r.counted ? amount(r.difference()) : GridCell());
}

void Form327::loadStockList()
{
    if (!askYes(
            QStringLiteral("Ekrandaki Sayım İptal Edilip, Ekrana Stok Listesi Getirilecektir!!! Devam Etmek "
                           "İstiyor Musunuz?"),
            Answer::No, Icon::Warning, warning)) {
        Text2->setFocus();
        return;
    }
    const StockGroupFilter groups {Combo1->currentText(), Combo2->currentText(), Combo3->currentText()};
    const CountStockList l = loadStockListForCount(m_session.firmConnection, place(), DTPicker1->date(),
                                                   groups, MSHFlexGrid1->col() == Code);
    if (!l.ok()) {
        say(QStringLiteral("Stok Listesi Okunamadı!\n") + l.error, Icon::Critical, warning);
        return;
    }
    m_list.replace(l.rows);
    showRows();
}

void Form327::deleteRow()
{
    const int row = MSHFlexGrid1->row();
    if (row < 1 || row > m_list.rows().size() || m_list.rows()[row - 1].code.isEmpty())
        return;
    if (askYes(QStringLiteral("Seçilen Satır Silinecektir! Devam Etmek İstiyor Musunuz?"), Answer::No,
               Icon::Warning, warning)) {
        m_list.removeRow(row - 1);
        MSHFlexGrid1->removeRow(row);
    }
    Text2->setFocus();
}

void Form327::importWorkbook()
{
    if (Text8->text().trimmed().isEmpty()) {
        FileFinderPreset finder;
        finder.fileFinderMode = QStringLiteral("SAYIM");
        finder.note = QStringLiteral("Sadece XLS, XLSX Dosyalarını Görüntüler.");
        ScreenRegistry::instance().show(QStringLiteral("Form33"), finder,
                                        replyTo<ChosenFile>(this, [this](const ChosenFile &chosen) {
                                            if (chosen.path.isEmpty())
                                                return;
                                            Text8->setText(chosen.path);
                                            importWorkbook();
                                        }));
        return;
    }
    ImportCountFromExcel(stockSessionOf(m_session), place(), DTPicker1->date(), m_list,
                         Text8->text().trimmed());
    if (!m_list.isEmpty())
        Combo5->setEnabled(false);
    showRows();
}

void Form327::printScreen()
{
    printCountRows(m_session.firmName, QStringLiteral("salis"), QStringLiteral("sayimlst"),
                   countListPrintRows(m_list.rows()));
}

void Form327::save()
{
    if (SaveStockCount(stockSessionOf(m_session), place(), DTPicker1->date(), m_list) != CountOutcome::Done)
        return;
    m_list.clear();
    MSHFlexGrid1->clear();
    Text2->setFocus();
}

void Form327::closeScreen()
{
    if (m_closing
        || !askYes(QStringLiteral("Sayım Ekranından Çıkacaksınız! Onaylıyor Musunuz?"), Answer::No,
                   Icon::Warning, warning))
        return;
    m_closing = true;
    closeScreenLater(this);
}

QDate Form327::chosenDate() const
{
    return QDate::fromString(Combo4->currentText(), QStringLiteral("dd/MM/yyyy"));
}

StockGroupFilter Form327::panelGroups() const
{
    return {Combo6->currentText(), Combo7->currentText(), Combo8->currentText()};
}

void Form327::openCountList()
{
    MSHFlexGrid2->clear();
    m_saved = {};
    DTPicker1->setDate(stockSessionOf(m_session).today);
    Label9->setText(Label8->text());
    Text5->clear();
    Text6->clear();
    Combo4->clear();
    QString error;
    for (const QDate &d : countDates(m_session.firmConnection, place(), &error))
        Combo4->addItem(countDateText(d));
    Combo4->setCurrentIndex(-1);
    Frame3->show();
}

void Form327::showCount()
{
    Label9->setText(Label8->text());
    m_saved = ShowStockCountList(m_session.firmConnection, place(), chosenDate());
    const int places = m_session.amountDecimals;
    const auto amount = [places](Money m) { return GridCell(m.format(places), QVariant::fromValue(m)); };
    QList<GridRow> rows;
    rows.reserve(m_saved.rows.size());
    for (const SavedCountRow &r : std::as_const(m_saved.rows))
        rows.append(GridRow {r.code, r.barcode, r.name, amount(r.book), amount(r.counted),
                             amount(r.difference), QString::number(r.postingNo), QString()});
    MSHFlexGrid2->setRows(std::move(rows));
    Text5->setText(m_saved.shortage.format(places));
    Text6->setText(m_saved.surplus.format(places));
}

} // namespace zepo::stock
