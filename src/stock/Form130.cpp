#include "stock/Form130.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "stock/production.h"
#include "stock/stock_session.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/money_box.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::stock {

Form130::Form130(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form130"_s);
    setWindowTitle(u"ÜRETİM REÇETESİ"_s);
    applyFormBackColor(this, m_session);
    new QVBoxLayout(this);
    buildHeader();
    buildGrid();
    buildPanels();
    buildKeys();
    resize(980, 600);
    ClearRecipeScreen();
}

void Form130::buildHeader()
{
    auto *outer = static_cast<QVBoxLayout *>(layout());
    auto *bar = new QHBoxLayout;
    const std::tuple<const char *, const char16_t *, const char16_t *> buttons[]
        = {{"Command1", u"bul.ico", u"ara"},       {"Command2", u"yeni.ico", u"yeni"},
           {"Command3", u"duzelt.ico", u"duzelt"}, {"Command4", u"satirsil.ico", u"sil"},
           {"Command5", u"sil.ico", u"iptal"},     {"Command6", u"kaydet.ico", u"kayit"},
           {"Command111", u"uretim.ico", u"uret"}, {"Command7", u"kapat.ico", nullptr}};
    const QStringList tips {u"ARA"_s,           u"YENİ KAYIT"_s, u"DÜZELT"_s,     u"SİL"_s,
                            u"REÇETE İPTALİ"_s, u"KAYDET"_s,     u"ÜRETİM YAP"_s, u"ÇIKIŞ"_s};
    for (int i = 0; i < 8; ++i) {
        const auto &[name, icon, word] = buttons[i];
        QToolButton *b = pictureButton(this, QString::fromLatin1(name), QString::fromUtf16(icon), tips[i]);
        b->setFocusPolicy(Qt::NoFocus);
        const QString command = word ? QString::fromUtf16(word) : QString();
        connect(b, &QToolButton::clicked, this, [this, command] {
            if (command.isEmpty())
                closeScreenLater(this);
            else
                RecipeCommand(command);
        });
        bar->addWidget(b);
        toolbar << b;
    }
    Controls c(this);
    Label1 = c.boldCaption(QString(), u"Label1"_s);
    bar->addWidget(Label1);
    bar->addStretch();
    outer->addLayout(bar);

    Text1 = c.edit(u"Text1"_s);
    Text2 = c.edit(u"Text2"_s);
    paintOnFocus({Text1, Text2});
    QLineEdit **figures[] = {&Text3, &Text4, &Text5, &Text6, &Text7, &Text8, &Text9, &Text10};
    const char *names[] = {"Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9", "Text10"};
    for (int i = 0; i < 8; ++i) {
        *figures[i] = c.readOnly(QString::fromLatin1(names[i]));
        (*figures[i])->setFocusPolicy(Qt::NoFocus);
        (*figures[i])->setAlignment(Qt::AlignRight);
    }
    outer->addLayout(formRows(this,
                              {
                                  {{u"Stok Kodu"_s, Text1}, {u"Stok İsmi"_s, Text2, 3}},
                                  {{u"Toplam Üretilen Miktar"_s, Text3}, {u"Tutar"_s, Text4}},
                                  {{u"Toplam Çıkan Miktar"_s, Text5}, {u"Tutar"_s, Text6}},
                                  {{u"Kalan Miktar"_s, Text7}, {u"Tutar"_s, Text8}},
                                  {{u"Üretim Birim Miktarı"_s, Text9}, {u"Birim Maliyet"_s, Text10}},
                              }));
}

void Form130::buildGrid()
{
    auto *outer = static_cast<QVBoxLayout *>(layout());
    outer->addWidget(new QLabel(u"Ham Madde / Yarı Mamül Listesi"_s, this));
    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setScreenScale(m_session.screenScale);
    MSFlexGrid1->setSortOnHeadingClick(false);
    const int d = m_session.amountDecimals;
    MSFlexGrid1->setColumns({GridColumn(u"Kod"_s, 1200).editing(), GridColumn(u"Stok Adı"_s, 3230).editing(),
                             GridColumn(u"Birim"_s, 1200),
                             GridColumn(u"Adet"_s, 700).ofKind(GridKind::Money, d).editing(),
                             GridColumn(u"Miktar"_s, 1300).ofKind(GridKind::Money, d).editing(),
                             GridColumn(u"Fiyat"_s, 1800).ofKind(GridKind::Money, d).editing(),
                             GridColumn(u"Tutar"_s, 2200).ofKind(GridKind::Money, d).editing()});
    MSFlexGrid1->setAppendsRows(true);
    outer->addWidget(MSFlexGrid1, 1);
    connect(MSFlexGrid1, &Grid::cellEdited, this, &Form130::lineEdited);
}

