// FATURA: the fiscal slip panel, the invoice print and the lines from the workbook.
#include "invoices/Form7.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/reports/report_engine.h"
#include "core/routines.h"
#include "core/services.h"
#include "invoices/invoice_print.h"
#include "invoices/invoice_records.h"
#include "invoices/invoice_workbook.h"
#include "ui/date_box.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/money_box.h"
#include "ui/screen_style.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::invoices {

namespace {

const QString warningTitle = u"Uyarı"_s;

// The slip grid's columns: what the user sees, then the mark, the stock code and the link number.
const QList<GridColumn> slipColumns {
    {u"Tarih"_s, 950}, {u"Y.N"_s, 500},    {u"Y.F"_s, 400},   {u"Plaka"_s, 850},
    {u"Ürün"_s, 800},  {u"Miktar"_s, 600}, {u"Fiyat"_s, 450}, {u"Tutar"_s, 800},
    {QString(), 0},    {QString(), 0},     {QString(), 0},
};

} // namespace

QWidget *Form7::buildSlipPanel()
{
    const Controls c(this);
    Frame8 = named(new QGroupBox(u"FİŞ BİLGİLERİ"_s, this), u"Frame8"_s);
    Frame8->setAutoFillBackground(true);
    Frame8->hide();
    auto *buttons = new QHBoxLayout;
    const auto slipButton = [&](const QString &name, const QString &toolTip, auto action) {
        QToolButton *b = pictureButton(Frame8, name, name + u".ico"_s, toolTip);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, action);
        buttons->addWidget(b);
    };
    slipButton(u"YKK"_s, u"ÇIKIŞ"_s, [this] {
        // Until the save, a new invoice or a correction keeps its slips in sight.
        if (!m_card.inMode())
            Frame8->hide();
    });
    slipButton(u"cft3"_s, u"YENİ FİŞ EKLE"_s, [this] { openSlipEntry(); });
    slipButton(u"cft2"_s, u"LİSTEDEN KALDIR"_s, [this] { removeSlip(); });
    slipButton(u"cft4"_s, u"FATURA FİŞLERİNİ YAZDIR"_s, [this] { printSlips(); });
    buttons->addStretch(1);

    MSFlexGrid4 = named(new Grid(Frame8), u"MSFlexGrid4"_s);
    MSFlexGrid4->setColumns(slipColumns);
    MSFlexGrid4->setMinimumHeight(120);

    Frame10 = named(new QGroupBox(u"FİŞ BİLGİLERİNİ GİRİN"_s, Frame8), u"Frame10"_s);
    Frame10->hide();
    DTPicker4 = c.date(u"DTPicker4"_s, Frame10);
    Text65 = c.edit(u"Text65"_s, Frame10);
    Text64 = c.edit(u"Text64"_s, Frame10);
    Text63 = c.edit(u"Text63"_s, Frame10);
    text62 = c.combo(u"text62"_s, true, Frame10);
    Text61 = c.edit(u"Text61"_s, Frame10);
    Text60 = c.edit(u"Text60"_s, Frame10);
    Text59 = c.edit(u"Text59"_s, Frame10);
    auto *cft1 = new QToolButton(Frame10);
    cft1->setObjectName(u"cft1"_s);
    cft1->setText(u"ÇIKIŞ"_s);
    cft1->setFocusPolicy(Qt::NoFocus);
    connect(cft1, &QToolButton::clicked, this, [this] {
        Frame10->hide();
        MSFlexGrid4->setFocus();
    });
    Frame10->setLayout(formRows(Frame10,
                                {{{u"Tarih"_s, DTPicker4}, {u"YK.No"_s, Text65}, {u"YK.Fiş"_s, Text64}},
                                 {{u"Plaka"_s, Text63}, {u"Ürün"_s, text62}, {u"Miktar"_s, Text61}},
                                 {{u"Fiyat"_s, Text60}, {u"Tutar"_s, Text59}, {QString(), cft1}}}));
    text62->addItems(fuelProductNames(m_session.firmConnection));
    text62->setCurrentIndex(-1);
    for (QLineEdit *box : {Text61, Text60, Text59})
        holdToAmountRule(box);

    KeyTable &keys = m_card.keys();
    for (QWidget *box : QList<QWidget *> {DTPicker4, Text65, Text64, Text63, text62, Text61, Text60, Text59})
        keys.add({box}, {Qt::Key_Return}, [this, box] { slipEntryEnter(box); });
    keys.add({MSFlexGrid4}, {Qt::Key_F5}, [this] { openSlipEntry(); });

    auto *layout = new QVBoxLayout(Frame8);
    layout->addLayout(buttons);
    layout->addWidget(MSFlexGrid4, 1);
    layout->addWidget(Frame10);
    return Frame8;
}

bool Form7::slipPanelShown() const
{
    return Frame8 && !Frame8->isHidden();
}

bool Form7::ShowInvoiceSlips()
{
    if (Text2->text().isEmpty() || slipPanelShown())
        return false;
    Frame8->show();
    std::optional<FiscalSlipList> linked = OpenFiscalSlips(m_session.firmConnection, shownKey().wholePart());
    if (!linked) {
        Frame8->hide();
        Text1->setFocus();
        return false;
    }
    m_slips = std::move(*linked);
    showSlipRows();
    MSFlexGrid4->setFocus();
    return true;
}

void Form7::openSlipEntry()
{
    if (!m_card.inMode())
        return;
    for (QLineEdit *box : {Text65, Text64, Text63, Text61, Text60, Text59})
        box->clear();
    text62->setCurrentIndex(-1);
    text62->setEditText({});
    DTPicker4->setDate(today());
    Frame10->show();
    DTPicker4->setFocus();
}

