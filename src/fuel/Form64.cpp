#include "fuel/Form64.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/services.h"
#include "fuel/meter_change.h"
#include "fuel/meter_readings.h"
#include "fuel/shift_cancel.h"
#include "fuel/shift_state.h"
#include "fuel/station_grid.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/key_table.h"
#include "ui/screen_activation.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::fuel {

namespace {

enum NozzleColumn { NozzleNameColumn, ProductColumn, ShownTotalColumn, TotalColumn, NozzleNumberColumn };

} // namespace

Form64::Form64(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Form64"_s);
    setWindowTitle(u"AYAR"_s);
    applyFormBackColor(this, session);
    const Controls c(this);
    const int decimals = session.amountDecimals;
    auto *outer = new QVBoxLayout(this);

    B1 = pictureButton(this, u"B1"_s, u"bul.ico"_s, u"Pompa Listesi (F4)"_s);
    b3 = pictureButton(this, u"b3"_s, u"duzelt.ico"_s, u"Sayaç Değiştir (F6)"_s);
    b5 = pictureButton(this, u"b5"_s, u"kaydet.ico"_s, u"Kaydet (F2)"_s);
    b8 = pictureButton(this, u"b8"_s, u"kapat.ico"_s, u"Kapat"_s);
    auto *bar = new QHBoxLayout;
    bar->addStretch();
    for (QToolButton *b : {B1, b3, b5, b8}) {
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b);
    }
    outer->addLayout(bar);

    auto *cancel = new QGroupBox(u"VARDİYA İPTALİ"_s, this);
    Text10 = c.readOnly(u"Text10"_s, cancel);
    Text2 = c.readOnly(u"Text2"_s, cancel);
    Text3 = c.readOnly(u"Text3"_s, cancel);
    Label8 = c.boldCaption(QString(), u"Label8"_s, cancel);
    Command8 = named(new QPushButton(u"İPTAL ET"_s, cancel), u"Command8"_s);
    auto *cancelRows = new QVBoxLayout(cancel);
    cancelRows->addLayout(formRows(cancel,
                                   {{{u" VARDİYA"_s, Text10}, {QString(), Label8}},
                                    {{u"PERSONEL KODU"_s, Text2}, {u"PERSONEL ADI"_s, Text3}}}));
    cancelRows->addLayout(buttonRow(nullptr, {Command8}));
    outer->addWidget(cancel);

    Frame1 = c.panel(u"Frame1"_s, u"SAYAÇ NO DEĞİŞTİRME"_s);
    Text6 = c.edit(u"Text6"_s, Frame1);
    Text5 = c.readOnly(u"Text5"_s, Frame1);
    Label6 = c.boldCaption(u"SAYAÇ DEĞİŞİMİ"_s, u"Label6"_s, Frame1);
    Label6->hide();
    MSFlexGrid1 = named(new StationGrid(Frame1), u"MSFlexGrid1"_s);
    MSFlexGrid1->setScreenScale(session.screenScale);
    MSFlexGrid1->setColumns({GridColumn(u"TABANCA"_s, 1000), GridColumn(u"STOK"_s, 1900),
                             GridColumn(u"SON SAYAÇ"_s, 2200).ofKind(GridKind::Money, decimals).editing(),
                             GridColumn(QString(), 0), GridColumn(QString(), 0)});
    MSFlexGrid1->setSortOnHeadingClick(false);
    MSFlexGrid1->onEnter = [this] { gridEnter(); };
    auto *meterRows = new QVBoxLayout(Frame1);
    meterRows->addLayout(
        formRows(Frame1, {{{u"POMPA ADI"_s, Text6}, {u"ADA"_s, Text5}, {QString(), Label6}}}));
    meterRows->addWidget(MSFlexGrid1, 1);
    outer->addWidget(Frame1, 1);

    Frame3 = c.panel(u"Frame3"_s, u"Pompalar"_s);
    MSFlexGrid3 = named(new Grid(Frame3), u"MSFlexGrid3"_s);
    MSFlexGrid3->setScreenScale(session.screenScale);
    MSFlexGrid3->setColumns({GridColumn(u"TABANCA"_s, 1500), GridColumn(u"ADA"_s, 1500)});
    auto *pumps = new QVBoxLayout(Frame3);
    pumps->addWidget(MSFlexGrid3);
    outer->addWidget(Frame3);
    outer->addStretch();

    paintOnFocus({Text6});
    m_keys->add({Text10, Text2, Text3, Text5, Text6, MSFlexGrid1}, {Qt::Key_Escape},
                [this] { closeScreenLater(this); });
    m_keys->add({Text5, Text6, MSFlexGrid1}, {Qt::Key_F6}, [this] { StartMeterChange(); });
    m_keys->add({Text6, MSFlexGrid1}, {Qt::Key_F4}, [this] { showPumpList(); });
    m_keys->add({Text6}, {Qt::Key_Return}, [this] {
        if (!Text6->text().trimmed().isEmpty())
            LoadPumpNozzles(Text6->text().trimmed());
    });
    m_keys->add({MSFlexGrid1}, {Qt::Key_F2, Qt::Key_PageUp}, [this] { ChangeMeters(); });
    m_keys->add({MSFlexGrid3}, {Qt::Key_Escape}, [this] {
        Frame3->hide();
        Text6->setFocus(Qt::OtherFocusReason);
    });
    connect(MSFlexGrid3, &Grid::rowActivated, this, [this](int row) {
        Frame3->hide();
        LoadPumpNozzles(MSFlexGrid3->text(row, 0));
    });
    connect(MSFlexGrid1, &Grid::cellEdited, this, [this](int row, int col) {
        if (col == ShownTotalColumn)
            MSFlexGrid1->setText(row, TotalColumn,
                                 ToMoney(MSFlexGrid1->text(row, ShownTotalColumn)).toPlainString());
    });
    connect(Command8, &QPushButton::clicked, this, &Form64::CancelLastShift);
    connect(B1, &QToolButton::clicked, this, &Form64::showPumpList);
    connect(b3, &QToolButton::clicked, this, &Form64::StartMeterChange);
    connect(b5, &QToolButton::clicked, this, &Form64::ChangeMeters);
    connect(b8, &QToolButton::clicked, this, [this] { closeScreenLater(this); });

    new ScreenActivation(this, [this] { activated(); });
    resize(760, 600);
    activated();
}

