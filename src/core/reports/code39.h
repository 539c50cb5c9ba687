// Code 39 barcodes drawn by the program, so a label scans whatever fonts the machine has.
#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace zepo::reports {

// The widths of the bars and spaces of `text` in narrow units (1 narrow, 3 wide), bar first,
// one narrow space between characters. `text` carries its own start and stop "*"; empty when
// it does not, or holds a character Code 39 has no bars for (small letters, "*" inside, "İ").
QList<int> code39Widths(const QString &text);

// The barcode with a quiet zone of ten narrow units on either side, `unit` pixels to the
// narrow unit; a null image when code39Widths() is empty.
QImage code39Image(const QString &text, int unit = 3, int height = 90);

// The text an image drawn by code39Image() reads back as (tests); empty when it reads nothing.
QString readCode39(const QImage &image);

} // namespace zepo::reports
