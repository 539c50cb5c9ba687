// Form97: the stock price lists ("STOK FİYAT LİSTESİ"): sale prices, purchase prices with the
// stock's value, or the purchase and sale price analysis, of the cards of the chosen groups.
#pragma once

#include "stock/reports/stock_value_report.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zepo {
struct Session;
class Grid;
} // namespace zepo

namespace zepo::stock {

class GroupLists;

class Form97 : public QWidget
{
    Q_OBJECT
public:
    explicit Form97(Session &session, QWidget *parent = nullptr);
    ~Form97() override;

    void FillPriceList();
    void PrintPriceList();
    void ExportPriceListToExcel();

    QComboBox *Combo4; // Rapor Seç
    QPushButton *Command7; // YENİLE
    Grid *MSFlexGrid1;
    QLineEdit *Text1, *Text2, *Text3; // TOPLAM, TOPLAM, KAR%
    QToolButton *b6, *Cmd_excelprn, *b7;

private:
    Session &m_session;
    std::unique_ptr<GroupLists> m_groups;
    PriceList m_list;
    StockGroupFilter m_filter; // of m_list
};

} // namespace zepo::stock
