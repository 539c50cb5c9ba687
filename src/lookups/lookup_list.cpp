#include "lookups/lookup_list.h"

#include "core/data_events.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/workbook/excel.h"
#include "lookups/list_query.h"
#include "ui/form_background.h"
#include "ui/screen_style.h"

#include <QComboBox>
#include <algorithm>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zepo::lookups {

namespace {
constexpr qsizetype RowsPerBlock = 4096;
} // namespace

GridRow &ListRows::append()
{
    if (m_blocks.empty() || m_blocks.back().size() == RowsPerBlock) {
        m_blocks.emplace_back();
        m_blocks.back().reserve(RowsPerBlock);
    }
    ++m_size;
    return m_blocks.back().emplace_back();
}

QList<GridRow> ListRows::take(bool sorted)
{
    QList<GridRow> out;
    out.reserve(m_size);
    const auto at = [this](qsizetype i) -> GridRow & {
        return m_blocks[std::size_t(i / RowsPerBlock)][i % RowsPerBlock];
    };
    if (sorted && hasSortTexts()) {
        for (const int i : m_order.positions())
            out.append(std::move(at(i)));
    } else {
        for (QList<GridRow> &block : m_blocks) {
            for (GridRow &row : block)
                out.append(std::move(row));
        }
    }
    m_blocks.clear();
    m_size = 0;
    return out;
}

QColor markColour()
{
    return colorFromNumber(8421631);
}

namespace {

class FillWhenWanted : public QObject
{
public:
    FillWhenWanted(QComboBox *box, std::function<void()> fill)
        : QObject(box)
        , m_box(box)
        , m_fill(std::move(fill))
    {
        box->installEventFilter(this);
        if (box->lineEdit())
            box->lineEdit()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type t = event->type();
        if ((t == QEvent::FocusIn || t == QEvent::MouseButtonPress) && m_box->count() == 0)
            m_fill();
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox *m_box;
    std::function<void()> m_fill;
};

} // namespace

void fillWhenWanted(const QList<QComboBox *> &boxes, const std::function<void()> &fill)
{
    for (QComboBox *box : boxes)
        new FillWhenWanted(box, fill);
}

QPushButton *listButton(QWidget *parent, const QString &objectName, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QComboBox *listComboBox(QWidget *parent, const QString &objectName, bool editable)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(objectName);
    c->setEditable(editable);
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    c->setMinimumContentsLength(4);
    return c;
}

LookupList::LookupList(Session &session, const QString &objectName, const QString &caption, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_body(new QVBoxLayout(this))
    , m_buttons(new FlowLayout)
    , m_searchBar(new QGridLayout)
    , m_searchFrame(new QFrame(this))
    , m_keys(new KeyTable(this))
{
    setObjectName(objectName);
    setWindowTitle(caption);
    applyFormBackColor(this, session);
    m_body->addLayout(m_buttons);
    m_searchFrame->setLayout(m_searchBar);
    m_body->addWidget(m_searchFrame);
    m_keys->add({this}, {Qt::Key_Escape}, [this] { closeList(); });
    resize(1100, 680);
}

LookupList::~LookupList()
{
    // The rows go in the order their memory was taken, not the order shown: freed that way the
    // allocator joins each block to the one before it instead of hopping over the heap.
    QList<GridRow> rows = m_grid ? m_grid->gridModel()->rows() : QList<GridRow>();
    if (rows.size() < 2)
        return;
    {
        // Unheard: the screen derived from this one is gone, and so are the slots it connected.
        const QSignalBlocker quiet(m_grid->gridModel());
        m_grid->clear();
    }
    // Rows kept in a store have nothing of their own to free.
    if (rows.constFirst().inStore())
        return;
    std::vector<std::pair<const void *, int>> taken;
    taken.reserve(std::size_t(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i)
        taken.emplace_back(rows.at(i).kept(0), int(i));
    const auto before
        = [](const auto &a, const auto &b) { return std::less<const void *>()(a.first, b.first); };
    // Rows shown in the order they were read are in that order already.
    if (!std::is_sorted(taken.begin(), taken.end(), before))
        std::sort(taken.begin(), taken.end(), before);
    GridRow *row = rows.data();
    for (const auto &[at, i] : taken)
        row[i] = GridRow();
}

void LookupList::closeList()
{
    closeAnswering({});
}

void LookupList::closeAnswering(const std::optional<QString> &answer)
{
    // Later, so the key handler that asked is not left running in a deleted screen. The caller
    // hears the answer once the list has closed and left its hand-offs, so it goes on with the
    // list out of the way.
    QMetaObject::invokeMethod(
        this,
        [this, answer] {
            QWidget *frame = parentWidget();
            if (frame && frame->inherits("QMdiSubWindow"))
                frame->close();
            else
                close();
            if (answer)
                ScreenRegistry::instance().answer(this, *answer);
        },
        Qt::QueuedConnection);
}

Grid *LookupList::addGrid(const QString &objectName, const QList<GridColumn> &columns,
                          const QString &widthsSection)
{
    m_grid = new Grid(this);
    m_grid->setObjectName(objectName);
    const double scale = m_session.screenScale > 0 ? m_session.screenScale : 1.0;
    m_grid->setScreenScale(scale);
    m_grid->setColumns(columns);
    if (!widthsSection.isEmpty())
        m_grid->setWidthsSection(widthsSection);
    m_body->insertWidget(1, m_grid, 1);
    m_grid->installEventFilter(this);
    m_keys->add({m_grid}, {Qt::Key_Escape}, [this] { closeList(); });
    m_keys->add({m_grid}, {Qt::Key_Return}, [this] { enterOnGrid(); });
    // Enter reaches the table only as a double-click.
    connect(m_grid, &Grid::rowActivated, this, [this] { enterOnGrid(); });
    // A heading click orders the rows by that column and makes it the current one.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
        m_sortedBy = col;
        m_grid->setCol(col);
    });
    return m_grid;
}

QLineEdit *LookupList::addSearchBox(const QString &objectName)
{
    m_search = new QLineEdit(this);
    m_search->setObjectName(objectName);
    m_search->installEventFilter(this);
    m_keys->add({m_search}, {Qt::Key_Escape}, [this] { closeList(); });
    m_keys->add({m_search}, {Qt::Key_Return}, [this] { enterInSearchBox(); });
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right})
        m_keys->add({m_search}, {key}, [this, key] { searchBoxArrow(key); });
    connect(m_search, &QLineEdit::textChanged, this, [this] { refill(); });
    return m_search;
}

