// Form123: the stock value report ("STOK DEĞER RAPORLAMA"): the stock at a date valued at cost
// or at sale price, or the latest purchase and sale prices with the margin.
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
class DateBox;
class Grid;
} // namespace zepo

namespace zepo::stock {

class GroupLists;

class Form123 : public QWidget
{
    Q_OBJECT
public:
    explicit Form123(Session &session, QWidget *parent = nullptr);
    ~Form123() override;

    // A chosen criterion names the columns; the figures wait for YENİLE.
    void CriterionChosen(int index);
    void FillStockValueReport();
    void PrintStockValueReport();
    void ExportStockValueReport();

    DateBox *DTPicker1; // TARİH
    QComboBox *Combo4; // KRİTER
    QPushButton *Command7; // YENİLE
    Grid *MSFlexGrid1;
    QLineEdit *Text1; // Toplam Tutar
    QToolButton *V33, *Cmd_excelprn, *b7; // YAZDIR, Excele Yazdır, ÇIKIŞ

private:
    Session &m_session;
    std::unique_ptr<GroupLists> m_groups;
    StockValueReport m_report;
    StockValueOptions m_options; // of m_report
};

} // namespace zepo::stock
