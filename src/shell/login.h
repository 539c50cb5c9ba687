// The login's steps without widgets: firm list, user code, password and what follows it.
#pragma once

#include "core/firm_access.h"
#include "shell/firm_session.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace zepo {
class Database;
struct Session;
} // namespace zepo

namespace zepo::shell {

// The hidden support login and the point-of-sale auto-login, from the settings.
QString supportUserCode();
bool isSupportPassword(const QString &typed);
QString posUserCode();
QString posPassword();

// The firm box's list: firms that are not hidden, and the position of the firm used last.
struct FirmList
{
    QStringList codes;
    int selected = -1;
    QString error; // why the list could not be read
};
FirmList loginFirmList(const Database &master, const QString &lastFirm);
// Every firm code, hidden ones included (the F4 list); why they could not be read in *error.
QStringList allFirmCodes(const Database &master, QString *error = nullptr);

// The year-end reminder shown after a firm is chosen on 29, 30 and 31 December.
bool isYearEndReminderDay(const QDate &day);
QString yearEndReminderText();

struct UserRow
{
    QString kod;
    QString ad;
    QVariant sifre;
    QStringList rights; // h1 ... h20
};
// The user of `code`; none where there is none, or where the users could not be read (why, said
// to the user, in *error).
std::optional<UserRow> findUser(const Database &master, const QString &code, QString *error = nullptr);
QString displayNameOf(const QString &ad);

// The form-level state of the login window and its three Enter steps.
class LoginSession
{
public:
    explicit LoginSession(Session &session)
        : m_session(session)
    {
    }

    enum class UserStep { Ignored, NotFound, WrongFirmKind, NoFirmAccess, Accepted };
    struct UserResult
    {
        UserStep step = UserStep::Ignored;
        QString userName; // for the user-name box
        QString storedCode; // for the user-code box
    };
    enum class PasswordStep { Ignored, Wrong, LoggedIn, ProgramEnds };

    FirmChoice enterFirm(const QString &firmBoxText);
    UserResult enterUserCode(const QString &code, const QString &firmBoxText);
    PasswordStep enterPassword(const QString &code, const QString &name, const QString &password,
                               const QString &firmBoxText);

    // A change of a box withdraws what was accepted from it.
    void firmBoxChanged() { firmAccepted = false; }
    void userCodeChanged() { userCodeAccepted = false; }

    bool firmAccepted = false;
    bool userCodeAccepted = false;
    int wrongPasswordCount = 0;

private:
    Session &m_session;
};

// The caption set at the end of the login.
QString programVersion();
QString loginCaption(const Session &session);
// Reads the parameters of the password step; says which due-items screens come up.
struct AfterLoginScreens
{
    bool vehicleDocuments = false; // Form504
    bool collectionsAndPayments = false; // Form41
};
AfterLoginScreens readPasswordStepParameters(Session &session, const QString &executableName);
// The cashier number of a user code: its numeric value, 0 when it is not a 16-bit number.
int cashierNumberOf(const QString &userCode);

} // namespace zepo::shell
