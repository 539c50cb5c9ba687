// The background every screen takes.
#pragma once

class QWidget;

namespace zepo {

// A screen's background from formBackColor: that colour, or the picture resimler/form.jpg.
void applyFormBackColor(QWidget *screen);

} // namespace zepo
