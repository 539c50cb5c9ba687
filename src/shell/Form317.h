// Form317: the SMS page ("SMS SAYFASI"): accounts to mark and a text to send them.
#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zepo {
class Grid;
class KeyTable;
struct Session;
} // namespace zepo

namespace zepo::shell {

class Form317 : public QWidget
{
    Q_OBJECT
public:
    explicit Form317(Session &session, QWidget *parent = nullptr);

    // The accounts of this branch, narrowed to the chosen groups; the marks are dropped.
    void FillSmsRecipientGrid();
    void markAll(bool marked);
    void send();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void toggleMark(int row);
    void showLength();

    Session &m_session;
    KeyTable *m_keys;
    QComboBox *Combo1, *Combo2, *Combo3, *Combo4;
    QPushButton *Command5, *Command3, *Command1, *command4, *Command2;
    Grid *MSFlexGrid1;
    QPlainTextEdit *Text1;
    QLabel *Label6;
};

} // namespace zepo::shell
