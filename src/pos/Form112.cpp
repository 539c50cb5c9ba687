#include "pos/Form112.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/services.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_activation.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::pos {

namespace {

const QString kWarning = u"Uyarı"_s;

QList<GridColumn> columns(int places)
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    return {GridColumn(u"Saat"_s, 800),
            GridColumn(u"Stok Kodu"_s, 1200),
            GridColumn(u"Stok İsmi"_s, 2500),
            GridColumn(u"Miktar"_s, 800).ofKind(GridKind::Money, places).editing(),
            GridColumn(u"Fiyat"_s, 1400).ofKind(GridKind::Money, places).editing(),
            GridColumn(u"İsk"_s, 600).ofKind(GridKind::Number).editing(),
            GridColumn(u"Kdv"_s, 600).ofKind(GridKind::Number).editing(),
            GridColumn(u"Tutar"_s, 1600).aligned(right),
            GridColumn(u"Türü"_s, 2000)};
}

} // namespace

Form112::Form112(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Form112"_s);
    setWindowTitle(u"GÜNLÜK BARKODLU SATIŞLAR"_s);
    applyFormBackColor(this, m_session);
    build();
    bindKeys();
    QString error;
    Combo1->addItems(cashierChoices(m_session.firmConnection, &error));
    if (!error.isEmpty())
        say(error, Icon::Critical, kWarning);
    new ScreenActivation(this, [this] { activated(); });
    resize(1100, 640);
}

void Form112::build()
{
    const Controls c(this);
    auto *outer = new QVBoxLayout(this);
    auto *filters = new QHBoxLayout;
    DTPicker1 = c.date(u"DTPicker1"_s);
    Combo1 = c.combo(u"Combo1"_s);
    Label5 = c.boldCaption(u"-"_s, u"Label5"_s);
    Text19 = c.edit(u"Text19"_s);
    Commstlst = named(new QPushButton(u"Stok Bul"_s, this), u"Commstlst"_s);
    filters->addLayout(formRows(
        this, {{{u"Tarih"_s, DTPicker1}, {u"Kasiyer Kodu Seçin"_s, Combo1}, {u"Stok Filtresi"_s, Text19}}}));
    filters->addWidget(Commstlst);
    filters->addWidget(Label5);
    filters->addStretch();
    outer->addLayout(filters);

    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setScreenScale(m_session.screenScale);
    MSFlexGrid1->setColumns(columns(m_session.amountDecimals));
    MSFlexGrid1->setSortOnHeadingClick(false);
    MSFlexGrid1->setEditable(true);
    outer->addWidget(MSFlexGrid1, 1);

    auto *foot = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    Label6 = c.boldCaption(u"Toplam Adet :"_s, u"Label6"_s);
    Label4 = c.boldCaption(u"SATIŞ İPTALİ"_s, u"Label4"_s);
    Label4->setStyleSheet(u"color: red"_s);
    Label4->hide();
    left->addWidget(Label6);
    left->addWidget(Label4);
    left->addWidget(c.boldCaption(u"DÜZELTME BÖLÜMÜ"_s));
    left->addStretch();
    foot->addLayout(left, 1);
    Text13 = c.readOnly(u"Text13"_s);
    Text14 = c.readOnly(u"Text14"_s);
    Text15 = c.readOnly(u"Text15"_s);
    Text16 = c.readOnly(u"Text16"_s);
    Text17 = c.readOnly(u"Text17"_s);
    for (QLineEdit *box : {Text13, Text14, Text15, Text16, Text17})
        box->setAlignment(Qt::AlignRight);
    foot->addLayout(formRows(this,
                             {{{u"Toplam"_s, Text13}},
                              {{u"Iskonto"_s, Text14}},
                              {{u"Ara Toplam"_s, Text15}},
                              {{u"Kdv"_s, Text16}},
                              {{u"Genel Toplam"_s, Text17}}}));
    outer->addLayout(foot);

    auto *bar = new QHBoxLayout;
    V33 = pictureButton(this, u"V33"_s, u"yaz1.ico"_s, u"YAZDIR"_s);
    b4 = pictureButton(this, u"b4"_s, u"sil.ico"_s, u"SİL"_s);
    SWQ = pictureButton(this, u"SWQ"_s, u"iptal.ico"_s, u"SEÇİLEN KASİYERİN SATIŞLARINI SİL"_s);
    Command25 = pictureButton(this, u"Command25"_s, u"geri.ico"_s, u"GÜN SONU İPTALİ"_s);
    b8 = pictureButton(this, u"b8"_s, u"kapat.ico"_s, u"ÇIKIŞ"_s);
    for (QToolButton *b : {V33, b4, SWQ, Command25, b8}) {
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b);
    }
    bar->addStretch();
    outer->addLayout(bar);

    connect(V33, &QToolButton::clicked, this, &Form112::Print);
    connect(b4, &QToolButton::clicked, this, &Form112::DeleteSaleLine);
    connect(SWQ, &QToolButton::clicked, this, &Form112::DeleteCashierDaySales);
    connect(Command25, &QToolButton::clicked, this, &Form112::CancelDayEnd);
    connect(b8, &QToolButton::clicked, this, [this] { closeScreenLater(this); });
    connect(Commstlst, &QPushButton::clicked, this, &Form112::openStockList);
    connect(DTPicker1, &DateBox::dateChanged, this, [this] { ListDaySales(); });
    connect(Combo1, &QComboBox::activated, this, [this] { cashierChosen(); });
    connect(MSFlexGrid1, &Grid::cellEdited, this, &Form112::cellEdited);
    connect(MSFlexGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid() && MSFlexGrid1->col() == Kind)
                    QMetaObject::invokeMethod(
                        this, [this] { sortByKind(); }, Qt::QueuedConnection);
            });
}

