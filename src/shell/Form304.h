// Form304: the day's dollar and euro rates ("DÖVİZ KURLARI").
#pragma once

#include "shell/requests.h"
#include "ui/screen_registry.h"

#include <QDate>
#include <QWidget>

class QLabel;

namespace zepo {
class DateBox;
class MoneyBox;
struct Session;
} // namespace zepo

namespace zepo::shell {

class Form304 : public QWidget, public ScreenArgsReceiver
{
    Q_OBJECT
public:
    explicit Form304(Session &session, QWidget *parent = nullptr);

    // Loads the day a caller asks for (RatesDayPreset), else today; on every show.
    void applyArguments(const ScreenArgs &arguments) override;
    QDate day() const;

    void LoadDayRates();
    void fetchRates();
    void SaveDayRates();

private:
    Session &m_session;
    DateBox *DTPicker1;
    MoneyBox *Text3, *Text4; // USD, EURO
    QLabel *m_fetching;
};

} // namespace zepo::shell
