#include "fuel/close/Form30.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/wait_window.h"
#include "fuel/close/shift_account_print.h"
#include "fuel/close/shift_workbook.h"
#include "fuel/requests.h"
#include "fuel/shift_state.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/money_box.h"
#include "ui/screen_style.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::fuel {

namespace {

// Box name and caption of each figure, in the account's order.
const QList<std::pair<QString, QString>> figureCaptions = {
    {u"Text7"_s, u"Akaryakıt Satış Toplamı"_s},
    {u"Text11"_s, u"Madeni Yağ Satış Toplamı"_s},
    {u"Text12"_s, u"Diğer Satışlar ve Gelirler"_s},
    {u"Text13"_s, u"Cari Tahsilatlar"_s},
    {u"Text16"_s, u"Toplam"_s},
    {u"Text17"_s, u"Veresiye Satışlar"_s},
    {u"Text29"_s, u"Giderler Toplamı"_s},
    {u"Text5"_s, u"Personel Ödemesi"_s},
    {u"Text6"_s, u"Cari Ödemeler"_s},
    {u"Text28"_s, u"Banka / Pos Toplamı"_s},
    {u"Text19"_s, u"Çek-Senet Toplamı"_s},
    {u"Text31"_s, u"Toplam"_s},
    {u"Text14"_s, u"Kasa Ödenmesi Gereken"_s},
    {u"Text15"_s, u"Kasaya Ödenen"_s},
    {u"Text30"_s, u"Fark"_s},
};

Grid *grid(QWidget *parent, const QString &name, const Session &session, QList<GridColumn> columns)
{
    Grid *g = named(new Grid(parent), name);
    g->setScreenScale(session.screenScale);
    g->setColumns(columns);
    return g;
}

GridColumn moneyColumn(const QString &heading, int twips)
{
    GridColumn c(heading, twips);
    c.kind = GridKind::Money;
    return c;
}

} // namespace

NamedHooks<void(Form30 &)> &shiftAccountCommands()
{
    static NamedHooks<void(Form30 &)> hooks;
    return hooks;
}

