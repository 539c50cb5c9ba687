#include "pos/fiscal_file.h"

#include "core/ini.h"
#include "core/paths.h"
#include "core/services.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace zepo::pos {

namespace {

QString departmentOf(Money vatRate)
{
    static const std::pair<int, int> departments[] = {{0, 1}, {1, 2}, {10, 3}, {20, 4}};
    for (const auto &[rate, department] : departments)
        if (vatRate == Money::fromInt(rate))
            return u"'DeptId': %1,"_s.arg(department);
    return {};
}

// The names go between single quotes.
QString quoted(QString text)
{
    return text.replace(u"\\"_s, u"\\\\"_s).replace(u"'"_s, u"\\'"_s);
}

} // namespace

QString FiscalSaleFile(const SaleReceipt &receipt, int amountDecimals)
{
    QStringList lines {u"{"_s, u"'FiscalItems': ["_s};
    for (int row = 0; row < receipt.itemCount(); ++row) {
        const SaleGridLine &l = receipt.line(row);
        lines << u"{"_s << u"'Id': %1,"_s.arg(row + 1)
              << u"'Quantity': "_s + l.quantity.format(amountDecimals) + u","_s
              << u"'Price': "_s + l.price.format(amountDecimals) + u","_s
              << u"'Name': '"_s + quoted(l.name) + u"',"_s << u"'Barcode': null,"_s;
        if (const QString department = departmentOf(l.vatRate); !department.isEmpty())
            lines << department;
        lines << u"'Status': 1,"_s << u"'Adj': null,"_s << u"'NoteLine1': null,"_s << u"'NoteLine2': null"_s
              << u"},"_s;
    }
    lines << u"],"_s << u"'Payments': ["_s << u"{"_s << u"'Type': 0,"_s << u"'Index': 0,"_s
          << u"'PaidTotal': "_s + receipt.Totals().grandTotal.toPlainString() << u"}"_s << u"],"_s
          << u"'EndOfReceipts': ["_s << u"{"_s << u"'CloseReceiptFlag': false,"_s
          << u"'BarcodeFlag': false,"_s << u"'Barcode': null"_s << u"}"_s << u"]"_s << u"}"_s;
    return lines.join(u"\r\n"_s) + u"\r\n"_s;
}

QString fiscalSaleFilePath()
{
    return QDir(programDir()).filePath(u"kasa/JSONSaleDoc.txt"_s);
}

bool writeFiscalSaleFile(const QString &text)
{
    const QString path = fiscalSaleFilePath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

bool fiscalRegisterOn()
{
    return ReadIniValue(u"Ayar"_s, u"Yazarkasa"_s, settingsIni()).trimmed() == u"1"_s;
}

QString fiscalRegisterProgram()
{
    const QString program = ReadIniValue(u"Ayar"_s, u"Yazarkasa_Programi"_s, settingsIni()).trimmed();
    return program.isEmpty() ? QDir(programDir()).filePath(u"kasa/fp300satis.exe"_s) : program;
}

bool startFiscalRegister()
{
    return fiscalRegisterOn() && services().startProgram(fiscalRegisterProgram(), {});
}

} // namespace zepo::pos
