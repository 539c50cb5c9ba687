#include "postings/cash_book.h"

#include "core/schema/catalog_rows.h"
#include "core/db/params.h"
#include "postings/row_values.h"

namespace zepo::postings {

QString cashBookOf(const QString &currency)
{
    if (currency == QStringLiteral("$"))
        return QStringLiteral("dolar");
    if (currency == QStringLiteral("€"))
        return QStringLiteral("euro");
    return QStringLiteral("kasa");
}

CashRow CashRow::headOfficeMirror(const QString &mirrorText) const
{
    CashRow mirror = *this;
    mirror.direction = opposite(direction);
    mirror.text = mirrorText;
    mirror.branch = QStringLiteral("MERKEZ");
    mirror.operation.clear();
    return mirror;
}

CashBook::CashBook(const Database &shared, int amountDecimals)
    : m_db(shared)
    , m_amountDecimals(amountDecimals)
{
}

QString CashBook::add(const CashRow &r)
{
    if (r.book != QStringLiteral("kasa") && r.book != QStringLiteral("dolar")
        && r.book != QStringLiteral("euro"))
        return QStringLiteral("Bilinmeyen kasa defteri: %1").arg(r.book);
    const bool in = r.direction == MovementDirection::Giren;
    const QString shown = r.amount.format(m_amountDecimals);
    ColumnValues row {
        {QStringLiteral("evrak no"), orZero(r.slipNumber)},
        {QStringLiteral("aciklama"), r.text},
        {QStringLiteral("giren"), moneyParam(in ? r.amount : Money())},
        {QStringLiteral("cikan"), moneyParam(in ? Money() : r.amount)},
        {QStringLiteral("girenf"),
         r.sideTexts ? r.sideTexts->first
             : in    ? shown
                     : r.zeroText},
        {QStringLiteral("cikanf"),
         r.sideTexts ? r.sideTexts->second
             : in    ? r.zeroText
                     : shown},
        {QStringLiteral("bakiye"), moneyParam(r.balance)},
        {QStringLiteral("bakiyef"), r.balanceText},
        {QStringLiteral("saat"), r.time},
        {QStringLiteral("tarih"), dayParam(r.date)},
        {QStringLiteral("kasakayitno"), r.moneyRow.bound()},
        {QStringLiteral("hesap_kno"), r.ledgerPosting.bound()},
        {QStringLiteral("masrafkayitno"), r.expensePosting.bound()},
        {QStringLiteral("personelkayno"), r.staffPosting.bound()},
        {QStringLiteral("tarihf"), r.source},
        {QStringLiteral("b1"), r.branch},
        {QStringLiteral("hesap_kod"), r.accountCode},
        {QStringLiteral("hesap_isim"), r.accountTitle},
    };
    if (!r.operation.isEmpty())
        row.append({QStringLiteral("islem"), r.operation});
    return insertInOrder(m_db, r.book, row, Fit::CutTexts).error;
}

QString CashBook::remove(PostingNo moneyRow)
{
    return remove(moneyRow, QString());
}

QString CashBook::remove(PostingNo moneyRow, const QString &textPrefix)
{
    if (moneyRow.value() <= 0)
        return {};
    QString scope;
    QVariantList params {moneyRow.bound()};
    if (!textPrefix.isEmpty()) {
        scope = QStringLiteral(" AND substr(aciklama, 1, %1) = ?").arg(textPrefix.size());
        params << textPrefix;
    }
    for (const char *book : {"kasa", "dolar", "euro"}) {
        const ExecResult d = m_db.exec(
            QStringLiteral("DELETE FROM %1 WHERE kasakayitno = ?%2").arg(QString::fromLatin1(book), scope),
            params);
        if (!d.ok)
            return d.error;
    }
    return {};
}

namespace {

bool isBook(const QString &book)
{
    return book == QStringLiteral("kasa") || book == QStringLiteral("dolar")
        || book == QStringLiteral("euro");
}

} // namespace

QString CashBook::removeFromBook(const QString &book, PostingNo moneyRow)
{
    if (!isBook(book))
        return QStringLiteral("Bilinmeyen kasa defteri: %1").arg(book);
    if (moneyRow.value() <= 0)
        return {};
    const ExecResult d
        = m_db.exec(QStringLiteral("DELETE FROM %1 WHERE kasakayitno = ?").arg(book), {moneyRow.bound()});
    return d.ok ? QString() : d.error;
}

QString CashBook::removeFromBook(const QString &book, PostingNo moneyRow, const QString &source)
{
    if (!isBook(book))
        return QStringLiteral("Bilinmeyen kasa defteri: %1").arg(book);
    if (moneyRow.value() <= 0)
        return {};
    const ExecResult d
        = m_db.exec(QStringLiteral("DELETE FROM %1 WHERE kasakayitno = ? AND tarihf = ?").arg(book),
                    {moneyRow.bound(), source});
    return d.ok ? QString() : d.error;
}

QString CashBook::removeRow(const QString &book, const QVariant &id)
{
    if (!isBook(book))
        return QStringLiteral("Bilinmeyen kasa defteri: %1").arg(book);
    const ExecResult d = m_db.exec(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(book), {id});
    return d.ok ? QString() : d.error;
}

QString CashBook::removeExchange(PostingNo moneyRow)
{
    if (moneyRow.value() <= 0)
        return {};
    for (const char *book : {"kasa", "dolar", "euro"}) {
        const ExecResult d = m_db.exec(QStringLiteral("DELETE FROM %1 WHERE islem = ? AND kasakayitno = ?")
                                           .arg(QString::fromLatin1(book)),
                                       {QStringLiteral("Döviz"), moneyRow.bound()});
        if (!d.ok)
            return d.error;
    }
    return {};
}

QString CashBook::boxlessToHeadOffice()
{
    const QString head = QStringLiteral("MERKEZ"), none = QStringLiteral("-");
    for (const QString &sql : {QStringLiteral("UPDATE kasa SET b1 = ? WHERE b1 IS NULL OR b1 = ?"),
                               QStringLiteral("UPDATE dolar SET b1 = ? WHERE b1 = ?"),
                               QStringLiteral("UPDATE euro SET b1 = ? WHERE b1 = ?")}) {
        const ExecResult u = m_db.exec(sql, {head, none});
        if (!u.ok)
            return u.error;
    }
    return {};
}

QString CashBook::emptyAll(const QString &book)
{
    if (book != QStringLiteral("kasa") && book != QStringLiteral("dolar") && book != QStringLiteral("euro"))
        return QStringLiteral("Kasa defteri bilinmiyor: ") + book;
    const ExecResult r = m_db.exec(QStringLiteral("DELETE FROM ") + book);
    return r.ok ? QString() : r.error;
}

} // namespace zepo::postings
