// Form85: the stock status report ("STOK DURUM RAPORU"): every card of the chosen groups with
// its quantities and amounts in, out and left, the totals brought up to date first.
#pragma once

#include "stock/reports/stock_status_lists.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QPushButton;
class QToolButton;

namespace zepo {
struct Session;
class Grid;
} // namespace zepo

namespace zepo::stock {

class GroupLists;

class Form85 : public QWidget
{
    Q_OBJECT
public:
    explicit Form85(Session &session, QWidget *parent = nullptr);
    ~Form85() override;

    // Brings every card's totals up to date and lists the cards of the chosen groups.
    void FillStockStatusReport();
    void PrintStockStatusReport();
    void ExportStockStatusReport();

    const StockStatusReport &report() const { return m_report; }

    Grid *MSFlexGrid1;
    QCheckBox *Check1; // take off the retail sales without a day end
    QPushButton *Command1; // YENİLE
    QToolButton *b5, *b6, *b7; // YAZDIR, Excele Yazdır, ÇIKIŞ

private:
    Session &m_session;
    std::unique_ptr<GroupLists> m_groups;
    StockStatusReport m_report;
    // What the list was made with, for the sheet's heading.
    StockStatusOptions m_options;
};

} // namespace zepo::stock
