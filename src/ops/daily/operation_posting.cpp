#include "ops/daily/operation_posting.h"

#include "core/data_events.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/recalc/balances.h"
#include "core/routines.h"
#include "core/schema/catalog.h"
#include "core/services.h"
#include "core/user_log.h"
#include "postings/card_movements.h"
#include "postings/ledger_row_code.h"

#include <QSet>

namespace zepo::ops {

using namespace Qt::StringLiterals;
using postings::PostingOutcome;

namespace {

const QString page = u"ARAÇ OPERASYON"_s;

struct VehicleCard
{
    qint64 no = 0;
    QString code, plate;
    QString withholding; // vda, as stored
};

std::optional<VehicleCard> vehicleCard(const Database &firm, Money no, QString *error)
{
    const Rows rows = firm.rows(
        u"SELECT \"no\", kod, plaka, vda FROM arac WHERE \"no\" = ? ORDER BY \"no\""_s, {moneyParam(no)});
    if (!rows.ok())
        *error = rows.error;
    if (rows.isEmpty())
        return std::nullopt;
    const Row &r = rows.first();
    return VehicleCard {ToMoney(r.at(0)).wholePart(), r.at(1).toString(), r.at(2).toString(),
                        r.at(3).toString()};
}

bool hired(const OperationDayRow &r)
{
    return !r.hireAccount.isEmpty() && !r.hireAccountTitle.isEmpty();
}

QString times(const OperationDayRow &r)
{
    return r.start + u'-' + r.end;
}

// The ledger rows the operation shares: its slip, day, times, plate and branch.
postings::LedgerRow ledgerBase(const Session &session, const QDate &day, const OperationDayRow &r)
{
    postings::LedgerRow l;
    l.date = day;
    l.slipNumber = r.voucher;
    l.secondSlip = times(r);
    l.project = r.plate;
    l.branch = session.firmBranch;
    l.transfer = Money();
    return l;
}

QString dayText(const QDate &day)
{
    return day.toString(u"dd/MM/yyyy"_s);
}

} // namespace

PostingOutcome PostDailyOperations(const Session &session, const QDate &day)
{
    if (!askYes(
            u"Seçilen Tarihin Operasyon İşlemleri Muhasebe Hesaplarına İşlenecektir! Onaylıyor Musunuz?"_s,
            Answer::No, Icon::Warning, u"Uyarı"_s))
        return PostingOutcome::refused(0);
    const OperationDay loaded = LoadOperationDay(session, day);
    if (!loaded.error.isEmpty())
        return PostingOutcome::failed(loaded.error);
    const QList<OperationDayRow> &rows = loaded.rows;
    QString error;
    for (int i = 0; i < rows.size(); ++i) {
        QString refusal;
        if (!vehicleCard(session.firmConnection, rows.at(i).vehicleNo, &error))
            refusal = u"%1. Satır Araç Kartı Bulunamadı."_s.arg(i + 1);
        else if (!accountTitle(session.sharedConnection, rows.at(i).account))
            refusal = u"%1. Satır Cari Kartı Bulunamadı."_s.arg(i + 1);
        if (!error.isEmpty()) {
            say(error, Icon::Critical, u"Uyarı"_s);
            return PostingOutcome::failed(error);
        }
        if (!refusal.isEmpty()) {
            say(refusal, Icon::None, QString());
            return PostingOutcome::refused(i + 1, refusal);
        }
    }
    const int R = int(rows.size()) + 1;

    postings::PostingContext context;
    context.firm = session.firmConnection;
    context.shared = session.sharedConnection;
    context.amountDecimals = session.amountDecimals;
    context.userCode = session.currentUserCode;
    context.logPage = page;
    postings::PostingPlan plan;
    plan.writer = PostingWriter::DailyOperations;
    plan.size.rows = R;
    plan.writesFirm = true;
    const QDateTime postedAt = now();

    const PostingOutcome outcome = postings::
        book(context, plan,
             [&](const PostingNumbers &drawn, const Database &firm, const Database &shared) -> postings::
                                                                                                DraftOrStop {
                                                                                                    const qint64
                                                                                                        base
                                                                                                        = drawn
                                                                                                              .before
                                                                                                              .value(
                                                                                                                  u"mhkno"_s);
                                                                                                    postings::
                                                                                                        PostingDraft
                                                                                                            d;
                                                                                                    d.number
                                                                                                        = PostingNo(
                                                                                                            base);
                                                                                                    d.date
                                                                                                        = day;
                                                                                                    d.kind
                                                                                                        = u"AR"_s;
                                                                                                    QSet<
                                                                                                        QString>
                                                                                                        customers;
                                                                                                    for (
                                                                                                        int i
                                                                                                        = 1;
                                                                                                        i
                                                                                                        <= rows.size();
                                                                                                        ++i) {
                                                                                                        const OperationDayRow
                                                                                                            &r
                                                                                                            = rows.at(
                                                                                                                i
                                                                                                                - 1);
                                                                                                        if (!d.resummed
                                                                                                                 .contains(
                                                                                                                     r.account))
                                                                                                            d.resummed
                                                                                                                << r.account;
                                                                                                        // Read
                                                                                                        // again
                                                                                                        // inside
                                                                                                        // the
                                                                                                        // unit:
                                                                                                        // another
                                                                                                        // workstation
                                                                                                        // may
                                                                                                        // have
                                                                                                        // posted
                                                                                                        // it
                                                                                                        // meanwhile.
                                                                                                        const Scalar
                                                                                                            posted
                                                                                                            = firm.scalar(
                                                                                                                u"SELECT cari_kno FROM arac_operasyon WHERE id = ?"_s,
                                                                                                                {r.id});
                                                                                                        if (!posted
                                                                                                                 .ok())
                                                                                                            return PostingOutcome::
                                                                                                                failed(
                                                                                                                    posted
                                                                                                                        .error);
                                                                                                        if (!posted
                                                                                                                 .found
                                                                                                            || ToMoney(
                                                                                                                   posted
                                                                                                                       .value)
                                                                                                                > Money())
                                                                                                            continue;
                                                                                                        QString
                                                                                                            readError;
                                                                                                        const std::
                                                                                                            optional<
                                                                                                                VehicleCard>
                                                                                                                v
                                                                                                            = vehicleCard(
                                                                                                                firm,
                                                                                                                r.vehicleNo,
                                                                                                                &readError);
                                                                                                        if (!readError
                                                                                                                 .isEmpty())
                                                                                                            return PostingOutcome::
                                                                                                                failed(
                                                                                                                    readError);
                                                                                                        if (!v)
                                                                                                            return PostingOutcome::refused(
                                                                                                                i,
                                                                                                                u"%1. Satır Plaka Kaydı Bulunamadı!"_s
                                                                                                                    .arg(
                                                                                                                        i),
                                                                                                                Icon::
                                                                                                                    Critical,
                                                                                                                u"Uyarı"_s);
                                                                                                        const PostingNo
                                                                                                            n(base
                                                                                                              + i);
                                                                                                        const PostingNo
                                                                                                            m(base
                                                                                                              + R
                                                                                                              + 1
                                                                                                              + i);
                                                                                                        const bool
                                                                                                            withHire
                                                                                                            = hired(
                                                                                                                r);
                                                                                                        const QString
                                                                                                            vda
                                                                                                            = v->withholding;

                                                                                                        QVariantMap vehicleRow {
                                                                                                            {u"tarih"_s,
                                                                                                             dayParam(
                                                                                                                 day)},
                                                                                                            {u"fis"_s,
                                                                                                             r.voucher},
                                                                                                            {u"ack"_s,
                                                                                                             r.accountTitle
                                                                                                                     .left(
                                                                                                                         20)
                                                                                                                 + u" - "_s
                                                                                                                 + r.site
                                                                                                                       .left(
                                                                                                                           30)
                                                                                                                 + u" - "_s
                                                                                                                 + r.work
                                                                                                                       .left(
                                                                                                                           100)},
                                                                                                            {u"kod"_s,
                                                                                                             v->code},
                                                                                                            {u"plaka"_s,
                                                                                                             r.plate},
                                                                                                            {u"islem"_s,
                                                                                                             u"ÇALIŞMA"_s},
                                                                                                            {u"fiyat"_s,
                                                                                                             moneyParam(
                                                                                                                 r.amount)},
                                                                                                            {u"tutar"_s,
                                                                                                             moneyParam(
                                                                                                                 r.amount)},
                                                                                                            {u"miktar"_s,
                                                                                                             moneyParam(
                                                                                                                 Money::fromInt(
                                                                                                                     1))},
                                                                                                            {u"kno"_s,
                                                                                                             n.bound()},
                                                                                                            {u"cari_kno"_s,
                                                                                                             n.bound()},
                                                                                                            {u"gg_kno"_s,
                                                                                                             n.bound()},
                                                                                                            {u"ano"_s,
                                                                                                             moneyParam(Money::fromInt(
                                                                                                                 v->no))},
                                                                                                            {u"mno"_s,
                                                                                                             moneyParam(
                                                                                                                 Money())},
                                                                                                            {u"s1"_s,
                                                                                                             moneyParam(
                                                                                                                 Money())},
                                                                                                            {u"fatura_kno"_s,
                                                                                                             moneyParam(
                                                                                                                 Money())},
                                                                                                            {u"faturad_kno"_s,
                                                                                                             moneyParam(
                                                                                                                 Money())},
                                                                                                            {u"b1"_s,
                                                                                                             u"-"_s},
                                                                                                            {u"fis_kno"_s,
                                                                                                             moneyParam(Money::fromInt(
                                                                                                                 r.id))}};
                                                                                                        d.otherWrites << postings::OtherWrite {true,
                                                                                                                                               [vehicleRow,
                                                                                                                                                no
                                                                                                                                                = v->no,
                                                                                                                                                id
                                                                                                                                                = r.id,
                                                                                                                                                n](const Database
                                                                                                                                                       &db)
                                                                                                                                                   -> QString {
                                                                                                                                                   if (const ExecResult
                                                                                                                                                           done
                                                                                                                                                       = db.insertRow(
                                                                                                                                                           schema::table(
                                                                                                                                                               u"arachareket"_s),
                                                                                                                                                           vehicleRow);
                                                                                                                                                       !done)
                                                                                                                                                       return done
                                                                                                                                                           .error;
                                                                                                                                                   const ExecResult
                                                                                                                                                       link
                                                                                                                                                       = db.exec(
                                                                                                                                                           u"UPDATE arac_operasyon SET fatura_kno = 0, faturad_kno = 0, cari_kno = ? WHERE id = ?"_s,
                                                                                                                                                           {n.bound(),
                                                                                                                                                            id});
                                                                                                                                                   if (!link)
                                                                                                                                                       return link
                                                                                                                                                           .error;
                                                                                                                                                   QString
                                                                                                                                                       recalcError;
                                                                                                                                                   recalcVehicleCard(
                                                                                                                                                       db,
                                                                                                                                                       no,
                                                                                                                                                       &recalcError);
                                                                                                                                                   return recalcError;
                                                                                                                                               }};

                                                                                                        const Scalar
                                                                                                            sign
                                                                                                            = shared
                                                                                                                  .scalar(
                                                                                                                      u"SELECT sube FROM musteri WHERE musterino = ? ORDER BY id"_s,
                                                                                                                      {r.account});
                                                                                                        if (!sign.ok())
                                                                                                            return PostingOutcome::
                                                                                                                failed(
                                                                                                                    sign.error);
                                                                                                        const QString
                                                                                                            currency
                                                                                                            = sign.toString();

                                                                                                        postings::
                                                                                                            LedgerRow
                                                                                                                debit
                                                                                                            = ledgerBase(
                                                                                                                session,
                                                                                                                day,
                                                                                                                r);
                                                                                                        const LedgerRowCode
                                                                                                            debitCode
                                                                                                            = LedgerRowCode::make(
                                                                                                                {u"Ç"_s,
                                                                                                                 u"AR"_s,
                                                                                                                 n,
                                                                                                                 withHire
                                                                                                                     ? LedgerCodeField(
                                                                                                                         m)
                                                                                                                     : LedgerCodeField(
                                                                                                                         0),
                                                                                                                 n,
                                                                                                                 r.account,
                                                                                                                 vda,
                                                                                                                 u"ARAC"_s,
                                                                                                                 n});
                                                                                                        if (!debitCode
                                                                                                                 .ok())
                                                                                                            return PostingOutcome::refused(
                                                                                                                i,
                                                                                                                debitCode
                                                                                                                    .error,
                                                                                                                Icon::
                                                                                                                    Critical,
                                                                                                                u"Uyarı"_s);
                                                                                                        debit
                                                                                                            .direction
                                                                                                            = MovementDirection::
                                                                                                                Cikan;
                                                                                                        debit
                                                                                                            .accountCode
                                                                                                            = r.account;
                                                                                                        debit
                                                                                                            .title
                                                                                                            = debit
                                                                                                                  .contactName
                                                                                                            = r.accountTitle;
                                                                                                        debit
                                                                                                            .amount
                                                                                                            = debit
                                                                                                                  .price
                                                                                                            = r.amount;
                                                                                                        debit
                                                                                                            .quantity
                                                                                                            = Money::fromInt(
                                                                                                                1);
                                                                                                        debit
                                                                                                            .code
                                                                                                            = debitCode
                                                                                                                  .text;
                                                                                                        debit
                                                                                                            .stockCode
                                                                                                            = v->plate;
                                                                                                        debit
                                                                                                            .posting
                                                                                                            = n;
                                                                                                        debit
                                                                                                            .rowClass
                                                                                                            = u"5"_s;
                                                                                                        debit
                                                                                                            .text
                                                                                                            = r.site
                                                                                                                  .left(
                                                                                                                      20)
                                                                                                            + u'-'
                                                                                                            + r.work
                                                                                                                  .left(
                                                                                                                      50);
                                                                                                        debit
                                                                                                            .currency
                                                                                                            = currency;
                                                                                                        d.ledger
                                                                                                            << debit;
                                                                                                        const QString
                                                                                                            what
                                                                                                            = r.accountTitle
                                                                                                            + u'-'
                                                                                                            + r.work;
                                                                                                        d.rowLogs << postings::LogLine {
                                                                                                            dayText(
                                                                                                                day)
                                                                                                                + u" ARAÇ FİŞ-"_s
                                                                                                                + what,
                                                                                                            r.account,
                                                                                                            r.amount};

                                                                                                        if (r.collected
                                                                                                            > Money()) {
                                                                                                            postings::
                                                                                                                LedgerRow
                                                                                                                    paid
                                                                                                                = ledgerBase(
                                                                                                                    session,
                                                                                                                    day,
                                                                                                                    r);
                                                                                                            const LedgerRowCode
                                                                                                                paidCode
                                                                                                                = LedgerRowCode::make(
                                                                                                                    {u"G"_s,
                                                                                                                     u"NK"_s,
                                                                                                                     n,
                                                                                                                     0,
                                                                                                                     0,
                                                                                                                     r.account,
                                                                                                                     0,
                                                                                                                     u"ARAC"_s,
                                                                                                                     n});
                                                                                                            if (!paidCode
                                                                                                                     .ok())
                                                                                                                return PostingOutcome::refused(
                                                                                                                    i,
                                                                                                                    paidCode
                                                                                                                        .error,
                                                                                                                    Icon::
                                                                                                                        Critical,
                                                                                                                    u"Uyarı"_s);
                                                                                                            paid.direction
                                                                                                                = MovementDirection::
                                                                                                                    Giren;
                                                                                                            paid.accountCode
                                                                                                                = r.account;
                                                                                                            paid.title
                                                                                                                = paid.contactName
                                                                                                                = r.accountTitle;
                                                                                                            paid.amount
                                                                                                                = r.collected;
                                                                                                            paid.code
                                                                                                                = paidCode
                                                                                                                      .text;
                                                                                                            paid.posting
                                                                                                                = n;
                                                                                                            paid.rowClass
                                                                                                                = u"2"_s;
                                                                                                            paid.text
                                                                                                                = u"TAHSİLAT -"_s
                                                                                                                + r.site
                                                                                                                      .left(
                                                                                                                          20)
                                                                                                                + u" - "_s
                                                                                                                + r.work
                                                                                                                      .left(
                                                                                                                          50);
                                                                                                            paid.currency
                                                                                                                = currency;
                                                                                                            d.ledger
                                                                                                                << paid;
                                                                                                            d.rowLogs << postings::LogLine {
                                                                                                                dayText(
                                                                                                                    day)
                                                                                                                    + u" ARAÇ FİŞ TAHSİLAT-"_s
                                                                                                                    + what,
                                                                                                                r.account,
                                                                                                                r.collected};
                                                                                                            // Money collected always lands in a cash book, the TL one unless "$" or "€".
                                                                                                            postings::CashRow
                                                                                                                cash;
                                                                                                            cash.book = postings::
                                                                                                                cashBookOf(
                                                                                                                    currency);
                                                                                                            cash.direction
                                                                                                                = MovementDirection::
                                                                                                                    Giren;
                                                                                                            cash.amount
                                                                                                                = r.collected;
                                                                                                            cash.zeroText
                                                                                                                = u"0"_s;
                                                                                                            cash.balanceText
                                                                                                                = u"0"_s;
                                                                                                            cash.slipNumber
                                                                                                                = r.voucher;
                                                                                                            cash.text
                                                                                                                = u"FİŞ-"_s
                                                                                                                + r.accountTitle
                                                                                                                      .left(
                                                                                                                          30)
                                                                                                                + u" -"_s
                                                                                                                + r.site
                                                                                                                      .left(
                                                                                                                          40)
                                                                                                                + u" -"_s
                                                                                                                + r.work
                                                                                                                      .left(
                                                                                                                          50);
                                                                                                            cash.operation
                                                                                                                = u"Operasyon"_s;
                                                                                                            cash.branch
                                                                                                                = session
                                                                                                                      .firmBranch;
                                                                                                            cash.date
                                                                                                                = day;
                                                                                                            cash.time
                                                                                                                = postedAt;
                                                                                                            cash.moneyRow
                                                                                                                = n;
                                                                                                            d.cash
                                                                                                                << cash;
                                                                                                        }

                                                                                                        if (withHire) {
                                                                                                            postings::
                                                                                                                LedgerRow
                                                                                                                    supplier
                                                                                                                = ledgerBase(
                                                                                                                    session,
                                                                                                                    day,
                                                                                                                    r);
                                                                                                            const LedgerRowCode
                                                                                                                supplierCode
                                                                                                                = LedgerRowCode::make(
                                                                                                                    {u"G"_s,
                                                                                                                     u"GG"_s,
                                                                                                                     m,
                                                                                                                     0,
                                                                                                                     m,
                                                                                                                     r.hireAccount,
                                                                                                                     vda,
                                                                                                                     u"ARAC"_s,
                                                                                                                     n});
                                                                                                            if (!supplierCode
                                                                                                                     .ok())
                                                                                                                return PostingOutcome::refused(
                                                                                                                    i,
                                                                                                                    supplierCode
                                                                                                                        .error,
                                                                                                                    Icon::
                                                                                                                        Critical,
                                                                                                                    u"Uyarı"_s);
                                                                                                            supplier
                                                                                                                .slipNumber
                                                                                                                = r.hireVoucher;
                                                                                                            supplier
                                                                                                                .direction
                                                                                                                = MovementDirection::
                                                                                                                    Giren;
                                                                                                            supplier
                                                                                                                .accountCode
                                                                                                                = r.hireAccount;
                                                                                                            supplier
                                                                                                                .title
                                                                                                                = supplier
                                                                                                                      .contactName
                                                                                                                = r.hireAccountTitle;
                                                                                                            supplier
                                                                                                                .amount
                                                                                                                = supplier
                                                                                                                      .price
                                                                                                                = r.hireAmount;
                                                                                                            supplier
                                                                                                                .quantity
                                                                                                                = Money::fromInt(
                                                                                                                    1);
                                                                                                            supplier
                                                                                                                .code
                                                                                                                = supplierCode
                                                                                                                      .text;
                                                                                                            supplier
                                                                                                                .stockCode
                                                                                                                = session
                                                                                                                      .transportExpenseCode;
                                                                                                            supplier
                                                                                                                .posting
                                                                                                                = m;
                                                                                                            supplier
                                                                                                                .rowClass
                                                                                                                = u"5"_s;
                                                                                                            supplier
                                                                                                                .text
                                                                                                                = r.site
                                                                                                                      .left(
                                                                                                                          20)
                                                                                                                + u'-'
                                                                                                                + r.work
                                                                                                                      .left(
                                                                                                                          50);
                                                                                                            supplier
                                                                                                                .currency
                                                                                                                = u"TL"_s;
                                                                                                            d.ledger
                                                                                                                << supplier;
                                                                                                            if (!d.resummed
                                                                                                                     .contains(
                                                                                                                         r.hireAccount))
                                                                                                                d.resummed
                                                                                                                    << r.hireAccount;

                                                                                                            postings::IncomeExpenseRow
                                                                                                                expense;
                                                                                                            expense
                                                                                                                .cardCode
                                                                                                                = session
                                                                                                                      .transportExpenseCode;
                                                                                                            expense
                                                                                                                .cardName
                                                                                                                = u"ARAÇ KİRA GİDERLERİ"_s;
                                                                                                            expense
                                                                                                                .kind
                                                                                                                = u"GİDER"_s;
                                                                                                            expense
                                                                                                                .amount
                                                                                                                = r.hireAmount;
                                                                                                            expense
                                                                                                                .date
                                                                                                                = day;
                                                                                                            expense
                                                                                                                .slipNumber
                                                                                                                = r.voucher;
                                                                                                            expense
                                                                                                                .text
                                                                                                                = r.plate
                                                                                                                + u'-'
                                                                                                                + r.accountTitle
                                                                                                                      .left(
                                                                                                                          20)
                                                                                                                + u" - "_s
                                                                                                                + r.site
                                                                                                                      .left(
                                                                                                                          20)
                                                                                                                + u'-'
                                                                                                                + r.hireAccountTitle
                                                                                                                      .left(
                                                                                                                          20);
                                                                                                            expense
                                                                                                                .posting
                                                                                                                = m;
                                                                                                            expense
                                                                                                                .accountPosting
                                                                                                                = m;
                                                                                                            expense
                                                                                                                .code
                                                                                                                = u"0-"_s
                                                                                                                + m.text()
                                                                                                                + u'-'
                                                                                                                + m.text()
                                                                                                                + u"-ARAC"_s;
                                                                                                            expense
                                                                                                                .project
                                                                                                                = r.plate;
                                                                                                            expense
                                                                                                                .bankCode
                                                                                                                = r.hireAccount;
                                                                                                            expense
                                                                                                                .bankName
                                                                                                                = r.hireAccountTitle
                                                                                                                      .left(
                                                                                                                          50);
                                                                                                            d.otherWrites
                                                                                                                << postings::incomeExpenseWrite(
                                                                                                                       expense);
                                                                                                        }
                                                                                                    }
                                                                                                    return d;
                                                                                                });
    if (outcome.booked()) {
        dataEvents().tellCardChanged(u"arac_operasyon"_s, day.toString(Qt::ISODate));
        say(u"Operasyon Kaydedildi !"_s, Icon::None, QString());
    } else if (!outcome.message.isEmpty()) {
        say(outcome.message, outcome.icon, outcome.title);
    }
    return outcome;
}

bool amountEditable(const Session &session, const OperationDayRow &row, DayMode mode)
{
    return mode == DayMode::Viewing && row.id > 0 && session.rightDelete == 1 && row.invoiced.isEmpty();
}

bool CorrectOperationAmount(const Session &session, const QDate &day, const OperationDayRow &row,
                            Money amount)
{
    QString account;
    const QString error = postAcross(
        session.firmConnection, session.sharedConnection,
        [&](const Database &firm, const Database &shared) -> QString {
            const Scalar link = firm.scalar(u"SELECT cari_kno FROM arac_operasyon WHERE id = ?"_s, {row.id});
            if (!link.ok())
                return link.error;
            if (!link.found)
                return u"Kayıt Silinmiş !"_s;
            if (const ExecResult done = firm.exec(u"UPDATE arac_operasyon SET tutar = ? WHERE id = ?"_s,
                                                  {moneyParam(amount), row.id});
                !done)
                return done.error;
            const Money n = ToMoney(link.value);
            if (n <= Money())
                return QString();
            const Rows debit = shared.rows(
                u"SELECT id, musterikodu FROM evraklar WHERE kayitno = ? AND belge LIKE 'Ç-AR-%' ORDER BY id"_s,
                {moneyParam(n)});
            if (!debit.ok())
                return debit.error;
            postings::LedgerJournal journal(shared, session.amountDecimals);
            for (const Row &d : debit) {
                if (QString e
                    = journal.reprice(d.at(0).toLongLong(), MovementDirection::Cikan, amount, amount);
                    !e.isEmpty())
                    return e;
                account = d.at(1).toString();
                if (QString e = journal.resum(account); !e.isEmpty())
                    return e;
            }
            // The vehicle earns what the customer is charged.
            const Rows income = firm.rows(
                u"SELECT DISTINCT ano FROM arachareket WHERE cari_kno = ? AND islem = 'ÇALIŞMA'"_s,
                {moneyParam(n)});
            if (!income.ok())
                return income.error;
            if (const ExecResult done = firm.exec(
                    u"UPDATE arachareket SET fiyat = ?, tutar = ? WHERE cari_kno = ? AND islem = 'ÇALIŞMA'"_s,
                    {moneyParam(amount), moneyParam(amount), moneyParam(n)});
                !done)
                return done.error;
            for (const Row &v : income) {
                QString e;
                recalcVehicleCard(firm, ToMoney(v.at(0)).wholePart(), &e);
                if (!e.isEmpty())
                    return e;
            }
            return QString();
        });
    if (!error.isEmpty()) {
        say(error == u"Kayıt Silinmiş !"_s ? error : u"Kayıt Yapılamadı!\n"_s + error, Icon::Critical,
            u"Uyarı"_s);
        return false;
    }
    dataEvents().tellCardChanged(u"arac_operasyon"_s, day.toString(Qt::ISODate));
    WriteUserLog(session, page, dayText(day) + u" FİŞ FİYAT DÜZELTME-"_s + row.accountTitle + u'-' + row.work,
                 u"DÜZELTME"_s, row.id, row.account, moneyParam(amount));
    return true;
}

} // namespace zepo::ops