void Form130::buildPanels()
{
    auto *outer = static_cast<QVBoxLayout *>(layout());
    Controls c(this);
    const int d = m_session.amountDecimals;
    Frame2 = c.panel(u"Frame2"_s);
    Text11 = c.money(u"Text11"_s, 4, Frame2);
    auto *yield = new QHBoxLayout(Frame2);
    yield->addWidget(new QLabel(u"Üretim Birim Miktarı"_s, Frame2));
    yield->addWidget(Text11);
    yield->addStretch();
    Frame2->hide();
    outer->addWidget(Frame2);

    Frame1 = c.panel(u"Frame1"_s, u"ÜRETİM"_s);
    MaskEdBox1 = c.date(u"MaskEdBox1"_s, Frame1);
    Text12 = c.edit(u"Text12"_s, Frame1);
    Text13 = c.money(u"Text13"_s, d, Frame1);
    Text14 = c.money(u"Text14"_s, d, Frame1);
    Text15 = c.money(u"Text15"_s, d, Frame1);
    Text16 = c.money(u"Text16"_s, d, Frame1);
    auto *panel = new QVBoxLayout(Frame1);
    panel->addLayout(formRows(Frame1,
                              {{{u"Tarih"_s, MaskEdBox1}, {u"Fiş No"_s, Text12}},
                               {{u"İşçilik Bedeli"_s, Text13}, {u"Nakliye Bedeli"_s, Text14}},
                               {{u"Üretilen Miktar"_s, Text15}, {u"Üretim Maliyeti"_s, Text16}}}));
    for (QWidget *box : std::initializer_list<QWidget *> {MaskEdBox1, Text12, Text13, Text14, Text15, Text16})
        colourTextOnFocus(box);
    Frame1->hide();
    outer->addWidget(Frame1);
}

void Form130::buildKeys()
{
    KeyTable &k = m_keys;
    const auto close = [this] { closeScreenLater(this); };
    const QList<QWidget *> heads {Text1, Text2, MSFlexGrid1};
    k.add(heads, {Qt::Key_Escape}, close);
    k.add({Text1, MSFlexGrid1}, {Qt::Key_F5}, [this] { StartNewRecipe(); });
    k.add({Text1, MSFlexGrid1}, {Qt::Key_F6}, [this] { StartRecipeEdit(); });
    k.add({Text1, MSFlexGrid1}, {Qt::Key_F8}, [this] { DeleteRecipe(); });
    k.add({Text1, Text2}, {Qt::Key_F4}, [this] {
        Text1->clear();
        pickStock();
    });
    k.add({Text1, Text2}, {Qt::Key_Delete}, [this] { ClearRecipeScreen(); });
    k.add({Text1}, {Qt::Key_Return}, [this] {
        const QString code = Text1->text();
        if (code.isEmpty())
            return;
        Text1->clear();
        LoadRecipe(code);
    });
    k.add({MSFlexGrid1}, {Qt::Key_F4}, [this] { pickStock(); });
    k.add({MSFlexGrid1}, {Qt::Key_F7}, [this] { DeleteRecipeRow(); });
    k.add({MSFlexGrid1}, {Qt::Key_F2, Qt::Key_PageUp}, [this] { SaveRecipe(); });
    // Delete edits the cell while a recipe is typed.
    k.addPassing({MSFlexGrid1}, {Qt::Key_Delete}, [this] {
        if (inMode())
            return false;
        ClearRecipeScreen();
        return true;
    });
    connect(Text1, &QLineEdit::textEdited, this, [this] { m_recipeShown = false; });

    k.add({Text11}, {Qt::Key_Return}, [this] { SaveRecipe(); });
    k.add({Text11}, {Qt::Key_Escape}, [this] {
        Frame2->hide();
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    });

    const QList<QWidget *> panel {MaskEdBox1, Text12, Text13, Text14, Text15, Text16};
    k.setEnterChain(panel);
    k.setArrowChain(panel);
    k.add(panel, {Qt::Key_Escape}, [this] {
        Frame1->hide();
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    });
    k.add({MaskEdBox1}, {Qt::Key_Return}, [this] {
        if (MaskEdBox1->date().isValid())
            m_keys.focusNext(MaskEdBox1);
    });
    k.add({Text15}, {Qt::Key_Return}, [this] { quantityEntered(); });
    k.add({Text16}, {Qt::Key_Return}, [this] { runProduction(); });
}

void Form130::RecipeCommand(const QString &word)
{
    if (word == u"ara"_s)
        pickStock();
    else if (word == u"yeni"_s)
        StartNewRecipe();
    else if (word == u"duzelt"_s)
        StartRecipeEdit();
    else if (word == u"sil"_s)
        DeleteRecipeRow();
    else if (word == u"iptal"_s)
        DeleteRecipe();
    else if (word == u"kayit"_s)
        SaveRecipe();
    else if (word == u"uret"_s)
        openProductionPanel();
}

