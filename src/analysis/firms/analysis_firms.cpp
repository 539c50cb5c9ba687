#include "analysis/firms/analysis_firms.h"

#include "core/db/refusals.h"
#include "core/db/server.h"
#include "core/firm_access.h"
#include "core/schema/creation.h"

using namespace Qt::StringLiterals;

namespace zepo::analysis {

FirmList AnalysisFirms(const Database &master, const QString &userName, bool firmAccessByUserName)
{
    FirmList out;
    const Rows rows = master.rows(u"SELECT firkod, firisim, sehir, girissif FROM firma"_s);
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    for (const Row &r : rows) {
        const QVariant kind = r.value(3);
        // "A" main, "G" hidden, "AG" both, "0" neither; a hidden firm shows only as a main one.
        if (kind.isNull() || kind.toString() == u"G")
            continue;
        const QString code = r.value(0).toString();
        if (!userMayEnterFirmKind(userName, kind.toString().startsWith(u'A'))
            || !firmAllowedByName(userName, code, firmAccessByUserName))
            continue;
        out.firms << AnalysisFirm {code, r.value(1).toString(), r.value(2).toString()};
    }
    return out;
}

QList<bool> marksOfYear(const QList<AnalysisFirm> &firms, const QString &year)
{
    QList<bool> marks;
    marks.reserve(firms.size());
    for (const AnalysisFirm &f : firms)
        marks << (f.code.right(4) == year);
    return marks;
}

QDate defaultPeriodStart(const QDate &today)
{
    const QDate back = today.addDays(-27);
    return QDate(back.year(), back.month(), 1);
}

FirmSet::~FirmSet()
{
    close();
}

FirmSet &FirmSet::operator=(FirmSet &&other)
{
    if (this != &other) {
        close();
        m_slots = std::move(other.m_slots);
        other.m_slots.clear();
    }
    return *this;
}

FirmSet FirmSet::open(const ServerSpec &server, const QList<AnalysisFirm> &firms, QString *error)
{
    FirmSet set;
    if (firms.size() > MaxAnalysisFirms) {
        if (error)
            *error = u"En Fazla %1 Firma Seçilebilir!"_s.arg(MaxAnalysisFirms);
        return set;
    }
    for (const AnalysisFirm &f : firms) {
        Refusal why;
        Database db
            = isValidFirmCode(f.code) ? Database::open(server, firmDatabaseName(f.code), &why) : Database();
        if (!db.isOpen()) {
            // The reason names the database, never the login it was opened with.
            if (error)
                *error = u"%1 (%2) Firmasının Veritabanı Açılamadı!"_s.arg(f.code, f.name)
                    + (why.byServer() ? u'\n' + why.text : QString());
            set.close();
            return set;
        }
        set.m_slots << Slot {f, std::move(db)};
    }
    return set;
}

void FirmSet::close()
{
    for (Slot &s : m_slots)
        s.db.close();
    m_slots.clear();
}

} // namespace zepo::analysis
