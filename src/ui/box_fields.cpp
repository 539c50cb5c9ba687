#include "ui/box_fields.h"

#include "ui/date_box.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace zepo {

QString boxText(const QWidget *box)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(box))
        return edit->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(box))
        return combo->currentText();
    if (const auto *label = qobject_cast<const QLabel *>(box))
        return label->text();
    qFatal("no text box: %s", qPrintable(box->objectName()));
}

void setBoxText(QWidget *box, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        edit->setText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(box))
        combo->setCurrentText(text);
    else if (auto *label = qobject_cast<QLabel *>(box))
        label->setText(text);
    else
        qFatal("no text box: %s", qPrintable(box->objectName()));
}

QDate boxDate(const QWidget *box)
{
    const auto *date = qobject_cast<const DateBox *>(box);
    if (!date)
        qFatal("no date box: %s", qPrintable(box->objectName()));
    return date->date();
}

void setBoxDate(QWidget *box, const QDate &value)
{
    auto *date = qobject_cast<DateBox *>(box);
    if (!date)
        qFatal("no date box: %s", qPrintable(box->objectName()));
    date->setDate(value);
}

QWidget *namedBox(const QWidget *screen, const QString &name)
{
    auto *box = screen->findChild<QWidget *>(name);
    if (!box)
        qFatal("%s has no box %s", qPrintable(screen->objectName()), qPrintable(name));
    return box;
}

QList<QWidget *> namedBoxes(const QWidget *screen, const QStringList &names)
{
    QList<QWidget *> boxes;
    boxes.reserve(names.size());
    for (const QString &name : names)
        boxes << namedBox(screen, name);
    return boxes;
}

} // namespace zepo
