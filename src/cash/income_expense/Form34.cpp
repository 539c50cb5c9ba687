#include "cash/income_expense/Form34.h"

#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/services.h"
#include "core/workbook/excel.h"
#include "core/workbook/workbook.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/money_box.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::cash {

namespace {

enum Column { DateColumn, SlipColumn, TextColumn, AmountColumn, CodeColumn, PlainColumn, VatColumn };

const QString warning = u"Uyarı"_s;

void showOutcome(const WorkOutcome &o)
{
    if (!o.message.isEmpty())
        say(o.message, o.icon, o.title);
}

// The list's answer came back to this screen: the hand-off it also wrote is spent.
void takePickedCode(QString &mailbox)
{
    mailbox.clear();
    if (handoffs().callerTag == u"LS"_s)
        handoffs().callerTag.clear();
}

} // namespace

Form34::Form34(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Form34"_s);
    setWindowTitle(u"GELİR GİDER İŞLEMLERİ"_s);
    applyFormBackColor(this, session);
    auto *outer = new QVBoxLayout(this);
    auto *header = new QWidget(this);
    buildHeader(header);
    outer->addWidget(header);

    const int decimals = session.amountDecimals;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setScreenScale(session.screenScale);
    MSFlexGrid1->setColumns(
        {GridColumn(u"Tarih"_s, 1500).aligned(left), GridColumn(u"Fiş No"_s, 1300).scaled().aligned(left),
         GridColumn(u"Açıklama"_s, 6500).scaled().aligned(left),
         GridColumn(u"Tutar"_s, 1500).ofKind(GridKind::Money, decimals), GridColumn(QString(), 0),
         GridColumn(QString(), 0), GridColumn(u"Kdv Tutarı"_s, 1500).ofKind(GridKind::Money, decimals)});
    outer->addWidget(MSFlexGrid1, 1);

    buildEntryPanel();
    outer->addWidget(Frame1);
    buildSearchPanel();
    outer->addWidget(Frame19);
    buildReportDates();
    outer->addWidget(Frame4);
    declareKeys();
    resize(1000, 640);
    Text1->setFocus(Qt::OtherFocusReason);
}

void Form34::buildHeader(QWidget *area)
{
    const Controls c(this);
    Text1 = c.edit(u"Text1"_s, area);
    Text2 = c.readOnly(u"Text2"_s, area);
    Text3 = c.readOnly(u"Text3"_s, area);
    Text5 = c.readOnly(u"Text5"_s, area);
    Text12 = c.readOnly(u"Text12"_s, area);
    Text14 = c.readOnly(u"Text14"_s, area);
    Text14->hide();
    for (QLineEdit *total : {Text5, Text12})
        total->setAlignment(Qt::AlignRight);
    Combo2 = c.combo(u"Combo2"_s, false, area);
    Combo2->addItem(allProjects);
    auto *rows = new QVBoxLayout(area);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addLayout(
        formRows(area,
                 {{{u"Hesap Kodu"_s, Text1}, {u"Hesap İsmi"_s, Text2}, {u"Hesap Türü"_s, Text3}},
                  {{u"P.Kodu"_s, Combo2}, {u"Toplam Tutar"_s, Text5}, {u"Toplam Kdv"_s, Text12}}}));
    b10 = named(new QPushButton(u"ARA"_s, area), u"b10"_s);
    b9 = named(new QPushButton(u"YENİ KAYIT"_s, area), u"b9"_s);
    b7 = named(new QPushButton(u"DÜZELT"_s, area), u"b7"_s);
    b4 = named(new QPushButton(u"SİL"_s, area), u"b4"_s);
    b6 = named(new QPushButton(u"YAZDIR"_s, area), u"b6"_s);
    kntara = named(new QPushButton(u"Gelişmiş Arama"_s, area), u"kntara"_s);
    b1 = c.closeButton(u"b1"_s, u"ÇIKIŞ"_s);
    for (QPushButton *b : {b10, b9, b7, b4, b6, kntara, b1})
        b->setFocusPolicy(Qt::NoFocus);
    rows->addLayout(buttonRow(nullptr, {b10, b9, b7, b4, b6, kntara, b1}));
    connect(b6, &QPushButton::clicked, this, &Form34::PrintIncomeExpenseVouchers);
    connect(b10, &QPushButton::clicked, this, &Form34::openPicker);
    connect(b9, &QPushButton::clicked, this, &Form34::StartNewIncomeExpenseVoucher);
    connect(b7, &QPushButton::clicked, this, &Form34::EditIncomeExpenseVoucher);
    connect(b4, &QPushButton::clicked, this, &Form34::DeleteIncomeExpenseVoucher);
    connect(kntara, &QPushButton::clicked, this, &Form34::toggleSearch);
    connect(b1, &QPushButton::clicked, this, [this] { closeScreenLater(this); });
    connect(Combo2, &QComboBox::activated, this, &Form34::FilterVouchersByPCode);
}

