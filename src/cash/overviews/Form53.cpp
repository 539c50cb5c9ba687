#include "cash/overviews/Form53.h"

#include "cash/overviews/daily_cash_report.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/read_refusal.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::cash {

namespace {

QList<GridColumn> reportColumns(int decimals)
{
    return {GridColumn(u"Tarih"_s, 2000).aligned(Qt::AlignCenter),
            GridColumn(u"Fiş No"_s, 1200).aligned(Qt::AlignCenter),
            GridColumn(u"Açıklama"_s, 5000).scaled().aligned(Qt::AlignLeft | Qt::AlignVCenter),
            GridColumn(u"Tutar"_s, 2200).ofKind(GridKind::Money, decimals),
            GridColumn(u"Kasa"_s, 1200).aligned(Qt::AlignLeft | Qt::AlignVCenter)};
}

QList<GridRow> reportRows(const QList<CashReportRow> &list, int decimals)
{
    QList<GridRow> rows;
    rows.reserve(list.size());
    for (const CashReportRow &r : list) {
        GridRow row;
        row.addText(QString(r.when)).addText(QString(r.slipNumber)).addText(QString(r.text));
        row.addMoney(r.amount, decimals).addText(QString(r.box));
        rows << std::move(row);
    }
    return rows;
}

} // namespace

Form53::Form53(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form53"_s);
    setWindowTitle(u"GÜNLÜK KASA"_s);
    applyFormBackColor(this, session);
    const Controls c(this);
    const int decimals = session.amountDecimals;

    Combo44 = c.combo(u"Combo44"_s);
    Combo44->setMinimumWidth(160);
    Combo1 = c.combo(u"Combo1"_s);
    Combo1->addItems({u"TL"_s, u"$"_s, u"€"_s});
    DTPicker1 = c.date(u"DTPicker1"_s);
    DTPicker2 = c.date(u"DTPicker2"_s);
    Comm = named(new QPushButton(u"YENİLE"_s, this), u"Comm"_s);
    Cmd_excelprn = named(new QPushButton(u"EXCEL"_s, this), u"Cmd_excelprn"_s);
    b8 = pictureButton(this, u"b8"_s, u"cikis.ico"_s, u"Çıkış (Esc)"_s);
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addLayout(formRows(this,
                            {{{u"Kasa Seç"_s, Combo44}, {u"Para Birimi"_s, Combo1}},
                             {{u"TARİH-1"_s, DTPicker1}, {u"TARİH-2"_s, DTPicker2}}}));
    top->addWidget(Comm);
    top->addStretch();
    top->addWidget(Cmd_excelprn);
    top->addWidget(b8);
    outer->addLayout(top);

    auto grid = [&](const QString &name, const QString &title) {
        auto *box = new QGroupBox(title, this);
        auto *g = named(new Grid(box), name);
        g->setScreenScale(session.screenScale);
        g->setColumns(reportColumns(decimals));
        auto *l = new QVBoxLayout(box);
        l->addWidget(g);
        outer->addWidget(box, 1);
        return g;
    };
    MSFlexGrid1 = grid(u"MSFlexGrid1"_s, u"Girişler"_s);
    MSFlexGrid2 = grid(u"MSFlexGrid2"_s, u"Çıkışlar"_s);

    Text2 = c.readOnly(u"Text2"_s);
    Text3 = c.readOnly(u"Text3"_s);
    Text4 = c.readOnly(u"Text4"_s);
    Text5 = c.readOnly(u"Text5"_s);
    Text6 = c.readOnly(u"Text6"_s);
    for (QLineEdit *t : {Text2, Text3, Text4, Text5, Text6})
        t->setAlignment(Qt::AlignRight);
    outer->addLayout(formRows(this,
                              {{{u"Devreden Kasa Tutarı"_s, Text2},
                                {u"Kasa Giriş Toplamı"_s, Text3},
                                {u"Kasa Aktif Toplamı"_s, Text4}},
                               {{u"Kasa Çıkışı Toplamı"_s, Text5}, {u"Kasadaki Para"_s, Text6}}}));

    auto *keys = new KeyTable(this);
    keys->add({DTPicker1, MSFlexGrid1, MSFlexGrid2}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    connect(Comm, &QPushButton::clicked, this, &Form53::CashPeriodReport);
    connect(Cmd_excelprn, &QPushButton::clicked, this, &Form53::ExportCashPeriodReport);
    connect(b8, &QToolButton::clicked, this, [this] { closeScreenLater(this); });

    QString error;
    Combo44->addItems(dailyCashBoxes(CashWork::of(session, now()), &error));
    DTPicker1->setDate(today());
    DTPicker2->setDate(today());
    resize(1000, 700);
    // A report not read is not shown: the screen does not open.
    if (sayReadFailed(u"Kasa Okunamadı!"_s, error) || !CashPeriodReport()) {
        closeScreenLater(this);
        return;
    }
    DTPicker1->setFocus(Qt::OtherFocusReason);
}

bool Form53::CashPeriodReport()
{
    const int decimals = m_session.amountDecimals;
    CashPeriod period = cash::CashPeriodReport(CashWork::of(m_session, now()), Combo44->currentText(),
                                               Combo1->currentText(), DTPicker1->date(), DTPicker2->date());
    // A refused read keeps the report on view, and what Excel is given with it.
    if (sayReadFailed(u"Kasa Hareketleri Okunamadı!"_s, period.error))
        return false;
    m_period = std::move(period);
    m_box = Combo44->currentText();
    m_currency = Combo1->currentText();
    m_from = DTPicker1->date();
    m_to = DTPicker2->date();
    MSFlexGrid1->setRows(reportRows(m_period.in, decimals));
    MSFlexGrid2->setRows(reportRows(m_period.out, decimals));
    Text2->setText(m_period.broughtForward.format(decimals));
    Text3->setText(m_period.totalIn.format(decimals));
    Text4->setText(m_period.active().format(decimals));
    Text5->setText(m_period.totalOut.format(decimals));
    Text6->setText(m_period.inHand().format(decimals));
    return true;
}

void Form53::ExportCashPeriodReport()
{
    ExportDailyCashReport(m_period, m_box, m_currency, m_from, m_to, m_session.amountDecimals);
}

} // namespace zepo::cash
