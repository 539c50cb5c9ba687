#include "fuel/shift/shift_kinds.h"

#include <cmath>

namespace zepo::fuel {

using namespace Qt::StringLiterals;

const QStringList &shiftKindTexts()
{
    static const QStringList texts
        = {u"VERESİYE SATIŞLAR"_s, u"VERESİYEDEN GELEN ÖDEME"_s, u"NAKİT VERİLEN ÖDEME"_s, u"GELİR-GİDER"_s,
           u"PERSONEL"_s,          u"MADENİ YAĞ SATIŞLARI"_s,    u"DİĞER SATIŞLAR"_s,      u"HEPSİ"_s};
    return texts;
}

QString kindText(ShiftDetailKind kind)
{
    return shiftKindTexts().value(int(kind) - 1);
}

std::optional<ShiftDetailKind> kindOfText(const QString &text)
{
    const qsizetype at = shiftKindTexts().indexOf(text);
    if (at < 0)
        return std::nullopt;
    return ShiftDetailKind(at + 1);
}

namespace {

struct Visible
{
    int column;
    const char16_t *caption;
    int twips;
    bool scaled;
};

QList<Visible> visibleColumns(ShiftDetailKind kind)
{
    switch (kind) {
    case ShiftDetailKind::CreditSale:
        return {{0, u"Fiş No", 700, true},     {1, u"CariKod", 800, true}, {2, u"Hesap İsmi", 1300, true},
                {3, u"Plaka", 1200, true},     {5, u"St.Kodu", 700, true}, {6, u"Stok İsmi", 900, true},
                {7, u"Miktar", 800, true},     {8, u"Fiyat", 800, true},   {9, u"Tutar", 900, true},
                {10, u"Açıklama", 1200, true}, {18, u"Yk.No", 600, false}, {19, u"Yk.Fiş", 600, false},
                {20, u"Yk.Trh", 1100, false}};
    case ShiftDetailKind::LubeOilSale:
    case ShiftDetailKind::OtherSale:
        return {{0, u"Fiş No", 800, false},   {1, u"CariKod", 800, true},  {2, u"Hesap İsmi", 1700, false},
                {3, u"Plaka", 1200, true},    {5, u"St.Kodu", 800, false}, {6, u"Stok İsmi", 1600, false},
                {7, u"Miktar", 800, true},    {8, u"Fiyat", 800, true},    {9, u"Tutar", 900, true},
                {10, u"Açıklama", 1200, true}};
    case ShiftDetailKind::Collection:
    case ShiftDetailKind::CashPaidOut:
        return {{0, u"Fiş", 1000, false},  {1, u"Cari Kod", 1200, false}, {2, u"Hesap İsmi", 2500, true},
                {3, u"İşlem", 1500, true}, {4, u"Açıklama", 3500, true},  {5, u"Tutar", 1800, true}};
    case ShiftDetailKind::IncomeExpense:
        return {{0, u"Fiş", 1000, false},
                {1, u"GG.Kodu", 1200, false},
                {2, u"Hesap İsmi", 3000, true},
                {3, u"Açıklama", 4200, true},
                {4, u"Tutar", 2000, true}};
    case ShiftDetailKind::Staff:
        return {{0, u"Fiş", 1000, false},
                {1, u"Pers.Kodu", 1200, false},
                {2, u"Personel İsmi", 3000, true},
                {3, u"Açıklama", 4200, true},
                {4, u"Tutar", 2000, true}};
    case ShiftDetailKind::All:
        return {{0, u"Fiş No", 900, true}, {1, u"Kod", 900, true},       {2, u"Hesap İsmi", 1800, true},
                {3, u"İşlem", 1850, true}, {4, u"Açıklama", 1600, true}, {5, u"Miktar", 1300, true},
                {6, u"Fiyat", 1500, true}, {7, u"Tutar", 1500, true}};
    }
    return {};
}

} // namespace

QList<ShiftGridColumn> LayoutShiftGrid(ShiftDetailKind kind, double screenScale)
{
    static const QStringList figureCaptions = {u"Miktar"_s, u"Fiyat"_s, u"Tutar"_s};
    QList<ShiftGridColumn> columns(shiftGridColumnCount);
    for (int c = 0; c < 3; ++c)
        columns[c].leftAligned = true;
    for (const Visible &v : visibleColumns(kind)) {
        columns[v.column].caption = QString::fromUtf16(v.caption);
        columns[v.column].twips = v.scaled ? int(std::lround(v.twips * screenScale)) : v.twips;
        columns[v.column].figures = figureCaptions.contains(columns[v.column].caption);
    }
    return columns;
}

} // namespace zepo::fuel
