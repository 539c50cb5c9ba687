#include "account_reports/Form406.h"

#include "account_reports/customer_prints.h"
#include "account_reports/report_parts.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "core/wait_window.h"
#include "stock/report_screen_parts.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_activation.h"
#include "ui/screen_registry.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::account_reports {

Form406::Form406(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer = stock::startReportScreen(this, session, u"Form406"_s, u"AYLIK MÜŞTERİ SATIŞLARI"_s);
    B1 = stock::reportButton(this, u"B1"_s, u"bul.ico"_s, u"GRUPLARA GÖRE LİSTELE"_s);
    b4 = stock::reportButton(this, u"b4"_s, u"yeni.ico"_s, u"TÜM LİSTE"_s);
    b5 = stock::printButton(this, u"b5"_s);
    b9 = stock::reportButton(this, u"b9"_s, u"yaz1.ico"_s, u"GÜNLÜK SATIŞLAR"_s);
    b8 = stock::exitButton(this, u"b8"_s);
    QHBoxLayout *bar = stock::reportBar(this, {B1, b4, b5, b9, b8});
    DTPicker1 = new QDateEdit(this);
    DTPicker1->setObjectName(u"DTPicker1"_s);
    DTPicker1->setLocale(QLocale(QLocale::Turkish));
    DTPicker1->setDisplayFormat(u"MMMM yyyy"_s);
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setMinimumWidth(150);
    Command1 = new QPushButton(u"YENİLE"_s, this);
    Command1->setObjectName(u"Command1"_s);
    bar->addWidget(new QLabel(u"TARİH"_s, this));
    bar->addWidget(DTPicker1);
    bar->addWidget(Command1);
    bar->addStretch();
    outer->addLayout(bar);

    MSHFlexGrid1 = new Grid(this);
    MSHFlexGrid1->setObjectName(u"MSHFlexGrid1"_s);
    Frame1 = new GroupPanel(this, MSHFlexGrid1, {u"GRUP 1"_s, u"GRUP 2"_s, u"GRUP 3"_s},
                            {u"Text2"_s, u"Text3"_s, u"Text4"_s});
    outer->addWidget(Frame1);
    const int places = session.amountDecimals;
    MSHFlexGrid1->setColumns({GridColumn(u"KOD"_s, 900), GridColumn(u"FİRMA İSMİ"_s, 4800),
                              GridColumn(u"AD SOYAD"_s, 0), GridColumn(u"İŞ.TEL"_s, 1600),
                              GridColumn(u"SATIŞ"_s, 1700).ofKind(GridKind::Money, places),
                              GridColumn(QString(), 0).ofKind(GridKind::Money),
                              GridColumn(u"İsk.Tutar"_s, 1700).ofKind(GridKind::Money, places),
                              GridColumn(u"İsk %"_s, 700).aligned(Qt::AlignRight | Qt::AlignVCenter)});
    outer->addWidget(MSHFlexGrid1, 1);

    auto *foot = new QHBoxLayout;
    Text5 = stock::totalBox(this, u"Text5"_s);
    Text1 = stock::totalBox(this, u"Text1"_s);
    foot->addStretch();
    foot->addWidget(new QLabel(u"TOPLAM SATIŞ"_s, this));
    foot->addWidget(Text5);
    foot->addWidget(new QLabel(u"İSKONTO TOP."_s, this));
    foot->addWidget(Text1);
    outer->addLayout(foot);

    connect(Command1, &QPushButton::clicked, this, [this] { MonthlySales({}); });
    connect(B1, &QToolButton::clicked, Frame1, &GroupPanel::open);
    connect(Frame1, &GroupPanel::applied, this, &Form406::MonthlySales);
    connect(b4, &QToolButton::clicked, this, [this] { MonthlySales({}); });
    connect(b5, &QToolButton::clicked, this, &Form406::PrintMonthlySales);
    connect(b9, &QToolButton::clicked, this, &Form406::PrintDailySales);
    auto *keys = new KeyTable(this);
    keys->add({MSHFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    keys->add({MSHFlexGrid1}, {Qt::Key_F9}, [this] { PrintMonthlySales(); });
    new ScreenActivation(this, [this] { activated(); });
    resize(1100, 650);
}

void Form406::activated()
{
    // Each time the screen comes back it shows this month again.
    DTPicker1->setDate(today());
    MonthlySales({});
}

void Form406::MonthlySales(const AccountGroupFilter &groups)
{
    const QDate month = DTPicker1->date();
    if (!month.isValid()) {
        say(u"Tarih Hatalı!"_s, Icon::Critical, u"Uyarı"_s);
        return;
    }
    MSHFlexGrid1->clear();
    MonthlySalesResult found;
    {
        const WaitWindow wait(u"BEKLEYİN..."_s);
        found = account_reports::MonthlySales(m_session.sharedConnection, month, groups, m_session.firmBranch,
                                              m_session.amountDecimals);
    }
    const int places = m_session.amountDecimals;
    Text5->setText(found.salesTotal.format(places));
    Text1->setText(found.discountTotal.format(places));
    if (!found.error.isEmpty()) {
        say(u"Rapor Hazırlanamadı!\n"_s + found.error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    QList<GridRow> rows;
    rows.reserve(found.rows.size());
    for (MonthlySalesRow &r : found.rows) {
        GridRow row;
        row.reserve(SalesColumnCount);
        row.addText(std::move(r.code)).addText(std::move(r.title)).addText(std::move(r.name));
        row.addText(std::move(r.phone)).addMoney(r.sales, places).addAmount(r.sales);
        row.addMoney(r.discounts, places).addText(std::move(r.share));
        rows << std::move(row);
    }
    MSHFlexGrid1->setRows(std::move(rows));
}

void Form406::PrintMonthlySales()
{
    printTables(m_session, u"borclulars.rpt"_s,
                MonthlySalesTables(MSHFlexGrid1->exportTexts(), DTPicker1->date()));
}

void Form406::PrintDailySales()
{
    // The month and rows as they stand before the question: its box may bring the screen back.
    const QDate month = DTPicker1->date();
    const QList<QStringList> shown = MSHFlexGrid1->exportTexts();
    if (!askYes(u"Bu İşlem Bir Kaç Dakika Sürebilir! Devam Etmek İstiyor Musunuz?"_s, Answer::No,
                Icon::Warning, u"Uyarı"_s))
        return;
    DailySalesResult days;
    {
        const WaitWindow wait(u"BEKLEYİN..."_s);
        days = DailySales(m_session.sharedConnection, month);
    }
    if (!days.error.isEmpty()) {
        say(u"Rapor Hazırlanamadı!\n"_s + days.error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    printTables(m_session, u"satisdty.rpt"_s, DailySalesTables(shown, month, days));
}

} // namespace zepo::account_reports
