// Form3: the stock card ("STOK TANITIMI"): defines and corrects stock items.
#pragma once

#include "stock/stock_card_lookup.h"
#include "stock/stock_card_save.h"
#include "ui/card_controller.h"
#include "ui/field_binding.h"
#include "ui/screen_registry.h"

#include <QTimer>
#include <QWidget>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

namespace zepo {
struct Session;
class DateBox;
class MoneyBox;
} // namespace zepo

namespace zepo::stock {

class Form3 : public QWidget, public ScreenArgsReceiver
{
    Q_OBJECT
public:
    explicit Form3(Session &session, QWidget *parent = nullptr);

    // Another screen hands the card over (a StockCardRequest or a CallerPreset): the modes end;
    // callers "7", "190" and "191" start a new card (caller "7" gets the saved code as the
    // answer), otherwise the asked code is looked up.
    void applyArguments(const ScreenArgs &arguments) override;

    CardController &controller() { return card; }
    // The shown card's position in the card set (0 for the first), -1 for none.
    int position() const { return m_position; }
    int cardSetSize() const { return int(m_set.ids.size()); }

    void NewStockCard();
    void ClearStockCard();
    void FindStockCardByCode();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildBoxes();
    void buildKeys();
    void loadOnce();
    void showCode(const QString &code);
    StockSession stockSession() const;

    void FillStockGroupLists();
    void clearBoxes();
    void LoadStockCard(const StockCardRecord &record);
    // False where the card was not read: the card on view stays.
    bool showCard(int index);
    // A set read takes the place of the one browsed; a refused read keeps it: false.
    bool openCardSet(const CardSet &set);
    // The set browsed, read now where none was read yet; false where the read was refused.
    bool cardSetRead();
    // The size of the set browsed, or nothing where none was read.
    void showSetSize();
    void nameEntered();
    bool saveStockCard();
    void showOpeningPanel(const StockCardFirstPress &first);
    void hideOpeningPanel(QWidget *focus);
    void sayMessage(const StockCardMessage &message);
    void deleteStockCard();
    void openStockList();
    void openItemMovements();
    void startStepping(int direction);
    void step();
    StockCardInput input() const;

    void completeCode();
    void completeBarcode1();
    void completeBarcode2();
    void convertBarcode1();
    void changeCodeList(bool alternative, int operation);

    Session &m_session;
    CardController card {this};
    FieldBinding fields {QStringLiteral("stok")};
    StockCardParameters m_params;
    CardSet m_set;
    bool m_setRead = false;
    int m_position = -1;
    QString m_caller; // callerTag when the card was last handed over
    QString m_loadedCode; // the card loaded last: the item the movements screen lists
    bool m_loadedOnce = false;
    bool m_closed = false;
    std::optional<OpeningRow> m_opening;
    QTimer m_stepTimer {this};
    int m_stepDirection = 0;

public:
    QLabel *Label2;
    QLineEdit *Text2; // Stok Kodu
    QLineEdit *Text3; // Stok İsmi
    QComboBox *Text23; // Birimi
    QComboBox *Text5, *Text6, *Text7; // Grup-1..3
    MoneyBox *Text13, *Text26, *Text29; // Satış Fiyatı-1..3
    QLineEdit *Text14; // Alış KDV rate
    QComboBox *Text31; // Alış KDV flag
    QLineEdit *Text24; // Satış KDV rate
    QComboBox *Combo1; // Satış KDV flag
    QComboBox *Text4; // Para Birimi
    QLineEdit *Text15; // Alt Limit Miktarı
    QLineEdit *Text34; // Barkod-1
    QLineEdit *Text33; // Barkod-2
    QLineEdit *Text22; // Not
    QLineEdit *Text32, *Text40; // Kutu Barkodu, Adet
    QLineEdit *Text39, *Text41; // Koli Barkodu, Adet
    DateBox *MaskEdBox1; // Kayıt Tarihi
    QComboBox *Combo2; // Kısayol No
    QLineEdit *Text27; // Muh.Kodu
    QLineEdit *Text30; // Depo Kodu
    QToolButton *completeCodeButton, *completeBarcode1Button, *completeBarcode2Button;
    QComboBox *alternativeCodes, *referenceCodes;
    QToolButton *addAlternative, *removeAlternative, *removeAlternativeFromAll;
    QToolButton *addReference, *removeReference, *removeReferenceFromAll;
    // Read-only figures.
    QLineEdit *lastPurchasePrice, *averagePurchasePrice, *averageSalePrice;
    QLineEdit *inQuantity, *inValue, *outQuantity, *outValue, *leftQuantity, *leftValue;
    QLabel *recordCount;
    QToolButton *firstCard, *previousCard, *nextCard, *lastCard;
    // The opening-balance panel.
    QFrame *Frame3;
    MoneyBox *Text37; // Dönem Açılış Miktarı
    MoneyBox *Text38; // Dönem Açılış Maliyeti Fiyatı
    QLineEdit *Text25; // the opening row's record number
    QToolButton *Command17;
};

} // namespace zepo::stock
