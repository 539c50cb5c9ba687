#include "core/schema_upgrade_boxes.h"

#include "core/dialogs.h"
#include "core/login_state.h"

namespace zepo {

bool UpgradeSchema(const Session &session, const QString &firmCode, const std::function<void()> &workDone)
{
    const SchemaUpgradeReport report
        = upgradeSchemaWork(ServerSpec::fromServerName(session.serverName, session.sqlPassword),
                            session.masterConnection, firmCode, workDone);
    for (const SchemaUpgradeReport::Message &message : report.messages)
        say(message.text, message.icon, message.title());
    return report.updated;
}

} // namespace zepo
