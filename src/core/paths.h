// Program folder, system folder and the workstation files that live in them.
#pragma once

#include <QString>

namespace zepo {

// VESKO_HOME, else ~/vesko.
QString programDir();
// VESKO_SYSTEM_DIR, else /etc/vesko (the folder of the server-name file).
QString systemDir();

// A file of the program folder, found whatever the letter case of its name;
// a missing file resolves to the name as given.
QString programFile(const QString &name);
QString systemFile(const QString &name);
// Resolves a relative path under `dir` segment by segment, blind to letter case.
QString resolveCaseInsensitive(const QString &dir, const QString &relative);

// The files the workstation keeps.
QString settingsIni(); // ayar.ini
QString optionsIni(); // secenekler.ini
QString columnWidthsIni(); // sutunlar.ini
QString posTerminalMarker(); // poskasa.cfg
QString firmAccessMarker(); // backup.cfg
QString fallbackServerFile(); // bserver.cfg
QString fallbackPasswordFile(); // pass.cfg
QString serverNameFile(); // secure32.dll in the system folder
QString localServersFile(); // SIFRE.sqlite
QString reportDatabaseFile(); // RAPORLAR.sqlite
QString loginPicture(); // resimler/acilis.jpg

} // namespace zepo
