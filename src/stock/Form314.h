// Form314: the goods in a warehouse ("DEPODAKİ MALLAR LİSTESİ"): what is left of each item, its
// print and the total of all warehouses; F1 opens the item's lines in the warehouse.
#pragma once

#include "stock/depot_reports.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace zepo {
struct Session;
class Grid;
class KeyTable;
} // namespace zepo

namespace zepo::stock {

class Form314 : public QWidget
{
    Q_OBJECT
public:
    explicit Form314(Session &session, QWidget *parent = nullptr);

    void ListDepotStock();
    void PrintDepotStock();
    void PrintAllDepotStock();

    QComboBox *Combo1, *Combo2, *Combo3;
    Grid *MSFlexGrid1;
    QLabel *Label2;
    QPushButton *b4, *b5, *b8;

private:
    void fillWarehouses();
    void choose(int index);
    void showItemLines();
    void closeScreen();

    Session &m_session;
    KeyTable *m_keys;
    QList<DepotCard> m_cards;
    QList<DepotStockRow> m_rows;
};

} // namespace zepo::stock
