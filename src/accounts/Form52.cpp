#include "accounts/Form52.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/recalc/balances.h"
#include "core/routines.h"
#include "core/services.h"
#include "lookups/lookup_list.h"
#include "ui/date_box.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/money_box.h"
#include "ui/read_refusal.h"
#include "ui/screen_registry.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::accounts {

namespace {

const QColor markedColour(255, 0, 0);

} // namespace

Form52::Form52(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form52"_s);
    setWindowTitle(u"ZAM EKLE"_s);
    const int decimals = session.amountDecimals;
    const Controls c(this);

    QPushButton *command1 = lookups::listButton(this, u"command1"_s, u"Zam Farkı Ekle"_s);
    QPushButton *command2 = lookups::listButton(this, u"command2"_s, u"Vade Farkı Ekle"_s);
    QPushButton *command4 = lookups::listButton(this, u"command4"_s, u"KAYDET"_s);
    QPushButton *command3 = lookups::listButton(this, u"command3"_s, u"Uygulamayı İptal Et"_s);
    QPushButton *command8 = lookups::listButton(this, u"command8"_s, u"GRUPLANDIR"_s);
    QPushButton *command7 = lookups::listButton(this, u"command7"_s, u"YENİLE"_s);
    QPushButton *command6 = lookups::listButton(this, u"command6"_s, u"KAPAT"_s);

    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setColumns(
        {GridColumn(QString(), 400), GridColumn(u"Kod"_s, 750), GridColumn(u"Firma Ünvanı"_s, 6000),
         GridColumn(u"Yetkili"_s, 4000), GridColumn(u"Bakiye"_s, 2000).ofKind(GridKind::Money, decimals),
         GridColumn(u"Eklenen Tutar"_s, 2000).ofKind(GridKind::Money, decimals),
         GridColumn(u"Toplam Bakiye"_s, 2000).ofKind(GridKind::Money, decimals), GridColumn(QString(), 0)});

    Frame1 = c.panel(u"Frame1"_s);
    MaskEdBox1 = c.date(u"MaskEdBox1"_s, Frame1);
    Label7 = c.caption(u"ZAM ORANI%"_s, u"Label7"_s, Frame1);
    Text8 = c.money(u"Text8"_s, 4, Frame1);
    Text8->setShowsPlain(true);
    auto *rates = new QHBoxLayout(Frame1);
    rates->addWidget(c.caption(u"Tarih"_s, {}, Frame1));
    rates->addWidget(MaskEdBox1);
    rates->addWidget(Label7);
    rates->addWidget(Text8);
    rates->addStretch();
    Frame1->hide();

    Frame2 = c.panel(u"Frame2"_s, u"ZAM EKLE"_s);
    Text17 = c.edit(u"Text17"_s, Frame2);
    Text18 = c.edit(u"Text18"_s, Frame2);
    Text19 = c.edit(u"Text19"_s, Frame2);
    auto *groups = new QHBoxLayout(Frame2);
    int n = 1;
    for (QLineEdit *box : {Text17, Text18, Text19}) {
        groups->addWidget(c.caption(u"GRUP %1"_s.arg(n++), {}, Frame2));
        groups->addWidget(box);
    }
    groups->addStretch();
    Frame2->hide();

    auto *Frame3 = c.panel(u"Frame3"_s);
    Frame3->show();
    Text1 = c.readOnly(u"Text1"_s, Frame3);
    Text5 = c.readOnly(u"Text5"_s, Frame3);
    QPushButton *Command9 = lookups::listButton(Frame3, u"Command9"_s, u"TÜMÜNÜ SEÇ"_s);
    auto *totals = new QHBoxLayout(Frame3);
    totals->addWidget(Command9);
    totals->addStretch();
    for (auto [caption, box] :
         {std::pair {u"Uygulanan Toplam Tutar"_s, Text1}, std::pair {u"Toplam Bakiye"_s, Text5}}) {
        box->setAlignment(Qt::AlignRight);
        totals->addWidget(c.caption(caption, {}, Frame3));
        totals->addWidget(box);
    }

    auto *bar = new QHBoxLayout;
    for (QPushButton *b : {command1, command2, command4, command3, command8, command7, command6})
        bar->addWidget(b);
    bar->addStretch();
    auto *main = new QVBoxLayout(this);
    main->addLayout(bar);
    main->addWidget(Frame1);
    main->addWidget(Frame2);
    main->addWidget(MSFlexGrid1, 1);
    main->addWidget(Frame3);
    resize(1300, 600);

    auto close = [this] { closeScreenLater(this); };
    connect(command1, &QPushButton::clicked, this, [this] { ChooseKind(u"ZAM"_s); });
    connect(command2, &QPushButton::clicked, this, [this] { ChooseKind(u"VADE"_s); });
    connect(command4, &QPushButton::clicked, this, &Form52::ApplyBalanceSurcharge);
    connect(command3, &QPushButton::clicked, this, &Form52::CancelSurcharge);
    connect(command7, &QPushButton::clicked, this, [this] { FillSurchargeList(); });
    connect(command6, &QPushButton::clicked, this, close);
    connect(Command9, &QPushButton::clicked, this, &Form52::MarkAll);
    connect(command8, &QPushButton::clicked, this, [this] {
        for (QLineEdit *box : {Text17, Text18, Text19})
            box->clear();
        Frame2->show();
        Text17->setFocus();
    });
    connect(MSFlexGrid1, &Grid::rowActivated, this, &Form52::ToggleMark);

    m_keys = new KeyTable(this);
    KeyTable &k = *m_keys;
    k.add({MSFlexGrid1}, {Qt::Key_Escape}, close);
    k.add({MSFlexGrid1}, {Qt::Key_F3}, [this] { ChooseKind(u"ZAM"_s); });
    // F2 opens the term charge; where it is refused the key saves what the panel already holds.
    k.add({MSFlexGrid1}, {Qt::Key_F2}, [this] {
        if (!ChooseKind(u"VADE"_s))
            ApplyBalanceSurcharge();
    });
    k.add({MSFlexGrid1}, {Qt::Key_PageUp}, [this] { ApplyBalanceSurcharge(); });
    k.add({MSFlexGrid1}, {Qt::Key_F7}, [this] { CancelSurcharge(); });
    k.add({Text17}, {Qt::Key_Return}, [this] { Text18->setFocus(); });
    k.add({Text18}, {Qt::Key_Return}, [this] { Text19->setFocus(); });
    k.add({Text19}, {Qt::Key_Return}, [this] {
        Frame2->hide();
        FillSurchargeList({Text17->text().trimmed(), Text18->text().trimmed(), Text19->text().trimmed()});
        MSFlexGrid1->setFocus();
    });
    k.add({Text17, Text18, Text19}, {Qt::Key_Escape}, [this] {
        Frame2->hide();
        MSFlexGrid1->setFocus();
    });
    k.add({MaskEdBox1, Text8}, {Qt::Key_Escape}, [this] { closeRatePanel(); });
    k.add({MaskEdBox1}, {Qt::Key_Return}, [this] {
        if (MaskEdBox1->date().isValid())
            Text8->setFocus();
    });
    k.add({Text8}, {Qt::Key_Return}, [this] {
        if (!Text8->isReadable() || Text8->isEmpty() || !MaskEdBox1->date().isValid())
            return;
        PreviewSurcharge();
        closeRatePanel();
    });

    // Balances from the ledger before anything is offered.
    QString error;
    if (!recalcCustomerBalances(session.sharedConnection, QString(), &error))
        say(u"Bakiyeler Hesaplanamadı!\n"_s + error, Icon::Critical, u"UYARI"_s);
    FillSurchargeList();
    MSFlexGrid1->setFocus();
}

