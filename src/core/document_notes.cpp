#include "core/document_notes.h"

#include "core/db/params.h"

using namespace Qt::StringLiterals;

namespace zepo {

namespace {

const int noteWidth = 1000; // aciklama

// What finds a key's rows besides `islem`.
struct KeyFilter
{
    QString where;
    QVariantList params;
};

KeyFilter filterOf(const DocumentNoteKey &key)
{
    const QString kind = documentNoteKindText(key.kind);
    switch (key.kind) {
    case DocumentNoteKind::AccountRow:
        return {u"islem = ? AND kod = ? AND kno = ?"_s, {kind, key.code, moneyParam(key.number)}};
    case DocumentNoteKind::Invoice:
    case DocumentNoteKind::Cheque:
        return {u"islem = ? AND kno = ?"_s, {kind, moneyParam(key.number)}};
    case DocumentNoteKind::AccountCard:
    case DocumentNoteKind::BankCard:
    case DocumentNoteKind::Order:
        break;
    }
    return {u"islem = ? AND kod = ?"_s, {kind, key.code}};
}

} // namespace

QString documentNoteKindText(DocumentNoteKind kind)
{
    switch (kind) {
    case DocumentNoteKind::AccountCard:
        return u"CARİ KART"_s;
    case DocumentNoteKind::AccountRow:
        return u"CARİ İŞLEM"_s;
    case DocumentNoteKind::BankCard:
        return u"BANKA KART"_s;
    case DocumentNoteKind::Order:
        return u"SİPARİŞ"_s;
    case DocumentNoteKind::Invoice:
        return u"FATURA"_s;
    case DocumentNoteKind::Cheque:
        return u"ÇEKLER"_s;
    }
    return {};
}

DocumentNotes::DocumentNotes(const Database &shared, const QString &userName, const QDate &today)
    : m_db(shared)
    , m_user(userName)
    , m_today(today)
{
}

std::optional<QString> DocumentNotes::read(const DocumentNoteKey &key, QString *error) const
{
    const KeyFilter f = filterOf(key);
    const Rows rows = m_db.rows(
        u"SELECT aciklama FROM aciklamalar WHERE %1 ORDER BY id LIMIT 1"_s.arg(f.where), f.params);
    if (error)
        *error = rows.error;
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first().value(0).toString();
}

QString DocumentNotes::replace(const DocumentNoteKey &key, const QString &text) const
{
    return transact(m_db, [&] {
        if (const QString e = remove(key); !e.isEmpty())
            return e;
        const bool numbered = key.kind == DocumentNoteKind::AccountRow
            || key.kind == DocumentNoteKind::Invoice || key.kind == DocumentNoteKind::Cheque;
        return m_db
            .exec(
                u"INSERT INTO aciklamalar (kullanici, tarih, aciklama, islem, kod, kno) VALUES (?, ?, ?, ?, ?, ?)"_s,
                {m_user, dayParam(m_today), text.left(noteWidth), documentNoteKindText(key.kind), key.code,
                 moneyParam(numbered ? key.number : Money())})
            .error;
    });
}

QString DocumentNotes::remove(const DocumentNoteKey &key) const
{
    const KeyFilter f = filterOf(key);
    return m_db.exec(u"DELETE FROM aciklamalar WHERE "_s + f.where, f.params).error;
}

QString DocumentNotes::moveInvoiceLink(Money oldEvr, Money newEvr) const
{
    return m_db
        .exec(u"UPDATE aciklamalar SET kno = ? WHERE islem = ? AND kno = ?"_s,
              {moneyParam(newEvr), documentNoteKindText(DocumentNoteKind::Invoice), moneyParam(oldEvr)})
        .error;
}

} // namespace zepo
