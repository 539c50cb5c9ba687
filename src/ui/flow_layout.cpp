#include "ui/flow_layout.h"

#include <QLabel>
#include <QSpacerItem>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace zepo {

namespace {

bool isStretch(QLayoutItem *item)
{
    const QSpacerItem *spacer = item->spacerItem();
    return spacer && (spacer->expandingDirections() & Qt::Horizontal);
}

// A hidden box takes no room; a gap does, though Qt counts it empty.
bool takesRoom(QLayoutItem *item)
{
    return item->spacerItem() || !item->isEmpty();
}

} // namespace

FlowLayout::FlowLayout(QWidget *parent)
    : QLayout(parent)
{
}

FlowLayout::~FlowLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::insertWidget(int index, QWidget *widget)
{
    addChildWidget(widget);
    m_items.insert(std::clamp<qsizetype>(index, 0, m_items.size()), new QWidgetItem(widget));
    invalidate();
}

void FlowLayout::addLayout(QLayout *layout)
{
    addChildLayout(layout);
    addItem(layout);
}

void FlowLayout::addSpacing(int size)
{
    addItem(new QSpacerItem(size, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
}

void FlowLayout::addStretch()
{
    addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index);
    invalidate();
    return item;
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const
{
    // Boxes keep the width they ask for: the widest one is the narrowest the row can be.
    QSize size;
    for (QLayoutItem *item : m_items)
        if (takesRoom(item))
            size = size.expandedTo(item->sizeHint());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const
{
    int width = 0, height = 0;
    bool first = true;
    for (QLayoutItem *item : m_items) {
        if (!takesRoom(item))
            continue;
        width += item->sizeHint().width() + (first || item->spacerItem() ? 0 : gap());
        height = std::max(height, item->sizeHint().height());
        first = false;
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::gap() const
{
    if (spacing() >= 0)
        return spacing();
    const QWidget *w = parentWidget();
    const int style = w ? w->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, w) : -1;
    return style >= 0 ? style : 6;
}

int FlowLayout::arrange(const QRect &rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int width = std::max(area.width(), 1);
    const auto spaceBefore = [this](const QList<QLayoutItem *> &line, qsizetype at) {
        return at == 0 || line[at]->spacerItem() || line[at - 1]->spacerItem() ? 0 : gap();
    };
    const auto widthOf = [&](const QList<QLayoutItem *> &line) {
        int w = 0;
        for (qsizetype i = 0; i < line.size(); ++i)
            w += spaceBefore(line, i) + line[i]->sizeHint().width();
        return w;
    };
    QList<QList<QLayoutItem *>> lines {{}};
    for (QLayoutItem *item : m_items) {
        if (!takesRoom(item))
            continue;
        QList<QLayoutItem *> &line = lines.last();
        line << item;
        if (line.size() > 1 && widthOf(line) > width) {
            line.removeLast();
            QList<QLayoutItem *> next {item};
            // A caption goes on with its box.
            if (line.size() > 1 && qobject_cast<QLabel *>(line.last()->widget()))
                next.prepend(line.takeLast());
            lines << next;
        }
    }
    int y = area.top();
    for (const QList<QLayoutItem *> &line : std::as_const(lines)) {
        if (line.isEmpty())
            continue;
        int height = 0;
        for (QLayoutItem *item : line)
            height = std::max(height, item->sizeHint().height());
        if (place) {
            const int stretches = int(std::count_if(line.cbegin(), line.cend(), isStretch));
            const int left = std::max(0, width - widthOf(line));
            int x = area.left();
            for (qsizetype i = 0; i < line.size(); ++i) {
                QLayoutItem *item = line[i];
                x += spaceBefore(line, i);
                const QSize hint = item->sizeHint();
                const int w = std::min(hint.width() + (isStretch(item) ? left / stretches : 0), width);
                const int h = std::min(hint.height(), height);
                item->setGeometry(QRect(x, y + (height - h) / 2, w, h));
                x += w;
            }
        }
        y += height + gap();
    }
    const QMargins m = contentsMargins();
    return std::max(0, y - gap() - area.top()) + m.top() + m.bottom();
}

} // namespace zepo
