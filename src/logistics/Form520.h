// Form520: İşlem Analizleri: the warehouse movements of one driver, plate, container or work
// order, or every damaged one, in a period.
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

class Form520 : public QWidget
{
    Q_OBJECT
public:
    explicit Form520(Session &session, QWidget *parent = nullptr);

    void ListMovementAnalysis();
    void PrintMovementAnalysis();

    QToolButton *command6, *command7;
    QComboBox *Combo1;
    QLineEdit *Text1;
    DateBox *DTPicker1, *DTPicker2;
    QPushButton *Command5;
    QLabel *Label25, *Label2;
    Grid *MSFlexGrid1;

private:
    Session &m_session;
};

} // namespace zepo::logistics
