// The firms an analysis across firms reads: those the user may enter, marked by hand or by the
// year their code ends with, each opened on its own database in the order they are marked.
#pragma once

#include "core/db/database.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zepo::analysis {

struct AnalysisFirm
{
    QString code; // firkod
    QString name; // firisim
    QString label; // sehir: what the reports call the firm
};

struct FirmList
{
    QList<AnalysisFirm> firms;
    QString error;
};

// The master's firms in its order, but hidden ones ("G", or no kind at all) and those the user
// may not enter by the login's rules.
FirmList AnalysisFirms(const Database &master, const QString &userName, bool firmAccessByUserName);

// Which firms a year marks: those whose code ends with it, exactly.
QList<bool> marksOfYear(const QList<AnalysisFirm> &firms, const QString &year);

// The period's default start: the first day of the month of the day 27 days before `today`.
QDate defaultPeriodStart(const QDate &today);

// The most firms one report reads.
constexpr int MaxAnalysisFirms = 30;

// One open database per marked firm, in marking order; closed with the set.
class FirmSet
{
public:
    struct Slot
    {
        AnalysisFirm firm;
        Database db;
    };

    FirmSet() = default;
    ~FirmSet();
    FirmSet(FirmSet &&) = default;
    FirmSet &operator=(FirmSet &&other);
    FirmSet(const FirmSet &) = delete;
    FirmSet &operator=(const FirmSet &) = delete;

    // Opens `firms` on `server` (at most MaxAnalysisFirms); a firm whose database does not open
    // leaves the set empty and `error` naming it.
    static FirmSet open(const ServerSpec &server, const QList<AnalysisFirm> &firms, QString *error);
    void close();
    const QList<Slot> &opened() const { return m_slots; }

private:
    QList<Slot> m_slots;
};

} // namespace zepo::analysis
