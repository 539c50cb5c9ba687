#include "ops/Form514.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/services.h"
#include "core/wait_window.h"
#include "ops/requests.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::ops {

namespace {

QList<GridColumn> listColumns()
{
    const QList<std::pair<QString, int>> c {
        {u"Tarih"_s, 1200},      {u"FişNo"_s, 800},     {u"Plaka"_s, 1200},      {u"Güzergah"_s, 3000},
        {u"Satışlar"_s, 1500},   {u"Yol"_s, 1500},      {u"Yakıt %"_s, 1500},    {u"İkram"_s, 1500},
        {u"Bakım"_s, 1500},      {u"Kazanç"_s, 1500},   {u"Giren Para"_s, 1000}, {u"Çıkan Para"_s, 1000},
        {u"Kalan Para"_s, 1000}, {u"Muhasebe"_s, 1000}, {QString(), 0}};
    QList<GridColumn> out;
    for (int i = 0; i < c.size(); ++i) {
        GridColumn col(c.at(i).first, c.at(i).second);
        if (i == 0)
            col = std::move(col).showingDates();
        if (i >= 4 && i <= 12)
            col = std::move(col).aligned(Qt::AlignRight | Qt::AlignVCenter);
        out << col;
    }
    return out;
}

GridRow listRow(const VoucherListRow &r, int decimals)
{
    const auto shown = [decimals](const std::optional<Money> &m) {
        return m ? GridCell::money(*m, decimals) : GridCell();
    };
    return GridRow({GridCell::date(r.date), r.number, r.plate, r.route, shown(r.sales), shown(r.road),
                    r.fuelPercent ? GridCell::money(*r.fuelPercent, 2) : GridCell(), shown(r.catering),
                    shown(r.maintenance), GridCell::money(r.remainder, decimals),
                    GridCell::money(r.cashIn, decimals), GridCell::money(r.cashOut, decimals),
                    GridCell::money(r.cashLeft(), decimals), r.posted ? u"KAPALI"_s : QString(), QString()});
}

} // namespace

