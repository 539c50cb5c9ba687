// The fiscal-register slips an invoice bills: the slip panel's rows, the checks a new slip
// passes, the links a stored invoice has and the printed list.
#pragma once

#include "core/db/database.h"
#include "invoices/invoice_lines.h"
#include "invoices/invoice_save.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace zepo::invoices {

// The entry frame's boxes.
struct FiscalSlipEntry
{
    QDate date;
    QString registerNo, slipNo, plate, product;
    Money quantity, price, amount;
};

// What AddFiscalSlip makes of an entry.
struct FiscalSlipAnswer
{
    enum class Kind {
        Refused, // `message` (empty: without a word), the focus on `focus`; nothing added
        Question, // `message` asked, No by default; Yes adds `row`
        Added, // `row` goes into the list
    };
    enum class Focus { None, Product, SlipNo };
    Kind kind = Kind::Refused;
    QString message;
    Focus focus = Focus::None;
    FiscalSlipLine row;
};

QString slipAmountMessage(); // "Tutarı Kontrol Edin."
// How many billed slips carry this register's slip of that day: the slip is billed when any.
Scalar slipsBilled(const Database &firm, const QString &registerNo, const QString &slipNo, const QDate &date);
QString slipListedMessage(); // "Bu Fiş Bilgileri Listede Mevcut.!!!"

class FiscalSlipList
{
public:
    FiscalSlipList() = default;
    explicit FiscalSlipList(QList<FiscalSlipLine> rows)
        : m_rows(std::move(rows))
    {
    }
    const QList<FiscalSlipLine> &rows() const { return m_rows; }
    int count() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    bool contains(const QDate &date, const QString &registerNo, const QString &slipNo) const;
    void append(const FiscalSlipLine &row) { m_rows.append(row); }
    // The slip at `index` (from 0); an index off the list removes nothing.
    void remove(int index);

    // The invoice lines the slips make.
    InvoiceLines lines(LineKind kind, const ProductDiscount &discount, int amountDecimals) const;
    // The rows of the printed list (report table satis) under the account's title.
    QList<QVariantMap> reportRows(const QString &accountTitle) const;

private:
    QList<FiscalSlipLine> m_rows;
};

// The fuel products the entry frame offers, by name.
QStringList fuelProductNames(const Database &firm);

// The checks of a new slip in their order: every box filled, the amount within 0.1 of price
// times quantity, a fuel product, not listed yet, not billed yet, and a shift credit sale that
// carries it asked about. A slip taken off a shift sale is only marked here: the save detaches it.
FiscalSlipAnswer AddFiscalSlip(const Database &firm, const FiscalSlipList &list,
                               const FiscalSlipEntry &entry);

// The slips linked to invoice `evr` (0: a new invoice), in the order they were linked; none when
// the read fails.
std::optional<QList<FiscalSlipLine>> LinkedSlips(const Database &firm, qint64 evr);
// The panel's list as it opens on invoice `evr`; none when it closes again at once (the read
// failed, or a stored invoice has no slips).
std::optional<FiscalSlipList> OpenFiscalSlips(const Database &firm, qint64 evr);

} // namespace zepo::invoices
