// Income/expense vouchers: one movement in `masrafhareketi` with its cash row (`kasa`) or its
// bank row (`bankahareket`), all under one posting number, saved, corrected and deleted as one
// unit over the firm and the shared database.
#pragma once

#include "cash/income_expense/income_expense_cards.h"
#include "core/money.h"
#include "core/posting_no.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zepo::cash {

// The `belge` of a movement: its cash row's number, its own, its bank row's and a tag (the card
// code, "BANKA" for a bank voucher, "ARAC" for a vehicle income).
struct ExpenseRowCode
{
    QString text;
    PostingNo cash, movement, bank;
    QString tag;

    static ExpenseRowCode of(const QString &text);
    // N-N-N-tag.
    static QString make(PostingNo n, const QString &tag);
    // Written by a purchase or sales invoice: corrected and deleted there.
    bool isInvoiceRow() const { return text.startsWith(u'A') || text.startsWith(u'S'); }
    bool isVehicleIncome() const { return tag == QStringLiteral("ARAC"); }
};

// One movement as the voucher screen lists it.
struct VoucherLine
{
    QDate date;
    QString slipNumber; // fisno
    QString bankName; // hesap_isim
    QString text; // aciklama
    Money amount; // tutari
    Money vat; // kdv
    QString code; // belge
};

// A card with its movements, oldest first (by date, then posting number).
struct IncomeExpenseAccount
{
    std::optional<IncomeExpenseCard> card;
    QStringList projects; // the distinct non-empty P.Kodu values of its movements
    QList<VoucherLine> lines;
    Money total, vatTotal;
    QString error;
};
inline const QString allProjects = QStringLiteral("TÜM LİSTE");
// `project` empty or "TÜM LİSTE" lists every movement, else those of that P.Kodu. The movements
// of a code without a card are not listed.
IncomeExpenseAccount loadIncomeExpenseAccount(const Database &firm, const QString &code,
                                              const QString &project = {});

// A voucher as the entry panel holds it.
struct Voucher
{
    QString cardCode, cardName, kind;
    QDate date;
    QString project; // P.kodu, b1
    QString slipNumber; // fisno
    QString text;
    Money amount, vat;
    bool cash = true; // "Nakit İşlem"
    bool bank = false; // "Banka/Pos"
    QString bankCode, bankName;
    bool bankConfirmed = false;
};

// A stored voucher taken apart by a correction: found again by card code and posting number.
struct StoredVoucher
{
    QString cardCode;
    ExpenseRowCode code;
};

struct VoucherOutcome
{
    WorkOutcome outcome;
    bool focusBank = false; // the bank is still to be confirmed
    PostingNo posting; // the new voucher's
    QString text; // the description as stored
};

// The save: the guards in order, then one unit (a correction's old rows out, the counters drawn,
// the cash or bank row, the movement); the log rows after the commit.
VoucherOutcome SaveIncomeExpenseVoucher(const IncomeExpenseWork &work, Voucher voucher,
                                        const std::optional<StoredVoucher> &correction = {});

// A stored voucher loaded for correction: refused (silently or with a message) where its delete
// would be; otherwise the panel's values and the row to take apart.
struct VoucherCorrection
{
    WorkOutcome outcome; // Done when the panel opens
    Voucher voucher;
    StoredVoucher stored;
};
VoucherCorrection EditIncomeExpenseVoucher(const IncomeExpenseWork &work, const IncomeExpenseCard &card,
                                           const QString &rowCode);

// After the guards and the three questions (No by default): the movement, its bank row (the card
// summed again) and its cash row in one unit; then the log row and the SMS notice.
WorkOutcome DeleteIncomeExpenseVoucher(const IncomeExpenseWork &work, const IncomeExpenseCard &card,
                                       const QString &rowCode);

// The bank card of `code` on the shared database, as the bank boxes show it.
struct VoucherBank
{
    QString code, name;
};
std::optional<VoucherBank> lookUpVoucherBank(const Database &shared, const QString &code,
                                             QString *error = nullptr);

// The movements of every card whose voucher number (`inSlip`) or description holds `word`: one
// line each, "code--date--name".
QStringList findVouchersInAllAccounts(const Database &firm, const QString &word, bool inSlip,
                                      QString *error = nullptr);

// A description as stored: no apostrophes, no line breaks, trimmed.
QString cleanVoucherText(QString text);

} // namespace zepo::cash
