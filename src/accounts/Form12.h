// CARİ ÇEK SENET HAREKETLERİ: one account's cheques and notes, a batch of them received or given
// entered and booked in one save, and the list's print and Excel export for a range of dues.
#pragma once

#include "accounts/cheques/account_cheque_list.h"

#include <QWidget>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace zepo {
struct Session;
class DateBox;
class Grid;
class KeyTable;
class MoneyBox;
} // namespace zepo

namespace zepo::accounts {

struct AccountChequeLine;

class Form12 : public QWidget
{
    Q_OBJECT
public:
    explicit Form12(Session &session, QWidget *parent = nullptr);

    void LoadAccountCheques(const QString &code);
    void ClearAccountPanel();
    void OpenEntryPanel();
    void GenerateChequeSeries();
    void RecomputeEntryTotals();
    void DeleteEntryLine();
    void SaveAccountCheques();
    void PrintAccountCheques();
    void ExportAccountCheques();

private:
    QList<AccountChequeLine> entryLines() const;
    void setEntryLine(int row, const AccountChequeLine &line);
    void showAccountPicker();
    void openReportPanel();

    Session &m_session;
    std::optional<AccountChequeCard> m_card;
    QList<AccountChequeListRow> m_listed;
    QLineEdit *Text5, *Text4, *Text2, *Text10, *Text6, *Text7, *Text8;
    QLabel *Label15, *Label10, *Label4;
    Grid *MSHFlexGrid1;
    QGroupBox *Frame1, *Frame4;
    QComboBox *Combo2, *Combo3;
    MoneyBox *Text3;
    Grid *MSFlexGrid1;
    DateBox *maskedbox3, *MaskEdBox2;
    KeyTable *m_keys;
};

} // namespace zepo::accounts
