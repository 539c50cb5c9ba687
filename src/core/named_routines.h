// Routines one area offers the screens of another by name: a screen calls a routine that a
// later area provides, and nothing happens until that area has registered it.
#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace zepo {

struct Session;

// Takes the caller's values by name and answers with its own.
using NamedRoutine = std::function<QVariantMap(Session &session, const QVariantMap &args)>;

// Registers `routine` under `name`, replacing any before it; an empty function removes it.
void registerNamedRoutine(const QString &name, NamedRoutine routine);
bool hasNamedRoutine(const QString &name);
// The routine's answer; nullopt when none is registered under `name`.
std::optional<QVariantMap> runNamedRoutine(const QString &name, Session &session, const QVariantMap &args = {});

} // namespace zepo
