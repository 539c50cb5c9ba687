// Form516: İş Emri Tanımları: the container-haulage work orders: customer, route, containers and
// price per trip, with the work-order list to find them and the account list to pick customers.
#pragma once

#include "ui/card_controller.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zepo {
class DateBox;
class MoneyBox;
struct Session;
} // namespace zepo

namespace zepo::logistics {

class Form516 : public QWidget
{
    Q_OBJECT
public:
    explicit Form516(Session &session, QWidget *parent = nullptr);

    CardController &card() { return m_card; }
    void LoadWorkOrder(const QString &number);
    void ClearWorkOrderCard();

    QLineEdit *Text2, *Text7, *Text6, *Text8, *Text9, *Text10, *Text11;
    DateBox *DTPicker1;
    QComboBox *Combo1, *text3;
    MoneyBox *Text1, *Text4, *Text5;
    QPushButton *Command1, *Command2;
    QLabel *Label25;

private:
    QLayout *buildFields();
    void declareKeys();
    void newWorkOrder();
    bool save();
    void deleteWorkOrder();
    void enterDate();
    void proposePrice();
    void openSearch();
    void openAccountList(QLineEdit *box);
    // The account's code and title in the customer boxes, the cursor on to the description;
    // false, with nothing changed, for a code no account has.
    bool showCustomer(const QString &code);
    void takeAccount(const QString &code);
    // What the screen does each time it comes back to the front: the list boxes white, today's date.
    void activated();
    void listed(QWidget *list);

    Session &m_session;
    CardController m_card {this};
    QPointer<QWidget> m_list; // a list this screen opened, until it is gone
    bool m_listAnswered = false;
};

} // namespace zepo::logistics
