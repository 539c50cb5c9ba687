#include "invoices/einvoice/einvoice_settings.h"

#include "core/secrets.h"

using namespace Qt::StringLiterals;

namespace zepo::einvoice {

namespace {

// The row's columns, the password and the key sealed; the error, empty on success.
QString columnsOf(const IntegratorSettings &s, QVariantMap *columns)
{
    const SecretText password = sealSecret(s.password), key = sealSecret(s.secretKey);
    if (!password.ok() || !key.ok())
        return password.ok() ? key.error : password.error;
    *columns = {{u"entegrator"_s, s.name},
                {u"wsadres"_s, s.address},
                {u"wsuser"_s, s.user},
                {u"wspassword"_s, password.text},
                {u"wspasswordencrypted_flag"_s, 1},
                {u"secretkey"_s, key.text},
                {u"gon_etiket"_s, s.senderLabel},
                {u"gon_pk"_s, s.senderMailbox},
                {u"fat_turu"_s, s.scenario},
                {u"fat_aciklama"_s, s.footer},
                {u"fat_logo"_s, s.logo}};
    return {};
}

} // namespace

LoadedSettings loadIntegratorSettings(const Database &firm, const QString &name)
{
    LoadedSettings loaded;
    const NamedRow row = firm.selectRow(u"entegrator"_s, {{u"entegrator"_s, name}});
    loaded.error = row.error;
    loaded.found = row.ok() && row.found;
    if (!loaded.found)
        return loaded;
    const auto text = [&](const QString &column) { return row.value(column).toString(); };
    const SecretText password = storedSecret(text(u"wspassword"_s)), key = storedSecret(text(u"secretkey"_s));
    if (!password.ok() || !key.ok())
        loaded.error = password.ok() ? key.error : password.error;
    loaded.settings = IntegratorSettings {name,
                                          text(u"wsadres"_s),
                                          text(u"wsuser"_s),
                                          password.text,
                                          key.text,
                                          text(u"gon_etiket"_s),
                                          text(u"gon_pk"_s),
                                          text(u"fat_turu"_s),
                                          text(u"fat_aciklama"_s),
                                          text(u"fat_logo"_s)};
    return loaded;
}

QString saveIntegratorSettings(const Database &firm, const IntegratorSettings &settings)
{
    QVariantMap columns;
    if (QString e = columnsOf(settings, &columns); !e.isEmpty())
        return e;
    return transact(firm, [&]() -> QString {
        const Scalar present
            = firm.scalar(u"SELECT COUNT(*) FROM entegrator WHERE entegrator = ?"_s, {settings.name});
        if (!present.ok())
            return present.error;
        if (present.toInt() == 0)
            return firm.insertRow(u"entegrator"_s, columns).error;
        QStringList assignments;
        QVariantList params;
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            if (it.key() == u"entegrator"_s)
                continue;
            assignments << it.key() + u" = ?"_s;
            params << it.value();
        }
        params << settings.name;
        return firm
            .exec(u"UPDATE entegrator SET "_s + assignments.join(u", "_s) + u" WHERE entegrator = ?"_s,
                  params)
            .error;
    });
}

void dropIntegratorSession(const Database &firm)
{
    // Nothing to undo when the row or the table is missing.
    (void)firm.exec(u"UPDATE entegrator SET token = NULL"_s);
}

} // namespace zepo::einvoice
