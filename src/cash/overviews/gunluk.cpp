#include "cash/overviews/gunluk.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "core/wait_window.h"
#include "stock/report_screen_parts.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/read_refusal.h"
#include "ui/screen_activation.h"
#include "ui/screen_registry.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::cash {

namespace {

QList<GridColumn> columnsOf(const DailyMovementLayout &layout, int places)
{
    QList<GridColumn> columns;
    for (int c = 0; c < layout.captions.size(); ++c) {
        GridColumn column(layout.captions[c], layout.widths.value(c, 1200));
        columns << (c == layout.amountColumn ? std::move(column).ofKind(GridKind::Money, places) : column);
    }
    return columns;
}

QList<GridRow> rowsOf(const QList<DailyMovementRow> &movements, int amountColumn, int places)
{
    QList<GridRow> rows;
    rows.reserve(movements.size());
    for (const DailyMovementRow &m : movements) {
        GridRow row;
        row.reserve(m.cells.size());
        for (int c = 0; c < m.cells.size(); ++c) {
            if (c == amountColumn)
                row.addMoney(m.amount, places);
            else
                row.addText(QString(m.cells[c]));
        }
        rows << std::move(row);
    }
    return rows;
}

} // namespace

gunluk::gunluk(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer
        = stock::startReportScreen(this, m_session, u"gunluk"_s, u"GÜNLÜK GİRİŞ ÇIKIŞ HAREKETLERİ"_s);
    command7 = stock::printButton(this, u"command7"_s);
    Cmd_excelprn = stock::excelButton(this, u"Cmd_excelprn"_s);
    COmmand10 = stock::exitButton(this, u"COmmand10"_s);
    QHBoxLayout *bar
        = stock::reportBar(this, {command7, Cmd_excelprn, COmmand10}, u"GÜNLÜK İŞLEMLER RAPORU"_s);
    bar->addWidget(new QLabel(u"Tarih"_s, this));
    DTPicker1 = new DateBox(this);
    DTPicker1->setObjectName(u"DTPicker1"_s);
    DTPicker1->setMaximumWidth(130);
    bar->addWidget(DTPicker1);
    bar->addWidget(new QLabel(u"İşlem Türü"_s, this));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(u"Combo1"_s);
    Combo1->addItems(dailyMovementKinds());
    bar->addWidget(Combo1);
    bar->addStretch();
    outer->addLayout(bar);

    const auto side = [&](const QString &caption, const QString &gridName, const QString &totalName,
                          Grid **grid, QLabel **total) {
        outer->addWidget(new QLabel(caption, this));
        *grid = new Grid(this);
        (*grid)->setObjectName(gridName);
        outer->addWidget(*grid, 1);
        *total = new QLabel(this);
        (*total)->setObjectName(totalName);
        (*total)->setAlignment(Qt::AlignRight);
        outer->addWidget(*total);
    };
    side(u" Girişler"_s, u"MSFlexGrid1"_s, u"Label4"_s, &MSFlexGrid1, &Label4);
    side(u" Çıkışlar"_s, u"MSFlexGrid2"_s, u"Label5"_s, &MSFlexGrid2, &Label5);

    connect(Combo1, &QComboBox::currentTextChanged, this, &gunluk::SetDailyMovementsLayout);
    connect(DTPicker1, &DateBox::dateChanged, this, [this] { FillDailyMovements(); });
    connect(Cmd_excelprn, &QToolButton::clicked, this, &gunluk::ExportDailyMovements);
    connect(command7, &QToolButton::clicked, this, &gunluk::PrintDailyMovements);
    auto *keys = new KeyTable(this);
    keys->add({DTPicker1, MSFlexGrid1, MSFlexGrid2}, {Qt::Key_F9}, [this] { PrintDailyMovements(); });
    keys->add({DTPicker1, MSFlexGrid1, MSFlexGrid2, Combo1}, {Qt::Key_Escape},
              [this] { closeScreenLater(this); });
    // Each return to the screen starts again from today and every kind.
    new ScreenActivation(this, [this] {
        {
            const QSignalBlocker quiet(DTPicker1);
            DTPicker1->setDate(today());
        }
        const QSignalBlocker quiet(Combo1);
        Combo1->setCurrentText(allMovementKinds);
        SetDailyMovementsLayout(allMovementKinds);
    });
    resize(1000, 650);
}

void gunluk::SetDailyMovementsLayout(const QString &kind)
{
    const DailyMovementLayout layout = dailyMovementLayout(kind);
    for (Grid *g : {MSFlexGrid1, MSFlexGrid2}) {
        g->clear();
        g->setColumns(columnsOf(layout, m_session.amountDecimals));
    }
    FillDailyMovements();
}

void gunluk::FillDailyMovements()
{
    // A date half typed or emptied lists nothing until it is whole.
    if (!DTPicker1->date().isValid())
        return;
    const QDate day = DTPicker1->date();
    auto shown = [&] {
        const WaitWindow wait(u"GÜNLÜK BİLGİLER HAZIRLANIYOR...."_s);
        return cash::FillDailyMovements(m_session.firmConnection, m_session.sharedConnection,
                                        Combo1->currentText(), day, m_session.amountDecimals);
    }();
    // A refused read leaves the day on view as it was.
    if (sayReadFailed(u"Günlük Hareketler Okunamadı!"_s, shown.error, u"Uyarı"_s))
        return;
    m_day = day;
    m_shown = std::move(shown);
    const int places = m_session.amountDecimals;
    const int amountColumn = dailyMovementLayout(m_shown.kind).amountColumn;
    MSFlexGrid1->setRows(rowsOf(m_shown.in, amountColumn, places));
    MSFlexGrid2->setRows(rowsOf(m_shown.out, amountColumn, places));
    Label4->setText(u"Toplam : "_s + m_shown.totalIn.format(places));
    Label5->setText(u"Toplam : "_s + m_shown.totalOut.format(places));
}

void gunluk::ExportDailyMovements()
{
    cash::ExportDailyMovements(m_shown, m_day, m_session.amountDecimals);
}

void gunluk::PrintDailyMovements()
{
    cash::PrintDailyMovements(m_session.firmName, m_session.rightReports, m_shown, m_day,
                              m_session.amountDecimals);
}

} // namespace zepo::cash
