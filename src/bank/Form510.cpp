#include "bank/Form510.h"

#include "bank/bank_cards.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/money_box.h"
#include "ui/read_refusal.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::bank {

Form510::Form510(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Form510"_s);
    setWindowTitle(u"Krediler"_s);
    applyFormBackColor(this, session);
    const Controls c(this);
    const int decimals = session.amountDecimals;
    auto *outer = new QVBoxLayout(this);

    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setScreenScale(session.screenScale);
    MSFlexGrid1->setColumns(
        {GridColumn(u"Kredi No"_s, 1200), GridColumn(u"Banka"_s, 2200), GridColumn(u"Tarih"_s, 1300),
         GridColumn(u"Açıklama"_s, 2600).scaled(), GridColumn(u"Taksit"_s, 700),
         GridColumn(u"Toplam"_s, 1500).ofKind(GridKind::Money, decimals),
         GridColumn(u"Ödenen"_s, 1500).ofKind(GridKind::Money, decimals),
         GridColumn(u"Kalan"_s, 1500).ofKind(GridKind::Money, decimals), GridColumn(QString(), 0)});
    outer->addWidget(MSFlexGrid1, 1);

    Combo1 = c.combo(u"Combo1"_s);
    Text1 = c.edit(u"Text1"_s);
    Text1->setMaxLength(30);
    Text2 = c.edit(u"Text2"_s);
    Text2->setMaxLength(200);
    Text3 = c.edit(u"Text3"_s);
    Text3->setMaxLength(20);
    DTPicker1 = c.date(u"DTPicker1"_s);
    DTPicker2 = c.date(u"DTPicker2"_s);
    Text4 = c.money(u"Text4"_s, decimals);
    Text5 = c.money(u"Text5"_s, 2);
    Text6 = c.money(u"Text6"_s, decimals);
    Text7 = c.money(u"Text7"_s, 0);
    Text8 = c.money(u"Text8"_s, decimals);
    outer->addLayout(formRows(this,
                              {{{u"Banka"_s, Combo1}, {u"Kredi No"_s, Text1}, {u"Kredi Tarihi"_s, DTPicker1}},
                               {{u"Açıklama"_s, Text2}, {u"Kredi Türü"_s, Text3}, {u"Kredi Tutarı"_s, Text4}},
                               {{u"Faiz %"_s, Text5}, {u"Masraf"_s, Text6}, {u"Taksit Sayısı"_s, Text7}},
                               {{u"Taksit Tutarı"_s, Text8}, {u"İlk Taksit Tarihi"_s, DTPicker2}}}));
    Command1 = named(new QPushButton(u"PLAN OLUŞTUR"_s, this), u"Command1"_s);
    Command2 = named(new QPushButton(u"KAYDET"_s, this), u"Command2"_s);
    Command3 = named(new QPushButton(u"SİL"_s, this), u"Command3"_s);
    Command4 = named(new QPushButton(u"TAKSİT ÖDENDİ / GERİ AL"_s, this), u"Command4"_s);
    Command5 = named(new QPushButton(u"YENİ"_s, this), u"Command5"_s);
    Command6 = c.closeButton(u"Command6"_s);
    outer->addLayout(buttonRow(nullptr, {Command5, Command1, Command2, Command3, Command4, Command6}));

    MSFlexGrid2 = named(new Grid(this), u"MSFlexGrid2"_s);
    MSFlexGrid2->setScreenScale(session.screenScale);
    MSFlexGrid2->setColumns({GridColumn(u"No"_s, 500), GridColumn(u"Vade Tarihi"_s, 1200),
                             GridColumn(u"Tutar"_s, 1500).ofKind(GridKind::Money, decimals),
                             GridColumn(u"Faiz"_s, 1200).ofKind(GridKind::Money, decimals),
                             GridColumn(u"KKDF"_s, 1200).ofKind(GridKind::Money, decimals),
                             GridColumn(u"BSMV"_s, 1200).ofKind(GridKind::Money, decimals),
                             GridColumn(u"Ödenen"_s, 1500).ofKind(GridKind::Money, decimals),
                             GridColumn(u"Ödeme Tarihi"_s, 1200), GridColumn(u"Durum"_s, 1000).scaled()});
    outer->addWidget(MSFlexGrid2, 1);

    const QList<QWidget *> order {Combo1, Text1, DTPicker1, Text2, Text3,    Text4,
                                  Text5,  Text6, Text7,     Text8, DTPicker2};
    paintOnFocus(order);
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        m_keys->add({order[i]}, {Qt::Key_Return},
                    [next = order[i + 1]] { next->setFocus(Qt::TabFocusReason); });
    m_keys->add({DTPicker2}, {Qt::Key_Return}, [this] {
        makePlan();
        Command2->setFocus(Qt::TabFocusReason);
    });
    m_keys->add(QList<QWidget *>(order) << MSFlexGrid2, {Qt::Key_F2}, [this] { saveLoan(); });
    m_keys->add({MSFlexGrid2}, {Qt::Key_Space}, [this] { payInstalment(); });
    m_keys->add(QList<QWidget *>(order) << MSFlexGrid1 << MSFlexGrid2, {Qt::Key_Escape},
                [this] { closeScreenLater(this); });
    connect(MSFlexGrid1, &Grid::rowActivated, this,
            [this](int row) { loadLoan(MSFlexGrid1->text(row, 8).toLongLong()); });
    connect(Command1, &QPushButton::clicked, this, &Form510::makePlan);
    connect(Command2, &QPushButton::clicked, this, &Form510::saveLoan);
    connect(Command3, &QPushButton::clicked, this, &Form510::deleteLoan);
    connect(Command4, &QPushButton::clicked, this, &Form510::payInstalment);
    connect(Command5, &QPushButton::clicked, this, &Form510::newLoan);
    connect(Command6, &QPushButton::clicked, this, [this] { closeScreenLater(this); });

    const BankCardRows cards = bankCardRows(session.sharedConnection, session.firmBranch);
    for (const BankCardRow &r : cards.rows)
        Combo1->addItem(r.code + u" - "_s + r.name, r.code);
    FillLoans();
    newLoan();
    resize(1100, 700);
}