void Form52::FillSurchargeList(const SurchargeGroups &groups)
{
    SurchargeList found
        = accounts::FillSurchargeList(m_session.sharedConnection, m_session.firmBranch, groups);
    // A refused read leaves the accounts and balances on view as they were.
    if (sayReadFailed(u"Cari Hesaplar Okunamadı!"_s, found.error))
        return;
    m_rows = std::move(found.rows);
    showRows();
}

void Form52::showRows()
{
    const int decimals = m_session.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(m_rows.size());
    for (const SurchargeRow &r : std::as_const(m_rows))
        rows << GridRow {r.marked ? u"*"_s : QString(),
                         r.code,
                         r.title,
                         r.contact,
                         GridCell::money(r.balance, decimals),
                         r.added ? GridCell::money(*r.added, decimals) : GridCell(),
                         r.total ? GridCell::money(*r.total, decimals) : GridCell(),
                         r.balance.toPlainString()};
    MSFlexGrid1->setRows(std::move(rows));
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].marked)
            paintRow(i + 1);
}

void Form52::paintRow(int row)
{
    const bool marked = m_rows.value(row - 1).marked;
    MSFlexGrid1->setText(row, 0, marked ? u"*"_s : QString());
    for (int col = 0; col < MSFlexGrid1->cols(); ++col)
        MSFlexGrid1->setCellForeColor(row, col, marked ? markedColour : QColor());
}

