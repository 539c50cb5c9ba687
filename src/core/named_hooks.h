// Routines that a higher part of the program plugs into a lower one by name (a screen's row
// routines, the settings hub's tools, the main window's commands, the owners of ledger rows):
// the lower part runs what is registered and does nothing for a name nobody registered.
#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace zepo {

template<class Signature> class NamedHooks;

template<class Result, class... Args> class NamedHooks<Result(Args...)>
{
public:
    using Hook = std::function<Result(Args...)>;

    // Registers `hook` under `name`; an empty function removes it.
    void set(const QString &name, Hook hook)
    {
        if (hook)
            m_hooks.insert(name, std::move(hook));
        else
            m_hooks.remove(name);
    }
    bool has(const QString &name) const { return m_hooks.contains(name); }

    // Runs the hook; false when nothing is registered under `name`.
    bool run(const QString &name, Args... args) const requires std::is_void_v<Result>
    {
        // A copy: the hook may replace itself while it runs.
        const Hook hook = m_hooks.value(name);
        if (!hook)
            return false;
        hook(std::forward<Args>(args)...);
        return true;
    }
    // The hook's result; nullopt when nothing is registered under `name`.
    std::optional<Result> call(const QString &name, Args... args) const requires(!std::is_void_v<Result>)
    {
        const Hook hook = m_hooks.value(name);
        if (!hook)
            return std::nullopt;
        return hook(std::forward<Args>(args)...);
    }

    void clear() { m_hooks.clear(); }

private:
    QHash<QString, Hook> m_hooks;
};

} // namespace zepo
