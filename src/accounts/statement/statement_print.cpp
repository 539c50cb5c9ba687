#include "accounts/statement/statement_print.h"

#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/rates/exchange_rates.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/routines.h"
#include "core/services.h"
#include "core/workbook/excel.h"

#include <QCollator>
#include <QHash>
#include <algorithm>
#include <numeric>

namespace zepo {

namespace {

const QString reportTable = QStringLiteral("hrkrpt");
const QString lira = QStringLiteral("TL");

// Rates of the account's currency by day, looked up once per print.
class RowRates
{
public:
    RowRates(const QString &currency, const Database &master)
        : m_currency(currency)
        , m_master(master)
    {
    }

    // The row's own rate, else the one an earlier print found for it, else its date's rate (1
    // when there is none), which the row keeps.
    Money of(StatementRow &row)
    {
        if (row.printRate)
            return *row.printRate;
        const Money own = row.carryOver ? Money() : row.rate.value_or(Money());
        if (own != Money() && own != Money::fromInt(1))
            return own;
        auto found = m_byDay.constFind(row.date);
        if (found == m_byDay.cend()) {
            QString currency = m_currency;
            Money rate = GetExchangeRate(m_master, row.date, currency);
            if (rate.isZero())
                rate = Money::fromInt(1);
            found = m_byDay.insert(row.date, rate);
        }
        row.printRate = *found;
        return *found;
    }

private:
    QString m_currency;
    const Database &m_master;
    QHash<QDate, Money> m_byDay;
};

// The name of each stock item a grouped print meets, read once.
class ItemNames
{
public:
    explicit ItemNames(const Database &firm)
        : m_firm(firm)
    {
    }