int Form52::markedCount() const
{
    return int(std::count_if(m_rows.cbegin(), m_rows.cend(), [](const SurchargeRow &r) { return r.marked; }));
}

void Form52::ToggleMark(int row)
{
    if (row < 1 || row > m_rows.size())
        return;
    m_rows[row - 1].marked = !m_rows[row - 1].marked;
    paintRow(row);
    MSFlexGrid1->setCol(0);
}

void Form52::MarkAll()
{
    if (m_rows.isEmpty())
        return;
    const bool mark = markedCount() < m_rows.size();
    for (int i = 0; i < m_rows.size(); ++i) {
        m_rows[i].marked = mark;
        paintRow(i + 1);
    }
    MSFlexGrid1->setFocus();
    MSFlexGrid1->setRow(int(m_rows.size()));
    MSFlexGrid1->setCol(0);
}

bool Form52::ChooseKind(const QString &kind)
{
    if (FirmWriteLock(m_session) || markedCount() == 0)
        return false;
    m_kind = kind;
    Label7->setText(kind == u"ZAM"_s ? u"Zam Oranı %"_s : u"Vade Oranı %"_s);
    Text8->clearValue();
    MaskEdBox1->setDate(today());
    Frame1->show();
    MaskEdBox1->setFocus();
    MaskEdBox1->selectAll();
    return true;
}

void Form52::closeRatePanel()
{
    Frame1->hide();
    MSFlexGrid1->setFocus();
}

void Form52::PreviewSurcharge()
{
    const SurchargeTotals totals = accounts::PreviewSurcharge(m_rows, Text8->value());
    showRows();
    Text1->setText(totals.added.format(m_session.amountDecimals));
    Text5->setText(totals.total.format(m_session.amountDecimals));
}

void Form52::ApplyBalanceSurcharge()
{
    SurchargeRequest request {
        m_kind, MaskEdBox1->date(), Text8->isEmpty() ? QString() : Text8->value().toPlainString(), {}};
    for (const SurchargeRow &r : std::as_const(m_rows))
        if (r.marked)
            request.marked << r.code;
    const SurchargeSession s {m_session.sharedConnection, m_session.firmConnection,
                              m_session.firmLocked,       m_session.rightMovements == 1,
                              m_session.amountDecimals,   m_session.currentUserCode};
    const postings::PostingOutcome outcome = accounts::ApplyBalanceSurcharge(request, s);
    if (outcome.kind == postings::PostingOutcome::Kind::Failed) {
        say(u"Kayıt Yapılamadı!\n"_s + outcome.message, Icon::Critical, u"UYARI"_s);
        return;
    }
    if (!outcome.booked())
        return;
    FillSurchargeList();
    say(u"KAYDEDİLDİ"_s, Icon::Information, u"Bilgi"_s);
}

void Form52::CancelSurcharge()
{
    if (m_session.rightDelete != 1)
        return;
    Text1->setText(u"0"_s);
    Text5->setText(u"0"_s);
    FillSurchargeList();
}

} // namespace zepo::accounts
