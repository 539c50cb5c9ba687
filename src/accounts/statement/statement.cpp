#include "accounts/statement/statement.h"

#include "core/db/params.h"
#include "core/login_state.h"
#include "core/recalc/balances.h"
#include "core/routines.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <unordered_set>

namespace zepo {

namespace {

const QString outgoing = QStringLiteral("ÇIKAN"); // a debit of the account
const QString incoming = QStringLiteral("GİREN"); // a credit
const QString carryOverMark = QStringLiteral("VRD");
const QString cardNotes = QStringLiteral("CARİ KART");
const QString invoiceText = QStringLiteral("FATURA");
const QString purchase = QStringLiteral("ALIŞ");
const QString sale = QStringLiteral("SATIŞ");

std::optional<Money> optionalMoney(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return ToMoney(v);
}

// As optionalMoney of the cell's value.
std::optional<Money> optionalMoney(const RowCells &row, int i)
{
    if (row.isNull(i))
        return std::nullopt;
    return row.moneyOrZero(i);
}

QString text(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// The texts of a column that repeat down a ledger (currencies, P.Kodu, stock codes and names),
// kept once each: a statement of many rows then holds few strings. A column of mostly unique
// texts fills the pool and is taken as it comes from there on.
class TextPool
{
public:
    QString operator()(const RowCells &row, int i)
    {
        if (m_full)
            return row.text(i);
        if (row.isNull(i))
            return {};
        QString scratch;
        const QStringView s = row.view(i, &scratch);
        const auto found = m_texts.find(s);
        if (found != m_texts.cend())
            return *found;
        m_full = m_texts.size() >= 4096;
        return *m_texts.insert(s.toString()).first;
    }

private:
    // Looked up by the characters the engine hands: a text seen before makes no string.
    struct Hash
    {
        using is_transparent = void;
        size_t operator()(QStringView s) const { return qHash(s); }
    };
    std::unordered_set<QString, Hash, std::equal_to<>> m_texts;
    bool m_full = false;
};

// A ledger's debit and credit totals taken while its rows are read, each value as SQLite's exact
// money sum takes it (a text that is no number counts as 0): the same totals without a second
// pass over the ledger. Unheld once a value or a total is beyond what that sum holds.
class LedgerSums
{
public:
    void add(const QVariant &debit, const QVariant &credit)
    {
        take(debit, m_debit);
        take(credit, m_credit);
    }
    // The two totals, or nothing when the engine's sum would refuse them.
    std::optional<std::pair<Money, Money>> totals(qint64 limit) const
    {
        const auto held = [limit](__int128 units) { return units <= limit && units >= -limit; };
        if (m_unheld || !held(m_debit) || !held(m_credit))
            return std::nullopt;
        return std::pair(Money::fromUnits(qint64(m_debit)), Money::fromUnits(qint64(m_credit)));
    }

private:
    void take(const QVariant &v, __int128 &sum)
    {
        if (v.isNull())
            return;
        switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int: {
            const __int128 units = __int128(v.toLongLong()) * Money::Scale;
            if (units > std::numeric_limits<qint64>::max() || units < std::numeric_limits<qint64>::min())
                m_unheld = true;
            else
                sum += units;
            break;
        }
        case QMetaType::Double:
            if (const auto m = Money::fromDouble(v.toDouble()))
                sum += m->units();
            else
                m_unheld = true;
            break;
        case QMetaType::QString:
            if (const auto m = Money::parse(v.toString()))
                sum += m->units();
            break;
        default:
            break;
        }
    }

    __int128 m_debit = 0;
    __int128 m_credit = 0;
    bool m_unheld = false;
};

// An ISO day ("2024-03-01..."), or nullopt for a text of another shape.
std::optional<QDate> isoDay(QStringView s)
{
    const auto digits = [&s](int from, int count) {
        int n = 0;
        for (int i = from; i < from + count; ++i) {
            const char16_t c = s[i].unicode();
            if (c < u'0' || c > u'9')
                return -1;
            n = n * 10 + (c - u'0');
        }
        return n;
    };
    if (s.size() >= 10 && s[4] == u'-' && s[7] == u'-') {
        const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
        if (y >= 0 && m >= 0 && d >= 0)
            return QDate(y, m, d);
    }
    return std::nullopt;
}

// A date as either engine gives it; SQLite's ISO text is read without building a string.
QDate day(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString)
        if (const std::optional<QDate> d = isoDay(*static_cast<const QString *>(v.constData())))
            return *d;
    return dateOf(v);
}

QDate day(const RowCells &row, int i)
{
    QString scratch;
    if (row.isText(i))
        if (const std::optional<QDate> d = isoDay(row.view(i, &scratch)))
            return *d;
    return dateOf(row.value(i));
}

// Which rows a listing keeps: row-code prefixes per mode and an amount condition.
enum class Condition { None, Credit, Debit, NoCashRow };
struct Listing
{
    QStringList detailed;
    QStringList summary;
    Condition condition;
};

const Listing &listingOf(StatementListing kind)
{
    static const QStringList collections {QStringLiteral("G-NK"), QStringLiteral("G-ÇK")};
    static const QStringList payments {QStringLiteral("Ç-NK"), QStringLiteral("Ç-ÇK")};
    static const QStringList purchases {QStringLiteral("A-ST"), QStringLiteral("G-ST")};
    static const QStringList sales {QStringLiteral("S-ST"), QStringLiteral("Ç-ST")};
    static const QStringList invoices {QStringLiteral("A-ST"), QStringLiteral("S-ST")};
    static const QStringList noCash {QStringLiteral("G-NK"), QStringLiteral("Ç-NK")};
    static const std::array<Listing, 9> listings {{
        {{}, {}, Condition::None},
        {collections, collections, Condition::Credit},
        {payments, payments, Condition::Debit},
        {collections + payments, collections + payments, Condition::None},
        {purchases, purchases + QStringList {QStringLiteral("G-GG")}, Condition::Credit},
        {sales, sales + QStringList {QStringLiteral("Ç-GG")}, Condition::Debit},
        {purchases + sales, purchases + sales + QStringList {QStringLiteral("G-GG"), QStringLiteral("Ç-GG")},
         Condition::None},
        {invoices, invoices + QStringList {QStringLiteral("A-GG")}, Condition::None},
        {noCash, noCash, Condition::NoCashRow},
    }};
    return listings[std::size_t(kind)];
}

// The invoices a summary adds: none, all of the account's, or one kind.
std::optional<QString> invoicesOf(StatementListing kind, bool *any)
{
    switch (kind) {
    case StatementListing::All:
    case StatementListing::PurchasesAndSales:
    case StatementListing::Invoices:
        *any = true;
        return std::nullopt;
    case StatementListing::Purchases:
        *any = true;
        return purchase;
    case StatementListing::Sales:
        *any = true;
        return sale;
    default:
        *any = false;
        return std::nullopt;
    }
}

// The ledger rows of an invoice are shown as the invoice's one row in the summary.
bool coveredByInvoice(QStringView prefix, const std::optional<Money> &invoiceKey)
{
    return prefix == QLatin1String("A-GG") || prefix == QLatin1String("S-ST")
        || prefix == QLatin1String("A-ST") || invoiceKey.value_or(Money()) > Money();
}

// The columns of the ledger query, in the order read below.
enum Ledger {
    Kur,
    Fisno2,
    Faturano,
    B1,
    B2,
    Stokkodu,
    Tarih,
    Fisno,
    Stokismi,
    Iskonto,
    Kdv,
    Vadetarihi,
    Fiyati,
    Miktar,
    Belge,
    Islem,
    Tutar,
    Kayitno,
    Pbirim,
    Nevi2,
    Borc,
    Alacak,
    Kasakayitno,
    FaturaKno,
    Nevi1,
    Id
};
const QString ledgerColumns = QStringLiteral(
    "kur, fisno2, faturano, b1, b2, stokkodu, tarih, fisno, stokismi, iskonto, kdv, vadetarihi, fiyati, "
    "miktar, belge, islem, tutar, kayitno, pbirim, nevi2, borc, alacak, kasakayitno, fatura_kno, nevi1, id");

QString slipText(StatementSlipField field, const RowCells &q)
{
    const auto one = [&q] { return q.text(Fisno); };
    const auto two = [&q] { return q.text(Fisno2); };
    const auto invoiceNo = [&q] { return q.text(Faturano); };
    const QChar dash = u'-';
    switch (field) {
    case StatementSlipField::Slip1:
        return one();
    case StatementSlipField::Slip2:
        return two();
    case StatementSlipField::InvoiceNo:
        return invoiceNo();
    case StatementSlipField::Slip1Slip2:
        return one() + dash + two();
    case StatementSlipField::Slip1InvoiceNo:
        return one() + dash + invoiceNo();
    case StatementSlipField::Slip1Slip2InvoiceNo:
        return one() + dash + two() + dash + invoiceNo();
    }
    return one();
}

// A P.Kodu is worth showing unless it is the cash mark or zero.
bool usableProjectCode(const QString &code)
{
    return !code.isEmpty() && code != QStringLiteral("NAKİT") && code != QLatin1String("0");
}

QString descriptionText(StatementDescriptionField field, const QString &slip2, const QString &description,
                        const QString &project)
{
    const QString dash = QStringLiteral("-");
    switch (field) {
    case StatementDescriptionField::Description:
        return description;
    case StatementDescriptionField::DescriptionProject:
        return usableProjectCode(project) ? description + dash + project : description;
    case StatementDescriptionField::Slip2Description:
        return slip2 + dash + description;
    case StatementDescriptionField::Slip2DescriptionProject:
        return usableProjectCode(project) ? slip2 + dash + description + dash + project
                                          : slip2 + dash + description;
    }
    return description;
}

class Filler
{
public:
    Filler(const QString &code, const StatementOptions &options, const StatementSession &session)
        : m_code(code)
        , m_options(options)
        , m_s(session)
        , m_db(session.shared)
    {
        m_out.detailed = options.detailed;
        m_out.amountDecimals = session.amountDecimals;
        m_out.priceDecimals = session.priceDecimals;
    }

