#include "vehicles/Form505.h"

#include "core/dialogs.h"
#include "core/ini.h"
#include "core/login_state.h"
#include "core/paths.h"
#include "core/reports/report_engine.h"
#include "core/services.h"
#include "core/wait_window.h"
#include "stock/report_screen_parts.h"
#include "ui/date_box.h"
#include "ui/form_rows.h"
#include "ui/money_box.h"
#include "ui/screen_registry.h"
#include "vehicles/reports/customer_reports.h"
#include "vehicles/reports/general_reports.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::vehicles {

namespace {

const QString costSection = u"Parametreler"_s;
const QString costKey = u"Lojistik_Personel_Gider_Toplam"_s;

} // namespace

Form505::Form505(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer = stock::startReportScreen(this, session, u"Form505"_s, u"Araç Genel Raporlar"_s);
    b8 = stock::exitButton(this, u"b8"_s);
    outer->addLayout(stock::reportBar(this, {b8}, u"Araç Genel Raporlar"_s));
    const Controls c(this);
    DTPicker1 = c.date(u"DTPicker1"_s);
    DTPicker2 = c.date(u"DTPicker2"_s);
    const QDate first(today().year(), today().month(), 1);
    DTPicker1->setDate(first);
    DTPicker2->setDate(first.addMonths(1).addDays(-1));
    Text1 = c.money(u"Text1"_s, session.amountDecimals);
    Text1->setAllowsNegative(false);
    const Money stored = ToMoney(ReadIniValue(costSection, costKey, optionsIni()));
    Text1->setValue(stored > Money() ? stored : Money());
    Check1 = new QCheckBox(u"Dövizi Çevir"_s, this);
    Check1->setObjectName(u"Check1"_s);
    Check1->setChecked(true);
    auto *fields = formRows(this,
                            {{{u"İLK TARİH"_s, DTPicker1}, {u"SON TARİH"_s, DTPicker2}},
                             {{u"PERSONEL MAAŞ+SSK+VERGİ"_s, Text1}, {QString(), Check1}}});
    outer->addLayout(fields);

    const auto button = [this](QPushButton *&b, const QString &name, const QString &caption) {
        b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setMinimumHeight(40);
    };
    button(Command5, u"Command5"_s, u"ARAÇ DURUM ÖZETİ"_s);
    button(Command6, u"Command6"_s, u"ARAÇ GİDER RAPORU"_s);
    button(Command7, u"Command7"_s, u"GENEL GİDER TABLOSU"_s);
    button(Command8, u"Command8"_s, u"ARAÇ FAALİYET RAPORU"_s);
    button(Command4, u"Command4"_s, u"SEFER ÖZET RAPORU"_s);
    button(Command1, u"Command1"_s, u"MÜŞTERİ FAALİYET RAPORU"_s);
    button(Command2, u"Command2"_s, u"MÜŞTERİ BORÇ ALACAK RAPORU"_s);
    button(Command3, u"Command3"_s, u"DÖNEM İÇİ ALACAKLILAR RAPORU"_s);
    button(Command9, u"Command9"_s, u"KONTROL"_s);
    auto *grid = new QGridLayout;
    const QList<QPushButton *> buttons {Command5, Command6, Command7, Command8, Command4,
                                        Command1, Command2, Command3, Command9};
    for (int i = 0; i < buttons.size(); ++i)
        grid->addWidget(buttons[i], i / 3, i % 3);
    outer->addLayout(grid);
    outer->addStretch();

    const auto work = [this] {
        return GeneralReportWork {&m_session.firmConnection, &m_session.sharedConnection, DTPicker1->date(),
                                  DTPicker2->date(), m_session.amountDecimals};
    };
    const auto vehicleReport = [this, work](QPushButton *b, const QString &report, const QString &table,
                                            GeneralReport (*build)(const GeneralReportWork &)) {
        connect(b, &QPushButton::clicked, this, [=, this] {
            if (!periodReady())
                return;
            GeneralReport found;
            {
                const WaitWindow wait;
                found = build(work());
            }
            print(report, table, found.rows, found.error);
        });
    };
    vehicleReport(Command6, u"tablo5"_s, u"flist"_s, &VehicleExpenseReport);
    vehicleReport(Command7, u"tablo6"_s, u"flist"_s, &GeneralExpenseTable);
    vehicleReport(Command8, u"tablo7"_s, u"gislem"_s, &VehicleActivityReport);
    connect(Command5, &QPushButton::clicked, this, [this, work] {
        if (!periodReady())
            return;
        GeneralReport found;
        {
            const WaitWindow wait;
            found = VehicleStatusSummary(work(), Text1->value());
        }
        print(u"tablo4"_s, u"flist"_s, found.rows, found.error);
    });
    connect(Command4, &QPushButton::clicked, this, [] { ScreenRegistry::instance().show(u"Form506"_s); });
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (!periodReady())
            return;
        CustomerReport found;
        {
            const WaitWindow wait;
            const Money rate
                = averageDollarRate(m_session.masterConnection, DTPicker1->date(), DTPicker2->date());
            found = CustomerActivity(m_session.sharedConnection, DTPicker1->date(), DTPicker2->date(),
                                     Check1->isChecked(), rate);
        }
        print(u"tablo1"_s, u"flist"_s, found.rows, found.error);
    });
    for (const auto &[b, report, creditors] :
         {std::tuple {Command2, u"tablo2"_s, false}, std::tuple {Command3, u"tablo3"_s, true}})
        connect(b, &QPushButton::clicked, this, [this, report, creditors] {
            if (!periodReady())
                return;
            CustomerReport found;
            {
                const WaitWindow wait;
                found = CustomerBalances(m_session.sharedConnection, DTPicker1->date(), DTPicker2->date(),
                                         creditors, m_session.amountDecimals);
            }
            print(report, u"flist"_s, found.rows, found.error);
        });
    connect(Command9, &QPushButton::clicked, this, [this] {
        if (!periodReady())
            return;
        const QString error = CheckVehicleLedger(m_session.firmConnection, m_session.sharedConnection,
                                                 DTPicker1->date(), DTPicker2->date());
        if (!error.isEmpty())
            say(u"Kontrol Yapılamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
    });
    Text1->installEventFilter(this);
    resize(900, 420);
    DTPicker1->setFocus(Qt::OtherFocusReason);
}

bool Form505::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text1 && event->type() == QEvent::FocusOut)
        StorePersonnelCost();
    return QWidget::eventFilter(watched, event);
}

void Form505::StorePersonnelCost()
{
    WriteIniValue(costSection, costKey, Text1->value().toPlainString(), optionsIni());
}

bool Form505::periodReady() const
{
    const QDate from = DTPicker1->date(), to = DTPicker2->date();
    if (from.isValid() && to.isValid() && from <= to)
        return true;
    say(u"Tarihleri Kontrol Ediniz!"_s, Icon::Warning, u"UYARI"_s);
    return false;
}

void Form505::print(const QString &report, const QString &table, const QList<QVariantMap> &rows,
                    const QString &error)
{
    if (!error.isEmpty()) {
        say(u"Rapor Okunamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    reports::PrintReportRows(m_session.firmName, report, table, rows);
}

} // namespace zepo::vehicles
