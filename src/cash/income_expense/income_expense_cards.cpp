#include "cash/income_expense/income_expense_cards.h"

#include "core/code_numbers.h"
#include "core/data_events.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/user_log.h"

using namespace Qt::StringLiterals;

namespace zepo::cash {

namespace {

const QString cardTable = u"masraflar"_s;
const QString logPage = u"GELİR-GİDER KART"_s;
const QString movementsMessage = u"Hesap hareketleri Bulunan Gelir-Gider Kartı Silinemez!"_s;

QString orDash(const QString &text)
{
    return text.trimmed().isEmpty() ? u"-"_s : text;
}

// The number of movements of `code`; -1 when the read failed.
qint64 movementCount(const Database &firm, const QString &code, QString *error)
{
    const Scalar n = firm.scalar(u"SELECT COUNT(*) FROM masrafhareketi WHERE masrafkodu = ?"_s, {code});
    if (!n.ok()) {
        *error = n.error;
        return -1;
    }
    return n.value.toLongLong();
}

} // namespace

QString typedCardCode(const QString &text)
{
    QString code = text;
    return code.replace(u'-', u'_');
}

ProposedCode proposeIncomeExpenseCode(const Database &firm)
{
    const QString column = u"masrafkodu"_s;
    const HighestCode highest
        = highestInByteOrder(firm, cardTable, column, beginsWithDigit(firm, column), {});
    if (!highest.ok())
        return {{}, highest.error};
    return {proposeNextCode(highest.code), {}};
}

std::optional<bool> incomeExpenseCodeTaken(const Database &firm, const QString &code, QString *error)
{
    const Scalar n = firm.scalar(u"SELECT COUNT(*) FROM masraflar WHERE masrafkodu = ?"_s, {code});
    if (!n.ok()) {
        if (error)
            *error = n.error;
        return std::nullopt;
    }
    return n.value.toLongLong() > 0;
}

std::optional<IncomeExpenseCard> loadIncomeExpenseCard(const Database &firm, const QString &code,
                                                       QString *error)
{
    const NamedRow r = firm.selectRow(cardTable, {{u"masrafkodu"_s, code}});
    if (!r.ok()) {
        if (error)
            *error = r.error;
        return std::nullopt;
    }
    if (!r.found)
        return std::nullopt;
    IncomeExpenseCard c;
    c.code = r.value(u"masrafkodu"_s).toString();
    c.name = r.value(u"masrafismi"_s).toString();
    c.kind = r.value(u"grubu"_s).toString() == incomeKind ? incomeKind : expenseKind;
    c.vat = ToMoney(r.value(u"s1"_s));
    c.withholding = ToMoney(r.value(u"tev_oran"_s));
    c.note = r.value(u"not"_s).toString();
    c.mainAccount = r.value(u"b1"_s).toString();
    c.total = ToMoney(r.value(u"tutari"_s));
    return c;
}

WorkOutcome SaveIncomeExpenseCard(const IncomeExpenseWork &w, IncomeExpenseCard card, bool isNew)
{
    if (w.firmLocked == 1 || card.code.isEmpty() || card.name.isEmpty() || card.code == u"0"_s)
        return {};
    if (isNew ? w.rightNewRecord != 1 : w.rightEdit != 1)
        return {};
    card.kind = orDash(card.kind);
    card.note = orDash(card.note);
    card.mainAccount = orDash(card.mainAccount);

    std::optional<WorkOutcome> stop;
    const QString failed = transact(w.firm, [&]() -> QString {
        const NamedRow stored
            = w.firm.selectRow(cardTable, {{u"masrafkodu"_s, card.code}}, {u"id"_s, u"grubu"_s});
        if (!stored.ok())
            return stored.error;
        if (isNew && stored.found) {
            stop = WorkOutcome::refused(u"Bu Kod Önceden Tanımlanmış!!!"_s, u"UYARI"_s);
            return u"-"_s;
        }
        if (!isNew && !stored.found) {
            stop = WorkOutcome();
            return u"-"_s;
        }
        if (!isNew)
            card.kind = stored.value(u"grubu"_s).toString(); // fixed once the card exists
        const QVariantMap values {
            {u"masrafismi"_s, card.name},
            {u"grubu"_s, card.kind},
            {u"not"_s, card.note},
            {u"aciklama"_s, u"-"_s},
            {u"b1"_s, card.mainAccount},
            {u"s1"_s, moneyParam(card.vat)},
            {u"tev_oran"_s, moneyParam(card.withholding)},
            {u"b2"_s, u"-"_s},
        };
        if (isNew) {
            QVariantMap row = values;
            row.insert(u"masrafkodu"_s, card.code);
            row.insert(u"tutari"_s, moneyParam(Money()));
            row.insert(u"tutarf"_s, u"0"_s);
            if (const ExecResult r = w.firm.insertRow(cardTable, row, Fit::CutTexts); !r.ok)
                return r.error;
        } else if (const ExecResult r
                   = w.firm.updateRow(cardTable, values, {{u"id"_s, stored.value(u"id"_s)}});
                   !r.ok) {
            return r.error;
        }
        if (const ExecResult r
            = w.firm.exec(u"UPDATE masrafhareketi SET grubu = ?, masrafismi = ? WHERE masrafkodu = ?"_s,
                          {card.kind, card.name.left(100), card.code});
            !r.ok)
            return r.error;
        writeUserLog(w.firm, w.userCode, logPage, card.kind + u" - "_s + card.name,
                     isNew ? u"YENİ KAYIT"_s : u"DÜZELT"_s, 0, card.code, moneyParam(Money()));
        return {};
    });
    if (stop)
        return *stop;
    if (!failed.isEmpty())
        return WorkOutcome::failed(u"Gelir-Gider Kartı Kaydedilemedi!"_s, failed);
    WorkOutcome done;
    done.kind = WorkOutcome::Kind::Done;
    return done;
}

WorkOutcome DeleteIncomeExpenseCard(const IncomeExpenseWork &w, const QString &code)
{
    if (w.firmLocked == 1 || w.rightDelete != 1 || code.isEmpty())
        return {};
    QString error;
    const std::optional<IncomeExpenseCard> card = loadIncomeExpenseCard(w.firm, code, &error);
    if (!card)
        return error.isEmpty() ? WorkOutcome()
                               : WorkOutcome::failed(u"Gelir-Gider Kartı Okunamadı!"_s, error);
    const qint64 moves = movementCount(w.firm, code, &error);
    if (moves < 0)
        return WorkOutcome::failed(u"Gelir-Gider Kartı Okunamadı!"_s, error);
    if (moves > 0)
        return WorkOutcome::refused(movementsMessage);
    for (int i = 0; i < 3; ++i)
        if (!askYes(u"SEÇİLEN KAYIT SİLİNECEKTİR ONAYLIYOR MUSUNUZ"_s, Answer::No, Icon::Warning, u"UYARI"_s))
            return {};

    std::optional<WorkOutcome> stop;
    const QString failed = transact(w.firm, [&]() -> QString {
        // A movement saved while the questions were open keeps the card.
        QString e;
        const qint64 now = movementCount(w.firm, code, &e);
        if (now < 0)
            return e;
        if (now > 0) {
            stop = WorkOutcome::refused(movementsMessage);
            return u"-"_s;
        }
        if (const ExecResult r = w.firm.exec(u"DELETE FROM masraflar WHERE masrafkodu = ?"_s, {code}); !r.ok)
            return r.error;
        writeUserLog(w.firm, w.userCode, logPage, card->name, u"SİL"_s, 0, code, moneyParam(Money()));
        return {};
    });
    if (stop)
        return *stop;
    if (!failed.isEmpty())
        return WorkOutcome::failed(u"Gelir-Gider Kartı Silinemedi!"_s, failed);
    WorkOutcome done;
    done.kind = WorkOutcome::Kind::Done;
    return done;
}

} // namespace zepo::cash
