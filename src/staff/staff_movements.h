// The staff ledger (`personelhareket`, shared database): a movement posted with its cash row
// (`kasa`) or bank row (`bankahareket`) under one posting number, corrected as a new posting that
// takes the old one out in the same unit, and deleted with its money rows.
#pragma once

#include "core/db/database.h"
#include "core/dialogs.h"
#include "core/ledger_correction.h"
#include "core/money.h"
#include "core/posting_no.h"
#include "postings/posting.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace zepo {
struct Session;
}

namespace zepo::staff {

// The kinds the entry panel's buttons set.
namespace staffKind {
inline const QString collection = QStringLiteral("TAHSİLAT");
inline const QString payment = QStringLiteral("ÖDEME");
inline const QString bankPayment = QStringLiteral("BANKA ÖDEME");
inline const QString accrual = QStringLiteral("HAKEDİŞ");
inline const QString timesheet = QStringLiteral("PUANTAJ");
} // namespace staffKind
// `mtar` of the rows the transport operation screen posts.
inline const QString operationMark = QStringLiteral("OPERASYON");
// `fis` of a salary accrual.
inline const QString salarySlip = QStringLiteral("MAAŞ");

// "HAKEDİŞ" and "TAHSİLAT" credit the card; every other kind, an empty one included, debits it.
bool creditsCard(const QString &operation);

// The `belge` of a staff movement of posting `n`: X-N-0-N-staff code, or with a bank side
// X-N-N-N-BANKA; X is "G" on the credit side, "Ç" on the debit side.
QString StaffMovementCode(const QString &operation, PostingNo n, const QString &staffCode, bool bank);

// The fields of a movement code that a delete reads: its own number and its cash row's.
struct StaffMovementFields
{
    PostingNo movement; // field 2
    PostingNo cash; // field 4; 0 on salary and allowance rows, which have no cash row
    static StaffMovementFields of(const QString &code);
};

// Sends one SMS text to a recipient list ("90…;90…;").
using SmsSender = std::function<void(const QString &numbers, const QString &text)>;

// What the staff ledger's commands take of the login, so they run without a screen.
struct StaffWork
{
    Database shared; // personeltanit, personelhareket, kno, kasa, bankatanit, bankahareket
    Database firm; // user_log, sms_senaryolar
    int amountDecimals = 2;
    QDate closedPeriodDate = QDate(2000, 1, 1);
    int firmLocked = 0;
    int rightEdit = 0;
    int rightDelete = 0;
    int rightPersonnel = 0;
    QString firmBranch = QStringLiteral("-");
    QString firmCode;
    QString userCode;
    int smsOnStaffDelete = 0; // -1 when the firm has the notice on
    QDateTime now;
    SmsSender sendSms;
    // Runs before each owner writes or removes; tests break a unit with it.
    std::function<QString(const QString &owner)> beforeOwner;

    static StaffWork of(Session &session, const QDateTime &now);
    bool closed(const QDate &day) const { return day.isValid() && day <= closedPeriodDate; }
    // Every user corrects and deletes with the rights, the head office's too.
    bool mayCorrect() const { return rightEdit == 1 && rightPersonnel == 1; }
    bool mayDelete() const { return rightDelete == 1 && rightPersonnel == 1; }
};

// How a command ended, for the screen to show.
struct StaffOutcome
{
    enum class Kind {
        Ignored, // refused without a word, nothing written
        Refused, // `message` (when there is one), nothing written
        Failed, // the database failed: `message`, nothing written
        Done,
    };
    Kind kind = Kind::Ignored;
    QString message;
    QString title = QStringLiteral("Uyarı");
    Icon icon = Icon::Critical;
    bool focusBank = false; // the bank code is not on file

    bool done() const { return kind == Kind::Done; }
};

// The entry panel with the header it belongs to.
struct StaffMovement
{
    QString staffCode, staffName, branch; // the header: kod, ad, grup
    QDate date;
    QString slipNumber; // "Fiş No"
    QString operation; // "İşlem"
    QString text; // "Açıklama"
    Money amount;
    bool cash = true; // "Nakit İşlem"
    bool bank = false; // "Banka İşlemi"
    QString bankCode, bankName;
};

struct SavedMovement
{
    StaffOutcome outcome;
    PostingNo posting;
    QString text; // the description as stored
};

// The guards in order (the rights or a money side, the closed period, the firm's lock, the bank
// on file), then one posting: the staff row, its cash or bank row and, for a correction, the old
// movement taken out by its token in the same unit; the log rows after the commit.
SavedMovement SaveStaffMovement(const StaffWork &work, StaffMovement movement,
                                const std::optional<CorrectionToken> &correction = {});

// A grid row of the statement: what the commands take of it.
struct StatementRowKey
{
    qint64 id = 0;
    QString code; // belge
    PostingNo posting; // kno
    QDate date;
    QString slipNumber; // fis
    QString shown; // the description as the grid shows it (account name, "-", description)
    Money debit, credit;
    QString mark; // mtar
};

// "DÜZELT": the panel's values and the token whose remover takes the old movement out inside
// the save's unit; refused like the delete, and never for timesheet or transport rows.
struct StaffCorrectionStart
{
    StaffOutcome outcome; // Done when the panel opens
    StaffMovement movement;
    std::optional<CorrectionToken> token;
};
StaffCorrectionStart EditStaffMovement(const StaffWork &work, const QString &staffCode,
                                       const QString &staffName, const QString &branch,
                                       const StatementRowKey &row);

// The guards in order (the rights, a transport row, the closed period, three questions with No
// by default, a timesheet row), then the movement with its cash and bank rows in one unit; the
// log row after the commit, then the SMS notice.
StaffOutcome DeleteStaffMovement(const StaffWork &work, const QString &staffCode, const QString &staffName,
                                 const StatementRowKey &row);

// The text of the SMS notice of a deleted movement.
QString staffDeleteNotice(const QString &firmCode, const QString &staffName, const StatementRowKey &row,
                          int amountDecimals, const QString &userCode);

// The description "HAKEDİŞ" proposes: the month and year of the date ("Haziran 2025").
QString accrualText(const QDate &date);

// A description as stored: no apostrophes, no carriage returns, trimmed.
QString cleanMovementText(QString text);

} // namespace zepo::staff