QLabel *LookupList::addCountLabel(const QString &objectName)
{
    m_count = new QLabel(QStringLiteral("Kayıt Sayısı :0"), this);
    m_count->setObjectName(objectName);
    return m_count;
}

QToolButton *LookupList::addCloseButton(const QString &objectName)
{
    QToolButton *b = pictureButton(this, objectName, QStringLiteral("kapat.ico"), QStringLiteral("KAPAT"));
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QToolButton::clicked, this, &LookupList::closeList);
    m_buttons->addWidget(b);
    return b;
}

void LookupList::insertPanel(QWidget *panel, int index, QWidget *tabBefore)
{
    m_body->insertWidget(index, panel);
    const auto takesFocus = [](QWidget *w) { return w->focusPolicy() != Qt::NoFocus; };
    QList<QWidget *> own;
    for (QWidget *w = panel->nextInFocusChain(); w != panel && panel->isAncestorOf(w);
         w = w->nextInFocusChain()) {
        if (takesFocus(w))
            own << w;
    }
    if (own.isEmpty())
        return;
    m_panelTabStart.insert(panel, own.first());
    // A panel's own widgets moved in the order; the panel itself stayed where it was made.
    tabBefore = m_panelTabStart.value(tabBefore, tabBefore);
    // The tab order is a ring: the panel's widgets follow the last one before `tabBefore`.
    QWidget *previous = tabBefore->previousInFocusChain();
    while (previous != tabBefore && (!takesFocus(previous) || panel->isAncestorOf(previous)))
        previous = previous->previousInFocusChain();
    if (previous == tabBefore)
        return;
    for (QWidget *w : std::as_const(own)) {
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void LookupList::setMarks(int column)
{
    m_grid->setMarkPaint(markColour(), column);
    m_keys->add({m_grid}, {Qt::Key_F3}, [this] { m_grid->toggleMark(m_grid->row()); });
}

void LookupList::setPlainSearchAboveGrid()
{
    m_body->removeWidget(m_searchFrame);
    m_body->insertWidget(1, m_searchFrame);
    m_keys->add({m_search}, {Qt::Key_Escape}, [] {});
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right})
        m_keys->addPassing({m_search}, {key}, [] { return false; });
}

