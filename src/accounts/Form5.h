// Form5: one movement of the statement's account ("CARİ İŞLEM KAYDI"), worked by keys through
// small panels that open as the flow reaches them; the saves are the entry postings.
#pragma once

#include "accounts/entry/entry.h"
#include "accounts/entry/entry_boxes.h"
#include "accounts/requests.h"
#include "accounts/entry/entry_flow.h"
#include "accounts/entry/entry_lookups.h"
#include "accounts/entry/entry_rules.h"
#include "accounts/entry/entry_screen_ui.h"
#include "accounts/entry/goods_service.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"

#include <QWidget>

class QLineEdit;

namespace zepo {
struct Session;
} // namespace zepo

namespace zepo::accounts {

// The controls come from EntryScreenUi, as a form of Qt Designer takes its setupUi.
class Form5 : public QWidget, public ScreenArgsReceiver, private EntryScreenUi
{
    Q_OBJECT
public:
    explicit Form5(Session &session, QWidget *parent = nullptr);

    // An EntryRequest opens a new entry on its account, or the open ledger correction on it.
    void applyArguments(const ScreenArgs &arguments) override;
    const EntryAccount &account() const { return m_account; }
    bool correcting() const { return m_correcting; }
    // The document area opens a screen at its hint: the room its panels take when they open,
    // not the few boxes shown at first.
    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void declarePanelButtons();
    void pressed(EntryButtonPanel::Press press, const QString &value);
    void declareKeys();
    void declareButtons();

    // Requests in, results out.
    void openFor(const EntryRequest &request);
    void fillCorrection(const EntryFill &fill);
    void activated();
    // The picks of the lists this screen opened.
    void takeAccount(QLineEdit *box, const QString &code);
    void takeCard(const QString &code, bool stock);
    void openCardList(bool byName);
    void openAccountList(QLineEdit *box, bool clearFirst);
    void openBankList();

    // The flow: what happened goes to the flow object, which says what shows and takes the focus.
    void render();
    void reach(EntryFlow::Box box);
    void dateEntered();
    void chooseKind(const QString &kind, const QString &fixedDirection = {});
    void choosePaymentKind(const QString &kind);
    void cardCodeEntered();
    bool refusedOutOfStock(const EntryCard &card, const QString &message);
    void useCard(const EntryCard &card);
    void priceButton(int which);
    void quantityEntered();
    void vatEntered();
    void amountEntered();
    void bankFound(const std::optional<EntryBank> &bank);
    void ownerEntered();
    void transferCodeEntered();
    void currencyChosen(const QString &currency);
    bool lookUpDayRate(const RatesNeeded &need);
    void rateKey(bool selling);

    // The saves.
    void savePayment();
    void saveGoodsOnAccount();
    void saveGoodsForCash();
    void saveCheque();
    GoodsServiceLine goodsLine() const;
    // A stop says its message and goes where the flow says; a save answers the caller and closes.
    // The amount box takes the amount as the checks left it.
    void handle(const EntryResult &result, QLineEdit *amountBox = nullptr);
    EntrySession entrySession() const;
    std::optional<CorrectionToken> correctionToken() const;

    Session &m_session;
    KeyTable *m_keys;
    EntryFlow m_flow;
    EntryAccount m_account;
    bool m_correcting = false;
    bool m_saved = false;
    bool m_stockOutBlocked = false;
    std::optional<EntryCard> m_card;
    Money m_cardPrices[3];
};

} // namespace zepo::accounts
