#include "core/reports/code39.h"

#include <QPainter>

namespace zepo::reports {

namespace {

constexpr int kQuiet = 10;

// Bar, space, bar... of each character; '1' is a wide element.
struct Symbol
{
    char c;
    const char *elements;
};
constexpr Symbol kSymbols[] = {
    {'0', "000110100"}, {'1', "100100001"}, {'2', "001100001"}, {'3', "101100000"}, {'4', "000110001"},
    {'5', "100110000"}, {'6', "001110000"}, {'7', "000100101"}, {'8', "100100100"}, {'9', "001100100"},
    {'A', "100001001"}, {'B', "001001001"}, {'C', "101001000"}, {'D', "000011001"}, {'E', "100011000"},
    {'F', "001011000"}, {'G', "000001101"}, {'H', "100001100"}, {'I', "001001100"}, {'J', "000011100"},
    {'K', "100000011"}, {'L', "001000011"}, {'M', "101000010"}, {'N', "000010011"}, {'O', "100010010"},
    {'P', "001010010"}, {'Q', "000000111"}, {'R', "100000110"}, {'S', "001000110"}, {'T', "000010110"},
    {'U', "110000001"}, {'V', "011000001"}, {'W', "111000000"}, {'X', "010010001"}, {'Y', "110010000"},
    {'Z', "011010000"}, {'-', "010000101"}, {'.', "110000100"}, {' ', "011000100"}, {'$', "010101000"},
    {'/', "010100010"}, {'+', "010001010"}, {'%', "000101010"}, {'*', "010010100"},
};

const char *elementsOf(QChar c)
{
    for (const Symbol &s : kSymbols)
        if (c == QLatin1Char(s.c))
            return s.elements;
    return nullptr;
}

} // namespace

QList<int> code39Widths(const QString &text)
{
    if (text.size() < 2 || !text.startsWith(u'*') || !text.endsWith(u'*')
        || text.mid(1, text.size() - 2).contains(u'*'))
        return {};
    QList<int> widths;
    widths.reserve(text.size() * 10);
    for (const QChar c : text) {
        const char *elements = elementsOf(c);
        if (!elements)
            return {};
        if (!widths.isEmpty())
            widths << 1;
        for (int i = 0; i < 9; ++i)
            widths << (elements[i] == '1' ? 3 : 1);
    }
    return widths;
}

QImage code39Image(const QString &text, int unit, int height)
{
    const QList<int> widths = code39Widths(text);
    if (widths.isEmpty())
        return {};
    int units = 2 * kQuiet;
    for (int w : widths)
        units += w;
    QImage image(units * unit, height, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter p(&image);
    int x = kQuiet * unit;
    for (qsizetype i = 0; i < widths.size(); ++i) {
        // Even places are bars; the gaps between characters fall on odd places too.
        if (i % 2 == 0)
            p.fillRect(x, 0, widths[i] * unit, height, Qt::black);
        x += widths[i] * unit;
    }
    return image;
}

QString readCode39(const QImage &image)
{
    if (image.isNull())
        return {};
    const int y = image.height() / 2;
    QList<int> runs;
    bool dark = false;
    int length = 0;
    for (int x = 0; x < image.width(); ++x) {
        const bool d = qGray(image.pixel(x, y)) < 128;
        if (d == dark) {
            ++length;
            continue;
        }
        if (length > 0 && (dark || !runs.isEmpty()))
            runs << length;
        dark = d;
        length = 1;
    }
    if (dark)
        runs << length;
    if (runs.isEmpty())
        return {};
    const int narrow = *std::min_element(runs.cbegin(), runs.cend());
    QString out;
    for (qsizetype at = 0; at + 9 <= runs.size(); at += 10) {
        QByteArray elements;
        for (int i = 0; i < 9; ++i)
            elements += runs[at + i] > 2 * narrow ? '1' : '0';
        const auto symbol = std::find_if(std::begin(kSymbols), std::end(kSymbols),
                                         [&](const Symbol &s) { return elements == s.elements; });
        if (symbol == std::end(kSymbols))
            return {};
        out += QLatin1Char(symbol->c);
    }
    return out;
}

} // namespace zepo::reports
