#include "fuel/close/summary_screen.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::fuel {

namespace {

const QStringList figureBoxNames {u"Text7"_s,  u"Text11"_s, u"Text12"_s, u"Text13"_s, u"Text16"_s,
                                  u"Text17"_s, u"Text29"_s, u"Text5"_s,  u"Text6"_s,  u"Text28"_s,
                                  u"Text19"_s, u"Text31"_s, u"Text14"_s, u"Text15"_s, u"Text30"_s};

} // namespace

GridColumn figuresColumn(const QString &heading, int twips)
{
    GridColumn c(heading, twips);
    c.kind = GridKind::Money;
    return c;
}

QDateEdit *monthPicker(QWidget *parent, const QString &name)
{
    auto *picker = new QDateEdit(today(), parent);
    picker->setObjectName(name);
    picker->setLocale(QLocale(QLocale::Turkish));
    picker->setDisplayFormat(u"MMMM yyyy"_s);
    picker->setCalendarPopup(true);
    return picker;
}

AccountSummaryScreen::AccountSummaryScreen(Session &session, const SummaryScreenTexts &texts, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_creditSplit(texts.creditSplit)
{
    setWindowTitle(texts.title);
    applyFormBackColor(this, session);
    const Controls c(this);

    b5 = pictureButton(this, u"b5"_s, u"yazdir.ico"_s, u"YAZDIR"_s);
    b8 = pictureButton(this, u"b8"_s, u"cikis.ico"_s, u"ÇIKIŞ"_s);
    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid2 = named(new Grid(this), u"MSFlexGrid2"_s);
    for (Grid *g : {MSFlexGrid1, MSFlexGrid2})
        g->setScreenScale(session.screenScale);

    auto *figures = new QGridLayout;
    for (int i = 0; i < accountFigureCount; ++i) {
        QLineEdit *box = c.readOnly(figureBoxNames[i]);
        box->setAlignment(Qt::AlignRight);
        figureBoxes << box;
        const int row = i + (i > 4) + (i > 11);
        figures->addWidget(c.caption(texts.figureCaptions.value(i)), row, 0);
        figures->addWidget(box, row, 1);
    }
    Label25 = c.boldCaption(QString(), u"Label25"_s);
    Label25->setAlignment(Qt::AlignCenter);
    Label25->setAutoFillBackground(true);
    Label25->setMinimumWidth(70);
    Label25->hide();
    figures->addWidget(Label25, 16, 2);

    auto *Frame3 = c.panel(u"Frame3"_s, u"Promosyon Bilgileri"_s);
    Frame3->show();
    Text2 = c.readOnly(u"Text2"_s, Frame3);
    Text1 = c.readOnly(u"Text1"_s, Frame3);
    auto *promotions = new QGridLayout(Frame3);
    promotions->addWidget(c.caption(texts.givenCaption, {}, Frame3), 0, 0);
    promotions->addWidget(Text2, 0, 1);
    promotions->addWidget(c.caption(texts.paidCaption, {}, Frame3), 1, 0);
    promotions->addWidget(Text1, 1, 1);

    Frame1 = c.panel(u"Frame1"_s);
    auto *wait = new QVBoxLayout(Frame1);
    wait->addWidget(c.boldCaption(u"HESAPLANIYOR..."_s, {}, Frame1));
    wait->addWidget(c.caption(u"LÜTFEN BEKLEYİNİZ..."_s, {}, Frame1));
    Frame1->hide();

    auto *outer = new QVBoxLayout(this);
    m_top = new QWidget(this);
    auto *top = new QHBoxLayout(m_top);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(b5);
    top->addWidget(b8);
    top->addStretch(1);
    outer->addWidget(m_top);
    auto *body = new QHBoxLayout;
    auto *lists = new QVBoxLayout;
    lists->addWidget(c.boldCaption(texts.fuelTitle));
    lists->addWidget(MSFlexGrid1, 1);
    lists->addWidget(c.boldCaption(texts.itemsTitle));
    lists->addWidget(MSFlexGrid2, 2);
    body->addLayout(lists, 3);
    auto *right = new QVBoxLayout;
    right->addLayout(figures);
    right->addWidget(Frame3);
    right->addWidget(Frame1);
    right->addStretch(1);
    body->addLayout(right, 2);
    outer->addLayout(body, 1);

    connect(b5, &QToolButton::clicked, this, [this] { print(); });
    connect(b8, &QToolButton::clicked, this, [this] { closeScreenLater(this); });
    m_keys = new KeyTable(this);
    resize(1050, 620);
}

void AccountSummaryScreen::addToTop(QWidget *w)
{
    static_cast<QHBoxLayout *>(m_top->layout())->addWidget(w);
}

void AccountSummaryScreen::addPictureButton(QToolButton *b)
{
    static_cast<QHBoxLayout *>(m_top->layout())->insertWidget(1, b);
}

void AccountSummaryScreen::computeAndShow(const std::function<AccountSummary()> &compute)
{
    Frame1->show();
    Frame1->repaint();
    const AccountSummary summary = compute();
    Frame1->hide();
    if (!summary.error.isEmpty()) {
        say(summary.error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    show(summary);
}

void AccountSummaryScreen::showCards(const AccountSummary &cards)
{
    AccountSummary shown = m_summary;
    shown.fuel = cards.fuel;
    shown.items = cards.items;
    shown.computed = false;
    m_summary = shown;
    QList<GridRow> fuel, items;
    for (const SummaryFuelLine &f : cards.fuel)
        fuel << GridRow {f.name};
    for (const SummaryItemLine &i : cards.items)
        items << GridRow {i.name};
    MSFlexGrid1->setRows(std::move(fuel));
    MSFlexGrid2->setRows(std::move(items));
}

void AccountSummaryScreen::show(const AccountSummary &s)
{
    m_summary = s;
    const int places = m_session.amountDecimals;
    const QString promotionText[2] = {s.promotionsGiven.toPlainString(), s.promotionsPaid.toPlainString()};
    const bool anyPromotion = !s.promotionsGiven.isZero() || !s.promotionsPaid.isZero();
    Text2->setText(anyPromotion ? promotionText[0] : QString());
    Text1->setText(anyPromotion ? promotionText[1] : QString());
    QList<GridRow> fuel;
    for (const SummaryFuelLine &f : s.fuel) {
        GridRow row {f.name};
        if (!s.computed) {
            for (int c = 1; c < 4; ++c)
                row << GridCell(u"0"_s);
        } else if (m_creditSplit) {
            for (Money v :
                 {f.cashLitres(), f.cashAmount(), f.creditLitres, f.creditAmount, f.litres, f.amount})
                row << GridCell::money(v, 2);
        } else {
            for (Money v : {f.litres, f.price(), f.amount})
                row << GridCell::money(v, places);
        }
        fuel << row;
    }
    MSFlexGrid1->setRows(std::move(fuel));
    QList<GridRow> items;
    for (const SummaryItemLine &i : s.items) {
        GridRow row {i.name};
        for (Money v : {i.quantity, i.price(), i.amount})
            row << (s.computed ? GridCell::money(v, places) : GridCell(u"0"_s));
        items << row;
    }
    MSFlexGrid2->setRows(std::move(items));
    for (int i = 0; i < figureBoxes.size(); ++i)
        figureBoxes[i]->setText(s.computed ? s.account.figures[size_t(i)].format(places) : QString());
    const Money difference = s.account[AccountFigure::tp3];
    Label25->setVisible(s.computed && !difference.isZero());
    QPalette palette = Label25->palette();
    palette.setColor(QPalette::Window, difference < Money() ? Qt::red : Qt::cyan);
    Label25->setPalette(palette);
    Label25->setText(difference < Money() ? u"AÇIK"_s : u"FAZLA"_s);
}

} // namespace zepo::fuel
