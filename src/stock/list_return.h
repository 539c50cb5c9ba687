// A screen that opens a list (the stock list, the account list) takes the list's choice when
// the list is put away, and comes to the front again.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace zepo::stock {

class ListReturn : public QObject
{
    Q_OBJECT
public:
    // `taken` runs once the list opened by open() is closed, unless the screen closed first.
    ListReturn(QWidget *screen, const QString &listName, std::function<void()> taken);

    // Shows the list; false when no list of that name is registered.
    bool open();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void listClosed(const QString &name);

    QWidget *m_screen;
    QString m_listName;
    std::function<void()> m_taken;
    bool m_awaiting = false;
    bool m_closed = false;
};

} // namespace zepo::stock
