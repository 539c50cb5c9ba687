// Form412: TANKER SEFER RAPORLARI: a tanker's fills, each with what was sold on its trip and
// what is left.
#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace zepo {
struct Session;
class Grid;
} // namespace zepo

namespace zepo::fuel {

class Form412 : public QWidget
{
    Q_OBJECT
public:
    explicit Form412(Session &session, QWidget *parent = nullptr);

    void Refresh();

    QComboBox *Combo1;
    QPushButton *Command1, *b8;
    QLabel *Frame2;
    Grid *MSFlexGrid1;

private:
    Session &m_session;
};

} // namespace zepo::fuel
