// What a menu preset or a calling screen asks of the screen it shows: one typed request per
// family of screens, given to ScreenRegistry::show and applied by the screen itself, each time
// it is shown. A screen that publishes a value to others (documentMode for the partner list)
// copies it into the hand-offs when it applies the request.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <variant>

namespace zepo {

// Document screens (invoices Form7, dispatch notes Form63, Form62, Form47, Form204): the kind
// of document ("A" purchase, "S" sale, "AS", "SA") and the caption the screen shows; an empty
// field leaves the screen's own.
struct DocumentPreset
{
    QString documentMode;
    QString caption; // Label21
    bool operator==(const DocumentPreset &) const = default;
};

// The stock list Form187: stockListMode 1 opens it for price entry.
struct StockListPreset
{
    int stockListMode = 0;
    bool operator==(const StockListPreset &) const = default;
};

// The account list Form185: accountListMode 1 opens it as a plain list, not a picker.
struct AccountListPreset
{
    int accountListMode = 0;
    bool operator==(const AccountListPreset &) const = default;
};

// The bank reports Form405: the report, by its position in the screen's report box (Combo1).
struct BankReportPreset
{
    int report = 0;
    bool operator==(const BankReportPreset &) const = default;
};

// The transport screen Form512 opened for route definitions: its route boxes are locked and
// its frame Frame3 hidden.
struct RouteDefinitionPreset
{
    bool operator==(const RouteDefinitionPreset &) const = default;
};

// A screen told who opened it (Form4 from the tree's "chbsur": "SGÇ").
struct CallerPreset
{
    QString callerTag;
    bool operator==(const CallerPreset &) const = default;
};

// The exchange rates Form304: the day to show; today when invalid.
struct RatesDayPreset
{
    QDate day;
    bool operator==(const RatesDayPreset &) const = default;
};

// The account statement Form1: the account to show, as if typed into its account box Text2.
struct AccountStatementPreset
{
    QString accountCode;
    bool operator==(const AccountStatementPreset &) const = default;
};

// The entry screen Form5 opened for an account (from the statement's F5): the account, its
// title, the balance as the statement shows it (the screen writes "BAKİYE : " before it) and
// the account's P.Kodu values for its project box.
struct EntryRequest
{
    QString accountCode;
    QString accountTitle;
    QString balanceText;
    QStringList projectCodes;
    QString currency; // "TL", "$" or "€"
    bool operator==(const EntryRequest &) const = default;
};

// The account card's side panels that open as screens of their own (its documents, the
// e-invoice taxpayer check): the card's code and the tax number in its box.
struct AccountCardPanelPreset
{
    QString accountCode;
    QString taxNumber;
    bool operator==(const AccountCardPanelPreset &) const = default;
};

// The file finder Form33: what the caller wants a file for (fileFinderMode: "CARİ_BELGE",
// "ÇEKLER" ...; see shell/files/file_finder.h), the note shown under the path (Label1) and, for
// the modes that link the file to a record, that record: a cheque's record number and due date
// as its row shows it ("ÇEKLER"), an invoice's record number, series and number ("FATURA").
// The answer comes back through the hand-offs (pickedFilePath) when Form33 closes.
struct FileFinderPreset
{
    QString fileFinderMode;
    QString note;
    Money recordNo;
    QString dueDate;
    QString series;
    QString number;
    bool operator==(const FileFinderPreset &) const = default;
};

using ScreenArgs
    = std::variant<std::monostate, DocumentPreset, StockListPreset, AccountListPreset, BankReportPreset,
                   RouteDefinitionPreset, CallerPreset, RatesDayPreset, AccountStatementPreset,
                   AccountCardPanelPreset, FileFinderPreset, EntryRequest>;

} // namespace zepo
