// Form48: the missing stock (" EKSİK STOKLAR"): the cards whose remaining quantity is below their
// minimum or not above 0, read again at every return to the screen.
#pragma once

#include "stock/reports/stock_status_lists.h"

#include <QWidget>

class QToolButton;

namespace zepo {
struct Session;
class Grid;
} // namespace zepo

namespace zepo::stock {

class Form48 : public QWidget
{
    Q_OBJECT
public:
    explicit Form48(Session &session, QWidget *parent = nullptr);

    // The toolbar words "yaz" (print) and "cik" (close).
    void MissingStockCommand(const QString &word);
    void FillMissingStockList();
    void PrintMissingStockList();

    Grid *MSFlexGrid1;
    QToolButton *b5, *b7; // yaz, cik

private:
    Session &m_session;
    MissingStockList m_list;
};

} // namespace zepo::stock
