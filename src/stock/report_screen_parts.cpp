#include "stock/report_screen_parts.h"

#include "core/dialogs.h"
#include "stock/stock_card_lookup.h"
#include "ui/form_background.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace zepo::stock {

GroupLists::GroupLists(QWidget *parent, const Database &firm)
{
    bool said = false;
    for (int g = 1; g <= 3; ++g) {
        auto *list = new QComboBox(parent);
        list->setObjectName(QStringLiteral("Combo%1").arg(g));
        list->setMinimumWidth(140);
        QString error;
        list->addItem(QString());
        list->addItems(stockGroupValues(firm, g, &error));
        if (!error.isEmpty() && !std::exchange(said, true))
            say(QStringLiteral("Stok Grupları Okunamadı!\n") + error, Icon::Critical,
                QStringLiteral("Uyarı"));
        m_lists << list;
    }
}

void GroupLists::addTo(QHBoxLayout *row) const
{
    for (int g = 1; g <= 3; ++g) {
        row->addWidget(new QLabel(QStringLiteral("Grup-%1").arg(g), m_lists[g - 1]->parentWidget()));
        row->addWidget(m_lists[g - 1]);
    }
}

StockGroupFilter GroupLists::filter() const
{
    return {m_lists[0]->currentText(), m_lists[1]->currentText(), m_lists[2]->currentText()};
}

QToolButton *reportButton(QWidget *parent, const QString &objectName, const QString &iconFile,
                          const QString &toolTip)
{
    QToolButton *b = pictureButton(parent, objectName, iconFile, toolTip);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QHBoxLayout *reportBar(QWidget *screen, const QList<QToolButton *> &buttons, const QString &heading)
{
    auto *bar = new QHBoxLayout;
    for (QToolButton *b : buttons)
        bar->addWidget(b);
    bar->addSpacing(20);
    if (!heading.isEmpty()) {
        auto *label = new QLabel(heading, screen);
        label->setStyleSheet(QStringLiteral("font-weight: bold;"));
        bar->addWidget(label);
    }
    return bar;
}

QVBoxLayout *startReportScreen(QWidget *screen, const Session &session, const QString &objectName,
                               const QString &title)
{
    screen->setObjectName(objectName);
    screen->setWindowTitle(title);
    applyFormBackColor(screen, session);
    return new QVBoxLayout(screen);
}

QToolButton *printButton(QWidget *screen, const QString &objectName)
{
    return reportButton(screen, objectName, QStringLiteral("yazdir.ico"), QStringLiteral("YAZDIR"));
}

QToolButton *excelButton(QWidget *screen, const QString &objectName)
{
    return reportButton(screen, objectName, QStringLiteral("excel.ico"), QStringLiteral("Excele Yazdır"));
}

QToolButton *exitButton(QWidget *screen, const QString &objectName)
{
    QToolButton *b = reportButton(screen, objectName, QStringLiteral("kapat.ico"), QStringLiteral("ÇIKIŞ"));
    QObject::connect(b, &QToolButton::clicked, screen, [screen] { closeScreenLater(screen); });
    return b;
}

QLineEdit *totalBox(QWidget *parent, const QString &objectName)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight);
    box->setMaximumWidth(180);
    return box;
}

} // namespace zepo::stock
