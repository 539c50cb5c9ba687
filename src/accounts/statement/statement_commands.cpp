#include "accounts/statement/statement_commands.h"

#include "core/db/params.h"
#include "core/login_state.h"
#include "core/recalc/balances.h"
#include "core/routines.h"
#include "core/user_log.h"
#include "postings/ledger_journal.h"

namespace zepo {

namespace {

const QString sale = QStringLiteral("Satış");
const QString purchase = QStringLiteral("Alış");
const QString invoiceText = QStringLiteral("FATURA");
const QString markHint = QStringLiteral("F12 : Satıra Özel Açıklama Ekle    F3 :Satır İşaretle");
const QString movePage = QStringLiteral("CARİ İŞLEMLER");
const QString moveAction = QStringLiteral("FİŞ TAŞI");

bool startsWithAny(const QString &code, const QStringList &prefixes)
{
    const QStringView prefix = QStringView(code).left(4);
    return prefixes.contains(prefix);
}

QString searchColumn(StatementSearchField field)
{
    switch (field) {
    case StatementSearchField::ProjectCode:
        return QStringLiteral("nevi2");
    case StatementSearchField::Slip:
        return QStringLiteral("fisno");
    case StatementSearchField::Description:
        break;
    }
    return QStringLiteral("stokismi");
}

// The typed text as a LIKE pattern that matches it literally anywhere in the field.
QString containsPattern(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar c : text) {
        if (c == u'!' || c == u'%' || c == u'_')
            escaped += u'!';
        escaped += c;
    }
    return u'%' + escaped + u'%';
}

} // namespace

std::optional<InvoiceJump> invoiceJumpOf(const StatementRow &row)
{
    const Money key = row.invoiceKey.value_or(Money());
    if (key <= Money())
        return std::nullopt;
    return InvoiceJump {key.toPlainString(),
                        row.debitOrZero() > Money() ? QStringLiteral("S") : QStringLiteral("A")};
}

std::optional<InvoiceJump> invoiceRowDocument(const StatementRow &row)
{
    if (row.description != invoiceText)
        return std::nullopt;
    QString mode;
    if (row.code.startsWith(u'Ç'))
        mode = QStringLiteral("S");
    else if (row.code.startsWith(u'G'))
        mode = QStringLiteral("A");
    else // an invoice code of another form: the side of its amount tells
        mode = row.debitOrZero() > Money() ? QStringLiteral("S") : QStringLiteral("A");
    return InvoiceJump {row.invoiceKey.value_or(Money()).toPlainString(), mode};
}

InvoiceMarkStep stepInvoiceMark(InvoiceMarks &marks, const StatementRow &row, bool marked)
{
    static const QStringList slips {QStringLiteral("Ç-ST"), QStringLiteral("Ç-GG"), QStringLiteral("Ç-AR"),
                                    QStringLiteral("G-ST"), QStringLiteral("G-GG"), QStringLiteral("G-AR")};
    if (row.invoice || row.invoiceKey.value_or(Money()) > Money() || !startsWithAny(row.code, slips))
        return InvoiceMarkStep::Ignored;
    const Money sum = row.debitOrZero() + row.creditOrZero();
    if (marked) {
        marks.total -= sum;
        // A mark set by a double click was never counted: the total cannot go below nothing.
        if (marks.total <= Money())
            marks.reset();
        return InvoiceMarkStep::Unmarked;
    }
    const bool debit = row.debitOrZero() > Money();
    if ((marks.kind == purchase && debit) || (marks.kind == sale && row.creditOrZero() > Money()))
        return InvoiceMarkStep::Refused;
    if (!marks.active) {
        marks.active = true;
        marks.kind = debit ? sale : purchase;
    }
    marks.total += sum;
    return InvoiceMarkStep::Marked;
}

QString invoiceMarkHint(const InvoiceMarks &marks, int amountDecimals)
{
    if (marks.total > Money())
        return markHint + QStringLiteral("    Seçim Tutarı :") + marks.total.format(amountDecimals);
    return markHint;
}

bool slipMarkable(const StatementRow &row, const QString &firmBranch)
{
    static const QStringList movable {QStringLiteral("G-NK"), QStringLiteral("G-ST"), QStringLiteral("Ç-ST")};
    if (row.invoice || row.description == invoiceText)
        return false;
    const bool ownBranch = firmBranch.size() < 2 || row.description.startsWith(firmBranch);
    return ownBranch && startsWithAny(row.code, movable);
}

bool slipMoveAllowed(const Session &s)
{
    if (s.firmLocked == 1 || s.rightEdit != 1 || s.rightAccountScreen != 1)
        return false;
    return s.firmBranch.size() <= 2 || s.rightDelete == 1;
}

bool newMovementAllowed(const Session &s, const QString &accountGroup, int installmentView,
                        bool accountLoaded)
{
    if (s.rightNewRecord != 1 || s.firmLocked == 1)
        return false;
    if (accountGroup != QLatin1String("ZEPO")
        && (s.rightAccountScreen != 1 || s.rightMovements != 1 || installmentView != 1))
        return false;
    return accountLoaded;
}

