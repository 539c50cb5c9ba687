// A row of boxes that goes on in a new line where the width runs out, so that a screen narrower
// than its command row still shows every button whole instead of squeezing or cutting them.
#pragma once

#include <QLayout>
#include <QList>

namespace zepo {

class FlowLayout : public QLayout
{
public:
    explicit FlowLayout(QWidget *parent = nullptr);
    ~FlowLayout() override;

    void insertWidget(int index, QWidget *widget);
    // Boxes that stay together on one line (a caption and its box).
    void addLayout(QLayout *layout);
    // A fixed gap, and a gap that takes what is left of its line.
    void addSpacing(int size);
    void addStretch();

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Lays the items out in `rect` (or only measures) and gives the height they take.
    int arrange(const QRect &rect, bool place) const;
    int gap() const;

    QList<QLayoutItem *> m_items;
};

} // namespace zepo
