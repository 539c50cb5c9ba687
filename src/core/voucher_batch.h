// The rows of the grids of many vouchers keyed at once, what their saves answer, and what a
// row's code looked up among its kind's cards gives: shared by the grids of quick bank and quick cash
// vouchers.
#pragma once

#include "core/dialogs.h"

#include <QString>

namespace zepo {

// One voucher row of such a grid, as shown.
struct VoucherGridRow
{
    QString date; // dd/MM/yyyy
    QString operation;
    QString slipNumber;
    QString code, name;
    QString text;
    QString amount; // as shown: grouped, unsigned

    bool operator==(const VoucherGridRow &) const = default;
};

struct VoucherBatchResult
{
    enum class Kind {
        Ignored, // nothing to do
        Refused, // `message` at `row`, `column`; nothing written
        Ask, // `message` is the question (No by default); save again confirmed
        Failed, // the database failed; nothing written
        Saved,
    };
    Kind kind = Kind::Ignored;
    QString message;
    Icon icon = Icon::None;
    int row = -1; // index into the rows given; -1: no row
    int column = -1;
    int saved = 0;

    static VoucherBatchResult refusedAt(int row, int column, const QString &message,
                                        Icon icon = Icon::Warning)
    {
        VoucherBatchResult r;
        r.kind = Kind::Refused;
        r.message = message;
        r.icon = icon;
        r.row = row;
        r.column = column;
        return r;
    }
    static VoucherBatchResult failed(const QString &message)
    {
        VoucherBatchResult r;
        r.kind = Kind::Failed;
        r.message = message;
        r.icon = Icon::Critical;
        return r;
    }
    static VoucherBatchResult question(const QString &message)
    {
        VoucherBatchResult r;
        r.kind = Kind::Ask;
        r.message = message;
        r.icon = Icon::Warning;
        return r;
    }
    static VoucherBatchResult done(int saved)
    {
        VoucherBatchResult r;
        r.kind = Kind::Saved;
        r.message = QStringLiteral("Kayıt Tamamlandı.");
        r.icon = Icon::Information;
        r.saved = saved;
        return r;
    }
};

// A code looked up among the cards of its kind: the card's code and name, or the question that
// offers the card screen for a new one.
struct CardLookup
{
    bool found = false;
    QString code, name;
    QString extra; // a column the saves need besides the name
    QString question; // when not found
    QString cardScreen; // the screen that defines such a card
    QString error; // the read failed
};

} // namespace zepo
