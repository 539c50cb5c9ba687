// Form521: Firma Bazlı Hareketler: the warehouse movements of one customer in a period, with the
// pallets in, out and left.
#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zepo {
class DateBox;
class Grid;
struct Session;
} // namespace zepo

namespace zepo::logistics {

class Form521 : public QWidget
{
    Q_OBJECT
public:
    explicit Form521(Session &session, QWidget *parent = nullptr);

    void LoadFirmList();
    void ListFirmMovements();
    void PrintFirmMovements();

    QToolButton *command6, *b8;
    QComboBox *Combo1, *Combo2;
    DateBox *DTPicker1, *DTPicker2;
    QPushButton *Command1;
    QLabel *Label25;
    QLineEdit *Text1, *Text5, *Text2;
    Grid *MSFlexGrid1;

private:
    Session &m_session;
};

} // namespace zepo::logistics
