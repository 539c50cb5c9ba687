// The file the fiscal register's program reads, and when that program is started.
#include "pos/fiscal_file.h"
#include "pos_fixture.h"

#include <QFile>

using namespace zepo;
using namespace zepo::pos;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

SaleReceipt twoItems(const char *secondVat, const QString &secondName = u"SÜT 1 LT"_s)
{
    SaleReceipt r;
    r.AddLine({u"S1"_s, u"DETERJAN"_s, m("2"), m("1250.5"), m("20"), {}}, u"09:00:00"_s);
    r.AddLine({u"S2"_s, secondName, m("0.5"), m("24"), m(secondVat), {}}, u"09:00:01"_s);
    return r;
}

// The file as the register's program expects it, line by line.
QString golden(const QStringList &secondItem, const QString &paid)
{
    const QStringList first {u"{"_s,
                             u"'Id': 1,"_s,
                             u"'Quantity': 2.00,"_s,
                             u"'Price': 1,250.50,"_s,
                             u"'Name': 'DETERJAN',"_s,
                             u"'Barcode': null,"_s,
                             u"'DeptId': 4,"_s,
                             u"'Status': 1,"_s,
                             u"'Adj': null,"_s,
                             u"'NoteLine1': null,"_s,
                             u"'NoteLine2': null"_s,
                             u"},"_s};
    const QStringList end {u"],"_s,
                           u"'Payments': ["_s,
                           u"{"_s,
                           u"'Type': 0,"_s,
                           u"'Index': 0,"_s,
                           u"'PaidTotal': "_s + paid,
                           u"}"_s,
                           u"],"_s,
                           u"'EndOfReceipts': ["_s,
                           u"{"_s,
                           u"'CloseReceiptFlag': false,"_s,
                           u"'BarcodeFlag': false,"_s,
                           u"'Barcode': null"_s,
                           u"}"_s,
                           u"]"_s,
                           u"}"_s};
    return (QStringList {u"{"_s, u"'FiscalItems': ["_s} + first + secondItem + end).join(u"\r\n"_s)
        + u"\r\n"_s;
}

QStringList secondItem(const QString &name, const QString &department)
{
    QStringList lines {u"{"_s,
                       u"'Id': 2,"_s,
                       u"'Quantity': 0.50,"_s,
                       u"'Price': 24.00,"_s,
                       u"'Name': '"_s + name + u"',"_s,
                       u"'Barcode': null,"_s};
    if (!department.isEmpty())
        lines << department;
    return lines
        + QStringList {u"'Status': 1,"_s, u"'Adj': null,"_s, u"'NoteLine1': null,"_s, u"'NoteLine2': null"_s,
                       u"},"_s};
}

TEST(FiscalSaleFile, ItemsWithTheirDepartmentsAndThePaidTotal)
{
    // The grand total as a plain number: no grouping.
    const QString paid = twoItems("10").Totals().grandTotal.toPlainString();
    ASSERT_TRUE(paid.startsWith(u"251"_s) && !paid.contains(u","_s)) << paid.toStdString();
    EXPECT_EQ(FiscalSaleFile(twoItems("10"), 2), golden(secondItem(u"SÜT 1 LT"_s, u"'DeptId': 3,"_s), paid));
    EXPECT_EQ(FiscalSaleFile(twoItems("8"), 2),
              golden(secondItem(u"SÜT 1 LT"_s, {}), twoItems("8").Totals().grandTotal.toPlainString()))
        << "a rate without a department writes no department line";
    EXPECT_EQ(FiscalSaleFile(twoItems("0", u"KUZU'NUN ETİ"_s), 2),
              golden(secondItem(u"KUZU\\'NUN ETİ"_s, u"'DeptId': 1,"_s),
                     twoItems("0").Totals().grandTotal.toPlainString()))
        << "a quote in a name cannot end the text";
    SaleReceipt one;
    one.AddLine({u"S1"_s, u"A"_s, m("1"), m("3"), m("1"), {}}, {});
    EXPECT_TRUE(FiscalSaleFile(one, 2).contains(u"\r\n'DeptId': 2,\r\n"_s));
}

TEST(FiscalSaleFile, TheRegisterStartsOnlyWhenSwitchedOn)
{
    ProgramDir dir;
    ServicesScope scope;
    QStringList started;
    scope->startProgram = [&](const QString &program, const QStringList &arguments) {
        EXPECT_TRUE(arguments.isEmpty());
        started << program;
        return true;
    };
    ASSERT_TRUE(writeFiscalSaleFile(FiscalSaleFile(twoItems("10"), 2)));
    QFile file(fiscalSaleFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), FiscalSaleFile(twoItems("10"), 2));
    EXPECT_TRUE(fiscalSaleFilePath().startsWith(dir.path()));

    EXPECT_FALSE(startFiscalRegister()) << "Yazarkasa unset";
    dir.write(u"ayar.ini"_s, "[Ayar]\r\nYazarkasa=0\r\n");
    EXPECT_FALSE(startFiscalRegister());
    EXPECT_TRUE(started.isEmpty());
    dir.write(u"ayar.ini"_s, "[Ayar]\r\nYazarkasa=1\r\n");
    EXPECT_TRUE(startFiscalRegister());
    dir.write(u"ayar.ini"_s, "[Ayar]\r\nYazarkasa=1\r\nYazarkasa_Programi=/opt/yazarkasa/gonder\r\n");
    EXPECT_TRUE(startFiscalRegister());
    EXPECT_EQ(started, (QStringList {dir.file(u"kasa/fp300satis.exe"_s), u"/opt/yazarkasa/gonder"_s}));
}

} // namespace
