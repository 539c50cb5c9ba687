#include "shell/files/file_finder.h"

#include "core/document_notes.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/file_filters.h"
#include "core/services.h"

#include <QDir>
#include <QFileInfo>
#include <iterator>

using namespace Qt::StringLiterals;

namespace zepo::shell {

namespace {

struct ModeText
{
    FileFinderMode mode;
    const char16_t *text;
};

const ModeText kModes[] = {
    {FileFinderMode::AccountDocument, u"CARİ_BELGE"},
    {FileFinderMode::StaffDocument, u"PERSONEL_BELGE"},
    {FileFinderMode::VehicleDocument, u"ARAÇ_BELGE"},
    {FileFinderMode::AccountEntry, u"CARİ_İŞLEM"},
    {FileFinderMode::AccountTransfers, u"CARİ_VİRMANLAR"},
    {FileFinderMode::StockCount, u"SAYIM"},
    {FileFinderMode::Invoice, u"FATURA"},
    {FileFinderMode::Cheques, u"ÇEKLER"},
};

bool wantsWorkbook(FileFinderMode mode)
{
    return mode == FileFinderMode::AccountTransfers || mode == FileFinderMode::StockCount;
}

bool linkFile(const NoteWriter &w, const DocumentNoteKey &key, const QString &path, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (path.trimmed().isEmpty())
        return fail(u"Dosya Seçilmedi!"_s);
    if (const QString failed = DocumentNotes(w.shared, w.userName, w.today).replace(key, path);
        !failed.isEmpty())
        return fail(failed);
    return true;
}

} // namespace

std::optional<FileFinderMode> fileFinderModeOf(const QString &text)
{
    for (const ModeText &m : kModes)
        if (text == QStringView(m.text))
            return m.mode;
    return std::nullopt;
}

QString fileFinderModeText(FileFinderMode mode)
{
    for (const ModeText &m : kModes)
        if (m.mode == mode)
            return QString::fromUtf16(m.text);
    return {};
}

QString fileFinderNote(FileFinderMode mode)
{
    return wantsWorkbook(mode) ? u"Sadece XLS, XLSX Dosyalarını Görüntüler."_s
                               : u"Sadece PDF, JPG Dosyalarını Görüntüler."_s;
}

HandBack handBackOf(FileFinderMode mode)
{
    switch (mode) {
    case FileFinderMode::AccountDocument:
    case FileFinderMode::StaffDocument:
    case FileFinderMode::VehicleDocument:
        return HandBack::DocumentGridCell;
    case FileFinderMode::AccountEntry:
    case FileFinderMode::AccountTransfers:
        return HandBack::CallerBox;
    case FileFinderMode::StockCount:
        return HandBack::CallerBoxThenImport;
    case FileFinderMode::Invoice:
        return HandBack::InvoiceNote;
    case FileFinderMode::Cheques:
        return HandBack::ChequeNote;
    }
    return HandBack::CallerBox;
}

QString fileDialogTitle()
{
    return u"Excel Dosyası Seç..."_s;
}

QString fileDialogFilter(FileFinderMode mode)
{
    const QString all = u";;Tüm Dosyalar (*)"_s;
    return wantsWorkbook(mode) ? workbookFileFilter() + all
                               : u"PDF, JPG Dosyaları (*.pdf *.jpg *.jpeg)"_s + all;
}

QString fileDialogStartFolder()
{
    const QString last = handoffs().lastFileFolder;
    return last.isEmpty() ? QDir::homePath() : last;
}

DialogStep afterDialog(const QString &fileName, const QString &chosenFilePath)
{
    if (fileName.isEmpty())
        return DialogStep::Close;
    if (fileName == chosenFilePath)
        return DialogStep::Wait;
    return DialogStep::Apply;
}

void rememberChosenFile(const QString &path)
{
    if (!path.isEmpty())
        handoffs().lastFileFolder = QFileInfo(path).absolutePath();
}

NoteWriter noteWriterOf(const Session &session)
{
    return {session.sharedConnection, session.currentUserName, today()};
}

bool linkChequeFile(const NoteWriter &writer, Money recordNo, const QString &dueDateText, const QString &path,
                    QString *error)
{
    return linkFile(writer, DocumentNoteKey::cheque(recordNo, dueDateText), path, error);
}

bool linkInvoiceFile(const NoteWriter &writer, Money recordNo, const QString &series, const QString &number,
                     const QString &path, QString *error)
{
    return linkFile(writer, DocumentNoteKey::invoice(recordNo, series, number), path, error);
}

} // namespace zepo::shell
