// MESAJ: messages between the program's users; with its panel hidden, the program's wait window.
#pragma once

#include "ui/screen_registry.h"

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;

namespace zepo {
class Grid;
struct Session;
} // namespace zepo

namespace zepo::shell {

class Form900 : public QWidget, public ScreenArgsReceiver
{
    Q_OBJECT
public:
    explicit Form900(Session &session, QWidget *parent = nullptr);

    // WaitNotice: as the wait window, what is being done above the wait text; none, no such line.
    void applyArguments(const ScreenArgs &arguments) override;

    // Shows the messaging panel with the other users and the user's message history.
    void openComposer();
    void SendUserMessage();
    // Rows counted from 1, as the grid counts them.
    void toggleRecipient(int row);
    void selectAllRecipients(bool selected);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void placeNotice();

    Session &m_session;
    QLabel *Label4; // what the wait window waits for
    QLabel *Label1;
    QFrame *Frame1;
    Grid *MSFlexGrid1;
    Grid *MSFlexGrid2;
    QLineEdit *Text1;
};

// The "Mesaj Gönder" item of the main window.
void OpenMessageComposer();

} // namespace zepo::shell
