#include "accounts/installment_panel_view.h"

#include "accounts/Form1.h"
#include "accounts/requests.h"
#include "accounts/statement/statement_hooks.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/reports/report_engine.h"
#include "core/routines.h"
#include "core/services.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/money_box.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QEvent>
#include <QGroupBox>
#include <QGridLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::accounts {

using namespace installments;

namespace {

const QString daysCaption = u"TAKSİT TABLOSU"_s;
const QString salesCaption = u"SATIŞ TABLOSU"_s;
constexpr int panelTop = 3015; // twips below the statement's top

QPushButton *commandButton(QWidget *row, const QString &name, const QString &text)
{
    auto *b = named(new QPushButton(text, row), name);
    b->setFocusPolicy(Qt::NoFocus);
    row->layout()->addWidget(b);
    return b;
}

QFrame *commandRow(QWidget *parent, const QString &name)
{
    auto *row = named(new QFrame(parent), name);
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    return row;
}

// Keeps the panel over the lower part of the statement as the statement's size changes.
class FollowStatement : public QObject
{
public:
    explicit FollowStatement(QWidget *panel)
        : QObject(panel)
        , m_panel(panel)
    {
        panel->parentWidget()->installEventFilter(this);
        place();
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            place();
        return false;
    }
    void place()
    {
        const QWidget *statement = m_panel->parentWidget();
        const int top = twipsToPixels(panelTop);
        m_panel->setGeometry(0, top, statement->width(), std::max(120, statement->height() - top));
    }

private:
    QWidget *m_panel;
};

} // namespace

InstallmentPanel::InstallmentPanel(Session &session, Form1 *statement)
    : QFrame(statement)
    , m_session(session)
    , m_statement(statement)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Frame12"_s);
    setFrameShape(QFrame::Panel);
    setAutoFillBackground(true);
    build();
    declareKeys();
    new FollowStatement(this);
    hide();
}

InstallmentPanel *InstallmentPanel::of(Session &session, Form1 *statement)
{
    auto *panel = statement->findChild<InstallmentPanel *>(u"Frame12"_s, Qt::FindDirectChildrenOnly);
    return panel ? panel : new InstallmentPanel(session, statement);
}

void InstallmentPanel::build()
{
    const Controls c(this);
    const int decimals = m_session.amountDecimals;
    Label34 = c.boldCaption(u"ÖDEME TABLOSU"_s, u"Label34"_s);
    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setSortOnHeadingClick(false);

    Frame4 = commandRow(this, u"Frame4"_s);
    Frame14 = commandRow(this, u"Frame14"_s);
    struct Command
    {
        QFrame *row;
        const char16_t *name, *text;
        void (InstallmentPanel::*run)();
    };
    const Command commands[] = {
        {Frame4, u"Command31", u"YAZDIR", &InstallmentPanel::printSchedule},
        {Frame4, u"Command32", u"ESC : KAPAT", &InstallmentPanel::closePanel},
        {Frame4, u"Command33", u"F11 : ÖDEME", &InstallmentPanel::openPayment},
        {Frame4, u"Command34", u"F3 : VADE EKLE", &InstallmentPanel::proposeInterest},
        {Frame4, u"Command14", u"TAH. MAKBUZU YAZDIR", &InstallmentPanel::printReceipt},
        {Frame14, u"Command35", u"F6 : DÜZELT", &InstallmentPanel::correctSale},
        {Frame14, u"Command36", u"F7 : SİL", &InstallmentPanel::cancelSale},
        {Frame14, u"Command37", u"ESC : KAPAT", &InstallmentPanel::closePanel},
    };
    for (const Command &command : commands)
        connect(
            commandButton(command.row, QString::fromUtf16(command.name), QString::fromUtf16(command.text)),
            &QPushButton::clicked, this, command.run);
    for (QFrame *row : {Frame4, Frame14})
        static_cast<QHBoxLayout *>(row->layout())->addStretch();

    Frame5 = c.panel(u"Frame5"_s);
    Label32 = c.caption(QString(), u"Label32"_s, Frame5);
    Text26 = c.money(u"Text26"_s, decimals, Frame5);
    Text26->setAllowsNegative(false);
    QLineEdit *Text25 = formattedTwin(Text26, u"Text25"_s);
    Frame5->setLayout(formRows(Frame5,
                               {{{u"EKLENECEK VADE ORANI   %"_s, Label32}},
                                {{u"EKLENECEK VADE TUTARI"_s, inOne(Frame5, {Text25, Text26})}}}));

    Frame3 = c.panel(u"Frame3"_s);
    Label36 = c.caption(QString(), u"Label36"_s, Frame3);
    Label33 = c.caption(QString(), u"Label33"_s, Frame3);
    Text15 = c.edit(u"Text15"_s, Frame3);
    Text21 = c.money(u"Text21"_s, decimals, Frame3);
    Text21->setAllowsNegative(false);
    QLineEdit *Text22 = formattedTwin(Text21, u"Text22"_s);
    paintOnFocus(Text15);
    Frame3->setLayout(
        formRows(Frame3,
                 {{{u"FİŞ NO"_s, Label36}, {u"ÖDENMESİ GEREKEN"_s, Label33}},
                  {{u"AÇIKLAMA"_s, Text15}, {u"ÖDENEN TUTAR"_s, inOne(Frame3, {Text22, Text21})}}}));

    auto *main = new QVBoxLayout(this);
    main->addWidget(Label34);
    main->addWidget(MSFlexGrid1, 1);
    main->addWidget(Frame5);
    main->addWidget(Frame3);
    main->addWidget(Frame4);
    main->addWidget(Frame14);
}