void Form510::FillLoans()
{
    const int decimals = m_session.amountDecimals;
    const LoanList list = loanList(m_session.sharedConnection);
    // A refused read leaves the loans and their totals on view as they were.
    if (sayReadFailed(u"Krediler Okunamadı!"_s, list.error))
        return;
    QList<GridRow> rows;
    for (const LoanListRow &r : list.rows)
        rows << GridRow {r.loanNo,
                         r.bankCode + u" - "_s + r.bankName,
                         GridCell::date(r.date),
                         r.text,
                         GridCell::number(r.instalments),
                         GridCell::money(r.total, decimals),
                         GridCell::money(r.paid, decimals),
                         GridCell::money(r.total - r.paid, decimals),
                         r.id.toString()};
    MSFlexGrid1->setRows(std::move(rows));
}

void Form510::showPlan()
{
    const int decimals = m_session.amountDecimals;
    QList<GridRow> rows;
    for (const LoanInstalment &t : m_plan)
        rows << GridRow {
            GridCell::number(t.number),          GridCell::date(t.due),
            GridCell::money(t.amount, decimals), GridCell::money(t.interest, decimals),
            GridCell::money(t.kkdf, decimals),   GridCell::money(t.bsmv, decimals),
            GridCell::money(t.paid, decimals),   t.paidOn.isValid() ? GridCell::date(t.paidOn) : GridCell(),
            t.isPaid ? u"ÖDENDİ"_s : QString()};
    MSFlexGrid2->setRows(std::move(rows));
}

void Form510::newLoan()
{
    m_id = QVariant();
    m_plan.clear();
    for (QLineEdit *box : {Text1, Text2, Text3})
        box->clear();
    for (MoneyBox *box : {Text4, Text5, Text6, Text7, Text8})
        box->setValue(Money());
    DTPicker1->setDate(today());
    DTPicker2->setDate(today().addMonths(1));
    showPlan();
    Combo1->setFocus(Qt::OtherFocusReason);
}

