// Files attached to cards and documents (scans of invoices, cheques, account papers) opened with
// the desktop's program for their kind. Only an existing regular file of a kind named in the
// settings is handed over, never a program, a script or an address.
#pragma once

#include <QString>
#include <QStringList>

namespace zepo {

// `Belge_Uzantilari` of section "Ayar" of ayar.ini, comma-separated; pdf, jpg, jpeg and png when
// the key is missing or empty.
QStringList openableFileKinds();

// Why the file may not be opened: "Bu Dosya Türü Açılamaz!" (a kind not listed, an address),
// "Dosya Bulunamadı!" (no such regular file); empty when it may.
QString attachedFileRefusal(const QString &path);

// Opens the file; what to say instead when it may not or the desktop could not, empty once it
// is open.
QString openAttachedFile(const QString &path);

} // namespace zepo
