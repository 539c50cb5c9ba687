#include "stock/Form316.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "stock/quick_card_edit.h"
#include "ui/form_background.h"
#include "ui/grid.h"
#include "ui/money_box.h"
#include "ui/key_table.h"
#include "ui/screen_style.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zepo::stock {

Form316::Form316(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(QStringLiteral("Form316"));
    setWindowTitle(QStringLiteral("HIZLI STOK DÜZELTME"));
    applyFormBackColor(this, m_session);
    auto *outer = new QVBoxLayout(this);

    auto *bar = new QHBoxLayout;
    Command1 = pictureButton(this, QStringLiteral("Command1"), QStringLiteral("duzelt.ico"),
                             QStringLiteral("SEÇİLEN STOKLARI DÜZELT"));
    Command2 = pictureButton(this, QStringLiteral("Command2"), QStringLiteral("kapat.ico"),
                             QStringLiteral("ÇIKIŞ"));
    for (QToolButton *b : {Command1, Command2}) {
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b);
    }
    auto *heading = new QLabel(QStringLiteral("Stok Kartları Hızlı Düzeltme"), this);
    heading->setStyleSheet(QStringLiteral("font-weight: bold;"));
    bar->addSpacing(20);
    bar->addWidget(heading);
    bar->addStretch();
    outer->addLayout(bar);
    outer->addWidget(new QLabel(QStringLiteral("(Enter/Çift Tıkla Seç)"), this));

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setScreenScale(m_session.screenScale);
    MSFlexGrid1->setColumns({
        GridColumn(QStringLiteral("Seç"), 500).aligned(Qt::AlignCenter),
        GridColumn(QStringLiteral("Stok İsmi"), 3500).scaled(),
        GridColumn(QStringLiteral("Grup-1"), 2000),
        GridColumn(QStringLiteral("Grup-2"), 2000),
        GridColumn(QStringLiteral("Grup-3"), 2000),
        GridColumn(QStringLiteral("Fiyat-1"), 1200).ofKind(GridKind::Money, 4),
        GridColumn(QStringLiteral("Fiyat-2"), 1200).ofKind(GridKind::Money, 4),
        GridColumn(QStringLiteral("Fiyat-3"), 1200).ofKind(GridKind::Money, 4),
        GridColumn(QStringLiteral("Kdv"), 1000).ofKind(GridKind::Money, 4),
        GridColumn(QStringLiteral("Alt Limit"), 1200),
        GridColumn(QString(), 0),
    });
    outer->addWidget(MSFlexGrid1, 1);
    connect(MSFlexGrid1, &Grid::rowActivated, this, &Form316::toggleMark);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    auto *panel = new QHBoxLayout(Frame1);
    auto *title = new QLabel(QStringLiteral("Düzeltme Bölümü"), Frame1);
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    Combo1 = new QComboBox(Frame1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems(quickEditFields());
    Combo1->setCurrentIndex(-1);
    Combo1->setMinimumWidth(160);
    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Command3 = new QPushButton(QStringLiteral("KAYDET"), Frame1);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command4 = new QPushButton(QStringLiteral("İPTAL"), Frame1);
    Command4->setObjectName(QStringLiteral("Command4"));
    panel->addWidget(title);
    panel->addWidget(new QLabel(QStringLiteral("Düzeltilecek Alan"), Frame1));
    panel->addWidget(Combo1);
    panel->addWidget(new QLabel(QStringLiteral(">>"), Frame1));
    panel->addWidget(new QLabel(QStringLiteral("Veri"), Frame1));
    panel->addWidget(Text1, 1);
    panel->addWidget(Command3);
    panel->addWidget(Command4);
    Frame1->hide();
    outer->addWidget(Frame1);
    paintOnFocus({Combo1, Text1});

    connect(Command1, &QToolButton::clicked, this, &Form316::openPanel);
    connect(Command2, &QToolButton::clicked, this, &Form316::closeScreen);
    connect(Command3, &QPushButton::clicked, this, &Form316::apply);
    connect(Command4, &QPushButton::clicked, this, &Form316::closePanel);
    m_keys->add({MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreen(); });
    m_keys->add({Combo1}, {Qt::Key_Return}, [this] { Text1->setFocus(Qt::TabFocusReason); });
    m_keys->add({Text1}, {Qt::Key_Return}, [this] { apply(); });
    m_keys->add({Combo1, Text1}, {Qt::Key_Escape}, [this] { closePanel(); });

    FillQuickEditList();
    resize(1000, 600);
}

void Form316::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The list takes the main window's document area, as wide and high as it is.
    auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (m_sized || !frame || !frame->mdiArea())
        return;
    m_sized = true;
    const QSize area = frame->mdiArea()->viewport()->size();
    frame->setGeometry(0, 0, area.width(), area.height());
}

void Form316::FillQuickEditList()
{
    const QuickEditList list = stock::FillQuickEditList(m_session.firmConnection);
    if (!list.error.isEmpty())
        say(QStringLiteral("Stok Kartları Okunamadı!\n") + list.error, Icon::Critical,
            QStringLiteral("Uyarı"));
    const auto amount = [](Money m) { return GridCell(m.toPlainString(), QVariant::fromValue(m)); };
    QList<GridRow> rows;
    rows.reserve(list.cards.size());
    for (const QuickEditCard &c : list.cards) {
        rows.append(GridRow {QString(), c.name, c.group1, c.group2, c.group3, amount(c.price1),
                             amount(c.price2), amount(c.price3), amount(c.vatRate), c.minimum, c.code});
    }
    MSFlexGrid1->setRows(std::move(rows));
}

void Form316::closeScreen()
{
    // The frame in the document area goes with the screen; later, so no key handler is left
    // running in a deleted screen.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
                frame->close();
            else
                close();
        },
        Qt::QueuedConnection);
}

void Form316::toggleMark(int row)
{
    MSFlexGrid1->toggleMark(row);
    MSFlexGrid1->setText(row, 0, MSFlexGrid1->isMarked(row) ? QStringLiteral("*") : QString());
}

void Form316::openPanel()
{
    if (m_session.firmLocked == 1 || m_session.rightCardEdit != 1)
        return;
    Frame1->show();
    Combo1->setFocus(Qt::OtherFocusReason);
}

void Form316::closePanel()
{
    Frame1->hide();
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form316::apply()
{
    QStringList codes;
    for (int row : MSFlexGrid1->markedRows())
        codes << MSFlexGrid1->text(row, codeColumn);
    QString value = Text1->text();
    if (quickEditFieldIsAmount(Combo1->currentText()) && !value.trimmed().isEmpty()) {
        // Prices, rates and quantities of a card are never below 0.
        const TypedAmount read = readTypedAmount(value, 4, false);
        if (!read.readable()) {
            Text1->setAccessibleName(Combo1->currentText());
            say(unreadableAmountMessage(Text1, value, read, 4), Icon::Warning, QStringLiteral("Uyarı"));
            Text1->setFocus(Qt::OtherFocusReason);
            return;
        }
        value = read.value.toPlainString();
    }
    const QuickEditOutcome outcome
        = ApplyQuickCardEdit(stockSessionOf(m_session), Combo1->currentText(), value, codes);
    if (outcome != QuickEditOutcome::Applied)
        return;
    FillQuickEditList();
    closePanel();
}

} // namespace zepo::stock
