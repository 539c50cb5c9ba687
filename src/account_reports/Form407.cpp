#include "account_reports/Form407.h"

#include "account_reports/customer_prints.h"
#include "account_reports/report_parts.h"
#include "accounts/requests.h"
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

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::account_reports {

Form407::Form407(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer
        = stock::startReportScreen(this, session, u"Form407"_s, u"MÜŞTERİ BAKİYE-ÖDEME RAPORU"_s);
    B1 = stock::reportButton(this, u"B1"_s, u"bul.ico"_s, u"GRUPLARA GÖRE LİSTELE"_s);
    b4 = stock::reportButton(this, u"b4"_s, u"yeni.ico"_s, u"TÜM LİSTE"_s);
    b5 = stock::printButton(this, u"b5"_s);
    b8 = stock::exitButton(this, u"b8"_s);
    QHBoxLayout *bar = stock::reportBar(this, {B1, b4, b5, b8});
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(u"Combo1"_s);
    Combo1->addItems({u"BAKİYE"_s, u"FİRMA İSMİ"_s, u"MÜŞTERİ İSMİ"_s, u"SON TAH.GÜNÜ"_s});
    Combo1->setCurrentIndex(-1);
    bar->addWidget(new QLabel(u"Sıralama Kriteri"_s, this));
    bar->addWidget(Combo1);
    bar->addStretch();
    outer->addLayout(bar);

    MSHFlexGrid1 = new Grid(this);
    MSHFlexGrid1->setObjectName(u"MSHFlexGrid1"_s);
    Frame1 = new GroupPanel(this, MSHFlexGrid1, {u"Grup-1"_s, u"Grup-2"_s, u"Grup-3"_s},
                            {u"Text2"_s, u"Text3"_s, u"Text4"_s});
    outer->addWidget(Frame1);
    const int places = session.amountDecimals;
    MSHFlexGrid1->setColumns(
        {GridColumn(u"Ünvan"_s, 3000), GridColumn(u"Ad Soyad"_s, 2500), GridColumn(u"Telefon"_s, 1500),
         GridColumn(u"Bakiye"_s, 1450).ofKind(GridKind::Money, places),
         GridColumn(u"Son Tah.Günü"_s, 1600).aligned(Qt::AlignRight | Qt::AlignVCenter),
         GridColumn(u"Ödeme Tutarı"_s, 1500).ofKind(GridKind::Money, places), GridColumn(QString(), 0)});
    outer->addWidget(MSHFlexGrid1, 1);

    auto *foot = new QHBoxLayout;
    Text5 = stock::totalBox(this, u"Text5"_s);
    foot->addStretch();
    foot->addWidget(new QLabel(u"Toplam Bakiye"_s, this));
    foot->addWidget(Text5);
    outer->addLayout(foot);

    connect(Combo1, &QComboBox::activated, this, [this] { BalancePayments({}); });
    connect(B1, &QToolButton::clicked, Frame1, &GroupPanel::open);
    connect(Frame1, &GroupPanel::applied, this, &Form407::BalancePayments);
    connect(b4, &QToolButton::clicked, this, [this] { BalancePayments({}); });
    connect(b5, &QToolButton::clicked, this, &Form407::PrintBalancePayments);
    connect(MSHFlexGrid1, &Grid::rowActivated, this, &Form407::OpenStatement);
    auto *keys = new KeyTable(this);
    keys->add({MSHFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    keys->add({MSHFlexGrid1}, {Qt::Key_F9}, [this] { PrintBalancePayments(); });
    // Enter opens the statement even on an empty list, without an account.
    keys->add({MSHFlexGrid1}, {Qt::Key_Return}, [this] { OpenStatement(); });
    // The first activation chooses the criterion and builds; later ones keep the rows.
    new ScreenActivation(this, [this] {
        if (Combo1->currentIndex() < 0) {
            Combo1->setCurrentIndex(0);
            BalancePayments({});
        }
    });
    resize(1100, 650);
}

void Form407::BalancePayments(const AccountGroupFilter &groups)
{
    const auto order = PaymentOrder(std::max(0, Combo1->currentIndex()));
    if (order == PaymentOrder::LastPaymentDays) {
        // Only the rows shown, the longest unpaid first.
        MSHFlexGrid1->sort(PayDays, Qt::DescendingOrder);
        return;
    }
    MSHFlexGrid1->clear();
    BalancePaymentsResult found;
    {
        const WaitWindow wait;
        found = account_reports::BalancePayments(m_session.sharedConnection, order, groups,
                                                 m_session.firmBranch, today());
    }
    const int places = m_session.amountDecimals;
    Text5->setText(found.total.format(places));
    if (!found.error.isEmpty()) {
        say(u"Rapor Hazırlanamadı!\n"_s + found.error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    QList<GridRow> rows;
    rows.reserve(found.rows.size());
    for (BalancePaymentRow &r : found.rows) {
        GridRow row;
        row.reserve(PayColumnCount);
        row.addText(std::move(r.title)).addText(std::move(r.name)).addText(std::move(r.phone));
        row.addMoney(r.balance, places).addText(std::move(r.days));
        if (r.lastPayment)
            row.addMoney(*r.lastPayment, places);
        else
            row.addText(u"-"_s);
        row.addText(std::move(r.code));
        rows << std::move(row);
    }
    MSHFlexGrid1->setRows(std::move(rows));
}

void Form407::OpenStatement()
{
    const QString code
        = MSHFlexGrid1->row() >= 1 ? MSHFlexGrid1->text(MSHFlexGrid1->row(), PayCode) : QString();
    handoffs().callerTag = u"407"_s;
    handoffs().pickedAccountCode = code;
    ScreenRegistry::instance().show(u"Form1"_s, AccountStatementPreset {code});
}

void Form407::PrintBalancePayments()
{
    printTables(m_session, u"tahbakiye.rpt"_s, BalancePaymentsTables(MSHFlexGrid1->exportTexts(), today()));
}

} // namespace zepo::account_reports
