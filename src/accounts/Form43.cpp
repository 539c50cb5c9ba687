#include "accounts/Form43.h"

#include "accounts/requests.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "ui/date_box.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/money_box.h"
#include "ui/screen_activation.h"
#include "ui/screen_style.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::accounts {

using namespace installments;

namespace {

enum GoodsColumn { Code, Name, Quantity, Price, Discount, Vat, Amount };
constexpr int amountColumn = 2; // of the plan grid

const QColor typingColour(255, 192, 192);
const QColor fixedColour(255, 255, 128);

QString longDate(const QDate &date)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(date, QLocale::LongFormat);
}

MoneyBox *shownAmount(QWidget *parent, const QString &name, int decimals)
{
    auto *box = named(new MoneyBox(parent, decimals), name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

bool emptyLine(const GoodsLine &l)
{
    return l.stockCode.isEmpty() && l.stockName.isEmpty();
}

} // namespace

Form43::Form43(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Form43"_s);
    setWindowTitle(u"TAKSİT"_s);
    build();
    declareKeys();
    new ScreenActivation(this, [this] { activated(); });
    m_lines = {GoodsLine()};
    showLines();
    showPlan();
}

void Form43::buildBoxes()
{
    const int decimals = m_session.amountDecimals;
    const Controls c(this);
    MaskEdBox1 = c.date(u"MaskEdBox1"_s);
    Text2 = c.edit(u"Text2"_s);
    Label4 = c.boldCaption(u"DÜZELTME BÖLÜMÜ"_s, u"Label4"_s);
    Label4->setStyleSheet(u"color: rgb(192, 0, 0);"_s);
    Label4->hide();

    Text3 = c.money(u"Text3"_s, decimals);
    Text3->setAllowsNegative(false);
    Text12 = formattedTwin(Text3, u"Text12"_s);
    Text13 = c.money(u"Text13"_s, 4);
    Text13->setShowsPlain(true);
    Text13->setAllowsNegative(false);
    MaskEdBox2 = c.date(u"MaskEdBox2"_s);
    Text17 = c.edit(u"Text17"_s);
    Text18 = shownAmount(this, u"Text18"_s, decimals);
    Text19 = shownAmount(this, u"Text19"_s, decimals);
    Text20 = shownAmount(this, u"Text20"_s, decimals);
    Text8 = shownAmount(this, u"Text8"_s, decimals);
    paintOnFocus({MaskEdBox1, Text2, Text13, MaskEdBox2, Text17});

    Frame3 = c.panel(u"Frame3"_s, u"TAKSİT ARALIĞI"_s);
    Command11 = named(new QPushButton(u"1  AYLIK"_s, Frame3), u"Command11"_s);
    Command12 = named(new QPushButton(u"3  AYLIK"_s, Frame3), u"Command12"_s);
    for (QPushButton *b : {Command11, Command12})
        b->setStyleSheet(u"QPushButton:focus { background-color: rgb(255, 128, 0); }"_s);
    buttonRow(Frame3, {Command11, Command12});
    connect(Command11, &QPushButton::clicked, this, [this] { chooseInterval(30); });
    connect(Command12, &QPushButton::clicked, this, [this] { chooseInterval(90); });

    const int twoPlaces = 2;
    MSFlexGrid2 = named(new Grid(this), u"MSFlexGrid2"_s);
    MSFlexGrid2->setColumns({GridColumn(u"Kod"_s, 800).editing(), GridColumn(u"Stok İsmi"_s, 1760),
                             GridColumn(u"Miktar"_s, 700).ofKind(GridKind::Number, twoPlaces).editing(),
                             GridColumn(u"Fiyat"_s, 1300).ofKind(GridKind::Money, decimals).editing(),
                             GridColumn(u"İsk"_s, 500).ofKind(GridKind::Number, twoPlaces).editing(),
                             GridColumn(u"Kdv"_s, 500).ofKind(GridKind::Number, twoPlaces).editing(),
                             GridColumn(u"Tutar"_s, 1600).ofKind(GridKind::Money, decimals).editing()});
    MSFlexGrid2->setEditable(true);
    MSFlexGrid2->setSortOnHeadingClick(false);
    connect(MSFlexGrid2, &Grid::cellEdited, this, &Form43::goodsEdited);

    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setColumns({GridColumn(u"Taksit"_s, 1800),
                             GridColumn(u"Tarih"_s, 6650).aligned(Qt::AlignLeft),
                             GridColumn(u"Tutar"_s, 2600).aligned(Qt::AlignRight)});
    MSFlexGrid1->setSortOnHeadingClick(false);
    Text11 = named(new QLineEdit(MSFlexGrid1->viewport()), u"Text11"_s);
    Text11->setAccessibleName(u"Tutar"_s);
    holdToAmountRule(Text11, decimals);
    Text11->hide();
    connect(Text11, &QLineEdit::textEdited, this, [this, decimals] {
        MSFlexGrid1->setText(MSFlexGrid1->row(), amountColumn, typedAmount(Text11).format(decimals));
    });
}

void Form43::build()
{
    buildBoxes();
    auto *bar = new QHBoxLayout;
    struct Picture
    {
        const char16_t *name, *icon, *tip, *word;
    };
    static const Picture pictures[] = {
        {u"b1", u"kaydet.ico", u"Kaydet", u"kayit"},
        {u"b2", u"sil.ico", u"İade", u"sil"},
        {u"b3", u"bul.ico", u"Stok Bul", u"ara"},
        {u"b4", u"kapat.ico", u"Kapat", u"cik"},
    };
    for (const Picture &p : pictures) {
        QToolButton *b = pictureButton(this, QString::fromUtf16(p.name), QString::fromUtf16(p.icon),
                                       QString::fromUtf16(p.tip));
        b->setFocusPolicy(Qt::NoFocus);
        const QString word = QString::fromUtf16(p.word);
        connect(b, &QToolButton::clicked, this, [this, word] { runWord(word); });
        bar->addWidget(b);
    }
    bar->addStretch();
    bar->addWidget(Label4);

    auto *head = formRows(this, {{{u"Tarih"_s, MaskEdBox1}, {u"Fiş No"_s, Text2}}});

    auto *goods = new QGroupBox(u"Satılan Ürünler"_s, this);
    (new QVBoxLayout(goods))->addWidget(MSFlexGrid2);

    auto *percent = inOne(this, {Text13, new QLabel(u"%"_s, this)});
    auto *sums = formRows(this,
                          {{{u"Peşinat"_s, inOne(this, {Text12, Text3})}, {u"Vadesiz Tutar"_s, Text18}},
                           {{u"Vade Farkı"_s, percent}, {u"Vade Farkı"_s, Text20}},
                           {{u"İlk Ödeme Tarihi"_s, MaskEdBox2}, {u"Vadeli Tutar"_s, Text19}},
                           {{u"Taksit Sayısı"_s, Text17}, {u"Toplam Taksit"_s, Text8}}});

    auto *main = new QVBoxLayout(this);
    main->addLayout(bar);
    main->addLayout(head);
    main->addWidget(goods, 3);
    main->addLayout(sums);
    main->addWidget(Frame3);
    main->addWidget(MSFlexGrid1, 2);
    resize(780, 660);
}

void Form43::declareKeys()
{
    const KeyTable::Keys enter {Qt::Key_Return};
    const KeyTable::Keys esc {Qt::Key_Escape};
    m_keys->add({MaskEdBox1, Text2, Text3, Text13, MaskEdBox2, Text17, Command11, Command12, MSFlexGrid1},
                esc, [this] { closeScreenLater(this); });
    m_keys->add({MaskEdBox1}, enter, [this] {
        if (MaskEdBox1->date().isValid())
            Text2->setFocus();
    });
    m_keys->add({Text2}, enter, [this] { receiptEntered(); });

    // Keys the open cell editor lets through reach the grid too; those stay the editor's.
    const auto onGrid = [this] { return QApplication::focusWidget() == MSFlexGrid2; };
    m_keys->addPassing({MSFlexGrid2}, esc, [this, onGrid] {
        if (!onGrid())
            return false;
        askClose(u"KAYDETMEDEN ÇIKMAK İSTİYOR MUSUNUZ ?"_s, u"UYARI"_s);
        return true;
    });
    m_keys->add({MSFlexGrid2}, {Qt::Key_F4}, [this] { openStockList(); });
    m_keys->add({MSFlexGrid2}, {Qt::Key_F7}, [this] { returnLine(); });
    m_keys->add({MSFlexGrid2}, {Qt::Key_PageUp}, [this] { Text3->setFocus(); });
    // Enter on the amount of a line ends it, typed or not; elsewhere the grid moves on.
    m_keys->addPassing({MSFlexGrid2}, enter, [this, onGrid] {
        if (!onGrid() || MSFlexGrid2->col() != Amount)
            return false;
        finishLine(MSFlexGrid2->row());
        return true;
    });

    m_keys->add({Text3}, enter, [this] {
        if (downPaymentEntered())
            Text13->setFocus();
    });
    m_keys->add({Text13}, enter, [this] { rateEntered(); });
    m_keys->add({MaskEdBox2}, enter, [this] { firstDueEntered(); });
    m_keys->add({Command11}, enter, [this] { chooseInterval(30); });
    m_keys->add({Command12}, enter, [this] { chooseInterval(90); });
    m_keys->add({Command11, Command12}, {Qt::Key_Left, Qt::Key_Right},
                [this] { (Command11->hasFocus() ? Command12 : Command11)->setFocus(); });
    m_keys->add({Text17}, enter, [this] { countEntered(); });
    m_keys->add({MSFlexGrid1}, {Qt::Key_Delete}, [this] { planDelete(); });
    m_keys->add({MSFlexGrid1}, {Qt::Key_F2, Qt::Key_PageUp}, [this] { save(); });
    m_keys->add({Text11}, enter, [this] { planAmountEntered(); });
    m_keys->add({Text11}, esc, [this] {
        Text11->hide();
        showPlanAmounts();
        MSFlexGrid1->setFocus();
    });
}

void Form43::applyArguments(const ScreenArgs &arguments)
{
    if (const auto *r = requestOf<EntryRequest>(arguments)) {
        startSale(r->accountCode, r->accountTitle);
        MaskEdBox1->setDate(today());
        MaskEdBox1->setFocus();
    } else if (const auto *r = requestOf<InstallmentCorrectionRequest>(arguments)) {
        startSale(r->accountCode, r->accountTitle);
        loadCorrection(r->sale);
    }
}

// A fresh screen for the account: nothing of an earlier sale stays.
void Form43::startSale(const QString &code, const QString &title)
{
    m_account = EntryAccount();
    m_account.code = code;
    m_account.title = title;
    const NamedRow card = m_session.sharedConnection.selectRow(u"musteri"_s, {{u"musterino"_s, code}},
                                                               {u"firmaismi"_s, u"adsoyad"_s});
    if (card.found) {
        m_account.title = card.value(u"firmaismi"_s).toString();
        m_account.contactName = card.value(u"adsoyad"_s).toString();
    }
    m_correcting = false;
    m_sale = 0;
    Label4->hide();
    m_lines = {GoodsLine()};
    m_returns.clear();
    m_plan.clear();
    m_typed.reset();
    m_subtotal = m_downPayment = m_creditAmount = Money();
    m_interval = 0;
    MaskEdBox1->setDate(QDate());
    MaskEdBox2->setDate(QDate());
    Text2->clear();
    Text17->clear();
    for (MoneyBox *b : {Text3, Text13, Text18, Text19, Text20, Text8})
        b->setValue(Money());
    Frame3->hide();
    showLines();
    showPlan();
}

void Form43::activated()
{
    // Coming back from the stock list is no new start: the typed amounts keep their marks.
    if (std::exchange(m_stockListOpen, false))
        return;
    m_typed.reset();
    if (!MaskEdBox1->date().isValid())
        MaskEdBox1->setDate(today());
}

void Form43::loadCorrection(qint64 sale)
{
    m_correcting = true;
    m_sale = sale;
    Label4->show();
    SaleHeader header;
    bool found = false;
    QList<PlanEntry> plan;
    QList<GoodsLine> lines;
    QString e = LoadSaleHeader(m_session.firmConnection, sale, &header, &plan, &found);
    if (e.isEmpty() && found)
        e = LoadSaleLines(m_session.sharedConnection, m_session.firmConnection, sale, m_account.code, &lines);
    if (!e.isEmpty()) {
        say(u"Kayıt Okunamadı!"_s, Icon::Critical, u"Uyarı"_s);
        return;
    }
    if (!found)
        return;
    m_plan = plan;
    m_lines = lines.isEmpty() ? QList<GoodsLine> {GoodsLine()} : lines;
    MaskEdBox1->setDate(header.date);
    Text2->setText(header.receipt);
    Text13->setValue(header.rate);
    Text3->setValue(header.downPayment);
    MaskEdBox2->setDate(header.firstDue);
    Text17->setText(QString::number(header.installments));
    m_interval = header.interval;
    m_subtotal = header.cashTotal;
    Text18->setValue(header.cashTotal);
    Text19->setValue(header.total);
    Text20->setValue(header.interest);
    m_downPayment = header.downPayment;
    m_creditAmount = header.total - header.downPayment;
    Text8->setValue(m_creditAmount);
    showLines();
    showPlan();
    MSFlexGrid2->setFocus();
    MSFlexGrid2->setRow(1);
    MSFlexGrid2->setCol(Code);
}

static GridRow rowOf(const GoodsLine &l, int decimals)
{
    if (emptyLine(l))
        return GridRow(QStringList(Amount + 1, QString()));
    const auto number
        = [](Money v) { return GridCell(v.rounded(2).toPlainString(), QVariant::fromValue(v)); };
    // A loaded line shows what was saved for it; a line being entered quantity x price.
    const Money shown = l.loadedPlace > 0 ? l.total : l.gross;
    return GridRow({l.stockCode, l.stockName, number(l.quantity), GridCell::money(l.price, decimals),
                    number(l.discount), number(l.vat), GridCell::money(shown, decimals)});
}

void Form43::showLines()
{
    QList<GridRow> rows;
    rows.reserve(m_lines.size());
    for (const GoodsLine &l : std::as_const(m_lines))
        rows << rowOf(l, m_session.amountDecimals);
    const int row = MSFlexGrid2->row(), col = MSFlexGrid2->col();
    MSFlexGrid2->setRows(rows);
    if (row > 0 && row < MSFlexGrid2->rows()) {
        MSFlexGrid2->setRow(row);
        MSFlexGrid2->setCol(col);
    }
}

void Form43::showLine(int row)
{
    const GridRow cells = rowOf(m_lines.at(row - 1), m_session.amountDecimals);
    for (int c = Code; c <= Amount; ++c)
        MSFlexGrid2->setCell(row, c, cells.cell(c));
}

// A cell's edit is taken once its editor has closed and the grid has moved on: changing rows
// while the editor still commits would pull the grid out from under it.
void Form43::goodsEdited(int row, int col)
{
    const QVariant value = MSFlexGrid2->value(row, col);
    const QString text = MSFlexGrid2->text(row, col).trimmed();
    QTimer::singleShot(0, this, [this, row, col, value, text] { applyEdit(row, col, value, text); });
}

void Form43::applyEdit(int row, int col, const QVariant &value, const QString &text)
{
    if (row < 1 || row > m_lines.size())
        return;
    GoodsLine &line = m_lines[row - 1];
    const Money number = Money::fromVariant(value).value_or(Money());
    switch (col) {
    case Code:
        if (!text.isEmpty())
            addItem(row, text);
        return;
    case Quantity:
        line.quantity = number;
        RecordQuantityChange(line, &m_returns);
        break;
    case Price:
        line.price = number;
        break;
    case Discount:
        line.discount = number;
        break;
    case Vat:
        line.vat = number;
        break;
    case Amount:
        SetLineAmount(&line, number);
        break;
    default:
        return;
    }
    goodsChanged();
    if (col == Amount)
        finishLine(row);
}

// The line is done: the cursor goes to the code of the next line, a new one after the last.
void Form43::finishLine(int row)
{
    if (row < 1 || row > m_lines.size())
        return;
    if (row == m_lines.size()) {
        m_lines << GoodsLine();
        MSFlexGrid2->addRow(rowOf(m_lines.last(), m_session.amountDecimals));
    }
    MSFlexGrid2->setRow(row + 1);
    MSFlexGrid2->setCol(Code);
}

void Form43::addItem(int row, const QString &code)
{
    if (row < 1 || row > m_lines.size())
        row = int(m_lines.size());
    // A line of the sale under correction stays what was sold: an item coming onto it goes on a
    // line of its own (written over, the line would leave the sale without being taken back).
    const bool ownLine = m_lines.at(row - 1).loadedPlace > 0;
    GoodsLine line = ownLine ? GoodsLine() : m_lines.at(row - 1);
    bool found = false;
    if (const QString e = AddSaleLine(m_session.firmConnection, code, &line, &found); !e.isEmpty()) {
        say(u"Kayıt Okunamadı!"_s, Icon::Critical, u"Uyarı"_s);
        return;
    }
    if (!found) {
        MSFlexGrid2->setRow(row);
        MSFlexGrid2->setCol(Code);
        return;
    }
    if (ownLine) {
        m_lines << line;
        MSFlexGrid2->addRow(rowOf(line, m_session.amountDecimals));
        row = int(m_lines.size());
    } else {
        m_lines[row - 1] = line;
    }
    goodsChanged();
    MSFlexGrid2->setFocus();
    MSFlexGrid2->setRow(row);
    MSFlexGrid2->setCol(Quantity);
}

void Form43::returnLine()
{
    const int index = MSFlexGrid2->row() - 1;
    if (!CanReturnLine(m_lines, index, m_correcting))
        return;
    if (!askYes(u"SEÇİLEN MAL İADE ALINACAKTIR! ONAYLIYOR MUSUNUZ?"_s, Answer::No, Icon::Warning, u"UYARI"_s))
        return;
    ReturnLine(&m_lines, &m_returns, index);
    MSFlexGrid2->removeRow(index + 1);
    goodsChanged();
    MSFlexGrid2->setFocus();
}

// The goods changed: every line and the subtotal again; a correction follows with its totals and
// plan at once.
void Form43::goodsChanged()
{
    m_subtotal = RecalcSaleTotals(&m_lines);
    Text18->setValue(m_subtotal);
    for (int row = 1; row <= m_lines.size(); ++row)
        showLine(row);
    if (!m_correcting)
        return;
    m_downPayment = Text3->value();
    applyTotals();
    rebuildPlan();
}

void Form43::openStockList()
{
    m_stockListOpen = true;
    ScreenRegistry::instance().show(u"Form187"_s, {}, replyTo<QString>(this, [this](const QString &code) {
                                        addItem(MSFlexGrid2->row(), code);
                                    }));
}

void Form43::receiptEntered()
{
    if (Text2->text().trimmed().isEmpty())
        Text2->setText(u"0"_s);
    MSFlexGrid2->setFocus();
    MSFlexGrid2->setRow(1);
    MSFlexGrid2->setCol(Code);
}

bool Form43::downPaymentEntered()
{
    if (!Text3->isReadable())
        Text3->setValue(Money());
    if (!DownPaymentAccepted(Text3->value(), m_subtotal)) {
        say(u"PEŞİNAT VADESİZ TUTARDAN BÜYÜK OLAMAZ!"_s, Icon::Warning, u"UYARI"_s);
        Text3->setFocus();
        return false;
    }
    m_downPayment = Text3->value();
    Text8->setValue(m_subtotal - m_downPayment);
    return true;
}

void Form43::applyTotals()
{
    if (!Text13->isReadable())
        Text13->setValue(Money());
    const SaleTotals t = ComputeSaleTotals(m_subtotal, Text3->value(), Text13->value());
    Text20->setValue(t.surcharge);
    Text19->setValue(t.total);
    m_creditAmount = t.total - m_downPayment;
    Text8->setValue(m_creditAmount);
}

void Form43::rateEntered()
{
    applyTotals();
    if (MaskEdBox2->date().isValid() || m_correcting) {
        Text17->setFocus();
        return;
    }
    QDate proposal = MaskEdBox1->date().addDays(30);
    if (const QString e
        = ProposeFirstDueDate(m_session.firmConnection, m_account.code, MaskEdBox1->date(), &proposal);
        !e.isEmpty())
        say(u"Kayıt Okunamadı!"_s, Icon::Critical, u"Uyarı"_s);
    MaskEdBox2->setDate(proposal);
    MaskEdBox2->setFocus();
}

void Form43::firstDueEntered()
{
    if (!MaskEdBox2->date().isValid())
        return;
    Frame3->show();
    Command11->setFocus();
}

void Form43::chooseInterval(int days)
{
    m_interval = days;
    Text17->setFocus();
    Frame3->hide();
}

void Form43::countEntered()
{
    if (!MaskEdBox2->date().isValid()) {
        MaskEdBox2->setFocus();
        return;
    }
    if (!downPaymentEntered())
        return;
    applyTotals();
    bool numeric = false;
    const int count = Text17->text().trimmed().toInt(&numeric);
    if (!numeric)
        return;
    if (count > maxInstallments || count < 0) {
        say(u"TAKSİT SAYISI EN FAZLA %1 OLABİLİR!"_s.arg(maxInstallments), Icon::Warning, u"UYARI"_s);
        Text17->setFocus();
        Text17->selectAll();
        return;
    }
    rebuildPlan();
    MSFlexGrid1->setFocus();
    MSFlexGrid1->setRow(std::min(2, MSFlexGrid1->rows() - 1));
    MSFlexGrid1->setCol(amountColumn);
}

void Form43::rebuildPlan()
{
    bool numeric = false;
    const int count = Text17->text().trimmed().toInt(&numeric);
    if (!numeric || !MaskEdBox2->date().isValid() || count < 0 || count > maxInstallments)
        return;
    m_plan = ComputeInstallmentPlan(MaskEdBox2->date(), m_interval, count, Text19->value(), Text3->value());
    showPlan();
}

void Form43::showPlan()
{
    const int decimals = m_session.amountDecimals;
    QList<GridRow> rows;
    rows << GridRow({u"PEŞİNAT"_s, longDate(MaskEdBox1->date()), Text3->value().format(decimals)});
    for (int i = 1; i <= m_plan.size(); ++i)
        rows << GridRow(
            {u"%1.TAKSİT"_s.arg(i), longDate(m_plan[i - 1].due), m_plan[i - 1].amount.format(decimals)});
    MSFlexGrid1->setRows(rows);
}

void Form43::showPlanAmounts()
{
    for (int i = 1; i <= m_plan.size() && i + 1 < MSFlexGrid1->rows(); ++i)
        MSFlexGrid1->setText(i + 1, amountColumn, m_plan[i - 1].amount.format(m_session.amountDecimals));
}

void Form43::planDelete()
{
    const int row = MSFlexGrid1->row();
    if (row < 2 || MSFlexGrid1->col() != amountColumn)
        return;
    MSFlexGrid1->setText(row, amountColumn, QString());
    MSFlexGrid1->setCellBackColor(row, amountColumn, typingColour);
    Text11->setGeometry(MSFlexGrid1->visualRect(MSFlexGrid1->model()->index(row - 1, amountColumn)));
    Text11->clear();
    Text11->show();
    Text11->setFocus();
}

void Form43::planAmountEntered()
{
    const int row = MSFlexGrid1->row();
    Text11->hide();
    RespreadInstallments(&m_plan, &m_typed, row - 1, typedAmountText(Text11), m_creditAmount);
    MSFlexGrid1->setCellBackColor(row, amountColumn, fixedColour);
    showPlanAmounts();
    MSFlexGrid1->setFocus();
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setCol(amountColumn);
}

void Form43::save()
{
    InstallmentSale sale;
    sale.account = m_account;
    sale.receipt = Text2->text().trimmed().isEmpty() ? u"0"_s : Text2->text().trimmed();
    sale.date = MaskEdBox1->date();
    sale.firstDue = MaskEdBox2->date();
    sale.cashTotal = m_subtotal;
    sale.downPayment = m_downPayment;
    sale.rate = Text13->value();
    sale.interest = Text20->value();
    sale.total = Text19->value();
    sale.financed = m_creditAmount;
    sale.interval = m_interval;
    sale.plan = m_plan;
    sale.lines = saleLines(m_lines);
    sale.returned = saleLines(m_returns);
    sale.correctedSale = m_correcting ? m_sale : 0;
    const InstallmentOutcome r = SaveInstallmentSale(sale, EntrySession::of(m_session, now()));
    if (r.done()) {
        closeScreenLater(this);
        return;
    }
    if (!r.message.isEmpty())
        say(r.message, r.icon, r.title);
    if (r.focus == SaleBox::SaleDate)
        MaskEdBox1->setFocus();
    else if (r.focus == SaleBox::FirstDue)
        MaskEdBox2->setFocus();
}

void Form43::askClose(const QString &text, const QString &title)
{
    if (askYes(text, Answer::No, Icon::Warning, title))
        closeScreenLater(this);
}

void Form43::runWord(const QString &word)
{
    if (word == u"kayit"_s) {
        save();
    } else if (word == u"sil"_s) {
        MSFlexGrid2->setFocus();
        returnLine();
    } else if (word == u"ara"_s) {
        openStockList();
    } else if (word == u"cik"_s) {
        askClose(u"Kaydetmeden Çıkmak İstediğinize Emin Misiniz?"_s, u"Uyarı"_s);
    }
}

void Form43::closeEvent(QCloseEvent *event)
{
    // However the screen ends, the statement that opened it shows its account again.
    ScreenRegistry::instance().answer(this, m_account.code);
    QWidget::closeEvent(event);
}

} // namespace zepo::accounts
