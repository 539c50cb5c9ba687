#include "lookups/Form185.h"

#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/recalc/balances.h"
#include "core/services.h"
#include "core/workbook/workbook.h"
#include "lookups/account_list.h"
#include "lookups/list_query.h"
#include "lookups/period_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace zepo::lookups {

namespace {

const QString containsOption = QStringLiteral("Cari_liste_arama");

QList<GridColumn> accountColumns()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    return {GridColumn(QStringLiteral("Cari Kod"), 1050).withKey(QStringLiteral("Kod")),
            GridColumn(QStringLiteral("Cari Ünvan"), 3000).scaled(0.4).withKey(QStringLiteral("Unvan")),
            GridColumn(QStringLiteral("Cari İsmi"), 2500).scaled().withKey(QStringLiteral("Isim")),
            GridColumn(QStringLiteral("Telefon"), 1350).withKey(QStringLiteral("Tel")),
            GridColumn(QStringLiteral("Cep Telefonu"), 1350).withKey(QStringLiteral("Ceptel")),
            GridColumn(QStringLiteral("Bakiye"), 1500).withKey(QStringLiteral("Bakiye")).aligned(right),
            GridColumn(QStringLiteral("Adres"), 3500).withKey(QStringLiteral("Adres"))};
}

} // namespace

