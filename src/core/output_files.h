// Files the program writes for the user (PDFs, filled workbooks): where they go, and how the
// user learns of them.
#pragma once

#include <QString>

namespace zepo {

// The "ciktilar" folder of the program folder, beside the templates.
QString outputFolder();
// `fileName` in the output folder, the folder made when missing; empty, with the reason in
// `error`, when the folder cannot be made.
QString outputPath(const QString &fileName, QString *error = nullptr);
// `baseName` + "-yyyyMMdd-HHmmss" + `suffix` in the output folder, with "-2", "-3"... for a name
// already taken, so an earlier file (perhaps still open in its viewer) is never written over.
QString newOutputPath(const QString &baseName, const QString &suffix, QString *error = nullptr);

// Opens a file written for the user with the desktop's program for it and says where the file
// is ("Dosya Kaydedildi: ..."); when no program could be started the message says so, naming
// the file. False in that case.
bool showSavedFile(const QString &path);

} // namespace zepo
