#include "pos/till_files.h"

#include "core/numbers/counters.h"
#include "core/db/params.h"
#include "core/ini.h"
#include "core/paths.h"
#include "pos/till_totals.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QProcess>
#include <QSaveFile>
#include <QSet>

using namespace Qt::StringLiterals;

namespace zepo::pos {

namespace {

const QString kCrLf = u"\r\n"_s;
constexpr int kBlock = 100;

// A text field: cut to its width, filled with spaces.
QString field(const QString &text, int width)
{
    return text.left(width).leftJustified(width, u' ');
}

QString spaces(int n)
{
    return QString(n, u' ');
}

Money prefixOf(const TillStockCard &card)
{
    return ToMoney(card.barcode.left(2));
}

bool hasPrefix(const TillStockCard &card, Money prefix)
{
    return !prefix.isZero() && prefixOf(card) == prefix;
}

// Each block of 100 cards followed by an empty line.
QString inBlocks(const QStringList &perCard, const QString &head)
{
    QString out = head;
    for (qsizetype i = 0; i < perCard.size(); ++i) {
        out += perCard[i];
        if ((i + 1) % kBlock == 0 || i + 1 == perCard.size())
            out += kCrLf;
    }
    if (perCard.isEmpty() && !head.isEmpty())
        out += kCrLf;
    return out;
}

QString vatGroup(Money vat)
{
    static const QHash<qint64, QString> groups {{0, u"0  "_s}, {1, u"1  "_s}, {10, u"2  "_s}, {20, u"3  "_s}};
    if (vat != Money::fromInt(vat.wholePart()))
        return {};
    return groups.value(vat.wholePart());
}

QString cardLines(const TillStockCard &c, const ScalePrefixes &p)
{
    const QString price1 = tillPriceText(c.price1);
    QString item = u"01  0"_s + field(c.code, 24) + field(c.code, 24) + field(c.name, 80) + field(c.name, 20)
        + field(c.name, 20) + field(c.name, 16) + spaces(93) + (hasPrefix(c, p.first) ? u"1"_s : u"0"_s)
        + spaces(72) + field(price1, 15) + field(tillPriceText(c.price2), 161) + vatGroup(c.vat);
    QStringList groups;
    if (hasPrefix(c, p.first))
        groups << u"1"_s;
    if (hasPrefix(c, p.second))
        groups << u"2"_s;
    if (groups.isEmpty())
        groups << u"0"_s;
    QString out = item;
    for (const QString &g : groups)
        out += spaces(152) + g + kCrLf;
    out += u"02  1"_s + field(c.code, 24) + field(c.barcode, 24) + field(c.barcode, 24) + u"1     101 "_s
        + field(price1, 15) + kCrLf;
    return out;
}

// A field of a sales line by its first column (from 1) and width, trimmed; null past the end.
QString column(const QString &line, int first, int width)
{
    if (line.size() < first)
        return {};
    return line.mid(first - 1, width).trimmed();
}

QDate dateOf(const QString &text)
{
    for (const QString &format : {u"dd/MM/yyyy"_s, u"dd.MM.yyyy"_s, u"d/M/yyyy"_s, u"d.M.yyyy"_s,
                                  u"yyyy-MM-dd"_s, u"dd/MM/yy"_s, u"dd.MM.yy"_s}) {
        QDate d = QDate::fromString(text, format);
        if (d.isValid()) {
            if (d.year() < 1950)
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

// The tills write plain digits; anything else is a damaged field.
bool isWhole(const QString &text)
{
    static const QRegularExpression digits(u"^[0-9]{1,15}$"_s);
    return digits.match(text).hasMatch();
}
bool isDecimal(const QString &text)
{
    static const QRegularExpression decimal(u"^[0-9]{1,12}(\\.[0-9]{1,4})?$"_s);
    return decimal.match(text).hasMatch();
}

Money hundredths(const QString &text)
{
    return ToMoney(text) / Money::fromInt(100);
}

// Windows-1254 from 0x80 to 0x9F; the upper half is Latin-1 but for six Turkish letters.
constexpr char16_t kLow1254[32]
    = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
       0x2039, 0x0152, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
       0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0xFFFD, 0x0178};
const QHash<uchar, char16_t> &turkishHigh()
{
    static const QHash<uchar, char16_t> map {{0xD0, 0x011E}, {0xDD, 0x0130}, {0xDE, 0x015E},
                                             {0xF0, 0x011F}, {0xFD, 0x0131}, {0xFE, 0x015F}};
    return map;
}

char16_t decode1254(uchar b)
{
    if (b < 0x80)
        return b;
    if (b < 0xA0)
        return kLow1254[b - 0x80];
    return turkishHigh().value(b, char16_t(b));
}

QString writeFile(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(encodeTillFile(text, tillFilesUtf8())) < 0 || !f.commit())
        return path + u" yazılamadı: "_s + f.errorString();
    return {};
}

QString readCards(const Database &firm, QList<TillStockCard> *cards)
{
    const Rows rows = firm.rows(
        u"SELECT stokkodu, stokismi, barkod1, \"satis fiyati1\", \"satis fiyati2\", \"kdv orani\" FROM stok"_s);
    if (!rows.ok())
        return rows.error;
    for (const Row &r : rows)
        *cards << TillStockCard {r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                                 ToMoney(r.value(3)),   ToMoney(r.value(4)),   ToMoney(r.value(5))};
    return {};
}

TillFileResult failedWith(const QString &error)
{
    return {TillFileResult::Kind::Failed, error};
}

QString made(const QString &path)
{
    return QDir::toNativeSeparators(path) + u" Dosyası Oluşturulmuştur."_s;
}

} // namespace

QString tillPriceText(Money price)
{
    return price.format(2).replace(u'.', u',');
}

ScalePrefixes readScalePrefixes(const Database &firm, QString *error)
{
    const Rows rows = firm.rows(u"SELECT s5 FROM parametre"_s);
    if (!rows.ok() && error)
        *error = rows.error;
    return {rows.isEmpty() ? Money() : ToMoney(rows.first().value(0)), Money()};
}

QString tillStockFileText(const QList<TillStockCard> &cards, const ScalePrefixes &prefixes)
{
    QStringList perCard;
    perCard.reserve(cards.size());
    for (const TillStockCard &c : cards)
        perCard << cardLines(c, prefixes);
    return inBlocks(perCard, u"<SIGNATURE=GNDPLU.GDF>"_s + kCrLf);
}

QList<TillStockCard> weighedCards(const QList<TillStockCard> &cards, const ScalePrefixes &prefixes)
{
    const Money second = prefixes.second.isZero() ? prefixes.first : prefixes.second;
    QList<TillStockCard> out;
    for (const TillStockCard &c : cards)
        if (hasPrefix(c, prefixes.first) || hasPrefix(c, second))
            out << c;
    return out;
}

QString scaleFileText(const QList<TillStockCard> &weighed)
{
    QStringList perCard;
    for (const TillStockCard &c : weighed)
        perCard << c.barcode.left(7) + u" "_s + tillPriceText(c.price1).rightJustified(8, u' ') + u" "_s
                + c.name.left(20) + kCrLf;
    return inBlocks(perCard, {});
}

QString tillSalesSignature()
{
    return u"SIGNATURE=GNDSALES.GDF"_s;
}

QString tillTimeText(const QString &field)
{
    bool ok = false;
    const qint64 n = field.toLongLong(&ok);
    if (!ok || n < 0 || n > 999999)
        return {};
    const QString six = QString::number(n).rightJustified(6, u'0');
    return six.left(2) + u":"_s + six.mid(2, 2) + u":"_s + six.right(2);
}

TillSalesParse parseTillSales(const QStringList &lines)
{
    TillSalesParse out;
    if (lines.isEmpty() || lines.first() != tillSalesSignature())
        return out;
    out.isSalesFile = true;
    TillReceipt *current = nullptr;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (line.startsWith(u"01 "_s)) {
            TillReceipt r;
            r.till = column(line, 4, 6);
            r.date = dateOf(column(line, 10, 14));
            r.time = tillTimeText(column(line, 36, 12));
            r.number = column(line, 54, 8);
            const QString mark = column(line, 63, 1);
            r.cancelled = !mark.isEmpty() && mark != u"0"_s;
            r.extra = column(line, 64, 10);
            if (r.extra.isEmpty())
                r.extra = u"0"_s;
            if (!r.date.isValid() || r.time.isEmpty() || mark.isEmpty()) {
                ++out.skipped; // its items have nowhere to go
                current = nullptr;
                continue;
            }
            out.receipts << r;
            current = &out.receipts.last();
        } else if (line.startsWith(u"02 "_s)) {
            if (column(line, 34, 1) != u"0"_s && line.size() >= 34)
                continue; // not a sale line
            const QString code = column(line, 10, 24);
            if (!current || line.size() < 91 || code.isEmpty()) {
                ++out.skipped;
                continue;
            }
            TillSaleItem item;
            item.code = code;
            item.barcode = column(line, 183, 24);
            if (item.barcode.isEmpty())
                item.barcode = code;
            // A field that does not read refuses the file: taken as 0 it would change the day's money.
            const auto refuse = [&](const QString &what) {
                out.refusal = u"%1. satırın %2 okunamadı."_s.arg(i + 1).arg(what);
            };
            const QString vat = column(line, 43, 2), quantity = column(line, 46, 15),
                          price = column(line, 62, 15), amount = column(line, 77, 15),
                          discount = column(line, 107, 15);
            // A blank VAT rate is the tills' way of writing none.
            const bool vatReads = vat.isEmpty() || isDecimal(vat);
            if (!vatReads || !isDecimal(quantity)) {
                refuse(vatReads ? u"miktarı"_s : u"KDV oranı"_s);
                return out;
            }
            if (!isWhole(price) || !isWhole(amount) || !(discount.isEmpty() || isWhole(discount))) {
                refuse(!isWhole(price) ? u"fiyatı"_s : !isWhole(amount) ? u"tutarı"_s : u"indirimi"_s);
                return out;
            }
            item.vat = ToMoney(vat);
            item.quantity = ToMoney(quantity);
            if (item.barcode.startsWith(u"28"_s))
                item.quantity = item.quantity / Money::fromInt(1000);
            item.price = hundredths(price);
            item.amount = hundredths(amount);
            item.discount = hundredths(discount);
            const Money gap = item.quantity * item.price - item.amount;
            if (item.quantity > Money() && item.amount >= Money()
                && std::max(gap, -gap) > Money::fromUnits(Money::Scale / 100)) {
                out.refusal
                    = u"%1. satırın tutarı (%2) miktar × fiyat (%3 × %4) ile tutmuyor."_s.arg(i + 1).arg(
                        item.amount.format(2), item.quantity.toPlainString(), item.price.format(2));
                return out;
            }
            const QString payment = column(line, 222, 2);
            item.card = !payment.isEmpty() && payment != u"0"_s;
            if (item.quantity <= Money() || item.amount < Money()) {
                ++out.skipped;
                continue;
            }
            current->items << item;
        } else if (!line.trimmed().isEmpty()) {
            ++out.skipped;
        }
    }
    return out;
}

bool tillFilesUtf8()
{
    const QString v = ReadIniValue(u"Ayar"_s, u"Kasa_Dosya_Kodlamasi"_s, settingsIni()).trimmed();
    return v.compare(u"UTF-8"_s, Qt::CaseInsensitive) == 0 || v.compare(u"UTF8"_s, Qt::CaseInsensitive) == 0;
}

QString decodeTillFile(const QByteArray &bytes, bool utf8)
{
    if (utf8)
        return QString::fromUtf8(bytes);
    QString out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(decode1254(uchar(bytes[i])));
    return out;
}

QByteArray encodeTillFile(const QString &text, bool utf8)
{
    if (utf8)
        return text.toUtf8();
    static const QHash<char16_t, uchar> back = [] {
        QHash<char16_t, uchar> h;
        for (int b = 0x80; b < 0x100; ++b)
            if (const char16_t c = decode1254(uchar(b)); c != 0xFFFD)
                h.insert(c, uchar(b));
        return h;
    }();
    QByteArray out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        out += c < 0x80 ? char(c) : char(back.value(c, '?'));
    }
    return out;
}

