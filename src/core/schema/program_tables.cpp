#include "core/schema/program_tables.h"

#include "core/schema/catalog.h"
#include "core/schema/creation.h"

#include <QSet>

namespace zepo::schema {

const Table *programLayout(const NamedRelation &relation)
{
    const Table *t = catalog().find(relation.name);
    // PostgreSQL keeps a quoted name's letters as written: "Menu" is not menu.
    if (!t || t->name != relation.name || !relation.table)
        return nullptr;
    QSet<QString> held;
    for (const QString &c : relation.columns)
        held.insert(c.toLower());
    // The oldest form: the creation's columns (the update's own form's where it makes the table
    // otherwise) less those the update appends, the identity among them where it adds that later.
    // An older installation may lack a few more, which the update adds: more than half of them make
    // the table the program's, where another program's of the name holds a handful at most.
    QSet<QString> madeByUpdate;
    for (const Column &c : t->upgradeCreationColumns)
        madeByUpdate.insert(c.name);
    const bool identityLater = identityUpgradeTables().contains(t->name);
    int oldest = 0, present = 0;
    for (const Column &c : t->columns) {
        if (c.addedByUpgrade || (c.identity && identityLater)
            || (!madeByUpdate.isEmpty() && !madeByUpdate.contains(c.name)))
            continue;
        ++oldest;
        present += held.contains(c.name.toLower()) ? 1 : 0;
    }
    return present * 2 > oldest ? t : nullptr;
}

TablesOfTheProgram tablesForTheConnection()
{
    TablesOfTheProgram out;
    out.names = [](bool master) {
        QStringList names;
        for (const Table *t : catalog().tables())
            if ((t->home == Home::Master) == master)
                names << t->name;
        return names;
    };
    out.laidOut = [](const NamedRelation &relation) { return programLayout(relation) != nullptr; };
    out.ensure = [](const Database &db, const QString &name, QString *error) {
        return ensureTable(db, table(name), error);
    };
    return out;
}

} // namespace zepo::schema
