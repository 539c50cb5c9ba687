// SİPARİŞ: the offers and orders received from customers or given to suppliers - the header,
// the account, the modes, the lines, the save, the cancel, the note and the payment panel that
// hands a loaded order over to its conversion.
#pragma once

#include "core/named_hooks.h"
#include "core/screen_args.h"
#include "orders/order/order_loading.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zepo {
class DateBox;
class LineGrid;
class MoneyBox;
struct Session;
} // namespace zepo

namespace zepo::orders {

struct PanelPayment;

// The conversion of the loaded order (into an invoice, or onto the account only), run by the
// payment panel's last Enter.
inline const QString convertOrderHook = QStringLiteral("ConvertOrderToInvoice");
class Form62;
struct OrderPrintExtras;
NamedHooks<void(Form62 &screen, bool intoInvoice)> &orderHooks();

class Form62 : public QWidget, public ScreenArgsReceiver
{
    Q_OBJECT
public:
    enum class Mode { View, New, Edit };

    explicit Form62(Session &session, QWidget *parent = nullptr);

    // The direction from the tree ("A" or "S"), kept while lists opened from here come and go.
    void applyArguments(const ScreenArgs &arguments) override;

    Mode mode() const { return m_mode; }
    OrderDirection direction() const { return m_direction; }
    qint64 orderRecordNo() const { return m_orderRecordNo; }
    bool movesStock() const { return m_settings.movesStock; }
    Order shownOrder() const;

    void FillOrderAccount(const QString &code);
    void LoadOrder(qint64 key);
    void StartNewOrder();
    void EnterOrderEditMode();
    void ClearOrderScreen();
    void FillOrderStockLine(const QString &code);
    void DeleteOrderLine();
    void RequestOrderSave();
    void CancelOrder();
    void SaveOrderNote();
    void RunOrderCommand(const QString &word);
    // What the payment panel holds, and its closing back to the grid.
    PanelPayment paymentPanel() const;
    const Session &session() const { return m_session; }
    void closePaymentPanel();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void bindKeys();
    void setMode(Mode mode);
    void showTotals();
    void showAccount(const OrderAccount &account);
    void lookUpAccount();
    void openAccountList(bool byTitle);
    void enterDate();
    void enterNumber();
    void escapeGrid();
    void openPaymentPanel(bool intoInvoice);
    void enterPaymentKind(bool cash);
    void enterPaid();
    void enterDueDate();
    void showOutcome(const QString &message, int icon, const QString &title);
    OrderPrintExtras printExtras() const;

    Session &m_session;
    OrderSettings m_settings;
    OrderDirection m_direction = OrderDirection::Received;
    Mode m_mode = Mode::View;
    bool m_loaded = false;
    qint64 m_orderRecordNo = 0;
    bool m_intoInvoice = true;
    QString m_callerTag; // "7" from a stock card opened from the grid until the next Enter there
    KeyTable m_keys;

    QLabel *Label21 = nullptr, *Label25 = nullptr;
    QLineEdit *Text1 = nullptr, *Text28 = nullptr, *Text2 = nullptr, *Text6 = nullptr, *Text4 = nullptr,
              *Text7 = nullptr, *Text5 = nullptr, *Text10 = nullptr, *Text11 = nullptr, *Text32 = nullptr;
    QComboBox *Combo2 = nullptr, *Combo4 = nullptr;
    DateBox *Maskedbox1 = nullptr;
    LineGrid *MSFlexGrid1 = nullptr;
    QLineEdit *Text9 = nullptr, *Text13 = nullptr, *Text14 = nullptr, *Text15 = nullptr, *Text16 = nullptr,
              *Text17 = nullptr, *text18 = nullptr, *Text19 = nullptr, *Text20 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QLineEdit *Text3 = nullptr, *Text8 = nullptr, *Text35 = nullptr;
    QWidget *Frame4 = nullptr, *Frame2 = nullptr;
    QPushButton *Command8 = nullptr, *Command9 = nullptr;
    DateBox *maskedbox3 = nullptr, *maskedbox2 = nullptr;
    MoneyBox *Text36 = nullptr;
};

} // namespace zepo::orders
