// The set-ups of one server kept apart.
#pragma once

#include "core/db/database.h"

#include <QString>

#include <memory>

class QLockFile;

namespace zepo {

struct ServerSpec;

// Keeps the set-ups of one server apart: a first start at a second workstation waits while another
// sets the server up, and then finds what that one made. On PostgreSQL a session lock, on SQLite a
// lock file beside the databases; both end with the process that holds them, a killed one too.
class SetUpLock
{
public:
    explicit SetUpLock(const ServerSpec &server);
    ~SetUpLock();
    SetUpLock(const SetUpLock &) = delete;
    SetUpLock &operator=(const SetUpLock &) = delete;
    // Empty once the lock is held, or where the server gives no place for one; otherwise why the
    // set-up does not go on.
    const QString &refusal() const { return m_refusal; }

private:
    Database m_session;
    std::unique_ptr<QLockFile> m_file;
    QString m_refusal;
};

} // namespace zepo
