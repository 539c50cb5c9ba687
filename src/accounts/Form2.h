// Form2: the account card of customers and suppliers ("CARİ TANITIMI").
#pragma once

#include "accounts/card/account_card.h"
#include "ui/card_controller.h"
#include "ui/field_binding.h"
#include "ui/screen_registry.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
class MoneyBox;
class ScreenActivation;
} // namespace zepo

namespace zepo::accounts {

class Form2 : public QWidget, public ScreenArgsReceiver
{
    Q_OBJECT
public:
    explicit Form2(Session &session, QWidget *parent = nullptr);

    // AccountCardRequest: the card to show, or a new card (also a CallerPreset "190"); a card
    // being typed keeps what is typed.
    void applyArguments(const ScreenArgs &arguments) override;
    CardMode mode() const { return card.mode(); }
    bool cardShown() const { return card.shown(); }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QGridLayout *buildBoxes();
    void buildPanels(QGridLayout *form);
    void declareKeys();
    void declareCommands();
    void prepareBranchBox();

    // Each time the screen becomes the active window.
    void activate();
    // What callers left in the hand-offs: a picked stock item or account, a new card asked for.
    void takeStockItem(const QString &code);

    void LoadAccountCard(const QVariantMap &row);
    void ClearAccountCard();
    void StartNewAccountCard();
    void CompleteAccountCode();
    bool SaveAccountCard();
    void DeleteAccountCard();
    void codeEntered();
    void titleEntered();
    void personEntered();
    void openingCreditEntered();
    void hideOpeningPanel(QWidget *focus = nullptr);
    void showCleaned(const AccountCard &cleaned);
    void focusOn(AccountCardBox box);
    AccountCard cardFromBoxes() const;
    AccountCardSession cardSession() const;
    int amountDecimals() const;
    QString branch() const;
    void searchFrom(const QString &tag, QLineEdit *box);
    void showStatement(bool handCode);

    void FillAccountDiscountGrid();
    void NewAccountDiscountLine();
    void EditAccountDiscountLine();
    void SaveAccountDiscountLine();
    void DeleteAccountDiscountLine();
    bool mayChangeDiscounts() const;
    void ShowAccountingCodes();
    void SaveAccountingCodes();
    // F11 in the tax number, Command199: the integrator's answer into the card's own boxes.
    void CheckEInvoiceTaxpayer();

    Session &m_session;
    CardController card {this};
    FieldBinding fields {QStringLiteral("musteri")};
    QVariantMap m_loadedRow;
    QStringList m_sameTitleNames; // person names of the cards found with the typed firm title
    AccountCardBox m_lastSaveFocus = AccountCardBox::None;
    ScreenActivation *m_activation;
    bool m_readForThisShow = false; // read by a request, for the activation that follows it

    QLabel *Label9, *Label10;
    QLineEdit *Text2, *Text3, *Text4, *Text5, *Text30, *Text6, *Text32;
    QComboBox *Combo1;
    QLineEdit *MaskEdBox1, *MaskEdBox2, *MaskEdBox3, *MaskEdBox4;
    QComboBox *Text9, *Text10, *Text11;
    MoneyBox *Text1;
    QComboBox *Text7;
    QLineEdit *Text13, *Text14, *Text15, *Text17, *Text18, *Text29, *Text31, *Text22;
    QCheckBox *Check1;
    QGroupBox *Frame2;
    QRadioButton *Option1, *Option2;
    DateBox *maskedbox50, *DTPicker1;
    QGroupBox *Frame1;
    QComboBox *Combo44;
    QLineEdit *Text20, *Text19, *Text21;
    QToolButton *Command14, *Command23, *Command24, *Command20, *Command199;

    // The opening balance ("Devir Bilgileri").
    QGroupBox *Frame3;
    MoneyBox *Text26, *Text27;

    // Discounts by item ("Tanımlı İskontolar") and their entry panel.
    Grid *MSFlexGrid1;
    QGroupBox *Frame5;
    QLineEdit *Text8, *Text16, *Text34;

    // Accounting codes ("Muhasebe Bilgileri").
    QGroupBox *Frame6;
    QLineEdit *Text23;
    Grid *MSFlexGrid2;
};

} // namespace zepo::accounts