QString tillFolder()
{
    return QDir(programDir()).filePath(u"prg"_s);
}

QString tillStockFilePath()
{
    return QDir(tillFolder()).filePath(u"stok.gtf"_s);
}

QString tillSalesFilePath()
{
    return QDir(tillFolder()).filePath(u"satis.gtf"_s);
}

QString scaleFilePath(const QString &scale)
{
    return QDir(tillFolder()).filePath(scale + u".dat"_s);
}

QStringList scaleNames()
{
    return {u"AClass"_s};
}

QStringList tillTransferCommand()
{
    QString command = ReadIniValue(u"Ayar"_s, u"Kasa_Gonderme_Komutu"_s, settingsIni()).trimmed();
    if (command.isEmpty())
        return {QDir(tillFolder()).filePath(u"pcn.sh"_s)};
    return QProcess::splitCommand(command);
}

TillFileResult WriteTillStockFile(const Database &firm)
{
    QString error;
    const ScalePrefixes prefixes = readScalePrefixes(firm, &error);
    QList<TillStockCard> cards;
    if (error.isEmpty())
        error = readCards(firm, &cards);
    if (error.isEmpty())
        error = writeFile(tillStockFilePath(), tillStockFileText(cards, prefixes));
    if (!error.isEmpty())
        return failedWith(error);
    return {TillFileResult::Kind::Done, made(tillStockFilePath())};
}

