// What the connection's looks need of the program's tables, told once at the start by the layer that
// declares them (core/schema): the connection itself knows no table of the program.
#pragma once

#include <QString>
#include <QStringList>

namespace zepo {

class Database;
struct NamedRelation;

struct TablesOfTheProgram
{
    // The names of the tables the program keeps in the master database (`master`), or in a firm's and
    // in a shared one.
    QStringList (*names)(bool master) = nullptr;
    // Whether `relation` is laid out as the program's table of its name.
    bool (*laidOut)(const NamedRelation &relation) = nullptr;
    // Makes the program's table `name` as it is declared where the database lacks it; false with
    // the reason in *error where it could not.
    bool (*ensure)(const Database &db, const QString &name, QString *error) = nullptr;
};

void tellTablesOfTheProgram(const TablesOfTheProgram &tables);
// As told; nothing is a table of the program until then.
const TablesOfTheProgram &tablesOfTheProgram();

} // namespace zepo
