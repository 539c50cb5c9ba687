// Form327: the stock count ("MAL SAYIM İŞLEMLERİ"): the count list by scans, the stock list or a
// terminal's workbook, its save, and the panel of saved counts.
#pragma once

#include "stock/count/count_postings.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zepo {
struct Session;
class Grid;
class KeyTable;
} // namespace zepo

namespace zepo::stock {

class Form327 : public QWidget
{
    Q_OBJECT
public:
    explicit Form327(Session &session, QWidget *parent = nullptr);

    // The count grid's columns.
    enum Column { Code, Barcode, Name, Book, Counted, Difference };

    const CountList &countList() const { return m_list; }
    CountPlace place() const;

    QDateEdit *DTPicker1; // SAYIM TARİHİ
    QComboBox *Combo5; // DEPO
    QLabel *Label8; // the place's name
    QLineEdit *Text2; // BARKOD
    QLineEdit *Text3; // MİKTARI
    QComboBox *Combo1, *Combo2, *Combo3; // GRUP1..3
    QLineEdit *Text8; // Excel Dosya Konumu
    Grid *MSHFlexGrid1;
    QToolButton *Command1; // the count-list panel
    QToolButton *Command2; // SAYIM EKRANINI YAZDIR
    QToolButton *command4; // SAYIMI KAYDET
    QToolButton *Command3; // ÇIKIŞ
    QPushButton *Command5; // SATIR SİL
    QPushButton *Command6; // YENİLE
    QPushButton *Command10; // EXCEL'DEN VERİ AL
    QPushButton *Command11; // EL TERMİNALİNE STOKLARI AKTAR

    QFrame *Frame3; // Sayım Listesi
    QComboBox *Combo4; // Sayım Tarihini Seçin
    QLabel *Label9;
    QComboBox *Combo6, *Combo7, *Combo8; // Grup-1..3
    QCheckBox *Check1; // Sadece Fark Olanlar
    QLineEdit *Text5; // Toplam Sayım Açığı
    QLineEdit *Text6; // Toplam Sayım Fazlası
    Grid *MSHFlexGrid2;
    QPushButton *PanelButtons[8];

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void start();
    void placeChosen();
    void addCountedItem();
    void addCountedQuantity();
    void countEdited(int row, int col);
    void showRows();
    void showRow(int index);
    void loadStockList();
    void deleteRow();
    void importWorkbook();
    void printScreen();
    void save();
    void closeScreen();

    void openCountList();
    void showCount();
    QDate chosenDate() const;
    StockGroupFilter panelGroups() const;

    Session &m_session;
    KeyTable *m_keys;
    CountList m_list;
    SavedCount m_saved;
    bool m_blind = false;
    bool m_sized = false;
    bool m_closing = false;
};

} // namespace zepo::stock
