// The Dialogs service with real Qt message, question and input boxes.
#pragma once

#include "core/dialogs.h"

namespace zepo {

class QtDialogs : public Dialogs
{
public:
    void say(const QString &text, Icon icon, const QString &title) override;
    Answer ask(const QString &text, Buttons buttons, Answer defaultAnswer, Icon icon,
               const QString &title) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &defaultText) override;
};

} // namespace zepo
