#include "account_reports/Form3033.h"

#include "account_reports/customer_prints.h"
#include "account_reports/report_parts.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/recalc/balances.h"
#include "core/services.h"
#include "core/wait_window.h"
#include "core/workbook/excel.h"
#include "stock/report_screen_parts.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/money_box.h"
#include "ui/screen_registry.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::account_reports {

Form3033::Form3033(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer
        = stock::startReportScreen(this, session, u"Form3033"_s, u"VADESİ GELEN ÖDEMELER RAPORU"_s);
    b5 = stock::printButton(this, u"b5"_s);
    b5->setToolTip(u"YAZDIR"_s);
    Cmd_excelprn = stock::excelButton(this, u"Cmd_excelprn"_s);
    Cmd_excelprn->setToolTip(u"Excele Yazdır"_s);
    b8 = stock::exitButton(this, u"b8"_s);
    outer->addLayout(stock::reportBar(this, {b5, Cmd_excelprn, b8}));

    auto *line1 = new QHBoxLayout;
    Combo5 = groupList(this, u"Combo5"_s, session.sharedConnection, 1);
    Combo3 = groupList(this, u"Combo3"_s, session.sharedConnection, 2);
    Combo4 = groupList(this, u"Combo4"_s, session.sharedConnection, 3);
    line1->addWidget(new QLabel(u"Grup-1"_s, this));
    line1->addWidget(Combo5);
    line1->addWidget(new QLabel(u"Grup-2"_s, this));
    line1->addWidget(Combo3);
    line1->addWidget(new QLabel(u"Grup-3"_s, this));
    line1->addWidget(Combo4);
    line1->addStretch();
    outer->addLayout(line1);

    auto *line2 = new QHBoxLayout;
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(u"Combo2"_s);
    Combo2->addItems({u"TÜM LİSTE"_s, u"ALACAKLILAR"_s, u"BORÇLULAR"_s});
    Text6 = new QLineEdit(u"1"_s, this);
    Text6->setObjectName(u"Text6"_s);
    Text6->setToolTip(u"Yazılan Rakamın Altındaki Bakiyeler Getirilmez"_s);
    Text6->setMaximumWidth(120);
    // Bound as a number, so a limit below zero simply lists every balance but zero.
    holdToAmountRule(Text6, m_session.amountDecimals, true);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(u"Combo1"_s);
    Combo1->addItems({u"FİRMA ÜNVANI"_s, u"BAKİYE"_s, u"GÜNÜ GELEN HESAP"_s, u"VADESİ"_s});
    Combo1->setCurrentIndex(-1);
    Comm = new QPushButton(u"YENİLE"_s, this);
    Comm->setObjectName(u"Comm"_s);
    line2->addWidget(new QLabel(u"Raporlanacak Hesaplar"_s, this));
    line2->addWidget(Combo2);
    line2->addWidget(new QLabel(u"Bakiye Alt Limit Tutarı"_s, this));
    line2->addWidget(Text6);
    line2->addWidget(new QLabel(u"Sıralama Kriteri"_s, this));
    line2->addWidget(Combo1);
    line2->addWidget(Comm);
    line2->addStretch();
    outer->addLayout(line2);

    MSHFlexGrid1 = new Grid(this);
    MSHFlexGrid1->setObjectName(u"MSHFlexGrid1"_s);
    const int places = session.amountDecimals;
    const auto amount = [places](const QString &heading) {
        return GridColumn(heading, 1600).ofKind(GridKind::Money, places);
    };
    const auto hidden = [](GridKind kind = GridKind::Text) { return GridColumn(QString(), 0).ofKind(kind); };
    MSHFlexGrid1->setColumns({GridColumn(u"Cari Kod"_s, 1500).aligned(Qt::AlignLeft | Qt::AlignVCenter),
                              GridColumn(u"Cari Ünvan"_s, 4500).aligned(Qt::AlignLeft | Qt::AlignVCenter),
                              GridColumn(u"Tel-1"_s, 1600), amount(u"Bakiye"_s), GridColumn(u"Vade"_s, 800),
                              amount(u"Gel.Borcu"_s), hidden(), hidden(GridKind::Money),
                              amount(u"Gel.Alacağı"_s), hidden(GridKind::Money), hidden()});
    outer->addWidget(MSHFlexGrid1, 1);

    auto *foot = new QHBoxLayout;
    Text5 = stock::totalBox(this, u"Text5"_s);
    Text1 = stock::totalBox(this, u"Text1"_s);
    foot->addStretch();
    foot->addWidget(new QLabel(u"Vadesi Gelen Borçlular Toplamı"_s, this));
    foot->addWidget(Text5);
    foot->addWidget(new QLabel(u"Vadesi Gelen Alacaklılar Toplamı"_s, this));
    foot->addWidget(Text1);
    outer->addLayout(foot);

    connect(Comm, &QPushButton::clicked, this, &Form3033::DueAccounts);
    connect(Combo1, &QComboBox::activated, this, &Form3033::SortDueAccounts);
    connect(b5, &QToolButton::clicked, this, &Form3033::PrintDueAccounts);
    connect(Cmd_excelprn, &QToolButton::clicked, this, &Form3033::ExportDueAccounts);
    auto *keys = new KeyTable(this);
    keys->add({MSHFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    keys->add({MSHFlexGrid1}, {Qt::Key_F9}, [this] { PrintDueAccounts(); });
    // Enter opens nothing on this list.
    keys->add({MSHFlexGrid1}, {Qt::Key_Return}, [] {});

    // The list reads the cards' cached totals as they stand: bring them up to date once.
    QString error;
    {
        const WaitWindow wait;
        if (!RecalcCustomerBalances(m_session, QString(), &error))
            say(u"Bakiyeler Hesaplanamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
    }
    resize(1200, 700);
}

void Form3033::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (Combo1->currentIndex() < 0) {
        Combo1->setCurrentIndex(0);
        SortDueAccounts();
    }
}

void Form3033::DueAccounts()
{
    if (!amountsReadable(this))
        return;
    DueAccountsRequest request {DueType(Combo2->currentIndex()),
                                typedAmount(Text6),
                                {Combo5->currentText(), Combo3->currentText(), Combo4->currentText()},
                                m_session.firmBranch,
                                today()};
    MSHFlexGrid1->clear();
    DueAccountsResult found;
    {
        const WaitWindow wait(u"LÜTFEN BEKLEYİN..."_s);
        found = account_reports::DueAccounts(m_session.sharedConnection, request);
    }
    if (!found.error.isEmpty()) {
        say(u"Rapor Hazırlanamadı!\n"_s + found.error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    const int places = m_session.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(found.rows.size());
    for (DueAccountRow &r : found.rows) {
        const Money due = r.dueDebit.value_or(Money()) + r.dueCredit.value_or(Money());
        GridRow row;
        row.reserve(DueColumnCount);
        row.addText(QString(r.code)).addText(std::move(r.title)).addText(std::move(r.phone));
        row.addMoney(r.balance, places).addText(std::move(r.termText));
        if (r.dueDebit)
            row.addMoney(*r.dueDebit, places);
        else
            row.addText(u"0"_s);
        row.addText(std::move(r.code)).addAmount(due);
        if (r.dueCredit)
            row.addMoney(*r.dueCredit, places);
        else
            row.addText(QString());
        row.addAmount(r.balance).addText(QString());
        rows << std::move(row);
    }
    MSHFlexGrid1->setRows(std::move(rows));
    SortDueAccounts();
    Text5->setText(found.debtorsTotal.format(places));
    Text1->setText(found.creditorsTotal.format(places));
}

void Form3033::SortDueAccounts()
{
    switch (Combo1->currentIndex()) {
    case 0:
        MSHFlexGrid1->sort(DueTitle);
        break;
    case 1:
        // Under the creditors the most negative balance is the largest.
        MSHFlexGrid1->sort(DueBalancePlain,
                           DueType(Combo2->currentIndex()) == DueType::Creditors ? Qt::AscendingOrder
                                                                                 : Qt::DescendingOrder);
        break;
    case 2:
        MSHFlexGrid1->sort(DueSum, Qt::DescendingOrder);
        break;
    case 3:
        MSHFlexGrid1->sort(DueTerm, Qt::DescendingOrder);
        break;
    default:
        break;
    }
}

void Form3033::PrintDueAccounts()
{
    printTables(m_session, u"borclularv.rpt"_s, DueAccountsTables(MSHFlexGrid1->exportTexts()));
}

void Form3033::ExportDueAccounts()
{
    if (!MSHFlexGrid1->hasDataRows())
        return;
    const std::unique_ptr<Workbook> book = OpenExcelTemplate(u"excel_rapor.xlsx"_s);
    if (!book)
        return;
    fillDueSheet(*book,
                 {Combo5->currentText(), Combo3->currentText(), Combo4->currentText(), Combo2->currentText(),
                  Text6->text(), today()},
                 MSHFlexGrid1->headings(), MSHFlexGrid1->exportTexts(), m_session.amountDecimals);
    ShowExcelWorkbook(*book);
}

} // namespace zepo::account_reports
