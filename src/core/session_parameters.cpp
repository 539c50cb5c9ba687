#include "core/session_parameters.h"

#include "core/login_state.h"
#include "core/routines.h"

#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace zepo {

namespace {

int wholeOf(const QVariant &v)
{
    return int(ToMoney(v).wholePart());
}

} // namespace

QDate closedPeriodDateFrom(const QVariant &s7)
{
    QDate date = dateOf(s7);
    if (!date.isValid() && !s7.isNull())
        date = parseShortDate(s7.toString().trimmed());
    if (!date.isValid() || date == QDate(2030, 1, 1))
        date = QDate(2000, 1, 1);
    return date;
}

bool readSessionParameters(Session &s, QString *error)
{
    QString failed;
    QSqlQuery q = s.firmConnection.query(u"SELECT * FROM parametre"_s, {}, &failed);
    if (!failed.isEmpty()) {
        if (error)
            *error = failed;
        return false;
    }
    QVariantMap row;
    if (q.next()) {
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            row.insert(r.fieldName(i).toLower(), q.value(i));
    }
    s.multiCurrencyStatement = wholeOf(row.value(u"b10"_s));
    s.noSaleBelowCost = wholeOf(row.value(u"b6"_s));
    s.backupOnExit = wholeOf(row.value(u"b7"_s));
    s.defaultCurrency = u"TL"_s;
    s.backupFolder = row.value(u"birim"_s).toString();
    s.closedPeriodDate = closedPeriodDateFrom(row.value(u"s7"_s));
    s.shiftLengthHours = wholeOf(row.value(u"afaiz"_s));
    s.lateInterestRate = ToMoney(row.value(u"gecikme_faiz"_s));
    s.eInvoiceEnabled = wholeOf(row.value(u"s10"_s));
    s.transportExpenseCode = row.value(u"kira_kod"_s).toString();
    s.transportStockCode = row.value(u"kira_gelir_kod"_s).toString();
    return true;
}

} // namespace zepo
