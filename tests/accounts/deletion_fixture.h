// The entry screen's databases (a separate shared one, or one for both) with what the
// deletion also reads: invoices, installments, expense cards and the SMS scenarios.
#pragma once

#include "../accounts/entry_fixture.h"
#include "accounts/statement/ledger_row_deletion.h"

#include <QSet>

namespace zepo::test {

class DeletionDatabases : public EntryDatabases
{
public:
    explicit DeletionDatabases(bool separateShared)
        : EntryDatabases(separateShared)
    {
        for (const char *t : {"datalar", "taksitler", "masraflar", "sms_senaryolar"})
            EXPECT_TRUE(schema::ensureTable(firm(), schema::table(QString::fromLatin1(t)))) << t;
    }

    // A user with every right, the period closed at the end of 2024, SMS sent to `sent`.
    DeletionSession deletion(QList<std::pair<QString, QString>> *sent = nullptr) const
    {
        DeletionSession s;
        s.firm = firm();
        s.shared = shared();
        s.rightAccountScreen = s.rightDelete = s.rightEdit = 1;
        s.firmCode = QStringLiteral("F01");
        s.userCode = QStringLiteral("ali");
        s.closedPeriodDate = QDate(2024, 12, 31);
        s.amountDecimals = 2;
        s.now = QDateTime(QDate(2025, 6, 15), QTime(10, 30));
        s.sendSms = [sent](const QString &numbers, const QString &text) {
            if (sent)
                sent->append({numbers, text});
        };
        return s;
    }

    // The ledger row `code` of `account` as the statement shows it.
    LedgerRowSelection selection(const QString &account, const QString &code) const
    {
        const QList<QVariantMap> found
            = sharedRows(QStringLiteral("evraklar"), QStringLiteral("WHERE musterikodu = ? AND belge = ?"),
                         {account, code});
        EXPECT_EQ(found.size(), 1) << code.toStdString();
        const QVariantMap r = found.value(0);
        LedgerRowSelection s;
        s.id = r.value(QStringLiteral("id")).toLongLong();
        s.date = r.value(QStringLiteral("tarih")).toDate();
        s.description = r.value(QStringLiteral("stokismi")).toString();
        s.quantity = money(r.value(QStringLiteral("miktar")));
        s.debit = money(r.value(QStringLiteral("borc")));
        s.credit = money(r.value(QStringLiteral("alacak")));
        s.amount = money(r.value(QStringLiteral("tutar")));
        s.code = code;
        s.due = r.value(QStringLiteral("vadetarihi")).toDate();
        s.posting = money(r.value(QStringLiteral("kayitno")));
        s.invoiceKey = money(r.value(QStringLiteral("fatura_kno")));
        return s;
    }
    StatementScreen screen(const QString &account,
                           const QString &title = QStringLiteral("ALFA TİCARET")) const
    {
        StatementScreen s;
        s.account = account;
        s.firmTitle = title;
        s.currencyMark = QStringLiteral("TL");
        s.accountLoaded = true;
        s.gridRows = 4;
        return s;
    }
    int count(const Database &db, const QString &table, const QString &where = {},
              const QVariantList &params = {}) const
    {
        const Scalar n = db.scalar(QStringLiteral("SELECT count(*) FROM %1 %2").arg(table, where), params);
        EXPECT_TRUE(n.ok()) << n.error.toStdString();
        return n.toInt();
    }
    QStringList everything() const
    {
        QStringList out = snapshot();
        for (const char *t : {"taksitler", "datalar"}) {
            const Rows all
                = firm().rows(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QString::fromLatin1(t)));
            for (const Row &r : all) {
                QStringList cells;
                for (const QVariant &v : r)
                    cells << v.toString();
                out << QString::fromLatin1(t) + cells.join(QLatin1Char('|'));
            }
        }
        return out;
    }
};

} // namespace zepo::test
