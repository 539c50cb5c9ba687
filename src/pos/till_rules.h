// Who may delete a sale line, edit a cell or close the till, and the till's questions; the
// power-off of a point-of-sale workstation.
#pragma once

#include "pos/sale_receipt.h"

#include <QString>
#include <QStringList>

namespace zepo::pos {

struct TillRights
{
    bool firmLocked = false;
    bool rightDelete = false;
    bool strict = false; // scale flag 100
    bool pointOfSale = false;
};

// A line is deleted (after the question) unless the firm is locked or, in the strict mode, the
// user lacks the delete right; the refusal is silent.
bool mayRemoveLine(const TillRights &rights, const SaleReceipt &receipt);
QString removeLineQuestion();

// Without the delete right only the quantity can be typed over.
bool mayEdit(const TillRights &rights, LineField field);

enum class CloseStep {
    Close, // nothing open
    Ask, // the lines will not be saved: the question, No by default
    Refuse, // the strict mode without the delete right: "Satışları Kaydedin !!!"
    Stay, // a point-of-sale workstation never closes its till
};
CloseStep closeStep(const TillRights &rights, const SaleReceipt &receipt);
QString closeQuestion();
QString closeRefusal();

// The "Satış Fişi Yazdır" boxes of the cash, card and on-account sale, kept in secenekler.ini.
enum class SaleKind { Cash, Card, OnAccount };
bool printsReceipt(SaleKind kind);
void setPrintsReceipt(SaleKind kind, bool on);

// A point-of-sale workstation's exit button turns the computer off after this question.
QString powerOffQuestion();
// The command of the setting Sistem_Kapatma (ayar.ini, [Ayar]), "systemctl poweroff" when
// unset, split into the program and its arguments; it is started without a shell.
QStringList powerOffCommand();
bool powerOff();

} // namespace zepo::pos
