// Form313: the warehouse slips ("DEPO İŞLEMLERİ"): one warehouse's ledger, a slip of lines into
// or out of it, a line's correction and deletion, the slip and ledger prints.
#pragma once

#include "core/screen_args.h"
#include "stock/depot_cards.h"
#include "stock/depot_slips.h"
#include "ui/screen_registry.h"

#include <QWidget>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
class KeyTable;
} // namespace zepo

namespace zepo::stock {

class Form313 : public QWidget, public ScreenArgsReceiver
{
    Q_OBJECT
public:
    explicit Form313(Session &session, QWidget *parent = nullptr);

    // Entry grid columns.
    enum EntryColumn { Code, Name, Quantity, Price, Amount };

    void applyArguments(const ScreenArgs &arguments) override;
    void ShowDepotLedger(const QString &code);
    void NewDepotSlip();
    void EditDepotLine();
    void DeleteDepotLine();
    void AddSlipItem(const QString &text);
    void NextDepotSlipNumber();
    void SaveDepotSlip();
    void PrintDepotSlip();
    void PrintDepotLedger();

    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text19;
    DateBox *DTPicker3, *DTPicker1;
    Grid *MSFlexGrid1;
    QPushButton *b1, *b2, *b3, *b4, *b5, *b8, *refrr, *Commstlst, *FYAZ;
    QGroupBox *Frame1;
    QLabel *Label12;
    DateBox *MaskEdBox1;
    QLineEdit *Text9, *Text8;
    QPushButton *CMTMM;
    QComboBox *Combo1;
    Grid *MSFlexGrid2;
    QPushButton *STRSIL, *comkaydet, *Command6;
    QGroupBox *Frame3;
    DateBox *maskedbox3, *MaskEdBox2;

private:
    void buildHeader();
    void buildEntryPanel();
    void bindKeys();
    void clearDepotScreen();
    void openPanel(const QString &caption);
    void closePanel();
    void resetEntryGrid();
    void entryEdited(int row, int col);
    void removeEntryLine();
    void pickWarehouse();
    void pickStock();
    void refresh();
    const DepotLedgerLine *selectedLine() const;
    void closeScreen();

    Session &m_session;
    KeyTable *m_keys;
    bool m_loaded = false;
    bool m_mirror = false;
    DepotCard m_card;
    QList<DepotLedgerLine> m_ledger;
    std::optional<DepotLineKey> m_corrected;
    bool m_writing = false;
};

} // namespace zepo::stock