TillFileResult WriteScaleFile(const Database &firm, const QString &scale)
{
    if (scale.isEmpty())
        return {TillFileResult::Kind::Refused, u"Lütfen Terazi Seçiniz!"_s};
    if (!scaleNames().contains(scale))
        return {TillFileResult::Kind::Refused, u"Lütfen Terazi Seçiniz!"_s};
    QString error;
    const ScalePrefixes prefixes = readScalePrefixes(firm, &error);
    QList<TillStockCard> cards;
    if (error.isEmpty())
        error = readCards(firm, &cards);
    if (!error.isEmpty())
        return failedWith(error);
    const QList<TillStockCard> weighed = weighedCards(cards, prefixes);
    if (weighed.isEmpty())
        return {TillFileResult::Kind::Refused, u"Terazili Ürün Bulunamadı!"_s};
    const QString path = scaleFilePath(scale);
    if (QString e = writeFile(path, scaleFileText(weighed)); !e.isEmpty())
        return failedWith(e);
    return {TillFileResult::Kind::Done, made(path)};
}

TillSalesFile loadTillSalesFile(const QString &path)
{
    TillSalesFile out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        out.error = u"Satış dosyası okunamadı: "_s + QDir::toNativeSeparators(path);
        return out;
    }
    const QByteArray bytes = f.readAll();
    out.hash = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    QStringList lines = decodeTillFile(bytes, tillFilesUtf8()).split(u'\n');
    for (QString &l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    out.parsed = parseTillSales(lines);
    if (!out.parsed.refusal.isEmpty())
        out.error = u"%1 okunamadı, hiçbir satış alınmadı: %2"_s.arg(QFileInfo(path).fileName(),
                                                                     out.parsed.refusal);
    return out;
}

