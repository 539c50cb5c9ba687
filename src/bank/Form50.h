// Form50: the cheque and note transfer ("ÇEK VE SENET TRANSFERİ"): the open papers by due date,
// marked with Space and moved on by a command (to a bank, back to the safe, collected, paid,
// endorsed to an account); F9 links a scanned paper, Enter opens it.
#pragma once

#include "bank/cheque_list.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
class KeyTable;
} // namespace zepo

namespace zepo::bank {

enum class ChequeCommand;

class Form50 : public QWidget
{
    Q_OBJECT
public:
    // The grid's columns; the paper's id is hidden last.
    enum Column {
        MarkColumn,
        DueColumn,
        NumberColumn,
        AccountColumn,
        BankColumn,
        BranchColumn,
        AmountColumn,
        StateColumn,
        PostingColumn,
        HasFileColumn,
        FileColumn,
        IdColumn,
    };

    explicit Form50(Session &session, QWidget *parent = nullptr);

    void FillPortfolio();
    void runCommand(ChequeCommand command);
    void toggleMark();
    void linkFile(); // F9
    void openFile(); // Enter
    void unlinkFile(); // Delete on a row with a file

    DateBox *DTPicker1;
    QComboBox *Combo1; // bank
    QLineEdit *Text1; // the account an endorsed paper goes to
    QLabel *Label1, *Label2; // the account's title, the marked total
    Grid *MSFlexGrid1;
    QList<QPushButton *> commands; // in the order of their captions
    QPushButton *Command9; // KAPAT

private:
    void pickAccount();
    void showAccount();
    void showMarkedTotal();

    Session &m_session;
    KeyTable *m_keys;
};

} // namespace zepo::bank
