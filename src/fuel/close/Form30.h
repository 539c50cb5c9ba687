// Form30: HESAP ÖZETİ: one fuel shift's account, the place it is printed, exported, closed,
// re-opened and cancelled from. The close and its undoing plug in by name.
#pragma once

#include "core/named_hooks.h"
#include "fuel/close/shift_account.h"
#include "ui/screen_registry.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zepo {
class DateBox;
class Grid;
class MoneyBox;
struct Session;
} // namespace zepo

namespace zepo::fuel {

class Form30;
// "kayit" closes the shown shift, "geri" re-opens it, "iptal" cancels it.
NamedHooks<void(Form30 &)> &shiftAccountCommands();

class Form30 : public QWidget, public ScreenArgsReceiver
{
    Q_OBJECT
public:
    explicit Form30(Session &session, QWidget *parent = nullptr);

    // The first show loads the shift asked for, else the open shift, else waits on today; later
    // shows load only a shift asked for.
    void applyArguments(const ScreenArgs &arguments) override;

    void LoadShiftSummary(const QString &shiftName, qint64 shiftNumber);
    void ClearShiftSummary();
    // "ara", "kayit", "yaz", "cik"; other words do nothing.
    void RunShiftAccountCommand(const QString &word);
    void SaveShiftPromotions();
    void PrintShiftAccount();
    // The print button: not on the open shift.
    void printUnlessOpen();
    void ExportShiftDetail();
    void showShiftList();
    void pickListedShift();

    const ComputedShiftAccount &account() const { return m_account; }

    QLineEdit *Text10;
    DateBox *DTPicker1;
    QList<QLineEdit *> figureBoxes; // in the account's order
    QLineEdit *Text4;
    QLabel *Label25;
    MoneyBox *Text2, *Text1;
    QPushButton *Comma1;
    Grid *MSFlexGrid1, *MSFlexGrid2, *MSFlexGrid3, *MSFlexGrid4;
    QGroupBox *Frame4;
    QToolButton *B1, *b4, *b5, *excel_yaz, *b8, *ipt, *Com_geri;

private:
    void showAccount();
    void runHook(const QString &name);

    Session &m_session;
    ComputedShiftAccount m_account;
    bool m_initialised = false;
    bool m_settingDate = false;
};

} // namespace zepo::fuel
