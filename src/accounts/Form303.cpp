#include "accounts/Form303.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/reports/report_engine.h"
#include "core/services.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_activation.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::accounts {

using namespace installments;

Form303::Form303(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form303"_s);
    setWindowTitle(u"GECİKEN ÖDEMELER"_s);
    const int decimals = session.amountDecimals;
    const Controls c(this);
    QToolButton *b8 = pictureButton(this, u"b8"_s, u"kapat.ico"_s, u"Kapat"_s);
    b8->setFocusPolicy(Qt::NoFocus);
    auto *Command6 = named(new QPushButton(u"YAZDIR"_s, this), u"Command6"_s);
    Command6->setFocusPolicy(Qt::NoFocus);
    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setColumns({GridColumn(u"ÖDEME TARİHİ"_s, 1350).ofKind(GridKind::Date),
                             GridColumn(u"MÜŞTERİ ADI"_s, 4500).aligned(Qt::AlignLeft),
                             GridColumn(u"TOPLAM"_s, 1800).ofKind(GridKind::Money, decimals),
                             GridColumn(u"ÖDENEN"_s, 1800).ofKind(GridKind::Money, decimals),
                             GridColumn(u"KALAN"_s, 1800).ofKind(GridKind::Money, decimals)});
    Text4 = c.readOnly(u"Text4"_s);
    Text4->setAlignment(Qt::AlignRight);

    auto *bar = new QHBoxLayout;
    bar->addWidget(b8);
    bar->addWidget(Command6);
    bar->addStretch();
    auto *foot = new QHBoxLayout;
    foot->addStretch();
    foot->addWidget(c.caption(u"TOPLAM"_s));
    foot->addWidget(Text4);
    auto *main = new QVBoxLayout(this);
    main->addLayout(bar);
    main->addWidget(MSFlexGrid1, 1);
    main->addLayout(foot);
    resize(900, 520);

    connect(b8, &QToolButton::clicked, this, [this] { closeScreenLater(this); });
    connect(Command6, &QPushButton::clicked, this, &Form303::PrintOverdueList);
    auto *keys = new KeyTable(this);
    keys->add({MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    new ScreenActivation(this, [this] { FillOverdueList(); });
    FillOverdueList();
    MSFlexGrid1->setFocus();
}

void Form303::FillOverdueList()
{
    if (const QString e = ReadOverdueRows(m_session.firmConnection, today(), &m_rows); !e.isEmpty())
        say(u"Kayıt Okunamadı!\n"_s + e, Icon::Critical, u"UYARI"_s);
    const int decimals = m_session.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(m_rows.size());
    Money total;
    for (const OverdueRow &r : std::as_const(m_rows)) {
        rows << GridRow {GridCell(formatShortDate(r.date), r.date), r.customer,
                         GridCell::money(r.total, decimals), GridCell::money(r.paid, decimals),
                         GridCell::money(r.left, decimals)};
        total += r.left;
    }
    MSFlexGrid1->setRows(std::move(rows));
    Text4->setText(total.format(decimals));
}

void Form303::PrintOverdueList()
{
    if (m_rows.isEmpty())
        return;
    reports::PrintReportRows(m_session.firmName, u"geciken.rpt"_s, u"musba"_s, OverduePrintRows(m_rows));
}

} // namespace zepo::accounts
