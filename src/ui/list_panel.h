// The list a card screen shows over its card to browse and pick a card.
#pragma once

#include "ui/key_table.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QPointer>

class QLabel;
class QLineEdit;

namespace zepo {

// A frame with an optional caption and search box over any item view (the grid). Enter or a
// double click on a row picks it (the list goes away, then picked), Esc puts the list away; both
// put the focus back where the screen says. The search box moves to the first row whose search column begins
// with the typed text, in Turkish capitals; Enter there picks that row, Down goes into the list. The panel's
// keys are an ordinary key table: a screen replaces one with keys().add (Esc closing the screen instead).
class ListPanel : public QFrame
{
    Q_OBJECT
public:
    explicit ListPanel(const QString &objectName, QWidget *parent = nullptr);

    void setCaption(const QString &caption);
    // The panel lays out the view; it stays the caller's object.
    void setView(QAbstractItemView *view);
    QAbstractItemView *view() const { return m_view; }
    QLineEdit *addSearchBox(const QString &objectName, int column);
    QLineEdit *searchBox() const { return m_search; }
    KeyTable &keys() { return *m_keys; }

    // Where the focus goes when the list is put away.
    void setReturnFocus(QWidget *box);
    // Shows the list with its first row current, the focus in the search box or the list.
    void open();
    void dismiss();
    // The current row of the view; -1 without one.
    int currentRow() const;
    // The first row whose search column begins with `text`; -1 without one.
    int findRow(const QString &text) const;

signals:
    void picked(int row);
    void dismissed();

private:
    void pick();

    QPointer<QAbstractItemView> m_view;
    QLabel *m_caption;
    QLineEdit *m_search = nullptr;
    int m_searchColumn = 0;
    KeyTable *m_keys;
    QPointer<QWidget> m_returnFocus;
};

} // namespace zepo
