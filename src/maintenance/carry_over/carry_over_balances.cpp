#include "maintenance/carry_over/carry_over_balances.h"

#include "core/numbers/counters.h"
#include "core/db/params.h"
#include "core/money.h"
#include "core/posting_no.h"
#include "core/recalc/balances.h"
#include "postings/bank_ledger.h"
#include "postings/card_movements.h"
#include "postings/cash_book.h"
#include "postings/cheque_register.h"
#include "postings/depot_journal.h"
#include "postings/ledger_journal.h"
#include "postings/stock_journal.h"

#include <QDateTime>
#include <QHash>

using namespace Qt::StringLiterals;

namespace zepo::maintenance {

namespace {

const QString Carried = u"DEVREDEN BAKİYE"_s;
const QString OpeningOperation = u"Devir Bakiye"_s;
// A carried account balance at or within this, either way, gets no opening row.
const Money SmallBalance = Money::fromUnits(Money::Scale / 10);

QVariant amount(Money m)
{
    return moneyParam(m);
}

Money absolute(Money m)
{
    return m < Money() ? -m : m;
}

class Carrier
{
public:
    Carrier(const Database &db, const CarryOverRequest &q)
        : m_db(db)
        , m_q(q)
        , m_d(db.dialect())
    {
    }

    QString run()
    {
        using S = CarryOverStep;
        const std::pair<S, QString (Carrier::*)()> steps[] = {
            {S::Recalculate, &Carrier::recalculate},
            {S::Warehouses, &Carrier::warehouses},
            {S::Banks, &Carrier::banks},
            {S::Accounts, &Carrier::accounts},
            {S::Partners, &Carrier::partners},
            {S::Stock, &Carrier::stock},
            {S::CashSums, &Carrier::cashSums},
            {S::FirstPurge, &Carrier::firstPurge},
            {S::CashRows, &Carrier::cashRows},
            {S::Staff, &Carrier::staff},
            {S::SecondPurge, &Carrier::secondPurge},
            {S::Counters, &Carrier::counters},
            {S::ThirdPurge, &Carrier::thirdPurge},
            {S::FourthPurge, &Carrier::fourthPurge},
            {S::Resum, &Carrier::resum},
        };
        for (const auto &[step, work] : steps) {
            if (m_q.beforeStep) {
                if (QString e = m_q.beforeStep(step); !e.isEmpty())
                    return e;
            }
            if (QString e = (this->*work)(); !e.isEmpty())
                return carryOverStepName(step) + u": "_s + e;
        }
        return {};
    }

private:
    PostingNo next()
    {
        m_n = m_n.next();
        return m_n;
    }
    QString text(Money m) const { return m.format(m_q.amountDecimals); }
    QVariant dayAfter() const { return dayParam(m_q.date.addDays(1)); }
    QString exec(const QString &sql, const QVariantList &params = {}) const
    {
        return m_db.exec(sql, params).error;
    }

    QString recalculate()
    {
        // The balances carried are those of the copy's own movements, not totals it may hold
        // stale.
        QString e;
        recalcAllBalances(m_db, nullptr, &e);
        return e;
    }

    // The latest priced purchase of every item on or before the carry-over day.
    QString readPurchasePrices()
    {
        const Rows r = m_db.rows(
            u"SELECT stokkodu, fiyati FROM (SELECT stokkodu, fiyati, ROW_NUMBER() OVER (PARTITION BY "
            u"stokkodu ORDER BY tarih DESC, id DESC) AS r FROM evrakstok WHERE girencikan = ? AND fiyati > 0 "
            u"AND tarih < ?) x WHERE r = 1"_s,
            {u"GİREN"_s, dayAfter()});
        for (const Row &row : r)
            m_prices.insert(row.value(0).toString(), ToMoney(row.value(1)));
        return r.error;
    }

