#include "maintenance/mass_delete.h"

#include "core/numbers/counters.h"
#include "core/db/database.h"
#include "core/db/server.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/money.h"
#include "core/recalc/balances.h"
#include "core/schema/catalog.h"
#include "core/user_log.h"
#include "core/wait_window.h"
#include "maintenance/confirm.h"
#include "postings/bank_ledger.h"
#include "postings/card_movements.h"
#include "postings/cash_book.h"
#include "postings/cheque_register.h"
#include "postings/ledger_journal.h"
#include "postings/stock_journal.h"

using namespace Qt::StringLiterals;

namespace zepo::maintenance {

namespace {

using A = AfterDelete;

const QString Page = u"AYARLAR"_s;
const QString Action = u"SİL"_s;

QVariant amount(int value)
{
    return QVariant::fromValue(Money::fromInt(value));
}

bool sharedHome(const QString &table)
{
    const schema::Table *t = schema::catalog().find(table.toLower());
    return t && t->home == schema::Home::Shared;
}

QString errorOf(const ExecResult &r)
{
    return r.ok ? QString() : r.error;
}

// One table emptied at its home; the money tables by their owners.
QString emptyTable(const QString &name, const Database &firm, const Database &shared, int decimals)
{
    const QString table = name.toLower();
    const Database &home = sharedHome(table) ? shared : firm;
    if (table == u"evraklar")
        return postings::LedgerJournal(home, decimals).emptyAll();
    if (table == u"kasa" || table == u"dolar" || table == u"euro")
        return postings::CashBook(home, decimals).emptyAll(table);
    if (table == u"bankahareket")
        return postings::BankLedger(home, decimals).emptyAll();
    if (table == u"cekler")
        return postings::ChequeRegister(home).emptyAll();
    if (table == u"evrakstok")
        return stock::StockJournal(home, decimals).emptyAll();
    if (table == u"masrafhareketi")
        return postings::emptyIncomeExpense(home);
    if (table == u"personelhareket")
        return postings::emptyStaffMovements(home);
    if (!schema::catalog().find(table))
        return u"Tablo tanımlı değil: "_s + table;
    return errorOf(home.exec(u"DELETE FROM "_s + home.dialect().quote(table)));
}

// The counters to their starts, or past the numbers the rows left keep: cards, trips and the
// registers a delete leaves.
QString countersBack(const Database &firm, const Database &shared, const QVariantMap &starts)
{
    const QList<Database> placesIn
        = firm.sameDatabase(shared) ? QList<Database> {shared} : QList {firm, shared};
    return errorOf(countersAtNumbersInUse(shared, starts, placesIn));
}

QString resetCounters(const Database &firm, const Database &shared)
{
    QVariantMap values;
    for (const char *c : {"mhkno", "ghkno", "gskno", "gokno", "kasakno", "cekkno", "bhkno", "takskno",
                          "maskno", "perkno", "d1kno", "d2kno", "d3kno"})
        values.insert(QString::fromLatin1(c), amount(0));
    const std::pair<const char *, QVariant> rest[]
        = {{"b1", u"A"_s},        {"b2", u"-"_s},           {"b3", u"-"_s},        {"ftkno", amount(1)},
           {"ftsonseri", u"A"_s}, {"ftsonsayi", amount(1)}, {"ftdkno", amount(1)}, {"fis", amount(1)}};
    for (const auto &[column, value] : rest)
        values.insert(QString::fromLatin1(column), value);
    return countersBack(firm, shared, values);
}

QString zeroStockCards(const Database &firm)
{
    QStringList sets;
    QVariantList params;
    for (const char *c :
         {"son alis fiyati", "ortalama alis fiyati", "toplam giran mik", "toplam cikan mik", "kalan mik",
          "toplam giren tut", "toplam cikan tut", "kalan tut", "ortalama satis"}) {
        sets << firm.dialect().quote(QString::fromLatin1(c)) + u" = ?"_s;
        params << amount(0);
    }
    return errorOf(firm.exec(u"UPDATE stok SET "_s + sets.join(u", "_s), params));
}

QString runStep(AfterDelete step, const Database &firm, const Database &shared, QStringList *unheld)
{
    QString error;
    bool ok = true;
    switch (step) {
    case A::ResetCounters:
        return resetCounters(firm, shared);
    case A::ZeroCashCounter:
        return countersBack(firm, shared, {{u"d1kno"_s, amount(0)}});
    case A::ZeroStockCards:
        return zeroStockCards(firm);
    case A::RecalcAll:
        ok = recalcAllBalancesIn(firm, shared, unheld, &error);
        break;
    case A::RecalcCustomers:
        ok = recalcCustomerBalances(shared, QString(), &error);
        break;
    case A::RecalcBanks:
        ok = recalcBankBalances(shared, &error);
        break;
    case A::RecalcStaff:
        ok = recalcStaffBalances(shared, &error);
        break;
    }
    return ok ? QString() : (error.isEmpty() ? u"İşlem tamamlanamadı."_s : error);
}

} // namespace

const QList<MassDelete> &movementDeletes()
{
    static const QList<MassDelete> entries {
        {u"Command1"_s,
         u"KASA"_s,
         u"TÜM KASA KAYITLARI SİLİNECEKTİR ONAYLIYOR MUSUNUZ"_s,
         {u"kasa"_s, u"dolar"_s, u"euro"_s},
         {A::ZeroCashCounter},
         u"BÜTÜN KASA HAREKETLERİNİ SİL "_s,
         u"KASA"_s},
        {u"Command2"_s,
         u"MÜŞTERİ"_s,
         u"TÜM CARİ HAREKETLERİ SİLİNECEKTİR ONAYLIYOR MUSUNUZ"_s,
         {u"EVRAKLAR"_s},
         {A::RecalcCustomers},
         u"BÜTÜN CARİ HAREKETLERİNİ SİL "_s,
         u"CARİ"_s},
        {u"Command3"_s,
         u"STOK"_s,
         u"TÜM STOK HAREKETLERİ SİLİNECEKTİR ONAYLIYOR MUSUNUZ"_s,
         {u"evrakstok"_s},
         {A::ZeroStockCards},
         u"BÜTÜN STOK HAREKETLERİNİ SİL "_s,
         u"STOK"_s},
        {u"Command4"_s,
         u"ÇEK - SENET"_s,
         u"TÜM ÇEK-SENET KAYITLARI SİLİNECEKTİR ONAYLIYOR MUSUNUZ"_s,
         {u"cekler"_s},
         {},
         {},
         {}},
        {u"Command5"_s,
         u"FATURA"_s,
         u"TÜM FATURALAR SİLİNECEKTİR ONAYLIYOR MUSUNUZ"_s,
         {u"datalar"_s, u"detay"_s},
         {},
         u"BÜTÜN FATURA HAREKETLERİNİ SİL "_s,
         u"FATURA"_s,
         true},
        {u"Command6"_s,
         u"İRSALİYE"_s,
         u"TÜM İRSALİYELER SİLİNECEKTİR ONAYLIYOR MUSUNUZ"_s,
         {u"irsdetay"_s, u"irsana"_s},
         {},
         u"BÜTÜN İRSALİYE HAREKETLERİNİ SİL "_s,
         u"İRSALİYE"_s,
         true},
        {u"Command7"_s,
         u"BANKA"_s,
         u"TÜM BANKA HAREKETLERİ SİLİNECEKTİR ONAYLIYOR MUSUNUZ"_s,
         {u"bankahareket"_s, u"kredi_cari"_s, u"kredi_taksitler"_s},
         {A::RecalcBanks},
         u"BÜTÜN BANKA HAREKETLERİNİ SİL "_s,
         u"BANKA"_s},
        {u"Command8"_s,
         u"ORTAK"_s,
         u"TÜM ORTAK HAREKETLERİ SİLİNECEKTİR ONAYLIYOR MUSUNUZ"_s,
         {u"orthar"_s},
         {},
         {},
         {}},
        {u"Command9"_s,
         u"PERSONEL"_s,
         u"TÜM PERSONEL HAREKETLERİ SİLİNECEKTİR ONAYLIYOR MUSUNUZ"_s,
         {u"personelhareket"_s},
         {A::RecalcStaff},
         u"BÜTÜN PERSONEL HAREKETLERİNİ SİL "_s,
         u"PERSONEL"_s},
        {u"Command10"_s,
         u"GELİR GİDER"_s,
         u"TÜM MASRAF HAREKETLERİ SİLİNECEKTİR ONAYLIYOR MUSUNUZ"_s,
         {u"masrafhareketi"_s},
         {},
         u"BÜTÜN GELİR GİDER HAREKETLERİNİ SİL "_s,
         u"GELİR-GİDER"_s},
        {u"Command11"_s,
         u"PETROL"_s,
         u"TÜM PETROL HAREKETLERİ SİLİNECEKTİR ONAYLIYOR MUSUNUZ"_s,
         {u"pkasa"_s, u"ozet"_s, u"satana"_s, u"satdetay"_s, u"totana"_s, u"totdetay"_s},
         {},
         u"BÜTÜN PETROL HAREKETLERİNİ SİL "_s,
         u"PETROL"_s},
        {u"Command12"_s,
         u"NAKLİYE / ARAÇ"_s,
         u"TÜM ARAÇ/OPERASYON HAREKETLERİ SİLİNECEKTİR ONAYLIYOR MUSUNUZ"_s,
         {u"arachareket"_s, u"arac_nakliye"_s, u"arac_operasyon"_s, u"arac_personel"_s},
         {},
         u"BÜTÜN ARAÇ HAREKETLERİNİ SİL "_s,
         u"ARAÇ"_s},
        {u"Command13"_s,
         u"TAMAMI"_s,
         u"TÜM HAREKET BİLGİLERİ SİLİNECEKTİR ONAYLIYOR MUSUNUZ ?"_s,
         {u"arachareket"_s,
          u"arac_nakliye"_s,
          u"arac_operasyon"_s,
          u"arac_personel"_s,
          u"bankahareket"_s,
          u"kredi_taksitler"_s,
          u"kredi_cari"_s,
          u"pkasa"_s,
          u"ozet"_s,
          u"satana"_s,
          u"satdetay"_s,
          u"totana"_s,
          u"totdetay"_s,
          u"puantaj"_s,
          u"cekler"_s,
          u"evraklar"_s,
          u"evrakstok"_s,
          u"kasa"_s,
          u"dolar"_s,
          u"euro"_s,
          u"masrafhareketi"_s,
          u"taksitler"_s,
          u"personelhareket"_s,
          u"personel_izinler"_s,
          u"rkasa"_s,
          u"datalar"_s,
          u"detay"_s,
          u"orthar"_s,
          u"sipana"_s,
          u"sipdetay"_s,
          u"irsdetay"_s,
          u"irsana"_s,
          u"barkasa"_s,
          u"barkod"_s,
          u"barozet"_s,
          u"taksitana"_s,
          u"taksit"_s},
         {A::ResetCounters, A::RecalcAll},
         u"BÜTÜN HAREKETLERİ SİL "_s,
         u"TÜMÜ"_s},
    };
    return entries;
}

const QList<MassDelete> &recordDeletes()
{
    static const QList<MassDelete> entries {
        {u"Command1"_s,
         u"KASA"_s,
         u"KASANIN TÜM KAYITLARI SİLİNECEKTİR ONAYLITOR MUSUNUZ"_s,
         {u"kasa"_s, u"DOLAR"_s, u"EURO"_s},
         {},
         u"BÜTÜN KASA HAREKETLERİNİ SİL "_s,
         u"KASA"_s},
        {u"Command2"_s,
         u"MÜŞTERİ"_s,
         u"TÜM MÜŞTERİ KAYITLARI SİLİNECEKTİR ONAYLITOR MUSUNUZ"_s,
         {u"evraklar"_s, u"musteri"_s},
         {},
         u"BÜTÜN CARİ KAYITLARI SİL "_s,
         u"CARİ"_s},
        {u"Command3"_s,
         u"STOK"_s,
         u"TÜM STOK KAYITLARI SİLİNECEKTİR ONAYLIYOR MUSUNUZ"_s,
         {u"evrakstok"_s, u"stok"_s},
         {},
         u"BÜTÜN STOK KARTLARINI SİL "_s,
         u"STOK"_s},
        {u"Command7"_s,
         u"BANKA"_s,
         u"TÜM BANKA KAYITLARI SİLİNECEKTİR ONAYLIYOR MUSUNUZ"_s,
         {u"bankahareket"_s, u"bankatanit"_s},
         {},
         u"BÜTÜN BANKA KARTLARINI SİL "_s,
         u"BANKA"_s},
        {u"Command8"_s,
         u"PERSONEL"_s,
         u"TÜM PERSONEL KAYITLARI SİLİNECEKTİR ONAYLIYOR MUSUNUZ"_s,
         {u"personelhareket"_s, u"personeltanit"_s},
         {},
         u"BÜTÜN PERSONEL KARTLARINI SİL "_s,
         u"PERSONEL"_s},
        {u"Command9"_s,
         u"GELİR GİDER"_s,
         u"TÜM GELİR-GİDER KAYITLARI SİLİNECEKTİR ONAYLIYOR MUSUNUZ"_s,
         {u"masrafhareketi"_s, u"masraflar"_s},
         {},
         u"BÜTÜN GELİR GİDER KARTLARINI SİL "_s,
         u"GEL.GİDER"_s},
        {u"Command10"_s,
         u"ORTAK"_s,
         u"TÜM ORTAK KAYITLARI SİLİNECEKTİR ONAYLITOR MUSUNUZ"_s,
         {u"orthar"_s, u"ortak"_s},
         {},
         u"BÜTÜN ORTAK KARTLARINI SİL "_s,
         u"ORTAK"_s},
        {u"Command13"_s,
         u"TAMAMI"_s,
         u"TÜM KAYITLARINIZ SİLİNECEKTİR ONAYLIYOR MUSUNUZ"_s,
         {u"bankahareket"_s, u"bankatanit"_s, u"cekler"_s, u"evraklar"_s, u"evrakstok"_s, u"kasa"_s,
          u"masrafhareketi"_s, u"masraflar"_s, u"musteri"_s, u"personelhareket"_s, u"personeltanit"_s,
          u"STOK"_s, u"datalar"_s, u"detay"_s, u"uretim"_s},
         {},
         u"BÜTÜN KARTLARI SİL "_s,
         u"TÜMÜ"_s},
    };
    return entries;
}

bool touchesSharedTables(const MassDelete &entry)
{
    for (const QString &t : entry.tables)
        if (sharedHome(t))
            return true;
    for (AfterDelete a : entry.after)
        if (a != A::ZeroStockCards)
            return true;
    return false;
}

QStringList firmsSharingTables(const Session &s, QString *error)
{
    const QString holder = s.sharedConnection.name();
    const Rows rows = s.masterConnection.rows(u"SELECT firkod, b2, sermaye FROM firma"_s);
    if (error)
        *error = rows.error;
    QStringList out;
    for (const Row &r : rows) {
        const QString code = r.value(0).toString().trimmed();
        if (code == s.firmCode)
            continue;
        const QString shared = r.value(1).toString();
        const bool hasShared = shared.size() > 3 && r.value(2).toString().contains(u'\\');
        if (firmDatabaseName(code) == holder || (hasShared && firmDatabaseName(shared) == holder))
            out << code;
    }
    return out;
}

bool refusedForSharedTables(const Session &session)
{
    QString error;
    const QStringList others = firmsSharingTables(session, &error);
    if (error.isEmpty() && others.isEmpty())
        return false;
    say(error.isEmpty() ? u"Ortak veritabanını başka firmalar da kullanıyor ("_s + others.join(u", "_s)
                + u"). Onların kayıtları da değişeceği için işlem yapılmadı."_s
                        : u"Firma listesi okunamadı! İşlem yapılmadı.\n"_s + error,
        Icon::Critical, u"UYARI"_s);
    return true;
}

QString emptyArea(const MassDelete &entry, const Database &firm, const Database &shared, int amountDecimals,
                  QStringList *unheld)
{
    // The counters are taken first, as a posting takes them: a delete that took rows before them
    // would wait for a posting that waits for it.
    if (entry.after.contains(A::ResetCounters) || entry.after.contains(A::ZeroCashCounter))
        if (QString e = takeCounters(shared); !e.isEmpty())
            return e;
    for (const QString &table : entry.tables)
        if (QString e = emptyTable(table, firm, shared, amountDecimals); !e.isEmpty())
            return e;
    for (AfterDelete step : entry.after)
        if (QString e = runStep(step, firm, shared, unheld); !e.isEmpty())
            return e;
    return {};
}

bool RunMassDelete(const Session &session, const MassDelete &entry)
{
    if (!ConfirmThreeTimes(entry.question))
        return false;
    if (touchesSharedTables(entry) && refusedForSharedTables(session))
        return false;
    QStringList unheld;
    QString error;
    {
        std::optional<WaitWindow> wait;
        if (!entry.saysOk)
            wait.emplace(u"SİLİNİYOR..."_s);
        error = postAcross(session.firmConnection, session.sharedConnection,
                           [&](const Database &firm, const Database &shared) {
                               return emptyArea(entry, firm, shared, session.amountDecimals, &unheld);
                           });
    }
    if (!error.isEmpty()) {
        say(u"Silme İşlemi Yapılamadı! Hiçbir Kayıt Silinmedi.\n"_s + error, Icon::Critical, u"HATA"_s);
        return false;
    }
    if (!entry.logText.isEmpty())
        WriteUserLog(session, Page, entry.logText, Action, amount(0), entry.logCode, amount(0));
    sayUnheldCards(unheld);
    if (entry.saysOk)
        say(u"OK"_s, Icon::None, QString());
    return true;
}

} // namespace zepo::maintenance
