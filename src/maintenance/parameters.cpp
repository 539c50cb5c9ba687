#include "maintenance/parameters.h"

#include "core/db/database.h"
#include "core/login_state.h"
#include "core/money.h"
#include "core/routines.h"
#include "core/schema/catalog.h"
#include "core/session_parameters.h"

using namespace Qt::StringLiterals;

namespace zepo::maintenance {

namespace {

const schema::Table &parameterTable()
{
    return schema::table(u"parametre"_s);
}

bool isTextColumn(const QString &column)
{
    const ColumnType t = parameterTable().column(column)->type.type;
    return t == ColumnType::Varchar || t == ColumnType::Char || t == ColumnType::Text;
}

QVariant storedForm(const ParameterField &f, const QVariant &v)
{
    const bool text = isTextColumn(f.column);
    switch (f.kind) {
    case ParameterKind::Text:
    case ParameterKind::Choice:
        return v.isNull() ? QString() : v.toString();
    case ParameterKind::Number: {
        const Money m = ToMoney(v);
        return text ? QVariant(m.toPlainString()) : QVariant::fromValue(m);
    }
    case ParameterKind::Whole:
        return int(ToMoney(v).wholePart());
    case ParameterKind::Check: {
        const bool on = v.typeId() == QMetaType::Bool ? v.toBool() : !ToMoney(v).isZero();
        return text ? QVariant(on ? u"1"_s : u"0"_s) : QVariant(on ? 1 : 0);
    }
    case ParameterKind::Date: {
        QDate d = v.typeId() == QMetaType::QDate ? v.toDate() : dateOf(v);
        if (!d.isValid())
            d = parseShortDate(v.toString());
        return d.isValid() ? QVariant(formatShortDate(d)) : QVariant();
    }
    }
    return {};
}

} // namespace

const QStringList &vatIncludedChoices()
{
    static const QStringList choices {u"EVET"_s, u"HAYIR"_s};
    return choices;
}

QString vatIncludedShown(const QVariant &stored)
{
    return !stored.isNull() && stored.toString() == u"EVET" ? u"EVET"_s : u"HAYIR"_s;
}

const QList<ParameterField> &parameterFields()
{
    using K = ParameterKind;
    static const QList<ParameterField> fields {
        {u"Petrol Vardiya Süresi"_s, u"Text1"_s, u"afaiz"_s, K::Number, 2, 0},
        {u"Otomatik Kdv Oranı          %"_s, u"Text2"_s, u"kdv"_s, K::Number, 2, 0},
        {u"Satışta Standart Kdv Dahil Mi?"_s, u"Combo1"_s, u"dahilmi"_s, K::Choice, 0, 0},
        {u"Barkodlu Satış Modülü"_s, u"Check1"_s, u"barkod"_s, K::Check, 0, 0},
        {u"Faturada Son Fiyatı Hatırla"_s, u"Check2"_s, u"doviz"_s, K::Check, 0, 0},
        {u"Açılışta Tahsilat Ödeme Planı"_s, u"Check3"_s, u"plan"_s, K::Check, 0, 0},
        {u"Açılışta Araç Evrak Ödemeleri"_s, u"Check16"_s, u"s9"_s, K::Check, 0, 0},
        {u"Auto Yedek Klasörü"_s, u"Text3"_s, u"birim"_s, K::Text, 49, 0},
        {u"Son Hesap Kesinleştirme Tarihi"_s, u"DTPicker1"_s, u"s7"_s, K::Date, 0, 0},
        {u"Perakende Karsız Satış Uyarısı"_s, u"Check12"_s, u"b6"_s, K::Check, 0, 0},
        {u"Kapanışta Otomatik Yedek"_s, u"Check13"_s, u"b7"_s, K::Check, 0, 0},
        {u"Vardiya Fark Limiti (TL)"_s, u"Text6"_s, u"b8"_s, K::Number, 2, 0},
        {u"Sayımda Mevcut Gizli Olsun"_s, u"Check14"_s, u"b9"_s, K::Check, 0, 0},
        {u"Maaşlara Otomatik Tahakkuk Kontrolü"_s, u"Check15"_s, u"s8"_s, K::Check, 0, 0},
        {u"Faturada Stok Birimi Sorsun"_s, u"Check5"_s, u"b1"_s, K::Check, 0, 1},
        {u"İrsaliye Hareketleri Stok Entegrasyonu"_s, u"Check4"_s, u"b2"_s, K::Check, 0, 1},
        {u"Faturada Cari-Stok Entegrasyonu"_s, u"Check6"_s, u"b3"_s, K::Check, 0, 1},
        {u"Fatura/Barkod Yazdır Tuşu Direk Yazdırsın"_s, u"Check7"_s, u"b4"_s, K::Check, 0, 1},
        {u"Faturada Çıktısı Maksimum Satır Sayısı"_s, u"Text4"_s, u"s1"_s, K::Number, 2, 1},
        {u"Faturada Otomatik Kar Oranı"_s, u"Text5"_s, u"s2"_s, K::Number, 6, 1},
        {u"Depo Hareketleri Stok Entegrasyonu"_s, u"Check8"_s, u"s3"_s, K::Check, 0, 1},
        {u"Sipariş Hareketleri Stok Entegrasyonu"_s, u"Check9"_s, u"b5"_s, K::Check, 0, 1},
        {u"Mevcutta Olmayan Stok Satılmasın"_s, u"Check11"_s, u"s4"_s, K::Check, 0, 1},
        {u"Terazi Flag No"_s, u"Text7"_s, u"s5"_s, K::Number, 6, 1, u"100: Anlık Satış Silemez!"_s},
        {u"Faturada Standart Olarak GG Gelsin"_s, u"Check10"_s, u"s6"_s, K::Check, 0, 1},
        {u"Otomatik E-Fatura Kontrolü"_s, u"Check17"_s, u"s10"_s, K::Check, 0, 1},
        {u"Dövizli Hesaplar Kullanımı "_s, u"Check18"_s, u"b10"_s, K::Check, 0, 1},
        {u"Kiralık Araç Gider Kodu"_s, u"Text8"_s, u"kira_kod"_s, K::Text, 20, 1},
        {u"Kiralık Araç Gelir Kodu"_s, u"Text11"_s, u"kira_gelir_kod"_s, K::Text, 20, 1},
        {u"Araç Yakıt Stok Kodu"_s, u"Text12"_s, u"arac_yakit_stok_kod"_s, K::Text, 20, 1},
        {u"Faturada Açıklamaya Vade Eklensin"_s, u"Check19"_s, u"fatura_vade_ekleme"_s, K::Check, 0, 2},
        {u"Caride Standart Vade Gün Sayısı"_s, u"Text13"_s, u"standart_vade_gun"_s, K::Whole, 2, 2},
        {u"Taksit Gecikme Faizi (Aylık %)"_s, u"Text14"_s, u"gecikme_faiz"_s, K::Number, 6, 2},
    };
    return fields;
}

QStringList parameterColumns()
{
    QStringList columns;
    for (const ParameterField &f : parameterFields())
        columns << f.column;
    return columns;
}

ParameterRow LoadParameters(const Database &firm)
{
    ParameterRow out;
    const NamedRow row = firm.selectRow(parameterTable(), {}, parameterColumns());
    out.error = row.error;
    out.found = row.found;
    if (row.found) {
        out.values = row.values;
    } else if (row.ok()) {
        // The row the firm database is made with, and what the upgrade fills into later columns.
        const QVariantMap seed = parameterTable().seedRows.value(0);
        for (const QString &column : parameterColumns()) {
            const QVariant v = seed.value(column);
            out.values.insert(column,
                              v.isValid()                ? v
                                  : isTextColumn(column) ? QVariant(QString())
                                                         : QVariant(0));
        }
    }
    return out;
}

QVariantMap storedParameterValues(const QVariantMap &screenValues)
{
    QVariantMap stored;
    for (const ParameterField &f : parameterFields()) {
        const auto it = screenValues.constFind(f.column);
        if (it != screenValues.constEnd())
            stored.insert(f.column, storedForm(f, *it));
    }
    return stored;
}

ParameterSave SaveParameters(Session &session, const QVariantMap &screenValues, const QVariantMap &loaded)
{
    if (session.firmLocked == 1)
        return {SaveOutcome::Locked, {}};
    QVariantMap values = storedParameterValues(screenValues);
    const QString vatIncluded = u"dahilmi"_s;
    if (loaded.contains(vatIncluded) && values.contains(vatIncluded)
        && values.value(vatIncluded).toString() == vatIncludedShown(loaded.value(vatIncluded)))
        values.remove(vatIncluded);
    for (const ParameterField &f : parameterFields()) {
        const int length = parameterTable().column(f.column)->type.length;
        if ((f.kind == ParameterKind::Text || f.kind == ParameterKind::Choice) && length > 0
            && values.value(f.column).toString().size() > length)
            return {SaveOutcome::Refused, u"Veri En Fazla %1 Karakter Olabilir!"_s.arg(length), f.column};
    }
    if (values.contains(u"s7"_s) && values.value(u"s7"_s).isNull())
        return {SaveOutcome::Failed, u"Son Hesap Kesinleştirme Tarihi geçerli bir tarih değil."_s};
    if (values.isEmpty())
        return {SaveOutcome::Failed, u"Kaydedilecek alan yok."_s};

    const Database &firm = session.firmConnection;
    const schema::Table &table = parameterTable();
    const QString error = transact(firm, [&] {
        const Scalar rows = firm.scalar(u"SELECT COUNT(*) FROM parametre"_s);
        if (!rows.ok())
            return rows.error;
        if (rows.toInt() == 0) {
            QVariantMap row = table.seedRows.value(0);
            row.insert(values);
            const ExecResult r = firm.insertRow(table, row);
            if (r.ok && table.fill)
                table.fill(firm);
            return r.error;
        }
        QStringList assignments;
        for (const QString &column : values.keys())
            assignments << firm.dialect().quote(column) + u" = ?"_s;
        return firm.exec(u"UPDATE parametre SET "_s + assignments.join(u", "_s), values.values()).error;
    });
    if (!error.isEmpty())
        return {SaveOutcome::Failed, error};
    readSessionParameters(session);
    return {SaveOutcome::Saved, {}};
}

} // namespace zepo::maintenance
