#include "lookups/Form199.h"

#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/recalc/balances.h"
#include "core/routines.h"
#include "core/services.h"
#include "core/workbook/workbook.h"
#include "lookups/account_list.h"
#include "lookups/period_panel.h"
#include "lookups/requests.h"
#include "ui/screen_activation.h"
#include "lookups/staff_list.h"
#include "ui/grid_export.h"
#include "ui/screen_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::lookups {

namespace {

constexpr int FlagColumn = 6;

QList<GridColumn> staffColumns(int decimals)
{
    return {GridColumn(u"Kodu"_s, 1500),
            GridColumn(u"Personel İsmi"_s, 3500).scaled(),
            GridColumn(u"Grubu"_s, 2000),
            GridColumn(u"Görevi"_s, 2500),
            GridColumn(u"Maaş"_s, 1700).ofKind(GridKind::Money, decimals),
            GridColumn(u"Bakiye"_s, 1700).ofKind(GridKind::Money, decimals),
            GridColumn(QString(), 0)};
}

} // namespace

Form199::Form199(Session &session, QWidget *parent)
    : LookupList(session, u"Form199"_s, u"PERSONEL LİSTESİ"_s, parent)
{
    addCloseButton(u"b8"_s);
    QToolButton *print = pictureButton(this, u"b6"_s, u"yazdir.ico"_s, u"YAZDIR"_s);
    QToolButton *excel = pictureButton(this, u"Command4"_s, u"excel.ico"_s, u"EXCELE AKTAR"_s);
    Command2 = pictureButton(this, u"Command2"_s, u"mizan.ico"_s, u"LİSTEYİ MİZAN OLARAK YAZDIR"_s);
    for (QToolButton *b : {print, excel, Command2}) {
        b->setFocusPolicy(Qt::NoFocus);
        buttonBar()->addWidget(b);
    }
    Frame1 = new QGroupBox(u"ŞUBE SEÇ"_s, this);
    Frame1->setObjectName(u"Frame1"_s);
    Combo44 = new QComboBox(Frame1);
    Combo44->setObjectName(u"Combo44"_s);
    Combo44->setMinimumContentsLength(12);
    (new QHBoxLayout(Frame1))->addWidget(Combo44);
    Frame1->hide();
    buttonBar()->addWidget(Frame1);
    buttonBar()->addStretch();

    Frame3 = new PeriodPanel(u"Mizan Tarih Aralığı"_s,
                             {u"Frame3"_s, u"maskedbox3"_s, u"MASKEDBOX2"_s, u"Command3"_s, u"Command1"_s},
                             this);
    body()->insertWidget(1, Frame3);

    // Load: the balances shown come from the movements, on a locked firm as stored.
    if (QString error; !FirmWriteLock(session) && !RecalcStaffBalances(session, QString(), &error))
        sayFailure(u"Personel Bakiyeleri Hesaplanamadı!"_s, error);
    const int decimals = session.amountDecimals;
    addGrid(u"MSFlexGrid1"_s, staffColumns(decimals));
    setTypeAhead({{}, {}, false});
    setMailbox(&handoffs().pickedStaffCode, 0);
    const bool staffMenu = staffMenuShown();
    grid()->setColWidth(4, staffMenu ? 1700 : 0);
    grid()->setColWidth(5, staffMenu ? 1700 : 0);
    Command2->setEnabled(staffMenu);

    searchFrame()->setObjectName(u"Frame2"_s);
    Check1 = new QCheckBox(u"İŞTEN AYRILMIŞ PERSONELLER"_s, this);
    Check1->setObjectName(u"Check1"_s);
    Check1->setFocusPolicy(Qt::NoFocus);
    QLineEdit *text1 = addSearchBox(u"Text1"_s);
    auto *refresh = new QPushButton(u"YENİLE"_s, this);
    refresh->setObjectName(u"Command5"_s);
    refresh->setFocusPolicy(Qt::NoFocus);
    searchBar()->addWidget(Check1, 0, 0);
    searchBar()->addWidget(new QLabel(u"İSİMDEN ARA"_s, this), 0, 1);
    searchBar()->addWidget(text1, 0, 2);
    searchBar()->addWidget(refresh, 0, 3);
    searchBar()->setColumnStretch(4, 1);

    setSearchArrowsMoveCell(4);

    connect(refresh, &QPushButton::clicked, this, &Form199::refill);
    connect(Check1, &QCheckBox::clicked, this, &Form199::refill);
    connect(Combo44, &QComboBox::activated, this, &Form199::refill);
    connect(print, &QToolButton::clicked, this, &Form199::PrintStaffList);
    connect(excel, &QToolButton::clicked, this, &Form199::ExportStaffList);
    connect(Command2, &QToolButton::clicked, this, &Form199::openMizan);
    connect(Frame3, &PeriodPanel::print, this, &Form199::PrintStaffMizan);

    const QStringList branches = staffBranchChoices(session.firmBranch, session.currentUserName,
                                                    session.branchList, session.branchCount);
    if (!branches.isEmpty()) {
        Frame1->show();
        Combo44->addItems(branches);
        Combo44->setCurrentIndex(0);
    }
    m_activation = new ScreenActivation(this, [this] { activated(); });
    FillStaffList(QString());
}

