#include "core/schema/ownership.h"

#include "core/schema/creation.h"

namespace zepo {

bool namedLikeTheProgram(const QString &database)
{
    const QString master = masterDatabaseName();
    return database == master
        || (database.startsWith(master) && isValidFirmCode(database.mid(master.size())));
}

bool isKeptCopyOf(const QString &name, const QString &of)
{
    return name.size() > of.size() && name.startsWith(of) && !name.at(of.size()).isDigit();
}

QStringList listedFirmCodes(const ServerSurvey &survey)
{
    const SurveyedDatabase *master = survey.find(masterDatabaseName());
    return master && master->holding == Holding::Master ? master->firmCodes : QStringList {};
}

QString installationIdentityOf(const ServerSurvey &survey)
{
    const SurveyedDatabase *master = survey.find(masterDatabaseName());
    return master && master->mark.isMaster ? master->mark.installation : QString();
}

bool isAnotherInstallations(const QString &ours, const DatabaseMark &mark)
{
    if (mark.isEmpty())
        return false;
    if (!ours.isEmpty())
        return mark.installation != ours;
    return mark.master != masterDatabaseName();
}

bool isKeptCopyOfFirm(const ServerSurvey &survey, const SurveyedDatabase &db, const QString &code)
{
    const QString name = firmDatabaseName(code);
    if (db.name == name)
        return false;
    if (!db.mark.isEmpty())
        return !db.mark.isMaster && db.mark.firm == code
            && !isAnotherInstallations(installationIdentityOf(survey), db.mark);
    // A listed firm's database is that firm's: with firms A and AB, "zepoAB" is no copy of A's.
    const QStringList listed = listedFirmCodes(survey);
    if (std::any_of(listed.cbegin(), listed.cend(),
                    [&](const QString &c) { return firmDatabaseName(c) == db.name; }))
        return false;
    return isKeptCopyOf(db.name, name);
}

namespace {

const SurveyedDatabase *marked(const ServerSurvey &survey, const QString &name)
{
    const SurveyedDatabase *db = survey.find(name);
    return db && !db->mark.isEmpty() ? db : nullptr;
}

bool markedAnother(const ServerSurvey &survey, const QString &name)
{
    const SurveyedDatabase *db = marked(survey, name);
    return db && isAnotherInstallations(installationIdentityOf(survey), db->mark);
}

} // namespace

bool isThisInstallations(const ServerSurvey &survey, const QString &name)
{
    if (const SurveyedDatabase *db = marked(survey, name))
        return !isAnotherInstallations(installationIdentityOf(survey), db->mark);
    // The master's own name with more after it is also another installation's ("zepodemo").
    if (name == masterDatabaseName())
        return true;
    QStringList own {firmDatabaseName(QStringLiteral("1"))};
    for (const QString &code : listedFirmCodes(survey))
        own << firmDatabaseName(code);
    return std::any_of(own.cbegin(), own.cend(),
                       [&](const QString &ours) { return name == ours || isKeptCopyOf(name, ours); });
}

bool isKeptCopy(const ServerSurvey &survey, const QString &name)
{
    QStringList own {firmDatabaseName(QStringLiteral("1"))};
    for (const QString &code : listedFirmCodes(survey))
        own << firmDatabaseName(code);
    return name != masterDatabaseName() && !own.contains(name)
        && std::any_of(own.cbegin(), own.cend(),
                       [&](const QString &ours) { return isKeptCopyOf(name, ours); });
}

QStringList otherInstallationsDatabases(const ServerSurvey &survey)
{
    QStringList others;
    for (const SurveyedDatabase &db : survey.databases)
        if (markedAnother(survey, db.name))
            others << db.name;
    for (const SurveyedDatabase &db : survey.databases) {
        if (db.holding != Holding::MasterCopy || !db.mark.isEmpty() || isThisInstallations(survey, db.name))
            continue;
        QStringList itsFirms;
        for (const QString &code : db.firmCodes) {
            const QString firm = db.name + code;
            if (!survey.find(firm) || isThisInstallations(survey, firm))
                continue;
            itsFirms << firm;
            for (const SurveyedDatabase &kept : survey.databases)
                if (isKeptCopyOf(kept.name, firm) && !isThisInstallations(survey, kept.name))
                    itsFirms << kept.name;
        }
        if (!itsFirms.isEmpty())
            others << db.name << itsFirms;
    }
    others.removeDuplicates();
    return others;
}

void leaveOutOtherInstallations(ServerSurvey &survey)
{
    const QStringList others = otherInstallationsDatabases(survey);
    QStringList needed {masterDatabaseName()};
    const QStringList listed = listedFirmCodes(survey);
    for (const QString &code : listed.isEmpty() ? QStringList {QStringLiteral("1")} : listed)
        needed << firmDatabaseName(code);
    for (SurveyedDatabase &db : survey.databases)
        db.otherInstallation
            = others.contains(db.name) && needed.contains(db.name) && markedAnother(survey, db.name);
    survey.databases.removeIf(
        [&](const SurveyedDatabase &db) { return others.contains(db.name) && !db.otherInstallation; });
}

} // namespace zepo