void Form112::bindKeys()
{
    KeyTable &k = *m_keys;
    k.add({MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    k.add({MSFlexGrid1}, {Qt::Key_F7}, [this] { DeleteSaleLine(); });
    k.add({Text19}, {Qt::Key_Return, Qt::Key_Enter}, [this] { ListDaySales(); });
    k.add({Text19}, {Qt::Key_F4}, [this] { openStockList(); });
}

DayListContext Form112::context() const
{
    DayListContext c;
    c.firm = m_session.firmConnection;
    c.shared = m_session.sharedConnection.isOpen() ? m_session.sharedConnection : m_session.firmConnection;
    c.amountDecimals = m_session.amountDecimals;
    c.userCode = m_session.currentUserCode;
    c.rightDelete = m_session.rightDelete == 1;
    c.firmLocked = m_session.firmLocked == 1;
    c.closedPeriodDate = m_session.closedPeriodDate;
    return c;
}

void Form112::activated()
{
    // A code picked from the stock list keeps the date and filters by it.
    if (!m_picked) {
        DTPicker1->blockSignals(true);
        DTPicker1->setDate(today());
        DTPicker1->blockSignals(false);
    }
    m_picked = false;
    ListDaySales();
    MSFlexGrid1->setCol(Code);
}

void Form112::cashierChosen()
{
    Label5->setText(u"-"_s);
    const QString chosen = Combo1->currentText();
    if (chosen != allTillsChoice()) {
        const Database master
            = m_session.masterConnection.isOpen() ? m_session.masterConnection : m_session.firmConnection;
        const Rows found = master.rows(u"SELECT ad FROM kliste WHERE kod = ?"_s, {chosen});
        if (!found.isEmpty())
            Label5->setText(found.first().value(0).toString());
    }
    ListDaySales();
}

void Form112::openStockList()
{
    ScreenRegistry::instance().show(u"Form187"_s, {}, replyTo<QString>(this, [this](const QString &code) {
                                        m_picked = true;
                                        Text19->setText(code);
                                        ListDaySales();
                                    }));
}

void Form112::ListDaySales()
{
    MSFlexGrid1->clear();
    Label4->hide();
    for (QLineEdit *box : {Text13, Text14, Text15, Text16, Text17})
        box->clear();
    const DayList list = pos::ListDaySales(
        m_session.firmConnection, {DTPicker1->date(), Combo1->currentText(), Text19->text().trimmed()});
    if (!list.error.isEmpty()) {
        // A day not read shows no figures.
        m_lines.clear();
        m_totals = {};
        Label6->clear();
        say(list.error, Icon::Critical, kWarning);
        return;
    }
    m_lines = list.lines;
    Label6->setText(u"Toplam Adet : "_s + list.quantity.toPlainString());
    if (m_lines.isEmpty()) {
        m_totals = {};
        return;
    }
    QList<GridRow> rows;
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        rows << GridRow {};
    MSFlexGrid1->setRows(rows);
    int lastCancelled = 0;
    for (int row = 1; row <= m_lines.size(); ++row) {
        showLine(row);
        if (m_lines[row - 1].cancelled())
            lastCancelled = row;
    }
    if (lastCancelled > 0) {
        MSFlexGrid1->setRow(lastCancelled);
        MSFlexGrid1->setCol(Time);
    }
    showTotals();
}

void Form112::showLine(int row)
{
    const int places = m_session.amountDecimals;
    const DayListLine &l = m_lines[row - 1];
    const QStringList cells {l.time,
                             l.code,
                             l.name,
                             l.quantity.format(places),
                             l.price.format(places),
                             l.discount.toPlainString(),
                             l.vat.toPlainString(),
                             l.amount.format(places),
                             l.kind};
    for (int col = 0; col < cells.size(); ++col)
        MSFlexGrid1->setText(row, col, cells[col]);
    MSFlexGrid1->setCellBackColor(row, Time, l.cancelled() ? QColor(Qt::red) : QColor());
}

void Form112::showTotals()
{
    const int places = m_session.amountDecimals;
    m_totals = ComputeDayListTotals(m_lines);
    Text13->setText(m_totals.total.format(places));
    Text14->setText(m_totals.discount.format(places));
    Text15->setText(m_totals.subtotal.format(places));
    Text16->setText(m_totals.vat.format(places));
    Text17->setText(m_totals.grand.format(places));
    Label4->setText(u"SATIŞ İPTALİ:"_s + m_totals.cancelled.format(places));
    Label4->setVisible(m_totals.anyCancelled);
}

// A corrected value reaches the totals and the print only; the line stays as saved.
void Form112::cellEdited(int row, int col)
{
    if (row < 1 || row > m_lines.size() || col < Quantity || col > Vat)
        return;
    DayListLine &l = m_lines[row - 1];
    // The cell holds the amount its editor read.
    const Money typed = Money::fromVariant(MSFlexGrid1->value(row, col)).value_or(Money());
    switch (col) {
    case Quantity:
        l.quantity = typed;
        break;
    case Price:
        l.price = typed;
        break;
    case Discount:
        l.discount = typed;
        break;
    case Vat:
        l.vat = typed;
        break;
    }
    recalcEditedLine(l);
    showLine(row);
    showTotals(); // Enter has moved the cursor on to the next column
}

void Form112::sortByKind()
{
    if (m_lines.size() < 2)
        return;
    std::stable_sort(m_lines.begin(), m_lines.end(),
                     [](const DayListLine &a, const DayListLine &b) { return a.kind < b.kind; });
    for (int row = 1; row <= m_lines.size(); ++row)
        showLine(row);
}

bool Form112::askTimes(const QString &question, int times)
{
    for (int i = 0; i < times; ++i)
        if (!askYes(question, Answer::No, Icon::Warning, kWarning))
            return false;
    return true;
}

void Form112::sayResult(const DayListResult &r)
{
    switch (r.kind) {
    case DayListResult::Kind::Refused:
        say(r.message, Icon::Critical, kWarning);
        break;
    case DayListResult::Kind::Failed:
        say(u"Silinemedi, hiçbir kayıt değişmedi.\n"_s + r.message, Icon::Critical, kWarning);
        break;
    case DayListResult::Kind::Done:
        if (!r.message.isEmpty())
            say(r.message, Icon::Information, u"Mesaj"_s);
        break;
    case DayListResult::Kind::NotRun:
        break;
    }
}

void Form112::DeleteSaleLine()
{
    const int row = MSFlexGrid1->row();
    if (row < 1 || row > m_lines.size())
        return;
    const DayListLine line = m_lines[row - 1];
    const DayListResult check = checkSaleLineDelete(context(), DTPicker1->date(), line);
    if (check.kind != DayListResult::Kind::Done) {
        sayResult(check);
        return;
    }
    if (!askTimes(saleLineDeleteQuestion(), 3))
        return;
    const DayListResult r = pos::DeleteSaleLine(context(), DTPicker1->date(), line);
    sayResult(r);
    if (r.kind != DayListResult::Kind::Done)
        return;
    m_lines.removeAt(row - 1);
    MSFlexGrid1->removeRow(row);
    MSFlexGrid1->setCol(Code);
    showTotals();
}

void Form112::DeleteCashierDaySales()
{
    const DayListContext c = context();
    if (!c.rightDelete || c.firmLocked)
        return;
    if (!askTimes(cashierDeleteQuestion(), 5))
        return;
    const DayListResult r
        = pos::DeleteCashierDaySales(c, DTPicker1->date(), Combo1->currentText(),
                                     Combo1->currentText() + u"-"_s + Label5->text(), m_totals.grand);
    sayResult(r);
    ListDaySales();
}

void Form112::CancelDayEnd()
{
    const DayListContext c = context();
    if (!c.rightDelete || c.firmLocked)
        return;
    if (!askTimes(dayEndCancelQuestion(), 3))
        return;
    sayResult(pos::CancelDayEnd(c, DTPicker1->date()));
}

void Form112::Print()
{
    if (m_lines.isEmpty())
        return;
    QString error;
    if (!reports::fillReportTable(u"gislem"_s, dayListReport(m_lines, m_totals, DTPicker1->date()), &error)) {
        say(error, Icon::Critical, kWarning);
        return;
    }
    reports::PrintReport(m_session.firmName, u"barsatis"_s, {u"gislem"_s});
}

} // namespace zepo::pos