void InstallmentPanel::declareKeys()
{
    m_keys->add({MSFlexGrid1}, {Qt::Key_F2}, [this] {
        if (m_view == 2)
            showSales();
        else
            closePanel();
    });
    m_keys->add({MSFlexGrid1}, {Qt::Key_Escape}, [this] { closePanel(); });
    m_keys->add({MSFlexGrid1}, {Qt::Key_F6}, [this] { correctSale(); });
    m_keys->add({MSFlexGrid1}, {Qt::Key_F7}, [this] { cancelSale(); });
    m_keys->add({MSFlexGrid1}, {Qt::Key_F4}, [this] { m_statement->ShowAccountPicker(); });
    m_keys->add({MSFlexGrid1}, {Qt::Key_F3}, [this] { proposeInterest(); });
    m_keys->add({MSFlexGrid1}, {Qt::Key_F11}, [this] { openPayment(); });

    m_keys->add({Text26}, {Qt::Key_Return}, [this] { addInterest(); });
    m_keys->add({Text26}, {Qt::Key_Escape}, [this] {
        Frame5->hide();
        MSFlexGrid1->setFocus();
    });
    m_keys->add({Text15}, {Qt::Key_Return}, [this] { Text21->setFocus(); });
    m_keys->add({Text21}, {Qt::Key_Return}, [this] { pay(); });
    m_keys->add({Text21}, {Qt::Key_Up}, [this] { Text15->setFocus(); });
    m_keys->add({Text15, Text21}, {Qt::Key_Escape}, [this] {
        Frame3->hide();
        m_statement->focusStatementGrid();
    });
}

void InstallmentPanel::take(const StatementCommand &c)
{
    const StatementHeader &h = c.statement.header;
    m_code = c.entry.accountCode;
    m_title = c.entry.accountTitle;
    m_person = h.personName;
    m_address = h.addressText;
    m_phone = h.workPhone;
    const int decimals = m_session.amountDecimals;
    m_debit = c.statement.debitTotal.format(decimals);
    m_credit = c.statement.creditTotal.format(decimals);
    m_balance = c.entry.balanceText;
}

void InstallmentPanel::showDays(const StatementCommand &c)
{
    take(c);
    m_view = 2;
    Label34->setText(daysCaption);
    Frame4->show();
    Frame14->hide();
    Frame5->hide();
    Frame3->hide();
    fillDays();
    show();
    raise();
    MSFlexGrid1->setFocus();
}

void InstallmentPanel::refill(const StatementCommand &c)
{
    if (isHidden())
        return;
    take(c);
    m_view = Label34->text() == salesCaption ? 3 : 2;
    m_statement->setInstallmentView(m_view);
    if (m_view == 3)
        fillSales();
    else
        fillDays();
}

void InstallmentPanel::showSales()
{
    m_view = 3;
    Label34->setText(salesCaption);
    Frame4->hide();
    Frame14->show();
    Frame5->hide();
    Frame3->hide();
    fillSales();
    MSFlexGrid1->setFocus();
}

void InstallmentPanel::closePanel()
{
    hide();
    m_statement->setInstallmentView(1);
    m_statement->focusStatementGrid();
}

