#include "fuel/close/Form38.h"

#include "core/login_state.h"
#include "core/services.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_activation.h"
#include "ui/screen_registry.h"

#include <QDateEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zepo::fuel {

namespace {

SummaryScreenTexts monthlyTexts()
{
    return {u"AYLIK HESAP ÖZETİ"_s,
            u"Akaryakıt Satışları"_s,
            u"Madeni Yağ Satışları"_s,
            u"Dağıtılan Promosyon"_s,
            u"Ödenen Promosyon"_s,
            {u"Akaryakıt Satış Toplamı"_s, u"Madeni Yağ Satış Toplamı"_s, u"Market / Gelir"_s,
             u"Tahsilat Toplamı"_s, u"TOPLAM"_s, u"Veresiye Toplamı"_s, u"Masraflar"_s, u"Personel"_s,
             u"Nakit Verilen Ödemeler"_s, u"Kredi Kartı Toplamı"_s, u"Çek / Senet"_s, u"TOPLAM"_s,
             u"Kasaya Ödenmesi Gereken Para"_s, u"Kasaya Ödenen Para"_s, u"Fark"_s},
            false};
}

} // namespace

Form38::Form38(Session &session, QWidget *parent)
    : AccountSummaryScreen(session, monthlyTexts(), parent)
{
    setObjectName(u"Form38"_s);
    for (QToolButton *b : {b5, b8})
        b->setFocusPolicy(Qt::NoFocus);
    DTPicker1 = monthPicker(this, u"DTPicker1"_s);
    addToTop(DTPicker1);
    MSFlexGrid1->setColumns({GridColumn(u"STOK ADI"_s, 1500), figuresColumn(u"SATILAN"_s, 1300),
                             figuresColumn(u"FİYATI"_s, 1350), figuresColumn(u"TUTARI"_s, 1870)});
    MSFlexGrid2->setColumns({GridColumn(u"STOK ADI"_s, 1900), figuresColumn(u"MİKTARI"_s, 1000),
                             figuresColumn(u"FİYATI"_s, 1400), figuresColumn(u"TUTARI"_s, 1500)});
    m_keys->add({DTPicker1}, {Qt::Key_Return, Qt::Key_Enter}, [this] { LoadMonthlySummary(); });
    m_keys->add({MSFlexGrid1}, {Qt::Key_F9}, [this] { print(); });
    m_keys->add({DTPicker1, MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    new ScreenActivation(this, [this] { activated(); });
}

void Form38::activated()
{
    DTPicker1->setDate(zepo::today());
    LoadMonthlySummary();
    DTPicker1->setFocus(Qt::OtherFocusReason);
}

void Form38::LoadMonthlySummary()
{
    m_month = DTPicker1->date();
    computeAndShow([this] { return ComputeMonthlySummary(m_session.firmConnection, m_month); });
}

void Form38::print()
{
    PrintMonthlySummary(m_session, summary(), m_month);
}

} // namespace zepo::fuel
