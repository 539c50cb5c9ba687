// Form336: the e-invoice screen ("E-Fatura / E Arşiv"): the invoices to send and the documents
// the integrator holds, the connect toggle and the integrator account settings.
#pragma once

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace zepo {
class DateBox;
class Grid;
struct Session;
} // namespace zepo

namespace zepo::invoices {

class Form336 : public QWidget
{
    Q_OBJECT
public:
    explicit Form336(Session &session, QWidget *parent = nullptr);

    void FillEInvoiceList();
    void search();
    void toggleConnection();
    void loadSettings();
    void saveSettings();
    void SendEInvoice();
    void viewPdf(); // "FATURA GÖRÜNTÜLE"
    void downloadIncoming(); // "GELEN FATURALARI XML OLARAK İNDİR"
    void refreshTaxpayers(); // "LİSTEYİ GÜNCELLE"
    void findTaxNumber(); // "VKN BUL"
    void findTitle(); // "ÜNVAN BUL"

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showTaxpayer(int index);

    Session &m_session;
    bool m_connected = false;
    QTabWidget *SSTab1;
    QRadioButton *Option2, *Option1;
    QComboBox *Combo2, *Combo3, *Combo4, *Combo1;
    QFrame *Frame1, *Frame3;
    DateBox *DTPicker1, *DTPicker2;
    QLineEdit *Text7, *Text8, *Text9;
    QLineEdit *Text11, *Text12;
    QLineEdit *Text5, *Text3, *Text1, *Text13, *Text6, *Text2, *Text4, *Text10;
    Grid *MSFlexGrid2, *MSFlexGrid1;
    QPushButton *Command1, *Command2, *Command10, *Command9, *Command5, *Command4, *Command6, *b1;
    QPushButton *Command3, *Command7, *Command8;
    QLabel *Label19, *Label20;
};

} // namespace zepo::invoices
