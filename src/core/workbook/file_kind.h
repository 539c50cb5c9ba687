// What a file opened as a workbook is, told by its first bytes, and why one that is no workbook
// this program reads is refused, in Turkish.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace zepo::workbook {

// As many bytes as the kind of a file is told by.
inline constexpr qint64 headBytes = 4096;

enum class FileKind {
    Compound, // an old binary workbook (Excel 5 to 2003)
    Zip, // an .xlsx package (an OpenDocument spreadsheet is Other)
    OlderExcel, // a bare BIFF2-4 stream: Excel 2.x, 3.0 or 4.0
    Other,
};
FileKind fileKind(const QByteArray &head);
// The record type of the BOF that starts an OlderExcel file.
uint16_t olderBofType(const QByteArray &head);

// The first bytes of the file at `path` (up to headBytes) and its size; errno when it could not
// be read (EISDIR for a folder), 0 when it was.
int readHead(const QString &path, QByteArray *head, qint64 *size);

// Why a file that is neither kind of workbook is not read, to follow "<file> okunamadı: ": what it
// looks like where that is easy to tell, and the way out. `head` is the file's first bytes (up to
// 4 KB), `size` its size.
QString notAWorkbook(const QByteArray &head, qint64 size);
// Why a zip package that is an OpenDocument spreadsheet is not read, to follow "<file> okunamadı: ":
// told by its `mimetype` entry (`mimetype`, wherever it stands and however it is packed) or, where
// it has none, by the media type its manifest gives the package as a whole; empty for any other.
QString openDocumentPackage(const QByteArray *mimetype, const QByteArray *manifest);
// Why an Excel 2.x, 3.0 or 4.0 workbook is not read, by the type of its first BOF record
// (0x0009, 0x0209, 0x0409; also used by the .xls reader when such a BOF starts the stream of a
// compound file).
QString olderExcel(uint16_t bofType);
// Why a file could not be opened for reading, in Turkish, from errno.
QString openFailure(int error);
// Why a file could not be written, in Turkish, from errno.
QString writeFailure(int error);

} // namespace zepo::workbook
