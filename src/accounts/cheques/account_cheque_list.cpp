#include "accounts/cheques/account_cheque_list.h"

#include "core/recalc/balances.h"
#include "core/routines.h"
#include "core/workbook/workbook.h"

namespace zepo::accounts {

namespace {

bool withinRange(const QDate &due, const QDate &first, const QDate &last)
{
    return due.isValid() && first <= due && due <= last;
}

} // namespace

AccountCheques LoadAccountCheques(const Database &shared, const QString &code)
{
    AccountCheques out;
    if (!recalcCustomerBalances(shared, code, &out.error))
        return out;
    const Rows cards
        = shared.rows(QStringLiteral("SELECT musterino, firmaismi, adres, telefon, borc, alacak, "
                                     "bakiye, sube FROM musteri WHERE musterino = ? ORDER BY id"),
                      {code});
    if (!cards.ok()) {
        out.error = cards.error;
        return out;
    }
    if (cards.isEmpty())
        return out;
    const Row &c = cards.first();
    out.card = AccountChequeCard {c.value(0).toString(), c.value(1).toString(), c.value(2).toString(),
                                  c.value(3).toString(), ToMoney(c.value(4)),   ToMoney(c.value(5)),
                                  ToMoney(c.value(6)),   c.value(7).toString()};

    const Rows papers = shared.rows(
        QStringLiteral(
            "SELECT vadetarihi, tarih, islem, \"cek no\", banka, sube, odenecekyer, \"ilk borclu\", "
            "tutar, ciroedildi FROM cekler WHERE substr(\"ilk borclu\", 1, 5) = ? OR musterino = ? "
            "ORDER BY CASE WHEN vadetarihi IS NULL THEN 0 ELSE 1 END, vadetarihi, id"),
        {code, code});
    if (!papers.ok()) {
        out.error = papers.error;
        return out;
    }
    out.rows.reserve(papers.size());
    for (const Row &r : papers)
        out.rows << AccountChequeListRow {dateOf(r.value(0)),    dateOf(r.value(1)),    r.value(2).toString(),
                                          r.value(3).toString(), r.value(4).toString(), r.value(5).toString(),
                                          r.value(6).toString(), r.value(7).toString(), ToMoney(r.value(8)),
                                          r.value(9).toString()};
    return out;
}

QStringList accountChequeListTitles()
{
    return {QStringLiteral("Vadesi"),     QStringLiteral("Kayıt Tarihi"), QStringLiteral("İşlem Tipi"),
            QStringLiteral("Çek No"),     QStringLiteral("Banka"),        QStringLiteral("Şube"),
            QStringLiteral("Ödeme Yeri"), QStringLiteral("İlk Borçlu"),   QStringLiteral("Tutar"),
            QStringLiteral("Çek Durumu")};
}

QStringList accountChequeListTexts(const AccountChequeListRow &row, int amountDecimals)
{
    return {formatShortDate(row.due),
            formatShortDate(row.recorded),
            row.direction,
            row.number,
            row.bank,
            row.branch,
            row.payPlace,
            row.owner,
            row.amount.format(amountDecimals),
            row.state};
}

QList<QVariantMap> accountChequePrintRows(const AccountChequeCard &card,
                                          const QList<AccountChequeListRow> &rows, const QDate &first,
                                          const QDate &last)
{
    const QVariant zero = QVariant::fromValue(Money());
    QList<QVariantMap> out;
    for (const AccountChequeListRow &r : rows) {
        if (!withinRange(r.due, first, last))
            continue;
        out << QVariantMap {{QStringLiteral("kod"), card.code},
                            {QStringLiteral("ad"), card.title},
                            {QStringLiteral("adres"), QStringLiteral("-")},
                            {QStringLiteral("vda"), r.number},
                            {QStringLiteral("vno"), formatShortDate(r.recorded)},
                            {QStringLiteral("ttarih"), formatShortDate(r.due)},
                            {QStringLiteral("ftarih"), zero},
                            {QStringLiteral("skod"), r.bank},
                            {QStringLiteral("sad"), r.owner.left(50) + QLatin1Char(' ') + r.state},
                            {QStringLiteral("miktar"), zero},
                            {QStringLiteral("fiyat"), zero},
                            {QStringLiteral("isk"), zero},
                            {QStringLiteral("kdv"), zero},
                            {QStringLiteral("tutar"), QVariant::fromValue(r.amount)},
                            {QStringLiteral("nakliyeci"), r.branch},
                            {QStringLiteral("plaka"), r.payPlace},
                            {QStringLiteral("nak"), zero},
                            {QStringLiteral("nakkdv"), zero},
                            {QStringLiteral("toplam"), zero},
                            {QStringLiteral("top"), QVariant::fromValue(card.balance)},
                            {QStringLiteral("iskf"), zero},
                            {QStringLiteral("aratop"), zero},
                            {QStringLiteral("kdvf"), zero},
                            {QStringLiteral("gtop"), zero},
                            {QStringLiteral("talan"), QStringLiteral("-")}};
    }
    return out;
}

void fillAccountChequeWorkbook(Workbook &book, const AccountChequeCard &card,
                               const QList<AccountChequeListRow> &rows, const QDate &first, const QDate &last,
                               const QDate &today, int amountDecimals)
{
    book.setCell(1, 2, QStringLiteral("CARİ ÇEK-SENETLERİ"));
    book.setCell(2, 4, QStringLiteral("Tarih :") + formatShortDate(today));
    book.setCell(3, 4,
                 QStringLiteral("Tarih Aralığı :") + formatShortDate(first) + QStringLiteral(" - ")
                     + formatShortDate(last));
    book.setCell(2, 1, QStringLiteral("Cari Kod :") + card.code);
    book.setCell(3, 1, QStringLiteral("Cari Ünvan :") + card.title);

    auto put = [&book](int r, const QStringList &cells) {
        for (int c = 0; c < cells.size(); ++c)
            book.setCell(r, c + 1, cells[c]);
    };
    int r = 6;
    put(r, accountChequeListTitles());
    Money total;
    for (const AccountChequeListRow &row : rows) {
        // A paper without a due date cannot be placed in the range, so it is kept.
        if (row.due.isValid() && !withinRange(row.due, first, last))
            continue;
        put(++r, accountChequeListTexts(row, amountDecimals));
        total += row.amount;
    }
    ++r;
    book.setCell(r, 8, QStringLiteral("Toplam:"));
    book.setCell(r, 9, total.format(amountDecimals));
}

} // namespace zepo::accounts
