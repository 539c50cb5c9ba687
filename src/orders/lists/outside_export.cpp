#include "orders/lists/outside_export.h"

#include "core/db/params.h"
#include "core/dialogs.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace zepo::orders {

OutsideBatch OutsideRowsOfPeriod(const Database &firm, const Database &shared, const QDate &d1,
                                 const QDate &d2, bool asDispatch, const OutsideRowBuilder &builder)
{
    OutsideBatch out;
    const QVariantList period = dayRange(d1, d2).params();
    const Rows invoices = firm.rows(
        u"SELECT evr, tarih, firma, m_kod, seri, fatno FROM datalar WHERE %1 ORDER BY tarih, id"_s.arg(
            DayRange::condition(u"tarih"_s)),
        period);
    const Rows lines = firm.rows(
        u"SELECT l.evr, l.skod, l.miktar, l.tutar, l.kdv, l.hal FROM detay l "
        "JOIN datalar d ON d.evr = l.evr WHERE %1 ORDER BY l.id"_s.arg(DayRange::condition(u"d.tarih"_s)),
        period);
    if (!invoices.ok() || !lines.ok()) {
        out.error = invoices.ok() ? lines.error : invoices.error;
        return out;
    }
    QHash<qint64, QList<const Row *>> linesOf;
    QSet<QString> stockKeys;
    for (const Row &l : lines) {
        linesOf[ToMoney(l.value(0)).units()] << &l;
        stockKeys.insert(l.value(1).toString());
    }
    const QHash<QString, QString> stockCodes
        = OutsideStockCodes(firm, QStringList(stockKeys.begin(), stockKeys.end()));
    QHash<QString, QString> accountCodes; // by account code and title
    for (const Row &inv : invoices) {
        const QString account = inv.value(3).toString(), title = inv.value(2).toString();
        const QString key = account + QChar(0) + title;
        if (!accountCodes.contains(key))
            accountCodes.insert(key, OutsideAccountCode(shared, account, title));
        QList<OutsideLine> figures;
        for (const Row *l : linesOf.value(ToMoney(inv.value(0)).units()))
            figures << OutsideLine {stockCodes.value(l->value(1).toString(), u"-"_s), ToMoney(l->value(2)),
                                    ToMoney(l->value(3)), ToMoney(l->value(4)),
                                    l->value(5).toString().trimmed() == u"Hariç"_s};
        out.rows << builder.rows({inv.value(1).toDate(), inv.value(4).toString(), inv.value(5).toString(),
                                  accountCodes.value(key)},
                                 figures, asDispatch);
    }
    return out;
}

bool ExportInvoicesToOutsidePackage(const Database &firm, const Database &shared, const QDate &d1,
                                    const QDate &d2, bool asDispatch, const QString &chosenDatabase,
                                    OutsideSink &sink, const OutsideRowBuilder &builder)
{
    if (chosenDatabase.trimmed().isEmpty())
        return false;
    const QString question = asDispatch
        ? u"SEÇİLEN FATURALAR MİKRO VERİTABANINA İRSALİYE OLARAK GÖNDERİLECEKTİR. ONAYLIYOR MUSUNUZ?"_s
        : u"SEÇİLEN FATURALAR MİKRO VERİTABANINA FATURA OLARAK GÖNDERİLECEKTİR. ONAYLIYOR MUSUNUZ?"_s;
    if (!askYes(question, Answer::No, Icon::Warning))
        return false;
    const OutsideBatch batch = OutsideRowsOfPeriod(firm, shared, d1, d2, asDispatch, builder);
    QString error = batch.error;
    if (error.isEmpty())
        error = sink.begin();
    if (error.isEmpty()) {
        for (const OutsideRow &row : batch.rows)
            if (error = sink.insert(row); !error.isEmpty())
                break;
        if (error.isEmpty())
            error = sink.commit();
        if (!error.isEmpty())
            sink.rollback();
    }
    if (!error.isEmpty()) {
        say(u"Aktarım yapılamadı, Mikro veritabanına hiçbir kayıt yazılmadı.\n"_s + error, Icon::Critical,
            u"Uyarı"_s);
        return false;
    }
    say(asDispatch ? u"Mikroya İrsaliye Aktarımı Tamamlanmıştır."_s
                   : u"Mikroya Fatura Aktarımı Tamamlanmıştır."_s,
        Icon::Information, u"Mesaj"_s);
    return true;
}

} // namespace zepo::orders