void Form510::loadLoan(const QVariant &id)
{
    QString error;
    const std::optional<Loan> loan = bank::loadLoan(m_session.sharedConnection, id, &error);
    if (!loan) {
        if (!error.isEmpty())
            say(u"Kredi Okunamadı!\n"_s + error, Icon::Critical, u"UYARI"_s);
        return;
    }
    m_id = loan->id;
    m_plan = loan->plan;
    Combo1->setCurrentIndex(std::max(0, Combo1->findData(loan->bankCode)));
    Text1->setText(loan->loanNo);
    Text2->setText(loan->text);
    Text3->setText(loan->kind);
    DTPicker1->setDate(loan->date);
    DTPicker2->setDate(loan->firstDue);
    Text4->setValue(loan->principal);
    Text5->setValue(loan->interestRate);
    Text6->setValue(loan->costs);
    Text7->setValue(Money::fromInt(loan->plan.size()));
    Text8->setValue(loan->plan.isEmpty() ? Money() : loan->plan.first().amount);
    showPlan();
    MSFlexGrid2->setFocus(Qt::OtherFocusReason);
}

void Form510::makePlan()
{
    if (!amountsReadable(this))
        return;
    const qint64 count = Text7->value().wholePart();
    if (count < 1 || count > 600 || Text8->value() <= Money()) {
        say(u"Taksit Sayısı ve Taksit Tutarı Giriniz!"_s, Icon::Critical, u"UYARI"_s);
        Text7->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (const LoanInstalment &t : m_plan)
        if (t.isPaid) {
            say(u"Ödenmiş Taksit Var! Plan Değiştirilemez!"_s, Icon::Critical, u"UYARI"_s);
            return;
        }
    m_plan = monthlyPlan(DTPicker2->date(), int(count), Text8->value());
    showPlan();
}

void Form510::saveLoan()
{
    if (!amountsReadable(this))
        return;
    Loan loan;
    loan.id = m_id;
    loan.bankCode = Combo1->currentData().toString();
    loan.date = DTPicker1->date();
    loan.loanNo = Text1->text();
    loan.text = Text2->text();
    loan.kind = Text3->text();
    loan.principal = Text4->value();
    loan.interestRate = Text5->value();
    loan.costs = Text6->value();
    loan.firstDue = DTPicker2->date();
    loan.plan = m_plan;
    const LoanResult r = SaveLoan(BankWork::of(m_session, now()), loan);
    if (!r.saved) {
        if (!r.message.isEmpty())
            say(r.message, Icon::Critical, u"UYARI"_s);
        (r.focus == LoanBox::Bank         ? static_cast<QWidget *>(Combo1)
             : r.focus == LoanBox::LoanNo ? static_cast<QWidget *>(Text1)
                                          : static_cast<QWidget *>(Text7))
            ->setFocus(Qt::OtherFocusReason);
        return;
    }
    FillLoans();
    loadLoan(r.id);
}

void Form510::deleteLoan()
{
    if (m_id.isNull()
        || !askYes(u"Kredi ve Taksitleri Silinecektir! Onaylıyor Musunuz?"_s, Answer::No, Icon::Warning,
                   u"UYARI"_s))
        return;
    const LoanResult r = DeleteLoan(BankWork::of(m_session, now()), m_id);
    if (!r.saved) {
        if (!r.message.isEmpty())
            say(r.message, Icon::Critical, u"UYARI"_s);
        return;
    }
    FillLoans();
    newLoan();
}

void Form510::payInstalment()
{
    const int row = MSFlexGrid2->row(); // from 1
    if (m_id.isNull() || row < 1 || row > m_plan.size() || m_plan[row - 1].id.isNull())
        return;
    const LoanInstalment &t = m_plan[row - 1];
    const LoanResult r = PayInstalment(BankWork::of(m_session, now()), t.id, today(), !t.isPaid);
    if (!r.saved) {
        if (!r.message.isEmpty())
            say(r.message, Icon::Critical, u"UYARI"_s);
        return;
    }
    FillLoans();
    loadLoan(m_id);
    MSFlexGrid2->setRow(row);
}

} // namespace zepo::bank
