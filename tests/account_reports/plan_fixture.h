// A firm database and a separate shared one holding every source of the payment plans: term
// rows of the ledger, papers, instalment sales, loan instalments and planned items, around
// 15 June 2025, with rows that are no plan item beside them.
#pragma once

#include "core/db/params.h"
#include "core/login_state.h"
#include "rows.h"
#include "screen_driver.h"
#include "support.h"

#include <gtest/gtest.h>

namespace zepo::test {

inline const QDate PlanToday(2025, 6, 15);

class PlanDatabases
{
public:
    PlanDatabases()
    {
        using namespace Qt::StringLiterals;
        Session &s = session();
        s.firmConnection = firm.db();
        s.sharedConnection = shared.db();
        s.masterConnection = shared.db();
        s.amountDecimals = 2;
        s.rightMovements = s.rightDelete = s.rightReports = 1;
        s.firmLocked = 0;
        s.screenScale = 1.0;

        insertRow(shared.db(), u"musteri"_s, {{u"musterino"_s, u"M1"_s}, {u"firmaismi"_s, u"MÜŞTERİ A"_s}});
        term(u"M1"_s, u"ÇIKAN"_s, "30", QDate(1989, 12, 31), "0", 13); // settled, before 1990
        term(u"M2"_s, u"GİREN"_s, "40", QDate(2025, 6, 10), "0", 12); // settled payment
        term(u"M1"_s, u"ÇIKAN"_s, "100", QDate(2025, 6, 20), "-1", 11);
        // Due on the day it was written, at another time: no term. A money row is none either.
        insertRow(shared.db(), u"evraklar"_s,
                  {{u"kayit"_s, u"1"_s},
                   {u"islem"_s, u"ÇIKAN"_s},
                   {u"tutar"_s, money("8")},
                   {u"transfer"_s, money("-1")},
                   {u"tarih"_s, QDateTime(QDate(2025, 6, 3), QTime(9, 0))},
                   {u"vadetarihi"_s, QDateTime(QDate(2025, 6, 3), QTime(17, 0))}});
        insertRow(shared.db(), u"evraklar"_s,
                  {{u"kayit"_s, u"2"_s},
                   {u"islem"_s, u"ÇIKAN"_s},
                   {u"tutar"_s, money("6")},
                   {u"transfer"_s, money("-1")},
                   {u"tarih"_s, at(QDate(2025, 5, 1))},
                   {u"vadetarihi"_s, at(QDate(2025, 6, 4))}});

        paper(u"GİREN"_s, u"M1"_s, u"C-77"_s, "500", QDate(2025, 7, 1), "-1");
        paper(u"ÇIKAN"_s, u"YOK"_s, u"C-78"_s, "300", QDate(2025, 6, 1), "-1"); // given: a payment
        paper(u"GİREN"_s, u"M1"_s, u"C-90"_s, "90", QDate(2025, 6, 5), "0"); // cashed

        instalment("100", "60", "40", QDate(1990, 1, 1), 41); // partly paid
        instalment("100", "0", "100", QDate(2025, 6, 3), 42); // paid

        insertRow(shared.db(), u"kredi_cari"_s, {{u"bankaismi"_s, u"HALK"_s}, {u"aciklama"_s, u"KOBİ"_s}});
        const QVariant loan = shared.db().rows(u"SELECT id FROM kredi_cari"_s).first().value(0);
        loanInstalment(loan, 1, "1000", "0", QDate(2025, 4, 14)); // two months overdue
        loanInstalment(loan, 2, "1000", "1000", QDate(2025, 4, 10)); // paid
        loanInstalment(loan, 3, "1000", "250", QDate(2025, 6, 14)); // partly paid

        planned(u"TAHSİLAT"_s, u"PLAN GELİR"_s, u"Gider"_s, "80", QDate(2025, 6, 13), 31);
        planned(u"ÖDEME"_s, u"ÖDENMİŞ KİRA"_s, u"0"_s, "25", QDate(2025, 6, 12), 33);
        planned(u"ÖDEME"_s, u"TARİHSİZ"_s, u"Gider"_s, "5", QDate(), 34);
        // An expense movement under a planned item's number is no planned item.
        insertRow(firm.db(), u"masrafhareketi"_s,
                  {{u"masrafkodu"_s, u"M9"_s},
                   {u"masrafismi"_s, u"ELEKTRİK"_s},
                   {u"grubu"_s, u"Gider"_s},
                   {u"tutari"_s, money("45")},
                   {u"kayitno"_s, money("31")},
                   {u"tarih"_s, at(QDate(2025, 6, 13))}});
    }

