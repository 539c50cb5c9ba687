#include "analysis/Form96.h"

#include "analysis/screen_parts.h"

#include "core/dialogs.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/services.h"
#include "core/wait_window.h"
#include "stock/report_screen_parts.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::analysis {

namespace {

constexpr int OpeningValueColumn = 3;

} // namespace

Form96::Form96(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer = stock::startReportScreen(this, session, u"Form96"_s, u"DÖNEMSEL ANALİZ"_s);
    b5 = stock::reportButton(this, u"b5"_s, u"yazdir.ico"_s, u"STOK ANALİZİ"_s);
    Command1 = stock::reportButton(this, u"Command1"_s, u"yazdir.ico"_s, u"DÖNEMSEL ANALİZ"_s);
    b1 = stock::exitButton(this, u"b1"_s);
    Command2 = stock::reportButton(this, u"Command2"_s, u"yazdir.ico"_s, u"AKARYAKIT DÖNEM RAPORU"_s);
    QHBoxLayout *bar = stock::reportBar(this, {b5, Command1, b1, Command2});
    const PeriodPickers pickers = addPeriodPickers(this, bar, u"Başlangıç"_s, u"Bitiş"_s);
    DTPicker1 = pickers.first;
    DTPicker2 = pickers.last;
    Comm = pickers.refresh;
    outer->addLayout(bar);

    auto *choices = new QHBoxLayout;
    Check1 = new QCheckBox(u"Sadece İşlem Yapılmış Stokları Raporla"_s, this);
    Check1->setObjectName(u"Check1"_s);
    Check1->setChecked(true);
    choices->addWidget(Check1);
    choices->addSpacing(20);
    choices->addWidget(new QLabel(u"Ürün Gruplama Kriteri"_s, this));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(u"Combo1"_s);
    Combo1->addItems({u"-"_s, u"GRUP1"_s, u"GRUP2"_s, u"GRUP3"_s});
    choices->addWidget(Combo1);
    Text17 = new QLineEdit(this);
    Text17->setObjectName(u"Text17"_s);
    Text17->setMinimumWidth(140);
    Text17->setMaximumWidth(200);
    choices->addWidget(Text17);
    choices->addStretch();
    outer->addLayout(choices);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(u"MSFlexGrid1"_s);
    const int places = session.amountDecimals;
    const auto number = [](const QString &heading, int twips, int decimals) {
        return GridColumn(heading, twips).ofKind(GridKind::Money, decimals);
    };
    MSFlexGrid1->setColumns({GridColumn(u"Kod"_s, 0), GridColumn(u"Stok İsmi"_s, 1800),
                             number(u"DB Mik."_s, 900, 2), number(u"DB Tutar"_s, 1200, 2),
                             number(u"DİA Mik."_s, 1000, 2), number(u"DİA Tutar"_s, 1200, 2),
                             number(u"DİS Mik."_s, 1000, places), number(u"DİS Tutar"_s, 1200, places),
                             number(u"DS Mik."_s, 1000, 2), number(u"DS Tutar"_s, 1200, 2),
                             number(u"Brüt Kar"_s, 1000, places), GridColumn(QString(), 0)});
    outer->addWidget(MSFlexGrid1, 1);

    auto *boxes = new QGridLayout;
    const auto box = [this, boxes](const QString &name, const QString &label, int row, int side) {
        QLineEdit *e = stock::totalBox(this, name);
        boxes->addWidget(new QLabel(label, this), row, side * 2, Qt::AlignRight);
        boxes->addWidget(e, row, side * 2 + 1);
        return e;
    };
    Text2 = box(u"Text2"_s, u"Diğer Gelirler"_s, 0, 0);
    Text1 = box(u"Text1"_s, u"Gelir + Stok Brüt Karı"_s, 0, 1);
    Text13 = box(u"Text13"_s, u"D.İçi Cari Tahsilatlar"_s, 1, 0);
    Text7 = box(u"Text7"_s, u"D.İçi Cari Ödemeler"_s, 1, 1);
    Text3 = box(u"Text3"_s, u"D.İçi Satış"_s, 2, 0);
    Text15 = box(u"Text15"_s, u"D.İçi Vadeli Satışlar"_s, 2, 1);
    Text16 = box(u"Text16"_s, u"D.İçi Gelir"_s, 3, 0);
    Text9 = box(u"Text9"_s, u"D.Sonu Kasa"_s, 3, 1);
    Text4 = box(u"Text4"_s, u"D.Başı Kasa"_s, 4, 0);
    Text10 = box(u"Text10"_s, u"D.Sonu Net Banka"_s, 4, 1);
    Text5 = box(u"Text5"_s, u"D.Başı Net Banka"_s, 5, 0);
    Text14 = box(u"Text14"_s, u"D.Sonu Çek"_s, 5, 1);
    Text6 = box(u"Text6"_s, u"D.Başı Çek"_s, 6, 0);
    Text11 = box(u"Text11"_s, u"Giderler"_s, 6, 1);
    auto *differenceRow = new QHBoxLayout;
    differenceRow->addStretch();
    differenceRow->addWidget(new QLabel(u"FARK"_s, this));
    Text12 = stock::totalBox(this, u"Text12"_s);
    differenceRow->addWidget(Text12);
    differenceRow->addStretch();
    auto *figures = new QHBoxLayout;
    figures->addStretch();
    figures->addLayout(boxes);
    figures->addStretch();
    outer->addLayout(figures);
    outer->addLayout(differenceRow);

    connect(Comm, &QPushButton::clicked, this, &Form96::Refresh);
    connect(b5, &QToolButton::clicked, this, &Form96::PrintStockAnalysis);
    connect(Command1, &QToolButton::clicked, this, &Form96::PrintPeriodAnalysis);
    connect(Command2, &QToolButton::clicked, this, &Form96::PrintFuelPeriodReport);
    auto *keys = new KeyTable(this);
    keys->add({MSFlexGrid1, DTPicker1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });

    DTPicker1->setDate(QDate(today().year(), today().month(), 1));
    DTPicker2->setDate(today());
    resize(1200, 700);
    DTPicker1->setFocus(Qt::OtherFocusReason);
}