    QString warehouses()
    {
        if (QString e = readPurchasePrices(); !e.isEmpty())
            return e;
        const QString letter = m_d.left(u"belge"_s, u"1"_s);
        const QString in = u"CASE WHEN "_s + letter + u" = ? THEN bakiye END"_s;
        const QString out = u"CASE WHEN "_s + letter + u" = ? THEN bakiye END"_s;
        const Rows r = m_db.rows(
            u"SELECT bankakodu, sube, "_s + m_d.sumMoney(in) + u", "_s + m_d.sumMoney(out)
                + u", MAX(CASE WHEN "_s + letter + u" = ? THEN bankaadi END), SUM(CASE WHEN "_s + letter
                + u" = ? THEN 1 ELSE 0 END) FROM depohareket WHERE bankakodu IS NOT NULL AND "
                  u"sube IS NOT NULL GROUP BY bankakodu, sube ORDER BY bankakodu, sube"_s,
            {u"Ç"_s, u"G"_s, u"G"_s, u"Ç"_s});
        if (!r.ok())
            return r.error;
        stock::DepotJournal journal(m_db, m_q.amountDecimals);
        if (QString e = journal.emptyAll(); !e.isEmpty())
            return e;
        for (const Row &row : r) {
            // Only items that something came into.
            if (row.value(5).toLongLong() == 0)
                continue;
            const Money q = ToMoney(row.value(2)) - ToMoney(row.value(3));
            if (q <= Money())
                continue;
            const QString w = row.value(0).toString(), s = row.value(1).toString();
            const Money p = m_prices.value(s);
            const PostingNo n = next();
            stock::DepotRow line;
            line.warehouseCode = w;
            line.warehouseName = row.value(4).toString();
            line.stockCode = s;
            line.date = QDateTime(m_q.date, QTime(0, 0));
            line.documentNo = u"-"_s;
            line.description = u"Devir"_s;
            line.code = u"Ç-%1-0-%1-%2"_s.arg(n.text(), w);
            line.quantity = q;
            line.price = p;
            line.amountIn = p * q;
            line.carried = p * q;
            line.postingNo = n.value();
            line.mirrorNo = n.value();
            if (QString e = journal.add(line); !e.isEmpty())
                return e;
        }
        return {};
    }

    QString banks()
    {
        const Rows r = m_db.rows(u"SELECT bankakodu, bankaadi, sube, bakiye FROM bankatanit ORDER BY id"_s);
        if (!r.ok())
            return r.error;
        postings::BankLedger ledger(m_db, m_q.amountDecimals);
        if (QString e = ledger.emptyAll(); !e.isEmpty())
            return e;
        for (const Row &row : r) {
            const Money b = ToMoney(row.value(3)).rounded(m_q.amountDecimals);
            // A balance that rounds to nothing carries nothing.
            if (b.isZero())
                continue;
            const bool in = b > Money();
            const PostingNo n = next();
            postings::BankRow line;
            line.date = m_q.date;
            line.slipNumber = u"0"_s;
            line.text = Carried;
            line.direction = in ? MovementDirection::Giren : MovementDirection::Cikan;
            line.amount = absolute(b);
            line.settled = in ? b : Money();
            line.code = u"%1-0-0-%2-%3"_s.arg(in ? u"Ç"_s : u"G"_s, n.text(), row.value(0).toString());
            line.operation = OpeningOperation;
            line.bankCode = row.value(0).toString();
            line.bankName = row.value(1).toString();
            line.office = row.value(2).toString();
            line.amountText = text(b);
            line.posting = n;
            if (QString e = ledger.add(line); !e.isEmpty())
                return e;
        }
        return {};
    }

    QString accounts()
    {
        const Rows r = m_db.rows(
            u"SELECT musterino, firmaismi, adsoyad, sube, b1, bakiye FROM musteri WHERE bakiye <> 0 ORDER BY id"_s);
        if (!r.ok())
            return r.error;
        postings::LedgerJournal journal(m_db, m_q.amountDecimals);
        if (QString e = journal.emptyAll(); !e.isEmpty())
            return e;
        for (const Row &row : r) {
            const Money b = ToMoney(row.value(5)).rounded(2);
            if (absolute(b) <= SmallBalance)
                continue;
            const bool debit = b > Money();
            const QString code = row.value(0).toString();
            const PostingNo n = next();
            postings::LedgerRow line;
            line.accountCode = code;
            line.title = row.value(1).toString();
            line.contactName = row.value(2).toString();
            line.date = m_q.date;
            line.slipNumber = u"0"_s;
            line.direction = debit ? MovementDirection::Cikan : MovementDirection::Giren;
            line.amount = absolute(b);
            line.code = u"%1-NK-%2-0-0-%3-0-0-0"_s.arg(debit ? u"Ç"_s : u"G"_s, n.text(), code);
            line.posting = n;
            line.rowClass = u"2"_s;
            line.text = Carried;
            line.currency = row.value(3).toString();
            line.branch = row.value(4).toString();
            line.project = u"0"_s;
            line.amountText = text(line.amount);
            line.rate = Money::fromInt(1);
            line.withholds = true;
            if (QString e = journal.add(line); !e.isEmpty())
                return e;
        }
        return {};
    }

