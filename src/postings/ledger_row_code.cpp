#include "postings/ledger_row_code.h"

namespace zepo {

const DirectionColumns &columnsOf(MovementDirection direction)
{
    static const DirectionColumns giren {QStringLiteral("GİREN"),
                                         QStringLiteral("G"),
                                         QStringLiteral("alacak"),
                                         QStringLiteral("giren"),
                                         QStringLiteral("yatan"),
                                         QStringLiteral("Cari Tahsilat"),
                                         -1};
    static const DirectionColumns cikan {QStringLiteral("ÇIKAN"),
                                         QStringLiteral("Ç"),
                                         QStringLiteral("borc"),
                                         QStringLiteral("cikan"),
                                         QStringLiteral("cekilen"),
                                         QStringLiteral("Cari Ödeme"),
                                         1};
    return direction == MovementDirection::Giren ? giren : cikan;
}

MovementDirection opposite(MovementDirection direction)
{
    return direction == MovementDirection::Giren ? MovementDirection::Cikan : MovementDirection::Giren;
}

bool directionFromText(const QString &text, MovementDirection *direction)
{
    for (MovementDirection d : {MovementDirection::Giren, MovementDirection::Cikan}) {
        if (text == columnsOf(d).text) {
            *direction = d;
            return true;
        }
    }
    return false;
}

LedgerRowCode LedgerRowCode::make(const std::array<LedgerCodeField, FieldCount> &fields)
{
    LedgerRowCode code;
    QStringList texts;
    for (int i = 0; i < FieldCount; ++i) {
        if (fields[i].text.contains(QLatin1Char('-'))) {
            code.error = QStringLiteral("Belge kodunun %1. alanında \"-\" olamaz: %2")
                             .arg(i + 1)
                             .arg(fields[i].text);
            return code;
        }
        texts << fields[i].text;
    }
    code.text = texts.join(QLatin1Char('-'));
    return code;
}

QStringList SplitLedgerCode(const QString &code, int count)
{
    constexpr int lastPosition = 150;
    QStringList fields;
    for (int i = 0; i < count; ++i)
        fields << QString();
    if (count <= 0)
        return fields;
    qsizetype p = 0; // index of the next character
    for (int i = 0; i < count - 1; ++i) {
        if (p > code.size())
            return fields; // the code ended at the field before
        const qsizetype dash = code.indexOf(QLatin1Char('-'), p);
        const qsizetype end = dash < 0 ? code.size() : dash;
        if (end > lastPosition)
            return fields;
        fields[i] = code.mid(p, end - p);
        p = end + 1;
    }
    if (p <= code.size())
        fields[count - 1] = code.mid(p);
    return fields;
}

} // namespace zepo
