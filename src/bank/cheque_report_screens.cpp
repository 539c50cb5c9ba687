#include "bank/cheque_report_screens.h"

#include "bank/bank_cards.h"
#include "bank/bank_work.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/reports/report_engine.h"
#include "core/routines.h"
#include "core/services.h"
#include "core/workbook/excel.h"
#include "core/workbook/workbook.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/grid_export.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::bank {

namespace {

const QString everything = u"TÜMÜ"_s;

QStringList headings()
{
    return {u"Vadesi"_s,     u"Giriş Tarihi"_s, u"Çek No"_s, u"Cinsi"_s, u"Yönü"_s,  u"Cari Kod"_s,
            u"İlk Borçlu"_s, u"Banka"_s,        u"Şube"_s,   u"Tutar"_s, u"Döviz"_s, u"Durumu"_s};
}

// "GİREN" and "ÇIKAN" as the reports name them.
QString directionText(const QString &direction)
{
    return direction == u"GİREN"_s ? u"ALINAN"_s : direction == u"ÇIKAN"_s ? u"VERİLEN"_s : direction;
}

QComboBox *choices(const Controls &c, const QString &name, const QList<std::pair<QString, QString>> &items)
{
    QComboBox *box = c.combo(name);
    for (const auto &[text, value] : items)
        box->addItem(text, value);
    return box;
}

} // namespace