Form514::Form514(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Form514"_s);
    setWindowTitle(u"Araç Hesap Fiş Listesi"_s);
    applyFormBackColor(this, session);
    const Controls c(this);
    auto *outer = new QVBoxLayout(this);
    Label2 = c.boldCaption(u"Araç Hesapları"_s, u"Label2"_s);
    outer->addWidget(Label2);

    DTPicker1 = c.date(u"DTPicker1"_s);
    DTPicker1->setDate(QDate(today().year(), 1, 1));
    DTPicker2 = c.date(u"DTPicker2"_s);
    DTPicker2->setDate(today());
    Combo2 = c.combo(u"Combo2"_s);
    Combo2->addItem(u"Tüm Liste"_s);
    Combo2->addItems(voucherPlates(session.firmConnection));
    Check1 = named(new QCheckBox(u"Fiş Detaylarını Göster"_s, this), u"Check1"_s);
    Comm = c.flowButton(u"Comm"_s, u"YENİLE"_s, this);
    command1 = c.flowButton(u"command1"_s, u"FİŞİ AÇ"_s, this);
    b5 = pictureButton(this, u"b5"_s, u"yazdir.ico"_s, u"YAZDIR"_s);
    command7 = c.closeButton(u"command7"_s, u"ÇIKIŞ"_s);
    auto *filters = new QHBoxLayout;
    filters->addLayout(
        formRows(this, {{{u"Tarih-1"_s, DTPicker1}, {u"Tarih-2"_s, DTPicker2}, {u"Plaka Seç"_s, Combo2}}}));
    filters->addWidget(Check1);
    filters->addWidget(Comm);
    filters->addStretch();
    filters->addWidget(command1);
    filters->addWidget(b5);
    filters->addWidget(command7);
    outer->addLayout(filters);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(u"MSFlexGrid1"_s);
    MSFlexGrid1->setColumns(listColumns());
    MSFlexGrid1->setSortOnHeadingClick(false);
    outer->addWidget(MSFlexGrid1, 1);

    Text3 = c.readOnly(u"Text3"_s);
    Text1 = c.readOnly(u"Text1"_s);
    for (QLineEdit *box : {Text3, Text1})
        box->setAlignment(Qt::AlignRight);
    Label5 = c.boldCaption(u"-"_s, u"Label5"_s);
    auto *foot = new QHBoxLayout;
    foot->addWidget(Label5, 1);
    foot->addLayout(formRows(this, {{{u"Toplam Kazanç"_s, Text3}, {u"Toplam Nakit"_s, Text1}}}));
    outer->addLayout(foot);

    Frame1 = c.panel(u"Frame1"_s, u"Yazdırma Tarihleri"_s);
    MaskEdBox1 = c.date(u"MaskEdBox1"_s, Frame1);
    MaskEdBox2 = c.date(u"MaskEdBox2"_s, Frame1);
    auto *panel = new QVBoxLayout(Frame1);
    panel->addLayout(formRows(Frame1, {{{u"İlk Tarih"_s, MaskEdBox1}, {u"Son Tarih"_s, MaskEdBox2}}}));
    outer->addWidget(Frame1);
    Frame1->hide();

    m_keys->add({MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    m_keys->add({MaskEdBox1}, {Qt::Key_Return, Qt::Key_Enter}, [this] {
        if (MaskEdBox1->date().isValid())
            MaskEdBox2->setFocus(Qt::OtherFocusReason);
    });
    m_keys->add({MaskEdBox2}, {Qt::Key_Return, Qt::Key_Enter}, [this] { PrintVoucherList(); });
    connect(MSFlexGrid1, &Grid::rowActivated, this, [this] { OpenListedVoucher(); });
    connect(command1, &QPushButton::clicked, this, &Form514::OpenListedVoucher);
    connect(command7, &QPushButton::clicked, this, [this] { closeScreenLater(this); });
    connect(Comm, &QPushButton::clicked, this, &Form514::FillVoucherList);
    connect(Combo2, &QComboBox::activated, this, [this] { FillVoucherList(); });
    connect(b5, &QToolButton::clicked, this, &Form514::openPrintPanel);
    FillVoucherList();
}

void Form514::FillVoucherList()
{
    MSFlexGrid1->clear();
    m_listed.clear();
    Label5->setText(u"-"_s);
    const QString plate = Combo2->currentIndex() > 0 ? Combo2->currentText() : QString();
    const bool details = Check1->isChecked();
    QString error;
    QList<VoucherListRow> rows;
    {
        const WaitWindow wait;
        rows = voucherListRows(m_session.firmConnection, DTPicker1->date(), DTPicker2->date(), plate, &error);
    }
    if (!error.isEmpty()) {
        say(error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    if (details && rows.size() > 50
        && !askYes(u"Bu İşlem Uzun Sürecektir!!! Devam Etmek İstiyor Musunuz?"_s, Answer::No, Icon::Warning,
                   u"Uyarı"_s))
        return;
    if (details) {
        const WaitWindow wait;
        error = addVoucherListDetails(m_session.firmConnection, rows);
    }
    if (!error.isEmpty()) {
        say(error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    m_listed = rows;
    const int decimals = m_session.amountDecimals;
    QList<GridRow> grid;
    grid.reserve(rows.size());
    for (const VoucherListRow &r : rows)
        grid << listRow(r, decimals);
    MSFlexGrid1->setRows(grid);
    const VoucherListTotals totals = voucherListTotals(rows, decimals);
    Text3->setText(totals.remainder.format(decimals));
    Text1->setText(totals.cashLeft.format(decimals));
    Label5->setText(voucherListCashLine(totals, decimals));
    if (rows.size() >= 2)
        MSFlexGrid1->setRow(MSFlexGrid1->rows() - 1);
}

void Form514::OpenListedVoucher()
{
    const int row = MSFlexGrid1->row();
    if (row < 1 || row > m_listed.size())
        return;
    const qint64 number = ToMoney(m_listed.at(row - 1).number).wholePart();
    closeScreenLater(this);
    ScreenRegistry::instance().show(u"Form513"_s, VoucherRequest {number});
}

void Form514::openPrintPanel()
{
    MaskEdBox1->setDate(QDate(today().year(), 1, 1));
    MaskEdBox2->setDate(today());
    Frame1->show();
    MaskEdBox1->setFocus(Qt::OtherFocusReason);
}

void Form514::PrintVoucherList()
{
    const QDate from = MaskEdBox1->date(), to = MaskEdBox2->date();
    if (!from.isValid() || !to.isValid() || to < from || m_session.rightReports != 1 || m_listed.isEmpty())
        return;
    const QString range = formatShortDate(from) + u"  -   "_s + formatShortDate(to);
    if (ops::PrintVoucherList(
            m_session.firmName,
            voucherListPrintRows(m_listed, from, to, range, Label5->text(), m_session.amountDecimals)))
        Frame1->hide();
}

} // namespace zepo::ops