    QString partners()
    {
        const Rows r = m_db.rows(u"SELECT kod, ad, bakiye FROM ortak ORDER BY kod"_s);
        if (!r.ok())
            return r.error;
        if (QString e = exec(u"DELETE FROM orthar"_s); !e.isEmpty())
            return e;
        for (const Row &row : r) {
            const Money b = ToMoney(row.value(2));
            if (b.isZero())
                continue;
            const bool debit = b > Money();
            const PostingNo n = next();
            const ExecResult w = m_db.insertRow(
                u"orthar"_s,
                QVariantMap {{u"kod"_s, row.value(0)},
                             {u"ad"_s, row.value(1)},
                             {u"fis"_s, u"0"_s},
                             {u"tarih"_s, dayParam(m_q.date)},
                             {u"ack"_s, Carried},
                             {u"tutar"_s, amount(absolute(b))},
                             {u"islem"_s, debit ? u"ÇIKAN"_s : u"GİREN"_s},
                             {u"borc"_s, amount(debit ? b : Money())},
                             {u"alacak"_s, amount(debit ? Money() : -b)},
                             {u"belge"_s, u"%1-%2-0-0-0"_s.arg(debit ? u"Ç"_s : u"G"_s, n.text())},
                             {u"kno"_s, n.bound()}},
                Fit::CutTexts);
            if (!w.ok)
                return w.error;
        }
        return {};
    }

    QString stock()
    {
        const Rows r = m_db.rows(
            u"SELECT stokkodu, stokismi, \"kalan mik\", \"son alis fiyati\" FROM stok WHERE \"kalan mik\" > 0 ORDER BY id"_s);
        if (!r.ok())
            return r.error;
        stock::StockJournal journal(m_db, m_q.amountDecimals);
        if (QString e = journal.emptyAll(); !e.isEmpty())
            return e;
        for (const Row &row : r) {
            const QString code = row.value(0).toString();
            const auto found = m_prices.constFind(code);
            const Money f = found != m_prices.cend() ? *found : ToMoney(row.value(3));
            const Money m = ToMoney(row.value(2));
            const PostingNo n = next();
            stock::StockRow line;
            line.stockCode = code;
            line.stockName = row.value(1).toString();
            line.direction = stock::Direction::In;
            line.quantity = m;
            line.price = absolute(f);
            line.value = absolute(f * m);
            line.date = QDateTime(m_q.date, QTime(0, 0));
            line.documentNo = u"0"_s;
            line.description = u"DEVREDEN STOK"_s;
            line.code = stock::StockRowCode::opening(n.value(), code);
            line.postingNo = n.value();
            if (QString e = journal.write(line); !e.isEmpty())
                return e;
            // The card's own columns; its totals follow its one row at the end.
            if (QString e
                = exec(u"UPDATE stok SET \"son alis fiyati\" = ?, barkod3 = ?, depo = ?, iskonto = ?, "
                       u"\"ortalama satis\" = ? WHERE stokkodu = ?"_s,
                       {amount(f), u"TL"_s, u"0"_s, amount(Money()), amount(Money()), code});
                !e.isEmpty())
                return e;
        }
        return {};
    }

    QString cashSums()
    {
        for (const QString &book : {u"kasa"_s, u"dolar"_s, u"euro"_s}) {
            const Rows r = m_db.rows(u"SELECT "_s + m_d.sumMoney(u"giren"_s) + u", "_s
                                     + m_d.sumMoney(u"cikan"_s) + u" FROM "_s + book);
            if (!r.ok())
                return r.error;
            m_cash << (r.isEmpty() ? Money() : ToMoney(r.first().value(0)) - ToMoney(r.first().value(1)));
        }
        return {};
    }

