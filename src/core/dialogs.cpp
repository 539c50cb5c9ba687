#include "core/dialogs.h"

#include <QDebug>

namespace zepo {

namespace {

// Nobody to ask: what would be said goes to the log, and nothing is confirmed.
class UnattendedDialogs : public Dialogs
{
public:
    void say(const QString &text, Icon, const QString &title) override
    {
        qInfo().noquote() << title << ':' << text;
    }
    Answer ask(const QString &text, Buttons buttons, Icon, const QString &title) override
    {
        qInfo().noquote() << title << ':' << text;
        return buttons == Buttons::Ok || buttons == Buttons::OkCancel ? Answer::Cancel : Answer::No;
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
