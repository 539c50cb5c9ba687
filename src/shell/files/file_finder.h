// The file finder's data side: its modes, the open-file dialog's steps and what it hands back.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QString>
#include <optional>

namespace zepo {
struct Session;
}

namespace zepo::shell {

// What the caller asked for.
enum class FileFinderMode {
    AccountDocument, // "CARİ_BELGE": the account card's document grid (Form2)
    StaffDocument, // "PERSONEL_BELGE": the staff card's document grid (Form22)
    VehicleDocument, // "ARAÇ_BELGE": the vehicle card's document grid (Form500)
    AccountEntry, // "CARİ_İŞLEM": the attachment box of the account transactions (Form1)
    AccountTransfers, // "CARİ_VİRMANLAR": the workbook of the quick voucher entry (Form320)
    StockCount, // "SAYIM": the workbook of the stock count (Form327)
    Invoice, // "FATURA": the image of an invoice (Form7)
    Cheques, // "ÇEKLER": the file of a cheque (Form50)
};

// The mode a caller's text names; nothing for a text that names none (the window then stays
// open with the path until it is closed).
std::optional<FileFinderMode> fileFinderModeOf(const QString &text);
QString fileFinderModeText(FileFinderMode mode);

// The note the caller writes under the window ("Sadece PDF, JPG Dosyalarını Görüntüler.").
QString fileFinderNote(FileFinderMode mode);

// How the chosen path reaches the caller.
enum class HandBack {
    DocumentGridCell, // column 6 ("Belge Veriyolu") of the current row of the caller's document grid
    CallerBox, // the caller's box: Form1's Text13, Form320's Text6
    CallerBoxThenImport, // Form327's Text8, then its import button Command10 runs again
    InvoiceNote, // linkInvoiceFile; then Form7's "Görüntü Aç" (CMgoster) turns light green
    ChequeNote, // linkChequeFile; then column 10 of Form50's row holds the path and column 9 "Var"
};
HandBack handBackOf(FileFinderMode mode);

// The open-file dialog: "Excel Dosyası Seç..." in every mode, a filter matching the note (all
// files as the second choice), and the folder it starts in: the last chosen file's folder,
// else the user's home folder.
QString fileDialogTitle();
QString fileDialogFilter(FileFinderMode mode);
QString fileDialogStartFolder();

// What the finder does with the dialog's file name once the dialog has closed: close without
// touching the caller (cancelled), wait (the same file as before), or apply the new file.
enum class DialogStep { Close, Wait, Apply };
DialogStep afterDialog(const QString &fileName, const QString &chosenFilePath);

// Remembers the folder of the chosen file for the next file dialog.
void rememberChosenFile(const QString &path);

// Who writes the notes rows and where: the shared database, the user's name and today.
struct NoteWriter
{
    Database shared;
    QString userName;
    QDate today;
};
NoteWriter noteWriterOf(const Session &session);

// The linked file of a cheque (by its record number; `dueDateText` as its row shows it) or of
// an invoice (record number, series and number): the earlier `aciklamalar` row of that kind and
// number is replaced, in one transaction. False with the reason (nothing changed) when the path
// is empty or the write failed.
bool linkChequeFile(const NoteWriter &writer, Money recordNo, const QString &dueDateText, const QString &path,
                    QString *error = nullptr);
bool linkInvoiceFile(const NoteWriter &writer, Money recordNo, const QString &series, const QString &number,
                     const QString &path, QString *error = nullptr);

} // namespace zepo::shell
