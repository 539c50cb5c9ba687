// PERSONEL LİSTESİ: the staff, the staff picker; staff who have left are shown on request, painted.
#pragma once

#include "lookups/lookup_list.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QToolButton;

namespace zepo {
class ScreenActivation;
}

namespace zepo::lookups {

class PeriodPanel;

class Form199 : public LookupList
{
    Q_OBJECT
public:
    explicit Form199(Session &session, QWidget *parent = nullptr);

    void FillStaffList(const QString &text);
    void PrintStaffList();
    void PrintStaffMizan(const QDate &first, const QDate &last);
    void ExportStaffList();
    void applyArguments(const ScreenArgs &arguments) override;

protected:
    void refill() override;

private:
    void activated();
    void openMizan();
    bool staffMenuShown() const;

    QCheckBox *Check1;
    QGroupBox *Frame1;
    QComboBox *Combo44;
    QToolButton *Command2;
    PeriodPanel *Frame3;
    ScreenActivation *m_activation;
    QString m_asked; // a caller's part of a name, searched at the next activation
};

} // namespace zepo::lookups
