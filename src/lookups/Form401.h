// TANKER LİSTESİ: the fuel tankers, the tanker picker of the tanker card and operations.
#pragma once

#include "lookups/lookup_list.h"

class QTimer;

namespace zepo {
class ScreenActivation;
}

namespace zepo::lookups {

class Form401 : public LookupList
{
    Q_OBJECT
public:
    explicit Form401(Session &session, QWidget *parent = nullptr);

    void FillTankerList();

protected:
    // No search box.
    void refill() override { }
    void enterOnGrid() override;
    void showEvent(QShowEvent *event) override;

private:
    void prepare();

    QTimer *Timer1;
    ScreenActivation *m_activation;
};

} // namespace zepo::lookups
