// Searches of the logistics warehouse's movements: by driver, plate, container, damage or work
// order, and by customer; counted, summed and printed alike.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zepo {
class Database;
}

namespace zepo::logistics {

inline const QStringList analysisCriteria {QStringLiteral("ŞÖFÖR"), QStringLiteral("PLAKA"),
                                           QStringLiteral("KONTEYNER"), QStringLiteral("HASARLI İŞLER"),
                                           QStringLiteral("İŞ EMRİ NO")};
inline const QStringList firmMovementKinds {QStringLiteral("TÜM LİSTE"), QStringLiteral("GİRİŞLER"),
                                            QStringLiteral("ÇIKIŞLAR")};

struct AnalysisLine
{
    QDate date;
    Money workOrder;
    QDate workOrderDate;
    QString container, plate, driver, description;
    bool incoming = false; // "GİRİŞ"
    Money in, out; // the pallets, on the side of the movement's kind
};

struct AnalysisResult
{
    QList<AnalysisLine> lines;
    int ins = 0, outs = 0;
    Money inSum, outSum;
    QString error;
};

// The movements of the period meeting the criterion (one of analysisCriteria) with `value`;
// "İŞ EMRİ NO" takes the value as a number (0 when it is none), "HASARLI İŞLER" no value.
AnalysisResult MovementAnalysis(const Database &firm, const QString &criterion, const QString &value,
                                const QDate &from, const QDate &to);

// The movements of the period of one customer, of the kind (one of firmMovementKinds).
AnalysisResult FirmMovements(const Database &firm, const QString &customer, const QString &kind,
                             const QDate &from, const QDate &to);

// The report rows of the printed list, from the list's texts as shown; `heading` is the criterion
// and value, or the customer, as the report names them.
QList<QVariantMap> analysisPrintRows(const QList<QStringList> &shown, const QString &heading,
                                     const QDate &from, const QDate &to);

} // namespace zepo::logistics
