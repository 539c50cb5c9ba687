#include "cash/overviews/Form87.h"

#include "core/dialogs.h"
#include "core/login_state.h"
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
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::cash {

Form87::Form87(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer = stock::startReportScreen(this, m_session, u"Form87"_s, u"GÜNLÜK GELİR GİDERLER"_s);

    b5 = stock::printButton(this, u"b5"_s);
    b8 = stock::exitButton(this, u"b8"_s);
    QHBoxLayout *bar = stock::reportBar(this, {b5, b8});
    bar->addWidget(new QLabel(u"TARİH"_s, this));
    DTPicker1 = new DateBox(this);
    DTPicker1->setObjectName(u"DTPicker1"_s);
    DTPicker1->setMaximumWidth(130);
    bar->addWidget(DTPicker1);
    bar->addStretch();
    outer->addLayout(bar);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(u"MSFlexGrid1"_s);
    MSFlexGrid1->setColumns({GridColumn(u"Kodu"_s, 1000), GridColumn(u"Hesap İsmi"_s, 2700),
                             GridColumn(u"Grubu"_s, 1700), GridColumn(u"Açıklama"_s, 4000),
                             GridColumn(u"Tutar"_s, 1950).ofKind(GridKind::Money, m_session.amountDecimals)});
    outer->addWidget(MSFlexGrid1, 1);

    auto *foot = new QHBoxLayout;
    foot->addStretch();
    foot->addWidget(new QLabel(u"TOPLAM GELİR"_s, this));
    Text1 = stock::totalBox(this, u"Text1"_s);
    foot->addWidget(Text1);
    foot->addWidget(new QLabel(u"TOPLAM GİDER"_s, this));
    Text2 = stock::totalBox(this, u"Text2"_s);
    foot->addWidget(Text2);
    outer->addLayout(foot);

    connect(DTPicker1, &DateBox::dateChanged, this, [this] { ListDayIncomeExpense(); });
    connect(b5, &QToolButton::clicked, this, [this] { RunDailyIncomeExpenseCommand(u"yaz"_s); });
    auto *keys = new KeyTable(this);
    keys->add({MSFlexGrid1}, {Qt::Key_Escape}, [this] { RunDailyIncomeExpenseCommand(u"cik"_s); });
    // Each return to the screen starts again from today.
    new ScreenActivation(this, [this] {
        const QDate day = today();
        if (DTPicker1->date() != day)
            DTPicker1->setDate(day); // lists again through the date change
        else
            ListDayIncomeExpense();
    });
    resize(1000, 550);
}

void Form87::ListDayIncomeExpense()
{
    // A date half typed or emptied lists nothing until it is whole.
    if (!DTPicker1->date().isValid())
        return;
    const DayIncomeExpense day = cash::ListDayIncomeExpense(m_session.firmConnection, DTPicker1->date());
    // A refused read leaves the day on view as it was.
    if (sayReadFailed(u"Gelir-Gider Hareketleri Okunamadı!"_s, day.error, u"Uyarı"_s))
        return;
    const int places = m_session.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(day.rows.size());
    for (const DayIncomeExpenseRow &r : day.rows) {
        GridRow row;
        row.reserve(5);
        row.addText(QString(r.code))
            .addText(QString(r.name))
            .addText(QString(r.kind))
            .addText(QString(r.text));
        row.addMoney(r.amount, places);
        rows << std::move(row);
    }
    MSFlexGrid1->setRows(std::move(rows));
    Text1->setText(day.totalIncome.format(places));
    Text2->setText(day.totalExpense.format(places));
}

void Form87::RunDailyIncomeExpenseCommand(const QString &command)
{
    if (command == u"cik"_s)
        closeScreenLater(this);
}

} // namespace zepo::cash