void Form34::buildEntryPanel()
{
    const Controls c(this);
    const int decimals = m_session.amountDecimals;
    Frame1 = c.panel(u"Frame1"_s);
    Label9 = c.boldCaption(u"YENİ KAYIT"_s, u"Label9"_s, Frame1);
    Maskedbox1 = c.date(u"Maskedbox1"_s, Frame1);
    Text9 = c.edit(u"Text9"_s, Frame1);
    Text9->setMaxLength(100);
    Text4 = c.edit(u"Text4"_s, Frame1);
    Text4->setMaxLength(50);
    Text6 = c.edit(u"Text6"_s, Frame1);
    Text8 = c.money(u"Text8"_s, decimals, Frame1);
    Text7 = formattedTwin(Text8, u"Text7"_s);
    Text16 = c.money(u"Text16"_s, decimals, Frame1);
    Text15 = formattedTwin(Text16, u"Text15"_s);
    Check1 = named(new QCheckBox(u"Nakit İşlem"_s, Frame1), u"Check1"_s);
    Check2 = named(new QCheckBox(u"Banka/Pos"_s, Frame1), u"Check2"_s);
    for (QCheckBox *box : {Check1, Check2})
        box->setFocusPolicy(Qt::NoFocus);
    Frame2 = new QWidget(Frame1);
    Frame2->setObjectName(u"Frame2"_s);
    Text10 = c.edit(u"Text10"_s, Frame2);
    Text10->setToolTip(u"F4 : ARAMA"_s);
    Text11 = c.edit(u"Text11"_s, Frame2);
    B5 = c.captionButton(u"B5"_s, u"ARA"_s, Frame2);
    auto *bank
        = formRows(Frame2, {{{u"Banka Kodu"_s, inOne(Frame2, {Text10, B5})}, {u"Banka İsmi"_s, Text11}}});
    bank->setContentsMargins(0, 0, 0, 0);
    Frame2->setLayout(bank);
    Frame2->hide();
    Frame3 = new QWidget(Frame1);
    Frame3->setObjectName(u"Frame3"_s);
    const QList<QPushButton *> choice
        = c.flowButtons(Frame3, {{u"Comman1"_s, u"NAKİT"_s}, {u"Comman2"_s, u"BANKA/POS"_s}});
    Comman1 = choice.value(0);
    Comman2 = choice.value(1);
    Frame3->hide();
    CMFKP = named(new QPushButton(u"X"_s, Frame1), u"CMFKP"_s);
    CMFKP->setToolTip(u"ÇIKIŞ"_s);
    CMFKP->setFocusPolicy(Qt::NoFocus);
    CMFKP->setMaximumWidth(32);

    auto *boxes = new QVBoxLayout(Frame1);
    auto *title = new QHBoxLayout;
    title->addWidget(Label9);
    title->addStretch();
    title->addWidget(CMFKP);
    boxes->addLayout(title);
    boxes->addLayout(formRows(Frame1,
                              {{{u"Tarih"_s, Maskedbox1}, {u"P.kodu"_s, Text9}, {u"Fiş No"_s, Text4}},
                               {{u"Açıklama"_s, Text6}},
                               {{u"Tutar"_s, inOne(Frame1, {Text7, Text8})},
                                {u"Kdv Tutarı"_s, inOne(Frame1, {Text15, Text16})},
                                {QString(), inOne(Frame1, {Check1, Check2})}}}));
    boxes->addWidget(Frame3);
    boxes->addWidget(Frame2);
    Frame1->hide();

    paintOnFocus({Text9, Text4, Text6, Text10, Text11});
    connect(Comman1, &QPushButton::clicked, this, &Form34::chooseCash);
    connect(Comman2, &QPushButton::clicked, this, &Form34::chooseBank);
    connect(Check1, &QCheckBox::clicked, this, &Form34::cashTicked);
    connect(Check2, &QCheckBox::clicked, this, &Form34::bankTicked);
    connect(B5, &QPushButton::clicked, this, &Form34::openBankList);
    connect(CMFKP, &QPushButton::clicked, this, &Form34::closePanel);
}

