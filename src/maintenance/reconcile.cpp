#include "maintenance/reconcile.h"

#include "core/db/database.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/money.h"
#include "core/recalc/balances.h"
#include "maintenance/confirm.h"
#include "maintenance/mass_delete.h"
#include "postings/ledger_journal.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace zepo::maintenance {

namespace {

const QString question = u"FATURALARIN CARİ DENKLİK KONTROLÜ YAPILACAKTIR.!\n"
                         "!!! BU İŞLEM SERVİS TARAFINDAN YAPILMALIDIR !!!ONAYLIYOR MUSUNUZ ?"_s;
const QString rowQuestion
    = u"Fişi Kontrol Edin. Kayıt hatasından dolayı Silinmesini Onaylıyor Musunuz? !!!"_s;

using postings::InvoiceRowRestatement;

// The invoices on file: number -> its VAT mode (0: prices include VAT).
using Invoices = QHash<qint64, Money>;

bool has(const Invoices &invoices, const QVariant &number)
{
    return invoices.contains(ToMoney(number).units());
}

QString dayText(const QVariant &v)
{
    const QDate d = dateOf(v);
    return d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : v.toString();
}

struct Plan
{
    QList<qint64> removed;
    QList<InvoiceRowRestatement> restated;
    QStringList notices;
};

// Pass 1: every invoice posting whose invoice is gone, kept unless the user lets it go.
QString offerVanished(const Database &shared, const Invoices &invoices, Plan &plan)
{
    const Rows rows = shared.rows(u"SELECT id, belge, fad, tarih, stokismi, tutar FROM evraklar "
                                  u"WHERE belge LIKE ? OR belge LIKE ? ORDER BY id"_s,
                                  {u"A%"_s, u"S%"_s});
    for (const Row &r : rows) {
        // The invoice number stands after the code's first five characters.
        if (has(invoices, r.value(1).toString().mid(5)))
            continue;
        const QString text = QStringList {r.value(2).toString(), dayText(r.value(3)), r.value(4).toString(),
                                          ToMoney(r.value(5)).toPlainString(), rowQuestion}
                                 .join(u'\n');
        if (askYes(text, Answer::No, Icon::Warning, u"Uyarı"_s))
            plan.removed << r.value(0).toLongLong();
    }
    return rows.error;
}

// Pass 2: rows an invoice that is gone had taken over, back to their own amounts.
QString releaseVanished(const Database &shared, const Invoices &invoices, Plan &plan, QSet<qint64> *released)
{
    const Rows rows = shared.rows(
        u"SELECT id, fatura_kno, miktar, fiyati, borc, alacak FROM evraklar WHERE fatura_kno > 0 ORDER BY id"_s);
    const QSet<qint64> removed(plan.removed.begin(), plan.removed.end());
    for (const Row &r : rows) {
        const qint64 id = r.value(0).toLongLong();
        if (removed.contains(id) || has(invoices, r.value(1)))
            continue;
        released->insert(ToMoney(r.value(1)).units());
        InvoiceRowRestatement s;
        s.id = id;
        s.unlink = true;
        const Money quantity = ToMoney(r.value(2));
        if (quantity > Money()) {
            s.amount = quantity * ToMoney(r.value(3));
            s.vatRate = Money();
            s.debit = ToMoney(r.value(4)) > Money();
            s.credit = ToMoney(r.value(5)) > Money();
        }
        plan.restated << s;
    }
    return rows.error;
}

// Pass 3: invoiced goods, expense and vehicle rows whose amount is still the bare product, on
// an invoice that is gone or whose prices exclude VAT.
QString restateBare(const Database &shared, const Invoices &invoices, const QSet<qint64> &released,
                    Plan &plan)
{
    QStringList like;
    QVariantList params;
    for (const char *p : {"G-ST", "Ç-ST", "G-GG", "Ç-GG", "G-AR", "Ç-AR"}) {
        like << u"belge LIKE ?"_s;
        params << QString::fromUtf8(p) + u'%';
    }
    const Rows rows
        = shared.rows(u"SELECT id, fatura_kno, miktar, fiyati, iskonto, kdv, tutar, belge, musterikodu, "
                      u"fad FROM evraklar WHERE fatura_kno > 0 AND (iskonto <> 0 OR kdv <> 0) AND ("_s
                          + like.join(u" OR "_s) + u") ORDER BY id"_s,
                      params);
    const QSet<qint64> removed(plan.removed.begin(), plan.removed.end());
    const Money hundred = Money::fromInt(100);
    for (const Row &r : rows) {
        const qint64 id = r.value(0).toLongLong();
        const qint64 key = ToMoney(r.value(1)).units();
        if (removed.contains(id) || released.contains(key))
            continue;
        const Money bare = ToMoney(r.value(2)) * ToMoney(r.value(3));
        if (ToMoney(r.value(6)) != bare)
            continue;
        const auto invoice = invoices.constFind(key);
        if (invoice != invoices.cend() && invoice->isZero())
            continue; // prices include VAT
        Money amount = bare - bare * ToMoney(r.value(4)) / hundred;
        amount += amount * ToMoney(r.value(5)) / hundred;
        InvoiceRowRestatement s;
        s.id = id;
        s.amount = amount;
        const bool in = r.value(7).toString().startsWith(u'G');
        s.credit = in;
        s.debit = !in;
        plan.restated << s;
        plan.notices << r.value(8).toString() + u'\n' + r.value(9).toString();
    }
    return rows.error;
}

} // namespace

bool ReconcileInvoiceLedger(const Session &session)
{
    if (!ConfirmThreeTimes(question))
        return false;
    if (refusedForSharedTables(session))
        return false;
    QString error;
    const Database &firm = session.firmConnection;
    const Database &shared = session.sharedConnection;
    Invoices invoices;
    const Rows headers = firm.rows(u"SELECT evr, s1 FROM datalar"_s);
    for (const Row &r : headers) {
        const qint64 key = ToMoney(r.value(0)).units();
        if (!invoices.contains(key))
            invoices.insert(key, ToMoney(r.value(1)));
    }
    // Every question is asked before anything is written.
    Plan plan;
    QSet<qint64> released;
    error = headers.error;
    if (error.isEmpty())
        error = offerVanished(shared, invoices, plan);
    if (error.isEmpty())
        error = releaseVanished(shared, invoices, plan, &released);
    if (error.isEmpty())
        error = restateBare(shared, invoices, released, plan);
    if (error.isEmpty()) {
        error = transact(shared, [&] {
            postings::LedgerJournal journal(shared, session.amountDecimals);
            for (qint64 id : plan.removed)
                if (QString e = journal.removeRow(id); !e.isEmpty())
                    return e;
            for (const InvoiceRowRestatement &s : plan.restated)
                if (QString e = journal.restateInvoiceRow(s); !e.isEmpty())
                    return e;
            QString e;
            recalcCustomerBalances(shared, QString(), &e);
            return e;
        });
    }
    if (!error.isEmpty()) {
        say(u"Fatura Denkleme Yapılamadı! Hiçbir Kayıt Değiştirilmedi.\n"_s + error, Icon::Critical,
            u"HATA"_s);
        return false;
    }
    if (!plan.notices.isEmpty())
        say(plan.notices.join(u"\n\n"_s), Icon::None, QString());
    say(u"TAMAMLANDI."_s, Icon::None, QString());
    return true;
}

} // namespace zepo::maintenance
