#include "fuel/Form412.h"

#include "core/login_state.h"
#include "fuel/tanker_trips.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::fuel {

Form412::Form412(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form412"_s);
    setWindowTitle(u"TANKER SEFER RAPORLARI"_s);
    applyFormBackColor(this, session);
    const Controls c(this);
    Combo1 = c.combo(u"Combo1"_s, true);
    Command1 = named(new QPushButton(u"YENİLE"_s, this), u"Command1"_s);
    b8 = named(new QPushButton(u"KAPAT"_s, this), u"b8"_s);
    Frame2 = c.boldCaption(u"İNCELENİYOR..."_s, u"Frame2"_s);
    Frame2->hide();
    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setScreenScale(session.screenScale);
    QList<GridColumn> columns {
        GridColumn(u"PLAKA"_s, 1500),       GridColumn(u"TARİH"_s, 1300), GridColumn(u"SEFER NO"_s, 1200),
        GridColumn(u"İLGİLİ KİŞİ"_s, 4000), GridColumn(u"DOLUM"_s, 1500), GridColumn(u"SATIŞ"_s, 1500),
        GridColumn(u"KALAN"_s, 1500),       GridColumn(QString(), 0),     GridColumn(QString(), 0)};
    for (int quantity : {4, 5, 6})
        columns[quantity].kind = GridKind::Money;
    MSFlexGrid1->setColumns(columns);

    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(c.caption(u"ARAÇ"_s));
    top->addWidget(Combo1, 1);
    top->addWidget(Command1);
    top->addWidget(Frame2);
    top->addStretch(1);
    top->addWidget(b8);
    outer->addLayout(top);
    outer->addWidget(MSFlexGrid1, 1);

    paintOnFocus({Combo1, Command1});
    connect(Command1, &QPushButton::clicked, this, &Form412::Refresh);
    connect(b8, &QPushButton::clicked, this, [this] { closeScreenLater(this); });
    auto *keys = new KeyTable(this);
    keys->add({Combo1}, {Qt::Key_Return}, [this] { Refresh(); });
    keys->add({Combo1, MSFlexGrid1, Command1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });

    Combo1->addItems(tankerTripChoices(session.firmConnection));
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    resize(900, 520);
    Combo1->setFocus(Qt::OtherFocusReason);
}

void Form412::Refresh()
{
    Frame2->show();
    QList<GridRow> rows;
    for (const TankerTrip &t : TankerTrips(m_session.firmConnection, Combo1->currentText().trimmed()))
        rows << GridRow {t.plate,
                         GridCell::date(t.date),
                         t.trip,
                         t.text,
                         GridCell::money(t.filled, 0),
                         GridCell::money(t.sold, 0),
                         GridCell::money(t.left, 0),
                         GridCell::number(t.tanker),
                         t.stockCode};
    MSFlexGrid1->setRows(rows);
    Frame2->hide();
}

} // namespace zepo::fuel
