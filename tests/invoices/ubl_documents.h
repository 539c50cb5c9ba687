// Incoming UBL invoices written by the tests: a document under any pair of prefixes (an empty
// basic prefix puts the basic components in the default namespace), with lines built from parts.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace zepo::test::ubl {

struct Prefixes
{
    QString basic = QStringLiteral("cbc");
    QString aggregate = QStringLiteral("cac");
};

struct Header
{
    QString id = QStringLiteral("ABC2026000000042");
    QString issueDate = QStringLiteral("2026-03-07");
    QString scheme = QStringLiteral("VKN");
    QString taxId = QStringLiteral("1234567890");
    QString supplier = QStringLiteral("Tedarikçi A.Ş.");
    QString currency = QStringLiteral("TRY");
    QString type = QStringLiteral("SATIS");
    QString extra; // any text inside the document (a licence number in a note)
    // After the lines: the document's tax and money totals. None: a money total of the lines'
    // amounts, as a whole document carries.
    std::optional<QString> totals;
};

// The document's totals: all lines' tax and their amount before tax.
QString totals(const QString &tax, const QString &lineAmounts);

// Parts of a line, with {B} and {A} standing for the prefixes.
QString subtotal(const QString &code, const QString &taxable, const QString &amount, const QString &percent);
QString taxTotal(const QStringList &subtotals, const QString &amount = QStringLiteral("0"));
QString withholding(const QString &percent, const QString &taxable, const QString &amount);
QString line(const QString &name, const QString &description, const QString &quantity, const QString &amount,
             const QString &taxes);

// The document's money totals, each element with its amount.
QString monetaryTotal(const QList<std::pair<QString, QString>> &amounts);
// The part without its basic element `element`.
QString without(const QString &part, const QString &element);

QByteArray invoice(const QStringList &lines, const Header &header = {}, const Prefixes &prefixes = {});

// A usual line: 20 % VAT on the amount.
QString vatLine(const QString &name, const QString &quantity, const QString &amount);

} // namespace zepo::test::ubl
