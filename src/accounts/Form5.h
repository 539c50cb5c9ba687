// Form5: one movement of the statement's account ("CARİ İŞLEM KAYDI"), worked by keys through
// small panels that open as the flow reaches them; the saves are the entry postings.
#pragma once

#include "accounts/requests.h"
#include "accounts/entry/entry.h"
#include "accounts/entry/entry_lookups.h"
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
    void declareKeys();
    void declareButtons();
    void declareTwins();

    void openFor(const EntryRequest &request);
    void fillCorrection(const CorrectionFill &fill);
    void activated();
    // The picks of the lists this screen opened.
    void takeAccount(QLineEdit *box, const QString &code);
    void takeCard(const QString &code, bool stock);

    // The flow.
    void dateEntered();
    void slipEntered();
    void openKindPanel();
    void chooseKind(const QString &kind, const QString &fixedDirection = {});
    void openDirectionPanel();
    void chooseDirection(const QString &direction);
    void openPaymentKindPanel();
    void choosePaymentKind(const QString &kind);
    void closePaymentPanel();
    void describe();
    void cardCodeEntered();
    void useCard(const EntryCard &card, bool fromList);
    void quantityEntered();
    void priceEntered();
    void vatEntered();
    void amountEntered();
    void openCashQuestion();
    void answerOnAccount();
    void bankCodeEntered();
    void bankNameEntered();
    void ownerEntered();
    void transferCodeEntered();
    void transferTitleEntered();
    void openCurrencyPanel(const QString &currency);
    void currencyChosen(const QString &currency);
    bool lookUpDayRate(bool wantUsd, bool wantEur, bool forAccount);
    void priceButton(int which);
    void proposeSlipNumber();
    void rateKey(bool selling);
    void openCardList(bool byName);
    void openAccountList(QLineEdit *box, bool clearFirst);
    void openBankList();

    // The saves.
    void savePayment();
    void saveGoodsOnAccount();
    void saveGoodsForCash();
    void saveCheque();
    GoodsServiceLine goodsLine() const;
    void handle(const EntryResult &result);
    void focusOn(EntryBox box);
    EntrySession entrySession() const;
    std::optional<CorrectionToken> correctionToken() const;
    bool isPayment() const;
    bool kindIs(const QString &kind) const;

    Session &m_session;
    KeyTable *m_keys;
    EntryAccount m_account;
    bool m_correcting = false;
    bool m_saved = false;
    bool m_stockOutBlocked = false;
    bool m_pricePanelClosed = false;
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
    // The goods line.
    QGroupBox *FrameGoods;
    QLineEdit *Text5, *Text6, *Text7, *Text8, *Text14, *Text9, *Text10, *Text11, *Text15, *Text12, *Text13,
        *Text1;
    QPushButton *B1;
    QGroupBox *Frame3, *Frame4;
    QPushButton *Command5, *Command6, *command7, *Command8, *Command9;
    DateBox *MaskEdBox2;
    // Payment.
    QGroupBox *Frame6, *Frame5;
    QLineEdit *Text24, *Text25, *Text27, *Text26, *Text34, *Text33;
    QComboBox *Combo6;
    QPushButton *Command10, *Command11, *Command12, *Command13, *Command14, *Command17;
    QLabel *bankCodeLabel, *bankNameLabel, *cashBoxLabel;
    // Cheque or note.
    QGroupBox *Frame7;
    QLineEdit *Text28, *Text30, *Text31, *Text32;
    QComboBox *text29;
    DateBox *MaskEdBox3;
    // Transfer.
    QGroupBox *Frame9;
    QLineEdit *Text16, *Text17;
    QPushButton *Command18;
    // Currency.
    QGroupBox *Frame20;
    QPushButton *Commandtl, *Commandd, *Commande;
    QComboBox *Combo1;
    QLineEdit *Text20, *Text19;
    QPushButton *b8;
};

} // namespace zepo::accounts
