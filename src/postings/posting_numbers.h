// Posting numbers from the counters row `kno`, drawn inside the save that uses them.
#pragma once

#include <QHash>
#include <QString>

namespace zepo {

class Database;

// The writers of ledger postings; each advances the counters by its own steps.
enum class PostingWriter {
    CollectionOrPayment, // mhkno +2; N = new - 1 (a no-cash slip is written with 0)
    GoodsOnAccount, // mhkno +1; N = new
    GoodsPaidAtOnce, // mhkno +2; N = new - 1 for the goods row, N + 1 for the cash row
    ChequeOrNote, // mhkno +2, ghkno +1, cekkno +1; N = new mhkno
    OpeningBalance, // mhkno +1; N = new
    QuickGoodsSlips, // mhkno + 2 x rows + 3; the j-th valid row old + 2j, its payment old + 2j + 1
    QuickTransferSlips, // mhkno + rows + 2; grid row i old + i
    AccountChequeSeries, // mhkno and cekkno + rows; line i old + i
    BalanceSurcharge, // mhkno + accounts + 2; the k-th account old + k
    InstallmentSale, // mhkno + returns + installments + goods rows + 1, ghkno and gskno + goods
                     // rows, d2kno +1, takskno + installments + 2; the sale is old takskno + 1
    InstallmentCollection, // mhkno +1; N = new
    LateCharge, // mhkno +1; N = new
    StatementDiscount, // mhkno +1; N = new
    CashOrBankScreen, // mhkno +1; N = new
    QuickVouchers, // mhkno + rows; grid row i (from 1) old + i
    ShiftCashDeliveries, // mhkno + 2 x rows + 1; grid row i (from 0) old + 2i + 1 and + 2i + 2
    BarcodeSale, // ftkno +1 (the receipt), ftdkno + rows, mhkno + rows + 1; grid row i old + i
    TankerMovement, // mhkno +2, gskno +1; N = new mhkno, the operation new gskno
    TankerSale, // mhkno and gskno + grid rows; line i old + i of each
    Order, // ftkno +1 (the order's key), ftdkno + rows + 1 (line i old + i), mhkno + movements
           // (the i-th stock row old + i)
    OrderAsInvoice, // ftkno +1, ftdkno + rows + 2, mhkno + rows + 4; line i old + i of each
    DispatchAsInvoice, // ftkno +1, ftdkno + rows + 1, mhkno + rows + 3; line i old ftdkno + i and
                       // old mhkno + 1 + i
    StaffPay, // mhkno + staff rows + 1; staff row i (from 1) old + i (the timesheet's pay and the
              // duty allowances and the month's salaries)
    LivingAllowance, // perkno + rows (the staff marked); the k-th old + k
    DailyOperations, // mhkno + 2 x rows; grid row i (from 1) old + i, its hired vehicle old + rows + 1 + i
    TransportOperations, // mhkno + 2 x rows + 2; grid row i old + i, its driver's row
                         // old + rows + 1 + i
    BusTripVoucher, // mhkno + max(rows + 10, 12), rows with the header; B = old + 1: the trip B, crew
                    // member a B + a and B + a + 1, line i B + 10 + i, the cash B + 11
    TripEntries, // mhkno + 3 x (rows + 1); line r (from 1) its trip old + 2r - 1, its hire old + 2r
    ShiftDetails, // draws none (the rows number from the station's own counters); holds the
                  // counters row until the commit like any other posting
};

// The size of a batch writer's posting. `rows` are grid rows counted with the header row
// (goods grid rows for an installment sale, the till's grid with its empty last row for a
// barcode sale, marked accounts for a surcharge, the vouchers of a
// quick voucher grid without it).
struct PostingSize
{
    int rows = 0;
    int installments = 0;
    int returns = 0; // lines a corrected installment sale takes back, numbered first
    int movements = 0; // an order's stock rows
};

struct PostingNumbers
{
    // The writer's N; 0 for the batch writers, which number from before("mhkno").
    qint64 posting = 0;
    // Each counter drawn, before and after the draw.
    QHash<QString, qint64> before, after;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Advances every counter the writer needs in one statement inside the caller's transaction on
// the shared connection. A missing or doubled `kno` row is an error that stops the save; the
// numbers go back with a save that rolls back.
PostingNumbers drawPostingNumbers(const Database &shared, PostingWriter writer, const PostingSize &size = {});
// Why numbers drawn in the shared database cannot be given to the rows a posting writes into `firm`
// (a branch's own database): a row there holds one of them where a number names one row alone.
QString postingNumbersHeld(const Database &firm, const PostingNumbers &drawn);

// Locks the counters row for the rest of the caller's transaction without drawing a number:
// checks made after it see every posting and card saved before, and none saved meanwhile.
QString lockPostingCounters(const Database &shared);

} // namespace zepo
