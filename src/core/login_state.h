// The session: the values the login, the firm choice and the main window leave for every screen
// (connections, workstation, firm, user, rights, menu and SMS flags). Screens get it from the
// screen registry's factory; the hand-offs between screens are in core/handoffs.h.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace zepo {

// The program a menu tree makes of the firm: its first group is the fuel station's ("Petrol"),
// the logistics' ("Lojistik") or any other.
enum class ProgramKind { General, FuelStation, Logistics };

struct Session
{
    // Connections, open from login to exit.
    Database masterConnection;
    Database firmConnection;
    Database sharedConnection;

    // Start-up and workstation values.
    QString formBackColor;
    QString dateSeparator = QStringLiteral("/");
    QString dateMask = QStringLiteral("##/##/####");
    int amountDecimals = 2;
    int priceDecimals = 4;
    QString serverName;
    QString sqlPassword;
    int isServerMachine = 0; // 0 or -1
    double screenScale = 0; // the screen's width / 1000; 0 without a screen
    int posTerminalMode = 0;
    int firmAccessByUserName = 0;
    int cashierNumber = 0;

    // Firm values.
    QString firmCode;
    QString firmName;
    QString firmAddress;
    QString firmPhone;
    QString firmTitle;
    QString smsOriginator;
    QString smsUserName;
    QString smsPassword;
    QString firmEpdkNo1, firmEpdkNo2, firmEpdkNo3, firmEpdkNo4;
    int firmLocked = 0;
    QString firmBranch = QStringLiteral("-");
    QStringList branchList; // position 1 is branchList[0]
    int branchCount = 0;
    int multiCurrencyStatement = 0;
    int noSaleBelowCost = 0;
    int backupOnExit = 0;
    QString defaultCurrency = QStringLiteral("TL");
    QString backupFolder;
    QDate closedPeriodDate = QDate(2000, 1, 1);
    int shiftLengthHours = 0;
    Money lateInterestRate; // percent a month on installments past due
    int eInvoiceEnabled = 0;
    bool firmIsMain = false; // girissif begins with "A"

    // Values the main window adds.
    Money usdRate;
    Money eurRate;
    QString transportExpenseCode;
    QString transportStockCode;
    ProgramKind programKind = ProgramKind::General;

    // User values.
    QString currentUserCode;
    QString currentUserName;
    QString userDisplayName;
    bool supportLogin = false; // the hidden support login; unlocks support-only tools

    int rightNewRecord = 0; // h1
    int rightEdit = 0; // h2
    int rightDelete = 0; // h3
    int rightMovements = 0; // h4
    int rightReports = 0; // h5
    int rightNewAccount = 0; // h6
    int rightInvoices = 0; // h7
    int rightPersonnel = 0; // h8
    int rightCheques = 0; // h9
    int rightSettings = 0; // h10
    int rightCardEdit = 0; // h11
    int rightStockCount = 0; // h12
    int rightOrdersPrices = 0; // h13
    int rightUserSettings = 0; // h14
    int rightShiftClose = 0; // h15
    int rightIncomeExpense = 0; // h16
    int rightMeterAndTill = 0; // h17
    int rightBank = 0; // h18
    int rightAccountScreen = 0; // h19
    int rightAccountDiscount = 0; // h20
    // The stored h1..h20 texts, kept so the rights can be scoped again for another firm.
    QStringList rightTexts;

    // Menu group flags of the user's `menu` row, by column name.
    QVariantMap menuGroupFlags;

    // SMS scenario flags (-1 when the scenario is active).
    int smsOnAccountDelete = 0, smsOnCashDelete = 0, smsOnInvoiceDelete = 0, smsOnBankDelete = 0,
        smsOnIncomeExpenseDelete = 0, smsOnStaffDelete = 0, smsOnMeterChange = 0, smsOnShiftLimit = 0,
        smsOnShiftCancel = 0;

    int *right(int index); // 1..20
    // The twenty right variables from their stored texts for a firm that is, or is not, main.
    void applyRights(const QStringList &texts, bool mainFirm);
    void grantAllRights();
    void clearRights();
};

// The session of this process, which the login fills.
Session &session();
// Resets the session and the hand-offs (tests, and before a new login).
void resetLoginState();
// Closes the session's connections and every other one still open. The program calls it as it
// quits: the session outlives Qt's SQL drivers, and a connection closed after them crashes.
void closeAllConnections();

// One stored right text ("1HEPSİNDE", "1SADECE ANA FİRMADA" ...) for a main or other firm.
int scopedRight(const QVariant &stored, bool mainFirm);

// No row dated on or before the session's closed-period date is saved, changed or deleted.
bool ClosedPeriodLock(const Session &session, const QDate &rowDate);
inline QString closedPeriodMessage()
{
    return QStringLiteral("Kesinleştirilmiş Dönemde İşlem Yapamazsınız!");
}
// Whether a firm's master row (`b2`, `sermaye`) sends its shared tables to another firm's
// database, named by `b2`.
bool namesSharedDatabase(const QString &b2, const QString &sermaye);
// A locked firm accepts no writes.
bool FirmWriteLock(const Session &session);
// True when a row of `rowBranch` is shown to this workstation.
bool BranchFilter(const Session &session, const QString &rowBranch);
// True when lists show every branch ("-" or "MERKEZ").
bool allBranchesVisible(const Session &session);

} // namespace zepo
