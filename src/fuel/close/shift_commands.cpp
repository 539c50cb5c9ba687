#include "fuel/close/shift_commands.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "fuel/close/Form30.h"
#include "fuel/close/shift_reopen.h"

#include <QMetaObject>

using namespace Qt::StringLiterals;

namespace zepo::fuel {

postings::PostingOutcome CloseShownShift(const Session &session, const ComputedShiftAccount &account,
                                         const ShiftCloseHooks &hooks)
{
    if (const auto refusal = checkShiftClose(readShiftCloseFacts(session, account), account)) {
        if (!refusal->text().isEmpty())
            say(refusal->text(), refusal->icon(), refusal->title());
        return refusal->outcome();
    }
    if (!askYes(u"VARDİYE KAPATILACAKTIR. TARİH KONTROLÜNÜ YAPTINIZ MI?"_s, Answer::No, Icon::Warning))
        return postings::PostingOutcome::refused(0);
    ShiftCloseAnswers answers;
    answers.shareOut = differenceToShare(account)
        && askYes(u"FARK PERSONEL HESABINA İŞLENECEKTİR! ONAYLIYOR MUSUNUZ ?"_s, Answer::No, Icon::Warning);

    const ShiftCloseOutcome closed = CloseShift(session, account, answers, hooks);
    const postings::PostingOutcome &outcome = closed.posting;
    if (outcome.kind == postings::PostingOutcome::Kind::Refused) {
        if (!outcome.message.isEmpty())
            say(outcome.message, outcome.icon, outcome.title);
        return outcome;
    }
    if (!outcome.booked()) {
        say(u"Vardiye Kapatılamıyor! Kayıtları İnceleyip Tekrar Deneyin!"_s, Icon::None, u"Uyarı"_s);
        return outcome;
    }
    for (const QString &name : closed.noCard)
        say(name + u" hesabına kayıt işlenemedi! Kaydı cari işlemlerden işleyiniz."_s, Icon::None, QString());
    say(u"VARDİYE KAPATILMIŞTIR"_s, Icon::None, u"UYARI"_s);
    return outcome;
}

void registerShiftCloseCommands()
{
    NamedHooks<void(Form30 &)> &hooks = shiftAccountCommands();
    hooks.set(u"kayit"_s, [](Form30 &f) {
        const QString name = f.account().name;
        const qint64 number = f.account().meterNumber;
        if (CloseShownShift(session(), f.account()).booked())
            f.LoadShiftSummary(name, number);
    });
    // The screen keeps the figures it showed: the shift is open again, not changed.
    hooks.set(u"geri"_s, [](Form30 &f) { ReopenShift(session(), f.account()); });
    hooks.set(u"iptal"_s, [](Form30 &f) {
        if (!CancelShift(session(), f.account()))
            return;
        // The main window's own close, so every open screen can still ask about its entries.
        QMetaObject::invokeMethod(f.window(), &QWidget::close, Qt::QueuedConnection);
    });
}

} // namespace zepo::fuel
