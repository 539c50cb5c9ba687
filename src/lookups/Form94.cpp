#include "lookups/Form94.h"

#include "core/handoffs.h"
#include "core/login_state.h"
#include "ui/screen_activation.h"
#include "lookups/warehouse_partner_lists.h"

#include <QGridLayout>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace zepo::lookups {

Form94::Form94(Session &session, QWidget *parent)
    : LookupList(session, u"Form94"_s, u"ORTAK LİSTESİ"_s, parent)
{
    addCloseButton(u"b1"_s);
    buttonBar()->addStretch();
    const int decimals = session.amountDecimals;
    addGrid(u"MSFlexGrid1"_s,
            {GridColumn(u"Kod"_s, 900), GridColumn(u"Ortak İsmi"_s, 4300),
             GridColumn(u"Borç"_s, 2100).ofKind(GridKind::Money, decimals),
             GridColumn(u"Alacak"_s, 2100).ofKind(GridKind::Money, decimals),
             GridColumn(u"Bakiye"_s, 2100).ofKind(GridKind::Money, decimals)});
    setTypeAhead({{-1}, {}, false}); // typing on the grid stays there
    setMailbox(&handoffs().pickedAccountCode, 0);

    QLineEdit *text1 = addSearchBox(u"Text1"_s);
    searchBar()->addWidget(text1, 0, 0);
    searchBar()->setColumnStretch(1, 1);
    setPlainSearchAboveGrid();

    m_activation = new ScreenActivation(this, [this] { FillPartnerList(); });
    FillPartnerList();
}

Form94::~Form94()
{
    handoffs().documentMode.clear();
}

void Form94::FillPartnerList()
{
    const PartnerRows found
        = partnerRows(m_session.firmConnection, searchBox()->text(), handoffs().documentMode);
    if (!found.ok())
        sayFailure(u"Ortak Listesi Okunamadı!"_s, found.error);
    const int decimals = m_session.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(found.rows.size());
    for (const PartnerRow &p : found.rows)
        rows << GridRow {p.code, p.name, GridCell::money(p.debit, decimals),
                         GridCell::money(p.credit, decimals), GridCell::money(p.balance, decimals)};
    showRows(std::move(rows), false);
}

} // namespace zepo::lookups
