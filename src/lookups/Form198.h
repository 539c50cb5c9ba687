// GELİR GİDER LİSTESİ: the income and expense cards with their totals, the income/expense picker.
#pragma once

#include "lookups/lookup_list.h"

class QCheckBox;
class QComboBox;

namespace zepo::lookups {

class Form198 : public LookupList
{
    Q_OBJECT
public:
    explicit Form198(Session &session, QWidget *parent = nullptr);

    void FillIncomeExpenseList();
    void PrintIncomeExpenseList();

    // IncomeExpenseKindPreset: the list of one kind, its kind box locked when asked.
    void applyArguments(const ScreenArgs &arguments) override;

protected:
    void refill() override { FillIncomeExpenseList(); }
    void enterOnGrid() override;
    void enterInSearchBox() override { enterOnGrid(); }

private:
    QComboBox *Combo1;
    QCheckBox *Check1;
    QLineEdit *Text5, *Text2;
};

} // namespace zepo::lookups
