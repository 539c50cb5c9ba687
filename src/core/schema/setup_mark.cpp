// The one writer of the mark that a first start's set-up finished.

#include "core/schema/server_survey.h"

#include "core/schema/survey_parts.h"
#include "core/db/admin_advice.h"
#include "core/db/database.h"
#include "core/db/lock_holders.h"
#include "core/db/owners.h"
#include "core/db/search_path.h"
#include "core/db/sqlite_files.h"
#include "core/db/sqlite_journal.h"
#include "core/schema/catalog.h"
#include "core/schema/creation.h"
#include "core/schema/firm_state.h"
#include "core/schema/ownership.h"
#include "core/schema/schema.h"
#include "core/schema/table_fills.h"
#include "core/services.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>

namespace zepo {

using namespace survey;

bool setUpFinished(const Database &master)
{
    if (!master.isOpen() || !master.hasTable(firmRegister))
        return false;
    if (!master.hasTable(setUpMark))
        return true;
    // A mark that could not be read, held by another session, is no reason to set up again a master
    // that holds the firm register: the set-up would write into one that may be in use.
    const Scalar marked = master.scalar(QStringLiteral("SELECT count(*) FROM kurulum"));
    return !marked.ok() || marked.toInt() > 0;
}

void markSetUpFinished(const Database &master)
{
    if (master.hasTable(setUpMark))
        master.exec(QStringLiteral("INSERT INTO kurulum (tarih) SELECT ? WHERE NOT EXISTS (SELECT 1 FROM "
                                   "kurulum)"),
                    {schema::midnight(zepo::today())});
}

} // namespace zepo
