#include "invoices/invoice_numbering.h"

#include "core/numbers/counters.h"
#include "core/db/params.h"
#include "core/schema/number_key.h"

#include <QSet>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace zepo::invoices {

QString duplicateNumberMessage()
{
    return u"Bu Seri Nolu Fatura Önceden Girilmiştir !"_s;
}

LastNumberHome lastNumberHome(const QString &firmBranch)
{
    if (firmBranch == u"-")
        return LastNumberHome::Shared;
    if (firmBranch.size() > 2)
        return LastNumberHome::Firm;
    return LastNumberHome::Nowhere;
}

namespace {

bool onlyDigits(QStringView number)
{
    return !number.isEmpty()
        && std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// What sameNumber compares: the value of a whole number, written without leading zeros, else
// the trimmed text.
QString numberKey(const QString &stored)
{
    const QString number = enteredNumber(stored);
    if (!onlyDigits(number))
        return number;
    const qsizetype zeros
        = std::find_if(number.begin(), number.end(), [](QChar c) { return c != u'0'; }) - number.begin();
    return zeros == number.size() ? u"0"_s : number.mid(zeros);
}

// The first number from `from` on that no header of the series holds.
qint64 firstFreeNumber(const Database &firm, const QString &series, qint64 from, QString *error)
{
    const Rows rows = firm.rows(u"SELECT DISTINCT fatno FROM datalar WHERE seri = ?"_s, {series});
    *error = rows.error;
    QSet<QString> held;
    for (const Row &row : rows)
        held.insert(numberKey(row.value(0).toString()));
    qint64 number = from;
    while (held.contains(QString::number(number)))
        ++number;
    return number;
}

} // namespace

QString enteredNumber(const QString &typed)
{
    const QString number = typed.trimmed();
    if (number.startsWith(u'+')) {
        const QString digits = number.mid(1).trimmed();
        if (onlyDigits(digits))
            return digits;
    }
    return number;
}

NumberMatch sameNumber(const Dialect &dialect, const QString &column, const QString &number)
{
    const QString typed = number.trimmed();
    // A "+" before digits typed is compared as typed, by text.
    if (enteredNumber(typed) != typed)
        return {u"TRIM(%1, %2) = ?"_s.arg(column, dialect.asciiLiteral(schema::numberBlanks())), typed};
    // Else the stored number's key against the typed one's: the expression the headers' index of
    // series and number holds.
    return {schema::numberKeySql(dialect, column) + u" = ?"_s, numberKey(typed)};
}

NumberProposal ProposeSalesNumber(const Database &firm, const Database &shared, const QString &firmBranch)
{
    const Database &home = lastNumberHome(firmBranch) == LastNumberHome::Shared ? shared : firm;
    NumberProposal out;
    const Rows rows = home.rows(u"SELECT ftsonseri, ftsonsayi FROM kno"_s);
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    if (rows.isEmpty()) {
        out.error = u"Numara sayaçları (kno) bulunamadı!"_s;
        return out;
    }
    out.series = rows.first().value(0).toString();
    out.number = ToMoney(rows.first().value(1)).wholePart() + 1;
    // The last number kept may lie below numbers stored since, or typed with zeros before it.
    QString error;
    if (IsDuplicateNumber(firm, {DocumentMode::Sales, out.series, QString::number(out.number)}, &error))
        out.number = firstFreeNumber(firm, out.series, out.number, &error);
    out.error = error;
    return out;
}

qint64 TMM(const Database &firm, const QString &series, QString *error)
{
    const Rows rows = firm.rows(u"SELECT DISTINCT fatno FROM datalar WHERE islem = ? AND seri = ?"_s,
                                {operationOf(DocumentMode::Sales), series});
    if (error)
        *error = rows.error;
    if (!rows.ok())
        return 0;
    qint64 highest = 0;
    for (const Row &row : rows) {
        const QString number = enteredNumber(row.value(0).toString());
        if (!onlyDigits(number))
            continue;
        bool fits = false;
        const qint64 value = number.toLongLong(&fits);
        if (fits)
            highest = std::max(highest, value);
    }
    return highest + 1;
}

bool IsDuplicateNumber(const Database &firm, const DuplicateTest &test, QString *error)
{
    const NumberMatch number = sameNumber(firm.dialect(), u"fatno"_s, enteredNumber(test.number));
    QString sql = u"SELECT COUNT(*) FROM datalar WHERE seri = ? AND "_s + number.condition;
    QVariantList params {test.series, number.param};
    if (test.mode == DocumentMode::Purchase) {
        sql += u" AND m_kod = ?"_s;
        params << test.accountCode;
    }
    if (test.exceptKey != 0) {
        sql += u" AND evr <> ?"_s;
        params << moneyParam(Money::fromInt(test.exceptKey));
    }
    const Scalar found = firm.scalar(sql, params);
    if (error)
        *error = found.error;
    return found.ok() && found.toInt() > 0;
}

QString KeepSalesNumber(const Database &firm, const Database &shared, const QString &firmBranch,
                        const QString &series, const QString &number)
{
    const LastNumberHome home = lastNumberHome(firmBranch);
    if (home == LastNumberHome::Nowhere)
        return {};
    const Database &db = home == LastNumberHome::Shared ? shared : firm;
    return keepTypedNumbers(db, {{u"ftsonseri"_s, series}, {u"ftsonsayi"_s, moneyParam(ToMoney(number))}})
        .error;
}

InvoiceNumbers ReserveInvoiceNumbers(const Database &firm, const Database &shared,
                                     const InvoiceReservation &r)
{
    InvoiceNumbers out;
    const DrawnNumbers drawn
        = drawNumbers(shared, {{u"mhkno"_s, r.lines + 2}, {u"ftkno"_s, 1}, {u"ftdkno"_s, r.lines + 1}});
    if (!drawn.ok()) {
        out.error = drawn.error;
        return out;
    }
    if (!firm.sameDatabase(shared))
        if (QString e = drawnNumbersHeld(firm, u"kno"_s, {{u"ftkno"_s, 1}}, {drawn.values[1]});
            !e.isEmpty()) {
            out.error = e;
            return out;
        }
    out.first = PostingNo(drawn.values[0] - r.lines - 1);
    out.key = drawn.values[1];
    out.firstLineId = drawn.values[2] - r.lines;

    if (r.invoice.mode == DocumentMode::Sales && !r.correction) {
        out.error = KeepSalesNumber(firm, shared, r.firmBranch, r.invoice.series, r.invoice.number);
        if (!out.error.isEmpty())
            return out;
    }
    // The counters row is held until the unit ends, and an earlier save commits its invoice
    // before its counters: this test sees every invoice saved before this one. A correction's
    // stored invoice is already gone from the unit, so it meets only the others.
    QString error;
    out.duplicate = IsDuplicateNumber(firm, r.invoice, &error);
    if (!error.isEmpty())
        out.error = error;
    else if (out.duplicate)
        out.error = duplicateNumberMessage();
    return out;
}

InvoiceNumbers ReserveCancelNumbers(const Database &shared, int storedLines)
{
    InvoiceNumbers out;
    const DrawnNumbers drawn = drawNumbers(shared, {{u"ftkno"_s, 1}, {u"ftdkno"_s, storedLines + 1}});
    if (!drawn.ok()) {
        out.error = drawn.error;
        return out;
    }
    out.key = drawn.values[0];
    out.firstLineId = drawn.values[1] - storedLines + 1;
    return out;
}

} // namespace zepo::invoices
