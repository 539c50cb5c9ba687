#include "core/schema/creation.h"

#include <QRegularExpression>

namespace zepo {

bool isValidFirmCode(const QString &code)
{
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_]+$"));
    return valid.match(code).hasMatch();
}

bool sqldbyarat(const QString &, const QString &, bool, QString *error)
{
    if (error)
        *error = QStringLiteral("Veritabanı oluşturma henüz yok.");
    return false;
}

void UpgradeSchema(const QString &) {}

} // namespace zepo
