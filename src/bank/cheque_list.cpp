#include "bank/cheque_list.h"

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
                      "kayitno FROM cekler WHERE "_s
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

} // namespace zepo::bank
