#include "core/dialogs.h"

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

} // namespace zepo
