#include "fuel/shift/automation_sales.h"

#include "core/db/database.h"
#include "core/dialogs.h"
#include "core/ini.h"
#include "core/money.h"
#include "core/paths.h"
#include "fuel/forecourt_file.h"
#include "fuel/shift/shift_rows.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace zepo::fuel {

using namespace Qt::StringLiterals;

namespace {

const QString section = u"Parametreler"_s;
constexpr int listSlots = 10;

QString keyOf(CardList list)
{
    return list == CardList::Credit ? u"Vadeli_Kart"_s : u"Peşin_Kart"_s;
}

QStringList &listOf(AutomationCardLists &lists, CardList list)
{
    return list == CardList::Credit ? lists.credit : lists.cash;
}

// Keys 1 to 10 follow the list after every change, so no key keeps a number that was removed.
void writeList(CardList list, const QStringList &numbers)
{
    QList<std::pair<QString, QString>> values;
    for (int i = 0; i < listSlots; ++i)
        values.append({keyOf(list) + QString::number(i + 1), numbers.value(i)});
    WriteIniValues(section, values, optionsIni());
}

QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << u"?"_s;
    return marks.join(u", "_s);
}

} // namespace

AutomationCardLists readAutomationCardLists()
{
    AutomationCardLists lists;
    for (CardList list : {CardList::Credit, CardList::Cash})
        for (int i = 1; i <= listSlots; ++i) {
            const QString number
                = ReadIniValue(section, keyOf(list) + QString::number(i), optionsIni()).trimmed();
            if (!number.isEmpty())
                listOf(lists, list) << number;
        }
    return lists;
}

bool AddCardNumber(AutomationCardLists &lists, CardList list, const QString &typed)
{
    const QString number = typed.trimmed();
    if (number.isEmpty())
        return false;
    // The cash list's own addition looks at the credit list first, as the credit list's does.
    if (lists.credit.contains(number)) {
        say(u"Vadeli Kart Listesinde Mevcut !!!"_s, Icon::Critical);
        return false;
    }
    if (lists.cash.contains(number)) {
        say(u"Peşin Kart Listesinde Mevcut !!!"_s, Icon::Critical);
        return false;
    }
    QStringList &numbers = listOf(lists, list);
    // Only ten keys are read back: an eleventh number would be lost at the next start.
    if (numbers.size() >= listSlots) {
        say(u"Listede En Fazla %1 Kart Olabilir!"_s.arg(listSlots), Icon::Critical);
        return false;
    }
    numbers << number;
    writeList(list, numbers);
    say(u"Kart Ekleme Başarılı"_s, Icon::Information);
    return true;
}

bool RemoveCardNumber(AutomationCardLists &lists, CardList list, const QString &typed)
{
    const QString number = typed.trimmed();
    if (number.isEmpty())
        return false;
    QStringList &numbers = listOf(lists, list);
    const bool removed = numbers.removeOne(number);
    if (removed)
        writeList(list, numbers);
    say(u"Kart Silme Başarılı"_s, Icon::Information);
    return removed;
}

bool ImportAutomationSales(const Database &firm, const QString &path, const AutomationCardLists &lists,
                           ShiftScreen &s, int amountDecimals, int priceDecimals)
{
    QFile file(path);
    if (path.trimmed().isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        say(u"Dosya Açılamıyor!\n%1\n%2"_s.arg(QDir::toNativeSeparators(path), file.errorString()),
            Icon::Critical, u"Uyarı"_s);
        return false;
    }
    // The fields lie at byte positions: one character a byte.
    QString refusal;
    QList<ForecourtFill> fills = ParseForecourtFile(QString::fromLatin1(file.readAll()), &refusal);
    if (!refusal.isEmpty()) {
        say(forecourtRefusal(path, refusal), Icon::Critical, u"Uyarı"_s);
        return false;
    }
    fills.removeIf([&](const ForecourtFill &f) {
        return !f.card.isEmpty() && !lists.credit.contains(f.card) && lists.cash.contains(f.card);
    });

    // The items and customers of the whole file in two reads.
    QStringList products, plates;
    for (const ForecourtFill &f : std::as_const(fills)) {
        if (!products.contains(f.productCode))
            products << f.productCode;
        if (!plates.contains(f.plate))
            plates << f.plate;
    }
    QHash<QString, std::pair<QString, QString>> items, customers;
    if (!fills.isEmpty()) {
        QVariantList params {u"AKARYAKIT"_s};
        for (const QString &p : std::as_const(products))
            params << p;
        const Rows found = firm.rows(
            u"SELECT grubu4, stokkodu, stokismi FROM stok WHERE grubu1 = ? AND grubu4 IN (%1)"_s.arg(
                placeholders(products.size())),
            params);
        for (const Row &r : found)
            if (!items.contains(r.value(0).toString()))
                items.insert(r.value(0).toString(), {r.value(1).toString(), r.value(2).toString()});

        params.clear();
        for (const QString &p : std::as_const(plates))
            params << p;
        const QString kinds = kindCondition(ShiftDetailKind::All, &params);
        // In number order, so the latest row of a plate is read last.
        const Rows known = firm.rows(u"SELECT pomp, mkod, mad FROM satdetay WHERE pomp IN (%1) AND %2 "
                                     "ORDER BY kno"_s.arg(placeholders(plates.size()), kinds),
                                     params);
        for (const Row &r : known)
            customers.insert(r.value(0).toString(), {r.value(1).toString(), r.value(2).toString()});
        if (!found.ok() || !known.ok()) {
            say(u"Kayıtlar okunamadı!\n%1"_s.arg(found.ok() ? known.error : found.error), Icon::Critical,
                u"Uyarı"_s);
            return false;
        }
    }

    for (const ForecourtFill &f : std::as_const(fills)) {
        QStringList row;
        for (int i = 0; i < shiftGridColumnCount; ++i)
            row << QString();
        const Money price = f.litres > Money() ? (f.amount / f.litres).rounded(4) : Money();
        row[0] = f.receipt;
        row[11] = f.litres.toPlainString();
        row[13] = f.amount.toPlainString();
        row[7] = f.litres.format(amountDecimals);
        row[9] = f.amount.format(amountDecimals);
        if (f.litres > Money()) {
            row[12] = price.toPlainString();
            row[8] = price.format(priceDecimals);
        }
        row[3] = f.plate;
        row[10] = f.card;
        row[18] = f.nozzle;
        row[19] = f.cpu;
        row[20] = QString(f.saleDate).replace(u'.', u'/');
        if (const auto item = items.constFind(f.productCode); item != items.cend()) {
            row[5] = item->first;
            row[6] = item->second;
        }
        if (const auto customer = customers.constFind(f.plate); customer != customers.cend()) {
            row[1] = customer->first;
            row[2] = customer->second;
        }
        s.rows << row;
    }
    Money total;
    for (const QStringList &row : std::as_const(s.rows))
        total += ToMoney(row.value(9));
    s.total = total;
    say(u"%1 Adet Fiş Alındı."_s.arg(s.rows.size()), Icon::None, QString());
    return true;
}

} // namespace zepo::fuel
