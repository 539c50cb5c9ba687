// FATURA: one purchase or sales invoice at a time - its modes, header, commands and closing.
#pragma once

#include "core/screen_args.h"
#include "invoices/fiscal_slips.h"
#include "invoices/invoice_line_fill.h"
#include "invoices/invoice_lines.h"
#include "invoices/invoice_pricing.h"
#include "invoices/invoice_records.h"
#include "invoices/invoice_totals.h"
#include "invoices/payment_panel.h"
#include "ui/card_controller.h"
#include "ui/field_binding.h"
#include "ui/screen_registry.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace zepo {
class DateBox;
class Grid;
class MoneyBox;
struct Session;
} // namespace zepo

namespace zepo::invoices {

struct InvoiceRefusal;
struct LoadedAccount;
struct PaymentChoice;
struct RiskCheckInput;

class Form7 : public QWidget, public ScreenArgsReceiver
{
    Q_OBJECT
public:
    explicit Form7(Session &session, QWidget *parent = nullptr);

    // The document mode ("S" or "A") and the title, on every show.
    void applyArguments(const ScreenArgs &arguments) override;

    Session &session() { return m_session; }
    CardController &card() { return m_card; }
    const FieldBinding &header() const { return m_header; }
    // "S", "A", or empty when no opener set it.
    QString documentMode() const { return m_documentMode; }
    LineKind newLineKind() const { return m_newLineKind; }

    // A stored header into the boxes, and the boxes read back as a header: what the screen holds
    // of it (the account, document, currency and VAT boxes, the type and the key); the totals
    // and codes a save works out are the caller's to add.
    void showHeader(const InvoiceHeader &header);
    InvoiceHeader shownHeader() const;
    // The shown invoice's key (Text56); 0 on an empty or new screen.
    Money shownKey() const;
    void setShownKey(Money key);
    // The lines on the screen; showLines puts them into the grid, keeping its current cell.
    InvoiceLines &lines() { return m_lines; }
    void showLines();
    void showStoredLines(const QList<InvoiceLine> &lines);
    const InvoiceTotals &totals() const { return m_totals; }
    LineEditState lineEditState() const;

    // The line grid (form7_lines.cpp).
    void ComputeInvoiceTotals();
    void DeleteInvoiceLine();
    void OpenLineDiscountBox();
    void addLine(); // "+"
    void changeLineKind();
    // The account (form7_account.cpp): Enter in the code and in the tax number, and the load.
    bool lookUpAccount(const QString &code);
    bool lookUpTaxNumber(const QString &taxNumber);
    bool LoadInvoiceAccount(const QString &code);
    // The check just before posting; false when it refused (the screen shows where).
    bool CheckInvoiceRiskAndCards();
    // The save (form7_save.cpp): the check before the payment, then the save with the payment
    // proposed (on account until the payment panel asks); true when saved and shown again.
    void CheckInvoiceBeforeSave();
    // The payment panel, shown by the save check; its Enter saves with the values chosen.
    PaymentPanel *buildPaymentPanel();
    bool SaveInvoice(const PaymentPanel::Values &payment);
    // Set when an account card was loaded into the header; any change of its boxes clears it.
    bool accountChosen() const { return m_accountChosen; }
    void setAccountChosen(bool chosen) { m_accountChosen = chosen; }
    // Set while and after an invoice is loaded, with the key it was loaded with.
    bool loaded() const { return !m_loadedKey.isZero(); }
    Money loadedKey() const { return m_loadedKey; }
    void setLoaded(Money key) { m_loadedKey = key; }
    // "Görüntü Aç" light green while the shown invoice has an image linked.
    void showImageLinked(bool linked);
    // After a save the VAT mode stays until a new invoice or a correction starts.
    void lockVatMode();
    // The VAT mode list and its tick, changeable together.
    void setVatModeEditable(bool editable);

    // A line filled from its card (form7_fill.cpp): the code typed or picked; true when taken.
    bool TakeStockItem(const QString &code);
    bool TakeIncomeExpenseCard(const QString &code);
    bool TakeVehicle(const QString &value);
    // A stored invoice by its key, by the series and number in their boxes (or the number being
    // stepped to), or the number before or after the shown. A refused read keeps the invoice on view.
    bool LoadInvoice(const QString &key);
    bool FindInvoiceByNumber();
    bool stepInvoice(int step);
    // The series and number typed in view mode (or `number` in its box's place): their invoice, or an
    // empty screen but for them; a refused read changes nothing.
    void lookUpNumber(const std::optional<QString> &number = std::nullopt);
    void StartInvoiceCorrection();
    // "ipt" and F8 in view mode: the shown invoice cancelled after three questions.
    void CancelInvoice();

    void RunInvoiceCommand(const QString &word);
    void StartNewInvoice();
    void ClearInvoiceScreen();
    void OpenInvoiceList();
    // Opens the list `list` over the screen; its pick goes to the routine `hook`.
    void pickFrom(const QString &list, const QString &hook, const ScreenArgs &request = {});
    void CloseInvoiceScreen();
    // The line note box over the grid, on the current line's note.
    void openLineNote();