void Form34::buildSearchPanel()
{
    const Controls c(this);
    Frame19 = c.panel(u"Frame19"_s);
    Text31 = c.edit(u"Text31"_s, Frame19);
    Option5 = named(new QRadioButton(u"Fiş No 'da Ara"_s, Frame19), u"Option5"_s);
    Option6 = named(new QRadioButton(u"Açıklamada Ara"_s, Frame19), u"Option6"_s);
    auto *field = new QWidget(Frame19);
    auto *fieldRow = new QHBoxLayout(field);
    fieldRow->addWidget(Option5);
    fieldRow->addWidget(Option6);
    Option7 = named(new QRadioButton(u"Seçilen Hesap"_s), u"Option7"_s);
    Option8 = named(new QRadioButton(u"Tüm Hesaplar"_s), u"Option8"_s);
    auto *scope = new QWidget(Frame19);
    auto *scopeRow = new QHBoxLayout(scope);
    scopeRow->addWidget(Option7);
    scopeRow->addWidget(Option8);
    Option6->setChecked(true);
    Option7->setChecked(true);
    CM88 = named(new QPushButton(u"Bul"_s, Frame19), u"CM88"_s);
    CM89 = named(new QPushButton(u"Kapat"_s, Frame19), u"CM89"_s);
    auto *rows = new QHBoxLayout(Frame19);
    rows->addWidget(new QLabel(u"Aranan Kelime"_s, Frame19));
    rows->addWidget(Text31, 1);
    rows->addWidget(field);
    rows->addWidget(scope);
    rows->addWidget(CM88);
    rows->addWidget(CM89);
    Frame19->hide();
    connect(CM88, &QPushButton::clicked, this, &Form34::FindVoucher);
    connect(CM89, &QPushButton::clicked, Frame19, &QWidget::hide);
}

