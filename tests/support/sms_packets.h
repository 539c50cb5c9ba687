// Reading what the fake SMS gateway received.
#pragma once

#include "core/db/database.h"

#include <QByteArray>
#include <QString>
#include <pugixml.hpp>

namespace zepo::test {

// A field of the message in an SMS packet ("recipientFromNumber", "content" ...).
inline QString smsMessageField(const QByteArray &packet, const char *field)
{
    pugi::xml_document doc;
    doc.load_buffer(packet.constData(), size_t(packet.size()));
    return QString::fromUtf8(
        doc.child("packet").child("body").child("processMessage").child("message").child_value(field));
}

// `son_calisma` of a scenario row.
inline QDateTime scenarioLastRun(const Database &firm, const QVariant &id)
{
    return dateTimeOf(
        firm.scalar(QStringLiteral("SELECT son_calisma FROM sms_senaryolar WHERE id = ?"), {id}));
}

} // namespace zepo::test
