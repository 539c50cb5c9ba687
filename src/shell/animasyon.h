// animasyon: the progress window of the program update ("Download Manager...").
#pragma once

#include "core/update/program_update.h"

#include <QWidget>

class QLineEdit;
class QProgressBar;

namespace zepo {
struct Session;
}

namespace zepo::shell {

class animasyon : public QWidget
{
    Q_OBJECT
public:
    explicit animasyon(Session &session, QWidget *parent = nullptr);

    // The status line (Text2) and the bytes received so far; painted at once, as the download
    // holds the window thread.
    void setStatus(const QString &text);
    void setBytes(qint64 done, qint64 total);

private:
    QLineEdit *m_files; // Text1
    QLineEdit *m_status; // Text2
    QProgressBar *m_bytes;
    int m_shownPercent = -1;
};

// The update's progress in animasyon: `open` shows it, `status` and `bytes` write into it, `close`
// unloads it; each through the screen registry.
UpdateProgress animasyonProgress();

} // namespace zepo::shell
