// Form315: the program information pages ("Program Bilgileri"): release notes, topic pages and the
// legend of the entry screens' buttons.
#pragma once

#include "core/update/program_info.h"

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace zepo {
struct Session;
}

namespace zepo::shell {

class Form315 : public QWidget
{
    Q_OBJECT
public:
    explicit Form315(Session &session, QWidget *parent = nullptr);

    QString page() const;

private:
    void showPage(const QString &text);

    ReleaseNotes m_notes;
    QPlainTextEdit *m_text; // Text2
};

} // namespace zepo::shell
