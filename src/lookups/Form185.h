// CARİ LİSTE: the current accounts, the account picker of the whole program.
#pragma once

#include "lookups/lookup_list.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace zepo::lookups {

class PeriodPanel;

class Form185 : public LookupList
{
    Q_OBJECT
public:
    explicit Form185(Session &session, QWidget *parent = nullptr);
    ~Form185() override;

    void applyArguments(const ScreenArgs &arguments) override;

    // FillAccountList with the search box text and the grid's current column.
    void FillAccountList();
    // Refills the three group boxes; `keepTexts` keeps what they show.
    void FillAccountGroupLists(bool keepTexts = false);
    void PrintAccountList();
    void PrintMarkedAccounts();
    void PrintAccountMizan(const QDate &first, const QDate &last);
    void ExportAccountCards();
    void ApplyAccountGroupEdit();
    // The panels, made on first use.
    PeriodPanel *periodPanel();
    QGroupBox *groupEditPanel();

protected:
    void refill() override { FillAccountList(); }
    void enterOnGrid() override;

private:
    void load();
    void openGroupEdit();
    void openMizan();

    bool m_loaded = false;
    bool m_branches = false; // Frame1 is shown
    QComboBox *Combo44; // branch
    QComboBox *label39; // account type
    QComboBox *Combo1, *Combo2, *Combo3;
    QCheckBox *Check1;
    QGroupBox *Frame1;
    QGroupBox *m_groupEdit = nullptr; // Frame4
    QComboBox *Combo4 = nullptr;
    QLineEdit *Text2 = nullptr;
    PeriodPanel *m_periodPanel = nullptr; // Frame3
};

} // namespace zepo::lookups
