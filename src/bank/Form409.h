// Form409: the bank accounts' period summary ("BANKA HESAP RAPORU"): each card's carried
// balance, what came in, went out and was deducted, and its balance at the end; totals per
// currency; print and Excel.
#pragma once

#include <QWidget>

class QPushButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
class KeyTable;
} // namespace zepo

namespace zepo::bank {

class Form409 : public QWidget
{
    Q_OBJECT
public:
    explicit Form409(Session &session, QWidget *parent = nullptr);

    void FillSummary();
    void PrintSummary();
    void ExportSummary();

    DateBox *DTPicker1, *DTPicker2;
    QPushButton *Command1, *Command2, *Command3, *Command4; // LİSTELE, YAZDIR, EXCEL, KAPAT
    Grid *MSFlexGrid1;

private:
    Session &m_session;
    KeyTable *m_keys;
};

} // namespace zepo::bank
