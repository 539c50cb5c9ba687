#include "core/account_documents.h"

#include "core/db/params.h"
#include "core/routines.h"

using namespace Qt::StringLiterals;

namespace zepo {

namespace {

bool hasName(const QList<AccountDocumentLine> &lines, const QString &name)
{
    return std::any_of(lines.cbegin(), lines.cend(),
                       [&](const AccountDocumentLine &l) { return l.name == name; });
}

// A path copied "as path" comes between quotes.
QString unquoted(const QString &path)
{
    if (path.size() >= 2 && path.startsWith(u'"') && path.endsWith(u'"'))
        return path.mid(1, path.size() - 2);
    return path;
}

} // namespace

QStringList standardDocumentNames()
{
    return {u"Cari Hesap Sözleşmesi"_s, u"Vergi Levhası"_s, u"İmza Sirküsü"_s, u"Kimlik"_s,
            u"Oda Kayıt Belgesi"_s,     u"Teminatlar"_s};
}

DocumentAdd addDocumentLine(QList<AccountDocumentLine> &lines, const QString &name)
{
    if (name.size() < 2)
        return DocumentAdd::TooShort;
    if (hasName(lines, name))
        return DocumentAdd::Duplicate;
    AccountDocumentLine line;
    line.name = name;
    lines << line;
    return DocumentAdd::Added;
}

int addStandardDocuments(QList<AccountDocumentLine> &lines, const QStringList &names)
{
    int added = 0;
    for (const QString &name : names)
        if (addDocumentLine(lines, name) == DocumentAdd::Added)
            ++added;
    return added;
}

void removeDocumentLine(QList<AccountDocumentLine> &lines, int index)
{
    if (index >= 0 && index < lines.size())
        lines.removeAt(index);
}

QList<AccountDocumentLine> LoadAccountDocuments(const Database &shared, const DocumentOwner &owner,
                                                QString *error)
{
    const Rows rows
        = shared.rows(u"SELECT mevcut, isim, tarih, bitis, alinanyer, aciklama, veriyolu, id "
                      "FROM personel_belgeler WHERE kaynak = ? AND kod = ? AND (firma = ? OR ? = 0) "
                      "ORDER BY id"_s,
                      {owner.source, owner.code, owner.firm, owner.perFirm ? 1 : 0});
    if (error)
        *error = rows.error;
    QList<AccountDocumentLine> lines;
    lines.reserve(rows.size());
    for (const Row &r : rows)
        lines << AccountDocumentLine {r[0].toInt() == 1 ? documentOnFile : documentNotOnFile,
                                      r[1].toString(),
                                      formatShortDate(dateOf(r[2])),
                                      formatShortDate(dateOf(r[3])),
                                      r[4].toString(),
                                      r[5].toString(),
                                      r[6].toString(),
                                      r[7].toLongLong()};
    return lines;
}

DocumentsSave SaveAccountDocuments(const Database &shared, const DocumentOwner &owner,
                                   const QList<AccountDocumentLine> &lines, const QDate &today)
{
    DocumentsSave result;
    for (int i = 0; i < lines.size(); ++i) {
        const QDate date = parseShortDate(lines[i].date), until = parseShortDate(lines[i].validUntil);
        if (date.isValid() && until.isValid() && until <= date) {
            result.invalidLine = i;
            return result;
        }
    }
    result.error = transact(shared, [&] {
        const ExecResult removed = shared.exec(
            u"DELETE FROM personel_belgeler WHERE kaynak = ? AND kod = ? AND (firma = ? OR ? = 0)"_s,
            {owner.source, owner.code, owner.firm, owner.perFirm ? 1 : 0});
        if (!removed)
            return removed.error;
        for (AccountDocumentLine line : lines) {
            QDate date = parseShortDate(line.date), until = parseShortDate(line.validUntil);
            if (!date.isValid())
                date = today;
            if (!until.isValid())
                until = NoDateValue;
            // A paper with a real validity date is on file.
            if (until != NoDateValue)
                line.present = documentOnFile;
            line.date = formatShortDate(date);
            line.validUntil = formatShortDate(until);
            line.path = unquoted(line.path);
            const ExecResult r = shared.insertRow(u"personel_belgeler"_s,
                                                  {{u"firma"_s, owner.firm},
                                                   {u"kaynak"_s, owner.source},
                                                   {u"kod"_s, owner.code},
                                                   {u"mevcut"_s, line.present == documentOnFile ? 1 : 0},
                                                   {u"isim"_s, line.name},
                                                   {u"tarih"_s, dayParam(date)},
                                                   {u"bitis"_s, dayParam(until)},
                                                   {u"alinanyer"_s, line.place},
                                                   {u"aciklama"_s, line.note},
                                                   {u"veriyolu"_s, line.path}},
                                                  Fit::CutTexts);
            if (!r)
                return r.error;
            result.lines << line;
        }
        return QString();
    });
    if (!result.error.isEmpty())
        result.lines.clear();
    return result;
}

} // namespace zepo