bool tillSalesFileReadBefore(const Database &firm, const QString &hash, QString *error)
{
    const Scalar s = firm.scalar(u"SELECT 1 FROM barkod WHERE b2 = ? LIMIT 1"_s, {hash});
    if (error)
        *error = s.error;
    return s.found;
}

QString tillSalesReadBeforeQuestion()
{
    return u"Bu satış dosyası daha önce alınmış. Satışlar yeniden eklenecektir! Onaylıyor Musunuz?"_s;
}

QString TillSalesImport::message() const
{
    QString text = u"SATIŞLAR ALINMIŞTIR."_s;
    if (closedDay > 0)
        text += u"\nGün sonu yapılmış tarihlerin %1 satırı alınmadı."_s.arg(closedDay);
    if (skipped > 0)
        text += u"\nOkunamayan %1 satır atlandı."_s.arg(skipped);
    return text;
}

TillSalesImport ReadTillSalesFile(const Database &firm, const Database &shared, const TillSalesFile &file,
                                  const std::function<QString(int row)> &beforeInsert)
{
    TillSalesImport out;
    out.skipped = file.parsed.skipped;
    if (!file.error.isEmpty()) {
        out.error = file.error;
        return out;
    }

    QSet<QString> codes;
    for (const TillReceipt &r : file.parsed.receipts)
        for (const TillSaleItem &i : r.items)
            codes.insert(i.code);
    if (codes.isEmpty())
        return out;

    // The cards' names, in chunks of bound codes.
    QHash<QString, QString> names;
    const QStringList all(codes.begin(), codes.end());
    for (qsizetype at = 0; at < all.size(); at += 500) {
        const QStringList part = all.mid(at, 500);
        QStringList marks;
        QVariantList params;
        for (const QString &c : part) {
            marks << u"?"_s;
            params << c;
        }
        const Rows rows = firm.rows(
            u"SELECT stokkodu, stokismi FROM stok WHERE stokkodu IN (%1)"_s.arg(marks.join(u","_s)), params);
        if (!rows.ok()) {
            out.error = rows.error;
            return out;
        }
        for (const Row &row : rows)
            names.insert(row.value(0).toString(), row.value(1).toString());
    }

    int written = 0;
    out.error = postAcross(firm, shared, [&](const Database &f, const Database &s) -> QString {
        // Read inside the unit: a day closed meanwhile takes none of its lines.
        QHash<QDate, bool> closed;
        QList<const TillReceipt *> taken;
        int items = 0;
        out.closedDay = 0;
        for (const TillReceipt &r : file.parsed.receipts) {
            if (!closed.contains(r.date)) {
                const DayClosed c = dayClosed(f, r.date, false);
                if (!c.error.isEmpty())
                    return c.error;
                closed.insert(r.date, c.closed);
            }
            if (closed.value(r.date)) {
                out.closedDay += int(r.items.size());
                continue;
            }
            taken << &r;
            items += int(r.items.size());
        }
        if (items == 0)
            return QString();
        const DrawnNumbers drawn = drawNumbers(s, {{u"ftkno"_s, int(taken.size())}, {u"ftdkno"_s, items}});
        if (!drawn.ok())
            return drawn.error;
        qint64 receipt = drawn.values[0] - taken.size();
        qint64 line = drawn.values[1] - items;
        written = 0;
        for (const TillReceipt *r : taken) {
            ++receipt;
            for (const TillSaleItem &i : r->items) {
                if (beforeInsert)
                    if (QString e = beforeInsert(written); !e.isEmpty())
                        return e;
                const QVariantMap row {
                    {u"barkod"_s, i.barcode},
                    {u"kod"_s, i.code},
                    {u"ad"_s, names.value(i.code, u"-"_s)},
                    {u"mik"_s, moneyParam(i.quantity)},
                    {u"fiy"_s, moneyParam(i.price)},
                    {u"isk"_s, moneyParam(i.discount)},
                    {u"kdv"_s, moneyParam(i.vat)},
                    {u"tut"_s, moneyParam(i.amount)},
                    {u"kno"_s, moneyParam(Money::fromInt(++line))},
                    {u"evr"_s, moneyParam(Money::fromInt(receipt))},
                    {u"belge"_s, r->number},
                    {u"tarih"_s, dayParam(r->date)},
                    {u"durum"_s, moneyParam(Money::fromInt(r->cancelled ? 2 : 1))},
                    {u"saat"_s, QDateTime(r->date, QTime::fromString(r->time, u"hh:mm:ss"_s))},
                    {u"osekli"_s, i.card ? u"BANKA/POS"_s : u"NAKİT"_s},
                    {u"mkod"_s, i.card ? u"V"_s : u"P"_s},
                    {u"mad"_s, i.card ? u"VISA"_s : u"PEŞİN"_s},
                    {u"odenen"_s, moneyParam(Money())},
                    {u"vadetrh"_s, dayParam(r->date)},
                    {u"mkno"_s, moneyParam(Money())},
                    {u"bkno"_s, moneyParam(Money())},
                    {u"bkod"_s, i.card ? u"P"_s : u"0"_s},
                    {u"s1"_s, moneyParam(ToMoney(r->till))},
                    {u"s2"_s, moneyParam(Money())},
                    {u"b1"_s, r->extra},
                    {u"b2"_s, file.hash},
                };
                if (const ExecResult e = f.insertRow(u"barkod"_s, row, Fit::CutTexts); !e.ok)
                    return e.error;
                ++written;
            }
        }
        return {};
    });
    if (out.error.isEmpty())
        out.lines = written;
    return out;
}

} // namespace zepo::pos
