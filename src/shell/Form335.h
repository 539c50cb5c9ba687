// KULLANICI LOG KAYITLARI: the user action log, filtered by user, page, action and dates.
#pragma once

#include <QWidget>

class QComboBox;
class QDateEdit;

namespace zepo {
class Grid;
struct Session;
} // namespace zepo

namespace zepo::shell {

class Form335 : public QWidget
{
    Q_OBJECT
public:
    explicit Form335(Session &session, QWidget *parent = nullptr);

    void RefreshLogList();
    void exportToExcel();

private:
    void fillFilters();
    void userChosen(int index);

    Session &m_session;
    QComboBox *Combo1, *Combo2, *Combo3, *Combo4;
    QDateEdit *DTPicker1, *DTPicker2;
    Grid *MSFlexGrid1;
};

} // namespace zepo::shell
