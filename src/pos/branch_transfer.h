// Shops run their own server; each shop firm has its database there and a copy at the head
// office. The head office sends its newer stock cards to the shops and takes their sale lines.
#pragma once

#include "core/db/database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace zepo::pos {

struct BranchFirm
{
    QString code; // firkod
    QString name; // firisim
    QString server; // kurtarih: the shop's server, host[:port] or an instance
};

// Firms whose server name ends in "zepo" or "ZEPO", by name.
QList<BranchFirm> branchFirms(const Database &master, QString *error = nullptr);

// A branch firm's two databases: the head office's copy and the shop's own.
struct BranchDatabases
{
    Database head, shop;
    QString error; // either could not be opened: the branch is passed over
};
using BranchOpener = std::function<BranchDatabases(const BranchFirm &branch)>;
// Opens both through the database layer with the settings' role and the login's password: the
// copy on `headServer`, the shop's on its own server.
BranchOpener branchOpener(const QString &headServer, const QString &password);

struct BranchTransferContext
{
    bool rightMeterAndTill = false;
    bool firmLocked = false;
    BranchOpener open;
    // Progress: the branch's name and the rows done of the rows to do.
    std::function<void(const QString &caption, int done, int of)> progress;
    // Tests break a pull after the copy with it.
    std::function<QString(const BranchFirm &branch)> beforeShopDelete;
};

struct BranchTransferReport
{
    bool ran = false; // false: refused silently (a right or the lock)
    int branches = 0; // handled
    int rows = 0; // cards changed or lines taken
    QStringList skipped; // "name: reason" of branches passed over
};

QString pushQuestion();
QString pullQuestion();

// Each shop card gets the head office card's values where that card has a higher revision
// (`iskonto`); cards of one side only stay as they are.
BranchTransferReport PushStockCardsToBranches(const BranchTransferContext &context,
                                              const QList<BranchFirm> &branches);
// Per branch one unit over both databases: the shop's lines copied into the head office's copy
// and exactly those lines deleted at the shop, so a line sold meanwhile stays for the next run.
BranchTransferReport PullBranchSales(const BranchTransferContext &context, const QList<BranchFirm> &branches);

} // namespace zepo::pos
