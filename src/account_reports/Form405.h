// TARİHLİ BORÇ-ALACAK RAPORU: the accounts beyond a limit at a date, as debtors, creditors or
// both, with their reconciliation letters, printed list and Excel copy.
#pragma once

#include "account_reports/account_reports.h"
#include "ui/screen_registry.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
} // namespace zepo

namespace zepo::account_reports {

class Form405 : public QWidget, public ScreenArgsReceiver
{
    Q_OBJECT
public:
    explicit Form405(Session &session, QWidget *parent = nullptr);
    void applyArguments(const ScreenArgs &arguments) override;

    // Rebuilds the grid and both totals from the screen's boxes and the three group texts.
    void DatedBalances(const AccountGroupFilter &groups);
    void Refresh(); // "YENİLE"
    void PrintReconciliationLetters();
    void PrintDatedBalances();
    void ExportDatedBalances();
    bool built() const;

    QComboBox *Combo1, *label39, *Combo5, *Combo3, *Combo4, *Combo2;
    DateBox *DTPicker1;
    QLineEdit *Text2, *Text1, *Text5;
    QPushButton *Command1;
    QToolButton *b5, *CM, *Cmd_excelprn, *b8;
    Grid *MSFlexGrid1;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showStatement();
    QList<QStringList> markedTexts() const;

    Session &m_session;
};

} // namespace zepo::account_reports
