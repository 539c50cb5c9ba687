#include "logistics/work_orders.h"

#include "core/data_events.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/transport_trips.h"
#include "core/user_log.h"

namespace zepo::logistics {

using namespace Qt::StringLiterals;

namespace {

using Outcome = WorkOrderResult::Outcome;

const QString warningTitle = u"Uyarı"_s;
// What a transaction stops with when the number does not fit the mode.
const QString numberTaken = u"Bu Numarayla Kayıtlı Bir İş Emri Var! Yeni Numara Alınız."_s;
const QString numberMissing = u"Düzeltilecek İş Emri Bulunamadı!"_s;
const QString tripsRefuse = u"Nakliye Operasyondan İşlem Girildiği İçin İşEmri Silinemez!!!"_s;

WorkOrderResult refused(const QString &message, WorkOrderBox focus, Icon icon = Icon::Critical)
{
    if (!message.isEmpty())
        say(message, icon, warningTitle);
    return {Outcome::Refused, focus};
}

WorkOrderResult failed(const QString &error)
{
    say(u"Kayıt Yapılamadı!\n"_s + error, Icon::Critical, warningTitle);
    return {Outcome::Failed, WorkOrderBox::None};
}

QString tripsOf(const Database &firm, Money number, bool *any)
{
    const Scalar trips
        = firm.scalar(u"SELECT COUNT(*) FROM arac_nakliye WHERE ieno = ?"_s, {moneyParam(number)});
    *any = trips.toInt() > 0;
    return trips.error;
}

} // namespace

QString workOrderModeText(WorkOrderMode mode)
{
    return mode == WorkOrderMode::New ? u"YENİ KAYIT"_s : u"DÜZELTME"_s;
}

Money ProposeWorkOrderNumber(const Database &firm)
{
    return ToMoney(firm.scalar(u"SELECT MAX(evr) FROM satana"_s).value) + Money::fromInt(1);
}

std::optional<QString> customerTitle(const Database &shared, const QString &code)
{
    const Scalar title
        = shared.scalar(u"SELECT firmaismi FROM musteri WHERE musterino = ? ORDER BY id"_s, {code});
    if (!title.found)
        return std::nullopt;
    return title.toString();
}

WorkOrderResult SaveWorkOrder(const Session &session, const WorkOrder &order, WorkOrderMode mode)
{
    if (order.containers.isZero())
        return {Outcome::Refused, WorkOrderBox::Containers};
    if (order.number <= Money() || order.number.rounded(0) != order.number)
        return refused(u"Geçerli Bir İş Emri No Giriniz!"_s, WorkOrderBox::Number);
    if (!order.date.isValid())
        return refused(u"Geçerli Bir Tarih Giriniz!"_s, WorkOrderBox::Date);
    const Database &firm = session.firmConnection;
    const Scalar account = session.sharedConnection.scalar(
        u"SELECT COUNT(*) FROM musteri WHERE musterino = ?"_s, {order.customer});
    if (!account.ok())
        return failed(account.error);
    if (account.toInt() == 0 || order.customer.isEmpty())
        return refused(u"Firma Seçiniz."_s, WorkOrderBox::Customer, Icon::None);

    const QVariant number = moneyParam(order.number);
    const QVariantMap row {
        {u"tarih"_s, dayParam(order.date)},        {u"evr"_s, number},
        {u"vardiye"_s, order.direction.left(20)},  {u"pkod"_s, order.customer.left(20)},
        {u"pad"_s, order.route.left(50)},          {u"durum"_s, QString(u""_s)},
        {u"belge"_s, order.description.left(100)}, {u"vstutar"_s, moneyParam(order.containers)},
        {u"nvtutar"_s, moneyParam(order.pallets)}, {u"vgtutar"_s, moneyParam(order.price)},
        {u"b1"_s, order.factory.left(50)}};
    const QString error = transact(firm, [&]() -> QString {
        if (mode == WorkOrderMode::New) {
            // Two stations saving one number meet here: the second waits and then finds it taken.
            // SQLite's write lock orders them already.
            if (firm.engine() == Engine::PostgreSQL)
                if (const ExecResult held = firm.exec(u"LOCK TABLE satana IN SHARE ROW EXCLUSIVE MODE"_s);
                    !held)
                    return held.error;
            const Scalar taken = firm.scalar(
                u"SELECT COUNT(*) FROM satana WHERE evr = ? AND "_s + workOrderCondition(), {number});
            if (!taken.ok())
                return taken.error;
            if (taken.toInt() > 0)
                return numberTaken;
            QVariantMap added = row;
            added.insert(u"mtutar"_s, moneyParam(Money()));
            added.insert(u"ptutar"_s, moneyParam(Money()));
            return firm.insertRow(u"satana"_s, added).error;
        }
        const Scalar id = firm.scalar(u"SELECT id FROM satana WHERE evr = ? AND "_s + workOrderCondition()
                                          + u" ORDER BY id LIMIT 1"_s,
                                      {number});
        if (!id.ok())
            return id.error;
        if (!id.found)
            return numberMissing;
        return firm.updateRow(u"satana"_s, row, {{u"id"_s, id.value}}).error;
    });
    if (error == numberTaken || error == numberMissing)
        return refused(error, WorkOrderBox::Number);
    if (!error.isEmpty())
        return failed(error);

    const QString modeText = workOrderModeText(mode);
    const QString numberText = order.number.toPlainString();
    WriteUserLog(session, u"LOJİSTİK"_s,
                 u"İş Emri Tanımları "_s
                     + QStringList {modeText.left(20), numberText, formatShortDate(order.date),
                                    order.customer, order.containers.toPlainString()}
                           .join(u'-'),
                 modeText, number, order.customer, moneyParam(order.containers));
    dataEvents().tellCardChanged(u"satana"_s, numberText);
    return {Outcome::Done, WorkOrderBox::None};
}

std::optional<WorkOrder> loadWorkOrder(const Database &firm, Money number)
{
    const Rows found
        = firm.rows(u"SELECT evr, tarih, vardiye, pkod, pad, belge, vstutar, nvtutar, vgtutar, b1 "
                    "FROM satana WHERE evr = ? AND "_s
                        + workOrderCondition() + u" ORDER BY id LIMIT 1"_s,
                    {moneyParam(number)});
    if (found.isEmpty())
        return std::nullopt;
    const Row &r = found.first();
    return WorkOrder {ToMoney(r.value(0)),   dateOf(r.value(1)),    r.value(2).toString(),
                      r.value(3).toString(), r.value(4).toString(), r.value(5).toString(),
                      ToMoney(r.value(6)),   ToMoney(r.value(7)),   ToMoney(r.value(8)),
                      r.value(9).toString()};
}

std::optional<Money> ProposeWorkOrderPrice(const Database &firm, const QString &customer,
                                           const QString &route, Money ownNumber)
{
    const Scalar latest
        = firm.scalar(u"SELECT vgtutar FROM satana WHERE pkod = ? AND pad = ? AND evr <> ? AND "_s
                          + workOrderCondition() + u" ORDER BY tarih DESC, id DESC LIMIT 1"_s,
                      {customer, route, moneyParam(ownNumber)});
    if (latest.found)
        return ToMoney(latest.value);
    const Scalar standard = firm.scalar(u"SELECT satis FROM servisana WHERE belge = ?"_s, {route});
    if (standard.found)
        return ToMoney(standard.value);
    return std::nullopt;
}

WorkOrderResult DeleteWorkOrder(const Session &session, const QString &typedNumber)
{
    if (!session.rightDelete || typedNumber.trimmed().isEmpty())
        return {};
    const Database &firm = session.firmConnection;
    const Money number = ToMoney(typedNumber.trimmed());
    bool trips = false;
    if (const QString error = tripsOf(firm, number, &trips); !error.isEmpty())
        return failed(error);
    if (trips)
        return refused(tripsRefuse, WorkOrderBox::Number, Icon::None);
    for (int i = 0; i < 3; ++i) {
        if (!askYes(u"Seçilen İş Emri Silinecektir! Devam Etmek İstiyor Musunuz?"_s, Answer::No,
                    Icon::Warning, warningTitle))
            return {};
    }
    const QString error = transact(firm, [&]() -> QString {
        // A trip entered at another station while the questions were up keeps the work order.
        bool entered = false;
        if (const QString e = tripsOf(firm, number, &entered); !e.isEmpty())
            return e;
        if (entered)
            return tripsRefuse;
        return firm
            .exec(u"DELETE FROM satana WHERE evr = ? AND "_s + workOrderCondition(), {moneyParam(number)})
            .error;
    });
    if (error == tripsRefuse)
        return refused(tripsRefuse, WorkOrderBox::Number, Icon::None);
    if (!error.isEmpty())
        return failed(error);
    dataEvents().tellCardChanged(u"satana"_s, number.toPlainString());
    return {Outcome::Done, WorkOrderBox::None};
}

} // namespace zepo::logistics
