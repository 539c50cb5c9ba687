#include "accounts/Form12.h"

#include "accounts/cheques/account_cheques.h"
#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/routines.h"
#include "core/services.h"
#include "core/workbook/excel.h"
#include "lookups/lookup_list.h"
#include "lookups/requests.h"
#include "ui/date_box.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/money_box.h"
#include "ui/read_refusal.h"
#include "ui/screen_registry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::accounts {

namespace {

enum EntryColumn { Date = 0, Due, Number, Bank, Branch, PayPlace, Owner, Amount };

} // namespace

Form12::Form12(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form12"_s);
    setWindowTitle(u"CARİ ÇEK SENET HAREKETLERİ"_s);
    const int decimals = session.amountDecimals;
    const Controls c(this);

    // The account.
    Text5 = c.edit(u"Text5"_s);
    Text4 = c.edit(u"Text4"_s);
    Text2 = c.readOnly(u"Text2"_s);
    Text10 = c.readOnly(u"Text10"_s);
    Text6 = c.readOnly(u"Text6"_s);
    Text7 = c.readOnly(u"Text7"_s);
    Text8 = c.readOnly(u"Text8"_s);
    Label15 = c.caption(QString(), u"Label15"_s);
    for (QLineEdit *amount : {Text6, Text7, Text8})
        amount->setAlignment(Qt::AlignRight);
    QPushButton *Command2 = lookups::listButton(this, u"Command2"_s, u"..."_s);
    QPushButton *b2 = lookups::listButton(this, u"b2"_s, u"YENİ ÇEK KAYDI"_s);
    QPushButton *Command1 = lookups::listButton(this, u"Command1"_s, u"YAZDIR"_s);
    QPushButton *Command3 = lookups::listButton(this, u"Command3"_s, u"KAPAT"_s);
    auto *account = new QGridLayout;
    account->addWidget(c.caption(u"Cari Kod"_s), 0, 0);
    account->addWidget(Text5, 0, 1);
    account->addWidget(Command2, 0, 2);
    account->addWidget(Label15, 0, 3);
    account->addWidget(c.caption(u"Cari Ünvanı"_s), 1, 0);
    account->addWidget(Text4, 1, 1, 1, 3);
    account->addWidget(c.caption(u"Adres"_s), 2, 0);
    account->addWidget(Text2, 2, 1, 1, 3);
    account->addWidget(c.caption(u"Telefon"_s), 3, 0);
    account->addWidget(Text10, 3, 1, 1, 3);
    int col = 4;
    for (auto [caption, box] : {std::pair {u"Borç"_s, Text6}, {u"Alacak"_s, Text7}, {u"Bakiye"_s, Text8}}) {
        account->addWidget(c.caption(caption), 0, col);
        account->addWidget(box, 1, col++);
    }
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {b2, Command1, Command3})
        buttons->addWidget(b);
    buttons->addStretch();
    account->addLayout(buttons, 3, 4, 1, 3);

    MSHFlexGrid1 = named(new Grid(this), u"MSHFlexGrid1"_s);
    const QStringList titles = accountChequeListTitles();
    const int widths[] = {1200, 1200, 800, 1200, 2000, 1500, 2300, 2400, 1400, 2000};
    QList<GridColumn> listColumns;
    for (int i = 0; i < titles.size(); ++i)
        listColumns << GridColumn(titles[i], widths[i]);
    listColumns[0] = std::move(listColumns[0]).ofKind(GridKind::Date).aligned(Qt::AlignCenter);
    listColumns[1] = std::move(listColumns[1]).ofKind(GridKind::Date).aligned(Qt::AlignCenter);
    listColumns[2] = std::move(listColumns[2]).aligned(Qt::AlignCenter);
    listColumns[8] = std::move(listColumns[8]).ofKind(GridKind::Money, decimals);
    MSHFlexGrid1->setColumns(listColumns);

    // The batch being entered.
    Frame1 = c.panel(u"Frame1"_s);
    Combo2 = c.combo(u"Combo2"_s, false, Frame1);
    Combo2->addItems({u"Çek-Senet Girişi"_s, u"Çek-Senet Çıkışı"_s});
    Combo3 = c.combo(u"Combo3"_s, false, Frame1);
    Combo3->addItems({u"Çek"_s, u"Senet"_s});
    Text3 = c.money(u"Text3"_s, 2, Frame1);
    Text3->setShowsPlain(true);
    QPushButton *STEKLECMD = lookups::listButton(Frame1, u"STEKLECMD"_s, u"+"_s);
    STEKLECMD->setToolTip(u"ÇEK ÜRET..."_s);
    QPushButton *cmks = lookups::listButton(Frame1, u"cmks"_s, u"SİL"_s);
    QPushButton *cmkk = lookups::listButton(Frame1, u"cmkk"_s, u"KAYDET"_s);
    QPushButton *cmkkp = lookups::listButton(Frame1, u"cmkkp"_s, u"KAPAT"_s);
    Label10 = c.caption(QString(), u"Label10"_s, Frame1);
    Label4 = c.caption(QString(), u"Label4"_s, Frame1);
    MSFlexGrid1 = named(new Grid(Frame1), u"MSFlexGrid1"_s);
    MSFlexGrid1->setColumns({GridColumn(u"İşlem Tarihi"_s, 1200).ofKind(GridKind::Date).editing(),
                             GridColumn(u"Vade Tarihi"_s, 1200).ofKind(GridKind::Date).editing(),
                             GridColumn(u"Çek No"_s, 1000).editing(), GridColumn(u"Banka"_s, 1800).editing(),
                             GridColumn(u"Şube"_s, 1400).editing(),
                             GridColumn(u"Ödeme Yeri"_s, 1500).editing(),
                             GridColumn(u"Çek Sahibi"_s, 2000).editing(),
                             GridColumn(u"Tutar"_s, 1500).ofKind(GridKind::Money, decimals).editing()});
    MSFlexGrid1->setEditable(true);
    MSFlexGrid1->setAppendsRows(true);
    MSFlexGrid1->setSortOnHeadingClick(false);
    auto *entryBar = new QHBoxLayout;
    entryBar->addWidget(c.caption(u"İşlem Tipi"_s, {}, Frame1));
    entryBar->addWidget(Combo2);
    entryBar->addWidget(c.caption(u"Evrak Tipi"_s, {}, Frame1));
    entryBar->addWidget(Combo3);
    entryBar->addWidget(c.caption(u"Üretilecek Çek Sayısı"_s, {}, Frame1));
    entryBar->addWidget(Text3);
    for (QPushButton *b : {STEKLECMD, cmks, cmkk, cmkkp})
        entryBar->addWidget(b);
    entryBar->addStretch();
    auto *entryFoot = new QHBoxLayout;
    entryFoot->addWidget(Label4);
    entryFoot->addStretch();
    entryFoot->addWidget(Label10);
    auto *entry = new QVBoxLayout(Frame1);
    entry->addLayout(entryBar);
    entry->addWidget(MSFlexGrid1);
    entry->addLayout(entryFoot);

    // The range of the print and the export.
    Frame4 = c.panel(u"Frame4"_s, u"Rapor Tarihleri"_s);
    maskedbox3 = c.date(u"maskedbox3"_s, Frame4);
    MaskEdBox2 = c.date(u"MaskEdBox2"_s, Frame4);
    QPushButton *cyaz = lookups::listButton(Frame4, u"cyaz"_s, u"YAZDIR"_s);
    QPushButton *excel = lookups::listButton(Frame4, u"Cmd_excelprn"_s, u"Excele Yazdır"_s);
    QPushButton *cipt = lookups::listButton(Frame4, u"cipt"_s, u"KAPAT"_s);
    auto *range = new QHBoxLayout(Frame4);
    range->addWidget(c.caption(u"İlk Tarih"_s, {}, Frame4));
    range->addWidget(maskedbox3);
    range->addWidget(c.caption(u"Son Tarih"_s, {}, Frame4));
    range->addWidget(MaskEdBox2);
    for (QPushButton *b : {cyaz, excel, cipt})
        range->addWidget(b);
    range->addStretch();

    auto *main = new QVBoxLayout(this);
    main->addLayout(account);
    main->addWidget(Frame4);
    main->addWidget(MSHFlexGrid1, 1);
    main->addWidget(Frame1, 1);
    resize(1300, 700);

    auto close = [this] { closeScreenLater(this); };
    connect(Command3, &QPushButton::clicked, this, close);
    connect(Command2, &QPushButton::clicked, this, &Form12::showAccountPicker);
    connect(b2, &QPushButton::clicked, this, &Form12::OpenEntryPanel);
    connect(Command1, &QPushButton::clicked, this, &Form12::openReportPanel);
    connect(STEKLECMD, &QPushButton::clicked, this, &Form12::GenerateChequeSeries);
    connect(cmks, &QPushButton::clicked, this, &Form12::DeleteEntryLine);
    connect(cmkk, &QPushButton::clicked, this, &Form12::SaveAccountCheques);
    connect(cmkkp, &QPushButton::clicked, Frame1, &QWidget::hide);
    connect(cyaz, &QPushButton::clicked, this, &Form12::PrintAccountCheques);
    connect(excel, &QPushButton::clicked, this, &Form12::ExportAccountCheques);
    connect(cipt, &QPushButton::clicked, this, [this] {
        Frame4->hide();
        MSHFlexGrid1->setFocus();
    });
    connect(MSFlexGrid1, &Grid::cellEdited, this, &Form12::RecomputeEntryTotals);
    // A line added at the end starts with the dates of the line before.
    connect(MSFlexGrid1->gridModel(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first) {
                const int row = first + 1;
                if (row > 1 && !MSFlexGrid1->value(row, Date).toDate().isValid())
                    for (int col : {Date, Due})
                        MSFlexGrid1->setCell(row, col,
                                             GridCell::date(MSFlexGrid1->value(row - 1, col).toDate()));
            });

    m_keys = new KeyTable(this);
    KeyTable &k = *m_keys;
    const QList<QWidget *> accountBoxes {Text5, Text4, Text3, MSHFlexGrid1};
    k.add(accountBoxes, {Qt::Key_Escape}, close);
    k.add(accountBoxes, {Qt::Key_F4}, [this] { showAccountPicker(); });
    k.add(accountBoxes, {Qt::Key_Delete}, [this] { ClearAccountPanel(); });
    k.add({Text5}, {Qt::Key_Return}, [this] {
        if (Text5->text().trimmed().isEmpty())
            Text4->setFocus();
        else
            LoadAccountCheques(Text5->text().trimmed());
    });
    k.add({Text4}, {Qt::Key_Return}, [this] {
        if (Text4->text().isEmpty() && Frame1->isVisible())
            Text3->setFocus();
    });
    k.add({Combo2}, {Qt::Key_Return}, [this] {
        if (Combo2->currentIndex() < 0)
            return;
        MSFlexGrid1->setRow(1);
        MSFlexGrid1->setCol(Date);
        MSFlexGrid1->setFocus();
    });
    k.add({maskedbox3}, {Qt::Key_Return}, [this] { MaskEdBox2->setFocus(); });
    k.add({MaskEdBox2}, {Qt::Key_Return}, [this] { PrintAccountCheques(); });
    k.add({maskedbox3, MaskEdBox2}, {Qt::Key_Escape}, [this] {
        Frame4->hide();
        MSHFlexGrid1->setFocus();
    });

    Text5->setFocus();
}

