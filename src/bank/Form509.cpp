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

// The operation cell is chosen from the grid's operations.
class OperationDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *box = new QComboBox(parent);
        box->addItems(quickOperations());
        return box;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *box = static_cast<QComboBox *>(editor);
        box->setCurrentIndex(std::max(0, int(box->findText(index.data().toString()))));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        model->setData(index, static_cast<QComboBox *>(editor)->currentText());
    }
};

GridRow rowOf(const QuickVoucher &v)
{
    return GridRow {v.date, v.operation, v.slipNumber, v.code, v.name, v.text, v.amount};
}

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
    MSFlexGrid1->setItemDelegateForColumn(OperationColumn, new OperationDelegate(MSFlexGrid1));
    outer->addWidget(MSFlexGrid1, 1);

    Frame1 = named(new QGroupBox(u"Excel Dosya Verileri"_s, this), u"Frame1"_s);
    Text6 = c.edit(u"Text6"_s, Frame1);
    Text7 = c.edit(u"Text7"_s, Frame1);
    Text7->setText(u"2"_s);
    Combo2 = c.combo(u"Combo2"_s, false, Frame1);
    Combo3 = c.combo(u"Combo3"_s, false, Frame1);
    Combo4 = c.combo(u"Combo4"_s, false, Frame1);
    for (QComboBox *box : {Combo2, Combo3, Combo4}) {
        box->addItems({u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s});
        box->setCurrentIndex(-1);
    }
    Command2 = named(new QPushButton(u"EXCEL'DEN VERİ AL"_s, Frame1), u"Command2"_s);
    Command3 = named(new QPushButton(u"İPTAL"_s, Frame1), u"Command3"_s);
    auto *frame = new QVBoxLayout(Frame1);
    frame->addLayout(formRows(
        Frame1,
        {{{u"Excel Dosya Adresi"_s, Text6}},
         {{u"Tarih"_s, Combo2}, {u"Açıklama"_s, Combo3}, {u"Tutar"_s, Combo4}, {u"Satır"_s, Text7}}}));
    frame->addLayout(buttonRow(nullptr, {Command2, Command3}));
    Frame1->setVisible(false);
    outer->addWidget(Frame1);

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
        const int r = MSFlexGrid1->row(), col = MSFlexGrid1->col();
        if ((col == CodeColumn || col == TextColumn) && r > 1)
            MSFlexGrid1->setText(r, col, MSFlexGrid1->text(r - 1, col));
    });
    m_keys->add({Text1, MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    connect(MSFlexGrid1, &Grid::cellEdited, this, [this](int row, int col) {
        if (col == CodeColumn && row == MSFlexGrid1->row())
            ValidateQuickEntryAccount(MSFlexGrid1->text(row, col));
    });
    // A row added below the last one carries its date and operation.
    connect(MSFlexGrid1->gridModel(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) {
                for (int r = std::max(first, 1) + 1; r <= last + 1; ++r)
                    for (int col : {int(DateColumn), int(OperationColumn)})
                        if (MSFlexGrid1->text(r, col).isEmpty())
                            MSFlexGrid1->setText(r, col, MSFlexGrid1->text(r - 1, col));
            });
    connect(b2, &QPushButton::clicked, this, &Form509::newEntry);
    connect(b4, &QPushButton::clicked, this, &Form509::deleteRow);
    connect(command4, &QPushButton::clicked, this, &Form509::save);
    connect(Command1, &QPushButton::clicked, this, &Form509::openImport);
    connect(Command6, &QPushButton::clicked, this, &Form509::ExportQuickBankGrid);
    connect(Command2, &QPushButton::clicked, this, &Form509::ImportVouchersFromExcel);
    connect(Command3, &QPushButton::clicked, Frame1, &QWidget::hide);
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
    if (MSFlexGrid1->hasDataRows()) {
        say(u"Önce Ekranı Kaydedin!"_s, Icon::Critical, warning);
        return;
    }
    setRows({{formatShortDate(today()), quick::accountIn, {}, {}, {}, {}, {}}});
    Label9->setVisible(true);
    MSFlexGrid1->setEditable(true);
    MSFlexGrid1->setAppendsRows(true);
    MSFlexGrid1->setRow(1);
    MSFlexGrid1->setCol(DateColumn);
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form509::setRows(const QList<QuickVoucher> &rows)
{
    QList<GridRow> out;
    for (const QuickVoucher &v : rows)
        out << rowOf(v);
    MSFlexGrid1->setRows(std::move(out));
}

QList<QuickVoucher> Form509::vouchers() const
{
    QList<QuickVoucher> out;
    for (int r = 1; r < MSFlexGrid1->rows(); ++r) {
        auto t = [&](int col) { return MSFlexGrid1->text(r, col); };
        out << QuickVoucher {t(DateColumn), t(OperationColumn), t(SlipColumn),  t(CodeColumn),
                             t(NameColumn), t(TextColumn),      t(AmountColumn)};
    }
    return out;
}

void Form509::ValidateQuickEntryAccount(const QString &code)
{
    const int r = MSFlexGrid1->row();
    if (r < 1 || r >= MSFlexGrid1->rows())
        return;
    const QString operation = MSFlexGrid1->text(r, OperationColumn);
    if (partyOf(operation) == QuickParty::None) {
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QuickCodeLookup found = lookUpQuickCode(work(), operation, code);
    if (!found.error.isEmpty()) {
        say(u"Kart Okunamadı!\n"_s + found.error, Icon::Critical, warning);
        return;
    }
    if (!found.found) {
        MSFlexGrid1->setText(r, NameColumn, QString());
        if (!askYes(found.question, Answer::No, Icon::Warning, u"MESAJ"_s))
            return;
        if (found.cardScreen == u"Form2"_s)
            ScreenRegistry::instance().show(found.cardScreen, AccountCardRequest {{}, true, u"190"_s});
        else
            ScreenRegistry::instance().show(found.cardScreen);
        return;
    }
    MSFlexGrid1->setText(r, CodeColumn, found.code);
    MSFlexGrid1->setText(r, NameColumn, found.name);
    MSFlexGrid1->setCol(TextColumn);
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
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
    if (!MSFlexGrid1->hasDataRows())
        return;
    for (int i = 0; i < 3; ++i)
        if (!askYes(u"Seçilen Satır Silinecektir! Devam Etmek İstiyor Musunuz?"_s, Answer::No, Icon::Warning,
                    warning))
            return;
    MSFlexGrid1->removeRow(std::max(1, MSFlexGrid1->row()));
}

void Form509::save()
{
    if (!Label9->isVisible())
        return;
    const BankWork w = work();
    QuickSaveResult r = SaveQuickBankVouchers(w, Text1->text().trimmed(), vouchers(), false);
    if (r.kind == QuickSaveResult::Kind::Ask) {
        if (!askYes(r.message, Answer::No, Icon::Warning, u"Mesaj"_s))
            return;
        r = SaveQuickBankVouchers(w, Text1->text().trimmed(), vouchers(), true);
    }
    switch (r.kind) {
    case QuickSaveResult::Kind::Saved:
        Label9->setVisible(false);
        MSFlexGrid1->clear();
        MSFlexGrid1->setEditable(false);
        Text1->setFocus(Qt::OtherFocusReason);
        say(r.message, Icon::Information, u"Ok"_s);
        break;
    case QuickSaveResult::Kind::Refused:
    case QuickSaveResult::Kind::Failed:
        say(r.message, r.icon == Icon::None ? Icon::Warning : r.icon, warning);
        if (r.row >= 0) {
            MSFlexGrid1->setRow(r.row + 1);
            MSFlexGrid1->setCol(r.column);
            MSFlexGrid1->setFocus(Qt::OtherFocusReason);
        } else {
            Text1->setFocus(Qt::OtherFocusReason);
        }
        break;
    default:
        break;
    }
}

void Form509::openImport()
{
    if (!Label9->isVisible()) {
        say(u"Yeni Kayda Başlayın"_s, Icon::Critical, QString());
        return;
    }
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
    for (int i = 0; i < 3; ++i)
        if (!askYes(u"Önceden Ayarlanmış Excel Dosyasından Banka Hareketleri Alınacaktır!!! \n"
                    "Devam Etmek İstiyor Musunuz?"_s,
                    Answer::No, Icon::Warning, warning))
            return;
    const std::unique_ptr<Workbook> book = OpenExcelImport(Text6->text().trimmed());
    if (!book)
        return;
    QList<QuickVoucher> rows;
    for (int r = first;; ++r) {
        const std::optional<QuickVoucher> v = voucherFromSheet(
            book->cell(r, date), book->cell(r, text), book->cell(r, amount), m_session.amountDecimals);
        if (!v)
            break;
        rows << *v;
    }
    setRows(rows);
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
    for (const QuickVoucher &v : vouchers())
        if (!v.date.isEmpty() && !v.amount.isEmpty())
            rows << rowOf(v);
    writeRows(*book, 5, 1, rows);
    ShowExcelWorkbook(*book);
}

void Form509::closeEvent(QCloseEvent *event)
{
    if (MSFlexGrid1->hasDataRows()
        && !askYes(u"Ekrandaki Verileri Kaydetmeden Sayfadan Çıkacaksınız! Devam Etmek İstiyor Musunuz?"_s,
                   Answer::No, Icon::Warning, warning)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace zepo::bank
