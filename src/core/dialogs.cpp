#include "core/dialogs.h"

#include "core/db/database.h"

#include <QDebug>

namespace zepo {

namespace {

// Nobody to ask: what would be said goes to the log, and a question takes its default answer.
class UnattendedDialogs : public Dialogs
{
public:
    void say(const QString &text, Icon, const QString &title) override
    {
        qInfo().noquote() << title << ':' << text;
    }
    Answer ask(const QString &text, Buttons, Answer defaultAnswer, Icon, const QString &title) override
    {
        qInfo().noquote() << title << ':' << text;
        return defaultAnswer;
    }
    std::optional<QString> input(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
};

int boxesOpen = 0;

// Counts the box while it stands.
struct Standing
{
    Standing() { ++boxesOpen; }
    ~Standing() { --boxesOpen; }
    Standing(const Standing &) = delete;
    Standing &operator=(const Standing &) = delete;
};

std::unique_ptr<Dialogs> &current()
{
    static std::unique_ptr<Dialogs> d = std::make_unique<UnattendedDialogs>();
    return d;
}

} // namespace

Dialogs &Dialogs::instance()
{
    return *current();
}

std::unique_ptr<Dialogs> Dialogs::install(std::unique_ptr<Dialogs> dialogs)
{
    std::unique_ptr<Dialogs> old = std::move(current());
    current() = std::move(dialogs);
    return old;
}

void say(const QString &text, Icon icon, const QString &title)
{
    if (repeatsHeldTable(text))
        return;
    const Standing standing;
    Dialogs::instance().say(text, icon, title);
}

Answer ask(const QString &text, Buttons buttons, Answer defaultAnswer, Icon icon, const QString &title)
{
    const Standing standing;
    return Dialogs::instance().ask(text, buttons, defaultAnswer, icon, title);
}

std::optional<QString> input(const QString &prompt, const QString &title, const QString &defaultText)
{
    const Standing standing;
    return Dialogs::instance().input(prompt, title, defaultText);
}

bool boxOpen()
{
    return boxesOpen > 0;
}

} // namespace zepo
