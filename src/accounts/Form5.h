// Form5: one movement of the statement's account ("CARİ İŞLEM KAYDI"), worked by keys through
// small panels that open as the flow reaches them; the saves are the entry postings.
#pragma once

#include "accounts/entry/entry.h"
#include "accounts/requests.h"
#include "accounts/entry/entry_flow.h"
#include "accounts/entry/entry_lookups.h"
#include "accounts/entry/entry_rules.h"
#include "accounts/entry/goods_service.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zepo {
struct Session;
class DateBox;
class MoneyBox;
} // namespace zepo

namespace zepo::accounts {

class Form5 : public QWidget, public ScreenArgsReceiver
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
    void buildBoxes();
    void buildGoodsPanel();
    void buildPaymentPanels();
    void layOut();
    void declareKeys();
    void declareButtons();

    // Requests in, results out.
    void openFor(const EntryRequest &request);
    void fillCorrection(const CorrectionFill &fill);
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
    void handle(const EntryResult &result);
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

    QLabel *Label34, *Label35, *Label39, *Label37, *Label29, *Label30, *Label36;
    DateBox *MASKEDBOX1;
    QComboBox *text18;
    QLineEdit *Text2, *Text3, *Text4;
    QPushButton *Command15;
    // Kind and direction.
    QGroupBox *Frame1, *Frame2;
    QPushButton *Command1, *Command2, *Command16, *Command19, *Command3, *Command4;
    // The goods line; the price and the amount are typed in MoneyBoxes shown formatted in Text9
    // and Text12.
    QGroupBox *FrameGoods;
    QLineEdit *Text5, *Text6, *Text7, *Text9, *Text12, *Text13, *Text1;
    MoneyBox *Text8, *Text14, *Text10, *Text11, *Text15;
    QPushButton *B1;
    QGroupBox *Frame3, *Frame4;
    QPushButton *Command5, *Command6, *command7, *Command8, *Command9;
    DateBox *MaskEdBox2;
    // Payment; the amount is typed in Text27 and shown formatted in Text26.
    QGroupBox *Frame6, *Frame5;
    QLineEdit *Text24, *Text25, *Text26, *Text34, *Text33;
    MoneyBox *Text27;
    QComboBox *Combo6;
    QPushButton *Command10, *Command11, *Command12, *Command13, *Command14, *Command17;
    // Cheque or note.
    QGroupBox *Frame7;
    QLineEdit *Text28, *Text30, *Text31, *Text32;
    QComboBox *text29;
    DateBox *MaskEdBox3;
    // Transfer.
    QGroupBox *Frame9;
    QLineEdit *Text16, *Text17;
    QPushButton *Command18;
    // Currency and rate.
    QGroupBox *Frame20;
    QPushButton *Commandtl, *Commandd, *Commande;
    QComboBox *Combo1;
    MoneyBox *Text20;
    QLineEdit *Text19;
    QPushButton *b8;
};

} // namespace zepo::accounts
