#include "lookups/Form198.h"

#include "core/handoffs.h"
#include "core/login_state.h"
#include "lookups/income_expense_list.h"
#include "lookups/requests.h"
#include "ui/screen_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zepo::lookups {

Form198::Form198(Session &session, QWidget *parent)
    : LookupList(session, u"Form198"_s, u"GELİR GİDER LİSTESİ"_s, parent)
{
    addCloseButton(u"b8"_s);
    QToolButton *print = pictureButton(this, u"b5"_s, u"yazdir.ico"_s, u"YAZDIR"_s);
    print->setFocusPolicy(Qt::NoFocus);
    buttonBar()->addWidget(print);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(u"Combo1"_s);
    Combo1->addItems({allKinds(), expenseKind(), incomeKind()});
    Combo1->setCurrentIndex(-1);
    buttonBar()->addWidget(Combo1);
    buttonBar()->addStretch();

    const int decimals = session.amountDecimals;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    addGrid(u"MSFlexGrid1"_s,
            {GridColumn(u"Hesap Kodu"_s, 1500).aligned(left),
             GridColumn(u"Hesap İsmi"_s, 5200).scaled().aligned(left),
             GridColumn(u"Gelir Tutarı"_s, 2500).ofKind(GridKind::Money, decimals),
             GridColumn(u"Gider Tutarı"_s, 2000).ofKind(GridKind::Money, decimals), GridColumn(QString(), 0),
             GridColumn(QString(), 0), GridColumn(QString(), 0)});
    setTypeAhead({{}, {}, false});
    setMailbox(&handoffs().pickedIncomeExpenseCode, 0);

    searchFrame()->setObjectName(u"Frame1"_s);
    QLineEdit *text1 = addSearchBox(u"Text1"_s);
    setSearchArrowsMoveCell(4);
    Check1 = new QCheckBox(u"Cümle İçinde Ara"_s, this);
    Check1->setObjectName(u"Check1"_s);
    Text5 = new QLineEdit(this);
    Text5->setObjectName(u"Text5"_s);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(u"Text2"_s);
    for (QLineEdit *total : {Text5, Text2}) {
        total->setReadOnly(true);
        total->setFocusPolicy(Qt::NoFocus);
        total->setAlignment(Qt::AlignRight);
    }
    QGridLayout *bar = searchBar();
    bar->addWidget(new QLabel(u"İsimden Ara"_s, this), 0, 0);
    bar->addWidget(text1, 0, 1);
    bar->addWidget(Check1, 0, 2);
    bar->addWidget(new QLabel(u"Toplam Gelir"_s, this), 0, 3);
    bar->addWidget(Text5, 0, 4);
    bar->addWidget(new QLabel(u"Toplam Gider"_s, this), 0, 5);
    bar->addWidget(Text2, 0, 6);

    connect(Combo1, &QComboBox::currentIndexChanged, this, &Form198::FillIncomeExpenseList);
    connect(Check1, &QCheckBox::clicked, this, [this] {
        searchBox()->setFocus(Qt::OtherFocusReason);
        FillIncomeExpenseList();
    });
    connect(print, &QToolButton::clicked, this, &Form198::PrintIncomeExpenseList);

    // The first showing lists every card.
    Combo1->setCurrentIndex(0);
}

void Form198::FillIncomeExpenseList()
{
    const Database &firm = m_session.firmConnection;
    // A locked firm's cards show their stored totals.
    if (const QString failed = FirmWriteLock(m_session) ? QString() : recomputeIncomeExpenseTotals(firm);
        !failed.isEmpty())
        sayFailure(u"Gelir Gider Toplamları Hesaplanamadı!"_s, failed);
    const IncomeExpenseRows found
        = incomeExpenseRows(firm, {Combo1->currentText(), searchBox()->text(), Check1->isChecked()});
    if (!found.ok())
        sayFailure(u"Gelir Gider Listesi Okunamadı!"_s, found.error);
    const int decimals = m_session.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(found.rows.size());
    for (const IncomeExpenseRow &card : found.rows) {
        const GridCell amount = GridCell::money(card.total, decimals);
        rows << GridRow {card.code, card.name, card.isIncome() ? amount : GridCell(),
                         card.isIncome() ? GridCell() : amount, card.group};
    }
    showRows(std::move(rows), false);
    Text5->setText(found.incomeTotal.format(decimals));
    Text2->setText(found.expenseTotal.format(decimals));
    grid()->setCol(1);
}

void Form198::applyArguments(const ScreenArgs &arguments)
{
    const auto *preset = requestOf<IncomeExpenseKindPreset>(arguments);
    const int kind = preset ? Combo1->findText(preset->kind) : -1;
    Combo1->setEnabled(kind < 0 || !preset->locked);
    if (kind >= 0)
        Combo1->setCurrentIndex(kind);
}

void Form198::enterOnGrid()
{
    if (!grid()->hasDataRows())
        return;
    handoffs().callerTag = u"LS"_s;
    handBack(grid()->row());
}

void Form198::PrintIncomeExpenseList()
{
    if (grid()->hasDataRows())
        printRows(u"topmas"_s, u"irs"_s, incomeExpensePrintRows(listTexts()));
}

} // namespace zepo::lookups
