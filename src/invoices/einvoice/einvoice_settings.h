// The integrator account row (`entegrator`) as the settings tab keeps it.
#pragma once

#include "core/db/database.h"

#include <QString>

namespace zepo::einvoice {

struct IntegratorSettings
{
    QString name; // entegrator
    QString address, user, password, secretKey; // wsadres, wsuser, wspassword, secretkey
    QString senderLabel, senderMailbox; // gon_etiket, gon_pk
    QString scenario, footer, logo; // fat_turu, fat_aciklama, fat_logo
};

// The row of integrator `name`; found false when there is none.
struct LoadedSettings
{
    IntegratorSettings settings;
    bool found = false;
    QString error;
};
LoadedSettings loadIntegratorSettings(const Database &firm, const QString &name);

// Adds the row of `settings.name`, or writes over it; the error, empty on success.
QString saveIntegratorSettings(const Database &firm, const IntegratorSettings &settings);

// Empties the stored session, as opening, disconnecting and closing the screen do.
void dropIntegratorSession(const Database &firm);

} // namespace zepo::einvoice
