#include "pos/branch_transfer.h"

#include "core/db/params.h"
#include "core/db/server.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace zepo::pos {

namespace {

// The card columns a shop takes from the head office; `iskonto` is the card's revision.
const QStringList &cardColumns()
{
    static const QStringList list {
        u"stokismi"_s,       u"birimi"_s,        u"grubu1"_s,        u"grubu2"_s,    u"grubu3"_s,
        u"satis fiyati1"_s,  u"satis fiyati2"_s, u"satis fiyati3"_s, u"kdv orani"_s, u"kdv dahilmi"_s,
        u"ambalaj durumu"_s, u"ambalaj cinsi"_s, u"not"_s,           u"depo"_s,      u"barkod1"_s,
        u"barkod2"_s,        u"barkod3"_s,       u"barkod4"_s,       u"iskonto"_s};
    return list;
}

// The sale line columns as the shop wrote them; the head office's own id numbers its copy.
const QStringList &lineColumns()
{
    static const QStringList list {u"barkod"_s,  u"kod"_s,  u"ad"_s,   u"mik"_s,  u"fiy"_s,    u"isk"_s,
                                   u"kdv"_s,     u"tut"_s,  u"kno"_s,  u"evr"_s,  u"belge"_s,  u"tarih"_s,
                                   u"durum"_s,   u"saat"_s, u"mkod"_s, u"mad"_s,  u"osekli"_s, u"odenen"_s,
                                   u"vadetrh"_s, u"mkno"_s, u"bkno"_s, u"bkod"_s, u"s1"_s,     u"s2"_s,
                                   u"b1"_s,      u"b2"_s};
    return list;
}

QString quotedList(const Database &db, const QStringList &columns)
{
    QStringList out;
    for (const QString &c : columns)
        out << db.dialect().quote(c);
    return out.join(u", "_s);
}

QString marks(qsizetype n)
{
    return QStringList(n, u"?"_s).join(u", "_s);
}

bool allowed(const BranchTransferContext &c)
{
    return c.rightMeterAndTill && !c.firmLocked;
}

void progress(const BranchTransferContext &c, const QString &caption, int done, int of)
{
    if (c.progress)
        c.progress(caption, done, of);
}

// The shop's cards that the head office has a newer revision of, in one transaction of the shop.
QString pushTo(const BranchTransferContext &c, const BranchFirm &branch, const BranchDatabases &dbs,
               int *changed)
{
    const Rows shopCards = dbs.shop.rows(u"SELECT stokkodu, iskonto FROM stok"_s);
    if (!shopCards.ok())
        return shopCards.error;
    const Rows headCards
        = dbs.head.rows(u"SELECT stokkodu, %1 FROM stok"_s.arg(quotedList(dbs.head, cardColumns())));
    if (!headCards.ok())
        return headCards.error;
    QHash<QString, qsizetype> head;
    for (qsizetype i = 0; i < headCards.size(); ++i)
        if (!head.contains(headCards[i].value(0).toString()))
            head.insert(headCards[i].value(0).toString(), i);
    const qsizetype revision = cardColumns().indexOf(u"iskonto"_s) + 1;

    QStringList sets;
    for (const QString &col : cardColumns())
        sets << dbs.shop.dialect().quote(col) + u" = ?"_s;
    const QString update = u"UPDATE stok SET %1 WHERE stokkodu = ?"_s.arg(sets.join(u", "_s));
    const QString caption = branch.name + u" GÖNDERİLİYOR"_s;
    return transact(dbs.shop, [&]() -> QString {
        int done = 0;
        for (const Row &shop : shopCards) {
            progress(c, caption, ++done, int(shopCards.size()));
            const auto found = head.constFind(shop.value(0).toString());
            if (found == head.cend())
                continue;
            const Row &newer = headCards[*found];
            if (ToMoney(newer.value(revision)) <= ToMoney(shop.value(1)))
                continue;
            QVariantList params;
            for (qsizetype i = 1; i <= cardColumns().size(); ++i)
                params << newer.value(i);
            params << shop.value(0);
            if (QString e = dbs.shop.exec(update, params).error; !e.isEmpty())
                return e;
            ++*changed;
        }
        return QString();
    });
}

QString pullFrom(const BranchTransferContext &c, const BranchFirm &branch, const BranchDatabases &dbs,
                 int *taken)
{
    const QString caption = branch.name + u" ALINIYOR"_s;
    int copied = 0;
    const QString error = postAcross(
        dbs.head, dbs.shop, [&](const Database &head, const Database &shop) -> QString {
            copied = 0;
            const Rows lines
                = shop.rows(u"SELECT id, %1 FROM barkod ORDER BY id"_s.arg(quotedList(shop, lineColumns())));
            if (!lines.ok())
                return lines.error;
            const QString insert = u"INSERT INTO barkod (%1) VALUES (%2)"_s.arg(
                quotedList(head, lineColumns()), marks(lineColumns().size()));
            QVariantList ids;
            for (const Row &r : lines) {
                progress(c, caption, ++copied, int(lines.size()));
                QVariantList params;
                for (qsizetype i = 1; i <= lineColumns().size(); ++i)
                    params << r.value(i);
                if (QString e = head.exec(insert, params).error; !e.isEmpty())
                    return e;
                ids << r.value(0);
            }
            if (c.beforeShopDelete)
                if (QString e = c.beforeShopDelete(branch); !e.isEmpty())
                    return e;
            // Exactly the lines copied: one sold meanwhile waits for the next run.
            for (qsizetype at = 0; at < ids.size(); at += 500) {
                const QVariantList part = ids.mid(at, 500);
                if (QString e
                    = shop.exec(u"DELETE FROM barkod WHERE id IN (%1)"_s.arg(marks(part.size())), part).error;
                    !e.isEmpty())
                    return e;
            }
            return QString();
        });
    if (error.isEmpty())
        *taken += copied;
    return error;
}

template<typename Step>
BranchTransferReport eachBranch(const BranchTransferContext &c, const QList<BranchFirm> &branches, Step step)
{
    BranchTransferReport report;
    if (!allowed(c))
        return report;
    report.ran = true;
    for (const BranchFirm &b : branches) {
        const BranchDatabases dbs = c.open(b);
        QString error = dbs.error;
        if (error.isEmpty())
            error = step(b, dbs, &report.rows);
        if (error.isEmpty())
            ++report.branches;
        else
            report.skipped << b.name + u": "_s + error;
    }
    return report;
}

} // namespace