    Statement run()
    {
        if (m_code.isEmpty())
            return std::move(m_out);
        // A new account's P.Kodu list comes from every one of its rows: the ledger's own pass
        // reads them all unless a branch is chosen.
        const bool refused = m_code.startsWith(QLatin1Char('X')) && m_s.rightDelete != 1;
        m_codesFromLedger = m_options.newAccount && !refused && !branchFiltered();
        if (m_options.newAccount && !m_codesFromLedger && !readProjectCodes())
            return failed();
        if (refused) {
            m_out.outcome = StatementOutcome::Refused;
            return std::move(m_out);
        }
        const QString cardColumns
            = QStringLiteral("musterino, firmaismi, adsoyad, adres, sehir, %1, %2, %3, banka, sube, grup1, "
                             "kara, risklimiti")
                  .arg(quote(QStringLiteral("not")), quote(QStringLiteral("is telefonu")),
                       quote(QStringLiteral("cep telefonu")));
        const QString cardSql = QStringLiteral("SELECT %1 FROM musteri WHERE musterino = ?").arg(cardColumns);
        Rows card = m_db.rows(cardSql, {m_code});
        if (!card.ok())
            card = m_db.rows(cardSql, {m_code}); // once more, as a busy server may refuse the first
        if (!card.ok())
            return failed(card.error);
        if (card.isEmpty()) {
            if (m_codesFromLedger && !readProjectCodes())
                return failed();
            m_out.outcome = StatementOutcome::NotFound;
            return std::move(m_out);
        }
        fillHeader(card.first());
        m_out.riskLimit = ToMoney(card.first().value(12));
        m_out.outcome = StatementOutcome::Loaded;

        if (!readLedger())
            return failed();
        if (m_out.ledgerRowsRead > 0) {
            if (!m_options.detailed && !readInvoices())
                return failed();
            finishRows();
        }
        // The entry screen checks the risk against this balance: it is the one the ledger sums
        // to, never a stale cached value.
        m_out.statementBalance = summedBalance();
        if (m_out.ledgerRowsRead > 0)
            readRisk();
        return std::move(m_out);
    }

private:
    QString quote(const QString &name) const { return m_db.dialect().quote(name); }

