#include "bank/Form409.h"

#include "bank/bank_reports.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/services.h"
#include "core/workbook/excel.h"
#include "core/workbook/workbook.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/grid_export.h"
#include "ui/key_table.h"
#include "ui/read_refusal.h"
#include "ui/screen_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::bank {

Form409::Form409(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Form409"_s);
    setWindowTitle(u"BANKA HESAP RAPORU"_s);
    applyFormBackColor(this, session);
    const Controls c(this);
    const int decimals = session.amountDecimals;
    auto *outer = new QVBoxLayout(this);
    DTPicker1 = c.date(u"DTPicker1"_s);
    DTPicker2 = c.date(u"DTPicker2"_s);
    DTPicker1->setDate(QDate(today().year(), today().month(), 1));
    DTPicker2->setDate(today());
    Command1 = named(new QPushButton(u"LİSTELE"_s, this), u"Command1"_s);
    Command2 = named(new QPushButton(u"YAZDIR"_s, this), u"Command2"_s);
    Command3 = named(new QPushButton(u"EXCEL"_s, this), u"Command3"_s);
    Command4 = c.closeButton(u"Command4"_s);
    auto *top = new QHBoxLayout;
    top->addWidget(c.caption(u"Başlangıç Tarihi"_s));
    top->addWidget(DTPicker1);
    top->addWidget(c.caption(u"Bitiş Tarihi"_s));
    top->addWidget(DTPicker2);
    for (QPushButton *b : {Command1, Command2, Command3, Command4})
        top->addWidget(b);
    top->addStretch();
    outer->addLayout(top);

    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setScreenScale(session.screenScale);
    MSFlexGrid1->setColumns({GridColumn(u"Banka Kodu"_s, 1200), GridColumn(u"Banka Adı"_s, 3000).scaled(),
                             GridColumn(u"Döviz"_s, 700),
                             GridColumn(u"Devir"_s, 1600).ofKind(GridKind::Money, decimals),
                             GridColumn(u"Yatan"_s, 1600).ofKind(GridKind::Money, decimals),
                             GridColumn(u"Çekilen"_s, 1600).ofKind(GridKind::Money, decimals),
                             GridColumn(u"Kesinti"_s, 1400).ofKind(GridKind::Money, decimals),
                             GridColumn(u"Bakiye"_s, 1600).ofKind(GridKind::Money, decimals)});
    outer->addWidget(MSFlexGrid1, 1);

    m_keys->add({DTPicker1}, {Qt::Key_Return}, [this] { DTPicker2->setFocus(Qt::TabFocusReason); });
    m_keys->add({DTPicker2}, {Qt::Key_Return}, [this] {
        FillSummary();
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    });
    m_keys->add({DTPicker1, DTPicker2, MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    connect(Command1, &QPushButton::clicked, this, &Form409::FillSummary);
    connect(Command2, &QPushButton::clicked, this, &Form409::PrintSummary);
    connect(Command3, &QPushButton::clicked, this, &Form409::ExportSummary);
    connect(Command4, &QPushButton::clicked, this, [this] { closeScreenLater(this); });
    FillSummary();
    resize(1100, 600);
    DTPicker1->setFocus(Qt::OtherFocusReason);
}

void Form409::FillSummary()
{
    const int decimals = m_session.amountDecimals;
    const PeriodSummary s = BankPeriodSummary(m_session.sharedConnection, DTPicker1->date(),
                                              DTPicker2->date(), m_session.firmBranch);
    // A refused read leaves the balances on view as they were.
    if (sayReadFailed(u"Banka Hesapları Okunamadı!"_s, s.error))
        return;
    QList<GridRow> rows;
    for (const QVariantMap &r : summaryPrintRows(s)) {
        const auto amount = [&](const char *column) {
            return GridCell::money(r.value(QString::fromLatin1(column)).value<Money>(), decimals);
        };
        rows << GridRow {r.value(u"kod"_s).toString(),
                         r.value(u"ad"_s).toString(),
                         r.value(u"adres"_s).toString(),
                         amount("dbakiye"),
                         amount("borc"),
                         amount("alacak"),
                         amount("kesinti"),
                         amount("bakiye")};
    }
    MSFlexGrid1->setRows(std::move(rows));
}

void Form409::PrintSummary()
{
    if (!MSFlexGrid1->hasDataRows())
        return;
    const PeriodSummary s = BankPeriodSummary(m_session.sharedConnection, DTPicker1->date(),
                                              DTPicker2->date(), m_session.firmBranch);
    QString error;
    if (!s.error.isEmpty() || !reports::fillReportTable(u"mustahar"_s, summaryPrintRows(s), &error)) {
        say(u"Rapor Hazırlanamadı!\n"_s + s.error + error, Icon::Critical, u"UYARI"_s);
        return;
    }
    reports::PrintReport(m_session.firmName, u"bankaozet"_s, {u"mustahar"_s});
}

void Form409::ExportSummary()
{
    if (!MSFlexGrid1->hasDataRows())
        return;
    const std::unique_ptr<Workbook> book = OpenExcelTemplate(u"excel_rapor.xlsx"_s);
    if (!book)
        return;
    QList<GridRow> heading {GridRow(QStringList {u"Banka Kodu"_s, u"Banka Adı"_s, u"Döviz"_s, u"Devir"_s,
                                                 u"Yatan"_s, u"Çekilen"_s, u"Kesinti"_s, u"Bakiye"_s})};
    writeRows(*book, 1, 1, heading);
    writeRows(*book, 2, 1, MSFlexGrid1->rowsForExport());
    ShowExcelWorkbook(*book);
}

} // namespace zepo::bank
