#include "fuel/reports/Form21.h"

#include "core/login_state.h"
#include "fuel/requests.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_activation.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::fuel {

namespace {
constexpr int shiftNoColumn = 5;
}

Form21::Form21(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form21"_s);
    setWindowTitle(u"VARDİYA LİSTESİ"_s);
    applyFormBackColor(this, session);
    const Controls c(this);
    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setScreenScale(session.screenScale);
    QList<GridColumn> columns {GridColumn(u"Tarih"_s, 1200),    GridColumn(u"Vardiya No"_s, 1450),
                               GridColumn(u"Personel"_s, 4800), GridColumn(u"Toplam Satış"_s, 2000),
                               GridColumn(u"Fark"_s, 2000),     GridColumn(QString(), 0)};
    columns[3].kind = columns[4].kind = GridKind::Money;
    MSFlexGrid1->setColumns(columns);
    Text3 = c.readOnly(u"Text3"_s);
    Text1 = c.readOnly(u"Text1"_s);
    for (QLineEdit *box : {Text3, Text1})
        box->setAlignment(Qt::AlignRight);
    command1 = pictureButton(this, u"command1"_s, u"onayla.ico"_s, u"Vardiya Hesabını Aç"_s);
    command7 = pictureButton(this, u"command7"_s, u"kapat.ico"_s, u"Kapat"_s);
    command7->setFocusPolicy(Qt::NoFocus);

    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(c.boldCaption(u"VARDİYA LİSTESİ"_s));
    top->addStretch(1);
    top->addWidget(command1);
    top->addWidget(command7);
    outer->addLayout(top);
    outer->addWidget(MSFlexGrid1, 1);
    auto *totals = new QHBoxLayout;
    totals->addStretch(1);
    totals->addWidget(c.caption(u"Toplam Satış"_s));
    totals->addWidget(Text3);
    totals->addWidget(c.caption(u"Toplam Fark"_s));
    totals->addWidget(Text1);
    outer->addLayout(totals);

    connect(command1, &QToolButton::clicked, this, &Form21::OpenShift);
    connect(MSFlexGrid1, &Grid::rowActivated, this, &Form21::OpenShift);
    connect(command7, &QToolButton::clicked, this, [this] { closeScreenLater(this); });
    auto *keys = new KeyTable(this);
    keys->add({MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    new ScreenActivation(this, [this] { LoadShiftList(); });

    resize(900, 520);
    LoadShiftList();
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form21::LoadShiftList()
{
    const ShiftList list = fuel::LoadShiftList(m_session.firmConnection);
    const int places = m_session.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(list.rows.size());
    for (const ShiftListRow &s : list.rows)
        rows << GridRow {GridCell::date(s.date),
                         s.shiftName,
                         s.staff,
                         GridCell::money(s.sales, places),
                         GridCell::money(s.difference, places),
                         GridCell::number(s.shiftNo)};
    MSFlexGrid1->setRows(std::move(rows));
    // The newest shift is the one looked for most.
    if (MSFlexGrid1->rows() > 2)
        MSFlexGrid1->setRow(MSFlexGrid1->rows() - 1);
    Text3->setText(list.salesTotal.format(places));
    Text1->setText(list.differenceTotal.format(places));
}

void Form21::OpenShift()
{
    const int row = MSFlexGrid1->row();
    if (MSFlexGrid1->rows() < 2 || row < 1)
        return;
    ScreenRegistry::instance().show(
        u"Form30"_s,
        ShiftAccountRequest {MSFlexGrid1->value(row, shiftNoColumn).toLongLong(), MSFlexGrid1->text(row, 1)});
}

} // namespace zepo::fuel