MarkedSlip markedSlipOf(const StatementRow &row)
{
    MarkedSlip slip;
    slip.id = row.id;
    slip.amount = row.debitOrZero() + row.creditOrZero();
    slip.posting = row.posting.value_or(Money());
    slip.logText = (row.date.isValid() ? formatShortDate(row.date) : QString()) + u' ' + row.description;
    return slip;
}

SlipMoveResult MoveMarkedSlips(const Database &firm, const Database &shared, const QString &from,
                               const QString &to, const QList<MarkedSlip> &slips, const QString &userCode)
{
    SlipMoveResult result;
    if (from.isEmpty() || to.isEmpty() || from == to || slips.isEmpty())
        return result;
    QList<const MarkedSlip *> moved;
    result.error = postAcross(firm, shared, [&](const Database &f, const Database &s) -> QString {
        moved.clear();
        result.skipped = 0;
        postings::LedgerJournal ledger(s);
        for (const MarkedSlip &slip : slips) {
            const Rows found
                = s.rows(QStringLiteral("SELECT musterikodu, borc, alacak, kayitno, s2, tutar, miktar, "
                                        "fisno FROM evraklar WHERE id = ?"),
                         {slip.id});
            if (!found.ok())
                return found.error;
            if (found.isEmpty()) {
                ++result.skipped;
                continue;
            }
            const Row &r = found.first();
            if (r.value(0).toString() != from || ToMoney(r.value(1)) + ToMoney(r.value(2)) != slip.amount
                || ToMoney(r.value(3)) != slip.posting) {
                ++result.skipped;
                continue;
            }
            if (QString e = ledger.move(slip.id, from, to); !e.isEmpty())
                return e;
            // The shift sale the row was posted from names the account on its lines too.
            const Money sale = ToMoney(r.value(4));
            if (sale > Money()) {
                const ExecResult lines = f.exec(
                    QStringLiteral("UPDATE satdetay SET mkod = ?, mad = ? WHERE tutar = ? AND miktar = ? "
                                   "AND mkod = ? AND fis = ? AND evr = ?"),
                    {to, to, QVariant::fromValue(ToMoney(r.value(5))),
                     QVariant::fromValue(ToMoney(r.value(6))), from, r.value(7).toString(),
                     QVariant::fromValue(sale)});
                if (!lines.ok)
                    return lines.error;
            }
            moved << &slip;
        }
        if (moved.isEmpty())
            return QString();
        if (QString e = ledger.resum(from); !e.isEmpty())
            return e;
        return ledger.resum(to);
    });
    if (!result.error.isEmpty()) {
        result.skipped = 0;
        return result;
    }
    result.moved = int(moved.size());
    for (const MarkedSlip *slip : std::as_const(moved))
        writeUserLog(firm, userCode, movePage, slip->logText, moveAction, 0, from,
                     QVariant::fromValue(slip->amount));
    return result;
}

int findInStatement(const Statement &statement, int startRow, const QString &text, StatementSearchField field)
{
    const int last = int(statement.rows.size()) + 1; // the empty row
    if (startRow <= 0 || startRow > last)
        startRow = last;
    for (int r = startRow - 1; r >= 1; --r) {
        const StatementRow &row = statement.rows.at(r - 1);
        const QString &cell = field == StatementSearchField::Slip ? row.slip : row.description;
        if (cell.contains(text, Qt::CaseSensitive))
            return r;
    }
    return 0;
}

AccountSearch findInAllAccounts(const Database &shared, StatementSearchField field, const QString &text)
{
    AccountSearch out;
    const Dialect &dl = shared.dialect();
    const QString sql
        = QStringLiteral("SELECT musterikodu, fad, tarih FROM evraklar WHERE %1 LIKE ? ESCAPE '!' "
                         "ORDER BY musterikodu, tarih, id")
              .arg(dl.upper(searchColumn(field)));
    const Rows rows = shared.rows(sql, {containsPattern(upperTr(text))});
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    for (const Row &r : rows) {
        const QDate day = dateOf(r.value(2));
        out.lines += r.value(0).toString() + QStringLiteral("--")
            + (day.isValid() ? formatShortDate(day) : QString()) + QStringLiteral("--")
            + r.value(1).toString().left(30) + QStringLiteral("\r\n");
    }
    return out;
}

int statementRowOfDate(const Statement &statement, const QDate &date)
{
    if (!date.isValid())
        return 0;
    for (qsizetype i = 0; i < statement.rows.size(); ++i)
        if (statement.rows.at(i).date == date)
            return int(i) + 1;
    return 0;
}

QStringList accountProjectCodes(const Database &shared, const QString &accountCode, QString *error)
{
    const Rows rows = shared.rows(
        QStringLiteral("SELECT nevi2 FROM evraklar WHERE musterikodu = ? GROUP BY nevi2 ORDER BY nevi2"),
        {accountCode});
    if (error)
        *error = rows.error;
    QStringList codes;
    for (const Row &r : rows)
        if (!r.value(0).isNull())
            codes << r.value(0).toString();
    return codes;
}

} // namespace zepo
