#include "analysis/Form410.h"

#include "analysis/screen_parts.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/routines.h"
#include "core/services.h"
#include "core/wait_window.h"
#include "stock/report_screen_parts.h"
#include "ui/date_box.h"
#include "ui/screen_registry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::analysis {

Form410::Form410(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer
        = stock::startReportScreen(this, session, u"Form410"_s, u"İKİ TARİH ARASI İŞLEM RAPORU"_s);
    b5 = stock::reportButton(this, u"b5"_s, u"yazdir.ico"_s, u"YAZDIR"_s);
    b8 = stock::exitButton(this, u"b8"_s);
    QHBoxLayout *bar = stock::reportBar(this, {b5, b8});
    const PeriodPickers pickers = addPeriodPickers(this, bar, u"İLK TARİH"_s, u"SON TARİH"_s);
    DTPicker1 = pickers.first;
    DTPicker2 = pickers.last;
    Comm = pickers.refresh;
    outer->addLayout(bar);

    auto *grid = new QGridLayout;
    const auto box = [this, grid](const QString &name, const QString &caption, int row, int side,
                                  QToolButton *detail = nullptr) {
        QLineEdit *e = stock::totalBox(this, name);
        e->setMinimumWidth(130);
        grid->addWidget(new QLabel(caption, this), row, side * 3, Qt::AlignRight);
        grid->addWidget(e, row, side * 3 + 1);
        if (detail)
            grid->addWidget(detail, row, side * 3 + 2);
        return e;
    };
    const auto detail = [this](const QString &name, const QString &tip) {
        return stock::reportButton(this, name, u"yazdir.ico"_s, tip);
    };
    Command3 = detail(u"Command3"_s, u"CARİ/ÜRÜN SATIŞ RAPORU"_s);
    Command5 = detail(u"Command5"_s, u"CARİ/ÜRÜN SATIŞ MİKTARI"_s);
    Command4 = detail(u"Command4"_s, u"CARİ/ÜRÜN ALIŞ RAPORU"_s);
    Command6 = detail(u"Command6"_s, u"CARİ/ÜRÜN ALIŞ MİKTARI"_s);
    Command2 = detail(u"Command2"_s, u"CARİ TAHSİLAT VE ÖDEMELER"_s);
    Command1 = detail(u"Command1"_s, u"GİDER KALEMLERİNİ DETAYLI YAZDIR"_s);
    Text1 = box(u"Text1"_s, u"SATILAN MAL MİKTARI"_s, 0, 0, Command5);
    Text2 = box(u"Text2"_s, u"SATILAN MAL TUTARI"_s, 1, 0, Command3);
    Text3 = box(u"Text3"_s, u"ALINAN MAL MİKTARI"_s, 2, 0, Command6);
    Text4 = box(u"Text4"_s, u"ALINAN MAL TUTARI"_s, 3, 0, Command4);
    Text5 = box(u"Text5"_s, u"KESİLEN FAT. MAL MİKTARI"_s, 4, 0);
    Text6 = box(u"Text6"_s, u"KESİLEN FAT. MAL TUTARI"_s, 5, 0);
    Text7 = box(u"Text7"_s, u"ALINAN FAT. MAL MİKTARI"_s, 6, 0);
    Text8 = box(u"Text8"_s, u"ALINAN FAT. MAL TUTARI"_s, 7, 0);
    Text9 = box(u"Text9"_s, u"BRÜT KAR + GELİR"_s, 8, 0);
    Text10 = box(u"Text10"_s, u"ZARAR DURUMU"_s, 9, 0);
    Text11 = box(u"Text11"_s, u"KAR DURUMU"_s, 10, 0);
    Text12 = box(u"Text12"_s, u"ZARAR DURUMU"_s, 11, 0);
    Text13 = box(u"Text13"_s, u"CARİ HESAPLARDAKİ TAHSİLATLAR"_s, 12, 0, Command2);
    Text14 = box(u"Text14"_s, u"CARİ HESAPLARDAKİ ÖDEMELER"_s, 0, 1);
    Text15 = box(u"Text15"_s, u"KASAYA GİREN"_s, 1, 1);
    Text16 = box(u"Text16"_s, u"KASADAN ÇIKAN"_s, 2, 1);
    Text17 = box(u"Text17"_s, u"CARİ İSKONTOLAR"_s, 3, 1);
    text18 = box(u"text18"_s, u"YAPILAN MASRAFLAR"_s, 4, 1);
    grid->addWidget(Command1, 4, 2); // before its caption: the screen stays within 1366 points
    Text19 = box(u"Text19"_s, u"PERSONEL MAAŞLARI"_s, 5, 1);
    Text20 = box(u"Text20"_s, u"BANKA KESİNTİLERİ"_s, 6, 1);
    Text21 = box(u"Text21"_s, u"BANKAYA YATAN"_s, 7, 1);
    Text22 = box(u"Text22"_s, u"BANKADAN ÇEKİLEN"_s, 8, 1);
    Text23 = box(u"Text23"_s, u"ÖDENEN ÇEKLER"_s, 9, 1);
    Text24 = box(u"Text24"_s, u"TAHSİL EDİLEN ÇEKLER"_s, 10, 1);
    Text26 = box(u"Text26"_s, u"PERSONEL ÖDEMELERİ"_s, 11, 1);
    Text25 = box(u"Text25"_s, u"NET KAR-ZARAR DURUMU"_s, 12, 1);
    grid->setColumnMinimumWidth(2, 40);
    auto *figures = new QHBoxLayout;
    figures->addStretch();
    figures->addLayout(grid);
    figures->addStretch();
    outer->addLayout(figures);
    outer->addStretch();

    connect(Comm, &QPushButton::clicked, this, &Form410::TwoDateTotals);
    for (DateBox *d : {DTPicker1, DTPicker2})
        connect(d, &DateBox::dateChanged, this, [this] { markStale(true); });
    connect(b5, &QToolButton::clicked, this, &Form410::PrintBalance);
    connect(Command3, &QToolButton::clicked, this, [this] { PrintGoods(GoodsReport::SoldAmount); });
    connect(Command5, &QToolButton::clicked, this, [this] { PrintGoods(GoodsReport::SoldQuantity); });
    connect(Command4, &QToolButton::clicked, this, [this] { PrintGoods(GoodsReport::BoughtAmount); });
    connect(Command6, &QToolButton::clicked, this, [this] { PrintGoods(GoodsReport::BoughtQuantity); });
    connect(Command2, &QToolButton::clicked, this, &Form410::PrintAccountFlows);
    connect(Command1, &QToolButton::clicked, this, &Form410::PrintExpenseTable);

    DTPicker1->setDate(today());
    DTPicker2->setDate(today());
    resize(1000, 560);
    DTPicker1->setFocus(Qt::OtherFocusReason);
}

