#include "vehicles/Form507.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/reports/report_engine.h"
#include "core/services.h"
#include "core/wait_window.h"
#include "stock/report_screen_parts.h"
#include "ui/date_box.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"
#include "vehicles/reports/vehicle_account_report.h"
#include "vehicles/requests.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::vehicles {

namespace {

enum { FirstAmountColumn = 2, RemainderColumn = 11, FuelColumn = 12, VehicleColumn = 17, ColumnCount = 18 };
const QStringList totalCaptions {u"Gelir"_s, u"Avans"_s,   u"Hgs"_s,
                                 u"Yakıt"_s, u"Bakım"_s,   u"Masraf"_s,
                                 u"Stok"_s,  u"Cezalar"_s, u"Periyodik İşlemler"_s,
                                 u"Kalan"_s};

} // namespace

Form507::Form507(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer = stock::startReportScreen(this, session, u"Form507"_s, u"Araç Hesap Raporu"_s);
    CN1 = stock::printButton(this, u"CN1"_s);
    b1 = stock::exitButton(this, u"b1"_s);
    QHBoxLayout *bar = stock::reportBar(this, {CN1, b1});
    const Controls c(this);
    DTPicker1 = c.date(u"DTPicker1"_s);
    DTPicker2 = c.date(u"DTPicker2"_s);
    DTPicker1->setDate(QDate(today().year(), today().month(), 1));
    DTPicker2->setDate(today());
    for (DateBox *d : {DTPicker1, DTPicker2})
        d->setMaximumWidth(130);
    Check1 = new QCheckBox(u"Kesinleşmeyen İşleri Dahil Et"_s, this);
    Check1->setObjectName(u"Check1"_s);
    Check1->setChecked(true);
    Comm = new QPushButton(u"YENİLE"_s, this);
    Comm->setObjectName(u"Comm"_s);
    bar->addWidget(new QLabel(u"İlk"_s, this));
    bar->addWidget(DTPicker1);
    bar->addWidget(new QLabel(u"Son"_s, this));
    bar->addWidget(DTPicker2);
    bar->addWidget(Check1);
    bar->addWidget(Comm);
    bar->addStretch();
    outer->addLayout(bar);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(u"MSFlexGrid1"_s);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    QList<GridColumn> columns {GridColumn(u"Plaka"_s, 1300).aligned(left),
                               GridColumn(u"Marka-Sorumlu"_s, 2500).aligned(left)};
    for (const QString &h : {u"Gelir"_s, u"Avans"_s, u"Hgs"_s, u"Yakıt"_s, u"Bakım"_s, u"Masraf"_s, u"Stok"_s,
                             u"Cezalar"_s, u"Periyodik İşlem"_s, u"Kalan"_s, u"Yakıt%"_s})
        columns << GridColumn(h, 1300).ofKind(GridKind::Money, session.amountDecimals);
    while (columns.size() < ColumnCount)
        columns << GridColumn(QString(), 0);
    MSFlexGrid1->setColumns(columns);
    outer->addWidget(MSFlexGrid1, 1);

    auto *frame = new QWidget(this);
    frame->setObjectName(u"Frame1"_s);
    auto *foot = new QGridLayout(frame);
    foot->setContentsMargins(0, 0, 0, 0);
    foot->addWidget(new QLabel(u"[F1] Araç Hareketlerini Görüntüle"_s, frame), 0, 0, 1, 5);
    QList<QLabel **> labels {&Label1, &Label2, &Label3,  &Label4,  &Label5,
                             &Label8, &Label9, &Label11, &Label12, &Label10};
    const QStringList names {u"Label1"_s, u"Label2"_s, u"Label3"_s,  u"Label4"_s,  u"Label5"_s,
                             u"Label8"_s, u"Label9"_s, u"Label11"_s, u"Label12"_s, u"Label10"_s};
    for (int i = 0; i < labels.size(); ++i) {
        *labels[i] = c.boldCaption(totalCaptions[i] + u" :"_s, names[i], frame);
        foot->addWidget(*labels[i], 1 + i / 5, i % 5);
    }
    outer->addWidget(frame);

    connect(Comm, &QPushButton::clicked, this, &Form507::VehicleAccountTotals);
    connect(CN1, &QToolButton::clicked, this, &Form507::PrintVehicleAccounts);
    auto *keys = new KeyTable(this);
    keys->add({MSFlexGrid1}, {Qt::Key_F1}, [this] { OpenVehicleLedger(); });
    keys->add({MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    resize(1350, 650);
    DTPicker1->setFocus(Qt::OtherFocusReason);
}

QList<QLabel *> Form507::totals() const
{
    return {Label1, Label2, Label3, Label4, Label5, Label8, Label9, Label11, Label12, Label10};
}

void Form507::VehicleAccountTotals()
{
    const QDate from = DTPicker1->date(), to = DTPicker2->date();
    if (!from.isValid() || !to.isValid() || from > to) {
        say(u"Tarihleri Kontrol Ediniz!"_s, Icon::Warning, u"UYARI"_s);
        return;
    }
    MSFlexGrid1->clear();
    const int places = m_session.amountDecimals;
    VehicleAccountReport report;
    {
        const WaitWindow wait(u"HAZIRLANIYOR..."_s);
        report
            = vehicles::VehicleAccountTotals(m_session.firmConnection, from, to, Check1->isChecked(), places);
    }
    if (!report.error.isEmpty())
        say(u"Araç Hareketleri Okunamadı!\n"_s + report.error, Icon::Critical, u"Uyarı"_s);
    QList<GridRow> rows;
    rows.reserve(report.rows.size());
    for (const VehicleAccountRow &r : std::as_const(report.rows)) {
        GridRow row;
        row.reserve(ColumnCount);
        row.addText(QString(r.plate)).addText(QString(r.makeAndResponsible));
        for (Money m : r.kinds)
            row.addMoney(m, places);
        row.addMoney(r.remainder, places);
        row.addText(r.fuelPer100Km ? r.fuelPer100Km->format(places) : QString());
        for (int c = FuelColumn + 1; c < ColumnCount; ++c)
            row.addText(c == VehicleColumn ? QString::number(r.vehicleNo) : QString());
        rows << std::move(row);
    }
    MSFlexGrid1->setRows(std::move(rows));
    const QList<QLabel *> labels = totals();
    for (int i = 0; i < labels.size(); ++i)
        labels[i]->setText(totalCaptions[i] + u" :"_s + report.totals[i].format(places));
}

void Form507::PrintVehicleAccounts()
{
    if (!m_session.rightReports || !MSFlexGrid1->hasDataRows())
        return;
    reports::PrintReportRows(
        m_session.firmName, u"aracrapor"_s, u"hrkrpt"_s,
        vehicleAccountPrintRows(MSFlexGrid1->exportTexts(), DTPicker1->date(), DTPicker2->date()));
}

void Form507::OpenVehicleLedger()
{
    const int row = MSFlexGrid1->row();
    if (!MSFlexGrid1->hasDataRows() || row < 1)
        return;
    ScreenRegistry::instance().show(u"Form502"_s,
                                    VehicleRequest {MSFlexGrid1->text(row, VehicleColumn).toLongLong()});
}

} // namespace zepo::vehicles
