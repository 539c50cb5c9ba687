// Form21: VARDİYA LİSTESİ: the closed shifts with their sales and differences; a row opens its
// shift account.
#pragma once

#include "fuel/reports/shift_list.h"

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace zepo {
struct Session;
class Grid;
} // namespace zepo

namespace zepo::fuel {

class Form21 : public QWidget
{
    Q_OBJECT
public:
    explicit Form21(Session &session, QWidget *parent = nullptr);

    void LoadShiftList();
    // The current row's shift in its account screen; nothing without a shift listed.
    void OpenShift();

    Grid *MSFlexGrid1;
    QLineEdit *Text3, *Text1;
    QToolButton *command1, *command7;

private:
    Session &m_session;
};

} // namespace zepo::fuel
