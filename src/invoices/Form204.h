// Form204: the invoice list ("FATURA LİSTESİ") of the sales or purchase invoices; the chosen one
// goes to the invoice screen.
#pragma once

#include "invoices/invoice_list.h"
#include "lookups/lookup_list.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace zepo {
class DateBox;
}

namespace zepo::invoices {

class Form204 : public lookups::LookupList
{
    Q_OBJECT
public:
    explicit Form204(Session &session, QWidget *parent = nullptr);

    // DocumentPreset: "AS" purchases, "SA" sales (F9 reprints); without one, the hand-off's mode.
    void applyArguments(const ScreenArgs &arguments) override;

    void FillInvoiceList();
    // The first press opens the date range; the next prints the rows of the range.
    void PrintInvoiceList();
    void ExportInvoiceList();

    QLabel *Label1, *Label3;
    QComboBox *Combo1, *Combo3, *label39; // Sırala, Ftr Türü, Para Birimi
    QCheckBox *Check1, *Check2;
    QLineEdit *Text1;
    QGroupBox *Frame1; // Rapor Tarihleri
    DateBox *maskedbox1, *MASKEDBOX2;
    QPushButton *cyaz, *cipt, *Cmd_excelprn;
    QToolButton *b5, *b8;
    Grid *MSFlexGrid1;

protected:
    void refill() override { FillInvoiceList(); }

private:
    void hideDates();

    QString m_documentMode;
    InvoiceList m_list;
};

} // namespace zepo::invoices
