// A firm database and a separate shared database with the tables the period analysis reads, and
// the rows a test writes into them.
#pragma once

#include "analysis/period_analysis.h"
#include "analysis/period_prints.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/db/params.h"
#include "core/login_state.h"
#include "core/schema/catalog.h"
#include "rows.h"
#include "support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace zepo::test {

// An amount as written ("1.3333").
inline Money m(const char *text)
{
    return *Money::parse(QString::fromLatin1(text));
}

// The period of the fixtures (June 2025), a day before it and a day in it.
inline const QDate S(2025, 6, 1), E(2025, 6, 30), May(2025, 5, 10), June(2025, 6, 15);

class AnalysisDatabases
{
public:
    AnalysisDatabases()
    {
        for (const char *t : {"evrakstok", "stok", "masrafhareketi", "satdetay", "tabanca", "totdetay",
                              "orthar", "detay", "arachareket", "arac", "masraflar"})
            EXPECT_TRUE(schema::ensureTable(firm(), schema::table(QString::fromLatin1(t)))) << t;
        for (const char *t : {"evraklar", "musteri", "kasa", "bankahareket", "bankatanit", "cekler",
                              "personelhareket", "kredi_taksitler", "kredi_cari", "personeltanit"})
            EXPECT_TRUE(schema::ensureTable(shared(), schema::table(QString::fromLatin1(t)))) << t;
    }
    const Database &firm() const { return m_firm.db(); }
    const Database &shared() const { return m_shared.db(); }

    analysis::PeriodWork work(const QString &branch = QStringLiteral("-")) const
    {
        return {firm(), shared(), branch, 2};
    }
    // The session of the screens under test: these databases, the head office, a real scale.
    Session &useInSession() const
    {
        Session &s = session();
        s.firmConnection = firm();
        s.sharedConnection = shared();
        s.masterConnection = firm();
        s.screenScale = 1.0;
        s.firmBranch = QStringLiteral("-");
        return s;
    }

    void card(const QString &code, const QString &name, const QString &group1 = QStringLiteral("-")) const
    {
        write(firm(), QStringLiteral("stok"),
              {{QStringLiteral("stokkodu"), code},
               {QStringLiteral("stokismi"), name},
               {QStringLiteral("grubu1"), group1},
               {QStringLiteral("grubu2"), QStringLiteral("G2-") + name}});
    }
    void stock(const QString &code, const QDate &day, const QString &kind, const char *quantity,
               const char *amount, const char *price = "0") const
    {
        write(firm(), QStringLiteral("evrakstok"),
              {{QStringLiteral("stokkodu"), code},
               {QStringLiteral("tarih"), day},
               {QStringLiteral("girencikan"), kind},
               {QStringLiteral("adet"), money(quantity)},
               {QStringLiteral("tutari"), money(amount)},
               {QStringLiteral("fiyati"), money(price)}});
    }
    void bought(const QString &code, const QDate &day, const char *quantity, const char *amount,
                const char *price) const
    {
        stock(code, day, QStringLiteral("GİREN"), quantity, amount, price);
    }
    void sold(const QString &code, const QDate &day, const char *quantity, const char *amount) const
    {
        stock(code, day, QStringLiteral("ÇIKAN"), quantity, amount);
    }
    void entry(const QString &code, const QString &group, const QDate &day, const char *amount,
               const QString &voucher = QStringLiteral("M-1")) const
    {
        write(firm(), QStringLiteral("masrafhareketi"),
              {{QStringLiteral("masrafkodu"), code},
               {QStringLiteral("grubu"), group},
               {QStringLiteral("tarih"), day},
               {QStringLiteral("tutari"), money(amount)},
               {QStringLiteral("fisno"), voucher}});
    }
    // Days written as the program writes them: their midnight.
    void write(const Database &db, const QString &table, QVariantMap row) const
    {
        for (QVariant &v : row)
            if (v.typeId() == QMetaType::QDate)
                v = dayParam(v.toDate());
        insertRow(db, table, row);
    }

private:
    ProgramDir m_home;
    mutable FreshDatabase m_firm;
    mutable FreshDatabase m_shared;
};

// Fills the print's tables, renders `report` on them and finds each of `texts`; the PDF is written
// too, and kept in $ZEPO_SHOTS when it is set.
inline void expectPrinted(const QString &report, const analysis::PrintTables &tables,
                          const QStringList &texts)
{
    SCOPED_TRACE(report.toStdString());
    ASSERT_TRUE(tables.error.isEmpty()) << tables.error.toStdString();
    QString error;
    ASSERT_TRUE(reports::fillReportTables(tables.tables, &error)) << error.toStdString();
    QStringList names;
    for (const auto &[n, rows] : tables.tables)
        names << n;
    const auto doc = reports::renderReport(QStringLiteral("FİRMA"), report, names, &error);
    ASSERT_TRUE(doc) << error.toStdString();
    for (const QString &text : texts)
        EXPECT_TRUE(doc->plainText().contains(text)) << text.toStdString();
    const bool kept = !qEnvironmentVariableIsEmpty("ZEPO_SHOTS");
    const QString pdf = (kept ? QDir(qEnvironmentVariable("ZEPO_SHOTS")) : QDir::temp())
                            .filePath(report + QStringLiteral(".pdf"));
    EXPECT_TRUE(reports::WriteReportPdf(QStringLiteral("FİRMA"), report, names, pdf));
    if (!kept)
        QFile::remove(pdf);
}

} // namespace zepo::test
