#include "lookups/Form81.h"

#include "core/handoffs.h"
#include "core/login_state.h"
#include "lookups/account_list.h"
#include "lookups/bank_list.h"
#include "lookups/period_panel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zepo::lookups {

namespace {

QList<GridColumn> bankColumns()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    return {GridColumn(QStringLiteral("Banka Kodu"), 1500).withKey(QStringLiteral("Kod")),
            GridColumn(QStringLiteral("Banka İsmi"), 3200).scaled().withKey(QStringLiteral("Isim")),
            GridColumn(QStringLiteral("Şehir"), 2000).withKey(QStringLiteral("Sehir")),
            GridColumn(QStringLiteral("Şube"), 2000).withKey(QStringLiteral("Sube")),
            GridColumn(QStringLiteral("İlgili Kişi - Telefon"), 3000).withKey(QStringLiteral("Ilgili")),
            GridColumn(QStringLiteral("Bakiye"), 1500).withKey(QStringLiteral("Bakiye")).aligned(right)};
}

} // namespace

Form81::Form81(Session &session, QWidget *parent)
    : LookupList(session, QStringLiteral("Form81"), QStringLiteral("BANKA LİSTESİ"), parent)
{
    addCloseButton(QStringLiteral("b1"));
    QPushButton *print = listButton(this, QStringLiteral("b6"), QStringLiteral("YAZDIR"));
    QPushButton *ledger
        = listButton(this, QStringLiteral("Command2"), QStringLiteral("LİSTEYİ MİZAN OLARAK YAZDIR"));
    buttonBar()->addWidget(print);
    buttonBar()->addWidget(ledger);
    Frame1 = new QGroupBox(QStringLiteral("ŞUBE SEÇ"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Combo44 = listComboBox(Frame1, QStringLiteral("Combo44"), false);
    (new QHBoxLayout(Frame1))->addWidget(Combo44);
    Frame1->hide();
    buttonBar()->addWidget(Frame1);
    buttonBar()->addWidget(new QLabel(QStringLiteral("Para Birimi"), this));
    label39 = listComboBox(this, QStringLiteral("label39"), false);
    label39->setMinimumContentsLength(3);
    buttonBar()->addWidget(label39);
    buttonBar()->addWidget(new QLabel(QStringLiteral("Grup"), this));
    text9 = listComboBox(this, QStringLiteral("text9"), false);
    buttonBar()->addWidget(text9);
    buttonBar()->addStretch();

    Frame3 = new PeriodPanel(QStringLiteral("Mizan Tarih Aralığı"),
                             {QStringLiteral("Frame3"), QStringLiteral("maskedbox3"),
                              QStringLiteral("MASKEDBOX2"), QStringLiteral("Command3"),
                              QStringLiteral("Command1W")},
                             this);
    body()->insertWidget(1, Frame3);

    addGrid(QStringLiteral("MSFlexGrid1"), bankColumns(), QStringLiteral("Banka_Liste"));
    setTypeAhead({{}, {0, 1}, true});
    setMailbox(&handoffs().pickedBankCode, 0);
    refillOnChangesOf(ListedCards::Banks);
    QLineEdit *text1 = addSearchBox(QStringLiteral("Text1"));
    setSearchArrowsEditText();
    searchBar()->addWidget(new QLabel(QStringLiteral("Banka İsmi"), this), 0, 0);
    searchBar()->addWidget(text1, 0, 1);
    searchBar()->addWidget(addCountLabel(QStringLiteral("Label5")), 0, 2);
    searchBar()->setColumnStretch(3, 1);

    connect(print, &QPushButton::clicked, this, &Form81::PrintBankList);
    connect(ledger, &QPushButton::clicked, this, &Form81::openLedgerPanel);
    connect(Frame3, &PeriodPanel::print, this, &Form81::PrintBankLedgerReport);
    for (QComboBox *box : {label39, text9, Combo44})
        connect(box, &QComboBox::currentTextChanged, this, &Form81::FillBankList);

    load();
}

void Form81::load()
{
    const Session &s = m_session;
    const QStringList branches = bankBranchChoices(s.firmBranch, s.branchList, s.branchCount);
    Frame1->setVisible(!branches.isEmpty());
    Combo44->addItems(branches);
    QString error;
    text9->addItems(bankGroups(s.sharedConnection, &error));
    if (!error.isEmpty())
        sayFailure(QStringLiteral("Gruplar Okunamadı!"), error);
    label39->addItems({QString(), QStringLiteral("TL"), QStringLiteral("$"), QStringLiteral("€")});
    m_loaded = true;
    FillBankList();
}

void Form81::FillBankList()
{
    if (!m_loaded)
        return;
    const Session &s = m_session;
    BankListQuery q;
    q.currency = label39->currentText();
    q.name = searchBox()->text();
    q.group = text9->currentText();
    q.firmBranch = s.firmBranch;
    q.branch = Combo44->currentText();
    const BankRows cards = bankListRows(s.sharedConnection, q);
    if (!cards.ok())
        sayFailure(QStringLiteral("Banka Listesi Okunamadı!"), cards.error);
    const int decimals = s.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(cards.rows.size());
    for (const BankListRow &c : cards.rows)
        rows << GridRow {c.code, c.name, c.city, c.office, c.contact, GridCell::money(c.balance, decimals)};
    // In the order read: account kind, then name.
    showRows(std::move(rows), false);
}

void Form81::PrintBankList()
{
    if (!grid()->hasDataRows())
        return;
    QString error;
    const QList<QVariantMap> rows = bankListPrintRows(m_session.sharedConnection, listTexts(), &error);
    if (!error.isEmpty()) {
        sayFailure(QStringLiteral("Rapor Hazırlanamadı!"), error);
        return;
    }
    printRows(QStringLiteral("banka"), QStringLiteral("hrkrpt"), rows);
}

void Form81::openLedgerPanel()
{
    if (grid()->hasDataRows())
        Frame3->open();
}

void Form81::PrintBankLedgerReport(const QDate &first, const QDate &last)
{
    QString error;
    const QList<QVariantMap> rows
        = bankLedgerRows(m_session.sharedConnection, listTexts(), m_session.firmName, first, last, &error);
    if (!error.isEmpty()) {
        sayFailure(QStringLiteral("Mizan Hazırlanamadı!"), error);
        return;
    }
    printRows(QStringLiteral("bmizan"), QStringLiteral("hrkrpt"), rows);
    Frame3->hide();
}

} // namespace zepo::lookups
