// How a command of the partner screens ended, for the screen to show.
#pragma once

#include "core/dialogs.h"

#include <QString>

namespace zepo::partners {

struct PartnerOutcome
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

    bool done() const { return kind == Kind::Done; }
    static PartnerOutcome finished()
    {
        PartnerOutcome o;
        o.kind = Kind::Done;
        return o;
    }
    static PartnerOutcome refused(const QString &message, const QString &title = QStringLiteral("Uyarı"))
    {
        PartnerOutcome o;
        o.kind = Kind::Refused;
        o.message = message;
        o.title = title;
        return o;
    }
    static PartnerOutcome failed(const QString &what, const QString &error)
    {
        PartnerOutcome o;
        o.kind = Kind::Failed;
        o.message = what + QStringLiteral("\n") + error;
        o.title = QStringLiteral("UYARI");
        return o;
    }
};

} // namespace zepo::partners