    Statement failed(const QString &error = QString())
    {
        m_out.outcome = StatementOutcome::Failed;
        if (!error.isEmpty())
            m_out.error = error;
        return std::move(m_out);
    }
    bool check(const QString &error)
    {
        if (error.isEmpty())
            return true;
        m_out.error = error;
        return false;
    }

    // The card's totals summed again from its ledger. A card whose cached totals already agree
    // is left unwritten, so showing a statement takes no write lock.
    Money summedBalance()
    {
        // The cached totals, first in `r` (borc, alacak, bakiye), agree with the summed ones.
        const auto agrees = [](const Row &r, Money debit, Money credit) {
            const auto same
                = [&r](int c, Money summed) { return !r.value(c).isNull() && ToMoney(r.value(c)) == summed; };
            return same(0, debit) && same(1, credit)
                && ToMoney(r.value(2)) == ToMoney(r.value(0)) - ToMoney(r.value(1));
        };
        if (const auto totals
            = m_ledgerSums ? m_ledgerSums->totals(m_db.dialect().moneyLimitUnits()) : std::nullopt) {
            const Rows cache = m_db.rows(
                QStringLiteral("SELECT borc, alacak, bakiye FROM musteri WHERE musterino = ?"), {m_code});
            if (!cache.isEmpty() && agrees(cache.first(), totals->first, totals->second))
                return ToMoney(cache.first().value(2));
            return recalculated();
        }
        const Dialect &dl = m_db.dialect();
        const QString sql
            = QStringLiteral("SELECT m.borc, m.alacak, m.bakiye, s.borc, s.alacak FROM musteri m, "
                             "(SELECT %1 AS borc, %2 AS alacak FROM evraklar WHERE musterikodu = ?) s "
                             "WHERE m.musterino = ?")
                  .arg(dl.sumMoney(QStringLiteral("borc")), dl.sumMoney(QStringLiteral("alacak")));
        const Rows cache = m_db.rows(sql, {m_code, m_code});
        if (!cache.isEmpty()) {
            const Row &r = cache.first();
            if (agrees(r, ToMoney(r.value(3)), ToMoney(r.value(4))))
                return ToMoney(r.value(2));
        }
        return recalculated();
    }
    Money recalculated()
    {
        recalcCustomerBalances(m_db, m_code);
        return ToMoney(
            m_db.scalar(QStringLiteral("SELECT bakiye FROM musteri WHERE musterino = ?"), {m_code}).value);
    }

