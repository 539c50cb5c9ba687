// What callers ask of the shell's screens.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QString>

namespace zepo {

// The exchange rates Form304: the day to show; today when invalid.
struct RatesDayPreset
{
    QDate day;
    bool operator==(const RatesDayPreset &) const = default;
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

// The file finder's answer to its caller: the file chosen in `mode`, and for cheques and
// invoices whether the file's notes row was written.
struct ChosenFile
{
    QString mode;
    QString path;
    bool linked = false;
};

} // namespace zepo
