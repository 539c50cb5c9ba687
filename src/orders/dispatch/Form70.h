// İRSALİYE LİSTESİ: the stored notes of the dispatch screen's kind; the chosen one's key goes
// back to the dispatch screen. A note whose number a sales invoice carries is painted yellow.
#pragma once

#include "lookups/lookup_list.h"
#include "orders/dispatch/dispatch_values.h"

namespace zepo::orders {

class Form70 : public lookups::LookupList
{
    Q_OBJECT
public:
    explicit Form70(Session &session, QWidget *parent = nullptr);

    // The kind of the dispatch screen that opened the list ("A" or "S").
    void applyArguments(const ScreenArgs &arguments) override;

    void FillDispatchList();

protected:
    void refill() override { FillDispatchList(); }

private:
    DispatchKind m_kind = DispatchKind::Purchase;
};

} // namespace zepo::orders
