// Form39: the partner's account ("ORTAK İŞLEMLERİ"): its movements with a running balance, the
// entry panel where they are entered, corrected and deleted with their cash rows, and the
// statement's print and Excel export for a range of dates.
#pragma once

#include "partners/partner_movements.h"
#include "partners/partner_statement_report.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
class KeyTable;
class MoneyBox;
} // namespace zepo

namespace zepo::partners {

class Form39 : public QWidget
{
    Q_OBJECT
public:
    explicit Form39(Session &session, QWidget *parent = nullptr);

    void ShowPartnerAccount(QString code);
    void ClearPartnerScreen();
    void StartPartnerMovement();
    void EditPartnerMovement();
    void DeletePartnerMovement();
    void SavePartnerMovement();
    void OpenPartnerReportPanel();
    void PrintPartnerStatement();
    void ExportPartnerStatement();
    bool entryOpen() const { return m_newEntry || m_correction.has_value(); }
    bool correcting() const { return m_correction.has_value(); }

    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8;
    Grid *MSFlexGrid1;
    QToolButton *B1, *b2, *b3, *b4, *b5, *b8;
    QGroupBox *Frame1; // the entry
    DateBox *Maskedbox1;
    QLineEdit *Text12, *Text13, *Text11;
    MoneyBox *Text10;
    QCheckBox *Check1;
    QPushButton *Command166;
    QWidget *Frame2; // GİREN / ÇIKAN
    QPushButton *Command9, *Command8;
    QGroupBox *Frame3; // Rapor Tarihleri
    DateBox *maskedbox3, *MASKEDBOX2;
    QPushButton *cyaz, *Cmd_excelprn, *cipt;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildHeader();
    void buildEntryPanel();
    void buildReportPanel();
    void declareKeys();
    void fillGrid();
    void chooseDirection(const QString &operation);
    void confirmAmount();
    void cancelEntry();
    void closeReportPanel();
    void openList();
    PartnerHeader header() const;
    QString currentRowCode() const;

    Session &m_session;
    KeyTable *m_keys;
    PartnerAccount m_account; // what the grid shows
    bool m_newEntry = false;
    std::optional<StoredPartnerMovement> m_correction;
    int m_correctedRow = 0;
};

} // namespace zepo::partners
