#include "fuel/shift/shift_payment.h"

#include "core/db/database.h"
#include "core/routines.h"
#include "core/typed_amount.h"

namespace zepo::fuel {

using namespace Qt::StringLiterals;

namespace {

const QStringList &kindTexts()
{
    static const QStringList texts {u"NAKİT"_s, u"BANKA/POS"_s, u"ÇEK"_s, u"SENET"_s, u"ÖZEL"_s};
    return texts;
}

QString orZero(const QString &text)
{
    return text.isEmpty() ? u"0"_s : text;
}

// A number of the panel as the line keeps it, plain ("12.5" for "12,5"); none when it does not read.
std::optional<QString> plainNumber(const QString &typed)
{
    const TypedAmount read = readTypedAmount(orZero(typed.trimmed()));
    if (!read.readable())
        return std::nullopt;
    return read.value.toPlainString();
}

} // namespace

QString paymentKindText(PaymentKind kind)
{
    return kindTexts().at(int(kind));
}

std::optional<PaymentKind> paymentKindOfText(const QString &text)
{
    const qsizetype i = kindTexts().indexOf(text);
    if (i < 0)
        return std::nullopt;
    return PaymentKind(i);
}

bool FillPosBank(const Database &shared, PosPanel &panel, const QString &code, QString *error)
{
    const Rows found = shared.rows(
        u"SELECT bankakodu, bankaadi, ogunu, kom FROM bankatanit WHERE bankakodu = ? ORDER BY id"_s, {code});
    if (!found.ok() && error)
        *error = found.error;
    if (found.isEmpty())
        return false;
    const Row &r = found.first();
    panel.bankCode = r.value(0).toString();
    panel.bankName = r.value(1).toString();
    panel.payDays = r.value(2).toString();
    panel.commission = r.value(3).toString();
    return true;
}

bool commitPosPanel(PosPanel &panel, QStringList &line, const QDate &shiftDate, PosCommit from)
{
    if (panel.bankCode.isEmpty() || panel.bankName.isEmpty())
        return false;
    if (from == PosCommit::FromDayEnd && panel.dayEnd != shiftDate && panel.dayEnd != shiftDate.addDays(1))
        return false;
    const std::optional<QString> days = plainNumber(panel.payDays);
    const std::optional<QString> commission = plainNumber(panel.commission);
    if (!days || !commission)
        return false;
    panel.payDays = *days;
    panel.commission = *commission;
    const QString day = formatShortDate(panel.dayEnd);
    line[paymentNoteColumn] = panel.bankName + u" - "_s + day;
    line[14] = panel.bankCode;
    line[15] = panel.bankName;
    line[16] = day;
    line[17] = panel.payDays;
    line[18] = panel.commission;
    return true;
}

bool commitChequePanel(ChequePanel &panel, QStringList &line)
{
    if (!parseShortDate(panel.dueDate).isValid())
        return false;
    for (QString *box :
         {&panel.number, &panel.note, &panel.firstDebtor, &panel.bank, &panel.branch, &panel.payPlace})
        *box = orZero(*box);
    line[paymentNoteColumn] = panel.firstDebtor + u" /"_s + panel.bank + u" /"_s + panel.dueDate;
    line[14] = panel.number;
    line[15] = panel.note;
    line[16] = panel.firstDebtor;
    line[17] = panel.bank;
    line[18] = panel.branch;
    line[19] = panel.payPlace;
    line[20] = panel.dueDate;
    return true;
}

PosPanel posPanelOf(const QStringList &line)
{
    return {line.value(14), line.value(15), parseShortDate(line.value(16)), line.value(17), line.value(18)};
}

ChequePanel chequePanelOf(const QStringList &line)
{
    return {line.value(14), line.value(15), line.value(16), line.value(17),
            line.value(18), line.value(19), line.value(20)};
}

QString emptyDueDate()
{
    const QString s = regionalFormats().dateSeparator;
    return u"__"_s + s + u"__"_s + s + u"____"_s;
}

} // namespace zepo::fuel