void Form12::LoadAccountCheques(const QString &code)
{
    const AccountCheques loaded = accounts::LoadAccountCheques(m_session.sharedConnection, code);
    if (sayReadFailed(u"Kayıt Okunamadı!"_s, loaded.error)) {
        // Another account's figures are none of this one's: blank, the code kept to try again.
        if (!m_card || m_card->code != code) {
            for (QLineEdit *box : {Text4, Text2, Text10, Text6, Text7, Text8})
                box->clear();
            Label15->clear();
            MSHFlexGrid1->clear();
            m_card.reset();
            m_listed.clear();
            Text5->setText(code);
        }
        return;
    }
    if (!loaded.card)
        return;
    const int decimals = m_session.amountDecimals;
    m_card = loaded.card;
    m_listed = loaded.rows;
    Text5->setText(m_card->code);
    Text4->setText(m_card->title);
    Text2->setText(m_card->address);
    Text10->setText(m_card->phone);
    Text6->setText(m_card->debit.format(decimals));
    Text7->setText(m_card->credit.format(decimals));
    Text8->setText(m_card->balance.format(decimals));
    Label15->setText(m_card->currency);
    QList<GridRow> rows;
    rows.reserve(m_listed.size());
    for (const AccountChequeListRow &r : std::as_const(m_listed))
        rows << GridRow {GridCell::date(r.due),
                         GridCell::date(r.recorded),
                         r.direction,
                         r.number,
                         r.bank,
                         r.branch,
                         r.payPlace,
                         r.owner,
                         GridCell::money(r.amount, decimals),
                         r.state};
    MSHFlexGrid1->setRows(std::move(rows));
    if (MSHFlexGrid1->hasDataRows())
        MSHFlexGrid1->setRow(MSHFlexGrid1->rows() - 1);
    handoffs().pickedAccountCode.clear();
    MSHFlexGrid1->setFocus();
}

