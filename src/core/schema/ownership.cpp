#include "core/schema/ownership.h"

#include "core/schema/creation.h"

namespace zepo {

bool isKeptCopyOf(const QString &name, const QString &of)
{
    return name.size() > of.size() && name.startsWith(of) && !name.at(of.size()).isDigit();
}

QStringList listedFirmCodes(const ServerSurvey &survey)
{
    const SurveyedDatabase *master = survey.find(masterDatabaseName());
    return master && master->holding == Holding::Master ? master->firmCodes : QStringList {};
}

bool isThisInstallations(const ServerSurvey &survey, const QString &name)
{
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
    for (const SurveyedDatabase &db : survey.databases) {
        if (db.holding != Holding::MasterCopy || isThisInstallations(survey, db.name))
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
    survey.databases.removeIf([&](const SurveyedDatabase &db) { return others.contains(db.name); });
}

} // namespace zepo