void LookupList::setSearchArrowsMoveCell(int lastColumn)
{
    const auto move = [this, lastColumn](int rows, int cols) {
        const int col = std::clamp(m_grid->col() + cols, 0, lastColumn);
        m_grid->setCol(col);
        if (m_grid->hasDataRows())
            m_grid->setRow(std::clamp(m_grid->row() + rows, 1, m_grid->rows() - 1));
        m_grid->setFocus(Qt::OtherFocusReason);
    };
    const std::pair<Qt::Key, std::pair<int, int>> moves[]
        = {{Qt::Key_Left, {0, -1}}, {Qt::Key_Right, {0, 1}}, {Qt::Key_Up, {-1, 0}}, {Qt::Key_Down, {1, 0}}};
    for (const auto &[key, by] : moves)
        m_keys->add({m_search}, {key}, [move, by] { move(by.first, by.second); });
}

void LookupList::refillOnChangesOf(ListedCards cards, int codeColumn)
{
    connect(&dataEvents(), &DataEvents::postingBooked, this,
            [this, cards, codeColumn](const BookedPosting &p) {
                const QStringList &touched = cards == ListedCards::Accounts ? p.accounts
                    : cards == ListedCards::Items                           ? p.items
                                                                            : p.banks;
                if (touched.isEmpty())
                    return;
                const QStringList listed = listCodes(codeColumn);
                for (const QString &code : touched) {
                    if (listed.contains(code)) {
                        refill();
                        return;
                    }
                }
            });
    connect(&dataEvents(), &DataEvents::cardChanged, this,
            [this, cards](const QString &table, const QString &) {
                const QString own = cards == ListedCards::Accounts ? QStringLiteral("musteri")
                    : cards == ListedCards::Items                  ? QStringLiteral("stok")
                                                                   : QStringLiteral("bankatanit");
                if (table == own)
                    refill();
            });
}

void LookupList::setSearchArrowsEditText()
{
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right})
        m_keys->addPassing({m_search}, {key}, [] { return false; });
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down})
        m_keys->add({m_search}, {key}, [this] { m_grid->setFocus(Qt::OtherFocusReason); });
}

void LookupList::setMailbox(QString *mailbox, int keyColumn)
{
    m_mailbox = mailbox;
    m_keyColumn = keyColumn;
}

void LookupList::showRows(QList<GridRow> rows, bool sort)
{
    putRows(std::move(rows));
    if (sort)
        sortOnCurrentColumn();
    if (m_grid->hasDataRows()) {
        m_grid->setRow(1);
        m_grid->setTopRow(1);
    }
}

void LookupList::showRowsSortedBy(ListRows rows)
{
    const int col = m_grid->col();
    if (col < 0 || col >= m_grid->cols() || m_grid->gridModel()->column(col).kind != GridKind::Text
        || !rows.hasSortTexts()) {
        showRows(rows.take(false));
        return;
    }
    putRows(rows.take(true));
    m_sortedBy = col;
    if (m_grid->hasDataRows()) {
        m_grid->setRow(1);
        m_grid->setTopRow(1);
    }
}

void LookupList::putRows(QList<GridRow> rows)
{
    const qsizetype n = rows.size();
    m_grid->setRows(std::move(rows));
    m_sortedBy = -1;
    if (m_count)
        m_count->setText(QStringLiteral("Kayıt Sayısı :") + QString::number(n));
}

