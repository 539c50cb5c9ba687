// Form304: the day's dollar and euro rates ("DÖVİZ KURLARI").
#pragma once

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

class Form304 : public QWidget
{
    Q_OBJECT
public:
    explicit Form304(Session &session, QWidget *parent = nullptr);

    // Takes the date a caller left in callerTag (else today) and loads that day.
    void activate();
    QDate day() const;

    void LoadDayRates();
    void fetchRates();
    void SaveDayRates();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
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
