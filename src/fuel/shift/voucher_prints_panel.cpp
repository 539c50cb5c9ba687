#include "fuel/shift/voucher_prints_panel.h"

#include "core/services.h"
#include "fuel/shift/Form9.h"
#include "fuel/shift/shift_detail_prints.h"
#include "ui/date_box.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zepo::fuel {

namespace {

// The layout of kind L below `layout` that holds `widget`.
template<class L> L *holding(QLayout *layout, QWidget *widget)
{
    if (!layout)
        return nullptr;
    if (layout->indexOf(widget) >= 0)
        return dynamic_cast<L *>(layout);
    for (int i = 0; i < layout->count(); ++i)
        if (L *found = holding<L>(layout->itemAt(i)->layout(), widget))
            return found;
    return nullptr;
}

} // namespace

VoucherPrintsPanel::VoucherPrintsPanel(Form9 *screen, const Session &session)
    : QObject(screen)
    , m_screen(screen)
    , m_session(session)
{
    const Controls c(screen);
    // Beside the screen's own picture buttons, as they are made.
    const auto button = [screen](const QString &name, const QString &text, const QString &hint) {
        auto *b = named(new QPushButton(text, screen), name);
        b->setToolTip(hint);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    FY = button(u"FY"_s, u"Fiş Yazdır"_s, u"SEÇİLEN FİŞİ YAZDIR"_s);
    cfis = button(u"cfis"_s, u"Fişler"_s, u"NUMARA SIRALI FİŞLERİ YAZDIR"_s);
    if (FlowLayout *bar = holding<FlowLayout>(screen->layout(), screen->b5)) {
        const int at = bar->indexOf(screen->b5) + 1;
        bar->insertWidget(at, cfis);
        bar->insertWidget(at, FY);
    }

    Frame7 = c.panel(u"Frame7"_s, u"Rapor Tarihleri"_s);
    maskedbox5 = c.date(u"maskedbox5"_s, Frame7);
    MASKEDBOX2 = c.date(u"MASKEDBOX2"_s, Frame7);
    Check1 = named(new QCheckBox(u"Sadece YK'lı Fişler"_s, Frame7), u"Check1"_s);
    cyaz = named(new QPushButton(u"YAZDIR"_s, Frame7), u"cyaz"_s);
    cyaz->setToolTip(u"YAZDIR"_s);
    cipt = named(new QPushButton(u"KAPAT"_s, Frame7), u"cipt"_s);
    auto *row = new QHBoxLayout(Frame7);
    row->addWidget(c.caption(u"İLK TARİH"_s, {}, Frame7));
    row->addWidget(maskedbox5);
    row->addWidget(c.caption(u"SON TARİH"_s, {}, Frame7));
    row->addWidget(MASKEDBOX2);
    row->addWidget(Check1);
    row->addWidget(cyaz);
    row->addWidget(cipt);
    row->addStretch(1);
    if (QBoxLayout *outer = holding<QBoxLayout>(screen->layout(), screen->MSFlexGrid1))
        outer->insertWidget(outer->indexOf(screen->MSFlexGrid1), Frame7);
    Frame7->hide();

    connect(FY, &QPushButton::clicked, this, &VoucherPrintsPanel::PrintSelectedVoucher);
    connect(cfis, &QPushButton::clicked, this, &VoucherPrintsPanel::OpenVoucherRangePanel);
    connect(cyaz, &QPushButton::clicked, this, &VoucherPrintsPanel::PrintVoucherRange);
    connect(cipt, &QPushButton::clicked, Frame7, &QWidget::hide);
    auto *keys = new KeyTable(screen);
    keys->add({maskedbox5, MASKEDBOX2, Check1}, {Qt::Key_Escape}, [this] { Frame7->hide(); });
}

void VoucherPrintsPanel::PrintSelectedVoucher()
{
    ShiftScreen shown = m_screen->screenState();
    shown.currentRow = qMax(0, m_screen->MSFlexGrid1->row() - 1);
    shown.header.name = m_screen->Text34->text();
    shown.header.supervisorName = m_screen->Text3->text();
    shown.header.date = m_screen->DTPicker1->date();
    fuel::PrintSelectedVoucher(m_session, shown);
}

void VoucherPrintsPanel::OpenVoucherRangePanel()
{
    maskedbox5->setDate(today());
    MASKEDBOX2->setDate(today());
    Frame7->show();
    maskedbox5->setFocus(Qt::OtherFocusReason);
}

void VoucherPrintsPanel::PrintVoucherRange()
{
    fuel::PrintVoucherRange(m_session, {maskedbox5->date(), MASKEDBOX2->date(), Check1->isChecked()});
    Frame7->hide();
}

} // namespace zepo::fuel
