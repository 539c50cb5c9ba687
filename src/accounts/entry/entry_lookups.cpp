#include "accounts/entry/entry_lookups.h"

#include "accounts/entry/entry_rules.h"
#include "postings/ledger_row_code.h"
#include "core/db/database.h"
#include "core/routines.h"

#include <QRegularExpression>

namespace zepo {

namespace {

QString text(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

QString plain(const QVariant &v)
{
    return ToMoney(v).toPlainString();
}

QString after(const QString &text, const QString &prefix)
{
    return text.startsWith(prefix) ? text.mid(prefix.size()) : text;
}

} // namespace

EntryAccount readEntryAccount(const Database &shared, const QString &code, const QString &title,
                              const QString &currency)
{
    EntryAccount a;
    a.code = code;
    a.title = title;
    a.currency = isCurrency(currency) ? currency : QStringLiteral("TL");
    const Rows card = shared.rows(QStringLiteral("SELECT adsoyad, bakiye, risklimiti, firmaismi FROM musteri "
                                                 "WHERE musterino = ?"),
                                  {code});
    if (card.ok() && !card.isEmpty()) {
        const Row &r = card.first();
        a.contactName = text(r.value(0));
        a.balance = ToMoney(r.value(1));
        a.riskLimit = ToMoney(r.value(2));
        if (a.title.isEmpty())
            a.title = text(r.value(3));
    }
    return a;
}

QStringList entryCashBoxes(const Database &shared, const QString &firmBranch)
{
    if (firmBranch != QStringLiteral("-"))
        return {firmBranch};
    QStringList boxes {QStringLiteral("MERKEZ")};
    const Rows found = shared.rows(QStringLiteral("SELECT b1 FROM kasa GROUP BY b1 ORDER BY b1"));
    for (const Row &r : found) {
        const QString box = text(r.value(0));
        if (!box.isEmpty() && box != QStringLiteral("-") && box != QStringLiteral("MERKEZ"))
            boxes << box;
    }
    return boxes;
}

bool stockOutBlocked(const Database &firm)
{
    const Scalar s4 = firm.scalar(QStringLiteral("SELECT s4 FROM parametre"));
    return s4.found && ToMoney(s4.value) == Money::fromInt(1);
}

EntryCardLookup findStockCard(const Database &firm, const QString &code)
{
    EntryCardLookup out;
    const Rows found = firm.rows(
        QStringLiteral("SELECT stokkodu, stokismi, barkod3, %1, %2, %3, %4 FROM stok WHERE %5 = %6")
            .arg(firm.dialect().quote(QStringLiteral("kalan mik")),
                 firm.dialect().quote(QStringLiteral("satis fiyati1")),
                 firm.dialect().quote(QStringLiteral("satis fiyati2")),
                 firm.dialect().quote(QStringLiteral("satis fiyati3")),
                 firm.dialect().upper(QStringLiteral("stokkodu")), firm.dialect().upper(QStringLiteral("?"))),
        {code.trimmed()});
    out.anyRow = found.ok() && !found.isEmpty();
    for (const Row &r : found) {
        if (text(r.value(0)) != code)
            continue;
        EntryCard c;
        c.code = code;
        c.name = text(r.value(1));
        c.currency = text(r.value(2));
        if (!isCurrency(c.currency))
            c.currency = QStringLiteral("TL");
        c.onHand = ToMoney(r.value(3));
        for (int i = 0; i < 3; ++i)
            c.prices[i] = ToMoney(r.value(4 + i));
        out.card = c;
        break;
    }
    return out;
}

EntryCardLookup findIncomeExpenseCard(const Database &firm, const QString &code)
{
    EntryCardLookup out;
    const Rows found = firm.rows(QStringLiteral("SELECT masrafkodu, masrafismi FROM masraflar WHERE %1 = %2")
                                     .arg(firm.dialect().upper(QStringLiteral("masrafkodu")),
                                          firm.dialect().upper(QStringLiteral("?"))),
                                 {code.trimmed()});
    out.anyRow = found.ok() && !found.isEmpty();
    for (const Row &r : found) {
        if (text(r.value(0)) != code)
            continue;
        EntryCard c;
        c.code = code;
        c.name = text(r.value(1));
        out.card = c;
        break;
    }
    return out;
}

namespace {

std::optional<EntryBank> findBank(const Database &shared, const QString &column, const QString &value)
{
    const Rows found = shared.rows(
        QStringLiteral("SELECT bankakodu, bankaadi FROM bankatanit WHERE %1 = ?").arg(column), {value});
    for (const Row &r : found)
        if (text(r.value(column == QStringLiteral("bankakodu") ? 0 : 1)) == value)
            return EntryBank {text(r.value(0)), text(r.value(1))};
    return std::nullopt;
}

} // namespace

EntryCardLookup findEntryCard(const Database &firm, bool stock, const QString &code)
{
    return stock ? findStockCard(firm, code) : findIncomeExpenseCard(firm, code);
}

std::optional<QString> chequeOwnerText(const Database &shared, const QString &firmBranch,
                                       const QString &typed)
{
    if (firmBranch.size() <= 2 || ToMoney(typed) <= Money())
        return typed;
    const auto title = findAccountTitle(shared, typed);
    if (!title)
        return std::nullopt;
    return typed + QStringLiteral("-") + title->left(15);
}

std::optional<DayRates> ratesForEntry(const Database &master, const QDate &day, const RatesNeeded &need)
{
    const auto rates = LoadDayRates(master, day);
    if (!rates || !((need.usd && rates->usd > Money()) || (need.eur && rates->eur > Money())))
        return std::nullopt;
    return rates;
}

std::optional<EntryBank> findBankByCode(const Database &shared, const QString &code)
{
    return findBank(shared, QStringLiteral("bankakodu"), code);
}

std::optional<EntryBank> findBankByName(const Database &shared, const QString &name)
{
    return findBank(shared, QStringLiteral("bankaadi"), name);
}

std::optional<QString> findAccountTitle(const Database &shared, const QString &code)
{
    const Scalar title
        = shared.scalar(QStringLiteral("SELECT firmaismi FROM musteri WHERE musterino = ?"), {code});
    if (!title.found)
        return std::nullopt;
    return text(title.value);
}

CorrectionFill readCorrection(const Database &shared, const CorrectedLedgerRow &corrected)
{
    CorrectionFill f;
    const NamedRow found
        = shared.selectRow(QStringLiteral("evraklar"), {{QStringLiteral("id"), corrected.id}});
    if (!found.found)
        return f;
    const QVariantMap &r = found.values;
    f.found = true;
    f.date = r.value(QStringLiteral("tarih")).toDate();
    f.slipNumber = text(r.value(QStringLiteral("fisno")));
    f.projectCode = text(r.value(QStringLiteral("nevi2")));
    f.direction = text(r.value(QStringLiteral("islem")));
    const Money rate = ToMoney(r.value(QStringLiteral("kur")));
    f.rate = rate > Money() ? rate.toPlainString() : QStringLiteral("1");
    f.currency = text(r.value(QStringLiteral("pbirim")));
    const QString code = text(r.value(QStringLiteral("belge")));
    const QStringList fields = SplitLedgerCode(code, LedgerRowCode::FieldCount);
    const QString rowKind = fields.value(1);
    const QString rowText = text(r.value(QStringLiteral("stokismi")));
    // Saved again unchanged, the row books what it booked: the amount as it was typed.
    f.amount = typedAmountOf(rowText, ToMoney(r.value(QStringLiteral("tutar"))), f.currency).toPlainString();
    const Money posting = ToMoney(r.value(QStringLiteral("kayitno")));

    if (rowKind == QStringLiteral("ST") || rowKind == QStringLiteral("GG")) {
        f.kind = rowKind == QStringLiteral("ST") ? EntryText::stock() : EntryText::incomeExpense();
        f.cardCode = text(r.value(QStringLiteral("stokkodu")));
        f.cardName = after(withoutConversionNote(rowText), QStringLiteral("GG -"));
        f.quantity = plain(r.value(QStringLiteral("miktar")));
        f.price = plain(r.value(QStringLiteral("fiyati")));
        f.discount = plain(r.value(QStringLiteral("iskonto")));
        f.vat = plain(r.value(QStringLiteral("kdv")));
        f.nevi1 = text(r.value(QStringLiteral("nevi1")));
        f.paidAtOnce = ToMoney(r.value(QStringLiteral("transfer"))) == Money() ? QStringLiteral("EVET")
                                                                               : QStringLiteral("HAYIR");
        f.dueDate = r.value(QStringLiteral("vadetarihi")).toDate();
        return f;
    }

    f.kind = EntryText::payment();
    if (rowKind == QStringLiteral("ÇK")) {
        const Rows paper = shared.rows(
            QStringLiteral(
                "SELECT %1, banka, sube, %2, odenecekyer, vadetarihi, cins FROM cekler WHERE kayitno = ?")
                .arg(shared.dialect().quote(QStringLiteral("cek no")),
                     shared.dialect().quote(QStringLiteral("ilk borclu"))),
            {QVariant::fromValue(posting)});
        const bool note = rowText.startsWith(QStringLiteral("SENET /"));
        f.paymentKind = note ? QStringLiteral("SENET") : QStringLiteral("ÇEK");
        QString description = after(rowText, note ? QStringLiteral("SENET /") : QStringLiteral("ÇEK /"));
        f.description = description.section(note ? QLatin1Char('-') : QLatin1Char('/'), 0, 0);
        f.chequeNumber = text(r.value(QStringLiteral("cekno")));
        f.chequeDueDate = r.value(QStringLiteral("vadetarihi")).toDate();
        if (paper.ok() && !paper.isEmpty()) {
            const Row &p = paper.first();
            f.chequeNumber = text(p.value(0));
            f.chequeBank = text(p.value(1));
            f.chequeBranch = text(p.value(2));
            f.chequeOwner = text(p.value(3));
            f.placeOfPayment = text(p.value(4));
            f.chequeDueDate = p.value(5).toDate();
        }
        return f;
    }

    // A money row: its text names the way it was paid.
    const QString description = withoutConversionNote(rowText);
    if (rowText.startsWith(QStringLiteral("Virman /"))) {
        f.paymentKind = QStringLiteral("Virman");
        f.description = description.section(QStringLiteral(" Hesabına /"), 1);
        f.otherAccountCode = fields.value(5);
        f.otherAccountTitle = findAccountTitle(shared, f.otherAccountCode).value_or(QString());
    } else if (fields.value(6) == QStringLiteral("007")) {
        f.paymentKind = QStringLiteral("BANKA/POS");
        const Rows bank
            = shared.rows(QStringLiteral("SELECT bankakodu, bankaadi FROM bankahareket WHERE kno = ?"),
                          {QVariant::fromValue(posting)});
        if (bank.ok() && !bank.isEmpty()) {
            f.bankCode = text(bank.first().value(0));
            f.bankName = text(bank.first().value(1));
        }
        const QString rest = after(description, QStringLiteral("BANKA/POS /"));
        f.description = f.bankName.isEmpty() ? rest.section(QLatin1Char('-'), 1)
                                             : after(rest, f.bankName + QLatin1Char('-'));
    } else if (rowText.startsWith(QStringLiteral("NAKİT /"))) {
        f.paymentKind = QStringLiteral("NAKİT");
        f.description = after(description, QStringLiteral("NAKİT /"));
        f.cashBox = text(r.value(QStringLiteral("b2")));
    } else {
        f.paymentKind = QStringLiteral("KASASIZ");
        f.description = description;
    }
    return f;
}

} // namespace zepo