void Form12::ClearAccountPanel()
{
    for (QLineEdit *box : {Text5, Text4, Text2, Text10, Text6, Text7, Text8})
        box->clear();
    Text3->clearValue();
    Label15->clear();
    MSHFlexGrid1->clear();
    m_card.reset();
    m_listed.clear();
    Text5->setFocus();
}

void Form12::OpenEntryPanel()
{
    if (Frame1->isVisible())
        return;
    Frame1->show();
    Combo2->setCurrentIndex(-1);
    Combo3->setCurrentIndex(0);
    MSFlexGrid1->clear();
    MSFlexGrid1->addRow(GridRow {GridCell::date(today()), GridCell::date(today())});
    Label10->clear();
    Label4->clear();
    Combo2->setFocus();
}

QList<AccountChequeLine> Form12::entryLines() const
{
    QList<AccountChequeLine> lines;
    const Grid &g = *MSFlexGrid1;
    for (int r = 1; r < g.rows(); ++r)
        lines << AccountChequeLine {g.value(r, Date).toDate(),   g.value(r, Due).toDate(),
                                    g.text(r, Number).trimmed(), g.text(r, Bank).trimmed(),
                                    g.text(r, Branch).trimmed(), g.text(r, PayPlace).trimmed(),
                                    g.text(r, Owner).trimmed(),  ToMoney(g.value(r, Amount))};
    return lines;
}

