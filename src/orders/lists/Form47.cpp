#include "orders/lists/Form47.h"

#include "core/dialogs.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/login_state.h"
#include "core/reports/report_engine.h"
#include "core/services.h"
#include "orders/lists/export_lists.h"
#include "orders/lists/outside_odbc.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/read_refusal.h"
#include "ui/screen_registry.h"

#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::orders {

namespace {

// Titles whose net purchases or sales in a period reach this amount go on the BA/BS forms; the
// legal limit changes, so it is a setting.
Money baBsThreshold()
{
    const Money set = ToMoney(ReadIniValue(u"Ayar"_s, u"BaBs_Siniri"_s, settingsIni()));
    return set > Money() ? set : Money::fromInt(5000);
}

// A branch's own description on the Luca list, from section "Luca_Subeler" (branch = text).
QHash<QString, QString> lucaBranchTexts(const QString &firmBranch)
{
    const QString own = ReadIniValue(u"Luca_Subeler"_s, firmBranch, settingsIni()).trimmed();
    if (firmBranch.trimmed().isEmpty() || own.isEmpty())
        return {};
    return {{firmBranch, own}};
}

} // namespace

Form47::Form47(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Form47"_s);
    setWindowTitle(u"FATURA"_s);
    applyFormBackColor(this, session);
    const Controls c(this);
    auto *outer = new QVBoxLayout(this);

    Combo1 = c.combo(u"Combo1"_s);
    Combo1->addItems({u"ALIŞLAR"_s, u"SATIŞLAR"_s});
    Combo1->setCurrentIndex(1);
    DTPicker1 = c.date(u"DTPicker1"_s);
    DTPicker2 = c.date(u"DTPicker2"_s);
    DTPicker1->setDate(QDate(today().year(), today().month(), 1));
    DTPicker2->setDate(today());
    Comm = named(new QPushButton(u"YENİLE"_s, this), u"Comm"_s);
    auto *top = new QHBoxLayout;
    top->addWidget(c.caption(u"İŞLEM TİPİ"_s));
    top->addWidget(Combo1);
    top->addWidget(c.caption(u"İLK"_s));
    top->addWidget(DTPicker1);
    top->addWidget(c.caption(u"SON"_s));
    top->addWidget(DTPicker2);
    top->addWidget(Comm);
    top->addStretch();
    outer->addLayout(top);

    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setScreenScale(session.screenScale);
    const int decimals = session.amountDecimals;
    MSFlexGrid1->setColumns({GridColumn(u"Firma Ünvanı"_s, 6500).scaled(),
                             GridColumn(u"Matrah"_s, 1600).ofKind(GridKind::Money, decimals),
                             GridColumn(u"Kdv"_s, 1600).ofKind(GridKind::Money, decimals),
                             GridColumn(u"Tutar"_s, 1600).ofKind(GridKind::Money, decimals)});
    outer->addWidget(MSFlexGrid1, 1);

    Text1 = c.readOnly(u"Text1"_s);
    Text1->setAlignment(Qt::AlignRight);
    auto *total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(c.caption(u"Toplam"_s));
    total->addWidget(Text1);
    outer->addLayout(total);

    Frame1 = c.panel(u"Frame1"_s);
    Text2 = c.edit(u"Text2"_s, Frame1);
    Text3 = c.edit(u"Text3"_s, Frame1);
    b5 = named(new QPushButton(u"YAZDIR"_s, Frame1), u"b5"_s);
    Command2 = named(new QPushButton(u"KAPAT"_s, Frame1), u"Command2"_s);
    auto *range = new QHBoxLayout(Frame1);
    range->addWidget(c.caption(u"BAŞ.NO"_s, {}, Frame1));
    range->addWidget(Text2);
    range->addWidget(c.caption(u"BİT.NO"_s, {}, Frame1));
    range->addWidget(Text3);
    range->addWidget(b5);
    range->addWidget(Command2);
    Frame1->hide();
    outer->addWidget(Frame1);

    const auto button = [this](const QString &name, const QString &text, const QString &tip = {}) {
        auto *b = named(new QPushButton(text, this), name);
        b->setToolTip(tip);
        return b;
    };
    Command6 = button(u"Command6"_s, u"FİRMA LİSTESİ"_s);
    Command1 = button(u"Command1"_s, u"NUMARA SIRALI"_s, u"NUMARA SIRALI YAZDIR"_s);
    b9 = button(u"b9"_s, u"YAZARKASA FİŞLERİ"_s, u"TÜM YAZARKASA FİŞLERİNİ YAZDIR"_s);
    Check1 = named(new QCheckBox(u"Yazd. Fatura Kriteri Kullan"_s, this), u"Check1"_s);
    Command3 = button(u"Command3"_s, u"BA-BS"_s, u"BA-BS LİSTESİ YAZDIR"_s);
    command4 = button(u"command4"_s, u"MİKRO"_s, u"MİKRO EXPORT"_s);
    command7 = button(u"command7"_s, u"JUMP"_s, u"MİKRO JUMP EXPORT"_s);
    Command5 = button(u"Command5"_s, u"LUCA"_s, u"LUCA EXPORT"_s);
    Command9 = button(u"Command9"_s, u"MİKRO'YA GÖNDER"_s, u"Mikro Veritabanına Gönder"_s);

    // The package's database: only the configured server is reached, its password never shown.
    Frame2 = c.panel(u"Frame2"_s);
    Combo2 = named(new QComboBox(Frame2), u"Combo2"_s);
    Combo2->addItems(outsideDatabaseChoices());
    Combo2->setCurrentIndex(-1);
    Text4 = c.readOnly(u"Text4"_s, Frame2);
    Text4->setText(OutsideConnection::fromSettings({}).shownText());
    Command8 = named(new QPushButton(u"Mikro'ya İrsaliye Olarak Gönder"_s, Frame2), u"Command8"_s);
    Command11 = named(new QPushButton(u"Mikro'ya Fatura Olarak Gönder"_s, Frame2), u"Command11"_s);
    Command10 = named(new QPushButton(u"KAPAT"_s, Frame2), u"Command10"_s);
    auto *outside = new QGridLayout(Frame2);
    outside->addWidget(c.caption(u"Veritabanı Seç"_s, {}, Frame2), 0, 0);
    outside->addWidget(Combo2, 0, 1);
    outside->addWidget(c.caption(u"ConnectionString"_s, {}, Frame2), 1, 0);
    outside->addWidget(Text4, 1, 1, 1, 4);
    outside->addWidget(Command8, 0, 2);
    outside->addWidget(Command11, 0, 3);
    outside->addWidget(Command10, 0, 4);
    Frame2->hide();
    outer->addWidget(Frame2);
    b8 = c.closeButton(u"b8"_s);
    auto *buttons = new FlowLayout;
    for (QWidget *w : std::initializer_list<QWidget *> {Command6, Command1, b9, Check1, Command3, command4,
                                                        command7, Command5, Command9, b8})
        buttons->addWidget(w);
    buttons->addStretch();
    outer->addLayout(buttons);

    connect(Comm, &QPushButton::clicked, this, &Form47::FillFirmInvoiceTotals);
    connect(Command6, &QPushButton::clicked, this, &Form47::PrintFirmTotals);
    connect(Command1, &QPushButton::clicked, this, [this] {
        Frame1->show();
        Text2->setFocus(Qt::OtherFocusReason);
    });
    connect(Command2, &QPushButton::clicked, Frame1, &QWidget::hide);
    connect(b5, &QPushButton::clicked, this, &Form47::PrintSlipsByNumber);
    connect(b9, &QPushButton::clicked, this, &Form47::PrintSlipsOfTitles);
    connect(Command3, &QPushButton::clicked, this, &Form47::PrintBaBs);
    connect(command4, &QPushButton::clicked, this, [this] { PrintExportList(ExportList::Mikro); });
    connect(command7, &QPushButton::clicked, this, [this] { PrintExportList(ExportList::Jump); });
    connect(Command5, &QPushButton::clicked, this, [this] { PrintExportList(ExportList::Luca); });
    connect(Command9, &QPushButton::clicked, this, [this] {
        Frame2->show();
        Combo2->setFocus(Qt::OtherFocusReason);
    });
    connect(Command10, &QPushButton::clicked, Frame2, &QWidget::hide);
    connect(Combo2, &QComboBox::currentTextChanged, this, [this](const QString &chosen) {
        Text4->setText(OutsideConnection::fromSettings(chosen).shownText());
    });
    connect(Command8, &QPushButton::clicked, this, [this] { ExportToOutsidePackage(true); });
    connect(Command11, &QPushButton::clicked, this, [this] { ExportToOutsidePackage(false); });
    connect(b8, &QPushButton::clicked, this, [this] { closeScreenLater(this); });
    m_keys->add({Text2}, {Qt::Key_Return}, [this] { Text3->setFocus(Qt::TabFocusReason); });
    m_keys->add({Text3}, {Qt::Key_Return}, [this] { b5->setFocus(Qt::TabFocusReason); });
    m_keys->add({MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    resize(1100, 620);
    Combo1->setFocus(Qt::OtherFocusReason);
}

QChar Form47::kindLetter() const
{
    return Combo1->currentText().at(0) == u'A' ? u'A' : u'S';
}

void Form47::FillFirmInvoiceTotals()
{
    const int decimals = m_session.amountDecimals;
    const FirmTotals totals
        = FirmInvoiceTotals(m_session.firmConnection, kindLetter(), DTPicker1->date(), DTPicker2->date());
    // A refused read leaves the totals on view as they were.
    if (sayReadFailed(u"Faturalar Okunamadı!"_s, totals.error))
        return;
    m_listed = totals.rows;
    QList<GridRow> rows;
    for (const FirmTotal &t : m_listed)
        rows << GridRow {t.title, GridCell::money(t.net, decimals), GridCell::money(t.vat, decimals),
                         GridCell::money(t.gross, decimals)};
    MSFlexGrid1->setRows(std::move(rows));
    Text1->setText(totals.grandTotal.format(decimals));
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form47::print(const QString &report, const QString &table, const ReportRows &rows)
{
    if (!rows.error.isEmpty()) {
        say(u"Rapor Hazırlanamadı!\n"_s + rows.error, Icon::Critical, u"UYARI"_s);
        return;
    }
    reports::PrintReportRows(m_session.firmName, report, table, rows.rows);
}

void Form47::PrintFirmTotals()
{
    if (m_session.rightReports != 1 || m_listed.isEmpty())
        return;
    const QString period = DTPicker1->date().toString(u"dd/MM/yyyy"_s) + u" - "_s
        + DTPicker2->date().toString(u"dd/MM/yyyy"_s);
    print(u"dftfirma"_s, u"hrkrpt"_s, {FirmTotalsReportRows(m_listed, period), {}});
}

void Form47::PrintSlipsByNumber()
{
    if (m_session.rightReports != 1)
        return;
    const qint64 first = ToMoney(Text2->text()).wholePart(), last = ToMoney(Text3->text()).wholePart();
    if (first == 0 || last == 0)
        return;
    print(u"yazarkasa"_s, u"satis"_s, SlipRowsByNumber(m_session.firmConnection, kindLetter(), first, last));
}

void Form47::PrintSlipsOfTitles()
{
    if (m_session.rightReports != 1 || m_listed.isEmpty())
        return;
    print(u"yazarkasa"_s, u"satis"_s,
          SlipRowsOfTitles(m_session.firmConnection, m_listed, DTPicker1->date(), DTPicker2->date(),
                           Check1->isChecked()));
}

void Form47::PrintBaBs()
{
    if (m_session.rightReports != 1 || m_listed.isEmpty())
        return;
    print(u"babs"_s, u"satis"_s,
          BaBsRows(m_session.firmConnection, kindLetter(), m_listed, DTPicker1->date(), DTPicker2->date(),
                   baBsThreshold()));
}

void Form47::PrintExportList(ExportList list)
{
    if (m_session.rightReports != 1 || m_listed.isEmpty())
        return;
    static const QString names[] = {u"mikro"_s, u"jump"_s, u"luca"_s};
    print(names[int(list)], u"satis"_s,
          ExportListRows(m_session.firmConnection, m_session.sharedConnection, list, m_listed,
                         DTPicker1->date(), DTPicker2->date(),
                         LucaDescription(lucaBranchTexts(m_session.firmBranch), m_session.firmBranch)));
}

void Form47::ExportToOutsidePackage(bool asDispatch)
{
    const QString chosen = Combo2->currentText().trimmed();
    if (chosen.isEmpty())
        return;
    if (m_session.rightInvoices != 1) {
        say(u"Fatura İşlemleri İçin Yetkiniz Yok!"_s, Icon::Critical, u"Uyarı"_s);
        return;
    }
    OdbcOutsideSink sink(OutsideConnection::fromSettings(chosen));
    const OutsideRowBuilder builder([] { return QDateTime::currentDateTime(); }, NewGuidText);
    ExportInvoicesToOutsidePackage(m_session.firmConnection, m_session.sharedConnection, DTPicker1->date(),
                                   DTPicker2->date(), asDispatch, chosen, sink, builder);
}

} // namespace zepo::orders
