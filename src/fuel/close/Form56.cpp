#include "fuel/close/Form56.h"

#include "core/login_state.h"
#include "core/services.h"
#include "fuel/close/period_workbook.h"
#include "ui/date_box.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_activation.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zepo::fuel {

namespace {

SummaryScreenTexts periodTexts()
{
    return {u"HESAP ÖZETİ"_s,
            u"AKARYAKIT SATIŞI"_s,
            u"MADENİ YAĞ VE DİĞER SATIŞLAR"_s,
            u"Dağıtılan Promosyon Toplamı"_s,
            u"Ödenen Promosyon Toplamı"_s,
            {u"Akaryakıt Satış Toplamı"_s, u"Madeni Yağ Satış Toplamı"_s, u"Market / Diğer Satışlar"_s,
             u"Veresiyeden Gelen Toplam"_s, u"TOPLAM"_s, u"Toplam Veresiyeler"_s, u"Masraflar"_s,
             u"Personel"_s, u"Nakit Verilen Ödeme"_s, u"Kredi Kartı Toplamı"_s, u"Çek- Senet Toplamı"_s,
             u"TOPLAM"_s, u"Kasaya Ödenmesi Gereken Toplamı"_s, u"Kasaya Ödenen Toplam"_s, u"FARK"_s},
            true};
}

} // namespace

Form56::Form56(Session &session, QWidget *parent)
    : AccountSummaryScreen(session, periodTexts(), parent)
{
    setObjectName(u"Form56"_s);
    const Controls c(this);
    excel_yaz = pictureButton(this, u"excel_yaz"_s, u"excel.ico"_s, u"VARDİYA DETAYLI RAPORU"_s);
    addPictureButton(excel_yaz);
    for (QToolButton *b : {b5, excel_yaz, b8})
        b->setFocusPolicy(Qt::NoFocus);
    DTPicker1 = c.date(u"DTPicker1"_s);
    DTPicker2 = c.date(u"DTPicker2"_s);
    Comm = named(new QPushButton(u"YENİLE"_s, this), u"Comm"_s);
    auto *dates = new QWidget(this);
    auto *grid = new QGridLayout(dates);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(c.boldCaption(u"TARİH-1"_s, {}, dates), 0, 0);
    grid->addWidget(DTPicker1, 0, 1);
    grid->addWidget(c.boldCaption(u"TARİH-2"_s, {}, dates), 1, 0);
    grid->addWidget(DTPicker2, 1, 1);
    grid->addWidget(Comm, 0, 2, 2, 1);
    addToTop(dates);

    MSFlexGrid1->setColumns({GridColumn(u"Stok İsmi"_s, 1100), figuresColumn(u"Nkt LT"_s, 900),
                             figuresColumn(u"Nk TTR"_s, 1100), figuresColumn(u"Vdl LT"_s, 900),
                             figuresColumn(u"Vdl TTR"_s, 1100), figuresColumn(u"Tp LT"_s, 900),
                             figuresColumn(u"Tp TTR"_s, 1100)});
    MSFlexGrid2->setColumns({GridColumn(u"STOK ADI"_s, 1900), figuresColumn(u"MİKTARI"_s, 1000),
                             figuresColumn(u"FİYATI"_s, 1400), figuresColumn(u"TUTARI"_s, 1500)});

    connect(Comm, &QPushButton::clicked, this, &Form56::LoadPeriodSummary);
    connect(excel_yaz, &QToolButton::clicked, this, &Form56::ExportPeriodDetail);
    m_keys->add({DTPicker1, DTPicker2}, {Qt::Key_Return, Qt::Key_Enter}, [this] {
        Comm->setFocus(Qt::OtherFocusReason);
        LoadPeriodSummary();
    });
    m_keys->add({DTPicker1, DTPicker2, MSFlexGrid1}, {Qt::Key_F9}, [this] { print(); });
    m_keys->add({DTPicker1, DTPicker2, MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    new ScreenActivation(this, [this] { activated(); });
}

void Form56::activated()
{
    const QDate today = zepo::today();
    DTPicker1->setDate(today);
    DTPicker2->setDate(today);
    // A period that ends before it starts lists the cards and reads nothing more.
    showCards(ComputePeriodSummary(m_session.firmConnection, today, today.addDays(-1)));
    DTPicker1->setFocus(Qt::OtherFocusReason);
}

void Form56::LoadPeriodSummary()
{
    m_first = DTPicker1->date();
    m_last = DTPicker2->date();
    computeAndShow([this] { return ComputePeriodSummary(m_session.firmConnection, m_first, m_last); });
}

void Form56::print()
{
    PrintPeriodSummary(m_session, summary(), m_first, m_last);
}

void Form56::ExportPeriodDetail()
{
    if (summary().computed)
        fuel::ExportPeriodDetail(m_session, summary(), m_first, m_last);
}

} // namespace zepo::fuel
