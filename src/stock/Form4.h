// Form4: an item's movements ("STOK HAREKETLERİ") with a running quantity, its totals, the
// direction and counter-party filters, the delete of a movement, the print and the export.
#pragma once

#include "stock/item_movements.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"

#include <QWidget>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
} // namespace zepo

namespace zepo::stock {

class Form4 : public QWidget, public ScreenArgsReceiver
{
    Q_OBJECT
public:
    explicit Form4(Session &session, QWidget *parent = nullptr);

    // Every show: the item of an ItemMovementsRequest is listed, or without one the item shown
    // is listed again (an empty screen stays empty); the caller "SGÇ" shows the direction choice.
    void applyArguments(const ScreenArgs &arguments) override;

    // The toolbar words "ara", "sil", "yaz" and "cik".
    void ItemMovementsCommand(const QString &word);
    // Enter in the code box.
    void LoadItemMovements();
    void FilterMovementsByCounterparty();
    void DeleteStockMovement();
    void OpenMovementPrintPanel();
    void PrintItemMovements();
    void ExportItemMovementsToExcel();

    const QList<ItemMovementRow> &movementSet() const { return m_rows; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildBoxes();
    void buildKeys();
    void clearScreen();
    void clearHeader();
    void showRows(const QList<ItemMovementRow> &rows);
    void nameEntered();
    void openStockList(const QString &picked, const QString &tag);
    void openStockCard();
    void hidePrintPanel();
    std::optional<Direction> direction() const;
    void fitDescriptionColumn();

    Session &m_session;
    KeyTable m_keys {this};
    QList<ItemMovementRow> m_rows; // the movement set shown
    QString m_loadedName; // the item found last through the code box
    bool m_closed = false;

public:
    QLineEdit *Text2; // Stok Kodu
    QLineEdit *Text3; // Stok İsmi
    QLineEdit *Text4, *Text7; // Toplam Giren Miktar, Tutarı
    QLineEdit *Text5, *Text8; // Toplam Çıkan Miktar, Tutarı
    QLineEdit *Text6, *Text1; // Kalan Miktar, Tutarı
    QLineEdit *Text19; // Fark
    QLabel *Label9; // Kayıt Sayısı
    QComboBox *Combo2; // P.Kodu
    QGroupBox *Frame2; // direction
    QRadioButton *Option1, *Option2; // GİRİŞLER, ÇIKIŞLAR
    Grid *MSHFlexGrid1;
    QToolButton *Command1, *Command2, *Command3, *Command4; // ARA, SİL, YAZDIR, ÇIKIŞ
    // The print panel.
    QGroupBox *Frame1;
    DateBox *MaskEdBox1; // İlk Tarih
    DateBox *MaskEdBox2; // Son Tarih
    QPushButton *Command5, *Command6, *Command7; // YAZDIR, Excel, ÇIKIŞ
};

} // namespace zepo::stock
