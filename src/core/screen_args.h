// What a menu preset or a calling screen asks of the screen it shows: a request of the receiving
// screen's own type, declared by the area of that screen (accounts/requests.h ...), given to
// ScreenRegistry::show and applied by the screen itself each time it is shown. The registry and
// the menus carry it without knowing its type; the screen takes its own with requestOf<T>.
#pragma once

#include <QString>
#include <any>
#include <concepts>
#include <type_traits>

namespace zepo {

class ScreenArgs
{
public:
    ScreenArgs() = default;
    template<class T>
    requires(!std::same_as<std::decay_t<T>, ScreenArgs>)
        ScreenArgs(T request) // NOLINT: a request passes as its arguments
        : m_request(std::move(request))
        , m_equal([](const std::any &a, const std::any &b) {
            const T *x = std::any_cast<T>(&a);
            const T *y = std::any_cast<T>(&b);
            return x && y && *x == *y;
        })
    {
    }

    bool isEmpty() const { return !m_request.has_value(); }
    // The request if it is a T, else nullptr.
    template<class T> const T *get() const { return std::any_cast<T>(&m_request); }

    bool operator==(const ScreenArgs &other) const
    {
        if (isEmpty() || other.isEmpty())
            return isEmpty() == other.isEmpty();
        return m_request.type() == other.m_request.type() && m_equal(m_request, other.m_request);
    }

private:
    std::any m_request;
    bool (*m_equal)(const std::any &, const std::any &) = nullptr;
};

template<class T> const T *requestOf(const ScreenArgs &arguments)
{
    return arguments.get<T>();
}

// A screen told who opened it (Form4 from the tree's "chbsur": "SGÇ"), for the screens whose
// only request is the caller's tag.
struct CallerPreset
{
    QString callerTag;
    bool operator==(const CallerPreset &) const = default;
};

} // namespace zepo
