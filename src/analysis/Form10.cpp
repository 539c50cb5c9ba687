#include "analysis/Form10.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/services.h"
#include "core/wait_window.h"
#include "stock/report_screen_parts.h"
#include "ui/date_box.h"
#include "ui/key_table.h"
#include "ui/money_box.h"
#include "ui/screen_activation.h"
#include "ui/screen_registry.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::analysis {

Form10::Form10(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer = stock::startReportScreen(this, session, u"Form10"_s, u"ÖZET BİLANÇO"_s);
    b5 = stock::reportButton(this, u"b5"_s, u"yaz1.ico"_s, u"YAZ"_s);
    b8 = stock::exitButton(this, u"b8"_s);
    b8->setToolTip(u"KAPAT"_s);
    QHBoxLayout *bar = stock::reportBar(this, {b5, b8});
    DTPicker1 = new DateBox(this);
    DTPicker1->setObjectName(u"DTPicker1"_s);
    DTPicker1->setMaximumWidth(130);
    bar->addWidget(new QLabel(u"Tarih"_s, this));
    bar->addWidget(DTPicker1);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(u"Combo1"_s);
    Combo1->addItems({u"SATIŞA GÖRE STOK"_s, u"ALIŞA GÖRE STOK"_s});
    Comm = new QPushButton(u"YENİLE"_s, this);
    Comm->setObjectName(u"Comm"_s);
    bar->addWidget(Comm);
    bar->addStretch();
    outer->addLayout(bar);

    auto *sides = new QGridLayout;
    const auto box = [this, sides](const QString &name, QWidget *label, int row, int side) {
        QLineEdit *e = stock::totalBox(this, name);
        e->setText(u"0"_s);
        sides->addWidget(label, row, side * 2, Qt::AlignRight);
        sides->addWidget(e, row, side * 2 + 1);
        return e;
    };
    const auto label = [this](const QString &text) { return new QLabel(text, this); };
    sides->addWidget(label(u"<b>AKTİFLER</b>"_s), 0, 1);
    sides->addWidget(label(u"<b>PASİFLER</b>"_s), 0, 3);
    Text1 = box(u"Text1"_s, Combo1, 1, 0);
    Text2 = box(u"Text2"_s, label(u"Cari Alacaklar"_s), 2, 0);
    Text3 = box(u"Text3"_s, label(u"Kasadaki Para"_s), 3, 0);
    Text4 = box(u"Text4"_s, label(u"Bankadaki Para"_s), 4, 0);
    Text5 = box(u"Text5"_s, label(u"Kasadaki Çek-Senetler"_s), 5, 0);
    Text6 = box(u"Text6"_s, label(u"Personelden Alacağımız"_s), 6, 0);
    Text23 = box(u"Text23"_s, label(u"Ortaklardan Alacağımız"_s), 7, 0);
    Text26 = box(u"Text26"_s, label(u"Demirbaşlar Toplamı\n(Elden Girilebilir)"_s), 8, 0);
    Text27 = box(u"Text27"_s, label(u"Gayrimenkul ve Diğer Varlıklar\n(Elden Girilebilir)"_s), 9, 0);
    Text7 = box(u"Text7"_s, label(u"TOPLAM"_s), 10, 0);
    Text14 = box(u"Text14"_s, label(u"Cari Borçlarımız"_s), 1, 1);
    Text15 = box(u"Text15"_s, label(u"Banka Borcu"_s), 2, 1);
    Text16 = box(u"Text16"_s, label(u"Ödenecek Çek-Senetler"_s), 3, 1);
    Text21 = box(u"Text21"_s, label(u"Personele Borcumuz"_s), 4, 1);
    Text22 = box(u"Text22"_s, label(u"Ortaklara Borcumuz"_s), 5, 1);
    Text24 = box(u"Text24"_s, label(u"Kredi Borçlarımız"_s), 6, 1);
    Text17 = box(u"Text17"_s, label(u"TOPLAM"_s), 10, 1);
    Text20 = box(u"Text20"_s, label(u"Aktifler Toplamı"_s), 11, 0);
    Text19 = box(u"Text19"_s, label(u"Pasifler Toplamı"_s), 11, 1);
    text18 = box(u"text18"_s, label(u"<b>BİLANÇO DEĞERİ</b>"_s), 12, 1);
    Text8 = box(u"Text8"_s, label(u"Gider + İskonto + Banka Kes."_s), 14, 0);
    Text9 = box(u"Text9"_s, label(u"Personel Maaşları"_s), 15, 0);
    Text10 = box(u"Text10"_s, label(u"TOPLAM"_s), 16, 0);
    Text11 = box(u"Text11"_s, label(u"Stok Karı + Diğer Gelirler"_s), 14, 1);
    Text12 = box(u"Text12"_s, label(u"Toplam Giderler"_s), 15, 1);
    Text13 = box(u"Text13"_s, label(u"<b>NET KAR</b>"_s), 16, 1);
    sides->setRowMinimumHeight(13, 12);
    for (QLineEdit *typedBox : {Text26, Text27}) {
        typedBox->setReadOnly(false);
        typedBox->setFocusPolicy(Qt::StrongFocus);
        typedBox->setToolTip(u"TUTARI ELDEN YAZABİLİRSİNİZ."_s);
        holdToAmountRule(typedBox, 4, false);
        typedBox->installEventFilter(this);
        connect(typedBox, &QLineEdit::textEdited, this, &Form10::BalanceTotals);
    }
    auto *figures = new QHBoxLayout;
    figures->addStretch();
    figures->addLayout(sides);
    figures->addStretch();
    outer->addLayout(figures);
    outer->addStretch();

    // The typed assets as they were left; none shows below 0.
    const int places = session.amountDecimals;
    for (const auto &[typedBox, key] : {std::pair {Text26, FixturesKey}, {Text27, OtherAssetsKey}})
        if (const Money kept = readHandAsset(key); kept > Money())
            typedBox->setText(kept.format(places));

    connect(Comm, &QPushButton::clicked, this, &Form10::ComputeSummaryBalance);
    connect(b5, &QToolButton::clicked, this, &Form10::Print);
    auto *keys = new KeyTable(this);
    keys->add({DTPicker1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    keys->add({DTPicker1}, {Qt::Key_Return, Qt::Key_Enter}, [this] { ComputeSummaryBalance(); });

    m_activation = new ScreenActivation(this, [this] { Activate(); });
    Activate();
    resize(900, 640);
}

void Form10::Activate()
{
    DTPicker1->setDate(today());
    for (QLineEdit *e :
         {Text1,  Text2,  Text3,  Text4,  Text5,  Text6,  Text7,  Text8,  Text9,  Text10, Text11, Text12,
          Text13, Text14, Text15, Text16, Text17, text18, Text19, Text20, Text21, Text22, Text23, Text24})
        e->setText(u"0"_s);
    Combo1->setCurrentIndex(int(StockPrice::Purchase));
    for (QLineEdit *e : {Text26, Text27})
        if (e->text().isEmpty())
            e->setText(u"0"_s);
    DTPicker1->setFocus(Qt::OtherFocusReason);
}

void Form10::ComputeSummaryBalance()
{
    const QDate day = DTPicker1->date();
    if (!day.isValid()) {
        say(u"Tarih Hatalı!"_s, Icon::Critical, u"Uyarı"_s);
        DTPicker1->setFocus(Qt::OtherFocusReason);
        return;
    }
    const PeriodWork work = workOf(m_session);
    SummaryBalanceResult found;
    {
        const WaitWindow wait(u"ÖZET BİLANÇO HESAPLANIYOR"_s);
        found = SummaryBalance(work, day, StockPrice(Combo1->currentIndex()));
    }
    if (!found.error.isEmpty()) {
        say(u"Özet Bilanço Hesaplanamadı!\n"_s + found.error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    const SummaryFigures &f = found.figures;
    const int places = m_session.amountDecimals;
    const std::pair<QLineEdit *, Money> boxes[] {
        {Text1, f.stock},           {Text2, f.receivables}, {Text3, f.cash},
        {Text4, f.bankMoney},       {Text5, f.chequesHeld}, {Text6, f.staffOwing},
        {Text23, f.partnersOwing},  {Text14, f.payables},   {Text15, f.bankDebt},
        {Text16, f.chequesToPay},   {Text21, f.staffOwed},  {Text22, f.partnersOwed},
        {Text24, f.loans},          {Text8, f.costs},       {Text9, f.salaries},
        {Text11, f.profitAndIncome}};
    for (const auto &[box, value] : boxes)
        box->setText(value.format(places));
    BalanceTotals();
}

SummaryShown Form10::shown() const
{
    SummaryShown s;
    SummaryFigures &f = s.figures;
    const std::pair<Money *, QLineEdit *> boxes[] {
        {&f.stock, Text1},           {&f.receivables, Text2}, {&f.cash, Text3},
        {&f.bankMoney, Text4},       {&f.chequesHeld, Text5}, {&f.staffOwing, Text6},
        {&f.partnersOwing, Text23},  {&f.payables, Text14},   {&f.bankDebt, Text15},
        {&f.chequesToPay, Text16},   {&f.staffOwed, Text21},  {&f.partnersOwed, Text22},
        {&f.loans, Text24},          {&f.costs, Text8},       {&f.salaries, Text9},
        {&f.profitAndIncome, Text11}};
    for (const auto &[value, box] : boxes)
        *value = ToMoney(box->text());
    s.fixtures = typedAmount(Text26);
    s.otherAssets = typedAmount(Text27);
    return s;
}

void Form10::BalanceTotals()
{
    const BalanceTotalsResult t = analysis::BalanceTotals(shown());
    const int places = m_session.amountDecimals;
    const std::pair<QLineEdit *, Money> totals[] {
        {Text7, t.assets},  {Text17, t.liabilities}, {Text10, t.costs},   {Text12, t.costs},
        {Text20, t.assets}, {Text19, t.liabilities}, {text18, t.balance}, {Text13, t.net}};
    for (const auto &[box, value] : totals)
        box->setText(value.format(places));
}

bool Form10::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box && (box == Text26 || box == Text27)) {
        if (event->type() == QEvent::FocusIn)
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
        if (event->type() == QEvent::FocusOut) {
            box->setText(handAssetLeft(box->text()));
            BalanceTotals();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form10::Print()
{
    const PrintTables made = SummaryBalancePrint(DTPicker1->date(), shown());
    QString error;
    if (!reports::fillReportTables(made.tables, &error)) {
        say(u"Rapor Hazırlanamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    reports::PrintReport(m_session.firmName, u"bilanco"_s, {u"gislem"_s, u"gsatrpt"_s});
}

void Form10::closeEvent(QCloseEvent *event)
{
    // Every amount is kept, 0 included, so that a cleared asset stays cleared; a text that does
    // not read leaves the kept one.
    for (const auto &[typedBox, key] : {std::pair {Text26, FixturesKey}, {Text27, OtherAssetsKey}})
        if (amountProblem(typedBox).isEmpty())
            writeHandAsset(key, typedAmount(typedBox));
    QWidget::closeEvent(event);
}

} // namespace zepo::analysis
