#include "bank/Form15.h"

#include "bank/bank_cards.h"
#include "bank/bank_movements.h"
#include "bank/bank_reports.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/rates/exchange_rates.h"
#include "core/services.h"
#include "shell/requests.h"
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
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::bank {

Form15::Form15(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Form15"_s);
    setWindowTitle(u"BANKA İŞLEMLERİ"_s);
    applyFormBackColor(this, session);
    const Controls c(this);
    const int decimals = session.amountDecimals;
    auto *outer = new QVBoxLayout(this);

    Combo1 = c.combo(u"Combo1"_s);
    Combo1->setMinimumWidth(260);
    DTPicker1 = c.date(u"DTPicker1"_s);
    DTPicker2 = c.date(u"DTPicker2"_s);
    DTPicker1->setDate(QDate(today().year(), 1, 1));
    DTPicker2->setDate(today());
    Command1 = named(new QPushButton(u"LİSTELE"_s, this), u"Command1"_s);
    auto *top = new QHBoxLayout;
    top->addWidget(c.caption(u"Banka"_s));
    top->addWidget(Combo1);
    top->addWidget(c.caption(u"Başlangıç"_s));
    top->addWidget(DTPicker1);
    top->addWidget(c.caption(u"Bitiş"_s));
    top->addWidget(DTPicker2);
    top->addWidget(Command1);
    top->addStretch();
    outer->addLayout(top);

    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setScreenScale(session.screenScale);
    MSFlexGrid1->setColumns(
        {GridColumn(u"Tarih"_s, 1300), GridColumn(u"İşlem"_s, 1500), GridColumn(u"Evrak No"_s, 1100),
         GridColumn(u"Açıklama"_s, 3500).scaled(), GridColumn(u"Hesap"_s, 2000),
         GridColumn(u"Yatan"_s, 1400).ofKind(GridKind::Money, decimals),
         GridColumn(u"Çekilen"_s, 1400).ofKind(GridKind::Money, decimals),
         GridColumn(u"Kesinti"_s, 1200).ofKind(GridKind::Money, decimals),
         GridColumn(u"Bakiye"_s, 1500).ofKind(GridKind::Money, decimals), GridColumn(QString(), 0)});
    outer->addWidget(MSFlexGrid1, 1);
    Label1 = c.boldCaption(QString(), u"Label1"_s);
    outer->addWidget(Label1);

    QGroupBox *entry = c.panel(u"Frame1"_s, u"İşlem Girişi"_s);
    entry->show();
    DTPicker3 = c.date(u"DTPicker3"_s, entry);
    DTPicker3->setDate(today());
    Combo2 = c.combo(u"Combo2"_s, false, entry);
    Combo2->addItems(bankOperations());
    Text1 = c.edit(u"Text1"_s, entry);
    Text1->setMaxLength(50);
    Text2 = c.edit(u"Text2"_s, entry);
    Text2->setMaxLength(250);
    Text3 = c.money(u"Text3"_s, decimals, entry);
    Text3->setAllowsNegative(true);
    Combo3 = c.combo(u"Combo3"_s, false, entry);
    Combo3->addItems(bankCurrencies());
    Text4 = c.money(u"Text4"_s, 4, entry);
    Command2 = named(new QPushButton(u"KAYDET"_s, entry), u"Command2"_s);
    Command3 = named(new QPushButton(u"SİL"_s, entry), u"Command3"_s);
    Command4 = c.closeButton(u"Command4"_s);
    auto *boxes = new QVBoxLayout(entry);
    boxes->addLayout(formRows(entry,
                              {{{u"Tarih"_s, DTPicker3}, {u"İşlem"_s, Combo2}, {u"Evrak No"_s, Text1}},
                               {{u"Açıklama"_s, Text2, 3}},
                               {{u"Tutar"_s, Text3}, {u"Döviz"_s, Combo3}, {u"İşlem Kuru"_s, Text4}}}));
    boxes->addLayout(buttonRow(nullptr, {Command2, Command3, Command4}));
    outer->addWidget(entry);

    const QList<QWidget *> order {DTPicker3, Combo2, Text1, Text2, Text3, Combo3, Text4};
    paintOnFocus(order);
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        m_keys->add({order[i]}, {Qt::Key_Return},
                    [next = order[i + 1]] { next->setFocus(Qt::TabFocusReason); });
    m_keys->add({Text4}, {Qt::Key_Return}, [this] { saveMovement(); });
    m_keys->add(order, {Qt::Key_F2}, [this] { saveMovement(); });
    m_keys->add({MSFlexGrid1}, {Qt::Key_F7, Qt::Key_Delete}, [this] { deleteMovement(); });
    m_keys->add(QList<QWidget *>(order) << MSFlexGrid1 << Combo1, {Qt::Key_Escape},
                [this] { closeScreenLater(this); });
    connect(Command1, &QPushButton::clicked, this, &Form15::FillBankMovements);
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] {
        Combo3->setCurrentText(cardCurrency());
        FillBankMovements();
    });
    connect(Combo3, &QComboBox::activated, this, &Form15::currencyChosen);
    connect(Command2, &QPushButton::clicked, this, &Form15::saveMovement);
    connect(Command3, &QPushButton::clicked, this, &Form15::deleteMovement);
    connect(Command4, &QPushButton::clicked, this, [this] { closeScreenLater(this); });

    // Nothing read is nothing to show: the screen does not open.
    if (!FillBanks())
        closeScreenLater(this);
    resize(1100, 650);
    DTPicker3->setFocus(Qt::OtherFocusReason);
}

QString Form15::bankCode() const
{
    return Combo1->currentData().toString();
}

