#include "orders/order/Form65.h"

#include "core/handoffs.h"
#include "core/login_state.h"
#include "invoices/requests.h"
#include "ui/grid.h"
#include "ui/screen_activation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zepo::orders {

namespace {

enum Column {
    DateColumn,
    SeriesColumn,
    NumberColumn,
    TitleColumn,
    AccountColumn,
    ZeroColumn,
    TotalColumn,
    KeyColumn
};

const QString allKinds = u"Tüm Liste"_s;

} // namespace

Form65::Form65(Session &session, QWidget *parent)
    : LookupList(session, u"Form65"_s, u"SİPARİŞ"_s, parent)
{
    Label2 = new QLabel(this);
    Label2->setObjectName(u"Label2"_s);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    b6 = lookups::listButton(this, u"b6"_s, u"YAZDIR"_s);
    b6->setToolTip(u"YAZDIR"_s);
    buttonBar()->addWidget(Label2);
    buttonBar()->addStretch();
    buttonBar()->addWidget(b6);
    addCloseButton(u"b1"_s);

    const int decimals = session.amountDecimals;
    addGrid(u"MSFlexGrid1"_s,
            {GridColumn(u"Tarih"_s, 1400).withKey(u"Tarih"_s), GridColumn(u"Seri"_s, 800).withKey(u"Seri"_s),
             GridColumn(u"Sipariş No"_s, 1200).withKey(u"No"_s),
             GridColumn(u"Firma Ünvanı"_s, 5000).scaled().withKey(u"Unvan"_s), GridColumn(u"Ckod"_s, 0),
             GridColumn(QString(), 0),
             GridColumn(u"Tutar"_s, 2000).ofKind(GridKind::Money, decimals).withKey(u"Tutar"_s),
             GridColumn(QString(), 0)},
            u"Siparis_Liste"_s);
    setTypeAhead({{-1}, {}, false});
    setMailbox(&handoffs().pickedRecordNo, KeyColumn);
    handoffs().pickedRecordNo = u"0"_s;

    Combo4 = lookups::listComboBox(this, u"Combo4"_s, false);
    Combo4->addItems({allKinds, orderKindText, offerKindText});
    QLineEdit *text1 = addSearchBox(u"Text1"_s);
    setSearchArrowsEditText();
    Check1 = new QCheckBox(u"Cümle İçide Ara"_s, this);
    Check1->setObjectName(u"Check1"_s);
    Check1->setFocusPolicy(Qt::NoFocus);
    Combo1 = lookups::listComboBox(this, u"Combo1"_s, true);
    Combo2 = lookups::listComboBox(this, u"Combo2"_s, true);
    Combo3 = lookups::listComboBox(this, u"Combo3"_s, true);
    Command7 = lookups::listButton(this, u"Command7"_s, u"YENİLE"_s);
    QGridLayout *bar = searchBar();
    int col = 0;
    for (const auto &[caption, box] :
         std::initializer_list<std::pair<QString, QWidget *>> {{u"Evrak Tipi"_s, Combo4},
                                                               {u"Ara"_s, text1},
                                                               {QString(), Check1},
                                                               {u"Grup-1"_s, Combo1},
                                                               {u"Grup-2"_s, Combo2},
                                                               {u"Grup-3"_s, Combo3}}) {
        bar->addWidget(new QLabel(caption, this), 0, col);
        bar->addWidget(box, 1, col++);
    }
    bar->addWidget(Command7, 1, col);
    bar->setColumnStretch(1, 1);

    // Each group list lists the values the cards hold, once, read as the list opens.
    const CustomerGroups groups = FillCustomerGroupLists(session.sharedConnection);
    if (!groups.error.isEmpty())
        sayFailure(u"Grup Listesi Okunamadı!"_s, groups.error);
    for (const auto &[box, values] : {std::pair {Combo1, groups.group1}, std::pair {Combo2, groups.group2},
                                      std::pair {Combo3, groups.group3}}) {
        box->addItem(QString());
        box->addItems(values);
        box->setCurrentIndex(0);
    }

    connect(Combo4, &QComboBox::currentIndexChanged, this, [this] { FillOrderList(); });
    for (QComboBox *box : {Combo1, Combo2, Combo3})
        connect(box, &QComboBox::currentTextChanged, this, [this] { FillOrderList(); });
    connect(Check1, &QCheckBox::toggled, this, [this] { FillOrderList(); });
    connect(Command7, &QPushButton::clicked, this, [this] { FillOrderList(); });
    connect(b6, &QPushButton::clicked, this, [this] { PrintOrderList(); });

    m_activation = new ScreenActivation(this, [this] { activate(); });
    activate();
}

void Form65::applyArguments(const ScreenArgs &arguments)
{
    if (const DocumentPreset *preset = requestOf<DocumentPreset>(arguments))
        if (const auto d = directionOfLetter(preset->documentMode))
            m_direction = *d;
    activate();
}

void Form65::activate()
{
    Label2->setText(m_direction == OrderDirection::Received ? u"ALINAN TEKLİF-SİPARİŞLER"_s
                                                            : u"VERİLEN TEKLİF-SİPARİŞLER"_s);
    const QSignalBlocker quiet(Combo4);
    Combo4->setCurrentIndex(0);
    FillOrderList();
}

void Form65::FillOrderList()
{
    OrderListFilter f;
    f.direction = m_direction;
    f.kind = Combo4->currentIndex() <= 0 ? QString() : Combo4->currentText();
    f.title = searchBox()->text();
    f.anywhere = Check1->isChecked();
    f.group1 = Combo1->currentText();
    f.group2 = Combo2->currentText();
    f.group3 = Combo3->currentText();
    const OrderList found = orders::FillOrderList(m_session.firmConnection, m_session.sharedConnection, f);
    if (!found.error.isEmpty())
        sayFailure(u"Sipariş Listesi Okunamadı!"_s, found.error);
    m_listed = found.rows;
    const int decimals = m_session.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(found.rows.size());
    for (const OrderListRow &r : found.rows)
        rows << GridRow {r.date.toString(u"dd/MM/yyyy"_s),
                         r.series,
                         r.number,
                         r.title,
                         r.accountCode,
                         u"0"_s,
                         GridCell::money(r.grandTotal, decimals),
                         QString::number(r.key)};
    showRows(std::move(rows), false);
}

void Form65::PrintOrderList()
{
    orders::PrintOrderList(m_session, m_listed, m_direction);
}

} // namespace zepo::orders
