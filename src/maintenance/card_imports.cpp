#include "maintenance/card_imports.h"

#include "core/numbers/counters.h"
#include "core/db/database.h"
#include "core/schema/catalog_rows.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/paths.h"
#include "core/schema/catalog.h"
#include "core/services.h"
#include "core/wait_window.h"
#include "core/workbook/excel.h"
#include "core/workbook/workbook.h"
#include "maintenance/confirm.h"
#include "postings/posting.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace zepo::maintenance {

namespace {

const QString accountQuestion
    = u"Önceden Ayarlanmış Excel Dosyasından (c:\\vesko\\cari.xlsx) Tüm Cari Kartlar Bakiyeleri ile Birlikte "
      "Alınacaktır!!! Bu İşlemden Önce Yetkili İle Görüşmelisiniz.\nDevam Etmek İstiyor Musunuz?"_s;
const QString stockQuestion
    = u"Önceden Ayarlanmış Excel Dosyasından (c:\\vesko\\stok.xlsx) Tüm Stok Kartları Devir Miktarları ile "
      "Birlikte Alınacaktır!!! Bu İşlemden Önce Yetkili İle Görüşmelisiniz.\nDevam Etmek İstiyor Musunuz?"_s;
const QString emptyPhone = u"_ ___ ___ __ __"_s;

QVariant amount(Money m)
{
    return moneyParam(m);
}

bool numberCell(const Workbook &book, int row, const QString &column, Money *out, QString *error)
{
    const ImportAmount read = ReadImportAmount(book.cell(row, column), row, column);
    *out = read.value;
    *error = read.refusal;
    return read.ok();
}

// A text cell that must fit its column.
bool textCell(const Workbook &book, int row, const QString &column, const QString &table,
              const QString &field, bool trimmed, QString *out, QString *error)
{
    QString text = book.cell(row, column).toString();
    if (trimmed)
        text = text.trimmed();
    const schema::Column *c = schema::table(table).column(field);
    const int width = c ? c->type.length : 0;
    if (width > 0 && text.size() > width) {
        *error = u"Satır %1, %2 sütunu en çok %3 karakter olabilir: %4"_s.arg(row).arg(column).arg(width).arg(
            text);
        return false;
    }
    *out = text;
    return true;
}

QSet<QString> codesOnFile(const Database &db, const QString &sql, QString *error)
{
    const Rows rows = db.rows(sql);
    *error = rows.error;
    QSet<QString> out;
    for (const Row &r : rows)
        out << r.value(0).toString();
    return out;
}

postings::PostingContext contextOf(const Session &s, const Database &firm, const Database &shared)
{
    postings::PostingContext c;
    c.firm = firm;
    c.shared = shared;
    c.amountDecimals = s.amountDecimals;
    c.userCode = s.currentUserCode;
    c.logPage = u"AYARLAR"_s;
    return c;
}

// The closing word, with the codes passed over.
void sayDone(const ImportResult &r)
{
    if (!r.error.isEmpty()) {
        say(u"Aktarım Yapılamadı! Hiçbir Kayıt Yazılmadı.\n"_s + r.error, Icon::Critical, u"HATA"_s);
        return;
    }
    QString text = u"tamam"_s;
    if (!r.skipped.isEmpty())
        text += u"\n\nKayıtlı olduğu için alınmayan kodlar:\n"_s + r.skipped.join(u", "_s);
    if (!r.withoutCode.isEmpty()) {
        QStringList rows;
        for (int row : r.withoutCode)
            rows << QString::number(row);
        text
            += u"\n\nStok kodu boş olduğu için alınmayan %1 satır:\n"_s.arg(rows.size()) + rows.join(u", "_s);
    }
    say(text, Icon::None, QString());
}

} // namespace

QString phoneText(const QString &typed)
{
    QString digits = typed;
    digits.remove(u' ');
    bool allDigits = !digits.isEmpty();
    for (QChar c : digits)
        allDigits = allDigits && c.isDigit();
    if (!allDigits)
        return digits;
    // As a number: leading zeros go, then the digits fill the pattern from the right.
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    static const QString pattern = u"# ### ### ## ##"_s;
    QString out;
    qsizetype d = digits.size() - 1;
    for (qsizetype p = pattern.size() - 1; p >= 0 && d >= 0; --p) {
        if (pattern[p] == u'#')
            out.prepend(digits[d--]);
        else
            out.prepend(pattern[p]);
    }
    if (d >= 0)
        out.prepend(digits.left(d + 1));
    return out;
}

