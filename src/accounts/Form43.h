// Form43: an installment sale of goods to the statement's account ("TAKSİT"): the goods, the
// down payment and surcharge, the payment plan; the same screen corrects a saved sale.
#pragma once

#include "accounts/entry/entry.h"
#include "accounts/installments/installment_plan.h"
#include "accounts/installments/sale_goods.h"
#include "ui/screen_registry.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
class KeyTable;
class MoneyBox;
} // namespace zepo

namespace zepo::accounts {

class Form43 : public QWidget, public ScreenArgsReceiver
{
    Q_OBJECT
public:
    explicit Form43(Session &session, QWidget *parent = nullptr);

    // EntryRequest: a new sale to its account; InstallmentCorrectionRequest: a saved sale.
    void applyArguments(const ScreenArgs &arguments) override;
    // The toolbar's words: "kayit", "sil", "ara", "cik".
    void runWord(const QString &word);

    bool correcting() const { return m_correcting; }
    const QList<installments::GoodsLine> &goods() const { return m_lines; }
    const QList<installments::GoodsLine> &returns() const { return m_returns; }
    const QList<installments::PlanEntry> &plan() const { return m_plan; }
    int intervalDays() const { return m_interval; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void buildBoxes();
    void declareKeys();

    void activated();
    void startSale(const QString &code, const QString &title);
    void loadCorrection(qint64 sale);

    // Goods.
    void showLines();
    void showLine(int row);
    void goodsEdited(int row, int col);
    void applyEdit(int row, int col, const QVariant &value, const QString &text);
    void finishLine(int row);
    void addItem(int row, const QString &code);
    void returnLine();
    void goodsChanged();
    void openStockList();
    // Header and plan.
    void receiptEntered();
    bool downPaymentEntered();
    void rateEntered();
    void applyTotals();
    void firstDueEntered();
    void chooseInterval(int days);
    void countEntered();
    void rebuildPlan();
    void showPlan();
    void showPlanAmounts();
    void planDelete();
    void planAmountEntered();
    void save();
    void askClose(const QString &text, const QString &title);

    Session &m_session;
    KeyTable *m_keys;
    EntryAccount m_account;
    bool m_correcting = false;
    qint64 m_sale = 0;
    bool m_stockListOpen = false;

    QList<installments::GoodsLine> m_lines;
    QList<installments::GoodsLine> m_returns;
    QList<installments::PlanEntry> m_plan;
    installments::TypedAmounts m_typed;
    Money m_subtotal;
    Money m_downPayment;
    Money m_creditAmount;
    int m_interval = 0;

    DateBox *MaskEdBox1 = nullptr;
    QLineEdit *Text2 = nullptr;
    QLabel *Label4 = nullptr;
    Grid *MSFlexGrid2 = nullptr;
    MoneyBox *Text3 = nullptr;
    QLineEdit *Text12 = nullptr;
    MoneyBox *Text13 = nullptr;
    DateBox *MaskEdBox2 = nullptr;
    QLineEdit *Text17 = nullptr;
    MoneyBox *Text18 = nullptr;
    MoneyBox *Text19 = nullptr;
    MoneyBox *Text20 = nullptr;
    MoneyBox *Text8 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QPushButton *Command11 = nullptr;
    QPushButton *Command12 = nullptr;
    Grid *MSFlexGrid1 = nullptr;
    QLineEdit *Text11 = nullptr;
};

} // namespace zepo::accounts
