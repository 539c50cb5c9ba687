// STOK LİSTESİ: the stock items, the stock picker; opened for price entry it stays open and
// Enter opens the stock card instead.
#pragma once

#include "lookups/requests.h"
#include "lookups/lookup_list.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QToolButton;

namespace zepo {
class ScreenActivation;
}

namespace zepo::lookups {

class GroupPricePanel;
class ItemPricePanel;
class PeriodPanel;
struct StockListRow;

class Form187 : public LookupList
{
    Q_OBJECT
public:
    explicit Form187(Session &session, QWidget *parent = nullptr);

    // StockListPreset {1} right after loading opens the list for price entry; later, while the
    // list is open, it waits for the next loading.
    void applyArguments(const ScreenArgs &arguments) override;
    bool listMode() const { return m_listMode; }

    void FillStockList(const QString &text, int column);
    void FillStockListFiltered();
    void SearchByReference();
    void PrintStockLedger(const QDate &first, const QDate &last);
    void ExportStockCards();
    // The price panels, in list mode only, for a user with the price right and a listed item.
    void OpenPricePanel();
    void OpenGroupPricePanel();
    // The panels, made on first use.
    ItemPricePanel *itemPricePanel();
    GroupPricePanel *groupPricePanel();
    PeriodPanel *periodPanel();

protected:
    void refill() override;
    void enterOnGrid() override;

private:
    void setListMode();
    void fillGroupLists();
    void showReferencesPanel();
    GridRow gridRow(StockListRow &&item) const;
    void showItems(QList<StockListRow> items, bool references, bool sort);

    bool m_listMode = false;
    bool m_argumentsTaken = false;
    QCheckBox *Check1;
    QComboBox *Combo1, *Combo2, *Combo3;
    QFrame *Frame5;
    QLineEdit *Text14;
    PeriodPanel *m_periodPanel = nullptr; // Frame4
    ItemPricePanel *m_itemPanel = nullptr; // Frame1
    GroupPricePanel *m_groupPanel = nullptr; // Frame2
    QToolButton *Command2, *command4;
    ScreenActivation *m_activation;
};

} // namespace zepo::lookups