void InstallmentPanel::fillDays()
{
    m_statement->setInstallmentView(2);
    const int decimals = m_session.amountDecimals;
    MSFlexGrid1->setColumns({GridColumn(u"TARİH"_s, 1200).ofKind(GridKind::Date),
                             GridColumn(u"ÜRÜNLER"_s, 5600),
                             GridColumn(u"TOPLAM"_s, 1600).ofKind(GridKind::Money, decimals),
                             GridColumn(u"ÖDENEN"_s, 1600).ofKind(GridKind::Money, decimals),
                             GridColumn(u"KALAN"_s, 1600).ofKind(GridKind::Money, decimals)});
    if (const QString e = ReadDueRows(m_session.firmConnection, m_code, &m_days); !e.isEmpty())
        say(u"Kayıt Okunamadı!\n"_s + e, Icon::Critical, u"UYARI"_s);
    QList<GridRow> rows;
    rows.reserve(m_days.size());
    for (const DueRow &d : std::as_const(m_days))
        rows << GridRow {GridCell(formatShortDate(d.date), d.date), d.products,
                         GridCell::money(d.total, decimals), GridCell::money(d.paid, decimals),
                         GridCell::money(d.left, decimals)};
    MSFlexGrid1->setRows(std::move(rows));
}

void InstallmentPanel::fillSales()
{
    m_statement->setInstallmentView(3);
    const int decimals = m_session.amountDecimals;
    MSFlexGrid1->setColumns({GridColumn(u"TARİH"_s, 1200).ofKind(GridKind::Date), GridColumn(u"FİŞ"_s, 1000),
                             GridColumn(u"ÜRÜNLER"_s, 4200),
                             GridColumn(u"TAKSİT"_s, 750).aligned(Qt::AlignRight),
                             GridColumn(u"TOPLAM"_s, 1500).ofKind(GridKind::Money, decimals),
                             GridColumn(u"PEŞİNAT"_s, 1500).ofKind(GridKind::Money, decimals),
                             GridColumn(u"TOP.TAKSİT"_s, 1500).ofKind(GridKind::Money, decimals)});
    if (const QString e = ReadSaleRows(m_session.firmConnection, m_code, &m_sales); !e.isEmpty())
        say(u"Kayıt Okunamadı!\n"_s + e, Icon::Critical, u"UYARI"_s);
    QList<GridRow> rows;
    rows.reserve(m_sales.size());
    for (const SaleRow &s : std::as_const(m_sales))
        rows << GridRow {GridCell(formatShortDate(s.date), s.date),
                         s.receipt,
                         s.products,
                         QString::number(s.installments),
                         GridCell::money(s.total, decimals),
                         GridCell::money(s.downPayment, decimals),
                         GridCell::money(s.financed(), decimals)};
    MSFlexGrid1->setRows(std::move(rows));
}

EntryAccount InstallmentPanel::account() const
{
    EntryAccount a;
    a.code = m_code;
    a.title = m_title;
    a.contactName = m_person;
    return a;
}

bool InstallmentPanel::writesAllowed() const
{
    // Posting from the panel is a new movement of the account: it needs the same rights.
    return m_session.firmLocked != 1 && m_session.rightNewRecord == 1 && m_session.rightAccountScreen == 1;
}

void InstallmentPanel::correctSale()
{
    const int row = MSFlexGrid1->row();
    if (m_view != 3 || m_session.rightDelete != 1 || row < 1 || row > m_sales.size())
        return;
    Form1 *statement = m_statement;
    ScreenRegistry::instance().show(u"Form43"_s,
                                    InstallmentCorrectionRequest {m_code, m_title, m_sales[row - 1].sale},
                                    replyTo<QString>(statement, [statement](const QString &code) {
                                        statement->takePickedAccount(code);
                                    }));
}

void InstallmentPanel::cancelSale()
{
    const int row = MSFlexGrid1->row();
    if (m_view != 3 || m_session.rightDelete != 1 || m_session.firmLocked == 1 || row < 1
        || row > m_sales.size())
        return;
    if (!askYes(u"SEÇİLEN SATIŞ İPTAL EDİLECEKTİR! ONAYLIYOR MUSUNUZ?"_s, Answer::No, Icon::Warning,
                u"UYARI"_s))
        return;
    const InstallmentOutcome r
        = CancelInstallmentSale(m_sales[row - 1].sale, m_code, EntrySession::of(m_session, now()));
    if (!r.done() && !r.message.isEmpty())
        say(r.message, r.icon, r.title);
    const QString code = m_code;
    m_statement->ClearStatement();
    m_statement->FillAccountStatement(code);
    show();
    showSales();
}

