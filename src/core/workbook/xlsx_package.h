// The zip package of an .xlsx: read whole and checked, written back part by part.
#pragma once

#include "core/workbook/xlsx_parts.h"
#include "core/workbook/xlsx_xml.h"

#include <QString>

namespace zepo::xlsx {

// Every entry of the package at `path`, each read whole and checked against its check sum; false
// with the reason ("<file> okunamadı: ...") when the package is not sound: an entry damaged,
// too large, or named twice, which would leave it to the reader which of the two it takes. Given
// `leftOut`, an entry damaged or past the bound of what a package may unpack to is left out and
// the first such named there, for the caller to say what it is.
struct LeftOut
{
    std::string part;
    bool damaged = false; // else too large
};
bool readPackage(const QString &path, Parts *entries, QString *error, LeftOut *leftOut = nullptr);
enum class Sealed { No, Read, Refused };
// An .xlsx encrypted in a compound file, as Excel writes one whose structure alone is locked: read
// as readPackage() reads a package when Excel's default password opens it; Refused with the
// reason when the file or the package it opens is damaged; No when the file holds no such
// package, or another password or an encryption this reader does not know keeps it, for the old
// workbooks' reader to read or refuse as before.
Sealed readEncryptedPackage(const QString &path, Parts *entries, QString *error, LeftOut *leftOut = nullptr);
// Writes the entries as a zip package at `path`, replacing what is there.
bool writePackage(const QString &path, const Parts &entries, QString *error);

enum class PartRead { Read, Missing, Damaged, TooLarge, TooDeep, TooManyAttributes, Stopped };
class PartReader;
// Reads a part whose root must be `root` in one pass through `reader`; Stopped when the reader
// stopped it, with a reason of its own. The part is first held to an estimate of what a reader
// keeping something of every element would hold, but where `estimated` is false: a reader that
// bounds what it holds itself.
PartRead readPart(const Parts &parts, const std::string &name, Tag root, PartReader &reader,
                  bool estimated = true);
// Why a part could not be read ("<file> okunamadı: ..."), naming the sheet where it is one;
// empty when it was.
QString partError(PartRead read, const QString &file, const std::string &name, const QString &sheet = {});

} // namespace zepo::xlsx