    bool readProjectCodes()
    {
        const Rows codes = m_db.rows(
            QStringLiteral("SELECT nevi2 FROM evraklar WHERE musterikodu = ? GROUP BY nevi2"), {m_code});
        if (!check(codes.error))
            return false;
        QSet<QString> values;
        for (const Row &r : codes)
            values.insert(text(r.value(0)));
        setProjectCodes(values);
        return true;
    }
    // The values other than "0", in byte order.
    void setProjectCodes(QSet<QString> values)
    {
        values.remove(QString());
        values.remove(QStringLiteral("0"));
        QStringList list(values.cbegin(), values.cend());
        std::sort(list.begin(), list.end());
        m_out.projectCodes = list;
    }

    void fillHeader(const Row &card)
    {
        StatementHeader &h = m_out.header;
        h.code = text(card.value(0));
        h.firmTitle = text(card.value(1));
        h.personName = text(card.value(2));
        const QString note = text(card.value(5));
        h.addressIsNote = note.size() >= 3;
        h.addressText
            = h.addressIsNote ? note : text(card.value(3)) + QStringLiteral(" /") + text(card.value(4));
        h.workPhone = phoneText(text(card.value(6)));
        h.mobilePhone = phoneText(text(card.value(7)));
        h.paymentTerm = ToMoney(card.value(8)).toPlainString();
        const QString currency = text(card.value(9));
        static const QStringList currencies {QStringLiteral("TL"), QStringLiteral("$"), QStringLiteral("€")};
        if (m_options.keptCurrency)
            h.currency = *m_options.keptCurrency;
        else
            h.currency = currencies.contains(currency) ? currency : currencies.first();
        h.group1 = text(card.value(10));
        h.blackListed = text(card.value(11)) == QLatin1String("E");

        // Notes and markers: a query that fails leaves its field empty.
        const Rows noteRows = m_db.rows(
            QStringLiteral(
                "SELECT aciklama FROM aciklamalar WHERE islem = ? AND kod = ? ORDER BY id LIMIT 1"),
            {cardNotes, m_code});
        if (!noteRows.isEmpty())
            h.accountNote = text(noteRows.first().value(0));
        const Money percent = ToMoney(
            m_db.scalar(QStringLiteral("SELECT MAX(isk) FROM iskontolar WHERE ckod = ?"), {m_code}).value);
        if (percent > Money()) {
            h.discountHint = QStringLiteral("İsk: % ") + percent.toPlainString();
        } else {
            const Money amount = ToMoney(
                m_db.scalar(QStringLiteral("SELECT MAX(isk_tl) FROM iskontolar WHERE ckod = ?"), {m_code})
                    .value);
            if (amount > Money())
                h.discountHint = QStringLiteral("İsk: ") + amount.toPlainString() + QStringLiteral(" TL");
        }
        h.openAgenda = m_db.scalar(QStringLiteral("SELECT 1 FROM ajanda WHERE durum = ? AND kod = ? LIMIT 1"),
                                   {0, m_code})
                           .found;
    }

