// The cheque reports: one screen of choices over the portfolio's papers, each report showing
// the boxes it narrows by, its rows by due date with the totals per currency, print and Excel.
//   Form6   "ÇEK SENET RAPORU"         open papers by kind, direction and state
//   Form29  "ÇEK-SENET DURUM RAPORU"   every paper by state and due range
//   Form351 "İKİ TARİH ARASI ÇEKLER"   papers entered between two days, received or given
//   Form45  "TAHSİLDEKİ ÇEKLER"        papers at a bank for collection
//   Form90  "TAKASTAKİ ÇEK-SENETLER"   papers at a bank for clearing
#pragma once

#include "bank/cheque_list.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
class KeyTable;
} // namespace zepo

namespace zepo::bank {

class ChequeReportScreen : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { Open, ByState, Entered, AtCollection, AtClearing };

    void FillReport();
    void PrintReport();
    void ExportReport();
    // The papers the boxes choose.
    std::optional<QList<PortfolioLine>> chosenLines(QString *error) const;

    QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr; // kind, direction, state
    QComboBox *Combo4 = nullptr; // bank
    DateBox *DTPicker1 = nullptr, *DTPicker2 = nullptr;
    QPushButton *Command1, *Command2, *Command3, *Command4; // LİSTELE, YAZDIR, EXCEL, KAPAT
    Grid *MSFlexGrid1;
    QLabel *Label1; // the totals

protected:
    ChequeReportScreen(Session &session, Kind kind, const QString &name, const QString &title,
                       const QString &report, QWidget *parent);

private:
    Session &m_session;
    Kind m_kind;
    QString m_report;
    KeyTable *m_keys;
    QList<PortfolioLine> m_lines;
};

class Form6 : public ChequeReportScreen
{
    Q_OBJECT
public:
    explicit Form6(Session &session, QWidget *parent = nullptr);
};

class Form29 : public ChequeReportScreen
{
    Q_OBJECT
public:
    explicit Form29(Session &session, QWidget *parent = nullptr);
};

class Form351 : public ChequeReportScreen
{
    Q_OBJECT
public:
    explicit Form351(Session &session, QWidget *parent = nullptr);
};

class Form45 : public ChequeReportScreen
{
    Q_OBJECT
public:
    explicit Form45(Session &session, QWidget *parent = nullptr);
};

class Form90 : public ChequeReportScreen
{
    Q_OBJECT
public:
    explicit Form90(Session &session, QWidget *parent = nullptr);
};

} // namespace zepo::bank
