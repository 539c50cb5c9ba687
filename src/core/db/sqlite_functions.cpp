#include "core/db/sqlite_functions.h"

#include "core/db/dialect.h"
#include "core/db/params.h"
#include "core/money.h"

#include <QLocale>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <sqlite3.h>

#include <limits>
#include <optional>

namespace zepo {

namespace {

void trUpper(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const QByteArray up = upperTr(QString::fromUtf8(text)).toUtf8();
    sqlite3_result_text(ctx, up.constData(), int(up.size()), SQLITE_TRANSIENT);
}

void trLower(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    const QByteArray low = turkish.toLower(QString::fromUtf8(text)).toUtf8();
    sqlite3_result_text(ctx, low.constData(), int(low.size()), SQLITE_TRANSIENT);
}

// left(x, n) and right(x, n) as on the server engines, by characters.
void leftRight(sqlite3_context *ctx, int, sqlite3_value **argv, bool right)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])));
    const int n = sqlite3_value_int(argv[1]);
    const QByteArray out = (n <= 0 ? QString() : right ? s.right(n) : s.left(n)).toUtf8();
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}
void sqlLeft(sqlite3_context *c, int n, sqlite3_value **v)
{
    leftRight(c, n, v, false);
}
void sqlRight(sqlite3_context *c, int n, sqlite3_value **v)
{
    leftRight(c, n, v, true);
}

// The largest amount a SQLite REAL holds exactly, and the refusal of any beyond it.
qint64 sqliteMoneyLimit()
{
    static const qint64 limit = Dialect::create(Engine::SQLite)->moneyLimitUnits();
    return limit;
}

} // namespace

QString sqliteLimitMessage(bool sum)
{
    return (sum ? QStringLiteral("Toplam") : QStringLiteral("Tutar"))
        + QStringLiteral(" bu veritabanında tam olarak tutulamıyor: SQLite en fazla ±%1 tutarını tam "
                         "saklar. Daha büyük tutarlar için PostgreSQL kullanın.")
              .arg(Money::fromUnits(sqliteMoneyLimit()).format(4));
}

namespace {

// money_sum(x [, decimals]): each value rounded to ten-thousandths and summed in integers,
// the total rounded half away from zero; NULL when no value is summed, as SUM. Also a window
// function, for running balances.
struct MoneySum
{
    __int128 units;
    qint64 count;
    int decimals; // of the two-argument form; 0 means four (the context starts zeroed)
    bool rounded;
    bool unheld; // a value beyond Money (money_fits only)
};

std::optional<qint64> moneyUnits(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: {
        const __int128 u = __int128(sqlite3_value_int64(v)) * Money::Scale;
        if (u > std::numeric_limits<qint64>::max() || u < std::numeric_limits<qint64>::min())
            return std::nullopt;
        return qint64(u);
    }
    case SQLITE_FLOAT: {
        const auto m = Money::fromDouble(sqlite3_value_double(v));
        return m ? std::optional<qint64>(m->units()) : std::nullopt;
    }
    case SQLITE_TEXT: {
        // Text that is no number counts as 0, as in SUM.
        const auto m = Money::parse(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v))));
        return m ? m->units() : 0;
    }
    default:
        return 0;
    }
}

void moneySumAdd(sqlite3_context *ctx, int argc, sqlite3_value **argv, int sign, bool refuse)
{
    auto *sum = static_cast<MoneySum *>(sqlite3_aggregate_context(ctx, sizeof(MoneySum)));
    if (!sum)
        return;
    if (argc > 1 && !sum->rounded) {
        sum->rounded = true;
        sum->decimals = sqlite3_value_int(argv[1]);
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    const std::optional<qint64> units = moneyUnits(argv[0]);
    if (!units) {
        if (refuse)
            sqlite3_result_error(ctx, sqliteLimitMessage(false).toUtf8().constData(), -1);
        sum->unheld = true;
        return;
    }
    sum->units += sign * __int128(*units);
    sum->count += sign;
}
void moneySumStep(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    moneySumAdd(ctx, argc, argv, 1, true);
}
void moneySumInverse(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    moneySumAdd(ctx, argc, argv, -1, true);
}
void moneyFitsStep(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    moneySumAdd(ctx, argc, argv, 1, false);
}

// The total of money_sum, rounded as asked; nothing when it is beyond the exact range.
std::optional<__int128> moneySumTotal(const MoneySum &sum)
{
    __int128 units = sum.units;
    if (sum.rounded && sum.decimals >= 0 && sum.decimals < 4) {
        __int128 step = 1;
        for (int i = sum.decimals; i < 4; ++i)
            step *= 10;
        const __int128 half = step / 2;
        units = (units >= 0 ? (units + half) / step : -((-units + half) / step)) * step;
    }
    if (sum.unheld || units > sqliteMoneyLimit() || units < -sqliteMoneyLimit())
        return std::nullopt;
    return units;
}

// money_fits(x [, decimals]): 1 when money_sum of the same values gives a total, 0 when it
// refuses them.
void moneyFitsValue(sqlite3_context *ctx)
{
    auto *sum = static_cast<MoneySum *>(sqlite3_aggregate_context(ctx, 0));
    sqlite3_result_int(ctx, !sum || moneySumTotal(*sum) ? 1 : 0);
}

void moneySumValue(sqlite3_context *ctx)
{
    auto *sum = static_cast<MoneySum *>(sqlite3_aggregate_context(ctx, 0));
    if (!sum || sum->count == 0) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::optional<__int128> total = moneySumTotal(*sum);
    if (!total) {
        sqlite3_result_error(ctx, sqliteLimitMessage(true).toUtf8().constData(), -1);
        return;
    }
    const __int128 units = *total;
    if (units % Money::Scale == 0)
        sqlite3_result_int64(ctx, qint64(units / Money::Scale));
    else
        sqlite3_result_double(ctx, Money::fromUnits(qint64(units)).toDouble());
}

void registerMoneySum(sqlite3 *handle)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    for (int args : {1, 2}) {
        sqlite3_create_window_function(handle, "money_sum", args, flags, nullptr, moneySumStep, moneySumValue,
                                       moneySumValue, moneySumInverse, nullptr);
        sqlite3_create_function(handle, "money_fits", args, flags, nullptr, nullptr, moneyFitsStep,
                                moneyFitsValue);
    }
}

} // namespace

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.data());
}

void registerSqliteFunctions(sqlite3 *handle)
{
    if (!handle)
        return;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(handle, "tr_upper", 1, flags, nullptr, trUpper, nullptr, nullptr);
    sqlite3_create_function(handle, "tr_lower", 1, flags, nullptr, trLower, nullptr, nullptr);
    sqlite3_create_function(handle, "left", 2, flags, nullptr, sqlLeft, nullptr, nullptr);
    sqlite3_create_function(handle, "right", 2, flags, nullptr, sqlRight, nullptr, nullptr);
    registerMoneySum(handle);
}

} // namespace zepo
