// ORTAK LİSTESİ: the partners, the partner picker; a document screen's mode narrows it to
// partners owing or owed.
#pragma once

#include "lookups/lookup_list.h"

namespace zepo {
class ScreenActivation;
}

namespace zepo::lookups {

class Form94 : public LookupList
{
    Q_OBJECT
public:
    explicit Form94(Session &session, QWidget *parent = nullptr);
    // The list leaves no document mode behind.
    ~Form94() override;

    void FillPartnerList();

protected:
    void refill() override { FillPartnerList(); }

private:
    ScreenActivation *m_activation;
};

} // namespace zepo::lookups
