#include "accounts/Form59.h"

#include "accounts/black_list/black_list.h"
#include "accounts/requests.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "lookups/account_list.h"
#include "lookups/period_panel.h"
#include "ui/screen_activation.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::accounts {

Form59::Form59(Session &session, QWidget *parent)
    : LookupList(session, u"Form59"_s, u"KARA LİSTE"_s, parent)
{
    QPushButton *print = lookups::listButton(this, u"command6"_s, u"YAZDIR"_s);
    QPushButton *mizan = lookups::listButton(this, u"Command9"_s, u"MİZAN"_s);
    QPushButton *close = lookups::listButton(this, u"Command1"_s, u"KAPAT"_s);
    for (QPushButton *b : {print, mizan, close})
        buttonBar()->addWidget(b);
    buttonBar()->addStretch();

    Frame3 = new lookups::PeriodPanel(
        u"MİZAN TARİH ARALIĞI"_s,
        {u"Frame3"_s, u"maskedbox3"_s, u"MASKEDBOX2"_s, u"Command8"_s, u"Command10"_s}, this);
    body()->insertWidget(1, Frame3);

    addGrid(u"MSHFlexGrid1"_s,
            {GridColumn(u"Kod"_s, 1050), GridColumn(u"Cari Ünvanı"_s, 3075), GridColumn(u"Cari İsim"_s, 3075),
             GridColumn(u"Tel-1"_s, 1300), GridColumn(u"Gsm Tel"_s, 1300),
             GridColumn(u"Bakiye"_s, 1650).aligned(Qt::AlignRight | Qt::AlignVCenter)});
    setSortOnFocus(true);
    grid()->setSortOnHeadingClick(true);
    setMailbox(&handoffs().pickedAccountCode, 0);
    keys().add({grid()}, {Qt::Key_F9}, [this] { PrintBlackList(); });

    Text1 = new QLineEdit(this);
    Text1->setObjectName(u"Text1"_s);
    Text10 = new QLineEdit(this);
    Text10->setObjectName(u"Text10"_s);
    for (QLineEdit *box : {Text1, Text10}) {
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setAlignment(Qt::AlignRight);
    }
    QGridLayout *bar = searchBar();
    bar->addWidget(new QLabel(u"Toplam"_s, this), 0, 0);
    bar->addWidget(Text1, 0, 1);
    bar->addWidget(new QLabel(u"Kayıt Sayısı"_s, this), 0, 2);
    bar->addWidget(Text10, 0, 3);
    bar->setColumnStretch(4, 1);

    connect(print, &QPushButton::clicked, this, &Form59::PrintBlackList);
    connect(mizan, &QPushButton::clicked, this, &Form59::OpenBlackListLedgerFrame);
    connect(close, &QPushButton::clicked, this, [this] { closeAnswering({}); });
    connect(Frame3, &lookups::PeriodPanel::print, this, &Form59::PrintBlackListLedger);

    // The list is read again, every card summed, each time the screen comes to the front.
    m_activation = new ScreenActivation(this, [this] {
        FillBlackList();
        handoffs().pickedAccountCode.clear();
    });
    FillBlackList();
    handoffs().pickedAccountCode.clear();
}

void Form59::FillBlackList()
{
    const BlackList found
        = accounts::FillBlackList(m_session.sharedConnection, m_session.firmBranch, m_session.amountDecimals);
    if (!found.error.isEmpty())
        sayFailure(u"Kara Liste Okunamadı!"_s, found.error);
    QList<GridRow> rows;
    rows.reserve(found.rows.size());
    for (const BlackListRow &r : found.rows)
        rows << GridRow {r.code, r.title, r.contact, r.phone, r.mobile, r.balanceText};
    grid()->setCol(1);
    showRows(std::move(rows));
    Text1->setText(found.total.format(m_session.amountDecimals));
    Text10->setText(QString::number(found.rows.size()));
}

void Form59::enterOnGrid()
{
    if (!grid()->hasDataRows())
        return;
    Handoffs &h = handoffs();
    if (h.callerTag != u"HRK"_s) {
        handBack(grid()->row());
        return;
    }
    // Opened from the statement: the statement shows the chosen account.
    h.callerTag.clear();
    h.pickedAccountCode = grid()->text(grid()->row(), 0);
    ScreenRegistry::instance().show(u"Form1"_s, AccountStatementPreset {h.pickedAccountCode});
    closeAnswering({});
}

void Form59::PrintBlackList()
{
    if (!grid()->hasDataRows())
        return;
    QList<BlackListRow> rows;
    for (const QStringList &t : listTexts())
        rows << BlackListRow {t.value(0), t.value(1), t.value(2), t.value(3), t.value(4), t.value(5)};
    printRows(u"muslist"_s, u"muslist"_s, blackListPrintRows(rows));
}

void Form59::OpenBlackListLedgerFrame()
{
    if (grid()->hasDataRows())
        Frame3->open();
}

void Form59::PrintBlackListLedger(const QDate &first, const QDate &last)
{
    QString error;
    QList<QVariantMap> rows
        = lookups::accountMizanRows(m_session.sharedConnection, listTexts(), QString(), first, last, &error);
    if (!error.isEmpty()) {
        sayFailure(u"Mizan Hazırlanamadı!"_s, error);
        return;
    }
    const QString period = formatShortDate(first) + u" - "_s + formatShortDate(last);
    for (QVariantMap &r : rows)
        r.insert(u"tel3"_s, period);
    printRows(u"mizan"_s, u"hrkrpt"_s, rows);
    Frame3->hide();
}

} // namespace zepo::accounts