Form30::Form30(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form30"_s);
    setWindowTitle(u"HESAP ÖZETİ"_s);
    applyFormBackColor(this, session);
    const Controls c(this);
    const int places = session.amountDecimals;

    B1 = pictureButton(this, u"B1"_s, u"bul.ico"_s, u"ARA"_s);
    b4 = pictureButton(this, u"b4"_s, u"onayla.ico"_s, u"VARDİYAYI KAPAT"_s);
    b5 = pictureButton(this, u"b5"_s, u"yazdir.ico"_s, u"YAZ"_s);
    excel_yaz = pictureButton(this, u"excel_yaz"_s, u"excel.ico"_s, u"VARDİYA DETAYLI RAPORU"_s);
    Com_geri = pictureButton(this, u"Com_geri"_s, QString(), u"VARDİYAYA GERİ DÖN"_s);
    ipt = pictureButton(this, u"ipt"_s, u"sil.ico"_s, u"VARDİYAYI İPTAL ET"_s);
    b8 = pictureButton(this, u"b8"_s, u"cikis.ico"_s, u"ÇIKIŞ"_s);
    for (QToolButton *b : {B1, b4, b5, excel_yaz, Com_geri, ipt, b8})
        b->setFocusPolicy(Qt::NoFocus);
    Text10 = c.edit(u"Text10"_s);
    DTPicker1 = c.date(u"DTPicker1"_s);

    MSFlexGrid1
        = grid(this, u"MSFlexGrid1"_s, session,
               {GridColumn(u"Stok İsmi"_s, 1500), moneyColumn(u"Nkt(Lt)"_s, 1000),
                moneyColumn(u"Vdl(Lt)"_s, 1000), moneyColumn(u"Topl(Lt)"_s, 1100),
                moneyColumn(u"Fiyat"_s, 1000), moneyColumn(u"Tutar"_s, 1100), GridColumn(QString(), 0)});
    MSFlexGrid2
        = grid(this, u"MSFlexGrid2"_s, session,
               {GridColumn(u"Stok İsmi"_s, 2300), moneyColumn(u"Miktarı"_s, 1000),
                moneyColumn(u"Fiyatı"_s, 1400), moneyColumn(u"Tutarı"_s, 1500), GridColumn(QString(), 0)});
    MSFlexGrid3 = grid(this, u"MSFlexGrid3"_s, session,
                       {GridColumn(u"Kod"_s, 700), GridColumn(u"Personel İsmi"_s, 2000),
                        moneyColumn(u"Hesaba Geçen"_s, 1550)});
    MSFlexGrid4 = grid(this, u"MSFlexGrid4"_s, session,
                       {GridColumn(u"Vardiya"_s, 2330), GridColumn(u"Sorumlu"_s, 2000)});

    auto *figures = new QGridLayout;
    for (int i = 0; i < figureCaptions.size(); ++i) {
        QLineEdit *box = c.readOnly(figureCaptions[i].first);
        box->setAlignment(Qt::AlignRight);
        figureBoxes << box;
        // A gap after each of the two totals.
        const int row = i + (i > 4) + (i > 11);
        figures->addWidget(c.caption(figureCaptions[i].second), row, 0);
        figures->addWidget(box, row, 1);
    }
    Label25 = c.boldCaption(QString(), u"Label25"_s);
    Label25->setAlignment(Qt::AlignCenter);
    Label25->setAutoFillBackground(true);
    Label25->hide();
    figures->addWidget(Label25, 16, 2);
    Text4 = c.readOnly(u"Text4"_s);
    Text4->setAlignment(Qt::AlignRight);
    figures->addWidget(c.caption(u"Veresiye Fişindeki Fiyat Farkları"_s), 18, 0);
    figures->addWidget(Text4, 18, 1);

    auto *Frame3 = c.panel(u"Frame3"_s, u"Promosyon İşlemleri"_s);
    Frame3->show();
    Text2 = c.money(u"Text2"_s, places, Frame3);
    Text1 = c.money(u"Text1"_s, places, Frame3);
    Comma1 = named(new QPushButton(u"Kaydet"_s, Frame3), u"Comma1"_s);
    Comma1->setToolTip(u"PROMOSYONU KAYDET"_s);
    auto *promotions = new QGridLayout(Frame3);
    promotions->addWidget(c.caption(u"Dağıtılan Promosyon Toplamı"_s, {}, Frame3), 0, 0);
    promotions->addWidget(Text2, 0, 1);
    promotions->addWidget(c.caption(u"Ödenen Promosyon Toplamı"_s, {}, Frame3), 1, 0);
    promotions->addWidget(Text1, 1, 1);
    promotions->addWidget(Comma1, 0, 2, 2, 1);

    Frame4 = c.panel(u"Frame4"_s, u"Vardiyalar"_s);
    (new QVBoxLayout(Frame4))->addWidget(MSFlexGrid4);
    for (const ShiftOpening &s : shiftChoices(session.firmConnection))
        MSFlexGrid4->addRow(GridRow {s.name, s.supervisorName});

    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    for (QToolButton *b : {B1, b4, b5, excel_yaz, Com_geri, ipt, b8})
        top->addWidget(b);
    top->addStretch(1);
    top->addWidget(c.boldCaption(u"Vardiya"_s));
    top->addWidget(Text10);
    top->addWidget(DTPicker1);
    outer->addLayout(top);
    auto *body = new QHBoxLayout;
    auto *lists = new QVBoxLayout;
    lists->addWidget(c.boldCaption(u"Akaryakıt Grubu Satış Listesi"_s));
    lists->addWidget(MSFlexGrid1, 2);
    lists->addWidget(c.boldCaption(u"Madeni Yağ / Diğer Satışlar Listesi"_s));
    lists->addWidget(MSFlexGrid2, 2);
    lists->addWidget(c.boldCaption(u"Sorumlu Personeller"_s));
    lists->addWidget(MSFlexGrid3, 1);
    lists->addWidget(Frame4, 2);
    body->addLayout(lists, 3);
    auto *right = new QVBoxLayout;
    right->addLayout(figures);
    right->addWidget(Frame3);
    right->addStretch(1);
    body->addLayout(right, 2);
    outer->addLayout(body, 1);
    Frame4->hide();
    Com_geri->hide();
    ipt->hide();

    connect(B1, &QToolButton::clicked, this, [this] {
        ScreenRegistry::instance().show(u"Form21"_s);
        closeScreenLater(this);
    });
    connect(b4, &QToolButton::clicked, this, [this] { RunShiftAccountCommand(u"kayit"_s); });
    connect(b5, &QToolButton::clicked, this, &Form30::printUnlessOpen);
    connect(b8, &QToolButton::clicked, this, [this] { RunShiftAccountCommand(u"cik"_s); });
    connect(excel_yaz, &QToolButton::clicked, this, &Form30::ExportShiftDetail);
    connect(Com_geri, &QToolButton::clicked, this, [this] { runHook(u"geri"_s); });
    connect(ipt, &QToolButton::clicked, this, [this] { runHook(u"iptal"_s); });
    connect(Comma1, &QPushButton::clicked, this, &Form30::SaveShiftPromotions);
    connect(MSFlexGrid4, &Grid::rowActivated, this, &Form30::pickListedShift);
    connect(DTPicker1, &DateBox::dateChanged, this, [this] {
        if (!m_settingDate)
            ClearShiftSummary();
    });

    auto *keys = new KeyTable(this);
    const auto close = [this] { closeScreenLater(this); };
    keys->add({Text10, DTPicker1, MSFlexGrid1, MSFlexGrid2, MSFlexGrid3}, {Qt::Key_Escape}, close);
    QList<QWidget *> closing {Text10};
    for (QLineEdit *box : figureBoxes)
        closing << box;
    keys->add(closing, {Qt::Key_PageUp, Qt::Key_F2}, [this] { RunShiftAccountCommand(u"kayit"_s); });
    keys->add({Text10}, {Qt::Key_F9}, [this] { PrintShiftAccount(); });
    keys->add({Text10, DTPicker1}, {Qt::Key_F4}, [this] { showShiftList(); });
    keys->addPassing({Text10}, {Qt::Key_Return, Qt::Key_Enter}, [this] {
        if (Text10->text().trimmed().isEmpty())
            return false;
        LoadShiftSummary(Text10->text(), 0);
        return true;
    });
    keys->add({MSFlexGrid4}, {Qt::Key_Escape}, [this] {
        Frame4->hide();
        Text10->setFocus(Qt::OtherFocusReason);
    });

    resize(1100, 640);
    Text10->setFocus(Qt::OtherFocusReason);
}

