#include "account_reports/Form413.h"

#include "account_reports/customer_prints.h"
#include "account_reports/report_parts.h"
#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "core/wait_window.h"
#include "stock/report_screen_parts.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_activation.h"
#include "ui/screen_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::account_reports {

Form413::Form413(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer = stock::startReportScreen(this, session, u"Form413"_s, u"CARİ İSKONTO-VADE DURUMU"_s);
    command6 = stock::printButton(this, u"command6"_s);
    command1 = stock::exitButton(this, u"command1"_s);
    QHBoxLayout *bar = stock::reportBar(this, {command6, command1});
    QComboBox **boxes[] = {&Combo1, &Combo2, &Combo3};
    for (int i = 0; i < 3; ++i) {
        auto *c = new QComboBox(this);
        c->setObjectName(u"Combo"_s + QString::number(i + 1));
        c->setEditable(true);
        c->setMinimumWidth(120);
        *boxes[i] = c;
        bar->addWidget(new QLabel(u"GRUP"_s + QString::number(i + 1), this));
        bar->addWidget(c);
    }
    Check1 = new QCheckBox(u"Sadece İskontolu Hesaplar"_s, this);
    Check1->setObjectName(u"Check1"_s);
    Command5 = new QPushButton(u"YENİLE"_s, this);
    Command5->setObjectName(u"Command5"_s);
    bar->addWidget(Check1);
    bar->addWidget(Command5);
    bar->addStretch();
    outer->addLayout(bar);

    MSHFlexGrid1 = new Grid(this);
    MSHFlexGrid1->setObjectName(u"MSHFlexGrid1"_s);
    const int places = session.amountDecimals;
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    MSHFlexGrid1->setColumns(
        {GridColumn(u"Kod"_s, 1050), GridColumn(u"Firma Ünvanı"_s, 4500),
         GridColumn(u"Vade"_s, 800).aligned(right), GridColumn(u"İsk.%"_s, 800).aligned(right),
         GridColumn(u"Ö.Ay Satış"_s, 1400).aligned(right),
         GridColumn(u"Bakiye"_s, 1500).ofKind(GridKind::Money, places),
         GridColumn(QString(), 0).ofKind(GridKind::Money), GridColumn(QString(), 0).ofKind(GridKind::Money),
         GridColumn(QString(), 0).ofKind(GridKind::Money), GridColumn(u"Fark"_s, 1400).aligned(right)});
    MSHFlexGrid1->setSortOnHeadingClick(false);
    MSHFlexGrid1->installEventFilter(this);
    outer->addWidget(MSHFlexGrid1, 1);

    connect(Command5, &QPushButton::clicked, this, &Form413::DiscountTerms);
    connect(command6, &QToolButton::clicked, this, &Form413::PrintDiscountTerms);
    connect(MSHFlexGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &Form413::SortOnHeading);
    auto *keys = new KeyTable(this);
    keys->add({MSHFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    keys->add({MSHFlexGrid1}, {Qt::Key_F9}, [this] { PrintDiscountTerms(); });
    keys->add({MSHFlexGrid1}, {Qt::Key_Return}, [] {});
    new ScreenActivation(this, [this] { activated(); });
    resize(1100, 650);
}

void Form413::activated()
{
    MSHFlexGrid1->setCol(TermTitle);
    QComboBox *boxes[] = {Combo1, Combo2, Combo3};
    for (int i = 0; i < 3; ++i) {
        boxes[i]->clear();
        boxes[i]->addItems(BranchGroupValues(m_session.sharedConnection, i + 1, m_session.firmBranch));
        boxes[i]->setCurrentIndex(-1);
        boxes[i]->setEditText(QString());
    }
    DiscountTerms();
    // A choice another screen has not taken yet is dropped.
    handoffs().callerTag.clear();
    handoffs().pickedAccountCode.clear();
}

void Form413::DiscountTerms()
{
    const int col = MSHFlexGrid1->col();
    MSHFlexGrid1->clear();
    DiscountTermsResult found;
    {
        const WaitWindow wait;
        found = account_reports::DiscountTerms(
            m_session.sharedConnection, {Combo1->currentText(), Combo2->currentText(), Combo3->currentText()},
            Check1->isChecked(), col, m_session.firmBranch, today());
    }
    if (!found.error.isEmpty()) {
        say(u"Rapor Hazırlanamadı!\n"_s + found.error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    const int places = m_session.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(found.rows.size());
    for (DiscountTermRow &r : found.rows) {
        // The hidden amounts and the difference come from the figures as shown.
        const Money discount = r.discount.rounded(places), balance = r.balance.rounded(places);
        const Money lastMonth = r.lastMonth > Money() ? r.lastMonth.rounded(places) : Money();
        GridRow row;
        row.reserve(TermColumnCount);
        row.addText(std::move(r.code)).addText(std::move(r.title)).addText(std::move(r.term));
        row.addText(r.discount.format(places))
            .addText(lastMonth > Money() ? r.lastMonth.format(places) : QString());
        row.addMoney(r.balance, places).addAmount(discount).addAmount(lastMonth).addAmount(balance);
        row.addText((balance - lastMonth).toPlainString());
        rows << std::move(row);
    }
    MSHFlexGrid1->setRows(std::move(rows));
    MSHFlexGrid1->sort(col);
    MSHFlexGrid1->setCol(col);
}

void Form413::SortOnHeading(int col)
{
    // The formatted amounts sort by their plain copies.
    MSHFlexGrid1->sort(col == TermLastMonth     ? TermLastMonthPlain
                           : col == TermBalance ? TermBalancePlain
                                                : col);
    MSHFlexGrid1->setCol(col);
}

bool Form413::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MSHFlexGrid1 && event->type() == QEvent::FocusIn && MSHFlexGrid1->hasDataRows())
        MSHFlexGrid1->sort(MSHFlexGrid1->col());
    return QWidget::eventFilter(watched, event);
}

void Form413::PrintDiscountTerms()
{
    if (!MSHFlexGrid1->hasDataRows())
        return;
    printTables(m_session, u"extre2.rpt"_s, DiscountTermsTables(MSHFlexGrid1->exportTexts()));
}

} // namespace zepo::account_reports
