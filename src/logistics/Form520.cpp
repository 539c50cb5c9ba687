#include "logistics/Form520.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/reports/report_engine.h"
#include "core/services.h"
#include "logistics/reports/analysis_grid.h"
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

Form520::Form520(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer = stock::startReportScreen(this, session, u"Form520"_s, u"İşlem Analizleri"_s);
    command6 = stock::printButton(this, u"command6"_s);
    command7 = stock::exitButton(this, u"command7"_s);
    QHBoxLayout *bar = stock::reportBar(this, {command6, command7});
    const Controls c(this);
    Combo1 = c.combo(u"Combo1"_s);
    Combo1->addItems(analysisCriteria);
    Combo1->setCurrentIndex(-1);
    Text1 = c.edit(u"Text1"_s);
    Text1->setMaxLength(100);
    DTPicker1 = c.date(u"DTPicker1"_s);
    DTPicker2 = c.date(u"DTPicker2"_s);
    DTPicker1->setDate(QDate(today().year(), 1, 1));
    DTPicker2->setDate(today());
    Command5 = new QPushButton(u"YENİLE"_s, this);
    Command5->setObjectName(u"Command5"_s);
    bar->addWidget(Command5);
    bar->addStretch();
    Label25 = c.boldCaption(QString(), u"Label25"_s);
    Label2 = c.boldCaption(QString(), u"Label2"_s);
    auto *results = new QVBoxLayout;
    results->addWidget(Label25);
    results->addWidget(Label2);
    bar->addLayout(results);
    outer->addLayout(bar);
    auto *criteria = formRows(this,
                              {{{u"Rapor Kriteri"_s, Combo1}, {QString(), Text1}},
                               {{u"İlk Tarih"_s, DTPicker1}, {u"Son Tarih"_s, DTPicker2}}});
    outer->addLayout(criteria);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(u"MSFlexGrid1"_s);
    setAnalysisColumns(MSFlexGrid1, false);
    outer->addWidget(MSFlexGrid1, 1);

    connect(Command5, &QPushButton::clicked, this, &Form520::ListMovementAnalysis);
    connect(command6, &QToolButton::clicked, this, &Form520::PrintMovementAnalysis);
    auto *keys = new KeyTable(this);
    keys->add({Combo1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    resize(1150, 600);
    Combo1->setFocus(Qt::OtherFocusReason);
}

void Form520::ListMovementAnalysis()
{
    if (Combo1->currentIndex() < 0)
        return;
    const AnalysisResult found = MovementAnalysis(m_session.firmConnection, Combo1->currentText(),
                                                  Text1->text(), DTPicker1->date(), DTPicker2->date());
    // A refused read leaves the movements and their sums on view as they were.
    if (sayReadFailed(u"Depo Hareketleri Okunamadı!"_s, found.error, u"Uyarı"_s))
        return;
    showAnalysis(MSFlexGrid1, found);
    Label25->setText(u"Giriş Sy:%1   Çıkış Sy:%2"_s.arg(found.ins).arg(found.outs));
    Label2->setText(u"Giriş Sy:"_s + found.inSum.toPlainString() + u"     Çıkış Sy:"_s
                    + found.outSum.toPlainString());
}

void Form520::PrintMovementAnalysis()
{
    const QString heading = (Combo1->currentText() + u':' + Text1->text()).left(80);
    reports::PrintReportRows(
        m_session.firmName, u"dpfhareket"_s, u"hrkrpt"_s,
        analysisPrintRows(MSFlexGrid1->exportTexts(), heading, DTPicker1->date(), DTPicker2->date()));
}

} // namespace zepo::logistics
