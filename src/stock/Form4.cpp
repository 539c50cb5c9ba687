#include "stock/Form4.h"

#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "stock/item_movement_delete.h"
#include "stock/item_movement_reports.h"
#include "stock/requests.h"
#include "stock/screen_pair.h"
#include "stock/stock_session.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/grid.h"
#include "ui/read_refusal.h"
#include "ui/screen_style.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QValidator>
#include <QVBoxLayout>

namespace zepo::stock {

namespace {

const QString allProjects = QStringLiteral("Tüm Liste");
constexpr int descriptionColumn = 9;

// A typed "-" becomes "_", as codes are kept.
class DashRule : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input.replace(QLatin1Char('-'), QLatin1Char('_'));
        return Acceptable;
    }
};

QLineEdit *figure(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight);
    box->setMaximumWidth(150);
    return box;
}

QLabel *caption(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

Form4::Form4(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("STOK HAREKETLERİ"));
    applyFormBackColor(this, m_session);
    buildBoxes();
    buildKeys();

    pairedScreenOpened(PairedScreen::ItemMovements);
}

void Form4::buildBoxes()
{
    const int amountDecimals = m_session.amountDecimals;
    const int priceDecimals = m_session.priceDecimals;
    auto *outer = new QVBoxLayout(this);

    auto *toolbar = new QHBoxLayout;
    Command1
        = pictureButton(this, QStringLiteral("Command1"), QStringLiteral("bul.ico"), QStringLiteral("ARA"));
    Command2
        = pictureButton(this, QStringLiteral("Command2"), QStringLiteral("sil.ico"), QStringLiteral("SİL"));
    Command3 = pictureButton(this, QStringLiteral("Command3"), QStringLiteral("yazdir.ico"),
                             QStringLiteral("YAZDIR"));
    Command4 = pictureButton(this, QStringLiteral("Command4"), QStringLiteral("kapat.ico"),
                             QStringLiteral("ÇIKIŞ"));
    const std::pair<QToolButton *, const char *> commands[]
        = {{Command1, "ara"}, {Command2, "sil"}, {Command3, "yaz"}, {Command4, "cik"}};
    for (const auto &[button, word] : commands) {
        button->setFocusPolicy(Qt::NoFocus);
        toolbar->addWidget(button);
        connect(button, &QToolButton::clicked, this,
                [this, w = QString::fromLatin1(word)] { ItemMovementsCommand(w); });
    }
    toolbar->addStretch();
    outer->addLayout(toolbar);

    auto *header = new QGridLayout;
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setValidator(new DashRule(Text2));
    Text2->setMaximumWidth(200);
    Text3 = new QLineEdit(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setMinimumWidth(380);
    paintOnFocus({Text2, Text3});
    Text4 = figure(this, "Text4");
    Text4->setFocusPolicy(Qt::ClickFocus);
    Text7 = figure(this, "Text7");
    Text5 = figure(this, "Text5");
    Text8 = figure(this, "Text8");
    Text6 = figure(this, "Text6");
    Text1 = figure(this, "Text1");
    Text19 = figure(this, "Text19");
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setMinimumWidth(140);
    Label9 = new QLabel(QStringLiteral("Kayıt Sayısı : 0"), this);
    Label9->setObjectName(QStringLiteral("Label9"));

    header->addWidget(caption(this, QStringLiteral("Stok Kodu")), 0, 0);
    header->addWidget(Text2, 0, 1);
    header->addWidget(caption(this, QStringLiteral("Stok İsmi")), 0, 2);
    header->addWidget(Text3, 0, 3, 1, 3);
    header->addWidget(caption(this, QStringLiteral("P.Kodu")), 0, 6);
    header->addWidget(Combo2, 0, 7);
    const struct
    {
        const char *quantityCaption;
        QLineEdit *quantity;
        QLineEdit *value;
    } figures[] = {{"Toplam Giren Miktar", Text4, Text7},
                   {"Toplam Çıkan Miktar", Text5, Text8},
                   {"Kalan Miktar", Text6, Text1}};
    for (int i = 0; i < 3; ++i) {
        header->addWidget(caption(this, QString::fromUtf8(figures[i].quantityCaption)), 1 + i, 0);
        header->addWidget(figures[i].quantity, 1 + i, 1);
        header->addWidget(caption(this, QStringLiteral("Tutarı")), 1 + i, 2);
        header->addWidget(figures[i].value, 1 + i, 3);
    }
    header->addWidget(caption(this, QStringLiteral("Fark")), 1, 4);
    header->addWidget(Text19, 1, 5);
    header->addWidget(Label9, 3, 5);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Option1 = new QRadioButton(QStringLiteral("GİRİŞLER"), Frame2);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("ÇIKIŞLAR"), Frame2);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option1->setChecked(true);
    auto *directions = new QVBoxLayout(Frame2);
    directions->addWidget(Option1);
    directions->addWidget(Option2);
    Frame2->hide();
    header->addWidget(Frame2, 1, 6, 3, 2);
    header->setColumnStretch(8, 1);
    outer->addLayout(header);

    MSHFlexGrid1 = new Grid(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setScreenScale(m_session.screenScale);
    // The delete reads the chosen row of the movement set, so the rows keep their order.
    MSHFlexGrid1->setSortOnHeadingClick(false);
    const QStringList headings = itemMovementHeadings();
    const int widths[] = {1300, 0, 1200, 0, 1300, 1300, 1300, 1300, 1500, 2500, 1400, 1400, 0, 0, 0};
    QList<GridColumn> columns;
    for (int c = 0; c < headings.size(); ++c) {
        GridColumn column(headings[c], widths[c]);
        if (c >= 4 && c <= 8)
            column = std::move(column).ofKind(GridKind::Money, c <= 6 ? amountDecimals : priceDecimals);
        else
            column = std::move(column).aligned(Qt::AlignLeft | Qt::AlignVCenter);
        columns << column;
    }
    MSHFlexGrid1->setColumns(columns);
    outer->addWidget(MSHFlexGrid1, 1);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *panel = new QHBoxLayout(Frame1);
    MaskEdBox1 = new DateBox(Frame1);
    MaskEdBox1->setObjectName(QStringLiteral("MaskEdBox1"));
    MaskEdBox2 = new DateBox(Frame1);
    MaskEdBox2->setObjectName(QStringLiteral("MaskEdBox2"));
    for (DateBox *box : {MaskEdBox1, MaskEdBox2})
        box->setMaximumWidth(130);
    Command5 = new QPushButton(QStringLiteral("YAZDIR"), Frame1);
    Command5->setObjectName(QStringLiteral("Command5"));
    Command6 = new QPushButton(QStringLiteral("Excel"), Frame1);
    Command6->setObjectName(QStringLiteral("Command6"));
    Command7 = new QPushButton(QStringLiteral("ÇIKIŞ"), Frame1);
    Command7->setObjectName(QStringLiteral("Command7"));
    panel->addWidget(new QLabel(QStringLiteral("İlk Tarih"), Frame1));
    panel->addWidget(MaskEdBox1);
    panel->addWidget(new QLabel(QStringLiteral("Son Tarih"), Frame1));
    panel->addWidget(MaskEdBox2);
    panel->addWidget(Command5);
    panel->addWidget(Command6);
    panel->addWidget(Command7);
    panel->addStretch();
    Frame1->hide();
    outer->addWidget(Frame1);

    connect(Command5, &QPushButton::clicked, this, &Form4::PrintItemMovements);
    connect(Command6, &QPushButton::clicked, this, &Form4::ExportItemMovementsToExcel);
    connect(Command7, &QPushButton::clicked, this, &Form4::hidePrintPanel);
    for (QRadioButton *option : {Option1, Option2}) {
        connect(option, &QRadioButton::clicked, this, [this] {
            handoffs().callerTag = QStringLiteral("SGÇ");
            LoadItemMovements();
        });
    }
    connect(Combo2, &QComboBox::activated, this, &Form4::FilterMovementsByCounterparty);
}

void Form4::buildKeys()
{
    KeyTable &keys = m_keys;
    QWidget *grid = MSHFlexGrid1;
    const auto close = [this] { closeScreenLater(this); };

    keys.add({Text2}, {Qt::Key_Return}, [this] { LoadItemMovements(); });
    keys.add({Text2}, {Qt::Key_F4}, [this] { openStockList(Text2->text(), QStringLiteral("SHARKD")); });
    keys.add({Text2}, {Qt::Key_Down}, [this] { Text3->setFocus(Qt::TabFocusReason); });
    keys.add({Text3}, {Qt::Key_Return}, [this] { nameEntered(); });
    keys.add({Text3}, {Qt::Key_F4}, [this] { openStockList(Text3->text(), QStringLiteral("SHARAD")); });
    keys.add({Text3}, {Qt::Key_Up}, [this] { Text2->setFocus(Qt::BacktabFocusReason); });
    keys.add({Text2, Text3}, {Qt::Key_Delete}, [this] { clearScreen(); });
    keys.add({grid}, {Qt::Key_Delete}, [this] {
        clearScreen();
        Text2->setFocus(Qt::OtherFocusReason);
    });
    keys.add({grid}, {Qt::Key_F4}, [this] { ItemMovementsCommand(QStringLiteral("ara")); });
    keys.add({grid}, {Qt::Key_F7}, [this] { DeleteStockMovement(); });
    keys.add({Text2, grid}, {Qt::Key_F9}, [this] { OpenMovementPrintPanel(); });
    keys.add({Text2, Text3, grid, Text4}, {Qt::Key_Escape}, close);
    keys.add({Text2, Text3, grid}, {Qt::Key_End, Qt::Key_Home}, [this] { openStockCard(); });

    keys.add({MaskEdBox1}, {Qt::Key_Return}, [this] {
        MaskEdBox2->setDate(today());
        MaskEdBox2->setFocus(Qt::TabFocusReason);
    });
    keys.add({MaskEdBox2}, {Qt::Key_Return}, [this] { PrintItemMovements(); });
    keys.add({MaskEdBox1, MaskEdBox2}, {Qt::Key_Escape}, [this] { hidePrintPanel(); });
}

void Form4::applyArguments(const ScreenArgs &arguments)
{
    if (const auto *caller = requestOf<CallerPreset>(arguments))
        handoffs().callerTag = caller->callerTag;
    if (handoffs().callerTag == QStringLiteral("SGÇ"))
        Frame2->show();
    if (const auto *item = requestOf<ItemMovementsRequest>(arguments))
        Text2->setText(item->stockCode);
    // Shown again without an item, the item listed is listed again.
    if (Text2->text().isEmpty()) {
        MSHFlexGrid1->clear();
        m_rows.clear();
        return;
    }
    LoadItemMovements();
}

void Form4::ItemMovementsCommand(const QString &word)
{
    if (word == QLatin1String("ara"))
        openStockList(Text2->text(), QStringLiteral("SHAR"));
    else if (word == QLatin1String("sil"))
        DeleteStockMovement();
    else if (word == QLatin1String("yaz"))
        OpenMovementPrintPanel();
    else if (word == QLatin1String("cik"))
        closeScreenLater(this);
}

std::optional<Direction> Form4::direction() const
{
    if (Frame2->isHidden())
        return std::nullopt;
    return Option2->isChecked() ? Direction::Out : Direction::In;
}

void Form4::LoadItemMovements()
{
    if (Text2->text().isEmpty()) {
        Text3->setFocus(Qt::TabFocusReason);
        return;
    }
    MSHFlexGrid1->clear();
    m_rows.clear();
    const ItemMovements m
        = ShowItemMovements(m_session.firmConnection, {Text2->text(), direction(), QString()});
    if (!m.error.isEmpty())
        say(QStringLiteral("Stok Hareketleri Okunamadı!\n") + m.error, Icon::Critical,
            QStringLiteral("Uyarı"));
    if (!m.found) {
        clearHeader();
        return;
    }
    const int decimals = m_session.amountDecimals;
    Text2->setText(m.stockCode);
    Text3->setText(m.stockName);
    m_loadedName = m.stockName;
    const std::pair<QLineEdit *, Money> figures[]
        = {{Text4, m.inQuantity}, {Text5, m.outQuantity}, {Text6, m.leftQuantity}, {Text7, m.inValue},
           {Text8, m.outValue},   {Text1, m.leftValue},   {Text19, m.margin}};
    for (const auto &[box, amount] : figures)
        box->setText(amount.format(decimals));
    Combo2->clear();
    Combo2->addItem(allProjects);
    Combo2->addItems(m.projectCodes);
    showRows(m.rows);
    Text2->setFocus(Qt::OtherFocusReason);
    if (MSHFlexGrid1->hasDataRows()) {
        MSHFlexGrid1->setFocus(Qt::OtherFocusReason);
        MSHFlexGrid1->setRow(MSHFlexGrid1->rows() - 1);
        MSHFlexGrid1->setTopRow(MSHFlexGrid1->rows() - 1);
    }
}

void Form4::showRows(const QList<ItemMovementRow> &rows)
{
    const int amountDecimals = m_session.amountDecimals;
    QList<GridRow> gridRows;
    gridRows.reserve(rows.size());
    for (const ItemMovementRow &r : rows)
        gridRows << GridRow(itemMovementTexts(r, amountDecimals, m_session.priceDecimals));
    m_rows = rows;
    MSHFlexGrid1->setRows(std::move(gridRows));
    Label9->setText(QStringLiteral("Kayıt Sayısı : ") + QString::number(rows.size()));
}

void Form4::FilterMovementsByCounterparty()
{
    if (Text2->text().isEmpty())
        return;
    const ItemMovements m
        = ShowItemMovements(m_session.firmConnection, {Text2->text(), direction(), Combo2->currentText()});
    // A refused read leaves the movements and their count on view as they were.
    if (sayReadFailed(QStringLiteral("Stok Hareketleri Okunamadı!"), m.error, QStringLiteral("Uyarı")))
        return;
    showRows(m.rows);
}

void Form4::nameEntered()
{
    const QString name = Text3->text();
    if (name.isEmpty())
        return;
    // The item found last keeps its list; any other name is looked up as typed.
    if (name == m_loadedName && !Text2->text().isEmpty()) {
        LoadItemMovements();
        return;
    }
    const QString code = stockCodeNamed(m_session.firmConnection, name);
    if (code.isEmpty())
        return;
    Text2->setText(code);
    LoadItemMovements();
}

void Form4::clearHeader()
{
    for (QLineEdit *box : {Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text1, Text19})
        box->clear();
    m_loadedName.clear();
}

void Form4::clearScreen()
{
    clearHeader();
    Label9->setText(QStringLiteral("Kayıt Sayısı : 0"));
    MSHFlexGrid1->clear();
    m_rows.clear();
}

void Form4::openStockList(const QString &picked, const QString &tag)
{
    Handoffs &h = handoffs();
    h.pickedStockCode = picked;
    h.callerTag = tag;
    ScreenRegistry::instance().show(QStringLiteral("Form187"), {},
                                    replyTo<QString>(this, [this](const QString &code) {
                                        Text2->setText(code);
                                        LoadItemMovements();
                                    }));
}

void Form4::openStockCard()
{
    ScreenRegistry::instance().show(QStringLiteral("Form3"));
}

void Form4::DeleteStockMovement()
{
    const int row = MSHFlexGrid1->row();
    const ItemMovementRow *chosen
        = MSHFlexGrid1->hasDataRows() && row >= 1 && row <= m_rows.size() ? &m_rows[row - 1] : nullptr;
    const QString code = Text2->text();
    const MovementDeleteResult result
        = stock::DeleteStockMovement(stockSessionOf(m_session), code, Text3->text(), chosen);
    if (result.outcome != MovementDeleteOutcome::Deleted)
        return;
    clearScreen();
    Text2->setText(code);
    LoadItemMovements();
}

void Form4::OpenMovementPrintPanel()
{
    if (m_session.rightReports != 1)
        return;
    const QDate day = today();
    MaskEdBox1->setDate(QDate(day.year(), 1, 1));
    MaskEdBox2->setDate(day);
    Frame1->show();
    MaskEdBox1->setFocus(Qt::OtherFocusReason);
}

void Form4::hidePrintPanel()
{
    Frame1->hide();
    MSHFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form4::PrintItemMovements()
{
    const QDate from = MaskEdBox1->date();
    const QDate to = MaskEdBox2->date();
    if (!from.isValid() || !to.isValid() || from > to)
        return;
    stock::PrintItemMovements(m_session.firmName, Text2->text(), Text3->text(), m_rows, from, to);
    hidePrintPanel();
}

void Form4::ExportItemMovementsToExcel()
{
    ItemMovementsSheet sheet;
    sheet.stockCode = Text2->text();
    sheet.stockName = Text3->text();
    sheet.projectCode = Combo2->currentText();
    sheet.today = today();
    sheet.from = MaskEdBox1->date();
    sheet.to = MaskEdBox2->date();
    sheet.rows = m_rows;
    sheet.amountDecimals = m_session.amountDecimals;
    sheet.priceDecimals = m_session.priceDecimals;
    if (!sheet.from.isValid() || !sheet.to.isValid() || sheet.from > sheet.to || m_rows.isEmpty())
        return;
    if (stock::ExportItemMovementsToExcel(sheet))
        hidePrintPanel();
}

void Form4::fitDescriptionColumn()
{
    // Twips of the grid's width: 15 to a pixel.
    const int width = MSHFlexGrid1->width() * 15;
    MSHFlexGrid1->setColWidth(descriptionColumn, width > 13000 ? width - 12350 : 2500);
}

void Form4::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitDescriptionColumn();
}

void Form4::closeEvent(QCloseEvent *event)
{
    if (!m_closed) {
        m_closed = true;
        pairedScreenClosing(PairedScreen::ItemMovements);
        Handoffs &h = handoffs();
        h.pickedStockCode.clear();
        h.callerTag.clear();
    }
    QWidget::closeEvent(event);
}

} // namespace zepo::stock
