#include "stock/stock_card_delete.h"

#include "core/dialogs.h"
#include "core/user_log.h"

namespace zepo::stock {

namespace {

const QString usedText = QStringLiteral("İşlem Yapılan Stok Silinemez!");

// Why the item cannot go; nullopt when nothing refers to it. `error` gets a failed read.
std::optional<QString> refusalOf(const Database &firm, const QString &code, QString *error)
{
    struct Use
    {
        const char *sql;
        QString text;
    };
    // Warehouse lines, those of invoices among them, would be left pointing at no card.
    const Use uses[] = {
        {"SELECT 1 FROM evrakstok WHERE stokkodu = ? LIMIT 1", usedText},
        {"SELECT 1 FROM barkod WHERE kod = ? LIMIT 1",
         QStringLiteral("Barkodlu Satış Hareketi Olan Stok Silinemez!")},
        {"SELECT 1 FROM depohareket WHERE sube = ? LIMIT 1", usedText},
    };
    for (const Use &use : uses) {
        const Scalar s = firm.scalar(QString::fromLatin1(use.sql), {code});
        if (!s.ok()) {
            *error = s.error;
            return std::nullopt;
        }
        if (s.found)
            return use.text;
    }
    return std::nullopt;
}

StockCardDeleteOutcome refuse(const QString &text)
{
    say(text, Icon::Critical, QStringLiteral("Uyarı"));
    return StockCardDeleteOutcome::Refused;
}

StockCardDeleteOutcome fail(const QString &error)
{
    say(QStringLiteral("Stok Kartı Silinemedi!\n") + error, Icon::Critical, QStringLiteral("Uyarı"));
    return StockCardDeleteOutcome::Failed;
}

} // namespace

StockCardDeleteOutcome DeleteStockCard(const StockSession &s, const QString &code, const QString &name)
{
    if (s.firmLocked || !s.rightDelete || code.isEmpty())
        return StockCardDeleteOutcome::Nothing;
    QString error;
    if (const std::optional<QString> refusal = refusalOf(s.firm, code, &error))
        return refuse(*refusal);
    if (!error.isEmpty())
        return fail(error);
    for (int i = 0; i < 3; ++i) {
        if (!askYes(QStringLiteral("SEÇİLEN STOK KARTI VE İŞLEMLERİ SİLİNECEKTİR ONAYLIYOR MUSUNUZ"),
                    Answer::No, Icon::Warning, QStringLiteral("UYARI")))
            return StockCardDeleteOutcome::Declined;
    }

    std::optional<QString> refusal;
    error = transact(s.firm, [&] {
        QString readError;
        // Another workstation may have used the item while the questions were open.
        refusal = refusalOf(s.firm, code, &readError);
        if (refusal)
            return *refusal;
        if (!readError.isEmpty())
            return readError;
        // The e-invoice matches of expense cards and vehicles may carry the same code.
        const QList<std::pair<const char *, QVariantList>> deletes {
            {"DELETE FROM stok WHERE stokkodu = ?", {code}},
            {"DELETE FROM efatura_eslestirme WHERE kod = ? AND COALESCE(kart, '') NOT IN (?, ?)",
             {code, QStringLiteral("GG"), QStringLiteral("ARAÇ")}},
            {"DELETE FROM stok_referanslar WHERE stokkodu = ?", {code}},
            {"DELETE FROM stok_altkod WHERE stokkodu = ?", {code}},
        };
        for (const auto &[sql, params] : deletes) {
            if (const ExecResult r = s.firm.exec(QString::fromUtf8(sql), params); !r)
                return r.error;
        }
        if (!writeUserLog(s.firm, s.userCode, QStringLiteral("STOK KART"), name.left(50),
                          QStringLiteral("SİL"), 0, code, 0))
            return QStringLiteral("İşlem kaydı yazılamadı.");
        return QString();
    });
    if (refusal)
        return refuse(*refusal);
    if (!error.isEmpty())
        return fail(error);
    return StockCardDeleteOutcome::Deleted;
}

} // namespace zepo::stock