QDate openingDate(const QDate &today)
{
    return QDate(today.year() - 1, 12, 31);
}

QList<AccountSheetRow> readAccountSheet(const Workbook &book, QString *error)
{
    QList<AccountSheetRow> out;
    error->clear();
    for (int row = 2; !book.cellText(row, 1).isEmpty(); ++row) {
        AccountSheetRow r;
        r.row = row;
        const std::pair<const char *, std::pair<const char *, QString *>> texts[]
            = {{"A", {"musterino", &r.code}},
               {"B", {"firmaismi", &r.title}},
               {"D", {"vergi dairesi", &r.taxOffice}},
               {"E", {"vergi numarasi", &r.taxNumber}},
               {"F", {"adres", &r.address}},
               {"G", {"ilce", &r.district}},
               {"H", {"sehir", &r.city}}};
        for (const auto &[column, target] : texts)
            if (!textCell(book, row, QString::fromLatin1(column), u"musteri"_s,
                          QString::fromLatin1(target.first), false, target.second, error))
                return {};
        r.phone = phoneText(book.cell(row, u"C"_s).toString());
        if (!numberCell(book, row, u"I"_s, &r.balance, error))
            return {};
        out << r;
    }
    return out;
}

QList<StockSheetRow> readStockSheet(const Workbook &book, QString *error)
{
    QList<StockSheetRow> out;
    error->clear();
    for (int row = 2; !book.cellText(row, 4).trimmed().isEmpty(); ++row) {
        StockSheetRow r;
        r.row = row;
        const std::pair<const char *, std::pair<const char *, QString *>> texts[]
            = {{"A", {"stokkodu", &r.code}}, {"B", {"stokismi", &r.name}}, {"D", {"barkod1", &r.barcode}},
               {"H", {"grubu1", &r.group1}}, {"I", {"grubu2", &r.group2}}, {"J", {"grubu3", &r.group3}}};
        for (const auto &[column, target] : texts) {
            const bool trimmed = column[0] == 'A' || column[0] == 'B' || column[0] == 'D';
            if (!textCell(book, row, QString::fromLatin1(column), u"stok"_s,
                          QString::fromLatin1(target.first), trimmed, target.second, error))
                return {};
        }
        const std::pair<const char *, Money *> numbers[]
            = {{"C", &r.vatRate}, {"E", &r.salePrice}, {"F", &r.purchasePrice}, {"G", &r.quantity}};
        for (const auto &[column, target] : numbers)
            if (!numberCell(book, row, QString::fromLatin1(column), target, error))
                return {};
        out << r;
    }
    return out;
}