    bool branchFiltered() const
    {
        return m_s.firmBranch != QLatin1String("-") && !m_options.branch.isEmpty()
            && m_options.branch != allBranches;
    }
    bool projectFiltered() const
    {
        return !m_options.newAccount && !m_options.projectCode.isEmpty()
            && m_options.projectCode != allProjectCodes;
    }

    bool readLedger()
    {
        QString sql = QStringLiteral("SELECT %1 FROM evraklar WHERE musterikodu = ?").arg(ledgerColumns);
        QVariantList params {m_code};
        if (branchFiltered()) {
            sql += QStringLiteral(" AND b2 = ?");
            params << m_options.branch;
        }
        if (projectFiltered()) {
            sql += QStringLiteral(" AND nevi2 = ?");
            params << m_options.projectCode;
        }
        sql += QStringLiteral(" ORDER BY tarih, kayitno, id");
        const Listing &listing = listingOf(m_options.listing);
        const QStringList &prefixes = m_options.detailed ? listing.detailed : listing.summary;
        // In detailed mode a branch firm shows each row's branch and P.Kodu around its text; in
        // the summary a firm with any branch does.
        const bool branchText = m_options.detailed ? m_s.firmBranch.size() >= 3 : m_s.firmBranch.size() > 1;
        TextPool descriptions, projects, branches, currencies, notes, stocks;
        QSet<QString> projectCodes;
        // Every row of the card read: its totals come with them on SQLite, whose exact sum is
        // ours to follow.
        std::optional<LedgerSums> sums;
        if (m_db.engine() == Engine::SQLite && !branchFiltered() && !projectFiltered())
            sums.emplace();
        QString error;
        m_db.readRows(sql, params, &error, [&](const RowCells &q) {
            ++m_out.ledgerRowsRead;
            if (sums)
                sums->add(q.value(Borc), q.value(Alacak));
            const QString project = projects(q, Nevi2);
            if (m_codesFromLedger)
                projectCodes.insert(project);
            const QString code = q.text(Belge);
            const QStringView prefix = QStringView(code).left(4);
            if (!prefixes.isEmpty() && !prefixes.contains(prefix))
                return;
            if ((listing.condition == Condition::Credit && q.moneyOrZero(Alacak) <= Money())
                || (listing.condition == Condition::Debit && q.moneyOrZero(Borc) <= Money())
                || (listing.condition == Condition::NoCashRow && !q.moneyOrZero(Kasakayitno).isZero()))
                return;
            const std::optional<Money> invoiceKey = optionalMoney(q, FaturaKno);
            if (!m_options.detailed && coveredByInvoice(prefix, invoiceKey))
                return;

            StatementRow &r = m_out.rows.emplaceBack();
            r.date = day(q, Tarih);
            r.slip = slipText(m_options.slipField, q);
            const QString description = descriptions(q, Stokismi);
            r.projectCode = project;
            const QString branch = branches(q, B2);
            if (m_options.detailed && branchText)
                r.description = branch + QLatin1Char('-') + description + r.projectCode;
            else
                r.description
                    = descriptionText(m_options.descriptionField, q.text(Fisno2), description, r.projectCode);
            if (!m_options.detailed && branchText)
                r.description = branch + QLatin1Char('-') + r.description + r.projectCode;
            r.quantity = q.moneyOrZero(Miktar);
            r.price = q.moneyOrZero(Fiyati);
            r.discount = optionalMoney(q, Iskonto);
            r.vat = optionalMoney(q, Kdv);
            r.amount = optionalMoney(q, Tutar);
            const Money amount = r.amount.value_or(Money());
            QString scratch;
            const QStringView direction = q.view(Islem, &scratch);
            if (direction == outgoing)
                r.debit = amount;
            else if (direction == incoming)
                r.credit = amount;
            r.code = code;
            r.due = day(q, Vadetarihi);
            r.currency = currencies(q, Pbirim);
            r.note = notes(q, B1);
            r.posting = optionalMoney(q, Kayitno);
            r.stockCode = stocks(q, Stokkodu);
            r.invoiceKey = invoiceKey;
            r.rate = optionalMoney(q, Kur);
            r.carryOver = q.view(Nevi1, &scratch) == carryOverMark;
            r.id = q.toLongLong(Id);
            if (!m_options.detailed) {
                if (!r.vat)
                    r.vat = Money();
                if (!r.rate)
                    r.rate = Money();
            }
        });
        if (!error.isEmpty())
            return check(error);
        if (m_codesFromLedger)
            setProjectCodes(projectCodes);
        m_ledgerSums = std::move(sums);
        return true;
    }

