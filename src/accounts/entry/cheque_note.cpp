#include "accounts/entry/cheque_note.h"

#include "accounts/entry/entry_rows.h"
#include "accounts/ledger/posting_numbers.h"
#include "core/db/params.h"
#include "core/routines.h"

namespace zepo {

using namespace entry;

QString chequeStateText(bool note, MovementDirection direction)
{
    if (direction == MovementDirection::Giren)
        return note ? QStringLiteral("SENET KASADA") : QStringLiteral("ÇEK KASADA");
    return note ? QStringLiteral("ÖDENECEK SENET") : QStringLiteral("ÖDENECEK ÇEK");
}

EntryResult SaveChequeNoteEntry(const ChequeNoteEntry &in, const EntrySession &s)
{
    if (s.firmLocked == 1 || !in.dueDate.isValid())
        return EntryResult::stop(EntryBox::None);
    if (!in.direction)
        return EntryResult::stop(EntryBox::Direction);
    if (!in.date.isValid())
        return EntryResult::stop(EntryBox::Date);
    if (in.date <= s.closedPeriodDate)
        return closedPeriod(QStringLiteral("Kesinleştirme Yapılmış Tarihte İşlem Yapamazsınız!"));

    const QString number = orZero(in.number);
    const QString project = orDash(in.projectCode);
    const Money t = ToMoney(in.amount).rounded(2);
    const MovementDirection direction = *in.direction;
    const DirectionColumns &d = columnsOf(direction);
    const QString kind = in.note ? QStringLiteral("SENET") : QStringLiteral("ÇEK");
    const QString head = in.note ? QStringLiteral("SENET /") + in.description
                                 : QStringLiteral("ÇEK /") + in.description + QLatin1Char('/') + in.owner;
    const QString text = (head + QLatin1Char('-') + in.bank + QLatin1Char('-') + number).left(70);

    std::optional<EntryResult> refused;
    qint64 posting = 0;
    const QString failed = post(
        s, false, in.correction, [&](const Database &firm, const Database &sh) -> QString {
            const PostingNumbers drawn = drawPostingNumbers(sh, PostingWriter::ChequeOrNote);
            if (!drawn.ok())
                return drawn.error;
            const qint64 n = posting = drawn.posting;
            const LedgerRowCode code
                = LedgerRowCode::make({d.letter, "ÇK", n, 0, n, in.account.code, 0, 0, n});
            if (!code.ok())
                return code.error;

            bool missing = false;
            if (const QString e = raiseAccount(sh, in.account.code, direction, t, s.amountDecimals, &missing);
                !e.isEmpty()) {
                if (missing)
                    refused = EntryResult::refuse(EntryBox::ChequeDueDate,
                                                  QStringLiteral("Kayıt Yapılamadı! Tekrar Deneyin!"),
                                                  Icon::None, QStringLiteral("Uyarı"));
                return e;
            }

            LedgerRow row = ledgerRow(in.account, in.date, number, direction, t, code.text, n);
            row.dueDate = in.dueDate;
            row.rowClass = QStringLiteral("4");
            row.transfer = Money::fromInt(-1);
            row.text = text;
            row.currency = in.currency;
            row.branch = s.firmBranch;
            row.project = project;
            row.chequeNo = number;
            row.amountText = t.format(s.amountDecimals);
            if (const QString e = insertLedgerRow(sh, row); !e.isEmpty())
                return e;

            const QVariantMap cheque {
                {QStringLiteral("cek no"), number},
                {QStringLiteral("tarih"), dayParam(in.date)},
                {QStringLiteral("ack"), QStringLiteral("-")},
                {QStringLiteral("tutar"), moneyParam(t)},
                {QStringLiteral("ilk borclu"), orZero(in.owner)},
                {QStringLiteral("banka"), orZero(in.bank)},
                {QStringLiteral("sube"), orZero(in.branch)},
                {QStringLiteral("odenecekyer"), orZero(in.placeOfPayment)},
                {QStringLiteral("ciromu"), QStringLiteral("C")},
                {QStringLiteral("musterino"), in.account.code},
                {QStringLiteral("vadetarihi"), dayParam(in.dueDate)},
                {QStringLiteral("kayitno"), moneyParam(Money::fromInt(n))},
                {QStringLiteral("b1"), s.firmBranch},
                {QStringLiteral("b2"), QStringLiteral("-")},
                {QStringLiteral("s1"), moneyParam(Money())},
                {QStringLiteral("s2"), moneyParam(Money())},
                {QStringLiteral("durum"), QStringLiteral("-")},
                {QStringLiteral("transfer"), moneyParam(Money::fromInt(-1))},
                {QStringLiteral("tutarf"), in.currency},
                {QStringLiteral("cins"), kind},
                {QStringLiteral("islem"), d.text},
                {QStringLiteral("belge"),
                 d.letter + QLatin1Char('-') + QString::number(n) + QStringLiteral("-0-0")},
                {QStringLiteral("ciroedildi"), chequeStateText(in.note, direction)},
                {QStringLiteral("tarih2"), dayParam(QDate(2050, 1, 1))},
            };
            if (const QString e = insert(sh, QStringLiteral("cekler"), cheque); !e.isEmpty())
                return e;
            return removeCorrected(in.correction, firm, sh);
        });
    if (refused)
        return *refused;
    if (!failed.isEmpty())
        return EntryResult::failed(failed);
    logEntry(s, formatShortDate(in.date) + QLatin1Char(' ') + text, posting, in.account.code, t);
    return EntryResult::savedAs(posting, in.account.code, t.toPlainString());
}

} // namespace zepo