QString Form15::cardCurrency() const
{
    const QString currency = Combo1->currentData(Qt::UserRole + 1).toString();
    return currency.isEmpty() ? u"TL"_s : currency;
}

bool Form15::FillBanks()
{
    const BankCardRows cards = bankCardRows(m_session.sharedConnection, m_session.firmBranch);
    if (sayReadFailed(u"Bankalar Okunamadı!"_s, cards.error))
        return false;
    const QSignalBlocker quiet(Combo1);
    const QString kept = bankCode();
    Combo1->clear();
    for (const BankCardRow &r : cards.rows) {
        Combo1->addItem(r.code + u" - "_s + r.name, r.code);
        Combo1->setItemData(Combo1->count() - 1, r.currency, Qt::UserRole + 1);
    }
    Combo1->setCurrentIndex(std::max(0, Combo1->findData(kept)));
    Combo3->setCurrentText(cardCurrency());
    return FillBankMovements();
}

bool Form15::FillBankMovements()
{
    const int decimals = m_session.amountDecimals;
    const BankStatement s
        = bankStatement(m_session.sharedConnection, bankCode(), DTPicker1->date(), DTPicker2->date());
    if (sayReadFailed(u"Banka Hareketleri Okunamadı!"_s, s.error)) {
        // The rows on view stay, and so do the bank and the period they were listed by.
        if (m_listedBy) {
            const QSignalBlocker quiet(Combo1);
            Combo1->setCurrentIndex(std::max(0, Combo1->findData(m_listedBy->bank)));
            Combo3->setCurrentText(cardCurrency());
            DTPicker1->setDate(m_listedBy->from);
            DTPicker2->setDate(m_listedBy->to);
        }
        return false;
    }
    m_listedBy = ListedBy {bankCode(), DTPicker1->date(), DTPicker2->date()};
    QList<GridRow> rows;
    rows.reserve(s.lines.size());
    for (const StatementLine &l : s.lines) {
        const auto amount
            = [&](Money m) { return l.id.isNull() ? GridCell() : GridCell::money(m, decimals); };
        rows << GridRow {GridCell::date(l.date),
                         l.operation,
                         l.slipNumber,
                         l.text,
                         l.counterParty,
                         amount(l.in),
                         amount(l.out),
                         amount(l.deduction),
                         GridCell::money(l.balance, decimals),
                         l.id.toString()};
    }
    MSFlexGrid1->setRows(std::move(rows));
    const Money closing = s.lines.isEmpty() ? Money() : s.lines.last().balance;
    Label1->setText(u"Yatan: %1   Çekilen: %2   Kesinti: %3   Bakiye: %4 %5"_s.arg(
        s.in.format(decimals), s.out.format(decimals), s.deduction.format(decimals), closing.format(decimals),
        cardCurrency()));
    return true;
}

void Form15::currencyChosen()
{
    const QString currency = Combo3->currentText();
    const Money sessionRate = currency == u"$"_s ? m_session.usdRate
        : currency == u"€"_s                     ? m_session.eurRate
                                                 : Money();
    // No rate for the day yet: the rates screen opens on the movement's day.
    if (currency != u"TL"_s && sessionRate.isZero())
        ScreenRegistry::instance().show(u"Form304"_s, RatesDayPreset {DTPicker3->date()});
    if (currency == cardCurrency()) {
        Text4->setValue(Money());
        return;
    }
    QString foreign = currency == u"TL"_s ? cardCurrency() : currency;
    Text4->setValue(GetExchangeRate(m_session.masterConnection, DTPicker3->date(), foreign));
}

void Form15::saveMovement()
{
    if (!amountsReadable(this))
        return;
    BankMovement m;
    m.bankCode = bankCode();
    m.date = DTPicker3->date();
    m.slipNumber = Text1->text();
    m.text = Text2->text();
    m.operation = Combo2->currentText();
    m.amount = Text3->value();
    m.currency = Combo3->currentText();
    m.usdRate = m_session.usdRate;
    m.eurRate = m_session.eurRate;
    // The typed rate is that of the foreign side of the movement.
    const QString foreign = m.currency == u"TL"_s ? cardCurrency() : m.currency;
    (foreign == u"€"_s ? m.eurRate : m.usdRate) = Text4->value();
    const postings::PostingOutcome o = SaveBankMovement(BankWork::of(m_session, now()), m);
    if (!o.booked()) {
        if (!o.message.isEmpty())
            say(o.message, o.icon, o.title);
        const auto box = MovementBox(o.focus);
        QWidget *focus = box == MovementBox::Date ? static_cast<QWidget *>(DTPicker3)
            : box == MovementBox::Operation       ? static_cast<QWidget *>(Combo2)
            : box == MovementBox::Amount          ? static_cast<QWidget *>(Text3)
            : box == MovementBox::Rate            ? static_cast<QWidget *>(Text4)
            : box == MovementBox::Bank            ? static_cast<QWidget *>(Combo1)
                                                  : static_cast<QWidget *>(DTPicker3);
        focus->setFocus(Qt::OtherFocusReason);
        return;
    }
    Text1->clear();
    Text2->clear();
    Text3->setValue(Money());
    FillBankMovements();
    DTPicker3->setFocus(Qt::OtherFocusReason);
}

void Form15::deleteMovement()
{
    if (!MSFlexGrid1->hasDataRows())
        return;
    const QString id = MSFlexGrid1->text(MSFlexGrid1->row(), idColumn);
    if (id.isEmpty())
        return; // the carried line
    const DeleteResult r = DeleteBankMovement(BankWork::of(m_session, now()), id.toLongLong());
    if (r.outcome == DeleteOutcome::Deleted || r.outcome == DeleteOutcome::Gone)
        FillBankMovements();
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

} // namespace zepo::bank
