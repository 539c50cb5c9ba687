#include "analysis/Form86.h"

#include "analysis/screen_parts.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "core/wait_window.h"
#include "stock/report_screen_parts.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_activation.h"
#include "ui/screen_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::analysis {

namespace {

const QColor Gain(192, 255, 192), Cost(255, 192, 192), Totals(224, 224, 224);

} // namespace

Form86::Form86(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer = stock::startReportScreen(this, session, u"Form86"_s, u"AYLIK KAR-ZARAR"_s);
    b5 = stock::reportButton(this, u"b5"_s, u"yazdir.ico"_s, u"YAZDIR"_s);
    CMD3 = stock::reportButton(this, u"CMD3"_s, u"yazdir.ico"_s, u"DETAYLI RAPOR"_s);
    command5 = stock::exitButton(this, u"command5"_s);
    command5->setToolTip(u"ÇIKIŞ"_s);
    QHBoxLayout *bar = stock::reportBar(this, {b5, CMD3, command5});
    bar->addStretch();
    Label1 = new QLabel(u"DÖNEM SEÇ"_s, this);
    Label1->setObjectName(u"Label1"_s);
    bar->addWidget(Label1);
    DTPicker1 = new QSpinBox(this);
    DTPicker1->setObjectName(u"DTPicker1"_s);
    DTPicker1->setRange(1900, 9998);
    DTPicker1->setMaximumWidth(100);
    bar->addWidget(DTPicker1);
    Comm = new QPushButton(u"YENİLE"_s, this);
    Comm->setObjectName(u"Comm"_s);
    bar->addWidget(Comm);
    outer->addLayout(bar);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(u"MSFlexGrid1"_s);
    const int places = session.amountDecimals;
    QList<GridColumn> columns {GridColumn(u"Dönem"_s, 1500)};
    for (const QString &h : {u"Stok Kar"_s, u"Gelir"_s, u"Masraflar"_s, u"Personel"_s,
                             u"Banka Kom.+Faizler"_s, u"Cari İsk."_s, u"Net Kar"_s})
        columns
            << GridColumn(h, h.size() > 12 ? 1900 : 1500).ofKind(GridKind::Money, places); // headings whole
    MSFlexGrid1->setColumns(columns);
    outer->addWidget(MSFlexGrid1, 1);

    connect(Comm, &QPushButton::clicked, this, &Form86::MonthlyProfitLoss);
    connect(b5, &QToolButton::clicked, this, &Form86::PrintGrid);
    connect(CMD3, &QToolButton::clicked, this, &Form86::AnnualSummaryReport);
    auto *keys = new KeyTable(this);
    keys->add({DTPicker1, MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });

    writeNames();
    m_activation = new ScreenActivation(this, [this] { Activate(); });
    Activate();
    resize(1150, 520);
    DTPicker1->setFocus(Qt::OtherFocusReason);
}

void Form86::writeNames()
{
    QList<GridRow> rows;
    for (const QString &name : monthlyPeriodNames()) {
        GridRow row;
        row.addText(QString(name));
        for (int c = 1; c < 8; ++c)
            row.addText(QString());
        rows << std::move(row);
    }
    MSFlexGrid1->setRows(std::move(rows));
}

void Form86::Activate()
{
    for (int r = 1; r <= 13; ++r)
        for (int c = 1; c < 8; ++c)
            MSFlexGrid1->setCellBackColor(r, c, r == 13 ? Totals : c <= 2 ? Gain : Cost);
    DTPicker1->setValue(today().year());
}

void Form86::MonthlyProfitLoss()
{
    const int year = DTPicker1->value();
    MonthlyResult found;
    {
        const WaitWindow wait(u"HAZIRLANIYOR..."_s);
        found = analysis::MonthlyProfitLoss(workOf(m_session), year);
    }
    if (!found.error.isEmpty()) {
        for (int r = 1; r <= 13; ++r)
            for (int c = 1; c < 8; ++c)
                MSFlexGrid1->setText(r, c, QString());
        say(u"Kar-Zarar Hesaplanamadı!\n"_s + found.error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    const int places = m_session.amountDecimals;
    for (int r = 0; r < 13; ++r) {
        const MonthFigures &f = found.rows[r];
        const Money values[] {f.stockProfit,     f.income,    f.expenses, f.staff,
                              f.bankAndInterest, f.discounts, f.net};
        for (int c = 0; c < 7; ++c)
            MSFlexGrid1->setText(r + 1, c + 1, values[c].format(places));
    }
}

QList<QStringList> Form86::shownCells() const
{
    QList<QStringList> cells;
    for (int r = 1; r <= 13; ++r) {
        QStringList row;
        for (int c = 1; c < 8; ++c)
            row << MSFlexGrid1->text(r, c);
        cells << row;
    }
    return cells;
}

void Form86::PrintGrid()
{
    const QList<QStringList> cells = shownCells();
    const int year = DTPicker1->value();
    printTables(m_session, u"yilanlz"_s, [&] {
        return PrintTables {{{u"gislem"_s, monthlyGridRows(cells, year)}}, {}};
    });
}

void Form86::AnnualSummaryReport()
{
    if (!askYes(u"Bu İşlem Uzun Sürebilir! Devam Etmek İstiyor Musunuz?"_s, Answer::No, Icon::Warning,
                u"UYARI"_s))
        return;
    const int year = DTPicker1->value();
    printTables(m_session, u"yillikozet"_s,
                [&] { return analysis::AnnualSummaryReport(workOf(m_session), year); });
}

} // namespace zepo::analysis