QList<BranchFirm> branchFirms(const Database &master, QString *error)
{
    QList<BranchFirm> out;
    const Rows rows
        = master.rows(u"SELECT firkod, firisim, kurtarih FROM firma "
                      u"WHERE SUBSTR(kurtarih, LENGTH(kurtarih) - 3) IN (?, ?) ORDER BY firisim"_s,
                      {u"zepo"_s, u"ZEPO"_s});
    if (!rows.ok()) {
        if (error)
            *error = rows.error;
        return out;
    }
    for (const Row &r : rows)
        out << BranchFirm {r.value(0).toString(), r.value(1).toString(), r.value(2).toString()};
    return out;
}

BranchOpener branchOpener(const QString &headServer, const QString &password)
{
    return [headServer, password](const BranchFirm &b) {
        BranchDatabases out;
        QString error;
        const QString name = firmDatabaseName(b.code);
        // An unreachable shop must not hold the whole round up.
        const auto reach = [&password](const QString &server) {
            ServerSpec s = ServerSpec::fromServerName(server, password);
            s.connectTimeoutSeconds = 4;
            return s;
        };
        out.head = Database::open(reach(headServer), name, &error);
        if (out.head.isOpen())
            out.shop = Database::open(reach(b.server), name, &error);
        if (!out.head.isOpen() || !out.shop.isOpen())
            out.error = error.isEmpty() ? u"bağlanılamadı"_s : error;
        return out;
    };
}

QString pushQuestion()
{
    return u"Değişen stok kartları şubelere gönderilecektir! Onaylıyor Musunuz?"_s;
}

QString pullQuestion()
{
    return u"Şubelerin satışları alınacak ve şubelerden silinecektir! Onaylıyor Musunuz?"_s;
}

BranchTransferReport PushStockCardsToBranches(const BranchTransferContext &c,
                                              const QList<BranchFirm> &branches)
{
    return eachBranch(c, branches, [&](const BranchFirm &b, const BranchDatabases &dbs, int *rows) {
        return pushTo(c, b, dbs, rows);
    });
}

BranchTransferReport PullBranchSales(const BranchTransferContext &c, const QList<BranchFirm> &branches)
{
    return eachBranch(c, branches, [&](const BranchFirm &b, const BranchDatabases &dbs, int *rows) {
        return pullFrom(c, b, dbs, rows);
    });
}

} // namespace zepo::pos