ImportResult importAccounts(const Session &session, const QList<AccountSheetRow> &rows, const QDate &today)
{
    ImportResult result;
    const Database &shared = session.sharedConnection;
    const QDate day = openingDate(today);
    result.error = transact(shared, [&]() -> QString {
        QString error;
        QSet<QString> onFile = codesOnFile(shared, u"SELECT musterino FROM musteri"_s, &error);
        if (!error.isEmpty())
            return error;
        QList<const AccountSheetRow *> taken;
        for (const AccountSheetRow &r : rows) {
            if (onFile.contains(r.code)) {
                result.skipped << r.code;
                continue;
            }
            onFile << r.code;
            taken << &r;
        }
        int withBalance = 0;
        for (const AccountSheetRow *r : taken)
            withBalance += r->balance.isZero() ? 0 : 1;
        qint64 next = 0;
        if (withBalance > 0) {
            const DrawnNumbers drawn = drawNumbers(shared, {{u"mhkno"_s, withBalance}});
            if (!drawn.ok())
                return drawn.error;
            next = drawn.values.value(0) - withBalance;
        }
        postings::PostingDraft draft;
        draft.date = day;
        draft.kind = u"NK"_s;
        // The cards keep the day as text, day first.
        const QString dayText = day.toString(u"dd/MM/yyyy"_s);
        for (const AccountSheetRow *r : taken) {
            // The totals stay at zero here: the card's opening row gives them.
            const ColumnValues card {{u"musterino"_s, r->code},
                                     {u"firmaismi"_s, r->title},
                                     {u"adsoyad"_s, r->title},
                                     {u"telefon"_s, r->phone},
                                     {u"vergi dairesi"_s, r->taxOffice},
                                     {u"vergi numarasi"_s, r->taxNumber},
                                     {u"adres"_s, r->address},
                                     {u"ilce"_s, r->district},
                                     {u"sehir"_s, r->city},
                                     {u"fax"_s, emptyPhone},
                                     {u"is telefonu"_s, emptyPhone},
                                     {u"cep telefonu"_s, emptyPhone},
                                     {u"grup1"_s, u"-"_s},
                                     {u"grup2"_s, u"-"_s},
                                     {u"grup3"_s, u"-"_s},
                                     {u"sube"_s, u"-"_s},
                                     {u"hesap no"_s, u"-"_s},
                                     {u"not"_s, u"-"_s},
                                     {u"ibanbanka"_s, u"-"_s},
                                     {u"iban"_s, u"-"_s},
                                     {u"kapino"_s, u"-"_s},
                                     {u"pkkodu"_s, u"-"_s},
                                     {u"web"_s, u"-"_s},
                                     {u"risklimiti"_s, amount({})},
                                     {u"banka"_s, u"0"_s},
                                     {u"alacakf"_s, u"0"_s},
                                     {u"borcf"_s, u"0"_s},
                                     {u"bakiyef"_s, u"0"_s},
                                     {u"efatura"_s, 0},
                                     {u"tarih"_s, dayText},
                                     {u"b1"_s, QString()},
                                     {u"kara"_s, u"H"_s},
                                     {u"ulke"_s, u"TÜRKİYE"_s},
                                     {u"borc"_s, amount({})},
                                     {u"alacak"_s, amount({})},
                                     {u"bakiye"_s, amount({})}};
            ++result.cards;
            if (r->balance.isZero()) {
                draft.newCards << postings::NewAccountCard {card, std::nullopt};
                continue;
            }
            const bool owes = r->balance > Money();
            const MovementDirection direction = owes ? MovementDirection::Cikan : MovementDirection::Giren;
            const Money total = owes ? r->balance : -r->balance;
            const PostingNo number(++next);
            const LedgerRowCode code
                = LedgerRowCode::make({owes ? u"Ç"_s : u"G"_s, u"NK"_s, number, 0, 0, 0, r->code, 0, 0});
            if (!code.ok())
                return u"Satır %1: %2"_s.arg(r->row).arg(code.error);
            postings::OpeningRow opening;
            opening.account = r->code;
            opening.title = r->title;
            opening.contactName = r->title;
            opening.currency = u"TL"_s;
            opening.accountingCode = u"-"_s;
            opening.direction = direction;
            (owes ? opening.debit : opening.credit) = total;
            opening.posting = number;
            opening.code = code.text + u"-0"_s; // the workbook openings carry a tenth field
            opening.text = u"DÖNEM BAŞI BAKİYE"_s;
            opening.date = day;
            // Written with its card, whose totals it gives.
            draft.newCards << postings::NewAccountCard {card, opening};
            ++result.rows;
        }
        return postings::writeDraft(contextOf(session, session.firmConnection, shared), draft,
                                    session.firmConnection, shared);
    });
    return result;
}