void Form34::declareKeys()
{
    KeyTable &k = *m_keys;
    const auto close = [this] { closeScreenLater(this); };
    k.add({Text1}, {Qt::Key_Return, Qt::Key_Enter}, [this] {
        if (!Text1->text().isEmpty())
            LoadIncomeExpenseAccount(Text1->text());
    });
    k.add({Text1, MSFlexGrid1}, {Qt::Key_F4}, [this] { openPicker(); });
    k.add({Text1, MSFlexGrid1}, {Qt::Key_F5}, [this] { StartNewIncomeExpenseVoucher(); });
    k.add({Text1, MSFlexGrid1}, {Qt::Key_Escape}, close);
    k.add({MSFlexGrid1}, {Qt::Key_F6}, [this] { EditIncomeExpenseVoucher(); });
    k.add({MSFlexGrid1}, {Qt::Key_F7}, [this] { DeleteIncomeExpenseVoucher(); });
    k.add({MSFlexGrid1}, {Qt::Key_Delete}, [this] {
        ClearIncomeExpenseAccount();
        Text1->setFocus(Qt::OtherFocusReason);
    });

    const auto to = [](QWidget *box) { return [box] { box->setFocus(Qt::TabFocusReason); }; };
    const auto panelClose = [this] { closePanel(); };
    k.add({Maskedbox1}, {Qt::Key_Return, Qt::Key_Enter}, [this] { enterInDate(); });
    k.add({Maskedbox1, Text4, Text6, Text8, Text16}, {Qt::Key_Escape}, panelClose);
    k.add({Text9}, {Qt::Key_Escape}, [this] { Frame1->hide(); });
    k.add({Text9}, {Qt::Key_Return, Qt::Key_Enter}, to(Text4));
    k.add({Text9}, {Qt::Key_Up}, to(Maskedbox1));
    k.add({Text4}, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down}, to(Text6));
    k.add({Text4}, {Qt::Key_Up}, to(Text9));
    k.add({Text6}, {Qt::Key_Return, Qt::Key_Enter}, [this] {
        Frame3->show();
        (Check2->isChecked() ? Comman2 : Comman1)->setFocus(Qt::TabFocusReason);
    });
    k.add({Text6}, {Qt::Key_Up}, to(Text4));
    k.add({Text6}, {Qt::Key_Down}, to(Text8));
    k.add({Text8}, {Qt::Key_Return, Qt::Key_Enter}, [this] {
        if (Text8->isEmpty())
            Text8->setValue(Money());
        Text16->setFocus(Qt::TabFocusReason);
    });
    k.add({Text8}, {Qt::Key_Up}, to(Text6));
    k.add({Text8}, {Qt::Key_Down}, to(Text16));
    k.add({Text16}, {Qt::Key_Return, Qt::Key_Enter}, [this] { SaveIncomeExpenseVoucher(); });
    k.add({Text16}, {Qt::Key_Up}, to(Text8));
    k.add({Text10}, {Qt::Key_Return, Qt::Key_Enter}, [this] {
        if (!Text10->text().isEmpty())
            LookUpVoucherBank();
    });
    k.add({Text10}, {Qt::Key_F4}, [this] { openBankList(); });
    k.add({Text11}, {Qt::Key_Return, Qt::Key_Enter}, [this] {
        if (!Text10->text().isEmpty() && !Text11->text().isEmpty())
            ConfirmVoucherBank();
    });
    buttonKeys(k, {Comman1, Comman2});
}

IncomeExpenseWork Form34::work() const
{
    return IncomeExpenseWork::of(m_session, now());
}

QString Form34::currentRowCode() const
{
    if (!MSFlexGrid1->hasDataRows())
        return {};
    return MSFlexGrid1->text(MSFlexGrid1->row(), CodeColumn);
}

void Form34::ClearIncomeExpenseAccount()
{
    for (QLineEdit *box : {Text1, Text2, Text3, Text5, Text12, Text14})
        box->clear();
    Combo2->clear();
    Combo2->addItem(allProjects);
    MSFlexGrid1->clear();
    m_card.reset();
    m_listed = {};
}

void Form34::fillGrid(const IncomeExpenseAccount &account, const QString &project)
{
    const int decimals = m_session.amountDecimals;
    m_listed = voucherListing(account, project);
    QList<GridRow> rows;
    rows.reserve(account.lines.size());
    for (qsizetype i = 0; i < account.lines.size(); ++i) {
        const VoucherLine &l = account.lines[i];
        rows << GridRow {formatShortDate(l.date),
                         l.slipNumber,
                         m_listed.rows[i].text,
                         GridCell::money(l.amount, decimals),
                         l.code,
                         l.amount.toPlainString(),
                         GridCell::money(l.vat, decimals)};
    }
    MSFlexGrid1->setRows(std::move(rows));
    Text5->setText(account.lines.isEmpty() ? QString() : account.total.format(decimals));
    Text12->setText(account.lines.isEmpty() ? QString() : account.vatTotal.format(decimals));
    Text14->setText(account.total.toPlainString());
    if (MSFlexGrid1->hasDataRows())
        MSFlexGrid1->setRow(MSFlexGrid1->rows() - 1);
}

