// Form15: the bank movements ("BANKA İŞLEMLERİ"): one bank's rows after its carried balance, and
// the entry of money paid in, drawn, the bank's commission and the opening balance.
#pragma once

#include <QDate>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
class KeyTable;
class MoneyBox;
} // namespace zepo

namespace zepo::bank {

class Form15 : public QWidget
{
    Q_OBJECT
public:
    explicit Form15(Session &session, QWidget *parent = nullptr);

    // The grid's hidden column with each row's id.
    static constexpr int idColumn = 9;

    // The banks and the chosen bank's rows; false where the read was refused.
    bool FillBanks();
    // The chosen bank's rows of the period; a refused read keeps the rows on view and the bank and
    // period they were listed by: false.
    bool FillBankMovements();
    void saveMovement();
    void deleteMovement();

    QComboBox *Combo1; // bank
    DateBox *DTPicker1, *DTPicker2; // period
    QPushButton *Command1; // LİSTELE
    Grid *MSFlexGrid1;
    QLabel *Label1; // the period's totals
    DateBox *DTPicker3; // movement date
    QComboBox *Combo2; // operation
    QLineEdit *Text1, *Text2; // slip number, description
    MoneyBox *Text3; // amount
    QComboBox *Combo3; // currency
    MoneyBox *Text4; // the movement's rate
    QPushButton *Command2, *Command3, *Command4; // KAYDET, SİL, KAPAT

private:
    QString bankCode() const;
    QString cardCurrency() const;
    void currencyChosen();

    Session &m_session;
    KeyTable *m_keys;
    struct ListedBy
    {
        QString bank;
        QDate from, to;
    };
    std::optional<ListedBy> m_listedBy;
};

} // namespace zepo::bank