    static QDateTime at(const QDate &d) { return QDateTime(d, QTime()); }

    void term(const QString &account, const QString &side, const char *amount, const QDate &due,
              const char *transfer, int record, const QString &text = QStringLiteral("VADELİ"))
    {
        using namespace Qt::StringLiterals;
        insertRow(shared.db(), u"evraklar"_s,
                  {{u"kayit"_s, u"1"_s},
                   {u"musterikodu"_s, account},
                   {u"islem"_s, side},
                   {u"fad"_s, u"ALFA"_s},
                   {u"stokismi"_s, text},
                   {u"tutar"_s, money(amount)},
                   {u"transfer"_s, money(transfer)},
                   {u"kayitno"_s, money(QByteArray::number(record).constData())},
                   {u"tarih"_s, at(QDate(1989, 1, 1))},
                   {u"vadetarihi"_s, at(due)}});
    }
    void paper(const QString &side, const QString &account, const QString &no, const char *amount,
               const QDate &due, const char *transfer)
    {
        using namespace Qt::StringLiterals;
        insertRow(shared.db(), u"cekler"_s,
                  {{u"islem"_s, side},
                   {u"musterino"_s, account},
                   {u"cek no"_s, no},
                   {u"banka"_s, u"ZİRAAT"_s},
                   {u"ilk borclu"_s, u"VELİ"_s},
                   {u"tutar"_s, money(amount)},
                   {u"transfer"_s, money(transfer)},
                   {u"kayitno"_s, money("21")},
                   {u"vadetarihi"_s, at(due)}});
    }
    void instalment(const char *whole, const char *left, const char *paid, const QDate &due, int record)
    {
        using namespace Qt::StringLiterals;
        insertRow(firm.db(), u"taksitler"_s,
                  {{u"ad"_s, u"AYŞE"_s},
                   {u"urunler"_s, u"TV"_s},
                   {u"toptut"_s, money(whole)},
                   {u"kalan"_s, money(left)},
                   {u"odenen"_s, money(paid)},
                   {u"kno"_s, money(QByteArray::number(record).constData())},
                   {u"tarih"_s, at(due)}});
    }
    void loanInstalment(const QVariant &loan, int no, const char *amount, const char *paid, const QDate &due)
    {
        using namespace Qt::StringLiterals;
        insertRow(shared.db(), u"kredi_taksitler"_s,
                  {{u"kredi_id"_s, loan},
                   {u"taksitno"_s, no},
                   {u"tutar"_s, money(amount)},
                   {u"odenen"_s, money(paid)},
                   {u"vade_tarihi"_s, at(due)}});
    }
    void planned(const QString &name, const QString &text, const QString &group, const char *amount,
                 const QDate &due, int record)
    {
        using namespace Qt::StringLiterals;
        insertRow(firm.db(), u"masrafhareketi"_s,
                  {{u"masrafkodu"_s, u"0"_s},
                   {u"masrafismi"_s, name},
                   {u"aciklama"_s, text},
                   {u"grubu"_s, group},
                   {u"tutari"_s, money(amount)},
                   {u"kayitno"_s, money(QByteArray::number(record).constData())},
                   {u"tarih"_s, due.isValid() ? QVariant(at(due)) : QVariant()}});
    }

    ProcessStateScope state;
    FreshDatabase firm {Contents::Firm}, shared {Contents::Firm};
};

} // namespace zepo::test
