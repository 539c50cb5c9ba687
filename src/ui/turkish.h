// The program speaks Turkish whatever the machine's locale.
#pragma once

namespace zepo {

// Makes Turkish the default locale (calendars and date boxes: "Aralık", "Pzt") and loads Qt's
// own Turkish texts ("Tamam", "İptal", "Evet", "Hayır") from the system's Qt translations.
// Once per process; false when the translations are not installed (the texts stay English).
bool useTurkish();

} // namespace zepo
