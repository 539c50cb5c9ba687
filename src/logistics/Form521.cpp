#include "logistics/Form521.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/reports/report_engine.h"
#include "core/services.h"
#include "logistics/reports/analysis_grid.h"
#include "logistics/reports/customer_names.h"
#include "stock/report_screen_parts.h"
#include "ui/date_box.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/read_refusal.h"
#include "ui/screen_registry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::logistics {

Form521::Form521(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer = stock::startReportScreen(this, session, u"Form521"_s, u"Firma Bazlı Hareketler"_s);
    command6 = stock::printButton(this, u"command6"_s);
    b8 = stock::exitButton(this, u"b8"_s);
    QHBoxLayout *bar = stock::reportBar(this, {command6, b8});
    const Controls c(this);
    Combo1 = c.combo(u"Combo1"_s);
    Combo2 = c.combo(u"Combo2"_s);
    Combo2->addItems(firmMovementKinds);
    DTPicker1 = c.date(u"DTPicker1"_s);
    DTPicker2 = c.date(u"DTPicker2"_s);
    DTPicker1->setDate(QDate(today().year(), 1, 1));
    DTPicker2->setDate(today());
    Command1 = new QPushButton(u"YENİLE"_s, this);
    Command1->setObjectName(u"Command1"_s);
    bar->addWidget(Command1);
    bar->addStretch();
    outer->addLayout(bar);
    outer->addLayout(formRows(this,
                              {{{u"Firma"_s, Combo1}, {u"İşlem"_s, Combo2}},
                               {{u"İlk Tarih"_s, DTPicker1}, {u"Son Tarih"_s, DTPicker2}}}));

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(u"MSFlexGrid1"_s);
    setAnalysisColumns(MSFlexGrid1, true);
    outer->addWidget(MSFlexGrid1, 1);
    auto *foot = new QHBoxLayout;
    Label25 = c.caption(QString(), u"Label25"_s);
    foot->addWidget(Label25);
    foot->addStretch();
    foot->addWidget(new QLabel(u"Toplamlar"_s, this));
    Text1 = stock::totalBox(this, u"Text1"_s);
    Text5 = stock::totalBox(this, u"Text5"_s);
    Text2 = stock::totalBox(this, u"Text2"_s);
    for (QLineEdit *box : {Text1, Text5, Text2})
        foot->addWidget(box);
    outer->addLayout(foot);

    connect(Command1, &QPushButton::clicked, this, &Form521::ListFirmMovements);
    connect(command6, &QToolButton::clicked, this, &Form521::PrintFirmMovements);
    auto *keys = new KeyTable(this);
    keys->add({Combo1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    LoadFirmList();
    resize(1150, 600);
    Combo1->setFocus(Qt::OtherFocusReason);
}

void Form521::LoadFirmList()
{
    Combo1->clear();
    for (const auto &[code, title] : workOrderCustomers(m_session.firmConnection, m_session.sharedConnection))
        Combo1->addItem(title, code);
    Combo1->setCurrentIndex(-1);
}

void Form521::ListFirmMovements()
{
    const AnalysisResult found = FirmMovements(m_session.firmConnection, Combo1->currentData().toString(),
                                               Combo2->currentText(), DTPicker1->date(), DTPicker2->date());
    // A refused read leaves the movements and their sums on view as they were.
    if (sayReadFailed(u"Depo Hareketleri Okunamadı!"_s, found.error, u"Uyarı"_s))
        return;
    showAnalysis(MSFlexGrid1, found);
    Text1->setText(found.inSum.toPlainString());
    Text5->setText(found.outSum.toPlainString());
    Text2->setText((found.inSum - found.outSum).toPlainString());
    Label25->setText(u"GİRİŞ SY:%1   ÇIKIŞ SY:%2"_s.arg(found.ins).arg(found.outs));
}

void Form521::PrintFirmMovements()
{
    const QString heading = (u"FİRMA: "_s + Combo1->currentText()).left(50);
    reports::PrintReportRows(
        m_session.firmName, u"dpfhareket"_s, u"hrkrpt"_s,
        analysisPrintRows(MSFlexGrid1->exportTexts(), heading, DTPicker1->date(), DTPicker2->date()));
}

} // namespace zepo::logistics