Form185::Form185(Session &session, QWidget *parent)
    : LookupList(session, QStringLiteral("Form185"), QStringLiteral("CARİ LİSTE"), parent)
{
    // Buttons, branch and account type over the grid.
    addCloseButton(QStringLiteral("COMMAND1"));
    QPushButton *print = listButton(this, QStringLiteral("COMMAND6"), QStringLiteral("YAZDIR"));
    QPushButton *printMarked
        = listButton(this, QStringLiteral("Command7"), QStringLiteral("F3 İLE İŞARETLENENLERİ YAZDIR"));
    QPushButton *excel
        = listButton(this, QStringLiteral("Command4"), QStringLiteral("CARİ KARTLARI DETAYLI EXCELE AKTAR"));
    QPushButton *mizan
        = listButton(this, QStringLiteral("Command2"), QStringLiteral("LİSTEYİ MİZAN OLARAK YAZDIR"));
    QPushButton *groupEdit = listButton(this, QStringLiteral("Command8"),
                                        QStringLiteral("F3 ile Seçilen Satırlarda Grup Düzenle"));
    for (QPushButton *b : {print, printMarked, excel, mizan, groupEdit})
        buttonBar()->addWidget(b);
    Frame1 = new QGroupBox(QStringLiteral("Şube Seç"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Combo44 = listComboBox(Frame1, QStringLiteral("Combo44"), false);
    Combo44->setMinimumContentsLength(10);
    (new QHBoxLayout(Frame1))->addWidget(Combo44);
    Frame1->hide();
    buttonBar()->addWidget(Frame1);
    buttonBar()->addWidget(new QLabel(QStringLiteral("Hesap Türü  "), this));
    label39 = listComboBox(this, QStringLiteral("label39"), false);
    label39->addItems({QStringLiteral("TL"), QStringLiteral("$"), QStringLiteral("€")});
    label39->setCurrentIndex(-1);
    buttonBar()->addWidget(label39);
    buttonBar()->addStretch();

    addGrid(QStringLiteral("MSHFlexGrid1"), accountColumns(), QStringLiteral("Cari_Liste"));
    setMarks(0);
    setSortOnFocus(true);
    setTypeAhead({{0, 1, 2}, {0, 1, 2}, true});
    setMailbox(&handoffs().pickedAccountCode, 0);
    refillOnChangesOf(ListedCards::Accounts);
    keys().add({grid()}, {Qt::Key_F9}, [this] { PrintAccountList(); });

    // The search bar under the grid.
    searchFrame()->setObjectName(QStringLiteral("Frame2"));
    QLineEdit *text1 = addSearchBox(QStringLiteral("Text1"));
    Combo1 = listComboBox(this, QStringLiteral("Combo1"), true);
    Combo2 = listComboBox(this, QStringLiteral("Combo2"), true);
    Combo3 = listComboBox(this, QStringLiteral("Combo3"), true);
    auto *refresh = new QPushButton(QStringLiteral("YENİLE"), this);
    refresh->setObjectName(QStringLiteral("Command5"));
    Check1 = new QCheckBox(QStringLiteral("CÜMLE İÇİNDE ARA "), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setFocusPolicy(Qt::NoFocus);
    QGridLayout *bar = searchBar();
    bar->addWidget(text1, 0, 0, 1, 2);
    bar->addWidget(Check1, 0, 2);
    bar->addWidget(addCountLabel(QStringLiteral("Label5")), 0, 3);
    auto *hint = new QLabel(QStringLiteral("F11 : Sütun Genişliklerini Kaydet       F3 : Seç"), this);
    hint->setObjectName(QStringLiteral("Label52"));
    bar->addWidget(hint, 0, 4, 1, 3);
    int column = 0;
    for (QComboBox *group : {Combo1, Combo2, Combo3}) {
        bar->addWidget(new QLabel(QStringLiteral("Grup-%1").arg(column / 2 + 1), this), 1, column);
        bar->addWidget(group, 1, column + 1);
        group->setMinimumWidth(140);
        column += 2;
    }
    bar->addWidget(refresh, 1, 6);

    fillWhenWanted({Combo1, Combo2, Combo3}, [this] { FillAccountGroupLists(true); });
    connect(print, &QPushButton::clicked, this, &Form185::PrintAccountList);
    connect(printMarked, &QPushButton::clicked, this, &Form185::PrintMarkedAccounts);
    connect(excel, &QPushButton::clicked, this, &Form185::ExportAccountCards);
    connect(mizan, &QPushButton::clicked, this, &Form185::openMizan);
    connect(groupEdit, &QPushButton::clicked, this, &Form185::openGroupEdit);
    connect(refresh, &QPushButton::clicked, this, &Form185::FillAccountList);
    connect(label39, &QComboBox::activated, this, &Form185::FillAccountList);
    connect(Check1, &QCheckBox::clicked, this, [this](bool on) {
        FillAccountList();
        writeListOption(containsOption, on);
    });
    connect(Combo44, &QComboBox::activated, this, [this] {
        FillAccountGroupLists();
        FillAccountList();
    });

    load();
}

// The panels are made when first opened: most openings of the list only pick an account.
PeriodPanel *Form185::periodPanel()
{
    if (!m_periodPanel) {
        m_periodPanel = new PeriodPanel(QStringLiteral("Mizan Tarih Aralığı"),
                                        {QStringLiteral("Frame3"), QStringLiteral("maskedbox3"),
                                         QStringLiteral("MASKEDBOX2"), QStringLiteral("Command3"),
                                         QStringLiteral("CMKMZN")},
                                        this);
        insertPanel(m_periodPanel, body()->indexOf(grid()) + 1,
                    m_groupEdit ? static_cast<QWidget *>(m_groupEdit) : grid());
        connect(m_periodPanel, &PeriodPanel::print, this, &Form185::PrintAccountMizan);
    }
    return m_periodPanel;
}

QGroupBox *Form185::groupEditPanel()
{
    if (m_groupEdit)
        return m_groupEdit;
    m_groupEdit = new QGroupBox(QStringLiteral("Düzeltme Bölümü"), this);
    QGroupBox *frame = m_groupEdit;
    frame->setObjectName(QStringLiteral("Frame4"));
    Combo4 = listComboBox(frame, QStringLiteral("Combo4"), false);
    Combo4->addItems({QStringLiteral("GRUP1"), QStringLiteral("GRUP2"), QStringLiteral("GRUP3")});
    Combo4->setCurrentIndex(-1);
    Text2 = new QLineEdit(frame);
    Text2->setObjectName(QStringLiteral("Text2"));
    QPushButton *save = listButton(frame, QStringLiteral("Command9"), QStringLiteral("KAYDET"));
    QPushButton *cancel = listButton(frame, QStringLiteral("Command10"), QStringLiteral("İPTAL"));
    auto *editRow = new QHBoxLayout(frame);
    editRow->addWidget(new QLabel(QStringLiteral("Düzeltilecek Alan"), frame));
    editRow->addWidget(Combo4);
    editRow->addWidget(new QLabel(QStringLiteral("Veri"), frame));
    editRow->addWidget(Text2);
    editRow->addWidget(save);
    editRow->addWidget(cancel);
    editRow->addStretch();
    frame->hide();
    insertPanel(frame, body()->indexOf(searchFrame()), grid());
    connect(save, &QPushButton::clicked, this, &Form185::ApplyAccountGroupEdit);
    connect(cancel, &QPushButton::clicked, frame, &QWidget::hide);
    return frame;
}

Form185::~Form185()
{
    // Whatever closed the list, the screen that comes back sees it was the account list.
    handoffs().callerTag = QStringLiteral("LST");
}

void Form185::applyArguments(const ScreenArgs &)
{
    // From the tree or from a screen, the list works the same; the mode lasts until the list is
    // active, which it is once shown.
    handoffs().accountListMode = 0;
}

void Form185::load()
{
    const Session &s = m_session;
    Handoffs &h = handoffs();
    if (s.firmBranch != QLatin1String("-")) {
        m_branches = true;
        Frame1->show();
        const bool headOffice = s.firmBranch == QLatin1String("MERKEZ");
        Combo44->addItems({allBranchesText(), s.firmBranch});
        Combo44->setCurrentIndex(headOffice ? 0 : 1);
        if (headOffice) {
            for (int i = 0; i < s.branchCount && i < s.branchList.size(); ++i) {
                const QString &branch = s.branchList.at(i);
                if (!branch.isEmpty() && branch != QLatin1String("MERKEZ"))
                    Combo44->addItem(branch);
            }
            if (h.accountListBranchIndex > 0 && h.accountListBranchIndex < Combo44->count())
                Combo44->setCurrentIndex(h.accountListBranchIndex);
        }
    }

    if (!h.accountListGroup1.isEmpty() || !h.accountListGroup2.isEmpty() || !h.accountListGroup3.isEmpty()) {
        // Back with the groups of the last pick: the caller's tag and preset stay.
        FillAccountGroupLists();
        Combo1->setEditText(h.accountListGroup1);
        Combo2->setEditText(h.accountListGroup2);
        Combo3->setEditText(h.accountListGroup3);
        grid()->setCol(1);
        m_loaded = true;
        FillAccountList();
        return;
    }

    // The box the caller came from decides the search column: code, person name or title.
    const QString &tag = h.callerTag;
    const int searchColumn = tag == QLatin1String("KD") ? 0 : tag == QLatin1String("AD") ? 2 : 1;
    grid()->setCol(searchColumn);
    Check1->setChecked(listOptionOn(containsOption));
    m_loaded = true;
    FillAccountList();
    h.callerTag.clear();
    h.pickedAccountCode.clear();
}

void Form185::FillAccountList()
{
    if (!m_loaded)
        return;
    const Session &s = m_session;
    AccountListQuery q;
    q.text = searchBox()->text();
    q.column = grid()->col();
    q.contains = Check1->isChecked();
    q.accountType = label39->currentText();
    q.group1 = Combo1->currentText();
    q.group2 = Combo2->currentText();
    q.group3 = Combo3->currentText();
    q.firmBranch = s.firmBranch;
    q.branch = Combo44->currentText();
    q.rightDelete = s.rightDelete != 0;
    q.restriction = branchRestriction();
    const int decimals = s.amountDecimals;
    ListRows rows;
    std::vector<std::pair<QString, QString>> units; // one text for each currency, shared by its rows
    // The texts of the column the rows are sorted on, taken as they come (the balance sorts
    // as an amount, in the grid).
    const int sortColumn = q.column;
    const bool sortsText = sortColumn >= 0 && sortColumn < 7 && sortColumn != 5;
    using F = AccountItem::Field;
    const QString error = readAccountList(s.sharedConnection, q, [&](const AccountItem &a) {
        QString scratch;
        const QStringView currency = a.view(F::Currency, &scratch);
        auto unit = std::find_if(units.cbegin(), units.cend(),
                                 [currency](const auto &u) { return u.first == currency; });
        if (unit == units.cend()) {
            const QString kept = currency.toString();
            unit = units.insert(units.cend(), {kept, balanceUnit(kept)});
        }
        // The balance sorts as an amount; its text is made when shown.
        GridRowMaker row = rows.make(7);
        for (const F f : {F::Code, F::Title, F::Name, F::Phone, F::Mobile})
            row.text(a.view(f, &scratch));
        row.money(a.balance(), decimals, unit->second).text(a.view(F::Address, &scratch));
        if (sortsText)
            rows.appendSortText(row.keptText(sortColumn));
    });
    if (!error.isEmpty())
        sayFailure(QStringLiteral("Cari Liste Okunamadı!"), error);
    showRowsSortedBy(std::move(rows));

    // The row of the last pick, where the same sort puts it again.
    const int row = handoffs().accountListRow;
    if (row > 0 && row < grid()->rows()) {
        grid()->setRow(row);
        grid()->setTopRow(row);
    }
}

void Form185::FillAccountGroupLists(bool keepTexts)
{
    const GroupLists lists = accountGroupLists(m_session.sharedConnection, Combo44->currentText());
    if (!lists.error.isEmpty())
        sayFailure(QStringLiteral("Gruplar Okunamadı!"), lists.error);
    const std::pair<QComboBox *, const QStringList *> boxes[]
        = {{Combo1, &lists.group1}, {Combo2, &lists.group2}, {Combo3, &lists.group3}};
    for (const auto &[box, values] : boxes) {
        const QString text = box->currentText();
        box->clear();
        box->addItems(*values);
        box->setCurrentIndex(-1);
        box->setEditText(keepTexts ? text : QString());
    }
}

void Form185::enterOnGrid()
{
    if (!grid()->hasDataRows())
        return;
    // The filters and the row are remembered for the next opening.
    Handoffs &h = handoffs();
    if (m_branches)
        h.accountListBranchIndex = Combo44->currentIndex();
    h.accountListGroup1 = Combo1->currentText();
    h.accountListGroup2 = Combo2->currentText();
    h.accountListGroup3 = Combo3->currentText();
    h.accountListRow = grid()->row();
    handBack(grid()->row());
}

void Form185::PrintAccountList()
{
    if (grid()->hasDataRows())
        printRows(QStringLiteral("muslist"), QStringLiteral("muslist"), accountListPrintRows(listTexts()));
}

void Form185::PrintMarkedAccounts()
{
    if (grid()->hasDataRows())
        printRows(QStringLiteral("muslist"), QStringLiteral("muslist"),
                  accountListPrintRows(listTexts(RowsOf::Marked)));
}

void Form185::openMizan()
{
    if (grid()->hasDataRows())
        periodPanel()->open();
}

void Form185::PrintAccountMizan(const QDate &first, const QDate &last)
{
    QString error;
    const QList<QVariantMap> rows = accountMizanRows(m_session.sharedConnection, listTexts(),
                                                     label39->currentText(), first, last, &error);
    if (!error.isEmpty()) {
        sayFailure(QStringLiteral("Mizan Hazırlanamadı!"), error);
        return;
    }
    printRows(QStringLiteral("mizan"), QStringLiteral("hrkrpt"), rows);
    periodPanel()->hide();
}

void Form185::ExportAccountCards()
{
    exportWorkbook([this](Workbook &book) {
        const Session &s = m_session;
        QString error;
        // The exported debit, credit and balance come from the movements; the grid keeps its own.
        // A locked firm's totals stay as stored.
        if (!FirmWriteLock(s) && !recalcCustomerBalances(s.sharedConnection, QString(), &error))
            return QStringLiteral("Bakiyeler Hesaplanamadı!\n") + error;
        if (!exportAccountCards(book, s.sharedConnection, listCodes(), label39->currentText(),
                                s.amountDecimals, today(), &error))
            return QStringLiteral("Cari Kartlar Okunamadı!\n") + error;
        return QString();
    });
}

void Form185::openGroupEdit()
{
    if (!FirmWriteLock(m_session) && m_session.rightEdit && grid()->hasDataRows())
        groupEditPanel()->show();
}

void Form185::ApplyAccountGroupEdit()
{
    if (FirmWriteLock(m_session))
        return;
    QGroupBox *panel = groupEditPanel();
    QStringList codes;
    for (int row : grid()->markedRows())
        codes << grid()->text(row, 0);
    const QString failed = lookups::applyAccountGroupEdit(m_session.sharedConnection, Combo4->currentText(),
                                                          Text2->text(), codes);
    if (!failed.isEmpty()) {
        say(failed, Icon::Warning, QStringLiteral("UYARI"));
        Text2->setFocus(Qt::OtherFocusReason);
        return;
    }
    panel->hide();
    FillAccountGroupLists();
    FillAccountList();
}

} // namespace zepo::lookups
