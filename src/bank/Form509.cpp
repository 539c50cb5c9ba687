#include "bank/Form509.h"

#include "accounts/requests.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/services.h"
#include "core/workbook/excel.h"
#include "lookups/requests.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "core/workbook/workbook.h"
#include "ui/grid.h"
#include "ui/grid_export.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"
#include "ui/voucher_grid.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::bank {

namespace {

const QString warning = u"Uyarı"_s;

} // namespace

Form509::Form509(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Form509"_s);
    setWindowTitle(u"Banka Hızlı Fiş Kayıt Formu"_s);
    applyFormBackColor(this, session);
    const Controls c(this);
    auto *outer = new QVBoxLayout(this);

    Text1 = c.edit(u"Text1"_s);
    Text1->setMaxLength(30);
    Text2 = c.edit(u"Text2"_s);
    Text2->setReadOnly(true);
    Text2->setFocusPolicy(Qt::NoFocus);
    Label9 = named(new QLabel(u"YENİ KAYIT"_s, this), u"Label9"_s);
    Label9->setVisible(false);
    auto *top = formRows(this, {{{u"Banka Seç"_s, Text1}, {u"Banka Adı"_s, Text2}}});
    auto *head = new QHBoxLayout;
    head->addLayout(top, 1);
    head->addWidget(Label9);
    outer->addLayout(head);

    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setScreenScale(session.screenScale);
    MSFlexGrid1->setColumns(
        {GridColumn(u"Tarih"_s, 1300).editing(), GridColumn(u"İşlem"_s, 2000).editing(),
         GridColumn(u"Fiş No"_s, 1500).editing(), GridColumn(u"HsKodu"_s, 1500).editing(),
         GridColumn(u"Hs.Adı"_s, 3000), GridColumn(u"Açıklama"_s, 4000).scaled().editing(),
         GridColumn(u"Tutar"_s, 1500).ofKind(GridKind::Money, session.amountDecimals).editing()});
    MSFlexGrid1->setSortOnHeadingClick(false);
    MSFlexGrid1->setItemDelegateForColumn(OperationColumn,
                                          new ChoiceDelegate(quickOperations(), u"Combo1"_s, MSFlexGrid1));
    outer->addWidget(MSFlexGrid1, 1);

    const StatementPanel panel = StatementPanel::make(this, outer, false);
    Frame1 = panel.frame;
    Text6 = panel.path;
    Text7 = panel.firstRow;
    Combo2 = panel.dateColumn;
    Combo3 = panel.textColumn;
    Combo4 = panel.amountColumn;
    Command2 = panel.run;
    Command3 = panel.cancel;

    b2 = named(new QPushButton(u"YENİ KAYIT"_s, this), u"b2"_s);
    b4 = named(new QPushButton(u"SATIR SİL"_s, this), u"b4"_s);
    command4 = named(new QPushButton(u"KAYDET"_s, this), u"command4"_s);
    Command1 = named(new QPushButton(u"EXCEL'DEN VERİ AL"_s, this), u"Command1"_s);
    Command6 = named(new QPushButton(u"EXCEL'E YAZDIR"_s, this), u"Command6"_s);
    b8 = c.closeButton(u"b8"_s);
    outer->addLayout(buttonRow(nullptr, {b2, b4, command4, Command1, Command6, b8}));

    paintOnFocus({Text1, Text6, Text7});
    m_keys->add({Text1}, {Qt::Key_Return}, [this] { findBank(); });
    m_keys->add({Text1}, {Qt::Key_F4}, [this] { openBankList(); });
    m_keys->add({Text1, MSFlexGrid1}, {Qt::Key_F5}, [this] { newEntry(); });
    m_keys->add({MSFlexGrid1}, {Qt::Key_F2, Qt::Key_PageUp}, [this] { save(); });
    m_keys->add({MSFlexGrid1}, {Qt::Key_F4}, [this] {
        if (MSFlexGrid1->col() == CodeColumn)
            openCodeList();
    });
    m_keys->add({MSFlexGrid1}, {Qt::Key_Insert}, [this] {
        copyCellFromAbove(MSFlexGrid1, {CodeColumn, TextColumn});
    });
    m_keys->add({Text1, MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    connect(MSFlexGrid1, &Grid::cellEdited, this, [this](int row, int col) {
        if (col == CodeColumn && row == MSFlexGrid1->row())
            ValidateQuickEntryAccount(MSFlexGrid1->text(row, col));
    });
    carryColumnsDown(MSFlexGrid1, {DateColumn, OperationColumn});
    connect(b2, &QPushButton::clicked, this, &Form509::newEntry);
    connect(b4, &QPushButton::clicked, this, &Form509::deleteRow);
    connect(command4, &QPushButton::clicked, this, &Form509::save);
    connect(Command1, &QPushButton::clicked, this, &Form509::openImport);
    connect(Command6, &QPushButton::clicked, this, &Form509::ExportQuickBankGrid);
    connect(Command2, &QPushButton::clicked, this, &Form509::ImportVouchersFromExcel);
    connect(b8, &QPushButton::clicked, this, [this] { closeScreenLater(this); });
    resize(1100, 650);
    Text1->setFocus(Qt::OtherFocusReason);
}

BankWork Form509::work() const
{
    return BankWork::of(m_session, now());
}

void Form509::findBank()
{
    const QString code = Text1->text().trimmed();
    if (code.isEmpty())
        return;
    const QuickCodeLookup found = lookUpQuickCode(work(), u"Banka"_s, code);
    if (!found.error.isEmpty()) {
        say(u"Banka Okunamadı!\n"_s + found.error, Icon::Critical, warning);
        return;
    }
    if (found.found) {
        Text2->setText(found.name);
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
        return;
    }
    Text2->clear();
    if (askYes(found.question, Answer::No, Icon::Warning, u"MESAJ"_s))
        ScreenRegistry::instance().show(found.cardScreen);
}

void Form509::openBankList()
{
    ScreenRegistry::instance().show(u"Form81"_s, {}, replyTo<QString>(this, [this](const QString &code) {
                                        Text1->setText(code);
                                        findBank();
                                    }));
}

void Form509::newEntry()
{
    if (m_session.rightNewRecord != 1)
        return;
    startVoucherEntry(MSFlexGrid1, Label9,
                      gridRowOf({formatShortDate(today()), quick::accountIn, {}, {}, {}, {}, {}}));
}

void Form509::ValidateQuickEntryAccount(const QString &code)
{
    resolveRowCode(
        MSFlexGrid1, {},
        [&](const QString &operation) -> std::optional<CardLookup> {
            if (partyOf(operation) == QuickParty::None)
                return std::nullopt;
            return lookUpQuickCode(work(), operation, code);
        },
        [](const QString &cardScreen) {
            if (cardScreen == u"Form2"_s)
                ScreenRegistry::instance().show(cardScreen, AccountCardRequest {{}, true, u"190"_s});
            else
                ScreenRegistry::instance().show(cardScreen);
        });
}

void Form509::openCodeList()
{
    const QString operation = MSFlexGrid1->text(MSFlexGrid1->row(), OperationColumn);
    auto take = replyTo<QString>(this, [this](const QString &code) { ValidateQuickEntryAccount(code); });
    switch (partyOf(operation)) {
    case QuickParty::Account:
        ScreenRegistry::instance().show(u"Form185"_s, {}, take);
        break;
    case QuickParty::IncomeExpense:
        // An income is taken from income cards, an expense from expense cards.
        ScreenRegistry::instance().show(
            u"Form198"_s,
            IncomeExpenseKindPreset {operation.startsWith(u"Gelir"_s) ? u"GELİR"_s : u"GİDER"_s, true}, take);
        break;
    case QuickParty::Staff:
        ScreenRegistry::instance().show(u"Form199"_s, {}, take);
        break;
    default:
        break;
    }
}

void Form509::deleteRow()
{
    removeRowAfterQuestions(MSFlexGrid1);
}

void Form509::save()
{
    const BankWork w = work();
    runVoucherSave(MSFlexGrid1, Label9, Text1, [&](bool confirmed) {
        return SaveQuickBankVouchers(w, Text1->text().trimmed(), voucherRows(MSFlexGrid1), confirmed);
    });
}

void Form509::openImport()
{
    if (!StatementPanel::entryUnderWay(Label9))
        return;
    Frame1->setVisible(true);
    Text6->setFocus(Qt::OtherFocusReason);
}

void Form509::ImportVouchersFromExcel()
{
    const QString date = Combo2->currentText(), text = Combo3->currentText(), amount = Combo4->currentText();
    const int first = int(ToMoney(Text7->text()).wholePart());
    if (date.isEmpty() || text.isEmpty() || amount.isEmpty() || first < 1 || date == text || date == amount
        || text == amount)
        return;
    if (!StatementPanel::importConfirmed())
        return;
    const std::unique_ptr<Workbook> book = OpenExcelImport(Text6->text().trimmed());
    if (!book)
        return;
    const QuickBankImport read
        = readQuickBankSheet(*book, date, text, amount, first, m_session.amountDecimals);
    if (!read.error.isEmpty()) {
        say(read.error, Icon::Critical, warning);
        return;
    }
    setVoucherRows(MSFlexGrid1, read.rows);
    Frame1->setVisible(false);
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form509::ExportQuickBankGrid()
{
    const std::unique_ptr<Workbook> book = OpenExcelTemplate(u"banka_fisler.xlsx"_s, OpenFailureText::Short);
    if (!book)
        return;
    book->setCell(1, 2, u"BANKA HIZLI FİŞ GİRİŞİ"_s);
    book->setCell(2, 1, u"Banka : "_s + Text1->text() + u" "_s + Text2->text());
    book->setCell(2, 3, u"Tarih : "_s + formatShortDate(today()));
    QList<GridRow> rows {GridRow(MSFlexGrid1->headings())};
    for (const QuickVoucher &v : voucherRows(MSFlexGrid1))
        if (!v.date.isEmpty() && !v.amount.isEmpty())
            rows << gridRowOf(v);
    writeRows(*book, 5, 1, rows);
    ShowExcelWorkbook(*book);
}

void Form509::closeEvent(QCloseEvent *event)
{
    if (closeLeavingRows(MSFlexGrid1, event))
        QWidget::closeEvent(event);
}

} // namespace zepo::bank
