#include "bank/cheque_list.h"

#include "core/db/params.h"
#include "core/document_notes.h"
#include "core/routines.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace zepo::bank {

namespace {

// The papers of `where`, by due date, each with its file.
std::optional<QList<PortfolioLine>> linesOf(const Database &shared, const QString &where,
                                            const QVariantList &params, QString *error)
{
    const Rows papers
        = shared.rows(u"SELECT id, vadetarihi, \"cek no\", musterino, banka, sube, tutar, ciroedildi, "
                      "kayitno, \"ilk borclu\", cins, islem, tutarf, tarih FROM cekler WHERE "_s
                          + where + u" ORDER BY vadetarihi, id"_s,
                      params);
    if (!papers.ok()) {
        *error = papers.error;
        return std::nullopt;
    }
    const Rows links = shared.rows(u"SELECT kno, kod, aciklama FROM aciklamalar WHERE islem = ? AND kno IN "
                                   "(SELECT kayitno FROM cekler WHERE "_s
                                       + where + u") ORDER BY id"_s,
                                   QVariantList {documentNoteKindText(DocumentNoteKind::Cheque)} + params);
    if (!links.ok()) {
        *error = links.error;
        return std::nullopt;
    }
    // The first link of a key is the paper's, as the notes read it.
    QHash<QString, QString> files;
    for (const Row &l : links) {
        const QString key = PostingNo::of(l.value(0)).text() + u'|' + l.value(1).toString().trimmed();
        if (!files.contains(key))
            files.insert(key, l.value(2).toString());
    }
    QList<PortfolioLine> out;
    out.reserve(papers.size());
    for (const Row &r : papers) {
        PortfolioLine p;
        p.id = r.value(0);
        p.dueDate = r.value(1).toDate();
        p.number = r.value(2).toString();
        p.account = r.value(3).toString();
        p.bank = r.value(4).toString();
        p.bankBranch = r.value(5).toString();
        p.amount = ToMoney(r.value(6));
        p.state = r.value(7).toString();
        p.posting = PostingNo::of(r.value(8));
        p.firstDebtor = r.value(9).toString();
        p.kind = r.value(10).toString().trimmed();
        p.direction = r.value(11).toString().trimmed();
        p.currency = r.value(12).toString().trimmed();
        p.entered = r.value(13).toDate();
        p.file = files.value(p.posting.text() + u'|' + formatShortDate(p.dueDate));
        out << p;
    }
    return out;
}

} // namespace

std::optional<QList<PortfolioLine>> openPortfolio(const Database &shared, const QString &branch,
                                                  QString *error)
{
    if (branch.isEmpty())
        return linesOf(shared, u"transfer <> 0"_s, {}, error);
    return linesOf(shared, u"transfer <> 0 AND b1 = ?"_s, {branch}, error);
}

std::optional<QList<PortfolioLine>> papersAtBanks(const Database &shared, BankStay stay, const QString &bank,
                                                  QString *error)
{
    const QString prefix = stay == BankStay::Collection ? u"TAHSİLDE /"_s : u"TAKASTA /"_s;
    if (bank.isEmpty())
        return linesOf(shared, u"transfer <> 0 AND ciroedildi LIKE ?"_s, {prefix + u"%"_s}, error);
    return linesOf(shared, u"transfer <> 0 AND ciroedildi = ?"_s, {prefix + bank}, error);
}

QStringList chequeStates()
{
    return {u"ÇEK KASADA"_s,     u"SENET KASADA"_s, u"ÖDENECEK ÇEK"_s,
            u"ÖDENECEK SENET"_s, u"TAHSİLDE"_s,     u"TAKASTA"_s,
            u"TAHSİL EDİLDİ"_s,  u"ÖDENDİ"_s,       u"CİRO"_s};
}

std::optional<QList<PortfolioLine>> chequeReport(const Database &shared, const ChequeFilter &f,
                                                 QString *error)
{
    QStringList where {u"1 = 1"_s};
    QVariantList params;
    auto add = [&](const QString &condition, const QVariant &value) {
        where << condition;
        params << value;
    };
    if (f.openOnly)
        add(u"transfer <> ?"_s, moneyParam(Money()));
    if (!f.kind.isEmpty())
        add(u"cins = ?"_s, f.kind);
    if (!f.direction.isEmpty())
        add(u"islem = ?"_s, f.direction);
    if (!f.state.isEmpty()) {
        QString prefix = f.state;
        prefix.replace(u"\\"_s, u"\\\\"_s).replace(u"%"_s, u"\\%"_s).replace(u"_"_s, u"\\_"_s);
        add(u"ciroedildi LIKE ? ESCAPE '\\'"_s, prefix + u"%"_s);
    }
    if (f.dueFrom)
        add(u"vadetarihi >= ?"_s, dayParam(*f.dueFrom));
    if (f.dueTo)
        add(u"vadetarihi < ?"_s, dayParam(f.dueTo->addDays(1)));
    if (f.enteredFrom)
        add(u"tarih >= ?"_s, dayParam(*f.enteredFrom));
    if (f.enteredTo)
        add(u"tarih < ?"_s, dayParam(f.enteredTo->addDays(1)));
    if (!f.branch.isEmpty())
        add(u"b1 = ?"_s, f.branch);
    return linesOf(shared, where.join(u" AND "_s), params, error);
}

QString accountTitle(const Database &shared, const QString &code)
{
    return shared.scalar(u"SELECT firmaismi FROM musteri WHERE musterino = ?"_s, {code}).value.toString();
}

QList<QVariantMap> chequePrintRows(const QList<PortfolioLine> &lines)
{
    QList<QVariantMap> out;
    out.reserve(lines.size());
    for (const PortfolioLine &l : lines)
        out << QVariantMap {{u"tarih"_s, l.dueDate},
                            {u"kod"_s, l.number},
                            {u"ad"_s, l.account},
                            {u"adres"_s, l.firstDebtor},
                            {u"evrak"_s, l.bank},
                            {u"ack"_s, l.state},
                            {u"borc"_s, QVariant::fromValue(l.amount)}};
    return out;
}

} // namespace zepo::bank
