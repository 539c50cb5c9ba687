// The papers kept for a card (contract, tax plate, identity, guarantees ...) in
// `personel_belgeler`: one list per owner, edited as grid lines and written back as a whole.
// Accounts, staff and vehicles keep theirs the same way, told apart by `kaynak`.
#pragma once

#include "core/db/database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace zepo {

// Whose papers: `kaynak` ('CARİ' for an account) and the card's code, in the firm `firma`: a
// shared database holds the cards of every firm of the group, codes alike.
struct DocumentOwner
{
    QString source;
    QString code;
    QString firm;
    bool perFirm = true; // false: the rows of every firm are the owner's (staff, a shared card)
};
inline const QString accountDocumentsSource = QStringLiteral("CARİ");

inline const QString documentOnFile = QStringLiteral("Var"); // "Mevcut" of a paper on file
inline const QString documentNotOnFile = QStringLiteral("-");

// One grid line, cell by cell as the grid shows them; dates as typed (dd/MM/yyyy).
struct AccountDocumentLine
{
    QString present = documentNotOnFile; // "Mevcut"
    QString name; // "Belge-Evrak İsmi"
    QString date; // "Belge Tarihi"
    QString validUntil; // "Geçerlilik Tarihi"; NoDateValue: no expiry
    QString place; // "Belgenin Alındığı Yer"
    QString note; // "Açıklama"
    QString path; // "Belge Veriyolu"
    qint64 id = 0; // hidden

    bool operator==(const AccountDocumentLine &) const = default;
};

// The names "Tamamını Ekle" adds to an account's papers, in its order.
QStringList standardDocumentNames();

// "Ekle": a line "-", name. Nothing for a name under two characters; a name the list has
// already is refused.
enum class DocumentAdd { Added, TooShort, Duplicate };
DocumentAdd addDocumentLine(QList<AccountDocumentLine> &lines, const QString &name);
inline QString duplicateDocumentMessage()
{
    return QStringLiteral("Yazılan Belge Listede Mevcut!");
}
// "Tamamını Ekle": every standard name (of the card's kind) the list lacks, in order; how many
// were added.
int addStandardDocuments(QList<AccountDocumentLine> &lines,
                         const QStringList &names = standardDocumentNames());
// "Kaldır": line `index`, when there is one.
void removeDocumentLine(QList<AccountDocumentLine> &lines, int index);

// The owner's lines by id; nothing when the read failed (with *error).
QList<AccountDocumentLine> LoadAccountDocuments(const Database &shared, const DocumentOwner &owner,
                                                QString *error = nullptr);

// The end of a save: refused on a line whose validity date is not after its date (its index),
// failed with the database's error, or written; nothing is changed unless written.
struct DocumentsSave
{
    int invalidLine = -1;
    QString error;
    QList<AccountDocumentLine> lines; // as written: missing dates filled, "Var" where a validity date is set
    bool written() const { return invalidLine < 0 && error.isEmpty(); }
};
inline QString invalidValidityMessage()
{
    return QStringLiteral("Geçerlilik Tarihini Düzeltin!");
}
// The owner's rows replaced by the lines, in one transaction. A line without a date is dated
// `today`, one without a validity date gets NoDateValue; a path pasted between quotes loses them.
DocumentsSave SaveAccountDocuments(const Database &shared, const DocumentOwner &owner,
                                   const QList<AccountDocumentLine> &lines, const QDate &today);

} // namespace zepo
