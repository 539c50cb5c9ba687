// Messages, questions and input boxes, through one replaceable service.
#pragma once

#include "core/icon.h"

#include <QString>
#include <memory>
#include <optional>

namespace zepo {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

class Dialogs
{
public:
    virtual ~Dialogs() = default;
    virtual void say(const QString &text, Icon icon, const QString &title) = 0;
    // `defaultAnswer` is what Enter gives: the button that has the focus when the box opens.
    virtual Answer ask(const QString &text, Buttons buttons, Answer defaultAnswer, Icon icon,
                       const QString &title)
        = 0;
    // nullopt when the user cancels.
    virtual std::optional<QString> input(const QString &prompt, const QString &title,
                                         const QString &defaultText)
        = 0;

    // The service in force: the Qt dialogs of ui/qt_dialogs.h in the program, scripted ones in
    // tests; before either is installed, an unattended one that logs and takes the default answer.
    static Dialogs &instance();
    // Replaces the service; returns the previous one.
    static std::unique_ptr<Dialogs> install(std::unique_ptr<Dialogs> dialogs);
};

// A box that would only repeat a held table the user was told of in this step is not shown: one
// refusal, one box.
void say(const QString &text, Icon icon = Icon::Information, const QString &title = QStringLiteral("MESAJ"));
// Every question names its default answer: a question that deletes or ends something defaults
// to No, so Enter pressed out of habit does no harm.
Answer ask(const QString &text, Buttons buttons, Answer defaultAnswer, Icon icon = Icon::Question,
           const QString &title = QStringLiteral("UYARI"));
inline bool askYes(const QString &text, Answer defaultAnswer, Icon icon = Icon::Question,
                   const QString &title = QStringLiteral("UYARI"))
{
    return ask(text, Buttons::YesNo, defaultAnswer, icon, title) == Answer::Yes;
}
std::optional<QString> input(const QString &prompt, const QString &title = QString(),
                             const QString &defaultText = QString());

// Whether a box of the service stands open: a timer lets its tick go meanwhile.
bool boxOpen();

} // namespace zepo
