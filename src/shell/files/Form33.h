// Form33: the file finder ("DOSYA BUL"): a file chosen with the open-file dialog, handed to the
// screen that asked for it.
#pragma once

#include "shell/requests.h"
#include "shell/files/file_finder.h"
#include "ui/screen_registry.h"

#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zepo {
struct Session;
}

namespace zepo::shell {

// Asked with a FileFinderPreset; shows the dialog as soon as it is shown. A chosen file goes into
// the hand-offs (pickedFileMode, pickedFilePath, and for cheques and invoices pickedFileLinked once
// the notes row is written) and is the answer (ChosenFile) to a caller that asked with a reply;
// then the window closes. A cancelled dialog closes it with nothing picked. A mode it does
// not know leaves it open with the path.
class Form33 : public QWidget, public ScreenArgsReceiver
{
    Q_OBJECT
public:
    explicit Form33(Session &session, QWidget *parent = nullptr);

    void applyArguments(const ScreenArgs &arguments) override;

    // "ARA" (B1): the dialog (again), then the file chosen is applied.
    void findFile();
    // "SEÇ" (b6): hands the path in Text1 to the caller and closes.
    void applyChosenFile();

private:
    Session &m_session;
    FileFinderPreset m_request;
    std::optional<FileFinderMode> m_mode;
    QString m_chosenFilePath;
    QLabel *m_note; // Label1
    QLineEdit *m_path; // Text1
    QPushButton *m_find; // B1
    QPushButton *m_apply; // b6
    QPushButton *m_close; // b8
};

} // namespace zepo::shell
