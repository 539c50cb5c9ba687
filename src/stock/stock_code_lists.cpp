#include "stock/stock_code_lists.h"

#include "core/dialogs.h"

namespace zepo::stock {

namespace {

const QString alternativeTable = QStringLiteral("stok_altkod");
const QString referenceTable = QStringLiteral("stok_referanslar");

bool mayChange(const StockSession &s)
{
    return !s.firmLocked && s.rightCardEdit;
}

QString stored(const QString &code)
{
    return code.left(extraCodeLength);
}

CodeListOutcome failed(const QString &error)
{
    say(QStringLiteral("İşlem Yapılamadı!\n") + error, Icon::Critical, QStringLiteral("Uyarı"));
    return CodeListOutcome::Failed;
}

CodeListOutcome refused(const QString &text)
{
    say(text, Icon::Critical, QStringLiteral("Uyarı"));
    return CodeListOutcome::Refused;
}

// The item that already has this code as an alternative code, a code or a barcode; empty when
// none.
Scalar holderOf(const Database &firm, const QString &code)
{
    const Scalar alternative
        = firm.scalar(QStringLiteral("SELECT stokkodu FROM stok_altkod WHERE kod = ? LIMIT 1"), {code});
    if (!alternative.ok() || alternative.found)
        return alternative;
    return firm.scalar(
        QStringLiteral(
            "SELECT stokkodu FROM stok WHERE stokkodu = ? OR barkod1 = ? OR barkod2 = ? ORDER BY id LIMIT 1"),
        {code, code, code});
}

// Adds the row once the check inside the same transaction lets it; the check says its refusal.
CodeListOutcome add(const StockSession &s, const QString &table, const QString &stockCode,
                    const QString &code,
                    const std::function<std::optional<QString>(const Database &, QString *)> &refusalOf,
                    const QString &doneText)
{
    std::optional<QString> refusal;
    const QString error = transact(s.firm, [&] {
        QString readError;
        refusal = refusalOf(s.firm, &readError);
        if (!readError.isEmpty())
            return readError;
        if (refusal)
            return *refusal;
        return s.firm
            .insertRow(table, {{QStringLiteral("stokkodu"), stockCode}, {QStringLiteral("kod"), code}})
            .error;
    });
    if (refusal)
        return refused(*refusal);
    if (!error.isEmpty())
        return failed(error);
    say(doneText, Icon::Information, QStringLiteral("Mesaj"));
    return CodeListOutcome::Done;
}

CodeListOutcome remove(const StockSession &s, const QString &table, const QString &where,
                       const QVariantList &params, const QString &doneText)
{
    const ExecResult r = s.firm.exec(
        QStringLiteral("DELETE FROM %1 WHERE %2").arg(s.firm.dialect().quote(table), where), params);
    if (!r)
        return failed(r.error);
    say(doneText, Icon::None, QString());
    return CodeListOutcome::Done;
}

CodeListOutcome removeFromOne(const StockSession &s, const QString &table, const QString &stockCode,
                              const QString &code, const QString &doneText)
{
    if (!mayChange(s) || stockCode.isEmpty() || code.isEmpty())
        return CodeListOutcome::Nothing;
    return remove(s, table, QStringLiteral("stokkodu = ? AND kod = ?"), {stockCode, stored(code)}, doneText);
}

CodeListOutcome removeFromAll(const StockSession &s, const QString &table, const QString &code,
                              const QString &question, const QString &doneText)
{
    if (!mayChange(s) || code.isEmpty())
        return CodeListOutcome::Nothing;
    if (!askYes(question, Answer::No, Icon::Warning, QStringLiteral("UYARI")))
        return CodeListOutcome::Nothing;
    return remove(s, table, QStringLiteral("kod = ?"), {stored(code)}, doneText);
}

} // namespace

CodeListOutcome AddAlternativeCode(const StockSession &s, const QString &stockCode, const QString &code)
{
    if (!mayChange(s) || stockCode.isEmpty() || code.isEmpty())
        return CodeListOutcome::Nothing;
    const QString kept = stored(code);
    return add(
        s, alternativeTable, stockCode, kept,
        [&](const Database &firm, QString *error) -> std::optional<QString> {
            const Scalar holder = holderOf(firm, kept);
            *error = holder.error;
            if (!holder.found)
                return std::nullopt;
            return QStringLiteral("Bu Kod Önceden Girilmiş!\nBulunan Stok Kodu :") + holder.toString();
        },
        QStringLiteral("Alt Kod Olarak Eklendi."));
}

CodeListOutcome RemoveAlternativeCode(const StockSession &s, const QString &stockCode, const QString &code)
{
    return removeFromOne(s, alternativeTable, stockCode, code, QStringLiteral("Alt Kodlardan Kaldırıldı"));
}

CodeListOutcome RemoveAlternativeCodeFromAll(const StockSession &s, const QString &code)
{
    return removeFromAll(
        s, alternativeTable, code,
        QStringLiteral("BÜTÜN STOKLARIN ALT KOD ALANINDAN KALDIRILACAKTIR. ONAYLIYOR MUSUNUZ"),
        QStringLiteral("Bütün Alt Kodlardan Kaldırıldı"));
}

CodeListOutcome AddReferenceCode(const StockSession &s, const QString &stockCode, const QString &code)
{
    if (!mayChange(s) || stockCode.isEmpty() || code.isEmpty())
        return CodeListOutcome::Nothing;
    const QString kept = stored(code);
    return add(
        s, referenceTable, stockCode, kept,
        [&](const Database &firm, QString *error) -> std::optional<QString> {
            const Scalar card
                = firm.scalar(QStringLiteral("SELECT 1 FROM stok WHERE stokkodu = ? LIMIT 1"), {stockCode});
            if (!card.ok()) {
                *error = card.error;
                return std::nullopt;
            }
            if (!card.found)
                return QStringLiteral("Stok Kartı Bulunamadı!");
            if (kept == stockCode)
                return QStringLiteral("Stok Kartında Bu Referans Kayıtlı!");
            const Scalar twice = firm.scalar(
                QStringLiteral("SELECT 1 FROM stok_referanslar WHERE kod = ? AND stokkodu = ? LIMIT 1"),
                {kept, stockCode});
            *error = twice.error;
            if (twice.found)
                return QStringLiteral("Stok Referanslarda Bu Kod Mevcut!");
            return std::nullopt;
        },
        QStringLiteral("Referans Kodu Olarak Eklendi."));
}

CodeListOutcome RemoveReferenceCode(const StockSession &s, const QString &stockCode, const QString &code)
{
    return removeFromOne(s, referenceTable, stockCode, code, QStringLiteral("Referanslardan Kaldırıldı"));
}

CodeListOutcome RemoveReferenceCodeFromAll(const StockSession &s, const QString &code)
{
    return removeFromAll(
        s, referenceTable, code,
        QStringLiteral("BÜTÜN STOKLARIN REFERANSLARINDAN KALDIRILACAKTIR. ONAYLIYOR MUSUNUZ"),
        QStringLiteral("Bütün Referanslardan Kaldırıldı"));
}

} // namespace zepo::stock