void Form130::pickStock()
{
    ScreenRegistry::instance().show(
        u"Form187"_s, {}, replyTo<QString>(this, [this](const QString &code) { LoadRecipe(code); }));
}

void Form130::ClearRecipeScreen()
{
    if (inMode())
        return;
    for (QLineEdit *box : {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10})
        box->clear();
    MSFlexGrid1->clear();
    MSFlexGrid1->setEditable(false);
    m_shownNumber = 0;
    m_recipeTotal = Money();
    m_recipeBase = Money();
    m_recipeShown = false;
    Label1->hide();
    Text1->setFocus(Qt::OtherFocusReason);
}

void Form130::LoadRecipe(const QString &code)
{
    const RecipeCard card = readRecipeCard(m_session.firmConnection, code);
    if (!card.error.isEmpty())
        say(u"Stok Kartı Okunamadı!\n"_s + card.error, Icon::Critical, u"Uyarı"_s);
    if (!card.found) {
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!Text1->text().isEmpty()) {
        if (inMode())
            addComponent(code);
        // A product shown in browse mode ignores the pick.
        return;
    }
    if (!m_editMode)
        ClearRecipeScreen();
    const int d = m_session.amountDecimals;
    Text1->setText(card.code);
    Text2->setText(card.name);
    const Money figures[]
        = {card.inQuantity, card.inValue, card.outQuantity, card.outValue, card.leftQuantity, card.leftValue};
    QLineEdit *boxes[] = {Text3, Text4, Text5, Text6, Text7, Text8};
    for (int i = 0; i < 6; ++i)
        boxes[i]->setText(figures[i].format(d));
    if (m_newMode && !m_editMode) {
        MSFlexGrid1->setRows({GridRow()});
    } else if (!m_editMode) {
        m_recipeShown = true;
        QString error;
        const Recipe recipe = stock::LoadRecipe(m_session.firmConnection, card.code, &error);
        if (!error.isEmpty())
            say(u"Reçete Okunamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
        QList<GridRow> rows;
        for (const RecipeLine &l : recipe.lines)
            rows << GridRow {l.code,
                             l.name,
                             l.unit,
                             GridCell::money(l.ratio, d),
                             GridCell::money(l.amount, d),
                             GridCell::money(l.price, d),
                             GridCell::money(l.value, d)};
        MSFlexGrid1->setRows(std::move(rows));
        m_shownNumber = recipe.number;
        m_recipeTotal = recipe.value;
        m_recipeBase = recipe.baseQuantity;
        Text9->setText(recipe.baseText);
        Text10->setText(recipe.value.format(d));
    }
    MSFlexGrid1->setEditable(inMode());
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    MSFlexGrid1->setCol(Code);
}

void Form130::addComponent(const QString &code)
{
    const RecipeCard card = readRecipeCard(m_session.firmConnection, code);
    Grid *g = MSFlexGrid1;
    if (!g->hasDataRows())
        g->addRow(GridRow());
    const int row = std::max(1, g->row());
    const int d = m_session.amountDecimals;
    m_writing = true;
    g->setText(row, Code, card.found ? card.code : code);
    g->setText(row, Name, card.name);
    g->setText(row, Unit, card.unit);
    g->setCell(row, Ratio, GridCell::money(Money(), d));
    g->setCell(row, Amount, GridCell::money(Money(), d));
    g->setCell(row, Price, GridCell::money(card.price1, d));
    g->setCell(row, Value, GridCell::money(Money(), d));
    m_writing = false;
    g->setRow(row);
    g->setCol(Ratio);
    recalcTotal();
}

void Form130::lineEdited(int row, int col)
{
    if (m_writing || !inMode())
        return;
    if (col == Code) {
        // After the grid has moved on from the closed editor: the item decides the next cell.
        QMetaObject::invokeMethod(
            this, [this, row] { addComponent(MSFlexGrid1->text(row, Code)); }, Qt::QueuedConnection);
        return;
    }
    if (col < Ratio)
        return;
    // What is typed into the value gives way to quantity × price.
    const auto money
        = [&](int c) { return Money::fromVariant(MSFlexGrid1->value(row, c)).value_or(Money()); };
    m_writing = true;
    MSFlexGrid1->setCell(row, Value, GridCell::money(money(Ratio) * money(Price), m_session.amountDecimals));
    m_writing = false;
    recalcTotal();
}

void Form130::recalcTotal()
{
    Money total;
    for (int row = 1; row < MSFlexGrid1->rows(); ++row)
        total += Money::fromVariant(MSFlexGrid1->value(row, Value)).value_or(Money());
    Text10->setText(total.format(m_session.amountDecimals));
}

void Form130::StartNewRecipe()
{
    if (m_session.rightNewRecord != 1)
        return;
    ClearRecipeScreen();
    Label1->setText(u"YENİ REÇETE"_s);
    Label1->show();
    m_newMode = true;
    MSFlexGrid1->setEditable(true);
}

void Form130::StartRecipeEdit()
{
    if (!m_recipeShown || m_session.rightEdit != 1 || m_session.firmLocked == 1)
        return;
    Label1->setText(u"DÜZELTME BÖLÜMÜ"_s);
    Label1->show();
    m_editMode = true;
    MSFlexGrid1->setEditable(true);
    Text1->setFocus(Qt::OtherFocusReason);
}

void Form130::DeleteRecipeRow()
{
    Grid *g = MSFlexGrid1;
    if (!inMode() || g->rows() < 3 || m_session.firmLocked == 1)
        return;
    if (!askYes(u"SEÇİLEN SATIR SİLİNECEKTİR ONAYLIYOR MUSUNUZ?"_s, Answer::No, Icon::Warning, u"UYARI"_s))
        return;
    g->removeRow(std::max(1, g->row()));
    g->setCol(Code);
    recalcTotal();
    g->setFocus(Qt::OtherFocusReason);
}

void Form130::DeleteRecipe()
{
    if (m_newMode || !(m_recipeShown || m_editMode))
        return;
    if (stock::DeleteRecipe(stockSessionOf(m_session), m_shownNumber) != RecipeDeleteOutcome::Deleted)
        return;
    m_shownNumber = 0;
    ClearRecipeScreen();
}

void Form130::SaveRecipe()
{
    if (!amountsReadable(this))
        return;
    Grid *g = MSFlexGrid1;
    if (!inMode() || !g->hasDataRows() || m_session.firmLocked == 1)
        return;
    if (Frame2->isHidden()) {
        Text11->clearValue();
        Frame2->show();
        Text11->setFocus(Qt::OtherFocusReason);
        return;
    }
    QList<RecipeLine> lines;
    const auto money = [&](int row, int c) { return Money::fromVariant(g->value(row, c)).value_or(Money()); };
    for (int row = 1; row < g->rows(); ++row)
        lines << RecipeLine {g->text(row, Code), g->text(row, Name), g->text(row, Unit), money(row, Ratio),
                             money(row, Price),  money(row, Value),  money(row, Amount)};
    QString error;
    // An edit replaces its own rows, with or without the delete right.
    const qint64 number
        = stock::SaveRecipe(stockSessionOf(m_session), Text1->text(), Text11->value().toPlainString(), lines,
                            m_editMode ? m_shownNumber : 0, &error);
    if (number == 0) {
        say(u"Reçete Kaydedilemedi!\n"_s + error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    Frame2->hide();
    m_newMode = m_editMode = false;
    const QString product = Text1->text();
    ClearRecipeScreen();
    LoadRecipe(product);
}

void Form130::openProductionPanel()
{
    MaskEdBox1->setDate(today());
    Frame1->show();
    MaskEdBox1->setFocus(Qt::OtherFocusReason);
}

void Form130::quantityEntered()
{
    if (Text15->value().isZero())
        Text15->setValue(Money::fromInt(1));
    Text16->setValue(ProposeProductionCost(m_recipeTotal, Text15->value(), Text13->value(), Text14->value(),
                                           m_recipeBase));
    Text16->setFocus(Qt::OtherFocusReason);
}

void Form130::runProduction()
{
    if (!amountsReadable(this))
        return;
    // Without a recipe on the screen there is nothing to make the product from.
    if (m_shownNumber == 0 || Text15->value() <= Money())
        return;
    if (!MaskEdBox1->date().isValid()) {
        MaskEdBox1->setFocus(Qt::OtherFocusReason);
        return;
    }
    ProductionRun run;
    run.recipeNo = m_shownNumber;
    run.date = MaskEdBox1->date();
    run.voucher = Text12->text();
    run.labour = Text13->value();
    run.freight = Text14->value();
    run.quantity = Text15->value();
    run.cost = Text16->value();
    const ProductionResult result = RunProduction(stockSessionOf(m_session), run);
    if (result.outcome == ProductionResult::Outcome::Failed)
        say(u"Üretim Kaydedilemedi!\n"_s + result.error, Icon::Critical, u"Uyarı"_s);
    if (result.outcome != ProductionResult::Outcome::Posted)
        return;
    Frame1->hide();
    const QString product = Text1->text();
    ClearRecipeScreen();
    LoadRecipe(product);
}

} // namespace zepo::stock