    QString firstPurge()
    {
        if (QString e = postings::emptyStaffMovements(m_db); !e.isEmpty())
            return e;
        // Closed cheques and those due before the fourth year back go; open ones stay.
        if (QString e
            = postings::ChequeRegister(m_db).removeClosedAndLongDue(QDate(m_q.date.year() - 4, 1, 1));
            !e.isEmpty())
            return e;
        postings::CashBook cash(m_db, m_q.amountDecimals);
        for (const QString &book : {u"kasa"_s, u"euro"_s, u"dolar"_s})
            if (QString e = cash.emptyAll(book); !e.isEmpty())
                return e;
        const std::pair<QString, QVariantList> statements[] = {
            // Income and expense movements after the day stay.
            {u"DELETE FROM masrafhareketi WHERE tarih < ?"_s, {dayAfter()}},
            {u"DELETE FROM puantaj"_s, {}},
            {u"DELETE FROM taksitler WHERE kalan = 0"_s, {}},
            {u"DELETE FROM taksit"_s, {}},
            {u"DELETE FROM taksitana"_s, {}},
            {u"DELETE FROM pkasa"_s, {}},
            {u"DELETE FROM ozet"_s, {}},
            {u"DELETE FROM satana"_s, {}},
            {u"DELETE FROM satdetay"_s, {}},
            {u"DELETE FROM totana"_s, {}},
            {u"DELETE FROM totdetay"_s, {}},
            {u"DELETE FROM rkasa"_s, {}},
        };
        for (const auto &[sql, params] : statements)
            if (QString e = exec(sql, params); !e.isEmpty())
                return e;
        return {};
    }

    QString cashRows()
    {
        struct Book
        {
            QString table, text;
        };
        const Book books[] = {{u"kasa"_s, u"DEVREDEN TL KASA"_s},
                              {u"dolar"_s, u"DEVREDEN USD KASA"_s},
                              {u"euro"_s, u"DEVREDEN EURO KASA"_s}};
        postings::CashBook cash(m_db, m_q.amountDecimals);
        const QDateTime now = QDateTime::currentDateTime();
        for (int i = 0; i < 3; ++i) {
            // Every book uses a number, a row or not.
            const PostingNo n = next();
            const Money c = m_cash.value(i);
            if (c.isZero())
                continue;
            postings::CashRow row;
            row.book = books[i].table;
            row.direction = c > Money() ? MovementDirection::Giren : MovementDirection::Cikan;
            row.amount = absolute(c);
            row.zeroText = u"0"_s;
            row.balanceText = u"0"_s;
            row.slipNumber = u"-"_s;
            row.text = books[i].text;
            row.operation = OpeningOperation;
            row.branch = u"MERKEZ"_s;
            row.date = m_q.date;
            row.time = now;
            row.moneyRow = n;
            row.source = u"KASA"_s;
            if (QString e = cash.add(row); !e.isEmpty())
                return e;
        }
        return {};
    }

    QString staff()
    {
        const Rows r = m_db.rows(u"SELECT kod, ad, grup, bakiye FROM personeltanit ORDER BY id"_s);
        if (!r.ok())
            return r.error;
        for (const Row &row : r) {
            const Money b = ToMoney(row.value(3));
            if (b.isZero())
                continue;
            const bool debit = b > Money();
            const QString code = row.value(0).toString();
            const PostingNo n = next();
            postings::StaffRow line;
            line.staffCode = code;
            line.staffName = row.value(1).toString();
            line.branch = row.value(2).toString();
            line.date = m_q.date;
            line.slipNumber = u"0"_s;
            line.operation = debit ? u"ÖDEME"_s : u"TAHSİLAT"_s;
            line.text = Carried;
            line.amount = absolute(b);
            line.amountText = text(line.amount);
            line.posting = n;
            line.code = u"%1-%2-0-0-%3"_s.arg(debit ? u"Ç"_s : u"G"_s, n.text(), code);
            line.bankCode.clear();
            line.credit = !debit;
            line.resumCard = false;
            if (QString e = postings::staffWrite(line).run(m_db); !e.isEmpty())
                return e;
        }
        return {};
    }

    QString secondPurge()
    {
        for (const QString &t : {u"detay"_s, u"datalar"_s, u"irsdetay"_s, u"irsana"_s})
            if (QString e = exec(u"DELETE FROM "_s + t); !e.isEmpty())
                return e;
        return {};
    }

    QString counters()
    {
        QVariantMap values {{u"mhkno"_s, amount(m_n.asMoney() + Money::fromInt(2))}};
        for (const char *c :
             {"ghkno", "gskno", "gokno", "kasakno", "bhkno", "takskno", "maskno", "perkno", "d2kno", "d3kno"})
            values.insert(QString::fromLatin1(c), amount(Money()));
        // The new period keeps cards, trips, cheques, installments and later rows: no counter goes behind
        // their numbers.
        return countersAtNumbersInUse(m_db, values, {m_db}).error;
    }

