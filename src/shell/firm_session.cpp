#include "shell/firm_session.h"

namespace zepo::shell {

bool SelectFirm(const QString &, QString *error)
{
    if (error)
        *error = QStringLiteral("Firma seçimi henüz yok.");
    return false;
}

} // namespace zepo::shell
