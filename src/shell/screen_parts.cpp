#include "shell/screen_parts.h"

#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>
#include <QWidget>

namespace zepo::shell {

QToolButton *closeButton(QWidget *screen, QWidget *parent, const QString &objectName)
{
    QToolButton *b = pictureButton(parent, objectName, QStringLiteral("kapat.ico"), QStringLiteral("KAPAT"));
    QObject::connect(b, &QToolButton::clicked, screen, [screen] { closeScreen(screen); });
    return b;
}

QHBoxLayout *cardButtonBar(QWidget *screen, const QStringList &names,
                           const std::array<std::function<void()>, 5> &actions, QLabel *modeLabel)
{
    static const char *const icons[5][2] = {{"bul.ico", "BUL"},
                                            {"yeni.ico", "YENİ"},
                                            {"duzelt.ico", "DÜZELT"},
                                            {"sil.ico", "SİL"},
                                            {"kaydet.ico", "KAYDET"}};
    auto *bar = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        QToolButton *b = pictureButton(screen, names.value(i), QString::fromLatin1(icons[i][0]),
                                       QString::fromUtf8(icons[i][1]));
        QObject::connect(b, &QToolButton::clicked, screen, actions[i]);
        bar->addWidget(b);
    }
    bar->addWidget(closeButton(screen, screen, names.value(5)));
    bar->addStretch();
    modeLabel->hide();
    bar->addWidget(modeLabel);
    return bar;
}

QTableWidget *listGrid(QWidget *parent, const QString &objectName, const QStringList &headings,
                       const QList<int> &twipWidths)
{
    auto *grid = new QTableWidget(0, int(headings.size()), parent);
    grid->setObjectName(objectName);
    grid->setHorizontalHeaderLabels(headings);
    for (int i = 0; i < twipWidths.size(); ++i)
        grid->setColumnWidth(i, twipsToPixels(twipWidths[i]));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    return grid;
}

void closeScreen(QWidget *screen)
{
    // Later, so a key handler of the screen is not left running in a deleted object.
    QMetaObject::invokeMethod(
        screen,
        [screen] {
            ScreenRegistry &r = ScreenRegistry::instance();
            if (r.find(screen->objectName()) == screen)
                r.unload(screen->objectName());
            else
                screen->close();
        },
        Qt::QueuedConnection);
}

} // namespace zepo::shell
