#include "ui/screen_style.h"

#include "core/paths.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFileInfo>
#include <QIcon>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

namespace zepo {

namespace {

QLineEdit *textOf(QWidget *box)
{
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        return edit;
    if (auto *combo = qobject_cast<QComboBox *>(box))
        return combo->lineEdit();
    return nullptr;
}

class FocusPainter : public QObject
{
public:
    explicit FocusPainter(QWidget *box)
        : QObject(box)
        , m_own(box->palette())
    {
        setObjectName(QStringLiteral("paintOnFocus"));
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::FocusIn) {
            m_own = box->palette();
            QPalette p = m_own;
            p.setColor(QPalette::Base, focusColour());
            if (qobject_cast<QComboBox *>(box) && !textOf(box))
                p.setColor(QPalette::Button, focusColour());
            box->setPalette(p);
            if (QLineEdit *edit = textOf(box)) {
                edit->selectAll();
                // A click places the caret after the focus came: select once it is done. Only
                // then, so a key typed at once after Enter is never selected and overwritten.
                if (static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason)
                    QTimer::singleShot(0, edit, [edit = QPointer<QLineEdit>(edit)] {
                        if (edit && edit->hasFocus())
                            edit->selectAll();
                    });
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Only the focus colours go back: a colour the box set meanwhile (red for a text it
            // cannot read) stays.
            QPalette p = box->palette();
            p.setColor(QPalette::Base, m_own.color(QPalette::Base));
            p.setColor(QPalette::Button, m_own.color(QPalette::Button));
            box->setPalette(p);
        }
        return false;
    }

private:
    QPalette m_own;
};

} // namespace

QColor focusColour()
{
    return QColor(255, 255, 128);
}

void paintOnFocus(QWidget *box)
{
    if (!box || box->findChild<FocusPainter *>(QStringLiteral("paintOnFocus"), Qt::FindDirectChildrenOnly))
        return;
    box->installEventFilter(new FocusPainter(box));
}

void paintOnFocus(const QList<QWidget *> &boxes)
{
    for (QWidget *box : boxes)
        paintOnFocus(box);
}

QToolButton *pictureButton(QWidget *parent, const QString &objectName, const QString &iconFile,
                           const QString &toolTip)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(objectName);
    b->setToolTip(toolTip);
    b->setAutoRaise(true);
    const QString path = programFile(QStringLiteral("resimler/ikonlar/") + iconFile);
    if (!iconFile.isEmpty() && QFileInfo::exists(path))
        b->setIcon(QIcon(path));
    else
        b->setText(toolTip);
    b->setIconSize(QSize(32, 32));
    return b;
}

constexpr int TwipsPerPixel = 15;

int twipsToPixels(double twips, double screenScale)
{
    return qRound(twips * screenScale / TwipsPerPixel);
}

int pixelsToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}

void keepRoomWhenHidden(QWidget *widget)
{
    QSizePolicy keep = widget->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(keep);
}

} // namespace zepo