void InstallmentPanel::proposeInterest()
{
    if (!writesAllowed() || m_days.isEmpty())
        return;
    const Money rate = m_session.lateInterestRate;
    Label32->setText(QString::number(rate.wholePart()));
    Text26->setValue(ProposeDueInterest(m_days, today(), rate));
    Frame3->hide();
    Frame5->show();
    Text26->setFocus();
    Text26->selectAll();
}

void InstallmentPanel::addInterest()
{
    if (!amountsReadable(this))
        return;
    const Money amount = Text26->value();
    if (amount <= Money() || !writesAllowed())
        return;
    const InstallmentOutcome r = AddDueInterestRow(account(), amount, EntrySession::of(m_session, now()));
    if (!r.done()) {
        if (!r.message.isEmpty())
            say(r.message, r.icon, r.title);
        return;
    }
    Frame5->hide();
    const QString code = m_code;
    closePanel();
    m_statement->FillAccountStatement(code);
}

void InstallmentPanel::openPayment()
{
    if (!writesAllowed() || m_days.isEmpty())
        return;
    qint64 next = 0;
    if (const QString e = NextPostingNumber(m_session.sharedConnection, &next); !e.isEmpty()) {
        say(u"Kayıt Okunamadı!\n"_s + e, Icon::Critical, u"UYARI"_s);
        return;
    }
    const Money due = AmountDue(m_days, today());
    Label36->setText(QString::number(next));
    Label33->setText(due.format(m_session.amountDecimals));
    Text21->setValue(due);
    Frame5->hide();
    Frame3->show();
    Text15->setFocus();
}

void InstallmentPanel::pay()
{
    if (!amountsReadable(this))
        return;
    if (Text21->value() <= Money() || !writesAllowed())
        return;
    const bool print = askYes(u"MAKBUZ YAZDIRMAK İSTER MİSİNİZ?"_s, Answer::No, Icon::Warning, u"UYARI"_s);
    const Money amount = Text21->value();
    const InstallmentOutcome r = PayInstallments({account(), amount.toPlainString(), Text15->text()},
                                                 EntrySession::of(m_session, now()));
    if (!r.done()) {
        if (!r.message.isEmpty())
            say(r.message, r.icon, r.title);
        return;
    }
    Frame3->hide();
    Text15->clear();
    const QString code = m_code;
    m_statement->ClearStatement();
    m_statement->FillAccountStatement(code);
    Label34->setText(daysCaption);
    show();
    raise();
    m_view = 2;
    fillDays();
    MSFlexGrid1->setFocus();
    if (!print)
        return;
    printSlip(ScheduleRows(scheduleHeader(), m_days, amount, today(), m_session.amountDecimals, true));
}

void InstallmentPanel::printSlip(const QList<QVariantMap> &rows) const
{
    reports::PrintReportRows(m_session.firmName, u"tkdt.rpt"_s, u"tkdet"_s, rows);
}

ScheduleHeader InstallmentPanel::scheduleHeader() const
{
    return {m_session.firmName,
            m_session.firmAddress,
            m_session.firmPhone,
            m_code,
            m_person,
            m_debit,
            m_credit,
            m_balance,
            m_address,
            m_phone};
}

void InstallmentPanel::printReceipt()
{
    m_statement->runStatementRoutine(statement_hooks::collectionReceipt);
}

void InstallmentPanel::printSchedule()
{
    if (m_view != 2 || m_session.rightReports != 1 || m_days.isEmpty())
        return;
    printSlip(ScheduleRows(scheduleHeader(), m_days, Money(), today(), m_session.amountDecimals, false));
}

void registerInstallmentPanel()
{
    statementHooks().set(statement_hooks::showInstallments, [](StatementCommand &c) {
        if (auto *statement = qobject_cast<Form1 *>(c.screen))
            InstallmentPanel::of(c.session, statement)->showDays(c);
    });
    statementHooks().set(statement_hooks::installmentsActivated, [](StatementCommand &c) {
        auto *statement = qobject_cast<Form1 *>(c.screen);
        if (!statement)
            return;
        if (auto *panel = statement->findChild<InstallmentPanel *>(u"Frame12"_s, Qt::FindDirectChildrenOnly))
            panel->refill(c);
    });
}

} // namespace zepo::accounts