void Form96::Refresh()
{
    if (!askYes(u"Bu İşlem Uzun Sürebilir! Devam Etmek İstiyor Musunuz?"_s, Answer::No, Icon::Warning,
                u"UYARI"_s))
        return;
    FillPeriodFigures();
}

void Form96::clearFigures()
{
    MSFlexGrid1->clear();
    for (QLineEdit *e : {Text2, Text1, Text13, Text7, Text3, Text15, Text16, Text9, Text4, Text10, Text5,
                         Text14, Text6, Text11, Text12})
        e->clear();
}

void Form96::FillPeriodFigures()
{
    const QDate start = DTPicker1->date(), end = DTPicker2->date();
    if (!start.isValid() || !end.isValid()) {
        say(u"Tarih Hatalı!"_s, Icon::Critical, u"Uyarı"_s);
        (start.isValid() ? DTPicker2 : DTPicker1)->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (start > end) {
        say(u"Başlangıç Tarihi Bitiş Tarihinden Sonra Olamaz!"_s, Icon::Critical, u"Uyarı"_s);
        DTPicker1->setFocus(Qt::OtherFocusReason);
        return;
    }
    clearFigures();
    const PeriodWork work = workOf(m_session);
    const ItemVariant variant = Check1->isChecked() ? ItemVariant::Moved : ItemVariant::All;
    PeriodAnalysis found;
    {
        const WaitWindow wait;
        found = PeriodFigures(work, {start, end}, variant, {Combo1->currentIndex(), Text17->text()});
    }
    if (!found.error.isEmpty()) {
        say(u"Dönemsel Analiz Hesaplanamadı!\n"_s + found.error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    const int places = m_session.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(found.stock.lines.size());
    for (StockLine &l : found.stock.lines) {
        GridRow row;
        row.reserve(12);
        row.addText(std::move(l.code)).addText(std::move(l.name)).addMoney(l.openingQuantity, 2);
        if (l.openingValue)
            row.addMoney(*l.openingValue, 2);
        else
            row.addText(QString());
        row.addMoney(l.boughtQuantity, 2).addMoney(l.boughtAmount, 2);
        row.addMoney(l.soldQuantity, places).addMoney(l.soldAmount, places);
        row.addMoney(l.closingQuantity, 2).addMoney(l.closingValue, 2).addMoney(l.grossProfit, places);
        row.addText(std::move(l.group));
        rows << std::move(row);
    }
    MSFlexGrid1->setRows(std::move(rows));

    const PeriodBoxes &b = found.boxes;
    const auto show = [](QLineEdit *e, Money m, int decimals) { e->setText(m.format(decimals)); };
    show(Text2, b.otherIncome, places);
    show(Text1, b.incomeAndProfit, places);
    show(Text13, b.collections, places);
    show(Text7, b.payments, places);
    show(Text3, b.sales, places);
    show(Text15, b.creditSales, places);
    show(Text16, b.income, places);
    show(Text9, b.closingCash, places);
    show(Text4, b.openingCash, places);
    show(Text10, b.closingBank, places);
    show(Text5, b.openingBank, places);
    show(Text14, b.closingCheques, 2);
    show(Text6, b.openingCheques, 2);
    show(Text11, b.expenses, places);
    show(Text12, b.difference, places);
}

ShownAnalysis Form96::shown() const
{
    ShownAnalysis s;
    s.start = DTPicker1->date();
    s.end = DTPicker2->date();
    s.startText = formatShortDate(s.start);
    s.endText = formatShortDate(s.end);
    s.lines = MSFlexGrid1->exportTexts();
    for (QLineEdit *e : {Text2, Text1, Text13, Text7, Text3, Text15, Text16, Text9, Text4, Text10, Text5,
                         Text14, Text6, Text11, Text12})
        s.boxes.insert(e->objectName(), e->text());
    return s;
}

void Form96::PrintStockAnalysis()
{
    const ShownAnalysis s = shown();
    printTables(m_session, u"stokanlz"_s, [&] { return analysis::PrintStockAnalysis(s); });
}

void Form96::PrintPeriodAnalysis()
{
    const ShownAnalysis s = shown();
    const PeriodWork work = workOf(m_session);
    printTables(m_session, u"rapor3"_s, [&] { return analysis::PrintPeriodAnalysis(work, s); });
}

void Form96::PrintFuelPeriodReport()
{
    const ShownAnalysis s = shown();
    const PeriodWork work = workOf(m_session);
    printTables(m_session, u"rapor2"_s,
                [&] { return analysis::PrintFuelPeriodReport(work, s, m_session.firmName); });
}

Money Form96::shownOpeningStock() const
{
    Money total;
    for (int r = 1; r < MSFlexGrid1->rows(); ++r)
        total += ToMoney(MSFlexGrid1->text(r, OpeningValueColumn));
    return total;
}

} // namespace zepo::analysis
