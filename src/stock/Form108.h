// Form108: the items bought from and sold to one account ("BİR MÜŞTERİDEN ALINAN-SATILAN
// STOKLAR"), its print, and the panel that rewrites an item's price on the account's slips.
#pragma once

#include "stock/account_items.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
class MoneyBox;
} // namespace zepo

namespace zepo::stock {

class Form108 : public QWidget
{
    Q_OBJECT
public:
    explicit Form108(Session &session, QWidget *parent = nullptr);

    void ListAccount(const QString &code);
    void PrintList();
    void OpenPricePanel();
    void RewritePrices();

private:
    void buildBoxes();
    void buildKeys();
    void clearScreen();
    void openAccountList();

    Session &m_session;
    KeyTable m_keys {this};
    QList<AccountItemRow> m_rows;

public:
    QLineEdit *Text13; // Cari Kodu
    QLineEdit *Text3; // Cari Ünvanı
    QLineEdit *Text4; // Cari İsmi
    QLineEdit *Text5; // Adres
    QLineEdit *Text6; // Tel İş
    QLineEdit *Text1; // GSM
    QLineEdit *Text7, *Text8, *Text2; // Borç, Alacak, Bakiye
    QLineEdit *Text9; // KAYIT SAYISI
    DateBox *DTPicker1, *DTPicker2; // İLK TARİH, SON TARİH
    Grid *MSFlexGrid1;
    QToolButton *command3, *command4, *COMMAND1, *b4, *command2; // ARA, YENİLE, YAZDIR, fiyat, ÇIKIŞ
    // The price panel.
    QGroupBox *Frame1;
    QLabel *Label16;
    QLineEdit *Text14; // the item's code
    MoneyBox *Text11, *Text12; // Alış Fiyatı, Satış Fiyatı
    QComboBox *Combo1; // UYGULAMA TÜRÜ
    QCheckBox *Check1; // only unpriced rows
    QPushButton *Command5, *command6; // apply, close the panel
};

} // namespace zepo::stock
