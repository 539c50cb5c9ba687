// Form1: the account statement screen ("CARİ İŞLEMLER"): one account's card, its ledger rows with
// a running balance, and the commands on them (new movement, correction, deletion, marks and
// slip moves, searches, prints and the Excel export).
#pragma once

#include "accounts/requests.h"
#include "accounts/statement/statement.h"
#include "accounts/statement/statement_commands.h"
#include "accounts/statement/statement_hooks.h"
#include "ui/screen_registry.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace zepo {

class DateBox;
class Grid;
class KeyTable;
struct Session;

class Form1 : public QWidget, public ScreenArgsReceiver
{
    Q_OBJECT
public:
    explicit Form1(Session &session, QWidget *parent = nullptr);

    // AccountStatementPreset: the account as if typed into the code box; it is loaded at once.
    void applyArguments(const ScreenArgs &arguments) override;

    // An account picked for the statement (the account list, the black list, a saved entry):
    // it is loaded, or receives the marked slips when a slip move waits for it.
    void takePickedAccount(const QString &code);
    // Loads `code` with the options on the screen; an empty code changes nothing.
    void FillAccountStatement(const QString &code);
    void ClearStatement();
    // The toolbar's words: "ara", "yeni", "duzelt", "sil", "yaz", "kredi", "kl", "cik".
    void RunStatementCommand(const QString &word);
    void StartNewMovement();
    void OpenStatementPrintFrame();
    void OpenInstallmentSale();
    void OpenTripEntry();
    // The account list as a picker: `callerTag` "KD", "FR" or "AD" searches by code, title or
    // name for `typed`; without a tag it opens on nothing.
    void ShowAccountPicker(const QString &callerTag = QString(), const QString &typed = QString());

    const Statement &statement() const { return m_statement; }
    bool accountLoaded() const { return m_accountLoaded; }
    int installmentView() const { return m_installmentView; }
    void setInstallmentView(int view) { m_installmentView = view; }
    // The rows marked with F3, for the discount and invoicing panel.
    const InvoiceMarks &invoiceMarks() const { return m_marks; }
    // The statement rows marked on the grid, in grid order.
    QList<const StatementRow *> markedStatementRows() const;
    // The statement row shown on grid row `row`; nullptr for the heading and the empty last row.
    const StatementRow *rowAt(int row) const;
    // A routine of the statement hooks on the selected row, as the statement's own keys run it
    // (the installment panel's receipt button).
    void runStatementRoutine(const QString &name) { runRowRoutine(name); }
    void focusStatementGrid();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildToolbar();
    QWidget *buildHeader();
    QWidget *buildOptions();
    QWidget *buildOptionsPanel();
    QWidget *buildPrintFrame();
    QWidget *buildSearchPanel();
    QWidget *buildDatePanel();
    QWidget *buildBottomBar();
    void bindKeys();
    void loadDisplayOptions();
    void fitToDocumentArea();
    Reply accountReply();

    void showStatement(Statement statement);
    void setProjectCodes(const QStringList &codes);
    StatementColouring colouring() const;
    void refill();
    void enterCode(); // Enter in Text2
    void enterTitle(QLineEdit *box, bool byTitle); // Enter in Text3 / Text4
    void openAccountCard(bool withShownCode);
    void closeScreen();

    StatementCommand command(const StatementRow *row);
    void runRowRoutine(const QString &name);
    EntryRequest entryRequest() const;

    void showRowId();
    void showInstallments();
    void rowNote();
    void markOrJumpToInvoice();
    void openRowDocument(int row);
    void startSlipMove();
    void moveMarkedSlipsTo(const QString &account);

    void toggleSearchPanel();
    void findInStatement();
    void openDatePanel();
    void goToDate();

    void hidePrintFrame();
    void printChosenLayout();
    void exportToExcel();

    Session &m_session;
    Statement m_statement;
    InvoiceMarks m_marks;
    bool m_accountLoaded = false;
    int m_installmentView = 1;
    bool m_slipMovePending = false;
    int m_searchStartRow = 0;
    bool m_keepCurrency = false; // keepStatementCurrency
    bool m_refillSuppressed = false; // statementRefillSuppressed
    bool m_pdfRequested = false; // pdfPrintRequested
    bool m_shownOnce = false;
    // The card loaded last: Enter on its exact title or name loads it again.
    QString m_lastCode, m_lastTitle, m_lastName;
    QPointer<QMdiSubWindow> m_frame;

    KeyTable *m_keys;
    Grid *MSHFlexGrid1;
    QLineEdit *Text2, *Text3, *Text4, *Text5, *Text6, *Text12, *Text14;
    QLineEdit *Text7, *Text8, *Text9, *Text30, *Text32;
    QComboBox *label39;
    QLabel *Label9, *Label26, *Label30, *Label56, *Label57, *Label62;
    QComboBox *Combo2, *Combo3, *Combo4, *Combo5, *Combo6, *Combo44;
    QCheckBox *Check1;
    QFrame *Frame2, *Frame18;
    QToolButton *copy;
    // Print frame.
    QFrame *Frame1;
    DateBox *maskedbox1, *MASKEDBOX2;
    QRadioButton *Option1, *Option2, *Option3;
    QComboBox *Combo7;
    // Search panel.
    QFrame *Frame19;
    QLineEdit *Text31;
    QRadioButton *Option4, *Option5, *Option6, *Option7, *Option8;
    // Go-to-date panel.
    QFrame *Frame15;
    DateBox *MaskEdBox5;
};

} // namespace zepo
