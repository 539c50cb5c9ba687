// Form320: the quick slip screen ("HIZLI KAYIT EKRANI"): a day's goods purchases or sales to many
// accounts in one grid, or transfers between accounts typed or read from a workbook, each
// posted in one save; the day's slips listed, a past day recalled, the two prints.
#pragma once

#include "accounts/quickslips/quick_slips.h"

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zepo {

struct Session;
class DateBox;
class Grid;
class KeyTable;

class Form320 : public QWidget
{
    Q_OBJECT
public:
    explicit Form320(Session &session, QWidget *parent = nullptr);

    bool isNewRecord() const { return m_newRecord; }
    QuickSlipKind kind() const;

    QToolButton *b9; // YENİ KAYIT
    QToolButton *Command1; // KAYDET
    QToolButton *Command4; // GEÇMİŞDEN GETİR...
    QToolButton *YAZ; // SEÇİLENİZ YAZ
    QToolButton *b4; // SATIR SİL
    QToolButton *cmnd5; // LİSTE YAZDIR
    QToolButton *b1; // ÇIKIŞ
    QComboBox *Combo1; // İşlem
    DateBox *DTPicker1; // Tarih
    QLabel *Label2; // YENİ KAYIT
    Grid *MSFlexGrid1; // the goods grid

    QFrame *Frame1; // the recall panel
    DateBox *DTPicker2;
    QPushButton *Command2; // HATIRLA
    QPushButton *cm3; // İPTAL

    QFrame *Frame2; // Hızlı Virman Fiş Girişi
    Grid *MSFlexGrid2; // the transfer grid
    QPushButton *Command7; // EXCEL'DEN VERİ AL
    QFrame *Frame3; // Excel Dosya Verileri
    QLineEdit *Text6; // Excel Dosya Adresi
    QLineEdit *Text7; // Satır
    QPushButton *Command5; // DOSYA BUL
    QPushButton *Command6; // EXCEL'DEN VERİ AL
    QPushButton *Command30; // İPTAL

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void buildTransferPanel();
    void bindKeys();
    QuickSlipSession slipSession() const;
    Grid *currentGrid() const;
    void setNewRecord(bool on);
    void fillDayList();
    void kindChosen();
    void startNew();
    void goodsEdited(int row, int col);
    void transferEdited(int row, int col);
    void transferCellEntered(int row, int col);
    void lookUpAccount(const QString &code);
    void lookUpItem(const QString &code);
    void pickAccount();
    void pickItem();
    void openRecall();
    void recall();
    void deleteRow();
    void save();
    void openExcelPanel();
    void findWorkbook();
    void importWorkbook();
    void printList();
    void printAccount();
    void closeScreen();
    void moveTo(Grid *grid, int row, int col);
    static QList<SlipGridRow> rowsOf(const Grid *grid);
    void showRows(Grid *grid, const QList<SlipGridRow> &rows);

    Session &m_session;
    KeyTable *m_keys;
    bool m_newRecord = false;
    bool m_closing = false;
    bool m_sized = false;
};

} // namespace zepo