QList<QLineEdit *> Form410::boxes() const
{
    return {Text1,  Text2,  Text3,  Text4,  Text5,  Text6,  Text7,  Text8,  Text9,
            Text10, Text11, Text12, Text13, Text14, Text15, Text16, Text17, text18,
            Text19, Text20, Text21, Text22, Text23, Text24, Text25, Text26};
}

void Form410::markStale(bool stale)
{
    Comm->setStyleSheet(stale ? u"background-color: rgb(255, 192, 192);"_s
                              : u"background-color: rgb(192, 255, 192);"_s);
}

bool Form410::datesInOrder()
{
    const QDate first = DTPicker1->date(), last = DTPicker2->date();
    if (!first.isValid() || !last.isValid()) {
        say(u"Tarih Hatalı!"_s, Icon::Critical, u"Uyarı"_s);
        (first.isValid() ? DTPicker2 : DTPicker1)->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (first > last) {
        say(u"İlk Tarih Son Tarihten Sonra Olamaz!"_s, Icon::Critical, u"Uyarı"_s);
        DTPicker1->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void Form410::TwoDateTotals()
{
    if (!datesInOrder())
        return;
    const PeriodWork work = workOf(m_session);
    for (int i = 0; i < 24; ++i)
        boxes()[i]->clear();
    TwoDateResult found;
    {
        const WaitWindow wait(u"*** RAPOR HAZIRLANIYOR ***"_s);
        found = analysis::TwoDateTotals(work, DTPicker1->date(), DTPicker2->date());
    }
    if (!found.error.isEmpty()) {
        say(u"Rapor Hazırlanamadı!\n"_s + found.error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    if (twoDateBranchMode(m_session.firmBranch))
        m_branchLetter = found.branchLetter;
    const TwoDateFigures &f = found.figures;
    const int places = m_session.amountDecimals;
    const std::pair<QLineEdit *, Money> figures[] {
        {Text1, f.soldQuantity},     {Text2, f.soldAmount},        {Text3, f.boughtQuantity},
        {Text4, f.boughtAmount},     {Text5, f.invoicedQuantity},  {Text6, f.invoicedAmount},
        {Text7, f.receivedQuantity}, {Text8, f.receivedAmount},    {Text13, f.collections},
        {Text14, f.payments},        {Text15, f.cashIn},           {Text16, f.cashOut},
        {Text17, f.discounts},       {text18, f.expenses},         {Text19, f.salaries},
        {Text20, f.bankCharges},     {Text21, f.deposited},        {Text22, f.withdrawn},
        {Text23, f.chequesPaid},     {Text24, f.chequesCollected}, {Text26, f.staffPayments}};
    for (const auto &[box, value] : figures)
        box->setText(value.format(places));
    const auto showProfit = [places](QLineEdit *gain, QLineEdit *loss, Money profit) {
        const ProfitBoxes p = profitBoxes(profit);
        gain->setText(p.gain ? p.gain->format(places) : QString());
        loss->setText(p.loss ? p.loss->format(places) : QString());
    };
    showProfit(Text9, Text10, f.stockProfit);
    showProfit(Text11, Text12, f.invoiceProfit);
    const auto shownValue = [](const QLineEdit *e) { return ToMoney(e->text()); };
    Text25->setText(twoDateNet(shownValue(Text9), shownValue(Text10), shownValue(Text17), shownValue(text18),
                               shownValue(Text19), shownValue(Text20))
                        .format(places));
    markStale(false);
}

TwoDateShown Form410::shown() const
{
    TwoDateShown s;
    s.first = DTPicker1->date();
    s.last = DTPicker2->date();
    s.firstText = formatShortDate(s.first);
    s.lastText = formatShortDate(s.last);
    for (const QLineEdit *e : boxes())
        s.boxes.insert(e->objectName(), e->text());
    return s;
}

void Form410::PrintBalance()
{
    const TwoDateShown s = shown();
    printTables(m_session, u"bilanco2"_s, [&] {
        return PrintTables {{{u"gislem"_s, twoDateBalanceRows(s)}}, {}};
    });
}

void Form410::PrintGoods(GoodsReport report)
{
    if (!datesInOrder())
        return;
    const TwoDateShown s = shown();
    printTables(m_session, u"ozetsatis"_s, [&] { return GoodsRows(workOf(m_session), s, report); });
}

void Form410::PrintAccountFlows()
{
    if (!datesInOrder())
        return;
    const TwoDateShown s = shown();
    printTables(m_session, u"giderler"_s, [&] { return AccountFlowRows(workOf(m_session), s); });
}

void Form410::PrintExpenseTable()
{
    if (!datesInOrder())
        return;
    const TwoDateShown s = shown();
    printTables(m_session, u"giderler"_s, [&] {
        return ExpenseTableRows(workOf(m_session), s, m_branchLetter, m_session.smsOriginator);
    });
}

} // namespace zepo::analysis
