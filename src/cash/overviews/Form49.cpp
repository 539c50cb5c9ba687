#include "cash/overviews/Form49.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/reports/report_engine.h"
#include "core/services.h"
#include "stock/report_screen_parts.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/read_refusal.h"
#include "ui/screen_activation.h"
#include "ui/screen_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::cash {

Form49::Form49(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer
        = stock::startReportScreen(this, m_session, u"Form49"_s, u"DÖNEMSEL GELİR GİDER ANALİZİ"_s);

    command7 = stock::printButton(this, u"command7"_s);
    command7->setToolTip(u"Kart Toplamlarını Yazdır"_s);
    Command1 = stock::reportButton(this, u"Command1"_s, u"yazdir.ico"_s, u"Hareketleri Yazdır"_s);
    b1 = stock::exitButton(this, u"b1"_s);
    QHBoxLayout *bar = stock::reportBar(this, {command7, Command1, b1});
    DTPicker1 = new DateBox(this);
    DTPicker1->setObjectName(u"DTPicker1"_s);
    DTPicker2 = new DateBox(this);
    DTPicker2->setObjectName(u"DTPicker2"_s);
    bar->addWidget(new QLabel(u"İLK"_s, this));
    bar->addWidget(DTPicker1);
    bar->addWidget(new QLabel(u"SON"_s, this));
    bar->addWidget(DTPicker2);
    for (DateBox *d : {DTPicker1, DTPicker2})
        d->setMaximumWidth(130);
    Comm = new QPushButton(u"YENİLE"_s, this);
    Comm->setObjectName(u"Comm"_s);
    bar->addWidget(Comm);
    bar->addStretch();
    outer->addLayout(bar);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(u"MSFlexGrid1"_s);
    const int places = m_session.amountDecimals;
    MSFlexGrid1->setColumns({GridColumn(u"Hs.Kodu"_s, 1200), GridColumn(u"Hesap İsmi"_s, 4000),
                             GridColumn(u"Grubu"_s, 2000),
                             GridColumn(u"Gelir"_s, 2200).ofKind(GridKind::Money, places),
                             GridColumn(u"Gider"_s, 2000).ofKind(GridKind::Money, places)});
    outer->addWidget(MSFlexGrid1, 1);

    auto *foot = new QHBoxLayout;
    foot->addStretch();
    foot->addWidget(new QLabel(u"Toplam Gelir"_s, this));
    Text3 = stock::totalBox(this, u"Text3"_s);
    foot->addWidget(Text3);
    foot->addWidget(new QLabel(u"Toplam Gider"_s, this));
    Text4 = stock::totalBox(this, u"Text4"_s);
    foot->addWidget(Text4);
    outer->addLayout(foot);

    connect(Comm, &QPushButton::clicked, this, &Form49::AnalyseIncomeExpensePeriod);
    connect(command7, &QToolButton::clicked, this, &Form49::PrintIncomeExpenseByCard);
    connect(Command1, &QToolButton::clicked, this, &Form49::PrintIncomeExpenseLines);
    auto *keys = new KeyTable(this);
    keys->add({DTPicker1, MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    // Each return to the screen analyses this year up to today again.
    new ScreenActivation(this, [this] {
        const QDate day = today();
        DTPicker1->setDate(QDate(day.year(), 1, 1));
        DTPicker2->setDate(day);
        AnalyseIncomeExpensePeriod();
    });
    resize(1000, 550);
}

void Form49::AnalyseIncomeExpensePeriod()
{
    MSFlexGrid1->clear();
    Text3->clear();
    Text4->clear();
    m_from = DTPicker1->date();
    m_to = DTPicker2->date();
    auto period = cash::AnalyseIncomeExpensePeriod(m_session.firmConnection, m_from, m_to);
    // A refused read shows the totals blank, and prints none of them.
    if (sayReadFailed(u"Gelir-Gider Hareketleri Okunamadı!"_s, period.error, u"Uyarı"_s)) {
        m_period = {};
        return;
    }
    m_period = std::move(period);
    if (m_period.cards.isEmpty())
        return;
    const int places = m_session.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(m_period.cards.size());
    for (const CardTotal &c : std::as_const(m_period.cards)) {
        GridRow row;
        row.reserve(5);
        row.addText(QString(c.code)).addText(QString(c.name)).addText(QString(c.kind));
        if (c.income())
            row.addMoney(c.total, places).addText(QString());
        else
            row.addText(QString()).addMoney(c.total, places);
        rows << std::move(row);
    }
    MSFlexGrid1->setRows(std::move(rows));
    Text3->setText(m_period.totalIncome.format(places));
    Text4->setText(m_period.totalExpense.format(places));
}

void Form49::PrintIncomeExpenseByCard()
{
    if (m_period.cards.isEmpty())
        return;
    reports::PrintReportRows(m_session.firmName, u"aymasrpt"_s, u"irs"_s,
                             incomeExpenseByCardPrintRows(m_period, m_from, m_to));
}

void Form49::PrintIncomeExpenseLines()
{
    const QDate from = DTPicker1->date(), to = DTPicker2->date();
    QString error;
    const QList<IncomeExpenseLine> lines = IncomeExpenseLines(m_session.firmConnection, from, to, &error);
    if (!error.isEmpty()) {
        say(u"Gelir-Gider Hareketleri Okunamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    // The period's lines print even when there are none.
    reports::PrintReportRows(m_session.firmName, u"giderler"_s, u"gislem"_s,
                             incomeExpenseLinePrintRows(lines, from, to));
}

} // namespace zepo::cash