void Form12::setEntryLine(int row, const AccountChequeLine &l)
{
    const int decimals = m_session.amountDecimals;
    const QList<GridCell> cells {GridCell::date(l.date),
                                 GridCell::date(l.due),
                                 l.number,
                                 l.bank,
                                 l.branch,
                                 l.payPlace,
                                 l.owner,
                                 GridCell::money(l.amount, decimals)};
    for (int col = 0; col < cells.size(); ++col)
        MSFlexGrid1->setCell(row, col, cells[col]);
}

void Form12::GenerateChequeSeries()
{
    const Money count = Text3->value();
    if (count <= Money() || count > Money::fromInt(maxChequeSeries)) {
        say(u"Çek Sayısı Geçerli Bir Sayı Değildir! (1-36)"_s, Icon::Warning, u"Uyarı"_s);
        return;
    }
    if (MSFlexGrid1->rows() != 2) {
        say(u"Tek Satır Girildiğinde Seri Çek Üretilebilir!"_s, Icon::Warning, u"Uyarı"_s);
        return;
    }
    const ChequeSeries series = accounts::GenerateChequeSeries(entryLines().first(), count);
    if (!series.refusal.isEmpty()) {
        say(series.refusal, Icon::Warning, u"Mesaj"_s);
        return;
    }
    for (int i = 1; i < series.lines.size(); ++i)
        setEntryLine(MSFlexGrid1->addRow(), series.lines[i]);
    RecomputeEntryTotals();
}

