// Form402: TANKER TANITIMI: the station's tankers, their plate, depot, capacity and note, with
// the totals their operations keep.
#pragma once

#include "ui/card_controller.h"

#include <QWidget>

class QLabel;
class QLineEdit;

namespace zepo {
struct Session;
class MoneyBox;
} // namespace zepo

namespace zepo::fuel {

class Form402 : public QWidget
{
    Q_OBJECT
public:
    explicit Form402(Session &session, QWidget *parent = nullptr);

    zepo::CardController &card() { return m_card; }
    qint64 loaded() const { return m_number; }
    void LoadTankerCard(qint64 number);
    void ClearTankerCard();

    QLineEdit *Text2, *Text3, *Text6; // plate, depot, note
    MoneyBox *Text4; // capacity
    QLabel *Label1;

private:
    bool save();
    void deleteCard();
    void openTankerList();

    Session &m_session;
    zepo::CardController m_card;
    qint64 m_number = 0;
};

} // namespace zepo::fuel
