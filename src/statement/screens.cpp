// The statement commands by name. The screen hands over ledgerCommandArgs() of the selected row;
// the answer holds "outcome" (LedgerCommandOutcome as a number), "reload" and "account"; a
// correction's answer also holds "show" and the entry screen's fill in "values" (control ->
// value), "visible", "projectCode", "pickedAccountCode" (absent: left alone) and
// "installmentCollection".
#include "statement/screens.h"

#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/named_routines.h"
#include "core/services.h"
#include "core/screen_args.h"
#include "statement/ledger_row_correction.h"
#include "ui/screen_registry.h"

namespace zepo::statement {

namespace {

QVariantMap answer(const LedgerCommandResult &r)
{
    return {{QStringLiteral("outcome"), int(r.outcome)},
            {QStringLiteral("reload"), r.reload},
            {QStringLiteral("account"), r.account},
            {QStringLiteral("message"), r.message}};
}

} // namespace

bool OpenTripEntryForAccount(const StatementScreen &screen)
{
    if (screen.account.isEmpty() || screen.firmTitle.isEmpty())
        return false;
    ScreenRegistry::instance().show(QStringLiteral("Form508"),
                                    TripEntryPreset {0, screen.currencyMark, screen.firmTitle});
    handoffs().pickedAccountCode.clear();
    return true;
}

void registerScreens()
{
    registerNamedRoutine(QStringLiteral("DeleteLedgerRow"), [](Session &session, const QVariantMap &args) {
        LedgerRowSelection row;
        StatementScreen screen;
        readLedgerCommandArgs(args, &row, &screen);
        return answer(DeleteLedgerRow(row, screen, DeletionSession::of(session, now())));
    });
    registerNamedRoutine(QStringLiteral("CorrectLedgerRow"), [](Session &session, const QVariantMap &args) {
        LedgerRowSelection row;
        StatementScreen screen;
        readLedgerCommandArgs(args, &row, &screen);
        const CorrectionStart start = EditLedgerRow(row, screen, DeletionSession::of(session, now()));
        QVariantMap out = answer(start.result);
        QVariantList values;
        for (const auto &[control, value] : start.fill.values)
            values << QVariant(QVariantList {control, value});
        out.insert(QStringLiteral("show"), start.result.outcome == LedgerCommandOutcome::Opened && start.fill.show);
        out.insert(QStringLiteral("values"), values);
        out.insert(QStringLiteral("visible"), start.fill.visible);
        out.insert(QStringLiteral("projectCode"), start.fill.projectCode);
        if (start.fill.pickedAccountCode)
            out.insert(QStringLiteral("pickedAccountCode"), *start.fill.pickedAccountCode);
        out.insert(QStringLiteral("installmentCollection"), start.fill.installmentCollection);
        return out;
    });
    registerNamedRoutine(QStringLiteral("OpenTripEntryForAccount"), [](Session &, const QVariantMap &args) {
        LedgerRowSelection row;
        StatementScreen screen;
        readLedgerCommandArgs(args, &row, &screen);
        return QVariantMap {{QStringLiteral("opened"), OpenTripEntryForAccount(screen)}};
    });
}

} // namespace zepo::statement