    bool readInvoices()
    {
        bool any = false;
        const std::optional<QString> kind = invoicesOf(m_options.listing, &any);
        if (!any)
            return true;
        const Database &firm = m_s.firm;
        QString sql
            = QStringLiteral("SELECT tarih, efaturano, seri, fatno, miktar, isk, %1, kdvf, gtop, evr, "
                             "belge, vadetarihi, kdv, islem FROM datalar WHERE m_kod = ?")
                  .arg(firm.dialect().quote(QStringLiteral("top")));
        QVariantList params {m_code};
        if (kind) {
            sql += QStringLiteral(" AND islem = ?");
            params << *kind;
        }
        sql += QStringLiteral(" ORDER BY tarih, id");
        QString error;
        QSqlQuery q = firm.query(sql, params, &error);
        if (!check(error))
            return false;
        const qsizetype firstInvoice = m_out.rows.size();
        while (q.next()) {
            StatementRow &r = m_out.rows.emplaceBack();
            r.invoice = true;
            r.date = day(q.value(0));
            const QString eInvoiceNo = text(q.value(1));
            r.slip = eInvoiceNo.size() > 1 ? eInvoiceNo : text(q.value(2)) + text(q.value(3));
            r.description = invoiceText;
            r.quantity = ToMoney(q.value(4));
            r.discount = optionalMoney(q.value(5));
            const Money net = ToMoney(q.value(6));
            if (net > Money())
                r.vat = (ToMoney(q.value(7)) / net * Money::fromInt(100)).rounded(0);
            const Money total = ToMoney(q.value(8));
            if (text(q.value(13)) == sale)
                r.debit = total;
            else
                r.credit = total;
            r.invoiceKey = ToMoney(q.value(9));
            r.code = text(q.value(10));
            r.due = day(q.value(11));
            r.rate = ToMoney(q.value(12));
        }
        if (q.lastError().type() != QSqlError::NoError)
            return check(q.lastError().text());
        // Ledger rows and invoices by day; the ledger rows of a day come first, in their order.
        // Both come sorted by date, so merging them is enough unless a row has no date.
        const auto byDay = [](const StatementRow &a, const StatementRow &b) {
            return a.date.toJulianDay() < b.date.toJulianDay();
        };
        const auto middle = m_out.rows.begin() + firstInvoice;
        if (std::is_sorted(m_out.rows.begin(), middle, byDay)
            && std::is_sorted(middle, m_out.rows.end(), byDay))
            std::inplace_merge(m_out.rows.begin(), middle, m_out.rows.end(), byDay);
        else
            std::stable_sort(m_out.rows.begin(), m_out.rows.end(), byDay);
        return true;
    }

