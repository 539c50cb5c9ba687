#include "accounts/receipt_frame.h"

#include "accounts/Form1.h"
#include "accounts/statement/statement_hooks.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/reports/report_engine.h"
#include "core/services.h"
#include "ui/form_rows.h"
#include "ui/key_table.h"
#include "ui/money_box.h"

#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace zepo::accounts {

namespace {

ReceiptFirm firmOf(const Session &s)
{
    return {s.firmName, s.firmAddress, s.firmPhone};
}

ReceiptAccount accountOf(const StatementCommand &c)
{
    const StatementHeader &h = c.statement.header;
    return {c.entry.accountCode, c.entry.accountTitle, h.personName,
            h.addressText,       h.workPhone,          c.entry.balanceText};
}

// The one receipt of the report table, printed.
void print(const Session &s, const QVariantMap &receipt)
{
    reports::PrintReportRows(s.firmName, u"tktah.rpt"_s, u"tktah"_s, {receipt});
}

} // namespace

ReceiptFrame::ReceiptFrame(Session &session, Form1 *statement)
    : QFrame(statement)
    , m_session(session)
    , m_statement(statement)
{
    setObjectName(u"Frame7"_s);
    setFrameShape(QFrame::Panel);
    setAutoFillBackground(true);
    const Controls c(this);
    Text42 = c.edit(u"Text42"_s);
    Text29 = c.money(u"Text29"_s, session.amountDecimals);
    Text29->setAllowsNegative(false);
    QLineEdit *Text28 = formattedTwin(Text29, u"Text28"_s);
    setLayout(formRows(this, {{{u"FİŞ NO"_s, Text42}}, {{u"TUTARI"_s, inOne(this, {Text28, Text29})}}}));
    Text42->installEventFilter(this);

    auto *keys = new KeyTable(this);
    keys->add({Text42}, {Qt::Key_Return}, [this] { Text29->setFocus(); });
    keys->add({Text29}, {Qt::Key_Return}, [this] { printTyped(); });
    keys->add({Text42, Text29}, {Qt::Key_Escape}, [this] { leave(); });
    hide();
}

ReceiptFrame *ReceiptFrame::of(Session &session, Form1 *statement)
{
    auto *frame = statement->findChild<ReceiptFrame *>(u"Frame7"_s, Qt::FindDirectChildrenOnly);
    return frame ? frame : new ReceiptFrame(session, statement);
}

bool ReceiptFrame::eventFilter(QObject *watched, QEvent *event)
{
    // The number box is blue while typed in and red once left.
    if (watched == Text42 && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool in = event->type() == QEvent::FocusIn;
        Text42->setStyleSheet(in ? u"background-color: rgb(0, 0, 255); color: white;"_s
                                 : u"background-color: rgb(255, 0, 0); color: white;"_s);
        if (in)
            Text42->selectAll();
    }
    return QFrame::eventFilter(watched, event);
}

void ReceiptFrame::open(ReceiptKind kind, const ReceiptAccount &account)
{
    qint64 number = 0;
    if (const QString e = TakeReceiptNumber(m_session.sharedConnection, &number); !e.isEmpty()) {
        say(u"Kayıt Yapılamadı!\n"_s + e, Icon::Critical, u"UYARI"_s);
        return;
    }
    m_kind = kind;
    m_account = account;
    Text42->setText(QString::number(number));
    Text29->clearValue();
    adjustSize();
    move((parentWidget()->width() - width()) / 2, (parentWidget()->height() - height()) / 2);
    show();
    raise();
    Text42->setFocus();
}

void ReceiptFrame::printTyped()
{
    if (!amountsReadable(this))
        return;
    const QVariantMap receipt
        = typedReceipt(m_kind, m_account, Text29->value(), Text42->text(), firmOf(m_session), today());
    leave();
    print(m_session, receipt);
}

void ReceiptFrame::leave()
{
    hide();
    m_statement->focusStatementGrid();
}

void printReceipt(ReceiptKind kind, const StatementCommand &c)
{
    auto *statement = qobject_cast<Form1 *>(c.screen);
    if (!statement || c.entry.accountCode.isEmpty())
        return;
    if (c.row && isReceiptRow(kind, c.row->code)) {
        if (auto *frame = statement->findChild<ReceiptFrame *>(u"Frame7"_s, Qt::FindDirectChildrenOnly))
            frame->hide();
        print(c.session, rowReceipt(kind, accountOf(c), *c.row, firmOf(c.session), c.entry.currency));
        return;
    }
    ReceiptFrame::of(c.session, statement)->open(kind, accountOf(c));
}

void registerReceipts()
{
    statementHooks().set(statement_hooks::collectionReceipt,
                         [](StatementCommand &c) { printReceipt(ReceiptKind::Collection, c); });
    statementHooks().set(statement_hooks::paymentReceipt,
                         [](StatementCommand &c) { printReceipt(ReceiptKind::Payment, c); });
}

} // namespace zepo::accounts
