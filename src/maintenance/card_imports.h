// A new firm's account and stock cards loaded from prepared workbooks in the program folder,
// with their opening balances and quantities.
#pragma once

#include "core/money.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zepo {
class Workbook;
struct Session;
} // namespace zepo

namespace zepo::maintenance {

struct AccountSheetRow
{
    int row = 0; // of the worksheet
    QString code, title, phone, taxOffice, taxNumber, address, district, city;
    Money balance; // above 0 the account owes
};

struct StockSheetRow
{
    int row = 0;
    QString code, name, barcode;
    Money vatRate, salePrice, purchasePrice, quantity;
    QString group1, group2, group3;
};

// Rows from 2 on until the key cell is empty (A of the accounts, D trimmed of the stock); a
// cell that cannot be taken stops the reading with its row in *error.
QList<AccountSheetRow> readAccountSheet(const Workbook &book, QString *error);
QList<StockSheetRow> readStockSheet(const Workbook &book, QString *error);

// "02125551234" -> "212 555 12 34" by the pattern "# ### ### ## ##"; other texts as they are.
QString phoneText(const QString &typed);

// The date every opening row and card carries: 31 December of the year before `today`.
QDate openingDate(const QDate &today);

struct ImportResult
{
    int cards = 0, rows = 0;
    QStringList skipped; // codes already on file
    QList<int> withoutCode; // worksheet rows of stock without a code
    QString error;
};

// The cards not yet on file with their opening rows, numbered from the counter in one draw,
// in one unit.
ImportResult importAccounts(const Session &session, const QList<AccountSheetRow> &rows, const QDate &today);
ImportResult importStock(const Session &session, const QList<StockSheetRow> &rows, const QDate &today);

// The hub's buttons: nothing on a locked firm or for anybody but the support login; asked three
// times; the workbook cari.xlsx / stok.xlsx of the program folder; "tamam" at the end.
bool ImportAccountsFromExcel(const Session &session);
bool ImportStockFromExcel(const Session &session);

} // namespace zepo::maintenance
