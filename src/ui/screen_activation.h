// Runs a screen's activation step each time it becomes the active screen: in the main window's
// document area when the area makes its frame the active one, elsewhere when its window is
// activated. Only for the screens whose activation really does something of its own (a list
// that reads its rows again, a card that is read again before it is changed); answers of other
// screens come through ScreenRegistry::answer, not through an activation.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QMdiArea;
class QWidget;

namespace zepo {

class ScreenActivation : public QObject
{
    Q_OBJECT
public:
    ScreenActivation(QWidget *screen, std::function<void()> onActive);

    QWidget *screen() const { return m_screen; }
    bool isActive() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followFrame();

    QWidget *m_screen;
    std::function<void()> m_onActive;
    // The frame's own window state is no guide: it follows the main window, which every message
    // box deactivates for a moment. The area's choice of its active frame is.
    QPointer<QMdiArea> m_area;
    QMetaObject::Connection m_areaWatch;
};

} // namespace zepo