    QString thirdPurge()
    {
        for (const QString &t : {u"barkod"_s, u"barkasa"_s, u"barozet"_s})
            if (QString e = exec(u"DELETE FROM "_s + t); !e.isEmpty())
                return e;
        return {};
    }

    QString fourthPurge()
    {
        // Each on its own: a table this database lacks is passed over.
        const std::pair<QString, QVariantList> statements[] = {
            {u"DELETE FROM yazarkasa"_s, {}},
            {u"DELETE FROM arac_nakliye"_s, {}},
            {u"DELETE FROM arac_operasyon"_s, {}},
            {u"DELETE FROM arac_personel"_s, {}},
            {u"DELETE FROM arachareket"_s, {}},
            {u"DELETE FROM entegrator_fatura"_s, {}},
            {u"DELETE FROM defter WHERE tarih < ?"_s, {dayParam(m_q.date)}},
            {u"DELETE FROM ajanda WHERE durum <> 0"_s, {}},
            {u"DELETE FROM aciklamalar WHERE islem = ? OR islem = ?"_s, {u"FATURA"_s, u"CARİ İŞLEM"_s}},
        };
        for (const auto &[sql, params] : statements) {
            const QString table = sql.section(u' ', 2, 2);
            if (!m_d.tableExists(m_db, table))
                continue;
            transact(m_db, [&] { return exec(sql, params); });
        }
        return {};
    }

    QString resum()
    {
        // Every card now equals the rows written for it; one without an opening row holds 0.
        QString e;
        recalcAllBalances(m_db, nullptr, &e);
        return e;
    }

    const Database &m_db;
    const CarryOverRequest &m_q;
    const Dialect &m_d;
    PostingNo m_n;
    QHash<QString, Money> m_prices;
    QList<Money> m_cash;
};

} // namespace

QString carryOverStepName(CarryOverStep step)
{
    switch (step) {
    case CarryOverStep::Recalculate:
        return u"Bakiyeler hesaplanıyor"_s;
    case CarryOverStep::Warehouses:
        return u"Depo devirleri"_s;
    case CarryOverStep::Banks:
        return u"Banka devirleri"_s;
    case CarryOverStep::Accounts:
        return u"Cari devirleri"_s;
    case CarryOverStep::Partners:
        return u"Ortak devirleri"_s;
    case CarryOverStep::Stock:
        return u"Stok devirleri"_s;
    case CarryOverStep::CashSums:
        return u"Kasa toplamları"_s;
    case CarryOverStep::FirstPurge:
        return u"Hareketler siliniyor"_s;
    case CarryOverStep::CashRows:
        return u"Kasa devirleri"_s;
    case CarryOverStep::Staff:
        return u"Personel devirleri"_s;
    case CarryOverStep::SecondPurge:
        return u"Faturalar siliniyor"_s;
    case CarryOverStep::Counters:
        return u"Sayaçlar"_s;
    case CarryOverStep::ThirdPurge:
        return u"Satış günleri siliniyor"_s;
    case CarryOverStep::FourthPurge:
        return u"Diğer hareketler siliniyor"_s;
    case CarryOverStep::Resum:
        return u"Kart toplamları"_s;
    }
    return {};
}

QString CarryOverBalances(const Database &db, const CarryOverRequest &request)
{
    if (!db.isOpen())
        return u"Yeni firmanın veritabanı açık değil."_s;
    if (!request.date.isValid())
        return u"Devir tarihi geçersiz."_s;
    // The closed period's rows stay in the old firm's database and the copy is shrunk next, so
    // overwriting every page they free, as SQLite may be built to do, would only cost time.
    if (db.engine() == Engine::SQLite)
        db.exec(u"PRAGMA secure_delete = OFF"_s);
    return transact(db, [&] {
        // The counters first, as every posting takes them, so that the carry-over and a posting beside it
        // never hold what the other waits for.
        if (db.dialect().tableExists(db, u"kno"_s))
            if (QString e = takeCounters(db); !e.isEmpty())
                return e;
        return Carrier(db, request).run();
    });
}

} // namespace zepo::maintenance
