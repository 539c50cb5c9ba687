// MESAJ: messages between the program's users; with its panel hidden, the program's wait window.
#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;

namespace zepo {
class Grid;
struct Session;
} // namespace zepo

namespace zepo::shell {

class Form900 : public QWidget
{
    Q_OBJECT
public:
    explicit Form900(Session &session, QWidget *parent = nullptr);

    // Shows the messaging panel with the other users and the user's message history.
    void openComposer();
    void SendUserMessage();
    // Rows counted from 1, as the grid counts them.
    void toggleRecipient(int row);
    void selectAllRecipients(bool selected);

private:
    Session &m_session;
    QLabel *Label1;
    QFrame *Frame1;
    Grid *MSFlexGrid1;
    Grid *MSFlexGrid2;
    QLineEdit *Text1;
};

// The "Mesaj Gönder" item of the main window.
void OpenMessageComposer();

} // namespace zepo::shell
