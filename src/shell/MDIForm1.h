// MDIForm1: the main window, with the navigation tree, the toolbar pictures and the menus.
#pragma once

#include <QMainWindow>
#include <functional>

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zepo {
struct Session;
}

namespace zepo::shell {

struct Command;

class MDIForm1 : public QMainWindow
{
    Q_OBJECT
public:
    explicit MDIForm1(Session &session, QWidget *parent = nullptr);
    ~MDIForm1() override;

    // Builds the window on the logged-in firm: background, rates, tree, home screen.
    void load();

    // A node of the tree chosen by double-click or Enter.
    void dispatchKey(const QString &key);
    // A picture, the firm-name label or a menu item.
    void runNamed(const QString &name);
    // Reopens the window on another firm.
    void switchFirm(const QString &firmCode);

    void ApplyBackColor(const QString &value);
    void chooseBackColor(const QString &item);
    void usePictures();
    void toggleMenu();
    void UnloadOpenForms();

    // The ways of ending the program besides closing the window.
    void exitFromTree();
    void escapeFromTree();
    void exitAtOnce();

    QMdiArea *mdiArea() const { return m_mdi; }
    QTreeWidget *tree() const { return m_tree; }
    QTreeWidgetItem *findNode(const QString &key) const;

    bool switchingFirm = false;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildTree();
    void hostScreen(QWidget *screen);
    void showNotice(QWidget *notice);
    void placeInDocumentArea(QMdiSubWindow *frame);
    void runCommandOf(const Command &command);
    void closingStep();
    void screenClosed(const QString &name);
    void showHint(QWidget *picture, const QPoint &pos);

    Session &m_session;
    QMdiArea *m_mdi = nullptr;
    QFrame *m_bar = nullptr; // asxToolbar1
    QFrame *m_side = nullptr; // tbr
    QTreeWidget *m_tree = nullptr;
    QLabel *m_firmLabel = nullptr; // Label1
    QLabel *m_hint = nullptr; // Label2
    QLabel *m_barPicture = nullptr; // Image10
    QMenu *m_fileMenu = nullptr;
    QMenu *m_helpMenu = nullptr;
    QAction *m_menuToggle = nullptr;
    QList<QAction *> m_colorItems;
    QList<QToolButton *> m_pictures;
    QTimer *m_messageTimer = nullptr; // Timer3
    QStringList m_notices; // the notices standing over the documents, by name
    bool m_ending = false;
};

} // namespace zepo::shell