// By value: callers pass the shown card's own code, which clearing the screen frees.
void Form34::LoadIncomeExpenseAccount(QString code)
{
    ClearIncomeExpenseAccount();
    const IncomeExpenseAccount account = loadIncomeExpenseAccount(m_session.firmConnection, code);
    if (!account.error.isEmpty()) {
        say(u"Gelir-Gider Hareketleri Okunamadı!\n"_s + account.error, Icon::Critical, u"UYARI"_s);
        return;
    }
    if (!account.card)
        return;
    Combo2->addItems(account.projects);
    m_card = account.card;
    Text1->setText(m_card->code);
    Text2->setText(m_card->name);
    Text3->setText(m_card->kind);
    fillGrid(account, QString());
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form34::FilterVouchersByPCode()
{
    MSFlexGrid1->clear();
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    const IncomeExpenseAccount account
        = loadIncomeExpenseAccount(m_session.firmConnection, Text1->text(), Combo2->currentText());
    if (!account.error.isEmpty()) {
        say(u"Gelir-Gider Hareketleri Okunamadı!\n"_s + account.error, Icon::Critical, u"UYARI"_s);
        return;
    }
    fillGrid(account, Combo2->currentText());
}

void Form34::StartNewIncomeExpenseVoucher()
{
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    if (m_session.firmLocked == 1)
        return;
    // The button says why it does nothing: a voucher needs its account.
    if (!m_card || Text1->text().isEmpty()) {
        say(u"Önce Hesap Kodu girilmeli!"_s, Icon::Warning, u"Uyarı"_s);
        Text1->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (m_session.rightMovements != 1) {
        say(u"Hareket girme yetkiniz yok."_s, Icon::Warning, u"Uyarı"_s);
        return;
    }
    m_correction.reset();
    m_bankConfirmed = false;
    Label9->setText(u"YENİ KAYIT"_s);
    for (QLineEdit *box : {Text4, Text6, Text10, Text11})
        box->clear();
    Text8->clearValue();
    Text16->clearValue();
    Check1->setChecked(true);
    Check2->setChecked(false);
    Frame2->hide();
    Frame3->hide();
    Maskedbox1->setDate(today());
    Frame1->show();
    Maskedbox1->setFocus(Qt::OtherFocusReason);
}

void Form34::closePanel()
{
    Frame1->hide();
    m_correction.reset();
    m_bankConfirmed = false;
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form34::enterInDate()
{
    if (Maskedbox1->date() > today()
        && !askYes(u"İLERİ TARİHLİ İŞLEM YAPIYORSUNUZ !!!\nDEVAM ETMEK İSTİYOR MUSUNUZ ?"_s, Answer::No,
                   Icon::Warning, u"UYARI"_s))
        return;
    Text9->setFocus(Qt::TabFocusReason);
}

void Form34::chooseCash()
{
    Check1->setChecked(true);
    cashTicked();
    Frame3->hide();
}

void Form34::chooseBank()
{
    Check2->setChecked(true);
    bankTicked();
    Frame3->hide();
}

void Form34::cashTicked()
{
    Text10->clear();
    Text11->clear();
    m_bankConfirmed = false;
    if (Check1->isChecked()) {
        Check2->setChecked(false);
        Frame2->hide();
    }
    Text8->setFocus(Qt::TabFocusReason);
}

void Form34::bankTicked()
{
    Check1->setChecked(!Check2->isChecked());
    Frame2->setVisible(Check2->isChecked());
    Text8->setFocus(Qt::TabFocusReason);
}

void Form34::SaveIncomeExpenseVoucher()
{
    if (!m_card || !amountsReadable(Frame1))
        return;
    Voucher v;
    v.cardCode = m_card->code;
    v.cardName = m_card->name;
    v.kind = m_card->kind;
    v.date = Maskedbox1->date();
    v.project = Text9->text();
    v.slipNumber = Text4->text();
    v.text = Text6->text();
    v.amount = Text8->value();
    v.vat = Text16->value();
    v.cash = Check1->isChecked();
    v.bank = Check2->isChecked();
    v.bankCode = Text10->text();
    v.bankName = Text11->text();
    v.bankConfirmed = m_bankConfirmed;
    const VoucherOutcome out = cash::SaveIncomeExpenseVoucher(work(), v, m_correction);
    if (out.focusBank) {
        Text10->setFocus(Qt::OtherFocusReason);
        return;
    }
    showOutcome(out.outcome);
    if (!out.outcome.done())
        return;
    Text9->setText(v.project.isEmpty() ? u"-"_s : v.project);
    Text6->setText(out.text);
    m_bankConfirmed = false;
    m_correction.reset();
    Frame1->hide();
    LoadIncomeExpenseAccount(m_card->code);
}

void Form34::EditIncomeExpenseVoucher()
{
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    if (!m_card || correcting() || !MSFlexGrid1->hasDataRows())
        return;
    const VoucherCorrection c = cash::EditIncomeExpenseVoucher(work(), *m_card, currentRowCode());
    showOutcome(c.outcome);
    if (!c.outcome.done())
        return;
    Label9->setText(u"DÜZELTME BÖLÜMÜ"_s);
    Maskedbox1->setDate(c.voucher.date);
    Text4->setText(c.voucher.slipNumber);
    Text6->setText(c.voucher.text);
    Text8->setValue(c.voucher.amount);
    Text16->setValue(c.voucher.vat);
    Check1->setChecked(c.voucher.cash);
    Check2->setChecked(c.voucher.bank);
    Frame2->setVisible(c.voucher.bank);
    Text10->setText(c.voucher.bankCode);
    Text11->setText(c.voucher.bankName);
    Frame3->hide();
    Frame1->show();
    Maskedbox1->setFocus(Qt::OtherFocusReason);
    m_correction = c.stored;
}

void Form34::DeleteIncomeExpenseVoucher()
{
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    if (correcting() || !m_card || !MSFlexGrid1->hasDataRows())
        return;
    const WorkOutcome o = cash::DeleteIncomeExpenseVoucher(work(), *m_card, currentRowCode());
    showOutcome(o);
    if (o.done())
        LoadIncomeExpenseAccount(m_card->code);
}

void Form34::LookUpVoucherBank()
{
    QString error;
    const std::optional<VoucherBank> bank
        = lookUpVoucherBank(m_session.sharedConnection, Text10->text(), &error);
    if (!error.isEmpty())
        say(u"Banka Okunamadı!\n"_s + error, Icon::Critical, u"UYARI"_s);
    if (!bank) {
        Text10->clear();
        return;
    }
    Text10->setText(bank->code);
    Text11->setText(bank->name);
    Text11->setFocus(Qt::TabFocusReason);
}

void Form34::ConfirmVoucherBank()
{
    // The bank lives in the shared database, whatever firm of the group is open.
    const std::optional<VoucherBank> bank = lookUpVoucherBank(m_session.sharedConnection, Text10->text());
    if (!bank) {
        Text10->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_bankConfirmed = true;
    SaveIncomeExpenseVoucher();
}

void Form34::openPicker()
{
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    ScreenRegistry::instance().show(u"Form198"_s, {}, replyTo<QString>(this, [this](const QString &code) {
                                        takePickedCode(handoffs().pickedIncomeExpenseCode);
                                        Text1->setText(code);
                                        LoadIncomeExpenseAccount(code);
                                    }));
}

void Form34::openBankList()
{
    ScreenRegistry::instance().show(u"Form81"_s, {}, replyTo<QString>(this, [this](const QString &code) {
                                        takePickedCode(handoffs().pickedBankCode);
                                        Text10->setText(code);
                                        LookUpVoucherBank();
                                    }));
}

void Form34::toggleSearch()
{
    if (Frame19->isVisible()) {
        Frame19->hide();
        return;
    }
    Text31->clear();
    m_lastHit = 0;
    Frame19->show();
    Text31->setFocus(Qt::OtherFocusReason);
}

void Form34::FindVoucher()
{
    const QString word = Text31->text();
    const bool inSlip = Option5->isChecked();
    if (Option8->isChecked()) {
        QString error;
        const QStringList found = findVouchersInAllAccounts(m_session.firmConnection, word, inSlip, &error);
        if (!error.isEmpty())
            say(u"Gelir-Gider Hareketleri Okunamadı!\n"_s + error, Icon::Critical, u"UYARI"_s);
        else if (found.isEmpty())
            say(u"Bulunamadı"_s, Icon::Critical, warning);
        else
            say(found.join(u'\n'), Icon::None, QString());
        return;
    }
    const int column = inSlip ? SlipColumn : TextColumn;
    const int start = m_lastHit > 0 ? m_lastHit - 1 : MSFlexGrid1->rows() - 1;
    for (int row = start; row >= 1; --row) {
        if (MSFlexGrid1->text(row, column).contains(word, Qt::CaseSensitive)) {
            MSFlexGrid1->setRow(row);
            MSFlexGrid1->setTopRow(row);
            MSFlexGrid1->setFocus(Qt::OtherFocusReason);
            m_lastHit = row;
            return;
        }
    }
    m_lastHit = 0;
    say(u"Bulunamadı"_s, Icon::Critical, warning);
}

void Form34::buildReportDates()
{
    const Controls c(this);
    Frame4 = c.panel(u"Frame4"_s);
    Frame4->setTitle(u"Rapor Tarihleri"_s);
    maskedbox3 = c.date(u"maskedbox3"_s, Frame4);
    MASKEDBOX2 = c.date(u"MASKEDBOX2"_s, Frame4);
    cmyaz = named(new QPushButton(u"YAZDIR"_s, Frame4), u"cmyaz"_s);
    cmyaz->setToolTip(u"YAZDIR"_s);
    Cmd_excelprn = named(new QPushButton(u"EXCEL"_s, Frame4), u"Cmd_excelprn"_s);
    Cmd_excelprn->setToolTip(u"Excele Yazdır"_s);
    cmip = named(new QPushButton(u"KAPAT"_s, Frame4), u"cmip"_s);
    cmip->setToolTip(u"ÇIKIŞ"_s);
    auto *rows = new QVBoxLayout(Frame4);
    rows->addLayout(formRows(Frame4, {{{u"İlk Tarih"_s, maskedbox3}, {u"Son Tarih"_s, MASKEDBOX2}}}));
    rows->addLayout(buttonRow(nullptr, {cmyaz, Cmd_excelprn, cmip}));
    Frame4->hide();
    m_keys->add({maskedbox3, MASKEDBOX2}, {Qt::Key_Escape}, [this] { closeReportDates(); });
    m_keys->add({maskedbox3}, {Qt::Key_Return, Qt::Key_Enter},
                [this] { MASKEDBOX2->setFocus(Qt::TabFocusReason); });
    m_keys->add({MASKEDBOX2}, {Qt::Key_Return, Qt::Key_Enter}, [this] { PrintIncomeExpenseVouchers(); });
    connect(cmyaz, &QPushButton::clicked, this, &Form34::PrintIncomeExpenseVouchers);
    connect(Cmd_excelprn, &QPushButton::clicked, this, &Form34::ExportIncomeExpenseVouchers);
    connect(cmip, &QPushButton::clicked, this, &Form34::closeReportDates);
}

void Form34::closeReportDates()
{
    Frame4->hide();
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

bool Form34::reportDatesInOrder() const
{
    return maskedbox3->date().isValid() && MASKEDBOX2->date().isValid()
        && maskedbox3->date() <= MASKEDBOX2->date();
}

void Form34::PrintIncomeExpenseVouchers()
{
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    if (!m_card || Text1->text().isEmpty() || Text2->text().isEmpty() || m_listed.rows.isEmpty()
        || m_session.rightReports != 1)
        return;
    // The first press only asks for the range, this year by default.
    if (Frame4->isHidden()) {
        const int year = today().year();
        maskedbox3->setDate(QDate(year, 1, 1));
        MASKEDBOX2->setDate(QDate(year, 12, 31));
        Frame4->show();
        maskedbox3->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!reportDatesInOrder()) {
        MASKEDBOX2->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QDate from = maskedbox3->date(), to = MASKEDBOX2->date();
    closeReportDates();
    cash::PrintIncomeExpenseVouchers(m_session.firmName, m_session.rightReports, m_listed, from, to);
}

void Form34::ExportIncomeExpenseVouchers()
{
    if (!reportDatesInOrder() || m_listed.rows.isEmpty())
        return;
    const std::unique_ptr<Workbook> book = OpenExcelTemplate(u"excel_rapor.xlsx"_s);
    if (!book)
        return;
    fillVoucherSheet(*book, m_listed, today(), maskedbox3->date(), MASKEDBOX2->date(),
                     m_session.amountDecimals);
    ShowExcelWorkbook(*book);
    closeReportDates();
}

} // namespace zepo::cash