ChequeReportScreen::ChequeReportScreen(Session &session, Kind kind, const QString &name, const QString &title,
                                       const QString &report, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_kind(kind)
    , m_report(report)
    , m_keys(new KeyTable(this))
{
    setObjectName(name);
    setWindowTitle(title);
    applyFormBackColor(this, session);
    const Controls c(this);
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    QList<QWidget *> order;
    auto add = [&](const QString &caption, QWidget *box) {
        top->addWidget(c.caption(caption));
        top->addWidget(box);
        order << box;
    };
    if (kind == Kind::Open) {
        Combo1 = choices(c, u"Combo1"_s, {{everything, {}}, {u"ÇEK"_s, u"ÇEK"_s}, {u"SENET"_s, u"SENET"_s}});
        add(u"Cinsi"_s, Combo1);
    }
    if (kind == Kind::Open || kind == Kind::Entered) {
        QList<std::pair<QString, QString>> items {{u"ALINAN"_s, u"GİREN"_s}, {u"VERİLEN"_s, u"ÇIKAN"_s}};
        if (kind == Kind::Open)
            items.prepend({everything, {}});
        Combo2 = choices(c, u"Combo2"_s, items);
        add(u"Yönü"_s, Combo2);
    }
    if (kind == Kind::Open || kind == Kind::ByState) {
        QList<std::pair<QString, QString>> items {{everything, {}}};
        for (const QString &s : chequeStates())
            items.append({s, s});
        Combo3 = choices(c, u"Combo3"_s, items);
        add(u"Durumu"_s, Combo3);
    }
    if (kind == Kind::AtCollection || kind == Kind::AtClearing) {
        Combo4 = c.combo(u"Combo4"_s);
        Combo4->setMinimumWidth(240);
        Combo4->addItem(everything, QString());
        const BankCardRows cards = bankCardRows(session.sharedConnection, session.firmBranch);
        if (!cards.error.isEmpty())
            say(u"Bankalar Okunamadı!\n"_s + cards.error, Icon::Critical, u"UYARI"_s);
        for (const BankCardRow &r : cards.rows)
            Combo4->addItem(r.code + u" - "_s + r.name, r.code);
        add(u"Banka"_s, Combo4);
        connect(Combo4, &QComboBox::currentIndexChanged, this, &ChequeReportScreen::FillReport);
    }
    if (kind == Kind::ByState || kind == Kind::Entered) {
        DTPicker1 = c.date(u"DTPicker1"_s);
        DTPicker2 = c.date(u"DTPicker2"_s);
        DTPicker1->setDate(QDate(today().year(), 1, 1));
        DTPicker2->setDate(kind == Kind::ByState ? QDate(today().year(), 12, 31) : today());
        const QString what = kind == Kind::ByState ? u"Vade"_s : u"Giriş"_s;
        add(what + u" Başlangıç"_s, DTPicker1);
        add(what + u" Bitiş"_s, DTPicker2);
    }
    Command1 = named(new QPushButton(u"LİSTELE"_s, this), u"Command1"_s);
    Command2 = named(new QPushButton(u"YAZDIR"_s, this), u"Command2"_s);
    Command3 = named(new QPushButton(u"EXCEL"_s, this), u"Command3"_s);
    Command4 = c.closeButton(u"Command4"_s);
    for (QPushButton *b : {Command1, Command2, Command3, Command4})
        top->addWidget(b);
    top->addStretch();
    outer->addLayout(top);

    const int decimals = session.amountDecimals;
    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setScreenScale(session.screenScale);
    const QStringList h = headings();
    MSFlexGrid1->setColumns({GridColumn(h[0], 1250), GridColumn(h[1], 1250), GridColumn(h[2], 1200),
                             GridColumn(h[3], 800), GridColumn(h[4], 900), GridColumn(h[5], 1100),
                             GridColumn(h[6], 2200).scaled(), GridColumn(h[7], 1500), GridColumn(h[8], 1100),
                             GridColumn(h[9], 1400).ofKind(GridKind::Money, decimals), GridColumn(h[10], 600),
                             GridColumn(h[11], 2000)});
    MSFlexGrid1->setSortOnHeadingClick(true);
    outer->addWidget(MSFlexGrid1, 1);
    Label1 = c.boldCaption(QString(), u"Label1"_s);
    outer->addWidget(Label1);

    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        m_keys->add({order[i]}, {Qt::Key_Return},
                    [next = order[i + 1]] { next->setFocus(Qt::TabFocusReason); });
    if (!order.isEmpty())
        m_keys->add({order.last()}, {Qt::Key_Return}, [this] {
            FillReport();
            MSFlexGrid1->setFocus(Qt::OtherFocusReason);
        });
    m_keys->add(QList<QWidget *>(order) << MSFlexGrid1, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    m_keys->add(QList<QWidget *>(order) << MSFlexGrid1, {Qt::Key_F5}, [this] { FillReport(); });
    connect(Command1, &QPushButton::clicked, this, &ChequeReportScreen::FillReport);
    connect(Command2, &QPushButton::clicked, this, &ChequeReportScreen::PrintReport);
    connect(Command3, &QPushButton::clicked, this, &ChequeReportScreen::ExportReport);
    connect(Command4, &QPushButton::clicked, this, [this] { closeScreenLater(this); });

    FillReport();
    resize(1150, 600);
    (order.isEmpty() ? static_cast<QWidget *>(MSFlexGrid1) : order.first())->setFocus(Qt::OtherFocusReason);
}

std::optional<QList<PortfolioLine>> ChequeReportScreen::chosenLines(QString *error) const
{
    const Database &shared = m_session.sharedConnection;
    if (m_kind == Kind::AtCollection || m_kind == Kind::AtClearing)
        return papersAtBanks(shared, m_kind == Kind::AtCollection ? BankStay::Collection : BankStay::Clearing,
                             Combo4->currentData().toString(), error);
    ChequeFilter f;
    f.branch = listedBranch(m_session.firmBranch);
    f.openOnly = m_kind == Kind::Open;
    if (Combo1)
        f.kind = Combo1->currentData().toString();
    if (Combo2)
        f.direction = Combo2->currentData().toString();
    if (Combo3)
        f.state = Combo3->currentData().toString();
    if (m_kind == Kind::ByState) {
        f.dueFrom = DTPicker1->date();
        f.dueTo = DTPicker2->date();
    }
    if (m_kind == Kind::Entered) {
        f.enteredFrom = DTPicker1->date();
        f.enteredTo = DTPicker2->date();
    }
    return chequeReport(shared, f, error);
}

void ChequeReportScreen::FillReport()
{
    QString error;
    const auto lines = chosenLines(&error);
    if (!lines) {
        say(u"Çek/Senet Listesi Okunamadı!\n"_s + error, Icon::Critical, u"UYARI"_s);
        return;
    }
    m_lines = *lines;
    const int decimals = m_session.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(m_lines.size());
    QMap<QString, Money> totals;
    for (const PortfolioLine &l : m_lines) {
        const QString currency = l.currency.isEmpty() ? u"TL"_s : l.currency;
        totals[currency] += l.amount;
        rows << GridRow {GridCell::date(l.dueDate),
                         GridCell::date(l.entered),
                         l.number,
                         l.kind,
                         directionText(l.direction),
                         l.account,
                         l.firstDebtor,
                         l.bank,
                         l.bankBranch,
                         GridCell::money(l.amount, decimals),
                         currency,
                         l.state};
    }
    MSFlexGrid1->setRows(std::move(rows));
    QString text = u"Toplam: %1 Adet"_s.arg(m_lines.size());
    for (auto it = totals.cbegin(); it != totals.cend(); ++it)
        text += u"   "_s + it.value().format(decimals) + u" "_s + it.key();
    Label1->setText(text);
}

void ChequeReportScreen::PrintReport()
{
    if (!MSFlexGrid1->hasDataRows())
        return;
    reports::PrintReportRows(m_session.firmName, m_report, u"mustahar"_s, chequePrintRows(m_lines));
}

void ChequeReportScreen::ExportReport()
{
    if (!MSFlexGrid1->hasDataRows())
        return;
    const std::unique_ptr<Workbook> book = OpenExcelTemplate(u"excel_rapor.xlsx"_s);
    if (!book)
        return;
    writeRows(*book, 1, 1, {GridRow(headings())});
    writeRows(*book, 2, 1, MSFlexGrid1->rowsForExport());
    ShowExcelWorkbook(*book);
}

Form6::Form6(Session &session, QWidget *parent)
    : ChequeReportScreen(session, Kind::Open, u"Form6"_s, u"ÇEK SENET RAPORU"_s, u"cekrapor"_s, parent)
{
}

Form29::Form29(Session &session, QWidget *parent)
    : ChequeReportScreen(session, Kind::ByState, u"Form29"_s, u"ÇEK-SENET DURUM RAPORU"_s, u"cekdurum"_s,
                         parent)
{
}

Form351::Form351(Session &session, QWidget *parent)
    : ChequeReportScreen(session, Kind::Entered, u"Form351"_s, u"İKİ TARİH ARASI ÇEKLER"_s, u"ikitarihcek"_s,
                         parent)
{
}

Form45::Form45(Session &session, QWidget *parent)
    : ChequeReportScreen(session, Kind::AtCollection, u"Form45"_s, u"TAHSİLDEKİ ÇEKLER"_s, u"tahsilcek"_s,
                         parent)
{
}

Form90::Form90(Session &session, QWidget *parent)
    : ChequeReportScreen(session, Kind::AtClearing, u"Form90"_s, u"TAKASTAKİ ÇEK-SENETLER"_s, u"takascek"_s,
                         parent)
{
}

} // namespace zepo::bank
