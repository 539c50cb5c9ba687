#include "cash/quick/Form526.h"

#include "accounts/requests.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/file_filters.h"
#include "core/services.h"
#include "core/workbook/excel.h"
#include "core/workbook/workbook.h"
#include "lookups/requests.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"
#include "ui/voucher_grid.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::cash {

namespace {

const QString warning = u"Uyarı"_s;

// The date cell is typed in a date box; a day that does not exist stays as typed, for the save
// to refuse.
class DateDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return named(new DateBox(parent), u"DTPicker1"_s);
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *box = static_cast<DateBox *>(editor);
        const QDate day = parseShortDate(index.data().toString());
        if (day.isValid())
            box->setDate(day);
        else
            box->setText(index.data().toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        auto *box = static_cast<DateBox *>(editor);
        model->setData(index, box->date().isValid() ? formatShortDate(box->date()) : box->text());
    }
};

} // namespace

Form526::Form526(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Form526"_s);
    setWindowTitle(u"Kasa Hızlı Kayıt Girişi"_s);
    applyFormBackColor(this, session);
    const Controls c(this);
    auto *outer = new QVBoxLayout(this);

    Combo44 = c.combo(u"Combo44"_s);
    QString error;
    Combo44->addItems(quickCashBoxes(work(), &error));
    if (!error.isEmpty())
        say(u"Kasa Listesi Okunamadı!\n"_s + error, Icon::Critical, warning);
    Combo44->setCurrentIndex(0);
    Combo5 = c.combo(u"Combo5"_s);
    Combo5->addItems({u"TL"_s, u"$"_s, u"€"_s});
    Combo5->setCurrentIndex(0);
    Label9 = named(new QLabel(u"YENİ KAYIT"_s, this), u"Label9"_s);
    Label9->setVisible(false);
    auto *head = new QHBoxLayout;
    head->addLayout(formRows(this, {{{u"Kasa Seç"_s, Combo44}, {u"Para Birimi"_s, Combo5}}}), 1);
    head->addWidget(Label9);
    outer->addLayout(head);

    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setScreenScale(session.screenScale);
    MSFlexGrid1->setColumns(
        {GridColumn(u"Tarih"_s, 1300).editing(), GridColumn(u"İşlem"_s, 2000).editing(),
         GridColumn(u"Fiş No"_s, 1500).editing(), GridColumn(u"HsKodu"_s, 1500).editing(),
         GridColumn(u"Hs.Adı"_s, 3000), GridColumn(u"Açıklama"_s, 4000).editing(),
         GridColumn(u"Tutar"_s, 1500).ofKind(GridKind::Money, session.amountDecimals).editing()});
    MSFlexGrid1->setSortOnHeadingClick(false);
    MSFlexGrid1->setItemDelegateForColumn(DateColumn, new DateDelegate(MSFlexGrid1));
    MSFlexGrid1->setItemDelegateForColumn(
        OperationColumn, new ChoiceDelegate(quickCashOperations(), u"Combo1"_s, MSFlexGrid1));
    outer->addWidget(MSFlexGrid1, 1);

    const StatementPanel panel = StatementPanel::make(this, outer, true);
    Frame1 = panel.frame;
    Text6 = panel.path;
    Text7 = panel.firstRow;
    Command5 = panel.choose;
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

    paintOnFocus({Text6, Text7});
    m_keys->add({Combo44, MSFlexGrid1}, {Qt::Key_F5}, [this] { newEntry(); });
    m_keys->add({MSFlexGrid1}, {Qt::Key_F2, Qt::Key_PageUp}, [this] { save(); });
    m_keys->add({MSFlexGrid1}, {Qt::Key_F4}, [this] {
        if (MSFlexGrid1->col() == CodeColumn)
            openCodeList();
    });
    m_keys->add({MSFlexGrid1}, {Qt::Key_Insert}, [this] {
        copyCellFromAbove(MSFlexGrid1, {CodeColumn, TextColumn});
    });
    m_keys->add({Combo44, Combo5, MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    connect(MSFlexGrid1, &Grid::cellEdited, this, [this](int row, int col) {
        if (col == CodeColumn && row == MSFlexGrid1->row())
            ValidateQuickEntryAccount(MSFlexGrid1->text(row, col));
    });
    carryColumnsDown(MSFlexGrid1, {DateColumn, OperationColumn});
    connect(b2, &QPushButton::clicked, this, &Form526::newEntry);
    connect(b4, &QPushButton::clicked, this, &Form526::deleteRow);
    connect(command4, &QPushButton::clicked, this, &Form526::save);
    connect(Command1, &QPushButton::clicked, this, &Form526::openImport);
    connect(Command5, &QPushButton::clicked, this, &Form526::chooseImportFile);
    connect(Command6, &QPushButton::clicked, this, &Form526::ExportQuickCashGrid);
    connect(Command2, &QPushButton::clicked, this, &Form526::ImportVouchersFromExcel);
    connect(b8, &QPushButton::clicked, this, [this] { closeScreenLater(this); });
    resize(1100, 650);
    Combo44->setFocus(Qt::OtherFocusReason);
}

QuickCashWork Form526::work() const
{
    return QuickCashWork::of(m_session, now());
}

void Form526::newEntry()
{
    if (m_session.rightNewRecord != 1)
        return;
    startVoucherEntry(MSFlexGrid1, Label9,
                      gridRowOf({formatShortDate(today()), operation::accountIn, {}, {}, {}, {}, {}}));
}

void Form526::ValidateQuickEntryAccount(const QString &code)
{
    resolveRowCode(
        MSFlexGrid1, {},
        [&](const QString &operation) -> std::optional<CardLookup> {
            const QuickParty kind = CounterPartyKind(operation);
            if (kind == QuickParty::None)
                return std::nullopt;
            return ResolveCounterParty(work(), kind, code);
        },
        [](const QString &cardScreen) {
            // A new account card starts as the entry screens start it.
            if (cardScreen == u"Form2"_s)
                ScreenRegistry::instance().show(cardScreen, AccountCardRequest {{}, true, u"190"_s});
            else
                ScreenRegistry::instance().show(cardScreen);
        });
}

void Form526::openCodeList()
{
    const QString operation = MSFlexGrid1->text(MSFlexGrid1->row(), OperationColumn);
    auto take = replyTo<QString>(this, [this](const QString &code) { ValidateQuickEntryAccount(code); });
    switch (CounterPartyKind(operation)) {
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
    case QuickParty::Bank:
        ScreenRegistry::instance().show(u"Form81"_s, {}, take);
        break;
    case QuickParty::None:
        break;
    }
}

void Form526::deleteRow()
{
    removeRowAfterQuestions(MSFlexGrid1);
}

void Form526::save()
{
    const QuickCashWork w = work();
    const QString box = Combo44->currentText(), currency = Combo5->currentText();
    runVoucherSave(MSFlexGrid1, Label9, Combo44, [&](bool confirmed) {
        return SaveQuickCashVouchers(w, box, currency, voucherRows(MSFlexGrid1), confirmed);
    });
}

void Form526::openImport()
{
    if (!StatementPanel::entryUnderWay(Label9))
        return;
    Frame1->setVisible(true);
    Text6->setFocus(Qt::OtherFocusReason);
}

void Form526::chooseImportFile()
{
    if (!services().chooseFile)
        return;
    const QString path = services().chooseFile(u"Excel Dosyası Seç..."_s, QString(), workbookFileFilter());
    if (!path.isEmpty())
        Text6->setText(path);
}

void Form526::ImportVouchersFromExcel()
{
    // Rows imported with no entry under way could be neither edited nor saved.
    if (!StatementPanel::entryUnderWay(Label9))
        return;
    const QuickCashSheetLayout layout {Combo2->currentText(), Combo3->currentText(), Combo4->currentText(),
                                       int(ToMoney(Text7->text()).wholePart())};
    if (!layout.usable())
        return;
    if (!StatementPanel::importConfirmed())
        return;
    const QString path = Text6->text().trimmed();
    const QFileInfo file(path);
    const QString suffix = file.suffix().toLower();
    // A folder is told for what it is when it is opened, as on every screen.
    if (!file.isDir() && (!file.isFile() || (suffix != u"xlsx"_s && suffix != u"xls"_s))) {
        say(u"Excel Dosyası Bulunamadı! ("_s + path + u")"_s, Icon::Critical, warning);
        return;
    }
    const std::unique_ptr<Workbook> book = OpenExcelImport(path);
    if (!book)
        return;
    const QuickCashImport read = readQuickCashSheet(*book, layout, m_session.amountDecimals);
    if (!read.error.isEmpty()) {
        say(read.error, Icon::Critical, warning);
        return;
    }
    setVoucherRows(MSFlexGrid1, read.rows);
    Frame1->setVisible(false);
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form526::ExportQuickCashGrid()
{
    const std::unique_ptr<Workbook> book = OpenExcelTemplate(u"excel_rapor.xlsx"_s, OpenFailureText::Short);
    if (!book)
        return;
    fillQuickCashSheet(*book, Combo44->currentText(), Combo5->currentText(), today(), MSFlexGrid1->headings(),
                       voucherRows(MSFlexGrid1));
    ShowExcelWorkbook(*book);
}

void Form526::closeEvent(QCloseEvent *event)
{
    if (closeLeavingRows(MSFlexGrid1, event))
        QWidget::closeEvent(event);
}

} // namespace zepo::cash