    void finishRows()
    {
        Money balance;
        for (StatementRow &r : m_out.rows) {
            balance += r.debitOrZero() - r.creditOrZero();
            r.balance = balance;
            m_out.debitTotal += r.debitOrZero();
            m_out.creditTotal += r.creditOrZero();
        }
    }

    // Cheques and notes of the account still open in the portfolio, or endorsed on and not yet
    // due, weigh on its risk.
    void readRisk()
    {
        const Dialect &dl = m_db.dialect();
        // The first debtor's text begins with the code of the account it came from, padded to five
        // characters; a longer code is never found there.
        const QString firstDebtor
            = QStringLiteral("RTRIM(%1)")
                  .arg(dl.left(quote(QStringLiteral("ilk borclu")), QStringLiteral("5")));
        const QString sql
            = QStringLiteral("SELECT %1, %2, %3 FROM cekler WHERE musterino = ? OR %4 = ?")
                  .arg(
                      dl.sumMoney(QStringLiteral("CASE WHEN islem = ? AND musterino = ? AND (transfer = ? OR "
                                                 "(ciromu = ? AND vadetarihi >= ?)) THEN tutar END")),
                      dl.sumMoney(QStringLiteral("CASE WHEN islem = ? AND musterino = ? AND transfer = ? "
                                                 "THEN tutar END")),
                      dl.sumMoney(QStringLiteral("CASE WHEN islem = ? AND transfer = ? AND %1 = ? AND "
                                                 "musterino <> ? THEN tutar END")
                                      .arg(firstDebtor)),
                      firstDebtor);
        const QVariant open = moneyParam(Money::fromInt(-1));
        const Rows sums = m_db.rows(sql,
                                    {incoming, m_code, open, QStringLiteral("C /CİRO"), m_s.today.addDays(1),
                                     outgoing, m_code, open, incoming, open, m_code, m_code, m_code, m_code});
        if (sums.isEmpty())
            return;
        const Row &r = sums.first();
        m_out.risk = ToMoney(r.value(0)) + m_out.balance() - ToMoney(r.value(1)) + ToMoney(r.value(2));
    }

    QString m_code;
    const StatementOptions &m_options;
    const StatementSession &m_s;
    const Database &m_db;
    Statement m_out;
    bool m_codesFromLedger = false;
    std::optional<LedgerSums> m_ledgerSums; // the ledger's totals, when its pass read them all
};

} // namespace

StatementSession statementSession(const Session &s, const QDate &today)
{
    StatementSession out;
    out.shared = s.sharedConnection;
    out.firm = s.firmConnection;
    out.master = s.masterConnection;
    out.firmBranch = s.firmBranch;
    out.rightDelete = s.rightDelete;
    out.amountDecimals = s.amountDecimals;
    out.priceDecimals = s.priceDecimals;
    out.today = today;
    out.firmName = s.firmName;
    out.currentUserCode = s.currentUserCode;
    out.multiCurrencyStatement = s.multiCurrencyStatement;
    return out;
}

Statement FillAccountStatement(const QString &code, const StatementOptions &options,
                               const StatementSession &session)
{
    return Filler(code, options, session).run();
}

} // namespace zepo
