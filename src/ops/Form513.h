// Form513: Araç Hesap Fişleri: the account voucher of one coach trip, with its crew, the takings of
// the ticket offices along the route and its further lines, and the trip's figures.
#pragma once

#include "ops/vouchers/voucher_posting.h"
#include "ui/card_controller.h"
#include "ui/screen_registry.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zepo {
class DateBox;
class Grid;
class MoneyBox;
struct Session;
} // namespace zepo

namespace zepo::ops {

class Form513 : public QWidget, public ScreenArgsReceiver
{
    Q_OBJECT
public:
    explicit Form513(Session &session, QWidget *parent = nullptr);
    void applyArguments(const ScreenArgs &arguments) override;

    // Line-grid columns.
    enum LineColumn {
        KindCol,
        DateCol,
        SlipCol,
        CodeCol,
        NameCol,
        TextCol,
        AmountCol,
        PaidCol,
        KmCol,
        QuantityCol
    };

    CardController &card() { return m_card; }
    VoucherMode mode() const;
    BusTripVoucher voucherOnScreen() const;
    VoucherFigures figures() const { return m_figures; }
    Money fuelCostEstimate() const { return m_estimate; }

    void NewBusTripVoucher();
    void LoadBusTripVoucher();
    void ClearVoucherScreen();
    void RecalcVoucherTotals();
    // What the posting, the reversal and the deletes act on: the voucher loaded, as shown.
    VoucherOnScreen shownForPosting() const;

    DateBox *MASKEDBOX1;
    QLineEdit *MaskEdBox3, *Text2, *Text9;
    QComboBox *text18, *Combo1, *Combo7;
    QPushButton *Command1, *Command2, *Command15, *Command12, *Command11;
    std::array<QComboBox *, 5> crewNames; // Combo2, Combo3, Combo8, Combo4, Combo5
    std::array<MoneyBox *, 5> crewFees; // Text10, Text11, Text14, Text12, Text13
    std::array<QCheckBox *, 5> crewCash; // Check1, Check2, Check5, Check3, Check4
    MoneyBox *Text4, *Text5, *Text1, *Text3, *Text6;
    QLabel *Label9, *Label13, *Label25, *Label26, *Label28, *Label29;
    QLabel *Label14, *Label15, *Label16, *Label21, *Label23, *Label24;
    Grid *MSFlexGrid1, *MSFlexGrid2;
    QLineEdit *Text7, *Text8, *MaskEdBox2;
    QComboBox *Combo6;
    QToolButton *B1, *b5, *b6, *ipt, *Com_geri;

private:
    QLayout *buildHeader();
    void buildGrids();
    void declareKeys();
    void wireCommands();
    void showVoucher(const BusTripVoucher &v);
    void showOffices();
    void showLines();
    void showOfficeRow(int row);
    void showLineRow(int row);
    void fillLists();
    void fillRoutes();
    void lookUpVehicle();
    void takeVehicle(const QString &no);
    void showStartKm();
    void applyRoute();
    void neighbour(bool later);
    bool saveVoucher();
    // The ledger buttons act on the voucher loaded alone, in viewing mode.
    bool onLoadedVoucher() const;
    void wireLedgerButtons();
    void enterDate();
    // Takings grid.
    void placeTakingsEditor();
    void takingsTyped(const QString &text);
    void takingsEnter();
    void moveTakings(int row, int col);
    // Line grid.
    void placeLineEditor();
    void moveLine(int row, int col);
    void lineTyped(const QString &text);
    void lineEnter();
    void lineKindChosen();
    void openLinePicker();
    void takeLineCode(const QString &code);
    void showFuelInfo();
    void addLine();
    void removeLine();
    void parkEditors();

    Session &m_session;
    CardController m_card {this};
    BusTripVoucher m_voucher; // the offices and lines the grids show
    VoucherFigures m_figures;
    Money m_estimate; // the fuel cost a chosen route estimates
    qint64 m_loaded = 0; // the voucher loaded or saved last
    qint64 m_vehicleNo = 0; // hidden kno
    QString m_vehicleCode; // hidden kod
    bool m_placing = false;
};

} // namespace zepo::ops
