// The receipt handed to the fiscal cash register's program: kasa/JSONSaleDoc.txt in the program
// folder, read by the program named in the settings (kasa/fp300satis.exe there by default).
#pragma once

#include "pos/sale_receipt.h"

#include <QString>

namespace zepo::pos {

// The file's text: the item rows with their quantity and price as the grid shows them, the
// department of the VAT rate (0, 1, 10, 20) and the grand total paid in cash; CR LF lines.
QString FiscalSaleFile(const SaleReceipt &receipt, int amountDecimals);
QString fiscalSaleFilePath();
// Replaces the file as a whole; false when it could not be written.
bool writeFiscalSaleFile(const QString &text);

// ayar.ini [Ayar]: Yazarkasa = 1 switches the register on; Yazarkasa_Programi its program.
bool fiscalRegisterOn();
QString fiscalRegisterProgram();
// Starts the register's program, without arguments, when the switch is on.
bool startFiscalRegister();

} // namespace zepo::pos
