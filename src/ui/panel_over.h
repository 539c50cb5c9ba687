// A panel that opens over part of its screen instead of taking room from the boxes around it.
#pragma once

#include <QObject>

class QWidget;

namespace zepo {

// Keeps `panel` as large as its content asks, from the top left of `ground` (the box it covers),
// inside the screen they both stand on and above it; the panel stays out of the screen's layout.
class PanelOver : public QObject
{
public:
    PanelOver(QWidget *panel, QWidget *ground);
    void place();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_panel;
    QWidget *m_ground;
};

} // namespace zepo