    // The fiscal slip panel (form7_slips.cpp): "yzfs" and a correction open it on the shown
    // invoice's links; false when it closed again at once.
    bool ShowInvoiceSlips();
    bool slipPanelShown() const;
    const FiscalSlipList &slips() const { return m_slips; }
    // "yaz" and F9: the stored invoice on the chosen form.
    void PrintInvoice();
    // "EXCEL'DEN VERİ AL": the lines of a new invoice from fatura.xlsx.
    void ImportInvoiceLinesFromWorkbook();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildBoxes();
    QWidget *accountBoxes();
    QWidget *documentBoxes();
    void buildNoteFrame();
    void bindHeader();
    void declareKeys();
    void declareHeaderKeys();
    void readOptions();
    void clearScreen();
    void emptyLines();
    void setTitle();
    void activate();
    void openAccountList(bool byTitle);
    void enterDispatchDate();
    void enterInvoiceDate();
    void enterCurrency();
    void enterNumber();
    void proposeNextNumber();
    void showImage();
    void addOrRemoveImage();
    void storeLineNote();
    void closeLineNote();
    // form7_slips.cpp
    QWidget *buildSlipPanel();
    void openSlipEntry();
    void slipEntryEnter(QWidget *box);
    void addSlip();
    void removeSlip();
    void printSlips();
    void showSlipRows();
    void rebuildSlipLines();

    // form7_lines.cpp
    void buildLineGrid();
    QWidget *totalsPanel();
    void buildLineFrames();
    void buildLineEditors();
    void declareGridKeys();
    void declareFrameKeys();
    void readLineOptions();
    void typeKey(const CellKey &key);
    void enterInGrid();
    void completeLine();
    void openLinePicker();
    void placeEditor();
    void hideEditors();
    void gridToColumn(int col);
    void showTotals();
    void applyLineDiscount();
    void openThreeDiscounts();
    void applyThreeDiscounts();
    void closeFrame(QWidget *frame);
    void takeUnit(const QString &unit);
    void fillWithholdingCodes();
    // form7_fill.cpp
    LineFillContext fillContext() const;
    void afterFill(const LineFill &fill);
    void takeForeignPriceText(const QString &typed);
    void showLastPurchasePrices();
    void spreadCurrentPrice();
    void applyVatKey(VatStep step);
    // The automatic pricing panel of a sales line: false when the firm sets no profit percent.
    bool openPricingFrame();
    Money pricingPanelPrice() const;
    void showSalePrice();
    void takeSalePrice();
    // form7_account.cpp
    void showAccount(const LoadedAccount &loaded);
    void takeBillingTitle(const QString &title);
    void checkTaxpayer();
    void declareAccountKeys();
    void showRefusal(const InvoiceRefusal &refusal);
    RiskCheckInput riskCheckInput() const;
    // The boxes read back as a header with the document mode and the totals worked out.
    InvoiceHeader headerWithTotals() const;

    Session &m_session;
    CardController m_card {this};
    FieldBinding m_header {QStringLiteral("datalar")};
    QString m_documentMode;
    QString m_caption; // the opener's title; empty: the mode's own
    LineKind m_newLineKind = LineKind::Stock;
    InvoiceLines m_lines;
    InvoiceTotals m_totals;
    QString m_cellBuffer;
    InvoiceLines::Row m_typedFrom; // the line as it was when typing into the cell began
    bool m_unitButtons = false;
    bool m_showing = false; // the lines are being shown again: no cell is entered
    bool m_placing = false;
    bool m_accountChosen = false;
    // The last invoice read was refused, as the user was told.
    bool m_readRefused = false;
    // The number a step looks up before it stands in the number box.
    std::optional<QString> m_steppedTo;
    Money m_loadedKey;
    DocumentMode m_loadedMode = DocumentMode::Sales; // the kind the shown invoice was stored as
    bool m_activated = false;
    bool m_activationPending = false;

    QLabel *Label21, *Label25, *Label65, *Label39, *Label40, *Label10;
    QToolButton *Cmipt;
    QLineEdit *Text1, *Text2, *Text4, *Text70, *Text5, *Text10, *Text11, *Text21, *Text6, *Text7, *Text71,
        *Text73, *Text56, *Text30, *Text29, *Text32, *Text47, *Text18, *Text19, *Text20, *Text8;
    QPlainTextEdit *Text57, *Text46;
    QComboBox *Combo3, *Combo2, *Combo5, *TEXT28, *Combo4, *Combo8;
    QCheckBox *Check4; // "Kdv Dahil Fatura": the VAT mode list's first entry as a tick
    DateBox *maskedbox3, *MaskEdBox1;
    MoneyBox *Text27, *Text52;
    QToolButton *Comm44, *Command199, *on_ft, *son_ft, *TMM, *CMgoster, *Commgipt;
    QWidget *Frame5;
    Grid *MSFlexGrid1;
    // The line grid's editors, totals panel and frames.
    QLineEdit *Text54, *Text50, *Text66, *Text67, *Text68, *Text69, *Text31;
    MoneyBox *Text44;
    PaymentPanel *Frame3 = nullptr;
    QComboBox *Combo6, *Combo7, *Combo9;
    QLineEdit *Text13, *Text14, *Text15, *Text16, *Text72, *Text17, *Text53, *Text12;
    QLabel *Label62;
    QWidget *Frame4, *Frame11, *Frame6, *Frame7;
    QLineEdit *Text33, *Text48, *Text49;
    QList<QToolButton *> m_unitButtonWidgets;
    QToolButton *STEKLECMD, *STSILCMD;
    // The fiscal slip panel and its entry frame.
    FiscalSlipList m_slips;
    QGroupBox *Frame8 = nullptr, *Frame10 = nullptr;
    Grid *MSFlexGrid4 = nullptr;
    DateBox *DTPicker4 = nullptr;
    QLineEdit *Text65, *Text64, *Text63, *Text61, *Text60, *Text59;
    QComboBox *text62;
};

} // namespace zepo::invoices