void LookupList::sortOnCurrentColumn()
{
    const int col = m_grid->col();
    if (col == m_sortedBy)
        return;
    m_grid->sort(col);
    m_sortedBy = col;
}

QList<QStringList> LookupList::listTexts(RowsOf which) const
{
    return m_grid->exportTexts(which);
}

QStringList LookupList::listCodes(int column) const
{
    QStringList codes;
    const GridModel *model = m_grid->gridModel();
    codes.reserve(model->rowCount());
    for (const GridRow &row : model->rows())
        codes << row.text(column);
    return codes;
}

void LookupList::enterOnGrid()
{
    if (m_grid->hasDataRows())
        handBack(m_grid->row());
}

void LookupList::enterInSearchBox()
{
    if (m_grid->hasDataRows())
        handBack(m_grid->row());
}

void LookupList::handBack(int row)
{
    if (row < 1 || row >= m_grid->rows())
        return;
    const QString key = m_grid->text(row, m_keyColumn);
    if (m_mailbox)
        *m_mailbox = key;
    closeAnswering(key);
}

bool LookupList::printRows(const QString &report, const QString &table, const QList<QVariantMap> &rows)
{
    QString error;
    if (!reports::fillReportTable(table, rows, &error)) {
        sayFailure(QStringLiteral("Rapor Hazırlanamadı!"), error);
        return false;
    }
    return reports::PrintReport(m_session.firmName, report, {table});
}

void LookupList::exportWorkbook(const std::function<QString(Workbook &book)> &fill)
{
    if (!m_grid->hasDataRows())
        return;
    const std::unique_ptr<Workbook> book = OpenExcelTemplate(QStringLiteral("excel_rapor.xlsx"));
    if (!book)
        return;
    if (const QString failed = fill(*book); !failed.isEmpty()) {
        say(failed, Icon::Critical, QStringLiteral("UYARI"));
        return;
    }
    ShowExcelWorkbook(*book);
}

void LookupList::sayFailure(const QString &what, const QString &error)
{
    say(what + u'\n' + error, Icon::Critical, QStringLiteral("UYARI"));
}

bool LookupList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && m_grid) {
        if (event->type() == QEvent::KeyPress && typeAhead(static_cast<QKeyEvent *>(event)))
            return true;
        if (event->type() == QEvent::FocusIn && m_sortOnFocus)
            sortOnCurrentColumn();
    } else if (watched == m_search && m_search && event->type() == QEvent::FocusIn) {
        QTimer::singleShot(0, m_search, [box = m_search] { box->end(false); });
    }
    return QWidget::eventFilter(watched, event);
}

bool LookupList::typeAhead(QKeyEvent *event)
{
    if (!m_search || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const int key = event->key();
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        if (!m_typeAhead.eraseKeys || m_search->text().isEmpty())
            return false;
        m_search->setText(m_search->text().chopped(1));
        return true;
    }
    const QString typed = upperTr(event->text());
    if (typed.size() != 1)
        return false;
    const QChar c = typed.front();
    const int col = m_grid->col();
    bool taken = false;
    if (c >= u'A' && c <= u'Z')
        taken = m_typeAhead.letterColumns.isEmpty() || m_typeAhead.letterColumns.contains(col);
    else if ((c >= u'0' && c <= u'9') || QStringView(u"İÜŞĞÇÖ").contains(c))
        taken = m_typeAhead.turkishAndDigitColumns.contains(col);
    if (!taken)
        return false;
    m_search->setText(typed);
    m_search->setFocus(Qt::OtherFocusReason);
    m_search->setCursorPosition(1);
    return true;
}

void LookupList::searchBoxArrow(int key)
{
    const int row = m_grid->row();
    if (key == Qt::Key_Left && row > 1)
        m_grid->setRow(row - 1);
    else if (key == Qt::Key_Down && row >= 1 && row < m_grid->rows() - 1)
        m_grid->setRow(row + 1);
    m_grid->setFocus(Qt::OtherFocusReason);
}

} // namespace zepo::lookups
