// The staff cards (`personeltanit`, shared database): the code proposed for a new card, the boxes
// a stored card fills, the save with its defaults and checks, and the delete that takes the rows
// hanging on the code in both databases.
#pragma once

#include "core/code_numbers.h"
#include "core/db/database.h"
#include "core/dialogs.h"
#include "core/money.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zepo {
struct Session;
}

namespace zepo::staff {

// `kaynak` of a staff member's rows in `personel_belgeler`.
inline const QString staffDocumentsSource = QStringLiteral("PERSONEL");

// What the card's save and delete take of the login.
struct StaffCardWork
{
    Database shared; // personeltanit, personelhareket, personel_izinler, personel_belgeler, kno
    Database firm; // arac_personel, user_log
    int firmLocked = 0;
    int rightNewRecord = 0;
    int rightEdit = 0;
    int rightDelete = 0;
    QString userCode;
    QString dateSeparator = QStringLiteral("/");

    static StaffCardWork of(const Session &session);
};

enum class StaffCardMode { View, New, Correction };
enum class StaffCardBox { None, Code, Name };

// How a save or a delete ended, for the screen to show.
struct StaffCardOutcome
{
    enum class Kind {
        Ignored, // refused without a word: nothing written
        Refused, // `message` when there is one, the cursor to `focus`; nothing written
        Failed, // the database failed: `message`; nothing written
        Done, // committed
    };
    Kind kind = Kind::Ignored;
    QString message;
    QString title = QStringLiteral("UYARI");
    Icon icon = Icon::Critical;
    StaffCardBox focus = StaffCardBox::None;
    QVariantMap card; // a save's columns as written

    bool done() const { return kind == Kind::Done; }
};

// The lists of the card: the wage's basis and the staff category (the first entry of each is a
// new card's).
QStringList staffPayBases();
QStringList staffCategories();
// The branch box: empty without branches ("-"); else the firm's branch first and, at a branch
// other than the head office, every other branch of the firm.
QStringList staffCardBranches(const QString &firmBranch, const QStringList &branchList);

// What an empty phone box and an empty date box store: their masks' prompts.
QString phonePrompt();
QString datePrompt(const QString &separator);

// The highest code that begins with a digit (among the branch's cards when the branch box
// shows more than one character), and the highest code that begins with a typed text; core's
// proposeNextCode and completeTypedCode count them up.
HighestCode highestNumericStaffCode(const Database &shared, const QString &branch);
HighestCode highestStaffCodeBeginningWith(const Database &shared, const QString &typed);

// The stored card of `code`.
NamedRow readStaffCard(const Database &shared, const QString &code);
// The stored columns as the card's boxes show them: the wage's basis and the category among the
// list's entries, a leaving date only when it is exactly ten characters, a phone only when it
// fits its mask (NULL leaves a box at its prompt).
QVariantMap staffCardForBoxes(QVariantMap row);

// The boxes' columns (as the screen binds them) written as a new card or over the stored card:
// name and address without apostrophes and carriage returns, empty text boxes stored empty and
// the other empty boxes as their defaults, the name unique among the cards and a new code unused, both
// checked again inside the one transaction; the log row and the data event after the commit. `documentsOpen`:
// the documents frame lies over the card, which is not saved meanwhile.
StaffCardOutcome SaveStaffCard(const StaffCardWork &work, const QVariantMap &card, StaffCardMode mode,
                               bool documentsOpen = false);

// Refused while the staff member has movements; after three questions (No by default) the card,
// its leave and document rows (shared database) and its crew rows (firm database) go in one unit.
StaffCardOutcome DeleteStaffCard(const StaffCardWork &work, const QString &code);

// The surcharge boxes beside a percentage: the wage with the surcharge ("1,500" for a wage of
// 1000 and 50; empty while no percentage is typed), and the percentage a typed amount makes ("20.0000"; empty
// below the wage, and for a wage of 0, by which it cannot be divided).
QString surchargeAmountText(Money wage, const QString &percent);
QString surchargePercentText(Money wage, const QString &amount);

// The names "Tamamını Ekle" adds to a staff member's documents, in order.
QStringList staffDocumentNames();

} // namespace zepo::staff
