#include "ops/Form515.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/services.h"
#include "core/wait_window.h"
#include "logistics/routes.h"
#include "ui/date_box.h"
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

namespace zepo::ops {

namespace {

QList<GridColumn> officeColumns()
{
    const QStringList headings {u"Yazane"_s, u"Yolcu Sy"_s,    u"Nakit"_s,   u"Vısa"_s,       u"Int+Dönüş"_s,
                                u"Kargo"_s,  u"Komisyon"_s,    u"Kalan"_s,   u"D.Yolcu Sy"_s, u"D.Nakit"_s,
                                u"D.Vısa"_s, u"D.Int.Dönüş"_s, u"D.Kargo"_s, u"D.Komisyon"_s, u"D.Kalan"_s};
    QList<GridColumn> c;
    for (int i = 0; i < headings.size(); ++i)
        c << GridColumn(headings.at(i),
                        i == 0                   ? 2000
                            : (i == 1 || i == 8) ? 800
                                                 : 1000)
                 .aligned(i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

QString earnings(Money remainder)
{
    return u"Kazanç : "_s + remainder.format(0);
}

} // namespace

Form515::Form515(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form515"_s);
    setWindowTitle(u"Araç Hesap Fiş Raporları"_s);
    applyFormBackColor(this, session);
    const Controls c(this);
    auto *outer = new QVBoxLayout(this);

    dt1 = c.date(u"dt1"_s);
    dt2 = c.date(u"dt2"_s);
    dt1->setDate(today());
    dt2->setDate(today());
    Combo1 = c.combo(u"Combo1"_s, true);
    Combo1->addItem(QString());
    Combo1->addItems(logistics::routeNames(session.firmConnection));
    text18 = c.edit(u"text18"_s);
    B1 = pictureButton(this, u"B1"_s, u"bul.ico"_s, u"Plaka Bul"_s);
    Command1 = c.flowButton(u"Command1"_s, u"Yenile"_s, this);
    Command1->setToolTip(u"YENİLE"_s);
    b5 = pictureButton(this, u"b5"_s, u"yazdir.ico"_s, u"YAZDIR"_s);
    b8 = pictureButton(this, u"b8"_s, u"cikis.ico"_s, u"ÇIKIŞ"_s);
    auto *bar = new QHBoxLayout;
    bar->addLayout(formRows(this,
                            {{{u"Tarih Aralığı"_s, inOne(this, {dt1, dt2})},
                              {u"Güzergah"_s, Combo1},
                              {u"Plaka"_s, inOne(this, {text18, B1})}}}));
    bar->addWidget(Command1);
    bar->addStretch();
    bar->addWidget(b5);
    bar->addWidget(b8);
    outer->addLayout(bar);

    Text4 = c.readOnly(u"Text4"_s);
    Text5 = c.readOnly(u"Text5"_s);
    Text1 = c.readOnly(u"Text1"_s);
    Text3 = c.readOnly(u"Text3"_s);
    Text6 = c.readOnly(u"Text6"_s);
    for (QLineEdit *box : {Text4, Text5, Text1, Text3, Text6}) {
        box->setAlignment(Qt::AlignRight);
        box->setMaximumWidth(160);
    }
    Label21 = c.boldCaption(earnings(Money()), u"Label21"_s);
    auto *sums = new QHBoxLayout;
    sums->addLayout(formRows(this,
                             {{{u"Yoldan Alınan"_s, Text4}, {u"Çıkışlar"_s, Text5}, {u"Yemekler"_s, Text1}},
                              {{u"Tesis Mola"_s, Text3}, {u"Nakit Hgs - Ogs"_s, Text6}}}));
    sums->addWidget(Label21);
    sums->addStretch();
    outer->addLayout(sums);

    outer->addWidget(c.boldCaption(u"Yazaneler / Otogarlar"_s));
    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(u"MSFlexGrid1"_s);
    MSFlexGrid1->setColumns(officeColumns());
    outer->addWidget(MSFlexGrid1, 1);

    connect(B1, &QToolButton::clicked, this, [this] {
        ScreenRegistry::instance().show(
            u"Form501"_s, {}, replyTo<QString>(this, [this](const QString &no) { takeVehicle(no); }));
    });
    connect(Command1, &QPushButton::clicked, this, &Form515::RefreshVoucherReport);
    connect(b5, &QToolButton::clicked, this, &Form515::PrintVoucherReport);
    connect(b8, &QToolButton::clicked, this, [this] { closeScreenLater(this); });
    for (QLineEdit *box : {Text4, Text5, Text1, Text3, Text6})
        box->setText(u"0"_s);
}

void Form515::takeVehicle(const QString &no)
{
    const std::optional<VoucherVehicle> v
        = voucherVehicleByNo(m_session.firmConnection, ToMoney(no).wholePart());
    if (v)
        text18->setText(v->plate);
}

void Form515::RefreshVoucherReport()
{
    VoucherReport report;
    {
        const WaitWindow wait;
        report = VoucherReportOf(m_session.firmConnection, dt1->date(), dt2->date(), text18->text(),
                                 Combo1->currentText());
    }
    if (!report.error.isEmpty()) {
        say(report.error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    m_shown = report;
    Text4->setText(report.fares.format(0));
    Text5->setText(report.outgoings.format(0));
    Text1->setText(report.meals.format(0));
    Text3->setText(report.restStops.format(0));
    Text6->setText(report.tolls.format(0));
    Label21->setText(earnings(report.remainder));
    QList<GridRow> rows;
    for (const TicketOfficeTakings &o : report.offices) {
        GridRow row;
        row.reserve(15);
        row << GridCell(o.office);
        for (int col = 1; col <= 14; ++col)
            row.addMoney(o.at(col), 0);
        rows << row;
    }
    MSFlexGrid1->setRows(rows);
}

VoucherPrint Form515::shownPrint() const
{
    VoucherPrint p;
    p.header
        = {{u"kod"_s,
            formatShortDate(dt1->date()) + u' ' + formatShortDate(dt2->date()) + u"   - "_s + text18->text()},
           {u"ad"_s, Combo1->currentText()},
           {u"adres"_s, u"-"_s},
           {u"tel1"_s, u"-"_s},
           {u"tel2"_s, u"-"_s},
           {u"tel3"_s, u"-"_s},
           {u"firma"_s, u"-"_s}};
    p.totals = {{u"kod"_s, Label21->text()},
                {u"ad"_s, u"-"_s},
                {u"tgm"_s, QVariant::fromValue(m_shown.fares.rounded(0))},
                {u"tcm"_s, QVariant::fromValue(m_shown.outgoings.rounded(0))},
                {u"tgt"_s, QVariant::fromValue(m_shown.meals.rounded(0))},
                {u"tct"_s, QVariant::fromValue(m_shown.restStops.rounded(0))},
                {u"km"_s, QVariant::fromValue(m_shown.tolls.rounded(0))},
                {u"kt"_s, QVariant::fromValue(Money())}};
    for (const TicketOfficeTakings &o : m_shown.offices) {
        TicketOfficeTakings shown = o;
        for (Money &m : shown.values)
            m = m.rounded(0);
        p.offices << ticketOfficeReportRow(shown);
    }
    return p;
}

void Form515::PrintVoucherReport()
{
    ops::PrintVoucherReport(m_session.firmName, shownPrint());
}

} // namespace zepo::ops
