#include "vehicles/posting/vehicle_posting.h"

#include "core/db/params.h"
#include "core/login_state.h"
#include "core/rates/exchange_rates.h"
#include "core/recalc/balances.h"
#include "core/routines.h"
#include "core/schema/catalog.h"
#include "core/services.h"
#include "postings/ledger_row_code.h"
#include "vehicles/ledger/vehicle_ledger.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace zepo::vehicles {

namespace {

using K = VehicleMovementKind;
using postings::PostingOutcome;

const QString logPage = u"ARAÇ HAREKETLERİ"_s;
constexpr int descriptionLength = 150; // ack

PostingOutcome refused(VehicleMovementBox box, const QString &message = {}, const QString &title = u"Uyarı"_s)
{
    return PostingOutcome::refused(box, message, message.isEmpty() ? Icon::None : Icon::Critical,
                                   message.isEmpty() ? QString() : title);
}

bool isOneOf(const QString &kind, std::initializer_list<QString> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

bool paidBy(const VehicleMovement &m)
{
    return isOneOf(m.payment, {cashPayment, bankPayment, accountPayment});
}

QVariant day(const QDate &date)
{
    return QDateTime(date, QTime(0, 0));
}

// The vehicle's ledger row, then its card summed again, in the booking's unit.
postings::OtherWrite vehicleRowWrite(QVariantMap row, qint64 vehicleNo)
{
    return {true, [row = std::move(row), vehicleNo](const Database &db) -> QString {
                const ExecResult r = db.insertRow(schema::table(u"arachareket"_s), row);
                if (!r.ok)
                    return r.error;
                QString error;
                recalcVehicleCard(db, vehicleNo, &error);
                return error;
            }};
}

QVariantMap commonRow(const VehicleMovement &m, PostingNo n)
{
    return {{u"tarih"_s, day(m.date)},
            {u"fis"_s, m.slipNumber},
            {u"kod"_s, m.vehicleCode},
            {u"plaka"_s, m.plate},
            {u"islem"_s, m.kind},
            {u"kno"_s, moneyParam(n.asMoney())},
            {u"ano"_s, moneyParam(Money::fromInt(m.vehicleNo))},
            {u"ieno"_s, moneyParam(Money::fromInt(m.trip))}};
}

// The largest reading of the plate's rows dated before the movement.
Money lastReading(const Database &firm, const VehicleMovement &m, QString *error)
{
    const Scalar s = firm.scalar(u"SELECT MAX(s1) FROM arachareket WHERE plaka = ? AND tarih < ?"_s,
                                 {m.plate, day(m.date)});
    if (!s.ok())
        *error = s.error;
    return ToMoney(s.value);
}

// The price of the item's latest purchase by date; 0 when it was never bought at a price.
Money lastPurchasePrice(const Database &firm, const QString &stockCode, QString *error)
{
    const Rows rows
        = firm.rows(u"SELECT fiyati FROM evrakstok WHERE stokkodu = ? AND girencikan = ? AND fiyati > 0 "
                    "ORDER BY tarih DESC, id DESC"_s,
                    {stockCode, u"GİREN"_s});
    if (!rows.ok()) {
        *error = rows.error;
        return {};
    }
    return rows.isEmpty() ? Money() : ToMoney(rows.first().value(0));
}

// The typed texts as the rows keep them.
void normalise(VehicleMovement &m)
{
    if (m.slipNumber.isEmpty())
        m.slipNumber = u"-"_s;
    m.text.remove(u'\'').remove(u'\r');
    m.text = m.text.trimmed();
    if (m.text.isEmpty())
        m.text = u"-"_s;
}

// The checks of an expense in the order the panel asks them; nothing refused: nullopt.
std::optional<PostingOutcome> checkExpense(const VehiclePostingWork &w, const VehicleMovement &m)
{
    const bool document = m.kind == K::Document;
    const bool sideMissing = m.accountCode.isEmpty() || m.accountName.isEmpty();
    const QString validityMessage = u"Geçerlilik Tarihini Girin!!!"_s;
    if (document && m.validity <= m.date)
        return refused(ValidityBox, validityMessage);
    if (document && m.documentType == u"-")
        return refused(DocumentTypeBox, u"Evrak Tipini Seçin!!!"_s);
    if (document && (sideMissing || m.payment.isEmpty()))
        return refused(PaymentKindBox);
    if ((document || m.kind == K::PeriodicJob)
        && ((m.validity == m.date && m.kmLife.isZero()) || sideMissing || m.payment.isEmpty()))
        return refused(ValidityBox, validityMessage);
    const bool serviced = isOneOf(m.kind, {K::Maintenance, K::Stock, K::PeriodicJob});
    if (serviced && (m.kmLife > Money() || m.km > Money())) {
        QString error;
        const Money last = lastReading(w.firm, m, &error);
        if (!error.isEmpty())
            return PostingOutcome::failed(error);
        if (m.km < last)
            return refused(KmBox,
                           u"KM Bilgisi Doğru Girilmelidir!\nSon Kayıtlı KM :"_s + last.toPlainString());
    }
    const bool withoutPayment = isOneOf(m.kind, {K::Maintenance, K::Stock});
    if (!withoutPayment && m.paymentShown && m.payment.isEmpty())
        return refused(PaymentKindBox);
    if (withoutPayment && m.paymentShown && sideMissing)
        return refused(ValidityBox);
    if (m.paymentShown && sideMissing)
        return refused(AccountCodeBox);
    return std::nullopt;
}

postings::PostingContext contextOf(const VehiclePostingWork &w)
{
    postings::PostingContext c;
    c.firm = w.firm;
    c.shared = w.shared;
    c.amountDecimals = w.amountDecimals;
    c.userCode = w.userCode;
    c.logPage = logPage;
    c.beforeOwner = w.beforeOwner;
    return c;
}

postings::LogLine logOf(const VehicleMovement &m, Money amount)
{
    return {m.plate + u' ' + formatShortDate(m.date) + u' ' + m.kind + u' ' + m.text, m.plate, amount};
}

PostingOutcome bookWith(const VehiclePostingWork &w, PostingWriter writer,
                        const std::function<postings::PostingDraft(PostingNo)> &build)
{
    postings::PostingPlan plan;
    plan.writer = writer;
    plan.writesFirm = true;
    return postings::book(
        contextOf(w), plan,
        [&](const PostingNumbers &drawn, const Database &, const Database &) -> postings::DraftOrStop {
            return build(PostingNo(drawn.posting));
        });
}

// The account's sign and the amount in its currency; a refusal when its rate is missing.
struct OnAccount
{
    QString currency = u"TL"_s;
    Money amount;
};

// The stock-out of goods or fuel taken for the vehicle, under "S-" and the number.
postings::StockPosting stockOut(const VehicleMovement &m, PostingNo n, Money quantity, Money price,
                                Money value)
{
    stock::StockRow s;
    s.stockCode = m.accountCode;
    s.stockName = m.accountName;
    s.direction = stock::Direction::Out;
    s.quantity = quantity;
    s.price = price;
    s.value = value;
    s.date = QDateTime(m.date, QTime(0, 0));
    s.documentNo = m.slipNumber;
    s.description = u"ARAÇ - "_s + m.plate.left(30) + u"- "_s + m.text.left(50);
    s.code = stock::StockRowCode::vehicleFuel(n.text());
    s.postingNo = n.value();
    s.dispatchNo = s.invoiceNo = u"-"_s;
    s.projectCode = m.plate;
    s.priceText = s.valueText = u"0"_s;
    return {s, false, true};
}

// The supplier's credit in its own currency.
postings::LedgerRow accountRow(const VehicleMovement &m, PostingNo n, const OnAccount &account, int decimals)
{
    postings::LedgerRow l;
    l.accountCode = m.accountCode;
    l.title = l.contactName = m.accountName;
    l.date = l.dueDate = m.date;
    l.slipNumber = m.slipNumber;
    l.direction = MovementDirection::Giren;
    l.amount = l.price = account.amount;
    l.amountText = l.priceText = account.amount.format(decimals);
    l.code = LedgerRowCode::make({"G", "AR", n, "0", "0", m.accountCode, "0", "ARAC", "0"}).text;
    l.posting = n;
    l.rowClass = l.branch = u"0"_s;
    l.currency = account.currency;
    l.nevi1 = m.kind;
    l.project = l.stockCode = m.plate;
    l.quantity = Money::fromInt(1);
    return l;
}

// Money out of the bank card named in "Hs.Kodu".
postings::BankRow bankRow(const VehicleMovement &m, PostingNo n, const QString &text, int decimals)
{
    postings::BankRow b;
    b.date = m.date;
    b.slipNumber = m.slipNumber;
    b.text = text;
    b.direction = MovementDirection::Cikan;
    b.amount = m.amount;
    b.code = u"Ç-"_s + n.text() + u"-0-"_s + n.text() + u'-' + m.accountCode;
    b.operation = u"Araç "_s + m.kind;
    b.bankCode = m.accountCode;
    b.bankName = m.accountName;
    b.accountCode = m.vehicleCode;
    b.accountTitle = m.plate;
    b.posting = n;
    b.branch = b.office = u"-"_s;
    b.amountText = m.amount.format(decimals);
    return b;
}

// Money out of the cash box named in "Hs.Kodu".
postings::CashRow cashRow(const VehicleMovement &m, PostingNo n, const QString &text,
                          const QString &operation, const QDateTime &now)
{
    postings::CashRow c;
    c.book = u"kasa"_s;
    c.direction = MovementDirection::Cikan;
    c.amount = m.amount;
    c.zeroText = c.balanceText = u"0"_s;
    c.slipNumber = m.slipNumber;
    c.text = text;
    c.operation = operation;
    c.branch = m.accountCode.isEmpty() ? u"MERKEZ"_s : m.accountCode;
    c.date = m.date;
    c.time = now;
    c.moneyRow = c.ledgerPosting = n;
    c.accountCode = m.vehicleCode;
    c.accountTitle = m.plate;
    c.source = vehicleCashSource;
    return c;
}

PostingOutcome saveFromStock(const VehiclePostingWork &w, const VehicleMovement &m)
{
    if (m.accountCode.isEmpty() || m.accountName.isEmpty())
        return refused(AccountCodeBox, u"STOK SEÇİMİ YAPIN (F4:ARAMA)"_s, u"UYARI"_s);
    QString error;
    const Money price = lastPurchasePrice(w.firm, m.accountCode, &error);
    if (!error.isEmpty())
        return PostingOutcome::failed(error);
    const Money value = price * m.amount;
    const QString text
        = (m.paymentShown ? m.accountName.left(40) + u' ' + m.text : m.text).left(descriptionLength);
    return bookWith(w, PostingWriter::GoodsOnAccount, [&](PostingNo n) {
        postings::PostingDraft d;
        d.number = n;
        d.date = m.date;
        d.kind = u"ARAC"_s;
        d.log = logOf(m, value);
        d.stock << stockOut(m, n, m.amount, price, value);
        QVariantMap row = commonRow(m, n);
        row.insert({{u"ack"_s, text},
                    {u"miktar"_s, moneyParam(m.amount)},
                    {u"fiyat"_s, moneyParam(price)},
                    {u"tutar"_s, moneyParam(value)},
                    {u"mno"_s, moneyParam(n.asMoney())},
                    {u"b1"_s, m.driver},
                    {u"s1"_s, moneyParam(m.km > Money() ? m.km : Money())},
                    {u"bakim_omru"_s, day(m.validity)},
                    {u"bakim_km"_s, moneyParam(m.kmLife)},
                    {u"odeme"_s, m.payment},
                    {u"hesap_kod"_s, m.accountCode},
                    {u"hesap_kno"_s, moneyParam(paidBy(m) ? n.asMoney() : Money())}});
        d.otherWrites << vehicleRowWrite(row, m.vehicleNo);
        return d;
    });
}

std::variant<OnAccount, PostingOutcome> onAccount(const VehiclePostingWork &w, const VehicleMovement &m)
{
    const NamedRow card = w.shared.selectRow(u"musteri"_s, {{u"musterino"_s, m.accountCode}}, {u"sube"_s});
    if (!card.ok())
        return PostingOutcome::failed(card.error);
    if (!card.found)
        return refused(AccountCodeBox, u"Cari Hesap Seçin !"_s);
    OnAccount out;
    out.amount = m.amount;
    const QString sign = card.value(u"sube"_s).toString().trimmed();
    if (sign == u"$" || sign == u"€") {
        QString currency = sign == u"$" ? u"USD"_s : u"EUR"_s;
        const Money rate = GetExchangeRate(w.master, m.date, currency);
        if (rate <= Money())
            return refused(AccountCodeBox,
                           sign == u"$" ? u"USD Döviz Kuru Girilmeli!"_s : u"EURO Döviz Kuru Girilmeli!"_s);
        out.currency = sign;
        out.amount = m.amount / rate;
    }
    return out;
}

PostingOutcome saveExpense(const VehiclePostingWork &w, const VehicleMovement &m)
{
    const QString document = m.kind == K::Document ? u' ' + m.documentType : QString();
    OnAccount account;
    if (m.paymentShown && m.payment == accountPayment) {
        auto found = onAccount(w, m);
        if (auto *stop = std::get_if<PostingOutcome>(&found))
            return *stop;
        account = std::get<OnAccount>(found);
    }
    const QString expiryColumn
        = m.kind == K::Document ? VehicleDocumentTypeColumn(m.documentType) : QString();
    const bool serviced = isOneOf(m.kind, {K::Maintenance, K::PeriodicJob});
    return bookWith(w, PostingWriter::CollectionOrPayment, [&](PostingNo n) {
        postings::PostingDraft d;
        d.number = n;
        d.date = m.date;
        d.kind = u"AR"_s;
        d.log = logOf(m, m.amount);
        if (!expiryColumn.isEmpty()) {
            d.otherWrites << postings::OtherWrite {
                true, [column = expiryColumn, validity = m.validity, no = m.vehicleNo](const Database &db) {
                    // The column comes from the fixed list of document types, never from typing.
                    const ExecResult r = db.exec(u"UPDATE arac SET %1 = ? WHERE \"no\" = ?"_s.arg(column),
                                                 {day(validity), moneyParam(Money::fromInt(no))});
                    return r.ok ? QString() : r.error;
                }};
        }
        QVariantMap row = commonRow(m, n);
        row.insert(
            {{u"ack"_s,
              (m.payment + u" /"_s + m.accountName + u' ' + m.text + document).left(descriptionLength)},
             {u"miktar"_s, moneyParam(Money())},
             {u"fiyat"_s, moneyParam(Money())},
             {u"tutar"_s, moneyParam(m.amount)},
             {u"mno"_s, moneyParam(n.asMoney())},
             {u"b1"_s, m.accountCode},
             {u"s1"_s, moneyParam(serviced ? m.km : Money())},
             {u"bakim_omru"_s, day(serviced ? m.validity : m.date)},
             {u"bakim_km"_s, moneyParam(serviced ? m.kmLife : Money())},
             {u"durum"_s, isOneOf(m.kind, {K::Fine, K::Maintenance, K::PeriodicJob}) ? 1 : 0},
             {u"odeme"_s, m.payment},
             {u"hesap_kod"_s, m.accountCode},
             {u"hesap_kno"_s, moneyParam(paidBy(m) ? n.asMoney() : Money())}});
        d.otherWrites << vehicleRowWrite(row, m.vehicleNo);
        if (!m.paymentShown)
            return d;
        if (m.payment == accountPayment) {
            postings::LedgerRow l = accountRow(m, n, account, w.amountDecimals);
            l.text = (u"Araç /"_s + m.kind + u' ' + m.text + document).left(100);
            d.ledger << l;
            d.resummed << m.accountCode;
        } else if (m.payment == bankPayment) {
            d.bank << bankRow(m, n, u"Araç "_s + m.kind + u' ' + m.plate + u' ' + m.text + document,
                              w.amountDecimals);
            d.bankResummed << m.accountCode;
        } else if (m.payment == cashPayment) {
            d.cash << cashRow(m, n, u"ARAÇ "_s + m.kind + u"  "_s + m.plate + u" -"_s + m.text + document,
                              u"Araç "_s + m.kind, w.now);
        }
        return d;
    });
}

PostingOutcome saveFuel(const VehiclePostingWork &w, const VehicleMovement &m)
{
    OnAccount account;
    if (!m.fromStock && m.payment == accountPayment) {
        auto found = onAccount(w, m);
        if (auto *stop = std::get_if<PostingOutcome>(&found))
            return *stop;
        account = std::get<OnAccount>(found);
    }
    const QString payment = m.fromStock ? u"STOK"_s : m.payment;
    PostingOutcome o = bookWith(w, PostingWriter::CollectionOrPayment, [&](PostingNo n) {
        postings::PostingDraft d;
        d.number = n;
        d.date = m.date;
        d.kind = u"AR"_s;
        d.log = logOf(m, m.amount);
        if (m.fromStock) {
            d.stock << stockOut(m, n, m.litres, m.amount / m.litres, m.amount);
        }
        d.otherWrites << postings::OtherWrite {true, [km = m.km, no = m.vehicleNo](const Database &db) {
                                                   const ExecResult r = db.exec(
                                                       u"UPDATE arac SET sonkm = ? WHERE \"no\" = ?"_s,
                                                       {moneyParam(km), moneyParam(Money::fromInt(no))});
                                                   return r.ok ? QString() : r.error;
                                               }};
        QVariantMap row = commonRow(m, n);
        row.remove(u"ieno"_s);
        row.insert({{u"ack"_s, (payment + u':' + m.accountName + u' ' + m.text).left(descriptionLength)},
                    {u"fiyat"_s, moneyParam(m.litrePrice)},
                    {u"miktar"_s, moneyParam(m.litres)},
                    {u"tutar"_s, moneyParam(m.amount)},
                    {u"mno"_s, moneyParam(n.asMoney())},
                    {u"b1"_s, (m.km - m.previousKm).toPlainString()},
                    {u"s1"_s, moneyParam(m.km)},
                    {u"hesap_kod"_s, m.accountCode},
                    {u"hesap_kno"_s, moneyParam(!m.fromStock && paidBy(m) ? n.asMoney() : Money())},
                    {u"odeme"_s, payment},
                    {u"fis_kno"_s, moneyParam(Money::fromInt(m.trip))}});
        d.otherWrites << vehicleRowWrite(row, m.vehicleNo);
        if (m.fromStock)
            return d;
        if (m.payment == accountPayment) {
            postings::LedgerRow l = accountRow(m, n, account, w.amountDecimals);
            l.price = account.amount / m.litres;
            l.priceText = l.price.format(w.amountDecimals);
            l.rowClass = u"2"_s;
            l.text = u"Araç Yakıt "_s;
            l.quantity = m.litres;
            l.vat = Money::fromInt(20);
            d.ledger << l;
            d.accounts << postings::AccountChange {m.accountCode, MovementDirection::Giren, account.amount};
        } else if (m.payment == bankPayment) {
            d.bank << bankRow(m, n, u"Araç Yakıt "_s + m.plate + u' ' + m.text, w.amountDecimals);
            d.bankResummed << m.accountCode;
        } else if (m.payment == cashPayment) {
            d.cash << cashRow(m, n, u"Araç Yakıt"_s + K::Fuel + u"  "_s + m.plate + u" -"_s + m.text,
                              u"Gider Ödeme"_s, w.now);
        }
        return d;
    });
    if (o.kind == PostingOutcome::Kind::Failed) {
        o.message = u"Kayıt Yapılamadı! Kontrol Edip Tekrar Deneyin!\n"_s + o.message;
        o.icon = Icon::Critical;
        o.title.clear();
    }
    return o;
}

} // namespace

Money previousFuelReading(const Database &firm, const QString &plate, QString *error)
{
    const Scalar s = firm.scalar(u"SELECT MAX(s1) FROM arachareket WHERE islem = ? AND plaka = ?"_s,
                                 {VehicleMovementKind::Fuel, plate});
    if (!s.ok() && error)
        *error = s.error;
    return ToMoney(s.value);
}

PostingOutcome SaveFuelMovement(const VehiclePostingWork &work, VehicleMovement m)
{
    if (m.amount <= Money() || m.litres <= Money())
        return refused(AmountBox);
    if (!m.fromStock
        && (!m.sideConfirmed || m.payment.isEmpty() || m.accountName.isEmpty() || m.accountCode.isEmpty()))
        return refused(PaymentKindBox);
    if (m.fromStock && m.accountCode.isEmpty())
        return PostingOutcome::refused(FuelStockBox, u"Yakıt Stok Kodu Seçin"_s);
    normalise(m);
    m.kind = K::Fuel;
    return saveFuel(work, m);
}

VehiclePostingWork vehiclePostingWork(const Session &session)
{
    VehiclePostingWork w;
    w.firm = session.firmConnection;
    w.shared = session.sharedConnection;
    w.master = session.masterConnection;
    w.amountDecimals = session.amountDecimals;
    w.userCode = session.currentUserCode;
    w.now = services().now();
    return w;
}

QString VehicleDocumentTypeColumn(const QString &documentType)
{
    static const QHash<QString, QString> columns {{u"Muayene"_s, u"muayene"_s},
                                                  {u"Trafik Sigortası"_s, u"sontrf"_s},
                                                  {u"Kasko"_s, u"sonkasko"_s},
                                                  {u"Egsoz Muayenesi"_s, u"egsoz"_s},
                                                  {u"T9 ADR"_s, u"t9adr"_s},
                                                  {u"T9 Yıkama"_s, u"t9yikama"_s},
                                                  {u"Koltuk Sigortası"_s, u"sonkolt"_s}};
    return columns.value(documentType);
}

PostingOutcome SaveVehicleMovement(const VehiclePostingWork &work, VehicleMovement movement)
{
    if (movement.amount <= Money())
        return refused(AmountBox);
    normalise(movement);
    if (const auto stop = checkExpense(work, movement))
        return *stop;
    return movement.kind == K::Stock ? saveFromStock(work, movement) : saveExpense(work, movement);
}

PostingOutcome SaveVehicleIncome(const VehiclePostingWork &work, VehicleMovement m)
{
    if (m.slipNumber.isEmpty())
        m.slipNumber = u"-"_s;
    if (m.text.isEmpty())
        m.text = u"-"_s;
    m.kind = K::Income;
    return bookWith(work, PostingWriter::GoodsOnAccount, [&](PostingNo n) {
        postings::PostingDraft d;
        d.number = n;
        d.date = m.date;
        d.kind = u"ARAC"_s;
        d.log = logOf(m, m.incomeAmount);
        QVariantMap row = commonRow(m, n);
        row.insert({{u"ack"_s, m.text.left(140)},
                    {u"miktar"_s, moneyParam(m.incomeQuantity)},
                    {u"fiyat"_s, moneyParam(m.incomePrice)},
                    {u"tutar"_s, moneyParam(m.incomeAmount)},
                    {u"mno"_s, moneyParam(Money())},
                    {u"b1"_s, u"-"_s},
                    {u"s1"_s, moneyParam(Money())}});
        d.otherWrites << vehicleRowWrite(row, m.vehicleNo);
        return d;
    });
}

} // namespace zepo::vehicles
