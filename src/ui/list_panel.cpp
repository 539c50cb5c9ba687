#include "ui/list_panel.h"

#include "core/db/params.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zepo {

ListPanel::ListPanel(const QString &objectName, QWidget *parent)
    : QFrame(parent)
    , m_caption(new QLabel(this))
    , m_keys(new KeyTable(this))
{
    setObjectName(objectName);
    setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(this);
    m_caption->hide();
    layout->addWidget(m_caption);
}

void ListPanel::setCaption(const QString &caption)
{
    m_caption->setText(caption);
    m_caption->setVisible(!caption.isEmpty());
}

void ListPanel::setView(QAbstractItemView *view)
{
    m_view = view;
    view->setParent(this);
    layout()->addWidget(view);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(view, &QAbstractItemView::doubleClicked, this, [this] { pick(); });
    m_keys->add({view}, {Qt::Key_Return}, [this] { pick(); });
    m_keys->add({view}, {Qt::Key_Escape}, [this] { dismiss(); });
}

QLineEdit *ListPanel::addSearchBox(const QString &objectName, int column)
{
    if (!m_search) {
        m_search = new QLineEdit(this);
        static_cast<QVBoxLayout *>(layout())->insertWidget(1, m_search);
    }
    m_search->setObjectName(objectName);
    m_searchColumn = column;
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!m_view)
            return;
        const int row = findRow(text);
        if (row >= 0) {
            const QModelIndex at = m_view->model()->index(row, m_searchColumn);
            m_view->setCurrentIndex(at);
            m_view->scrollTo(at);
        }
    });
    m_keys->add({m_search}, {Qt::Key_Return}, [this] { pick(); });
    m_keys->add({m_search}, {Qt::Key_Escape}, [this] { dismiss(); });
    m_keys->add({m_search}, {Qt::Key_Down}, [this] {
        if (m_view)
            m_view->setFocus(Qt::TabFocusReason);
    });
    return m_search;
}

void ListPanel::setReturnFocus(QWidget *box)
{
    m_returnFocus = box;
}

void ListPanel::open()
{
    show();
    raise();
    if (!m_view)
        return;
    if (m_view->model() && m_view->model()->rowCount() > 0 && currentRow() < 0)
        m_view->setCurrentIndex(m_view->model()->index(0, 0));
    if (m_search) {
        m_search->clear();
        m_search->setFocus(Qt::OtherFocusReason);
    } else {
        m_view->setFocus(Qt::OtherFocusReason);
    }
}

void ListPanel::dismiss()
{
    hide();
    if (m_returnFocus)
        m_returnFocus->setFocus(Qt::OtherFocusReason);
    emit dismissed();
}

int ListPanel::currentRow() const
{
    if (!m_view || !m_view->currentIndex().isValid())
        return -1;
    return m_view->currentIndex().row();
}

int ListPanel::findRow(const QString &text) const
{
    if (!m_view || !m_view->model())
        return -1;
    const QAbstractItemModel *model = m_view->model();
    const QString wanted = upperTr(text);
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString cell = model->index(row, m_searchColumn).data().toString();
        if (upperTr(cell).startsWith(wanted))
            return row;
    }
    return -1;
}

void ListPanel::pick()
{
    const int row = currentRow();
    if (row < 0)
        return;
    hide();
    if (m_returnFocus)
        m_returnFocus->setFocus(Qt::OtherFocusReason);
    emit picked(row);
}

} // namespace zepo