    QString groupOf(const QString &stockCode)
    {
        if (stockCode.isEmpty() || stockCode == QLatin1String("0") || stockCode == QLatin1String("-"))
            return QStringLiteral("-");
        auto found = m_names.constFind(stockCode);
        if (found == m_names.cend()) {
            const Scalar name
                = m_firm.scalar(QStringLiteral("SELECT stokismi FROM stok WHERE stokkodu = ?"), {stockCode});
            found = m_names.insert(stockCode,
                                   name.found ? name.value.toString().left(15) : QStringLiteral("-"));
        }
        return *found;
    }

private:
    const Database &m_firm;
    QHash<QString, QString> m_names;
};

// The amounts of one printed row, in the print's currency.
struct PrintedAmounts
{
    Money openingDebit, openingCredit; // of the rows before the range
    Money debit, credit, price;
    Money balance; // after this row
};

// What every layout writes of a printed row; the layout adds its own kod, firma and tel fields.
QVariantMap printedRow(const StatementHeader &h, const StatementRow &row, const PrintedAmounts &a)
{
    return QVariantMap {
        {QStringLiteral("ad"), h.personName.left(50)},
        {QStringLiteral("adres"), h.addressIsNote ? QStringLiteral("-") : h.addressText.left(70)},
        {QStringLiteral("sehir"), row.discount.value_or(Money()).toPlainString()},
        {QStringLiteral("dborc"), moneyParam(a.openingDebit)},
        {QStringLiteral("dalacak"), moneyParam(a.openingCredit)},
        {QStringLiteral("dbakiye"), moneyParam(a.openingDebit - a.openingCredit)},
        {QStringLiteral("fis"), row.slip},
        {QStringLiteral("tarih"), row.date},
        {QStringLiteral("ack"), row.description.left(99)},
        {QStringLiteral("qmik"), moneyParam(row.quantity)},
        {QStringLiteral("miktar"), moneyParam(a.price)},
        {QStringLiteral("borc"), moneyParam(a.debit)},
        {QStringLiteral("alacak"), moneyParam(a.credit)},
        {QStringLiteral("bakiye"), moneyParam(a.balance)},
        {QStringLiteral("sbakiye"), moneyParam(a.balance)},
    };
}

// Empties hrkrpt and writes `rows`; says why when it cannot.
bool fillStatementTable(const QList<QVariantMap> &rows)
{
    QString error;
    if (reports::fillReportTable(reportTable, rows, &error))
        return true;
    say(QStringLiteral("Rapor Tablosu Yazılamadı! (") + reportTable + QStringLiteral(")\n") + error,
        Icon::Critical, QStringLiteral("Uyarı"));
    return false;
}

void sayNeedsUpdate()
{
    say(QStringLiteral("Bu Özellik İçin Sistem Güncellemesi Gerekiyor"), Icon::Information,
        QStringLiteral("Uyarı"));
}

} // namespace

QList<QVariantMap> statementReportRows(Statement &statement, const QDate &from, const QDate &to,
                                       const QString &reportCurrency, const StatementSession &session)
{
    const StatementHeader &h = statement.header;
    const bool converting
        = h.currency != lira && reportCurrency == lira && session.multiCurrencyStatement == 1;
    RowRates rates(h.currency, session.master);
    auto rateOf = [&](StatementRow &row) { return converting ? rates.of(row) : Money::fromInt(1); };

    // Rows before the range open the balance, in the same currency as the rows printed.
    Money openingDebit, openingCredit;
    for (StatementRow &row : statement.rows) {
        if (!row.date.isValid() || row.date >= from)
            continue;
        const Money rate = rateOf(row);
        openingDebit += row.debitOrZero() * rate;
        openingCredit += row.creditOrZero() * rate;
    }
    const Money opening = openingDebit - openingCredit;

    QString firm = h.firmTitle.left(50);
    if (session.multiCurrencyStatement == 1)
        firm += QStringLiteral(" - ") + reportCurrency;
    const QString riskText
        = statement.hasRiskAndLimit() ? statement.risk.format(statement.amountDecimals) : QString();
    const QString user = session.firmName.left(17) + u'(' + session.currentUserCode + u')';
    const QString phone = h.workPhone + QString(12, u' ');

    QList<QVariantMap> out;
    Money balance = opening;
    for (StatementRow &row : statement.rows) {
        // A row without a date belongs to no range.
        if (!row.date.isValid() || row.date < from || row.date > to)
            continue;
        const Money rate = rateOf(row);
        const Money debit = row.debitOrZero() * rate, credit = row.creditOrZero() * rate;
        balance += debit - credit;
        QVariantMap printed
            = printedRow(h, row, {openingDebit, openingCredit, debit, credit, row.price * rate, balance});
        printed.insert(QStringLiteral("kod"), riskText);
        printed.insert(QStringLiteral("firma"), firm);
        printed.insert(QStringLiteral("tel1"), phone + row.vat.value_or(Money()).toPlainString());
        printed.insert(QStringLiteral("tel2"), user);
        printed.insert(QStringLiteral("tel3"), h.mobilePhone);
        out << printed;
    }
    return out;
}

bool PrintAccountStatement(Statement &statement, const QDate &from, const QDate &to,
                           const QString &reportCurrency, const QString &pdfPath,
                           const StatementSession &session)
{
    if (!from.isValid() || !to.isValid() || from > to)
        return false;
    const QList<QVariantMap> rows = statementReportRows(statement, from, to, reportCurrency, session);
    if (!fillStatementTable(rows))
        return false;
    if (pdfPath.isEmpty())
        return reports::PrintReport(session.firmName, QStringLiteral("hareket"), {reportTable});
    return reports::WriteReportPdf(session.firmName, QStringLiteral("hareket_pdf"), {reportTable}, pdfPath);
}

QList<QVariantMap> groupedStatementRows(const Statement &statement, const QDate &from, const QDate &to,
                                        StatementGrouping grouping, const StatementSession &session)
{
    const StatementHeader &h = statement.header;
    Money openingDebit, openingCredit;
    QList<const StatementRow *> inRange;
    QStringList groups;
    ItemNames items(session.firm);
    for (const StatementRow &row : statement.rows) {
        if (!row.date.isValid() || row.date > to)
            continue;
        if (row.date < from) {
            openingDebit += row.debitOrZero();
            openingCredit += row.creditOrZero();
            continue;
        }
        inRange << &row;
        if (grouping == StatementGrouping::ProjectCode)
            groups << (row.projectCode.size() < 3 ? QStringLiteral("-") : row.projectCode);
        else
            groups << items.groupOf(row.stockCode);
    }
    // Each row's balance is the statement's own, run in date order over every group.
    QList<Money> balances;
    balances.reserve(inRange.size());
    Money balance = openingDebit - openingCredit;
    for (const StatementRow *row : std::as_const(inRange)) {
        balance += row->debitOrZero() - row->creditOrZero();
        balances << balance;
    }
    // The template lists runs of rows: each group's rows go together, in the statement's order.
    QList<qsizetype> order(inRange.size());
    std::iota(order.begin(), order.end(), 0);
    QCollator collator {QLocale(QLocale::Turkish, QLocale::Turkey)};
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return collator.compare(groups[a], groups[b]) < 0; });

    QList<QVariantMap> out;
    for (const qsizetype i : std::as_const(order)) {
        const StatementRow &row = *inRange[i];
        QVariantMap printed = printedRow(
            h, row,
            {openingDebit, openingCredit, row.debitOrZero(), row.creditOrZero(), row.price, balances[i]});
        printed.insert(QStringLiteral("kod"), h.code);
        printed.insert(QStringLiteral("firma"), h.firmTitle.left(50));
        printed.insert(QStringLiteral("tel1"), h.workPhone);
        printed.insert(QStringLiteral("tel2"), session.firmName.left(15));
        printed.insert(QStringLiteral("tel3"), groups[i]);
        out << printed;
    }
    return out;
}

