// An invoice as stored: one header row in `datalar`, one line row per grid line in `detay`,
// both in the firm database and tied by the invoice key `evr`; and the texts by which the rows
// an invoice posts elsewhere point back to it.
#pragma once

#include "core/db/database.h"
#include "core/money.h"
#include "core/posting_no.h"
#include "invoices/invoice_codes.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace zepo::invoices {

// A number inside a link or code text: whole digits, no sign, blanks or decimals.
QString plainDigits(Money number);
QString plainDigits(qint64 number);
// "FTR-" and the key: every row an invoice posts outside the ledger carries it.
QString invoiceLink(qint64 key);
// The header's document code: mode, account, N and key (S-1001-5521-0-734-0-0).
QString headerDocumentCode(DocumentMode mode, const QString &accountCode, PostingNo first, qint64 key);
// The ledger row of each line (S-ST-734) and the payment's counter-row (S-NK-734).
QString lineLedgerCode(DocumentMode mode, qint64 key);
QString paymentLedgerCode(DocumentMode mode, qint64 key);

struct InvoiceHeader
{
    qint64 key = 0; // evr
    DocumentMode mode = DocumentMode::Sales;
    InvoiceType type = InvoiceType::Paper;
    QString series; // seri, five characters at most
    QString number; // fatno, as typed
    QDate date;
    QDate dispatchDate; // irsaliye_tarihi
    QString dispatchNote; // evrak; "-" when none
    QDate dueDate; // vadetarihi; invalid: none (stored as 1 January 2000)
    QString eInvoiceNo;
    QString ettn;

    QString accountCode; // m_kod
    QString title; // m_firma, firma, m_ad
    QString address; // m_adres
    QString district; // m_ilce
    QString city; // m_sehir, sehir
    QString country; // m_ulke
    QString taxOffice; // m_vda, vda
    QString taxNumber; // m_vno, vno
    QString fax; // bos
    QString accountCurrency; // tel: the account's own currency
    QString firmAddress; // adres: the issuing firm's

    Currency currency = Currency::Lira; // m_tel
    Money rate; // kdv: the rate of the invoice currency
    VatMode vatMode = VatMode::Included;
    QString note; // b1; "-" when empty
    QString projectCode; // pkodu; "-" when empty
    Money workOrderNo; // ieno
    QString withholdingCode = QStringLiteral("-"); // tevkifat_kodu
    Money withholdingAmount; // tevkifat_tutar

    Money quantityTotal; // miktar
    Money specialTax; // fiyat (ÖTV)
    Money total; // top
    Money discount; // iskf
    Money subtotal; // aratop
    Money vat; // kdvf
    Money grandTotal; // gtop
    QString inWords; // yalniz

    std::optional<Money> paidAtOnce; // s_kod
    bool deductedFromOrders = false; // s_ad
    QString documentCode; // belge

    bool operator==(const InvoiceHeader &) const = default;
};

struct InvoiceLine
{
    qint64 key = 0; // evr
    qint64 lineId = 0; // evrak
    DocumentMode mode = DocumentMode::Sales; // rhmi
    VatMode vatMode = VatMode::Included; // hal
    QDate date;
    LineKind kind = LineKind::Stock; // b1
    QString code; // skod: stock code, income/expense code or plate
    QString description; // sad
    QString unit; // kap; "-" when empty
    QString warehouse = QStringLiteral("MERKEZ"); // depo
    QString priceCurrency = QStringLiteral("TL"); // kalite
    Money quantity; // miktar
    Money price; // fiyat
    Money foreignPrice; // s1
    Money amount; // tutar
    Money discountRate; // isk
    Money vatRate; // kdv
    QString withholdingRatio; // tevkifat_oran, as text ("0.5")
    Money withholdingAmount; // tevkifat_tutar
    Money lineTotal; // rhfiyat
    Money lastPurchasePrice; // rhtutar
    Money orderDeducted; // parca
    Money installments; // kg
    QString note; // belge; "-" when empty
    // stok_tutar: what a purchase line added to its stock card's value left (the amount the
    // account is charged, ÖTV and extra included), so its cancel takes back exactly that.
    Money stockValue;

    bool operator==(const InvoiceLine &) const = default;
};

QVariantMap headerRow(const InvoiceHeader &header);
InvoiceHeader headerOf(const QVariantMap &row);
QVariantMap lineRow(const InvoiceLine &line);
InvoiceLine lineOf(const QVariantMap &row);

// Each returns the error, empty on success; texts are cut to their columns.
QString insertHeader(const Database &firm, const InvoiceHeader &header);
QString insertLine(const Database &firm, const InvoiceLine &line);

// The stored invoice of `key`; none when there is no header (or the read failed: *error).
std::optional<InvoiceHeader> loadHeader(const Database &firm, qint64 key, QString *error = nullptr);
// Its lines in line-id order.
QList<InvoiceLine> loadLines(const Database &firm, qint64 key, QString *error = nullptr);

// What a new invoice starts with from the firm's parameters; an unread row gives the defaults.
struct InvoiceOptions
{
    VatMode vatMode = VatMode::Excluded;
    LineKind newLineKind = defaultLineKind(0);
    bool unitButtons = false; // b1: the unit buttons follow the quantity
    bool postsToBooks = true; // b3 not 0: a save posts to the account, stock and orders
    bool dueDateNote = false; // fatura_vade_ekleme 1: a due date is noted under a new invoice
};
InvoiceOptions readInvoiceOptions(const Database &firm);

} // namespace zepo::invoices