void Form12::RecomputeEntryTotals()
{
    const QList<AccountChequeLine> lines = entryLines();
    Money total;
    for (const AccountChequeLine &l : lines)
        total += l.amount;
    if (const std::optional<QDate> mean = MeanDueDate(lines, today()))
        Label4->setText(MeanDueText(*mean, today()));
    Label10->setText(u"Toplam : "_s + total.format(m_session.amountDecimals));
}

void Form12::DeleteEntryLine()
{
    if (MSFlexGrid1->rows() <= 2)
        return;
    for (int i = 0; i < 3; ++i)
        if (!askYes(u"SEÇİLEN SATIR SİLİNECEKTİR ONAYLIYOR MUSUNUZ"_s, Answer::No, Icon::Warning, u"UYARI"_s))
            return;
    MSFlexGrid1->removeRow(MSFlexGrid1->row());
}

void Form12::SaveAccountCheques()
{
    if (!m_card)
        return;
    AccountChequeBatch batch;
    batch.account = m_card->code;
    batch.title = m_card->title;
    batch.currency = m_card->currency;
    if (Combo2->currentIndex() >= 0)
        batch.direction = Combo2->currentIndex() == 0 ? MovementDirection::Giren : MovementDirection::Cikan;
    batch.note = Combo3->currentText() == u"Senet"_s;
    batch.lines = entryLines();
    const AccountChequeSession s {EntrySession::of(m_session, now()), m_session.rightNewRecord == 1,
                                  m_session.rightCheques == 1};
    const AccountChequeResult r = accounts::SaveAccountCheques(batch, s);
    if (!r.outcome.message.isEmpty()) {
        say(r.outcome.message, r.outcome.icon, r.outcome.title.isEmpty() ? u"UYARI"_s : r.outcome.title);
        if (r.line >= 0) {
            MSFlexGrid1->setRow(r.line + 1);
            MSFlexGrid1->setCol(int(r.column));
            MSFlexGrid1->setFocus();
        }
        return;
    }
    if (!r.booked())
        return;
    Frame1->hide();
    LoadAccountCheques(batch.account);
}

void Form12::showAccountPicker()
{
    ScreenRegistry::instance().show(
        u"Form185"_s, AccountListPreset {0},
        replyTo<QString>(this, [this](const QString &code) { LoadAccountCheques(code); }));
}

void Form12::openReportPanel()
{
    Frame4->show();
    maskedbox3->setDate(QDate(today().year(), 1, 1));
    MaskEdBox2->setDate(today());
    maskedbox3->setFocus();
}

void Form12::PrintAccountCheques()
{
    const QDate first = maskedbox3->date(), last = MaskEdBox2->date();
    if (!m_card || !first.isValid() || !last.isValid() || last < first)
        return;
    QString error;
    if (!reports::fillReportTable(u"irs"_s, accountChequePrintRows(*m_card, m_listed, first, last), &error)) {
        say(u"Rapor Hazırlanamadı!\n"_s + error, Icon::Critical, u"UYARI"_s);
        return;
    }
    reports::PrintReport(m_session.firmName, u"mcekleri"_s, {u"irs"_s});
    Frame4->hide();
}

void Form12::ExportAccountCheques()
{
    const QDate first = maskedbox3->date(), last = MaskEdBox2->date();
    if (!m_card || m_listed.isEmpty() || !first.isValid() || !last.isValid() || first > last)
        return;
    const std::unique_ptr<Workbook> book = OpenExcelTemplate(u"excel_rapor.xlsx"_s);
    if (!book)
        return;
    fillAccountChequeWorkbook(*book, *m_card, m_listed, first, last, today(), m_session.amountDecimals);
    ShowExcelWorkbook(*book);
    Frame4->hide();
}

} // namespace zepo::accounts
