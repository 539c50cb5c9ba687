#include "accounts/quickslips/transfer_import.h"

#include "core/dialogs.h"
#include "core/routines.h"
#include "core/workbook/excel.h"

namespace zepo {

namespace {

QString dateText(const Workbook &book, int row, int column)
{
    const QDate d = book.date(row, column);
    return d.isValid() ? formatShortDate(d) : QString();
}

} // namespace

std::optional<QList<SlipGridRow>> ImportTransferSlipsFromExcel(const QString &path, const QString &startRow,
                                                               int amountDecimals)
{
    bool whole = false;
    const int first = startRow.trimmed().toInt(&whole);
    if (!whole || first < 1) {
        say(QStringLiteral("Satır numarası 1 veya daha büyük bir tam sayı olmalıdır!"), Icon::Critical,
            QStringLiteral("Uyarı"));
        return std::nullopt;
    }
    for (int i = 0; i < 3; ++i)
        if (!askYes(QStringLiteral("Önceden Ayarlanmış Excel Dosyasından Virman Fişleri Alınacaktır!!! \n"
                                   "Devam Etmek İstiyor Musunuz?"),
                    Answer::No, Icon::Warning, QStringLiteral("Uyarı")))
            return std::nullopt;
    const std::unique_ptr<Workbook> book = OpenExcelImport(path);
    if (!book)
        return std::nullopt;

    QList<SlipGridRow> rows;
    for (int r = first; !book->cellText(r, 1).trimmed().isEmpty(); ++r) {
        SlipGridRow row(TransferColumn::Count);
        row[TransferColumn::Date] = dateText(*book, r, 1);
        for (auto [sheetCol, gridCol] : {std::pair {2, TransferColumn::Project},
                                         {3, TransferColumn::SlipNo},
                                         {4, TransferColumn::Debtor},
                                         {5, TransferColumn::DebtorTitle},
                                         {6, TransferColumn::Creditor},
                                         {7, TransferColumn::CreditorTitle},
                                         {8, TransferColumn::Text}})
            row[gridCol] = book->cellText(r, sheetCol).trimmed();
        const ImportAmount amount
            = ReadImportAmount(book->cell(r, 9), r, Workbook::columnLetters(9), amountDecimals);
        if (!amount.ok()) {
            say(amount.refusal, Icon::Critical, QStringLiteral("Uyarı"));
            return std::nullopt;
        }
        row[TransferColumn::Amount] = amount.value.format(amountDecimals);
        row[TransferColumn::DebtorDue] = dateText(*book, r, 10);
        row[TransferColumn::CreditorDue] = dateText(*book, r, 11);
        rows << row;
    }
    return rows;
}

} // namespace zepo
