// SIRALI İŞLEMLER: every cash collection and payment of the accounts, by record number.
#pragma once

#include <QWidget>

class QToolButton;

namespace zepo {
struct Session;
class Grid;
} // namespace zepo

namespace zepo::account_reports {

class Form3022 : public QWidget
{
    Q_OBJECT
public:
    explicit Form3022(Session &session, QWidget *parent = nullptr);

    Grid *MSFlexGrid1;
    QToolButton *b1;
};

} // namespace zepo::account_reports
