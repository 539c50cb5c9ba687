#include "fuel/close/shift_workbook.h"

#include "core/db/database.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/workbook/excel.h"
#include "fuel/shift/shift_kinds.h"

namespace zepo::fuel {

using namespace Qt::StringLiterals;

namespace {

enum Column { B = 2, C, D, E, F, G, I = 9, J };

struct DetailSection
{
    QString title;
    std::function<bool(const Row &)> takes;
    bool byAccountNote = false; // the row's note names it, not its account
    bool summedByName = false;
};

// The left part: products, their totals and the account. Returns nothing: cells are written
// as far as they go.
void writeLeft(Workbook &book, const ComputedShiftAccount &a, int decimals)
{
    const auto put = [&](int row, int column, const QVariant &v) { book.setCell(row, column, v); };
    put(3, C, a.date);
    put(3, E, a.name);
    int row = 7;
    Money cash, credit, litres, amount;
    for (const FuelSaleLine &f : a.fuel) {
        put(row, B, f.name);
        put(row, C, f.cashLitres().format(decimals));
        put(row, D, f.creditLitres.format(decimals));
        put(row, E, f.litres.format(decimals));
        put(row, F, f.price.format(4));
        put(row, G, f.amount.format(decimals));
        cash += f.cashLitres();
        credit += f.creditLitres;
        litres += f.litres;
        amount += f.amount;
        ++row;
    }
    const int totals = row;
    put(totals, B, u"Toplamlar"_s);
    put(totals, C, cash.format(decimals));
    put(totals, D, credit.format(decimals));
    put(totals, E, litres.format(decimals));
    put(totals, G, amount.format(decimals));
    int start = totals + 2;
    if (!a.items.isEmpty()) {
        put(totals + 2, B, u"Madeni Yağ ve Diğer Ürünler"_s);
        const QStringList heads {u"Ürün İsmi"_s, u"Miktar"_s, u"Fiyat"_s, u"Tutar"_s};
        for (int i = 0; i < heads.size(); ++i)
            put(totals + 3, B + i, heads[i]);
        row = totals + 4;
        for (const ItemSaleLine &item : a.items) {
            put(row, B, item.name);
            put(row, C, item.quantity.format(decimals));
            put(row, D, item.price().format(decimals));
            put(row, E, item.amount.format(decimals));
            ++row;
        }
        start = totals + 5 + int(a.items.size());
    }
    using Fg = AccountFigure;
    const QList<std::tuple<int, QString, Fg>> lines = {
        {0, u"Akaryakıt Satış Toplamı"_s, Fg::ast},
        {1, u"Madeni Yağ Satış Toplamı"_s, Fg::myst},
        {2, u"Diğer Satışlar ve Gelirler"_s, Fg::mst},
        {3, u"Cari Tahsilatlar"_s, Fg::vgp},
        {4, u"Toplam"_s, Fg::tp1},
        {6, u"Vadeli Satışlar"_s, Fg::tv},
        {7, u"Gider Toplamı"_s, Fg::mas},
        {8, u"Personel Ödemeleri"_s, Fg::per},
        {9, u"Cari Ödemeler"_s, Fg::nvo},
        {10, u"Banka/Pos Toplamı"_s, Fg::kkst},
        {11, u"Çek/Senet Toplamı"_s, Fg::ceksen},
        {12, u"Toplam"_s, Fg::tp2},
        {14, u"Hesaplanan Nakit"_s, Fg::kog},
        {15, u"Nakit Tahsilat"_s, Fg::kop},
        {16, u"Fark"_s, Fg::tp3},
    };
    for (const auto &[offset, label, figure] : lines) {
        put(start + offset, B, label);
        put(start + offset, D, a.account[figure].format(decimals));
    }
    const Money difference = a.account[Fg::tp3];
    if (!difference.isZero())
        put(start + 16, E, difference > Money() ? u"Fazla"_s : u"Eksik"_s);
}

} // namespace

bool fillShiftWorkbook(Workbook &book, const Database &firm, const ComputedShiftAccount &a, int decimals,
                       QString *error)
{
    writeLeft(book, a, decimals);

    const QString income = kindText(ShiftDetailKind::IncomeExpense),
                  collection = kindText(ShiftDetailKind::Collection);
    const auto kind = [](const Row &r) { return r.value(0).toString(); };
    const auto card = [](const Row &r) { return r.value(1).toString() == u"V"_s; };
    const auto note = [](const Row &r) { return r.value(2).toString(); };
    const QList<DetailSection> sections = {
        {u"GELİRLER"_s, [&](const Row &r) { return kind(r) == income && note(r) == u"GELİR"_s; }},
        {u"CARİ TAHSİLATLAR"_s, [&](const Row &r) { return kind(r) == collection && !card(r); }},
        {u"VADELİ SATIŞLAR"_s, [&](const Row &r) { return kind(r) == kindText(ShiftDetailKind::CreditSale); },
         false, true},
        {u"BANKA/POS"_s, [&](const Row &r) { return kind(r) == collection && card(r); }, true},
        {u"CARİ ÖDEMELER"_s, [&](const Row &r) { return kind(r) == kindText(ShiftDetailKind::CashPaidOut); }},
        {u"GİDERLER"_s, [&](const Row &r) { return kind(r) == income && note(r) == u"GİDER"_s; }},
        {u"PERSONEL"_s, [&](const Row &r) { return kind(r) == kindText(ShiftDetailKind::Staff); }},
    };
    QVariantList params {a.name};
    params << dayRange(a.date).params();
    const Rows rows
        = firm.rows(u"SELECT islem, mkod, cekno, mad, aciklama, tutar FROM satdetay WHERE vardiye = ? "
                    "AND %1 ORDER BY tutar DESC, kno"_s.arg(DayRange::condition(u"tarih"_s)),
                    params);
    if (!rows.ok()) {
        if (error)
            *error = rows.error;
        return false;
    }
    int cursor = 4;
    for (int s = 0; s < sections.size(); ++s) {
        const DetailSection &section = sections[s];
        if (s > 0)
            cursor += 2;
        QList<std::pair<QString, Money>> lines;
        for (const Row &r : rows) {
            if (!section.takes(r))
                continue;
            const QString name = r.value(section.byAccountNote ? 4 : 3).toString();
            const Money amount = ToMoney(r.value(5));
            auto same
                = std::find_if(lines.begin(), lines.end(), [&](const auto &l) { return l.first == name; });
            if (section.summedByName && same != lines.end())
                same->second += amount;
            else
                lines.append({name, amount});
        }
        if (lines.isEmpty())
            continue;
        if (section.summedByName)
            std::sort(lines.begin(), lines.end(),
                      [](const auto &x, const auto &y) { return x.first < y.first; });
        book.setCell(cursor, I, section.title);
        for (const auto &[name, amount] : lines) {
            ++cursor;
            book.setCell(cursor, I, name);
            book.setCell(cursor, J, amount.format(decimals));
        }
    }
    return true;
}

bool ExportShiftDetail(const Session &session, const ComputedShiftAccount &account)
{
    const std::unique_ptr<Workbook> book = OpenExcelTemplate(u"vardiya_detay.xlsx"_s, OpenFailureText::Short);
    if (!book)
        return false;
    QString error;
    if (!fillShiftWorkbook(*book, session.firmConnection, account, session.amountDecimals, &error))
        say(error, Icon::Critical, u"Uyarı"_s);
    return ShowExcelWorkbook(*book);
}

} // namespace zepo::fuel
