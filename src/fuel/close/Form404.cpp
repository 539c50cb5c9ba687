#include "fuel/close/Form404.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/services.h"
#include "fuel/close/summary_screen.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::fuel {

Form404::Form404(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form404"_s);
    setWindowTitle(u"AYLIK ANALİZLER"_s);
    applyFormBackColor(this, session);
    const Controls c(this);
    command6 = pictureButton(this, u"command6"_s, u"yazdir.ico"_s, u"YAZDIR"_s);
    command5 = pictureButton(this, u"command5"_s, u"cikis.ico"_s, u"ÇIKIŞ"_s);
    for (QToolButton *b : {command6, command5})
        b->setFocusPolicy(Qt::NoFocus);
    Combo1 = c.combo(u"Combo1"_s);
    Combo1->addItems(monthlyAnalysisKinds());
    DTPicker1 = monthPicker(this, u"DTPicker1"_s);
    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setScreenScale(session.screenScale);
    MSFlexGrid1->setColumns({GridColumn(u"Tarih"_s, 1300), GridColumn(u"Fiş No"_s, 1100),
                             GridColumn(u"Kod"_s, 900), GridColumn(u"Firma Ünvanı"_s, 2800),
                             GridColumn(u"Açıklama"_s, 3800), figuresColumn(u"Tutar"_s, 1500)});
    Text16 = c.readOnly(u"Text16"_s);
    Text16->setAlignment(Qt::AlignRight);

    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(command6);
    top->addWidget(command5);
    top->addSpacing(20);
    top->addWidget(c.boldCaption(u"İŞLEM TÜRÜ"_s));
    top->addWidget(Combo1);
    top->addWidget(c.boldCaption(u"DÖNEM"_s));
    top->addWidget(DTPicker1);
    top->addStretch(1);
    outer->addLayout(top);
    outer->addWidget(MSFlexGrid1, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(c.boldCaption(u"TOPLAM"_s));
    bottom->addWidget(Text16);
    outer->addLayout(bottom);

    connect(Combo1, &QComboBox::activated, this, &Form404::ListMonthlyAnalysis);
    connect(DTPicker1, &QDateEdit::dateChanged, this, &Form404::ListMonthlyAnalysis);
    connect(command6, &QToolButton::clicked, this, &Form404::PrintMonthlyAnalysis);
    connect(command5, &QToolButton::clicked, this, [this] { closeScreenLater(this); });
    auto *keys = new KeyTable(this);
    keys->add({Combo1, DTPicker1, MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    resize(1000, 560);
}

void Form404::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    // The current month's cash paid out, without a key.
    m_started = true;
    const QSignalBlocker quiet(DTPicker1);
    DTPicker1->setDate(today());
    Combo1->setCurrentIndex(0);
    ListMonthlyAnalysis();
    Combo1->setFocus(Qt::OtherFocusReason);
}

void Form404::ListMonthlyAnalysis()
{
    m_listed = MonthlyAnalysis {};
    MSFlexGrid1->clear();
    Text16->setText(u"0"_s);
    if (Combo1->currentIndex() != 0)
        return;
    m_listed = ListMonthlyCashPaidOut(m_session.firmConnection, DTPicker1->date());
    if (!m_listed.error.isEmpty()) {
        say(m_listed.error, Icon::Critical, u"Uyarı"_s);
        m_listed = MonthlyAnalysis {};
        return;
    }
    const int places = m_session.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(m_listed.lines.size());
    for (const CashPaidOutLine &l : m_listed.lines)
        rows << GridRow {formatShortDate(l.date),          l.voucher, l.code, l.name, l.note,
                         GridCell::money(l.amount, places)};
    MSFlexGrid1->setRows(std::move(rows));
    Text16->setText(m_listed.total.format(places));
}

void Form404::PrintMonthlyAnalysis()
{
    fuel::PrintMonthlyAnalysis(m_session, m_listed, DTPicker1->date());
}

} // namespace zepo::fuel
