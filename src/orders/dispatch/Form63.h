// SEVK İRSALİYE: goods received or sent on a dispatch note - the header, the account, the modes,
// the lines with their notes, the transport panel that saves, the cancel, and the payment panel
// that hands a loaded note over to its conversion.
#pragma once

#include "core/named_hooks.h"
#include "core/screen_args.h"
#include "orders/dispatch/dispatch_values.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"

#include <QWidget>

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

// The conversion of the loaded note into an invoice, run by the second press of "FTR".
inline const QString convertDispatchHook = QStringLiteral("ConvertDispatchToInvoice");
class Form63;
NamedHooks<void(Form63 &screen)> &dispatchHooks();

class Form63 : public QWidget, public ScreenArgsReceiver
{
    Q_OBJECT
public:
    enum class Mode { View, New, Edit };

    explicit Form63(Session &session, QWidget *parent = nullptr);

    // The caption from the tree; its first letter is the note's kind.
    void applyArguments(const ScreenArgs &arguments) override;

    Mode mode() const { return m_mode; }
    DispatchKind kind() const;
    qint64 noteKey() const { return m_key; }
    bool movesStock() const { return m_movesStock; }
    DispatchNote shownNote() const;

    void FillDispatchAccount(const QString &code);
    void LoadDispatchNote(qint64 key);
    void StartNewDispatchNote();
    void EnterDispatchEditMode();
    void ClearDispatchScreen();
    void FillDispatchStockLine(const QString &code);
    void DeleteDispatchLine();
    void OpenTransportPanel();
    void CancelDispatchNote();
    void RunDispatchCommand(const QString &word);
    // What the payment panel holds, and its closing.
    PanelPayment paymentPanel() const;
    const Session &session() const { return m_session; }
    void closePaymentPanel();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void bindKeys();
    void setMode(Mode mode);
    void showKind();
    void showTotals();
    void lookUpAccount();
    void openAccountList(bool byTitle);
    void enterNumber();
    void enterTransportRate();
    void saveFromPanel();
    void openLineNote();
    void closeLineNote(bool keep);
    void pressConvert();
    void enterPaymentKind(bool cash);
    void showList();
    void printNote();

    Session &m_session;
    Mode m_mode = Mode::View;
    bool m_loaded = false;
    bool m_movesStock = false;
    qint64 m_key = 0;
    DispatchTransport m_loadedTransport;
    QString m_callerTag; // "7" from a stock card opened from the grid until the next Enter there
    QStringList m_notes; // the line notes, one per grid row
    KeyTable m_keys;

    QLabel *Label21 = nullptr, *Label22 = nullptr, *Label25 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text4 = nullptr, *Text5 = nullptr, *Text10 = nullptr,
              *Text11 = nullptr, *MaskEdBox4 = nullptr, *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr;
    DateBox *MaskEdBox1 = nullptr, *MaskEdBox2 = nullptr;
    LineGrid *MSFlexGrid1 = nullptr;
    QLineEdit *Text3 = nullptr;
    QLineEdit *Text21 = nullptr, *Text18 = nullptr, *Text28 = nullptr, *Text19 = nullptr, *Text20 = nullptr,
              *Text27 = nullptr, *Text13 = nullptr, *Text14 = nullptr, *Text15 = nullptr, *Text16 = nullptr,
              *Text17 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QLineEdit *Text29 = nullptr, *Text35 = nullptr, *Text32 = nullptr;
    MoneyBox *Text36 = nullptr, *Text42 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QWidget *Frame5 = nullptr;
    QLineEdit *Text47 = nullptr;
    QPushButton *Command8 = nullptr, *Command9 = nullptr;
    MoneyBox *Text48 = nullptr;
    DateBox *MaskEdBox3 = nullptr;
};

} // namespace zepo::orders