bool PrintGroupedStatement(const Statement &statement, const QDate &from, const QDate &to,
                           StatementGrouping grouping, const StatementSession &session)
{
    if (!from.isValid() || !to.isValid() || from > to)
        return false;
    const QList<QVariantMap> rows = groupedStatementRows(statement, from, to, grouping, session);
    if (!fillStatementTable(rows))
        return false;
    const auto document = reports::renderReport(session.firmName, QStringLiteral("hareket2"), {reportTable});
    if (!document || !services().presentReport(*document, reports::Destination::Preview)) {
        sayNeedsUpdate();
        return false;
    }
    return true;
}

void writeStatementWorkbook(Workbook &book, const Statement &statement, const QDate &from, const QDate &to)
{
    const auto caption = [&book](int row, int column, const QString &text) {
        if (!book.cell(row, column).isValid())
            book.setCell(row, column, text);
    };
    const auto amount = [&book](int row, int column, const std::optional<Money> &value) {
        if (value)
            book.setCell(row, column, QVariant::fromValue(*value));
    };
    const QStringList cardCaptions {QStringLiteral("Cari Kodu"),     QStringLiteral("Firma Ünvanı"),
                                    QStringLiteral("Cari Ad Soyad"), QStringLiteral("Adres / Not"),
                                    QStringLiteral("Telefon (iş)"),  QStringLiteral("Telefon (cep)")};
    const QStringList totalCaptions {QStringLiteral("Hesap Türü"), QStringLiteral("Borç"),
                                     QStringLiteral("Alacak"), QStringLiteral("Bakiye"),
                                     QStringLiteral("Toplam Risk")};
    const QStringList rowCaptions {
        QStringLiteral("Tarih"),  QStringLiteral("Fiş No"), QStringLiteral("Açıklama"),
        QStringLiteral("Mik."),   QStringLiteral("Fiyat"),  QStringLiteral("İsk"),
        QStringLiteral("Kdv"),    QStringLiteral("Borç"),   QStringLiteral("Alacak"),
        QStringLiteral("Bakiye"), QStringLiteral("Vadesi")};
    for (int i = 0; i < cardCaptions.size(); ++i)
        caption(2 + i, 1, cardCaptions[i]);
    for (int i = 0; i < totalCaptions.size(); ++i)
        caption(2 + i, 4, totalCaptions[i]);
    caption(8, 4, QStringLiteral("Tarih Aralığı"));
    caption(9, 4, QStringLiteral("Devir Bakiye"));
    for (int i = 0; i < rowCaptions.size(); ++i)
        caption(10, 1 + i, rowCaptions[i]);

    const StatementHeader &h = statement.header;
    book.setCell(1, 3, QStringLiteral("CARİ HESAP EKSTRESİ"));
    const QStringList card {h.code, h.firmTitle, h.personName, h.addressText, h.workPhone, h.mobilePhone};
    for (int i = 0; i < card.size(); ++i)
        book.setCell(2 + i, 2, card[i]);
    book.setCell(2, 5, h.currency);
    amount(3, 5, statement.debitTotal);
    amount(4, 5, statement.creditTotal);
    amount(5, 5, statement.balance());
    if (statement.hasRiskAndLimit())
        amount(6, 5, statement.risk);
    book.setCell(8, 5, formatShortDate(from) + QStringLiteral(" - ") + formatShortDate(to));
    book.setCell(9, 5, QVariant::fromValue(Money()));

    int sheetRow = 11;
    for (qsizetype i = 0; i < statement.rows.size(); ++i) {
        const StatementRow &row = statement.rows.at(i);
        if (!row.date.isValid() || row.date < from || row.date > to)
            continue;
        // The balance the range starts from: the grid's balance of the row before it.
        if (sheetRow == 11 && i > 0)
            book.setCell(9, 5, QVariant::fromValue(statement.rows.at(i - 1).balance));
        book.setCell(sheetRow, 1, row.date);
        book.setCell(sheetRow, 2, row.slip);
        book.setCell(sheetRow, 3, row.description);
        amount(sheetRow, 4, row.quantity);
        amount(sheetRow, 5, row.price);
        amount(sheetRow, 6, row.discount);
        amount(sheetRow, 7, row.vat);
        amount(sheetRow, 8, row.debit);
        amount(sheetRow, 9, row.credit);
        amount(sheetRow, 10, row.balance);
        if (row.due.isValid())
            book.setCell(sheetRow, 11, row.due);
        ++sheetRow;
    }
}

bool ExportStatementToExcel(const Statement &statement, const QDate &from, const QDate &to)
{
    const std::unique_ptr<Workbook> book
        = OpenExcelTemplate(QStringLiteral("cari_extre.xlsx"), OpenFailureText::Short);
    if (!book)
        return false;
    writeStatementWorkbook(*book, statement, from, to);
    return ShowExcelWorkbook(*book);
}

} // namespace zepo