void Form64::activated()
{
    Frame1->setVisible(m_session.rightMeterAndTill == 1);
    B1->setVisible(Frame1->isVisibleTo(this));
    m_heldDate = today();
    QList<GridRow> pumps;
    for (const PumpChoice &p : pumpChoices(m_session.firmConnection))
        pumps << GridRow {p.name, p.island};
    MSFlexGrid3->setRows(pumps);
    Frame3->hide();
    const ShiftState state = readShiftState(m_session.firmConnection);
    if (state.open) {
        Text10->setText(state.name);
        Text2->setText(state.supervisorCode);
        Text3->setText(state.supervisorName);
        m_heldDate = state.date;
    } else {
        for (QLineEdit *t : {Text10, Text2, Text3})
            t->clear();
    }
    Label8->setText(formatShortDate(m_heldDate));
}

void Form64::CancelLastShift()
{
    if (!fuel::CancelLastShift(m_session, Text10->text(), m_heldDate))
        return;
    for (QLineEdit *t : {Text10, Text2, Text3})
        t->clear();
}

void Form64::showPumpList()
{
    if (!Frame1->isVisible())
        return;
    Frame3->show();
    MSFlexGrid3->setFocus(Qt::OtherFocusReason);
}

void Form64::LoadPumpNozzles(const QString &pump)
{
    const int decimals = m_session.amountDecimals;
    MSFlexGrid1->clear();
    const QList<PumpChoice> pumps = pumpChoices(m_session.firmConnection);
    const auto found
        = std::find_if(pumps.begin(), pumps.end(), [&](const PumpChoice &p) { return p.name == pump; });
    if (found == pumps.end())
        return;
    Text6->setText(found->name);
    Text5->setText(found->island);
    QString error;
    QList<GridRow> rows;
    for (const NozzleTotal &n : pumpNozzleTotals(m_session.firmConnection, pump, &error))
        rows << GridRow {n.nozzle, n.product, GridCell::money(n.total, decimals), n.total.toPlainString(),
                         QString::number(n.number)};
    if (!error.isEmpty())
        say(u"Tabancalar Okunamadı!\n"_s + error, Icon::Critical, u"UYARI"_s);
    MSFlexGrid1->setRows(rows);
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

Money Form64::gridTotal() const
{
    Money total;
    for (int r = 1; r < MSFlexGrid1->rows(); ++r)
        total += ToMoney(MSFlexGrid1->text(r, TotalColumn));
    return total;
}

void Form64::StartMeterChange()
{
    if (m_changeOpen || Text6->text().isEmpty() || MSFlexGrid1->rows() < 2)
        return;
    m_changeOpen = true;
    m_before = gridTotal();
    Label6->show();
    MSFlexGrid1->setEditable(true);
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    MSFlexGrid1->setCol(ShownTotalColumn);
}

void Form64::gridEnter()
{
    const int r = MSFlexGrid1->row();
    if (r >= 1 && r < MSFlexGrid1->rows() - 1)
        MSFlexGrid1->setRow(r + 1);
}

void Form64::ChangeMeters()
{
    if (!m_changeOpen)
        return;
    QList<NozzleMeter> nozzles;
    for (int r = 1; r < MSFlexGrid1->rows(); ++r)
        nozzles << NozzleMeter {MSFlexGrid1->text(r, NozzleNumberColumn).toLongLong(),
                                MSFlexGrid1->text(r, TotalColumn)};
    if (!fuel::ChangeMeters(m_session, nozzles, m_before))
        return;
    m_changeOpen = false;
    Label6->hide();
    MSFlexGrid1->setEditable(false);
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

} // namespace zepo::fuel