void Form30::applyArguments(const ScreenArgs &arguments)
{
    const auto *asked = requestOf<ShiftAccountRequest>(arguments);
    if (asked && asked->shiftNo != 0) {
        m_initialised = true;
        LoadShiftSummary(asked->shiftName, asked->shiftNo);
        return;
    }
    if (m_initialised)
        return;
    m_initialised = true;
    const ShiftState open = readShiftState(m_session.firmConnection);
    if (open.open) {
        Text10->setText(open.name);
        LoadShiftSummary(open.name, 0);
        return;
    }
    m_settingDate = true;
    DTPicker1->setDate(QDate::currentDate());
    m_settingDate = false;
}

void Form30::LoadShiftSummary(const QString &shiftName, qint64 shiftNumber)
{
    ClearShiftSummary();
    {
        const WaitWindow wait(u"HESAP İNCELENİYOR"_s);
        m_account = ComputeShiftAccount(m_session, shiftName, shiftNumber);
    }
    Frame4->hide();
    if (!m_account.error.isEmpty()) {
        say(m_account.error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    if (m_account.found)
        showAccount();
    for (int i = 0; i < m_account.notices.size(); ++i)
        say(m_account.notices[i], m_account.found ? Icon::Information : Icon::Warning,
            i == 0 ? m_account.noticeTitle : QString());
    Text10->setFocus(Qt::OtherFocusReason);
}

void Form30::showAccount()
{
    const int places = m_session.amountDecimals;
    const ComputedShiftAccount &a = m_account;
    Text10->setText(a.name);
    m_settingDate = true;
    DTPicker1->setDate(a.date);
    m_settingDate = false;
    Text2->setValue(a.promotionsGiven);
    Text1->setValue(a.promotionsPaid);
    Com_geri->setVisible(a.last);
    ipt->setVisible(a.last);
    QList<GridRow> fuel;
    for (const FuelSaleLine &f : a.fuel)
        fuel << GridRow {f.name,
                         GridCell::money(f.cashLitres(), places),
                         GridCell::money(f.creditLitres, places),
                         GridCell::money(f.litres, places),
                         GridCell::money(f.price, 4),
                         GridCell::money(f.amount, places),
                         f.code};
    MSFlexGrid1->setRows(std::move(fuel));
    QList<GridRow> items;
    for (const ItemSaleLine &i : a.items)
        items << GridRow {i.name, GridCell::money(i.quantity, places), GridCell::money(i.price(), places),
                          GridCell::money(i.amount, places), i.code};
    MSFlexGrid2->setRows(std::move(items));
    QList<GridRow> staff;
    for (const ShiftStaffLine &s : a.staff)
        staff << GridRow {s.code, s.name, GridCell::money(s.share, places)};
    MSFlexGrid3->setRows(std::move(staff));
    for (int i = 0; i < figureBoxes.size(); ++i)
        figureBoxes[i]->setText(a.account.figures[size_t(i)].format(places));
    Text4->setText(a.creditPriceDifference.format(2));
    const Money difference = a.account[AccountFigure::tp3];
    Label25->setVisible(!difference.isZero());
    QPalette palette = Label25->palette();
    palette.setColor(QPalette::Window, difference < Money() ? Qt::red : Qt::cyan);
    Label25->setPalette(palette);
    Label25->setText(difference < Money() ? u"AÇIK"_s : u"FAZLA"_s);
}

void Form30::ClearShiftSummary()
{
    Text10->clear();
    for (QLineEdit *box : figureBoxes)
        box->clear();
    for (Grid *g : {MSFlexGrid1, MSFlexGrid2, MSFlexGrid3})
        g->clear();
    m_account = ComputedShiftAccount {};
    Com_geri->hide();
    ipt->hide();
    Text10->setFocus(Qt::OtherFocusReason);
}

void Form30::RunShiftAccountCommand(const QString &word)
{
    if (word == u"ara"_s)
        showShiftList();
    else if (word == u"kayit"_s)
        runHook(u"kayit"_s);
    else if (word == u"yaz"_s)
        PrintShiftAccount();
    else if (word == u"cik"_s)
        closeScreenLater(this);
}

void Form30::runHook(const QString &name)
{
    shiftAccountCommands().run(name, *this);
}

void Form30::SaveShiftPromotions()
{
    if (!amountsReadable(this))
        return;
    QString error;
    switch (fuel::SaveShiftPromotions(m_session.firmConnection, Text10->text(), DTPicker1->date(),
                                      Text2->value(), Text1->value(), &error)) {
    case PromotionSave::Saved:
        say(u"KAYDEDİLDİ"_s, Icon::Information, u"TAMAM"_s);
        break;
    case PromotionSave::NoShift:
        break;
    case PromotionSave::Failed:
        say(error, Icon::Critical, u"Uyarı"_s);
        break;
    }
}

void Form30::PrintShiftAccount()
{
    if (!amountsReadable(this))
        return;
    fuel::PrintShiftAccount(m_session, m_account, {Text2->value(), Text1->value()});
}

void Form30::printUnlessOpen()
{
    const ShiftState open = readShiftState(m_session.firmConnection);
    if (open.open && open.date == DTPicker1->date() && open.name == Text10->text()) {
        say(u"VARDİYE AÇIK !"_s, Icon::Information, u"MESAJ"_s);
        return;
    }
    PrintShiftAccount();
}

void Form30::ExportShiftDetail()
{
    if (m_account.found)
        fuel::ExportShiftDetail(m_session, m_account);
}

void Form30::showShiftList()
{
    Frame4->show();
    MSFlexGrid4->setFocus(Qt::OtherFocusReason);
}

void Form30::pickListedShift()
{
    const int row = MSFlexGrid4->row();
    if (MSFlexGrid4->rows() < 2 || row < 1)
        return;
    Frame4->hide();
    const QString name = MSFlexGrid4->text(row, 0);
    if (const qint64 number = shiftNumberOn(m_session.firmConnection, name, DTPicker1->date()))
        LoadShiftSummary(name, number);
}

} // namespace zepo::fuel