ImportResult importStock(const Session &session, const QList<StockSheetRow> &rows, const QDate &today)
{
    ImportResult result;
    const QDate day = openingDate(today);
    result.error
        = postAcross(session.firmConnection, session.sharedConnection,
                     [&](const Database &firm, const Database &shared) -> QString {
                         QString error;
                         QSet<QString> onFile = codesOnFile(firm, u"SELECT stokkodu FROM stok"_s, &error);
                         if (!error.isEmpty())
                             return error;
                         QList<const StockSheetRow *> taken;
                         for (const StockSheetRow &r : rows) {
                             // A card without a code could be found by nothing but its barcode.
                             if (r.code.isEmpty()) {
                                 result.withoutCode << r.row;
                                 continue;
                             }
                             if (onFile.contains(r.code)) {
                                 result.skipped << r.code;
                                 continue;
                             }
                             onFile << r.code;
                             taken << &r;
                         }
                         int withQuantity = 0;
                         for (const StockSheetRow *r : taken)
                             withQuantity += r->quantity > Money() ? 1 : 0;
                         qint64 next = 0;
                         if (withQuantity > 0) {
                             // Each movement takes two numbers; it carries the first.
                             const DrawnNumbers drawn = drawNumbers(shared, {{u"mhkno"_s, 2 * withQuantity}});
                             if (!drawn.ok())
                                 return drawn.error;
                             next = drawn.values.value(0) - 2 * withQuantity;
                         }
                         postings::PostingDraft draft;
                         draft.date = day;
                         draft.kind = u"ST"_s;
                         const QDateTime dayStart(day, QTime());
                         const QString dayText = day.toString(u"dd/MM/yyyy"_s);
                         for (const StockSheetRow *r : taken) {
                             const QString vat = r->vatRate.toPlainString();
                             const ColumnValues card {{u"stokkodu"_s, r->code},
                                                      {u"stokismi"_s, r->name},
                                                      {u"kdv orani"_s, amount(r->vatRate)},
                                                      {u"ambalaj durumu"_s, vat},
                                                      {u"barkod1"_s, r->barcode},
                                                      {u"satis fiyati1"_s, amount(r->salePrice)},
                                                      {u"son alis fiyati"_s, amount(r->purchasePrice)},
                                                      {u"ortalama alis fiyati"_s, amount(r->purchasePrice)},
                                                      {u"grubu1"_s, r->group1},
                                                      {u"grubu2"_s, r->group2},
                                                      {u"grubu3"_s, r->group3},
                                                      {u"tarih"_s, dayText},
                                                      {u"birimi"_s, u"ADET"_s},
                                                      {u"satis fiyati2"_s, amount({})},
                                                      {u"satis fiyati3"_s, amount({})},
                                                      {u"kdv dahilmi"_s, u"E"_s},
                                                      {u"ambalaj cinsi"_s, u"E"_s},
                                                      {u"toplam giran mik"_s, amount({})},
                                                      {u"toplam cikan mik"_s, amount({})},
                                                      {u"kalan mik"_s, amount({})},
                                                      {u"toplam giren tut"_s, amount({})},
                                                      {u"toplam cikan tut"_s, amount({})},
                                                      {u"kalan tut"_s, amount({})},
                                                      {u"not"_s, u"-"_s},
                                                      {u"barkod2"_s, u"-"_s},
                                                      {u"barkod5"_s, u"-"_s},
                                                      {u"barkod3"_s, u"TL"_s},
                                                      {u"barkod4"_s, u"0"_s},
                                                      {u"ortalama satis"_s, amount({})},
                                                      {u"iskonto"_s, amount({})},
                                                      {u"depo"_s, u"0"_s}};
                             if (const ExecResult w = insertInOrder(firm, u"stok"_s, card); !w.ok)
                                 return w.error;
                             ++result.cards;
                             if (r->quantity <= Money())
                                 continue;
                             const qint64 number = next + 1;
                             next += 2;
                             stock::StockRow row;
                             row.stockCode = r->code;
                             row.stockName = r->name;
                             row.direction = stock::Direction::In;
                             row.quantity = r->quantity;
                             row.price = r->purchasePrice;
                             row.value = r->quantity * r->purchasePrice;
                             row.date = dayStart;
                             row.documentNo = u"0"_s;
                             row.description = u"DEVREDEN STOK"_s;
                             row.code = stock::StockRowCode::opening(r->row, r->code);
                             row.postingNo = number;
                             row.priceText = u"0"_s;
                             row.valueText = u"0"_s;
                             draft.stock << postings::StockPosting {row};
                             ++result.rows;
                         }
                         return postings::writeDraft(contextOf(session, firm, shared), draft, firm, shared);
                     });
    return result;
}

bool ImportAccountsFromExcel(const Session &session)
{
    if (!session.supportLogin || FirmWriteLock(session) || !ConfirmThreeTimes(accountQuestion))
        return false;
    const std::unique_ptr<Workbook> book = OpenExcelImport(programFile(u"cari.xlsx"_s), u"Sayfa1"_s);
    if (!book)
        return false;
    ImportResult result;
    {
        const WaitWindow wait(u"Cari Kartlar Alınıyor..."_s);
        const QList<AccountSheetRow> rows = readAccountSheet(*book, &result.error);
        if (result.error.isEmpty())
            result = importAccounts(session, rows, today());
    }
    sayDone(result);
    return result.error.isEmpty();
}

bool ImportStockFromExcel(const Session &session)
{
    if (!session.supportLogin || FirmWriteLock(session) || !ConfirmThreeTimes(stockQuestion))
        return false;
    const std::unique_ptr<Workbook> book = OpenExcelImport(programFile(u"stok.xlsx"_s), u"Sayfa1"_s);
    if (!book)
        return false;
    ImportResult result;
    {
        const WaitWindow wait(u"Stok Kartları Alınıyor..."_s);
        const QList<StockSheetRow> rows = readStockSheet(*book, &result.error);
        if (result.error.isEmpty())
            result = importStock(session, rows, today());
    }
    sayDone(result);
    return result.error.isEmpty();
}

} // namespace zepo::maintenance
