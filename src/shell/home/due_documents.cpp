#include "shell/home/due_documents.h"

#include "core/db/database.h"
#include "core/routines.h"

namespace zepo::shell {

using namespace Qt::StringLiterals;

namespace {

QString firstValue(const Database &db, const QString &sql, const QString &code)
{
    return db.scalar(sql, {code}).toString();
}

QString ownerName(const Database &shared, const Database &firm, const QString &source, const QString &code)
{
    if (source.startsWith(u"CARİ"))
        return firstValue(shared, u"SELECT firmaismi FROM musteri WHERE musterino = ?"_s, code).left(20);
    if (source.startsWith(u"PERSONEL"))
        return firstValue(shared, u"SELECT ad FROM personeltanit WHERE kod = ?"_s, code).left(20);
    if (source.startsWith(u"ARAÇ"))
        return firstValue(firm, u"SELECT plaka FROM arac WHERE kod = ?"_s, code);
    return {};
}

} // namespace

QList<DueDocument> documentsFallingDue(const Database &shared, const Database &firm, const QDate &today)
{
    QList<DueDocument> out;
    for (const Row &r : shared.rows(u"SELECT kaynak, kod, isim, bitis FROM personel_belgeler WHERE bitis < ? "
                                    "ORDER BY bitis"_s,
                                    {today.addDays(15)})) {
        DueDocument d;
        d.source = r[0].toString();
        d.ownerCode = r[1].toString();
        d.document = r[2].toString();
        d.ends = dateOf(r[3]);
        d.ownerName = ownerName(shared, firm, d.source, d.ownerCode);
        out << d;
    }
    return out;
}

QString documentsFallingDueText(const QList<DueDocument> &documents)
{
    QString text;
    for (const DueDocument &d : documents)
        text += d.source + u" / "_s + d.ownerName + u' ' + d.document + u" Bitiş Tarihi : "_s
            + formatShortDate(d.ends) + u"\n\n"_s;
    return text;
}

} // namespace zepo::shell
