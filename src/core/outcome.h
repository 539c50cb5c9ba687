// How a command of a screen's widget-free side ended, for the screen to show in one way.
#pragma once

#include "core/dialogs.h"

#include <QString>

namespace zepo {

struct Outcome
{
    enum class Kind {
        Ignored, // refused without a word, nothing written
        Refused, // `message`, nothing written
        Failed, // the database failed: `message`, nothing written
        Done,
    };
    Kind kind = Kind::Ignored;
    QString message;
    QString title = QStringLiteral("Uyarı");
    Icon icon = Icon::Critical;
    int focus = 0; // the screen's own box enum: where the cursor goes after a refusal

    bool done() const { return kind == Kind::Done; }
    static Outcome finished()
    {
        Outcome o;
        o.kind = Kind::Done;
        return o;
    }
    static Outcome refused(const QString &message, const QString &title = QStringLiteral("Uyarı"),
                           int focus = 0)
    {
        Outcome o;
        o.kind = Kind::Refused;
        o.message = message;
        o.title = title;
        o.focus = focus;
        return o;
    }
    static Outcome failed(const QString &what, const QString &error)
    {
        Outcome o;
        o.kind = Kind::Failed;
        o.message = what + QStringLiteral("\n") + error;
        o.title = QStringLiteral("UYARI");
        return o;
    }
};

// Says the outcome's message, when it has one.
inline void sayOutcome(const Outcome &o)
{
    if (!o.message.isEmpty())
        say(o.message, o.icon, o.title);
}

} // namespace zepo
