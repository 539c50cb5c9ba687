// Form304: the day's dollar and euro rates ("DÖVİZ KURLARI").
#pragma once

#include "ui/screen_registry.h"

#include <QDate>
#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zepo {
struct Session;
}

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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showValue(QLineEdit *entry);

    Session &m_session;
    QDateEdit *m_date;
    QLineEdit *m_usdShown, *m_usdEntry, *m_eurShown, *m_eurEntry;
    QLabel *m_fetching;
    QPushButton *m_fetch, *m_save, *m_close;
};

} // namespace zepo::shell
