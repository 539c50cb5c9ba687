#include "staff/Form32.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "core/wait_window.h"
#include "core/workbook/excel.h"
#include "staff/leave_overview.h"
#include "staff/requests.h"
#include "stock/report_screen_parts.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::staff {

namespace {

constexpr int codeColumn = 10; // hidden: the row's staff code

} // namespace

Form32::Form32(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer = stock::startReportScreen(this, session, u"Form32"_s, u"PERSONEL İZİNLERİ"_s);
    B6 = stock::excelButton(this, u"B6"_s);
    b8 = stock::exitButton(this, u"b8"_s);
    QHBoxLayout *bar = stock::reportBar(this, {B6, b8});
    bar->addWidget(new QLabel(u"Şube"_s, this));
    Combo4 = new QComboBox(this);
    Combo4->setObjectName(u"Combo4"_s);
    Combo4->setMinimumWidth(180);
    bar->addWidget(Combo4);
    bar->addStretch();
    outer->addLayout(bar);

    MSHFlexGrid1 = new Grid(this);
    MSHFlexGrid1->setObjectName(u"MSHFlexGrid1"_s);
    QList<GridColumn> columns {GridColumn(u"Personel İsmi"_s, 4000), GridColumn(u"Giriş Tarihi"_s, 1500)};
    for (const QString &heading : {u"Hakedilen Y.İ"_s, u"Kullanılan Y.İ"_s, u"Kalan Y.İ"_s, u"Mazeret İzin"_s,
                                   u"İdari İzin"_s, u"Diğer İzin"_s, u"Raporlu"_s, u"Toplam Kul.İzin"_s})
        columns << GridColumn(heading, 1500).ofKind(GridKind::Number);
    columns << GridColumn(QString(), 0);
    MSHFlexGrid1->setColumns(columns);
    outer->addWidget(MSHFlexGrid1, 1);

    auto *foot = new QHBoxLayout;
    Label1 = new QLabel(u"F1 : Personel Hareketlerini Görüntüle"_s, this);
    Label1->setObjectName(u"Label1"_s);
    Check1 = new QCheckBox(u"İşten Ayrılmış Personeller Dahil"_s, this);
    Check1->setObjectName(u"Check1"_s);
    Check1->setFocusPolicy(Qt::NoFocus);
    foot->addWidget(Label1);
    foot->addSpacing(40);
    foot->addWidget(Check1);
    foot->addStretch();
    outer->addLayout(foot);

    connect(Combo4, &QComboBox::activated, this, &Form32::FillLeaveOverview);
    connect(Check1, &QCheckBox::clicked, this, &Form32::FillLeaveOverview);
    connect(B6, &QToolButton::clicked, this, &Form32::ExportLeaveOverview);
    auto *keys = new KeyTable(this);
    keys->add({MSHFlexGrid1}, {Qt::Key_F1}, [this] { openStatement(); });

    QString error;
    Combo4->addItems(leaveOverviewBranches(session.sharedConnection, &error));
    if (!error.isEmpty())
        say(u"Personel Şubeleri Okunamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
    Combo4->setCurrentIndex(0);
    resize(1200, 600);
    FillLeaveOverview();
    MSHFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form32::FillLeaveOverview()
{
    MSHFlexGrid1->clear();
    LeaveOverviewList found;
    {
        const WaitWindow wait;
        found
            = LeaveOverview(m_session.sharedConnection, Combo4->currentText(), Check1->isChecked(), today());
    }
    if (!found.error.isEmpty())
        say(u"Personel İzinleri Okunamadı!\n"_s + found.error, Icon::Critical, u"Uyarı"_s);
    QList<GridRow> rows;
    rows.reserve(found.rows.size());
    for (const LeaveOverviewRow &r : std::as_const(found.rows))
        rows << GridRow(r.texts() << r.code);
    MSHFlexGrid1->setRows(std::move(rows));
}

void Form32::openStatement()
{
    const int row = MSHFlexGrid1->row();
    if (!MSHFlexGrid1->hasDataRows() || row < 1)
        return;
    // The statement is opened afresh on the row's staff member, whatever it showed before.
    ScreenRegistry &screens = ScreenRegistry::instance();
    if (!screens.unload(u"Form16"_s))
        return;
    screens.show(u"Form16"_s, StaffCardRequest {MSHFlexGrid1->text(row, codeColumn)});
}

void Form32::ExportLeaveOverview()
{
    if (!MSHFlexGrid1->hasDataRows())
        return;
    const std::unique_ptr<Workbook> book = OpenExcelTemplate(u"excel_rapor.xlsx"_s);
    if (!book)
        return;
    fillLeaveOverviewSheet(*book, MSHFlexGrid1->exportTexts(), today());
    ShowExcelWorkbook(*book);
}

} // namespace zepo::staff
