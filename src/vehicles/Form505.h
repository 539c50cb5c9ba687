// Form505: Araç Genel Raporlar: the logistics report board of a period: the vehicle, expense
// and customer reports, the trip summary and the ledger check.
#pragma once

#include <QList>
#include <QVariantMap>
#include <QWidget>

class QCheckBox;
class QPushButton;
class QToolButton;

namespace zepo {
class DateBox;
class MoneyBox;
struct Session;
} // namespace zepo

namespace zepo::vehicles {

class Form505 : public QWidget
{
    Q_OBJECT
public:
    explicit Form505(Session &session, QWidget *parent = nullptr);

    // The personnel cost kept between sessions.
    void StorePersonnelCost();

    DateBox *DTPicker1, *DTPicker2;
    MoneyBox *Text1;
    QCheckBox *Check1;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7, *Command8,
        *Command9;
    QToolButton *b8;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The period when it reads from its first day to its last; otherwise says so.
    bool periodReady() const;
    void print(const QString &report, const QString &table, const QList<QVariantMap> &rows,
               const QString &error);

    Session &m_session;
};

} // namespace zepo::vehicles
