// Form512: TANIMLAR: the routes with the standard figures of one trip, the ticket offices each
// route calls at, and the ticket offices with their departure fees.
#pragma once

#include "ui/card_controller.h"
#include "ui/screen_registry.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace zepo {
class MoneyBox;
struct Session;
} // namespace zepo

namespace zepo::logistics {

class Form512 : public QWidget, public ScreenArgsReceiver
{
    Q_OBJECT
public:
    explicit Form512(Session &session, QWidget *parent = nullptr);

    // The haulage menu's request locks the bus-only boxes and hides the office definitions;
    // without it the whole screen is open.
    void applyArguments(const ScreenArgs &arguments) override;

    CardController &card() { return m_card; }
    void LoadRoute(const QString &name);
    void NewRoute();

    QComboBox *Combo3, *Combo4, *Combo5, *Combo10, *Combo8;
    MoneyBox *Text1, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9, *Text2;
    QPushButton *Command22, *Command23, *Command9, *Command8;
    QGroupBox *Frame3;
    QLabel *Label25;

private:
    void declareKeys();
    void clearRoute();
    bool save();
    void deleteRoute();
    void addOffice();
    void removeOffice();
    void saveOffice();
    void deleteOffice();
    void showOfficeFee(const QString &name);
    void fillOfficeChoices();

    Session &m_session;
    CardController m_card {this};
};

} // namespace zepo::logistics
