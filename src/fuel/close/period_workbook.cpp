#include "fuel/close/period_workbook.h"

#include "core/login_state.h"
#include "core/workbook/excel.h"

namespace zepo::fuel {

using namespace Qt::StringLiterals;

void fillPeriodWorkbook(Workbook &book, const AccountSummary &s, const QDate &first, const QDate &last,
                        int decimals)
{
    enum Column { B = 2, C, D, E, F, G };
    const auto put = [&](int row, int column, const QVariant &v) { book.setCell(row, column, v); };
    put(3, B, u"Tarih Aralığı"_s);
    put(3, C, first);
    put(3, D, last);
    // The fuel grid shows two places; its totals take the screen's places.
    int row = 7;
    Money cash, credit, litres, amount;
    for (const SummaryFuelLine &f : s.fuel) {
        put(row, B, f.name);
        put(row, C, f.cashLitres().format(2));
        put(row, D, f.creditLitres.format(2));
        put(row, E, f.litres.format(2));
        if (f.litres > Money())
            put(row, F, f.price().format(decimals));
        put(row, G, f.amount.format(2));
        cash += f.cashLitres();
        credit += f.creditLitres;
        litres += f.litres;
        amount += f.amount;
        ++row;
    }
    put(row, B, u"Toplamlar"_s);
    put(row, C, cash.format(decimals));
    put(row, D, credit.format(decimals));
    put(row, E, litres.format(decimals));
    put(row, G, amount.format(decimals));
    if (!s.items.isEmpty()) {
        row += 2;
        put(row, B, u"Madeni Yağ ve Diğer Ürünler"_s);
        ++row;
        const QStringList heads {u"Ürün İsmi"_s, u"Miktar"_s, u"Fiyat"_s, u"Tutar"_s};
        for (int i = 0; i < heads.size(); ++i)
            put(row, B + i, heads[i]);
        for (const SummaryItemLine &item : s.items) {
            ++row;
            put(row, B, item.name);
            put(row, C, item.quantity.format(decimals));
            put(row, D, item.price().format(decimals));
            put(row, E, item.amount.format(decimals));
        }
    }
    // The account: three blocks of figures, a blank row between them.
    using Fg = AccountFigure;
    const QList<QList<std::pair<QString, Fg>>> blocks {
        {{u"Akaryakıt Satış Toplamı"_s, Fg::ast},
         {u"Madeni Yağ Satış Toplamı"_s, Fg::myst},
         {u"Diğer Satışlar ve Gelirler"_s, Fg::mst},
         {u"Cari Tahsilatlar"_s, Fg::vgp},
         {u"Toplam"_s, Fg::tp1}},
        {{u"Vadeli Satışlar"_s, Fg::tv},
         {u"Gider Toplamı"_s, Fg::mas},
         {u"Personel Ödemeleri"_s, Fg::per},
         {u"Cari Ödemeler"_s, Fg::nvo},
         {u"Banka/Pos Toplamı"_s, Fg::kkst},
         {u"Çek/Senet Toplamı"_s, Fg::ceksen},
         {u"Toplam"_s, Fg::tp2}},
        {{u"Hesaplanan Nakit"_s, Fg::kog}, {u"Nakit Tahsilat"_s, Fg::kop}, {u"Fark"_s, Fg::tp3}}};
    row += 1;
    for (const auto &block : blocks) {
        for (const auto &[label, figure] : block) {
            ++row;
            put(row, B, label);
            put(row, D, s.account[figure].format(decimals));
        }
        ++row;
    }
    const Money difference = s.account[Fg::tp3];
    if (!difference.isZero())
        put(row - 1, E, difference > Money() ? u"Fazla"_s : u"Eksik"_s);
}

bool ExportPeriodDetail(const Session &session, const AccountSummary &summary, const QDate &first,
                        const QDate &last)
{
    const std::unique_ptr<Workbook> book = OpenExcelTemplate(u"vardiya_detay.xlsx"_s, OpenFailureText::Short);
    if (!book)
        return false;
    fillPeriodWorkbook(*book, summary, first, last, session.amountDecimals);
    return ShowExcelWorkbook(*book);
}

} // namespace zepo::fuel