bool Form199::staffMenuShown() const
{
    // The "Personel" group of the tree, and its toolbar picture, come with menu group 10.
    return ToMoney(m_session.menuGroupFlags.value(u"m10"_s)) == Money::fromInt(1);
}

void Form199::refill()
{
    FillStaffList(searchBox()->text());
}

void Form199::applyArguments(const ScreenArgs &arguments)
{
    if (const auto *search = requestOf<StaffListSearch>(arguments))
        m_asked = search->text;
}

void Form199::activated()
{
    // A code still waiting from an earlier pick is searched as a name; a caller's part of a name
    // is searched once, in the search box.
    QString text = handoffs().pickedStaffCode;
    const bool waiting = !text.isEmpty();
    const QString asked = std::exchange(m_asked, {});
    if (!waiting && !asked.isEmpty()) {
        const QSignalBlocker quiet(searchBox());
        searchBox()->setText(asked);
        text = asked;
    }
    FillStaffList(text);
    if (!waiting)
        searchBox()->setFocus(Qt::OtherFocusReason);
}

void Form199::FillStaffList(const QString &text)
{
    StaffListQuery q;
    q.text = text;
    q.leavers = Check1->isChecked();
    if (Frame1->isVisibleTo(this) && Combo44->currentText() != allBranchesText())
        q.branch = Combo44->currentText();
    const StaffRows found = staffListRows(m_session.sharedConnection, q, today());
    if (!found.ok())
        sayFailure(u"Personel Listesi Okunamadı!"_s, found.error);
    const int decimals = m_session.amountDecimals;
    const QRgb painted = markColour().rgb();
    QList<GridRow> rows;
    rows.reserve(found.rows.size());
    for (const StaffListRow &p : found.rows) {
        GridRow row {p.code,
                     p.name,
                     p.group,
                     p.duty,
                     GridCell::money(p.salary, decimals),
                     GridCell::money(p.balance, decimals),
                     currentFlag(p.left)};
        if (p.left) {
            for (int c = 0; c < FlagColumn; ++c)
                row.setColors(c, 0, painted);
        }
        rows << std::move(row);
    }
    showRows(std::move(rows), false);
    grid()->setCol(0);
}

void Form199::PrintStaffList()
{
    if (grid()->hasDataRows())
        printRows(u"personel"_s, u"hrkrpt"_s, staffListPrintRows(listTexts(), Check1->isChecked()));
}

void Form199::openMizan()
{
    if (staffMenuShown() && grid()->hasDataRows())
        Frame3->open();
}

void Form199::PrintStaffMizan(const QDate &first, const QDate &last)
{
    QString error;
    const QList<QVariantMap> rows
        = staffMizanRows(m_session.sharedConnection, listTexts(), first, last, &error);
    if (!error.isEmpty()) {
        sayFailure(u"Mizan Hazırlanamadı!"_s, error);
        return;
    }
    printRows(u"pmizan"_s, u"hrkrpt"_s, rows);
    Frame3->hide();
}

void Form199::ExportStaffList()
{
    exportWorkbook([this](Workbook &book) {
        book.setCell(1, 2, u"PERSONEL LİSTESİ"_s);
        book.setCell(1, 4, u"Tarih :"_s + formatShortDate(today()));
        if (Check1->isChecked())
            book.setCell(2, 2, u"İşten Ayrılmış Personeller Dahil"_s);
        // The headings on row 4, each listed person under them; the flag column stays out.
        QList<GridRow> rows {GridRow(grid()->headings())};
        rows << grid()->rowsForExport(RowsOf::All);
        writeRows(book, 4, 1, rows, {0, 1, 2, 3, 4, 5});
        return QString();
    });
}

} // namespace zepo::lookups
