#include "stock/Form116.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "stock/labels.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::stock {

namespace {

enum Column { Mark, Code, Name, Price, Left };

QComboBox *list(QWidget *parent, const QString &name, const QStringList &items, bool editable)
{
    auto *box = named(new QComboBox(parent), name);
    box->addItems(items);
    box->setEditable(editable);
    box->setCurrentIndex(editable ? -1 : 0);
    box->setMinimumWidth(140);
    return box;
}

} // namespace

Form116::Form116(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form116"_s);
    setWindowTitle(u"BARKOD-ETİKET BASIMI"_s);
    applyFormBackColor(this, m_session);
    auto *outer = new QVBoxLayout(this);

    QStringList groups[3];
    if (const QString error = labelGroupLists(m_session.firmConnection, groups[0], groups[1], groups[2]);
        !error.isEmpty())
        say(u"Stok Grupları Okunamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
    Combo1 = list(this, u"Combo1"_s, groups[0], true);
    Combo2 = list(this, u"Combo2"_s, groups[1], true);
    Combo3 = list(this, u"Combo3"_s, groups[2], true);
    QStringList captions;
    for (const LabelTemplate &t : labelTemplates())
        captions << t.caption;
    Combo4 = list(this, u"Combo4"_s, captions, false);
    Combo5 = list(this, u"Combo5"_s, {u"LİSTEDEKİ ÜRÜNLERİ YAZ"_s, u"SEÇİLİ ÜRÜNÜ YAZ"_s}, false);
    Text1 = named(new QLineEdit(this), u"Text1"_s);
    Command1 = named(new QPushButton(u"YENİLE"_s, this), u"Command1"_s);
    Command2 = pictureButton(this, u"Command2"_s, u"yaz1.ico"_s, u"YAZDIR"_s);
    Command3 = pictureButton(this, u"Command3"_s, u"kapat.ico"_s, u"KAPAT"_s);
    for (QWidget *w : {static_cast<QWidget *>(Command1), static_cast<QWidget *>(Command2),
                       static_cast<QWidget *>(Command3)})
        w->setFocusPolicy(Qt::NoFocus);

    auto *top = new QGridLayout;
    const std::pair<QString, QWidget *> places[]
        = {{u"ARA"_s, Text1}, {u"GRUP1"_s, Combo1}, {u"GRUP2"_s, Combo2}, {u"GRUP3"_s, Combo3}};
    int col = 0;
    for (const auto &[caption, box] : places) {
        top->addWidget(new QLabel(caption, this), 0, col);
        top->addWidget(box, 1, col++);
    }
    top->addWidget(Command1, 1, col++);
    top->setColumnStretch(0, 2);
    outer->addLayout(top);

    MSHFlexGrid1 = named(new Grid(this), u"MSHFlexGrid1"_s);
    MSHFlexGrid1->setScreenScale(m_session.screenScale);
    const int decimals = m_session.amountDecimals;
    MSHFlexGrid1->setColumns({GridColumn(u"Seç"_s, 500), GridColumn(u"Barkod"_s, 1500),
                              GridColumn(u"Ürün İsmi"_s, 6600),
                              GridColumn(u"Fiyat-1"_s, 1350).ofKind(GridKind::Money, decimals),
                              GridColumn(u"Mevcut"_s, 1350).ofKind(GridKind::Money, decimals)});
    MSHFlexGrid1->setSearchBox(Text1);
    outer->addWidget(MSHFlexGrid1, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Combo4);
    bottom->addWidget(Combo5);
    bottom->addWidget(Command2);
    bottom->addStretch();
    bottom->addWidget(Command3);
    outer->addLayout(bottom);

    connect(Command1, &QPushButton::clicked, this, &Form116::SearchLabelItems);
    connect(Command2, &QToolButton::clicked, this, &Form116::PrintLabels);
    connect(Command3, &QToolButton::clicked, this, [this] { closeScreenLater(this); });
    connect(MSHFlexGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        const int row = index.row() + 1;
        MSHFlexGrid1->setText(row, Mark, MSHFlexGrid1->text(row, Mark) == u"*"_s ? QString() : u"*"_s);
    });
    // The mark column searches the codes, where a "-" stands for any one character.
    mapTypedKeys(Text1,
                 [this](QChar ch) { return ch == u'-' && MSHFlexGrid1->col() == 0 ? QChar(u'_') : ch; });
    buildKeys();
    resize(900, 520);
}

void Form116::buildKeys()
{
    const auto close = [this] { closeScreenLater(this); };
    m_keys.add({Text1, MSHFlexGrid1, Combo1, Combo2, Combo3, Combo4, Combo5}, {Qt::Key_Escape}, close);
    m_keys.add({Text1}, {Qt::Key_Return}, [this] { SearchLabelItems(); });
    m_keys.add({Text1}, {Qt::Key_Left}, [this] { gridFromBox(-1); });
    m_keys.add({Text1}, {Qt::Key_Down}, [this] { gridFromBox(1); });
    m_keys.add({Text1}, {Qt::Key_Up, Qt::Key_Right}, [this] { gridFromBox(0); });
    m_keys.add({MSHFlexGrid1}, {Qt::Key_Return}, [this] { searchFromGrid(); });
}

void Form116::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Text1->setFocus(Qt::OtherFocusReason);
}

void Form116::gridFromBox(int step)
{
    Grid *g = MSHFlexGrid1;
    g->setFocus(Qt::OtherFocusReason);
    if (!g->hasDataRows() || step == 0)
        return;
    g->setRow(std::clamp(g->row() + step, 1, g->rows() - 1));
}

void Form116::searchFromGrid()
{
    Grid *g = MSHFlexGrid1;
    if (g->hasDataRows())
        Text1->setText(g->text(g->row(), g->col()));
    SearchLabelItems();
}

void Form116::SearchLabelItems()
{
    const LabelSearch search {Combo1->currentText(), Combo2->currentText(), Combo3->currentText(),
                              Text1->text(), MSHFlexGrid1->col()};
    const LabelItems found = stock::SearchLabelItems(m_session.firmConnection, search);
    if (!found.error.isEmpty())
        say(u"Stok Listesi Okunamadı!\n"_s + found.error, Icon::Critical, u"Uyarı"_s);
    const int decimals = m_session.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(found.rows.size());
    for (const LabelItem &item : found.rows)
        rows << GridRow {QString(), item.code, item.name, GridCell::money(item.price1, decimals),
                         GridCell::money(item.left, decimals)};
    const int col = MSHFlexGrid1->col();
    MSHFlexGrid1->setRows(std::move(rows));
    MSHFlexGrid1->setCol(col);
}

void Form116::PrintLabels()
{
    // The grid as it stands, sorted and marked as the user left it.
    const Grid *g = MSHFlexGrid1;
    QList<LabelItem> items;
    for (int row = 1; row < g->rows(); ++row)
        items.append({g->text(row, Code), g->text(row, Name), g->value(row, Price).value<Money>(),
                      g->value(row, Left).value<Money>(), g->text(row, Mark) == u"*"_s});
    const LabelScope scope = Combo5->currentIndex() == 1 ? LabelScope::Current : LabelScope::Marked;
    stock::PrintLabels(m_session.firmName, items, scope, g->row() - 1, Combo4->currentIndex(),
                       m_session.amountDecimals);
}

} // namespace zepo::stock
