// The background every screen takes.
#pragma once

class QWidget;

namespace zepo {

struct Session;

// A screen's background from the session's formBackColor: that colour, or the picture
// resimler/form.jpg.
void applyFormBackColor(QWidget *screen, const Session &session);

} // namespace zepo
