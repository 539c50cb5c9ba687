#include "invoices/payment_panel.h"

#include "invoices/invoice_save.h"
#include "ui/date_box.h"
#include "ui/form_rows.h"
#include "ui/key_table.h"
#include "ui/money_box.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::invoices {

PaymentPanel::PaymentPanel(int amountDecimals, QWidget *parent)
    : QGroupBox(parent)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Frame3"_s);
    setMaximumWidth(620);
    Controls c(this);
    Text35 = c.readOnly(u"Text35"_s);
    Text36 = c.money(u"Text36"_s, amountDecimals);
    MaskEdBox2 = c.date(u"MaskEdBox2"_s);
    Text55 = c.edit(u"Text55"_s);
    Text43 = c.money(u"Text43"_s, amountDecimals);
    // Typed plain, shown formatted; the shown box takes the focus colour while its box is typed in.
    Text34 = formattedTwin(Text36, u"Text34"_s);
    Text42 = formattedTwin(Text43, u"Text42"_s);
    m_discountRow = inOne(this, {Text43, Text42});
    Frame2 = c.panel(u"Frame2"_s);
    const QList<QPushButton *> kinds = c.flowButtons(
        Frame2,
        {{u"Commandpos"_s, u"BANKA / POS"_s}, {u"Command8"_s, u"NAKİT"_s}, {u"Command9"_s, u"VADELİ"_s}},
        QColor(192, 192, 255));
    buttonKeys(*m_keys, kinds);
    Commandpos = kinds.at(0);
    Command8 = kinds.at(1);
    Command9 = kinds.at(2);
    Frame9 = c.panel(u"Frame9"_s);
    Text9 = c.edit(u"Text9"_s, Frame9);
    Text58 = c.edit(u"Text58"_s, Frame9);
    Frame9->setLayout(formRows(Frame9, {{{u"Banka Kodu"_s, Text9}}, {{u"Banka İsmi"_s, Text58}}}));
    Check1 = named(new QCheckBox(u"FATURA CARİ'YE İŞLENSİN"_s, this), u"Check1"_s);
    Check2 = named(new QCheckBox(u"FATURA STOKLARA İŞLENSİN"_s, this), u"Check2"_s);
    Check3 = named(new QCheckBox(u"ÜRÜNLERİ SİPARİŞLERDEN DÜŞ"_s, this), u"Check3"_s);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(formRows(this,
                               {{{u"Ödeme Şekli"_s, Text35}},
                                {{u"Ödenen"_s, inOne(this, {Text36, Text34})}},
                                {{u"Vade Tarihi"_s, inOne(this, {MaskEdBox2, Text55})}},
                                {{u"İskonto"_s, m_discountRow}}}));
    layout->addWidget(Frame2);
    layout->addWidget(Frame9);
    for (QCheckBox *tick : {Check1, Check2, Check3}) {
        tick->setChecked(true);
        layout->addWidget(tick);
    }
    Frame2->hide();
    Frame9->hide();
    hide();

    connect(Text55, &QLineEdit::textEdited, this,
            [this](const QString &days) { MaskEdBox2->setDate(dueDateAfter(m_invoiceDate, days)); });
    onFocus(Text35, [this] { showKinds(); });
    connect(Commandpos, &QPushButton::clicked, this, [this] { choose(PaymentKind::BankOrCard); });
    connect(Command8, &QPushButton::clicked, this, [this] { choose(PaymentKind::Cash); });
    connect(Command9, &QPushButton::clicked, this, [this] { choose(PaymentKind::OnAccount); });

    const auto save = [this](SaveStarter starter) { emit saveRequested(values(starter)); };
    m_keys->add({MaskEdBox2, Text55}, {Qt::Key_Return}, [save] { save(SaveStarter::DueDate); });
    m_keys->add({Text36}, {Qt::Key_Return}, [this, save] {
        if (Frame9->isVisible())
            Text9->setFocus();
        else
            save(SaveStarter::Paid);
    });
    m_keys->add({Text9}, {Qt::Key_Return}, [this] {
        if (!Text9->text().isEmpty())
            emit bankLookUp(Text9->text());
    });
    m_keys->add({Text9}, {Qt::Key_F4}, [this] { emit bankListRequested(); });
    m_keys->add({Text58}, {Qt::Key_Return}, [this, save] {
        if (!Text9->text().isEmpty() && !Text58->text().isEmpty())
            save(SaveStarter::BankName);
    });
    m_keys->add({Text43}, {Qt::Key_Return}, [this] {
        emit discountEntered(Text43->value());
        Text35->setFocus();
    });
    m_keys->add({MaskEdBox2, Text36, Text43, Text9, Text58, Command8, Command9}, {Qt::Key_Escape},
                [this] { close(); });
}

void PaymentPanel::open(const PaymentChoice &proposal, const QDate &invoiceDate, Money grandTotal,
                        int rightDelete)
{
    m_invoiceDate = invoiceDate;
    m_grandTotal = grandTotal;
    m_kind = proposal.kind;
    Text35->setText(nameOf(proposal.kind));
    Text36->setValue(proposal.paid);
    Text36->setReadOnly(proposal.kind == PaymentKind::OnAccount);
    Text55->setText(proposal.termDays ? QString::number(*proposal.termDays) : QString());
    MaskEdBox2->setDate(proposal.dueDate);
    Text43->setValue(Money());
    showField(m_discountRow, proposal.discountBoxShown);
    // The rule clears the ticks for this invoice only: the next one is posted again.
    for (QCheckBox *tick : {Check1, Check2, Check3}) {
        if (proposal.ticksCleared)
            tick->setChecked(false);
        else if (m_ticksClearedByRule)
            tick->setChecked(true);
        tick->setEnabled(postingTicksEnabled(rightDelete, proposal.ticksCleared));
    }
    m_ticksClearedByRule = proposal.ticksCleared;
    show();
    (proposal.discountBoxShown ? static_cast<QWidget *>(Text43) : Text35)->setFocus();
}

PaymentPanel::Values PaymentPanel::values(SaveStarter starter) const
{
    Values v;
    v.kind = m_kind;
    v.paid = m_kind == PaymentKind::OnAccount ? Money() : Text36->value();
    v.dueDate = dueDateOfSave(starter, MaskEdBox2->date(), m_invoiceDate);
    v.bankCode = Text9->text();
    v.bankName = Text58->text();
    v.postToAccount = Check1->isChecked();
    v.postToStock = Check2->isChecked();
    v.deductFromOrders = Check3->isChecked();
    return v;
}

void PaymentPanel::takeBank(const QString &code, const QString &name)
{
    Text9->setText(code);
    Text58->setText(name);
    Text58->setFocus();
}

void PaymentPanel::showKinds()
{
    Frame2->show();
    (m_kind == PaymentKind::Cash             ? Command8
         : m_kind == PaymentKind::BankOrCard ? Commandpos
                                             : Command9)
        ->setFocus();
}

void PaymentPanel::choose(PaymentKind kind)
{
    const KindChoice c = chooseKind(kind, m_invoiceDate, Text55->text(), m_grandTotal);
    m_kind = c.kind;
    Frame9->setVisible(c.bankShown);
    Text35->setText(nameOf(c.kind));
    MaskEdBox2->setDate(c.dueDate);
    Text36->setReadOnly(c.paidLocked);
    Text36->setValue(c.paid);
    Frame2->hide();
    (c.focus == KindChoice::PaidBox ? static_cast<QWidget *>(Text36) : MaskEdBox2)->setFocus();
}

void PaymentPanel::close()
{
    hide();
    emit closed();
}

} // namespace zepo::invoices