void Form7::slipEntryEnter(QWidget *box)
{
    const QList<QWidget *> order {DTPicker4, Text65, Text64, Text63, text62, Text61, Text60, Text59};
    const qsizetype at = order.indexOf(box);
    if (box == Text59) {
        addSlip();
        return;
    }
    if (box == DTPicker4    ? !DTPicker4->date().isValid()
            : box == text62 ? text62->currentText().isEmpty()
                            : static_cast<QLineEdit *>(box)->text().isEmpty())
        return;
    if (box == Text61 && typedAmount(Text61) <= Money())
        return;
    if (box == Text60) {
        if (typedAmount(Text60) <= Money())
            return;
        Text59->setText((typedAmount(Text60) * typedAmount(Text61)).rounded(4).toPlainString());
        Text59->selectAll();
    }
    order[at + 1]->setFocus();
}

void Form7::addSlip()
{
    if (!amountsReadable(Frame10))
        return;
    const FiscalSlipEntry entry {DTPicker4->date(),        Text65->text().trimmed(), Text64->text().trimmed(),
                                 Text63->text().trimmed(), text62->currentText(),    typedAmount(Text61),
                                 typedAmount(Text60),      typedAmount(Text59)};
    const FiscalSlipAnswer a = AddFiscalSlip(m_session.firmConnection, m_slips, entry);
    if (a.kind == FiscalSlipAnswer::Kind::Refused) {
        if (!a.message.isEmpty())
            say(a.message, Icon::Critical, warningTitle);
        if (a.focus == FiscalSlipAnswer::Focus::Product)
            text62->setFocus();
        else if (a.focus == FiscalSlipAnswer::Focus::SlipNo)
            Text64->setFocus();
        return;
    }
    if (a.kind == FiscalSlipAnswer::Kind::Question
        && !askYes(a.message, Answer::No, Icon::Warning, warningTitle))
        return;
    m_slips.append(a.row);
    showSlipRows();
    rebuildSlipLines();
    Frame10->hide();
    MSFlexGrid4->setRow(m_slips.count());
    MSFlexGrid4->setFocus();
}

void Form7::removeSlip()
{
    if (!m_card.inMode() || m_slips.isEmpty())
        return;
    m_slips.remove(m_slips.count() == 1 ? 0 : MSFlexGrid4->row() - 1);
    showSlipRows();
    rebuildSlipLines();
}

void Form7::printSlips()
{
    if (m_slips.isEmpty())
        return;
    reports::PrintReportRows(m_session.firmName, u"yazarkasa"_s, u"satis"_s,
                             m_slips.reportRows(Text2->text()));
}

void Form7::showSlipRows()
{
    const int places = m_session.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(m_slips.count());
    for (const FiscalSlipLine &s : m_slips.rows())
        rows << GridRow {formatShortDate(s.date),
                         s.registerNo,
                         s.slipNo,
                         s.plate,
                         s.item,
                         s.quantity.format(places),
                         s.price.format(places),
                         s.amount.format(places),
                         s.linkNo ? QString() : u"-"_s,
                         s.stockCode,
                         QString::number(s.linkNo)};
    MSFlexGrid4->setRows(rows);
}

void Form7::rebuildSlipLines()
{
    const QString account = Text1->text();
    const Database shared = m_session.sharedConnection;
    m_lines = m_slips.lines(
        m_newLineKind,
        [&](const QString &product) { return accountProductDiscount(shared, account, product); },
        m_session.amountDecimals);
    if (m_lines.count() == 0)
        emptyLines();
    else
        ComputeInvoiceTotals();
}

void Form7::PrintInvoice()
{
    if (m_session.rightReports != 1 || !loaded() || m_card.inMode() || shownKey() <= Money())
        return;
    if (Text57->toPlainText().isEmpty())
        Text57->setPlainText(u"-"_s);
    InvoicePrintInput in;
    InvoiceHeader &h = in.header;
    h = headerWithTotals();
    h.key = shownKey().wholePart();
    h.specialTax = Text52->value();
    // The form prints the boxes as they read, not as they are stored.
    h.projectCode = Combo5->currentText();
    h.dispatchNote = Text21->text();
    h.inWords = Text12->text();
    in.lines = m_lines;
    in.screenTitle = Label21->text();
    if (Label39->text().size() > 2)
        in.rateCaptions = Label39->text() + u'\n' + Label40->text();
    in.firmName = m_session.firmName;
    in.userCode = m_session.currentUserCode;
    in.userName = m_session.currentUserName;
    in.amountDecimals = m_session.amountDecimals;
    const Rows options = m_session.firmConnection.rows(u"SELECT s1, b4 FROM parametre"_s);
    const Row option = options.value(0);
    in.linesPerPage = int(ToMoney(option.value(0)).wholePart());
    const bool toPrinter = ToMoney(option.value(1)) == Money::fromInt(1);
    invoices::PrintInvoice(m_session, in, Combo2->currentText(),
                           toPrinter ? reports::Destination::Printer : reports::Destination::Preview);
}

void Form7::ImportInvoiceLinesFromWorkbook()
{
    const bool fresh = m_card.isNew() && !m_card.isCorrecting();
    const bool taken
        = invoices::ImportInvoiceLinesFromWorkbook(fresh, m_lines, m_newLineKind, [this](int row) {
              showLines();
              MSFlexGrid1->setRow(row);
              ComputeInvoiceTotals();
          });
    if (taken && m_lines.count() == 0)
        emptyLines();
}

} // namespace zepo::invoices
