// The invoice screen's line grid: its 29 columns, the editors laid over the current cell, the
// typing of numbers, the keys, the totals panel and the discount and unit frames.
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "invoices/Form7.h"
#include "invoices/invoice_hooks.h"
#include "lookups/requests.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/money_box.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::invoices {

using namespace line_col;

namespace {

const QStringList withholdingRatios {u"0"_s, u"0.2"_s, u"0.3"_s, u"0.4"_s, u"0.5"_s, u"0.7"_s, u"0.9"_s};

// A floating frame over the screen, hidden until it is opened.
QGroupBox *floatingFrame(QWidget *screen, const QString &name, const QString &title, const QRect &at)
{
    auto *frame = named(new QGroupBox(title, screen), name);
    frame->setAutoFillBackground(true);
    frame->setGeometry(at);
    frame->hide();
    return frame;
}

void showFrame(QWidget *frame, QWidget *focus)
{
    frame->show();
    frame->raise();
    focus->setFocus();
}

} // namespace

void Form7::buildLineGrid()
{
    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    QList<GridColumn> columns;
    for (const LineColumnHead &head : lineColumnHeads()) {
        GridColumn c(QString::fromUtf16(head.heading), head.twips);
        // Without a measured screen the description keeps its plain width.
        columns << (head.scaled && m_session.screenScale > 0 ? std::move(c).scaled() : std::move(c));
    }
    MSFlexGrid1->setScreenScale(m_session.screenScale);
    MSFlexGrid1->setColumns(columns);
    MSFlexGrid1->setSortOnHeadingClick(false);
    // Cell by cell: the kit's entry grid, its typing taken by the key table below.
    MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(MSFlexGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &at) {
        if (at.column() == Kind)
            changeLineKind();
    });
    buildLineEditors();
}

void Form7::buildLineEditors()
{
    const Controls c(this);
    QWidget *cells = MSFlexGrid1->viewport();
    Text54 = c.edit(u"Text54"_s, cells);
    Text54->setStyleSheet(u"background-color: #ffff80"_s);
    Text50 = c.edit(u"Text50"_s, cells);
    // Codes and descriptions are typed in Turkish capitals; a code takes "_" for "-".
    const auto capital = [](QChar ch) { return upperTr(QString(ch)).front(); };
    mapTypedKeys(Text54, [capital](QChar ch) { return ch == u'-' ? QChar(u'_') : capital(ch); });
    mapTypedKeys(Text50, capital);
    Combo6 = c.combo(u"Combo6"_s, true, cells);
    Combo6->addItems(withholdingRatios);
    mapTypedKeys(Combo6, [](QChar ch) { return ch == u',' ? QChar(u'.') : ch; });
    Combo7 = c.combo(u"Combo7"_s, false, cells);
    for (QWidget *editor : std::initializer_list<QWidget *> {Text54, Text50, Combo6, Combo7})
        editor->hide();
    const auto toCell = [this](const QString &text) {
        const int row = MSFlexGrid1->row();
        if (m_showing || !m_lines.isRow(row))
            return;
        m_lines.setText(row, MSFlexGrid1->col(), text);
        MSFlexGrid1->setText(row, MSFlexGrid1->col(), text);
    };
    connect(Text54, &QLineEdit::textEdited, this, toCell);
    connect(Text50, &QLineEdit::textEdited, this, toCell);
    connect(Text50, &QLineEdit::textEdited, this,
            [this](const QString &text) { takeForeignPriceText(text); });
    connect(Combo6, &QComboBox::currentTextChanged, this, [this, toCell](const QString &text) {
        if (m_showing || MSFlexGrid1->col() != WithholdingRatio)
            return;
        toCell(text);
        ComputeInvoiceTotals();
    });
    connect(Combo7, &QComboBox::activated, this, [this, toCell] { toCell(Combo7->currentText()); });
    onFocus(MSFlexGrid1, [this] {
        if (!m_showing)
            placeEditor();
    });
    connect(MSFlexGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &, const QModelIndex &left) {
                // Showing the lines again keeps the cell being typed.
                if (m_showing)
                    return;
                // A number left unread goes back to the line's own.
                const bool unread = !cellProblem(m_cellBuffer, left.column(), {}).isEmpty();
                m_cellBuffer.clear();
                if (m_card.isNew() && left.column() >= Quantity && left.column() <= Vat)
                    ComputeInvoiceTotals();
                else if (unread)
                    showLines();
                placeEditor();
            });
}

void Form7::readLineOptions()
{
    Combo7->clear();
    Combo7->addItem(centralStore());
    if (!m_session.firmConnection.hasTable(u"depotanit"_s))
        return;
    const Rows depots
        = m_session.firmConnection.rows(u"SELECT bankakodu FROM depotanit ORDER BY bankakodu"_s);
    for (const Row &r : depots)
        Combo7->addItem(r.value(0).toString());
}

QWidget *Form7::totalsPanel()
{
    const Controls c(this);
    auto *frame = named(new QGroupBox(this), u"Frame12"_s);
    const auto total = [&](const QString &name) {
        QLineEdit *box = c.readOnly(name, frame);
        box->setAlignment(Qt::AlignRight);
        return box;
    };
    Text13 = total(u"Text13"_s);
    Text14 = total(u"Text14"_s);
    Text15 = total(u"Text15"_s);
    Text16 = total(u"Text16"_s);
    Text72 = total(u"Text72"_s);
    Text17 = total(u"Text17"_s);
    Text53 = total(u"Text53"_s);
    Text12 = c.readOnly(u"Text12"_s, frame);
    Label62 = c.boldCaption({}, u"Label62"_s, frame);
    Label62->hide();
    Combo8 = c.combo(u"Combo8"_s, false, frame);
    Combo8->setMaximumWidth(90);
    Combo9 = c.combo(u"Combo9"_s, false, frame);
    Combo9->setMinimumWidth(300);
    connect(Combo8, &QComboBox::activated, this, [this](int at) { Combo9->setCurrentIndex(at); });
    STEKLECMD = new QToolButton(frame);
    STEKLECMD->setObjectName(u"STEKLECMD"_s);
    STEKLECMD->setText(u"+"_s);
    STEKLECMD->setFocusPolicy(Qt::NoFocus);
    STSILCMD = new QToolButton(frame);
    STSILCMD->setObjectName(u"STSILCMD"_s);
    STSILCMD->setText(u"-"_s);
    STSILCMD->setFocusPolicy(Qt::NoFocus);
    connect(STEKLECMD, &QToolButton::clicked, this, &Form7::addLine);
    connect(STSILCMD, &QToolButton::clicked, this, &Form7::DeleteInvoiceLine);
    auto *help = new QLabel(u"F1:Son 5 Alış Fiyatını Göster    F11 :Fiy.Kdv Ekle      F12:Fiy.Kdv Çıkart \n"
                            u"F3: Çoklu İskonto Hesapla       F8 : Satırdaki Fiyatı Diğer Satırlardan Düş "_s,
                            frame);
    auto *layout
        = formRows(frame,
                   {{{u"Toplam"_s, Text13}, {u"Kdv Tutarı"_s, Text16}, {u"Faturadaki Kar"_s, Text53}},
                    {{u"İskonto"_s, Text14}, {u"Tevkifat Tutarı"_s, Text72}, {QString(), Label62}},
                    {{u"Ara Toplam"_s, Text15}, {u"Genel Toplam"_s, Text17}, {QString(), Label10}},
                    {{u"Yalnız"_s, Text12, 3}},
                    {{u"Tevkifat/İstisna Kodu"_s, inOne(frame, {Combo8, Combo9})},
                     {QString(), inOne(frame, {help, STEKLECMD, STSILCMD}), 2}}});
    frame->setLayout(layout);
    fillWithholdingCodes();
    return frame;
}

void Form7::fillWithholdingCodes()
{
    Combo8->clear();
    Combo9->clear();
    Combo8->addItem(u"-"_s);
    Combo9->addItem(u"-"_s);
    if (!m_session.masterConnection.hasTable(u"efatura_kodlar"_s))
        return;
    const Rows codes = m_session.masterConnection.rows(u"SELECT kod, aciklama FROM efatura_kodlar"_s);
    for (const Row &r : codes) {
        Combo8->addItem(r.value(0).toString());
        Combo9->addItem(r.value(1).toString());
    }
}

void Form7::buildLineFrames()
{
    const Controls c(this);
    Frame4 = floatingFrame(this, u"Frame4"_s, u"İSKONTO TUTARI"_s, {300, 260, 240, 70});
    Text44 = c.money(u"Text44"_s, m_session.amountDecimals, Frame4);
    (new QVBoxLayout(Frame4))->addWidget(Text44);
    colourTextOnFocus(Text44);

    Frame11 = floatingFrame(this, u"Frame11"_s, u"3'LÜ İSKONTO HESAPLAMA"_s, {300, 220, 300, 150});
    Text66 = c.edit(u"Text66"_s, Frame11);
    Text67 = c.edit(u"Text67"_s, Frame11);
    Text68 = c.edit(u"Text68"_s, Frame11);
    Text69 = c.edit(u"Text69"_s, Frame11);
    auto *dsdsd = new QToolButton(Frame11);
    dsdsd->setObjectName(u"dsdsd"_s);
    dsdsd->setText(u"UYGULA"_s);
    auto *cmptt = new QToolButton(Frame11);
    cmptt->setObjectName(u"cmptt"_s);
    cmptt->setText(u"KAPAT"_s);
    Frame11->setLayout(formRows(Frame11,
                                {{{u"İSK.1"_s, Text66}, {u"İSK.2"_s, Text67}, {u"İSK.3"_s, Text68}},
                                 {{u"ORAN"_s, Text69}, {QString(), inOne(Frame11, {dsdsd, cmptt}), 2}}}));
    for (QLineEdit *box : {Text66, Text67, Text68, Text69})
        holdToAmountRule(box);
    for (QLineEdit *box : {Text66, Text67, Text68})
        connect(box, &QLineEdit::textChanged, this, [this] {
            Text69->setText(
                ComputeCombinedDiscountRate(typedAmount(Text66), typedAmount(Text67), typedAmount(Text68))
                    .toPlainString());
        });
    connect(dsdsd, &QToolButton::clicked, this, &Form7::applyThreeDiscounts);
    connect(cmptt, &QToolButton::clicked, this, [this] { closeFrame(Frame11); });

    Frame6 = floatingFrame(this, u"Frame6"_s, {}, {300, 160, 360, 200});
    auto *units = new QGridLayout(Frame6);
    int at = 0;
    for (const UnitButton &u : unitButtons()) {
        auto *b = new QToolButton(Frame6);
        b->setObjectName(u.name);
        b->setText(u.caption);
        b->setMinimumWidth(80);
        b->setStyleSheet(
            u"QToolButton { background-color: #c0c0ff } QToolButton:focus { background-color: #ffffc0 }"_s);
        connect(b, &QToolButton::clicked, this, [this, unit = u.unit] { takeUnit(unit); });
        units->addWidget(b, at / 4, at % 4);
        m_unitButtonWidgets << b;
        ++at;
    }
    Text31 = c.edit(u"Text31"_s, Frame6);
    units->addWidget(Text31, at / 4 + 1, 0, 1, 4);

    Frame7 = floatingFrame(this, u"Frame7"_s, u"OTOMATİK FİYATLANDIRMA"_s, {300, 200, 340, 140});
    Text33 = c.readOnly(u"Text33"_s, Frame7);
    Text48 = c.edit(u"Text48"_s, Frame7);
    // A price below the last purchase price is a negative rate.
    holdToAmountRule(Text48, 4, true);
    Text49 = c.readOnly(u"Text49"_s, Frame7);
    Frame7->setLayout(formRows(Frame7,
                               {{{u"SON ALIŞ FİYATI"_s, Text33}},
                                {{u"KAR ORANI         %"_s, Text48}},
                                {{u"SATIŞ FİYATI"_s, Text49}}}));
    connect(Text48, &QLineEdit::textChanged, this, &Form7::showSalePrice);
    onFocus(Text48, [this] { showSalePrice(); });
}

void Form7::declareGridKeys()
{
    KeyTable &keys = m_card.keys();
    QWidget *grid = MSFlexGrid1;
    keys.add({grid}, {Qt::Key_Return}, [this] {
        if (MSFlexGrid1->col() == Kind)
            changeLineKind();
        else
            enterInGrid();
    });
    keys.add({grid}, {Qt::Key_F3}, [this] {
        if (MSFlexGrid1->col() != Discount)
            return;
        if (m_card.inMode())
            openThreeDiscounts();
        else
            OpenLineDiscountBox();
    });
    keys.add({grid}, {Qt::Key_Escape}, [this] { RunInvoiceCommand(u"cik"_s); });
    keys.add({grid, Text54}, {Qt::Key_F4}, [this] {
        if (!m_card.inMode())
            OpenInvoiceList();
        else if (!lineEditState().operations())
            openLinePicker();
    });
    keys.add({grid}, {Qt::Key_F6}, [this] {
        if (!m_card.inMode())
            runInvoiceHook(invoice_hooks::startCorrection, *this);
    });
    keys.add({Text54}, {Qt::Key_F6}, [this] { RunInvoiceCommand(u"duzelt"_s); });
    keys.add({grid}, {Qt::Key_F7}, [this] { DeleteInvoiceLine(); });
    keys.add({grid}, {Qt::Key_F8}, [this] {
        // On a price being entered F8 spreads it over the other lines, never cancels the invoice.
        if (m_card.inMode() && MSFlexGrid1->col() == Price) {
            spreadCurrentPrice();
            return;
        }
        runInvoiceHook(invoice_hooks::cancelInvoice, *this);
    });
    keys.add({grid}, {Qt::Key_F1}, [this] { showLastPurchasePrices(); });
    keys.add({grid}, {Qt::Key_F11}, [this] { applyVatKey(VatStep::Add); });
    keys.add({grid}, {Qt::Key_F12}, [this] { applyVatKey(VatStep::Remove); });
    keys.add({grid}, {Qt::Key_F9}, [this] { runInvoiceHook(invoice_hooks::printInvoice, *this); });
    keys.add({grid, Text54}, {Qt::Key_PageUp, Qt::Key_F2}, [this] {
        if (handoffs().callerTag != u"7"_s)
            runInvoiceHook(invoice_hooks::checkBeforeSave, *this);
    });
    keys.add({Text54}, {Qt::Key_F5}, [this] { StartNewInvoice(); });
    const QList<QWidget *> totals {Text12, Text13, Text14, Text15, Text16, Text17, Text18, Text19, Text20};
    keys.add(totals, {Qt::Key_Escape}, [this] { RunInvoiceCommand(u"cik"_s); });
    keys.add(totals, {Qt::Key_Delete}, [this] { ClearInvoiceScreen(); });
    // Number cells take their keys as typed (a minus or a letter too), read when Enter comes.
    for (int k = Qt::Key_0; k <= Qt::Key_9; ++k)
        keys.add({grid}, {Qt::Key(k)}, [this, k] { typeKey(CellKey::of(QString(QChar(k)))); });
    for (int k = Qt::Key_A; k <= Qt::Key_Z; ++k)
        keys.add({grid}, {Qt::Key(k)}, [this, k] { typeKey(CellKey::of(QString(QChar(k)))); });
    for (const char16_t sign : {u'.', u',', u'-'})
        keys.add({grid}, {Qt::Key(sign)}, [this, sign] { typeKey(CellKey::of(QString(QChar(sign)))); });
    keys.add({grid}, {Qt::Key_Backspace, Qt::Key_Delete}, [this] { typeKey(CellKey::eraser()); });

    // The editors over the cells.
    keys.add({Text54}, {Qt::Key_Return}, [this] {
        const LineKind kind = lineKindOf(m_lines.text(MSFlexGrid1->row(), Kind)).value_or(m_newLineKind);
        const QString hook = kind == LineKind::Stock ? invoice_hooks::takeStock
            : kind == LineKind::IncomeExpense        ? invoice_hooks::takeIncomeExpense
                                                     : invoice_hooks::takeVehicle;
        if (!runInvoiceHook(hook, *this, Text54->text()))
            gridToColumn(Quantity);
    });
    keys.add({Text54, Text50}, {Qt::Key_Escape}, [this] { gridToColumn(Quantity); });
    keys.add({Text50}, {Qt::Key_Return}, [this] { gridToColumn(Quantity); });
    keys.add({Text50}, {Qt::Key_F2}, [this] {
        if (m_card.inMode())
            openLineNote();
    });
    keys.add({Combo7}, {Qt::Key_Return}, [this] { gridToColumn(Amount); });
    declareFrameKeys();
}

void Form7::declareFrameKeys()
{
    KeyTable &keys = m_card.keys();
    keys.add({Text44}, {Qt::Key_Return}, [this] { applyLineDiscount(); });
    keys.add({Text44}, {Qt::Key_Escape}, [this] { closeFrame(Frame4); });
    keys.add({Text66}, {Qt::Key_Return}, [this] { Text67->setFocus(); });
    keys.add({Text67}, {Qt::Key_Return}, [this] { Text68->setFocus(); });
    keys.add({Text68}, {Qt::Key_Return}, [this] { Text69->setFocus(); });
    keys.add({Text69}, {Qt::Key_Return}, [this] { applyThreeDiscounts(); });
    keys.add({Text67}, {Qt::Key_Up}, [this] { Text66->setFocus(); });
    keys.add({Text68}, {Qt::Key_Up}, [this] { Text67->setFocus(); });
    keys.add({Text69}, {Qt::Key_Up}, [this] { Text68->setFocus(); });
    keys.add({Text66, Text67, Text68, Text69}, {Qt::Key_Escape}, [this] { closeFrame(Frame11); });
    keys.add({Text31}, {Qt::Key_Return}, [this] { takeUnit(Text31->text()); });
    for (QToolButton *b : std::as_const(m_unitButtonWidgets))
        if (b->objectName() == u"qCommand10"_s)
            keys.add({b}, {Qt::Key_Down}, [this] { Text31->setFocus(); });
    QList<QWidget *> buttons(m_unitButtonWidgets.begin(), m_unitButtonWidgets.end());
    keys.add(buttons, {Qt::Key_Return}, [this] {
        if (auto *b = qobject_cast<QToolButton *>(focusWidget()))
            b->click();
    });
    keys.add(buttons << Text31, {Qt::Key_Escape}, [this] { closeFrame(Frame6); });
    keys.add({Text48}, {Qt::Key_Return}, [this] { takeSalePrice(); });
    keys.add({Text48}, {Qt::Key_Escape}, [this] { closeFrame(Frame7); });
}

LineEditState Form7::lineEditState() const
{
    return {m_card.inMode(), FirmWriteLock(m_session), slipPanelShown(), Combo5->currentText()};
}

void Form7::showLines()
{
    Label10->setText(u"Satır Sayısı:"_s + QString::number(m_lines.count()));
    if (MSFlexGrid1->rows() - 1 == m_lines.count()) {
        // The same lines: only the cells that changed, the grid's place and scroll kept.
        for (int row = 1; row <= m_lines.count(); ++row)
            for (int col = 0; col < Count; ++col)
                if (const QString &text = m_lines.text(row, col); MSFlexGrid1->text(row, col) != text)
                    MSFlexGrid1->setText(row, col, text);
        return;
    }
    const int row = MSFlexGrid1->row();
    const int col = MSFlexGrid1->col();
    QList<GridRow> rows;
    rows.reserve(m_lines.count());
    for (const InvoiceLines::Row &r : m_lines.rows())
        rows << GridRow(QStringList(r.begin(), r.end()));
    m_showing = true;
    MSFlexGrid1->setRows(rows);
    if (m_lines.isRow(row))
        MSFlexGrid1->setRow(row);
    MSFlexGrid1->setCol(col);
    m_showing = false;
}

void Form7::showStoredLines(const QList<InvoiceLine> &lines)
{
    m_lines = InvoiceLines::fromStored(lines, m_session.amountDecimals, m_session.priceDecimals);
    showLines();
}

void Form7::ComputeInvoiceTotals()
{
    TotalsInput in;
    in.vatMode = vatModeOf(Combo4->currentText()).value_or(VatMode::Excluded);
    in.specialTax = Text52->value();
    in.currentRow = MSFlexGrid1->row();
    in.currentCol = MSFlexGrid1->col();
    in.amountDecimals = m_session.amountDecimals;
    in.priceDecimals = m_session.priceDecimals;
    const InvoiceTotals t = invoices::ComputeInvoiceTotals(m_lines, in);
    if (t.quantityFault) {
        Label10->setText(u"Satır Sayısı:"_s + QString::number(t.lineCount));
        say(quantityFaultMessage(), Icon::None, {});
        return;
    }
    m_totals = t;
    showLines();
    showTotals();
}

void Form7::showTotals()
{
    const int places = m_session.amountDecimals;
    Text13->setText(m_totals.total.format(places));
    Text14->setText(m_totals.discount.format(places));
    Text15->setText(m_totals.subtotal.format(places));
    Text16->setText(m_totals.vat.format(places));
    Text72->setText(m_totals.withheld.format(places));
    Text17->setText(m_totals.grandTotal.format(places));
    Text53->setText(m_totals.profit.format(places));
    Label62->setText(m_totals.withheldLabel);
    Label62->setVisible(!m_totals.withheldLabel.isEmpty());
    Text12->setText(invoiceAmountInWords(m_totals.grandTotal, TEXT28->currentText()));
}

void Form7::typeKey(const CellKey &key)
{
    const int row = MSFlexGrid1->row();
    const int col = MSFlexGrid1->col();
    if (!m_lines.isRow(row))
        return;
    if (m_cellBuffer.isEmpty())
        m_typedFrom = m_lines.row(row);
    const CellTyping t = typeIntoCell(m_cellBuffer, col, key, m_card.inMode(), m_session.amountDecimals);
    m_cellBuffer = t.buffer;
    if (t.unread) {
        // Nothing of the line changes, whatever a part of the text read as: it shows as typed, on
        // the grid only, until Enter says why.
        for (int c = 0; c < int(m_typedFrom.size()); ++c)
            m_lines.setText(row, c, m_typedFrom[c]);
        ComputeInvoiceTotals();
        MSFlexGrid1->setText(row, col, *t.cell);
        return;
    }
    if (t.cell)
        m_lines.setText(row, col, *t.cell);
    if (t.raw)
        m_lines.setText(row, rawOf(col), *t.raw);
    if (t.recompute) {
        ComputeInvoiceTotals();
    } else if (t.cell) {
        MSFlexGrid1->setText(row, col, *t.cell);
    }
}

void Form7::gridToColumn(int col)
{
    hideEditors();
    MSFlexGrid1->setFocus();
    MSFlexGrid1->setCol(col);
    placeEditor();
}

void Form7::enterInGrid()
{
    handoffs().callerTag.clear();
    const int row = MSFlexGrid1->row();
    const int col = MSFlexGrid1->col();
    if (!m_lines.isRow(row))
        return;
    if (const QString problem = cellProblem(m_cellBuffer, col, MSFlexGrid1->heading(col));
        !problem.isEmpty()) {
        say(problem, Icon::Warning, u"Uyarı"_s);
        return;
    }
    if (col >= Quantity && col <= Vat) {
        ComputeInvoiceTotals();
        if (col == Quantity && m_unitButtons) {
            showFrame(Frame6, m_unitButtonWidgets.first());
            return;
        }
        if (col == Quantity && openPricingFrame())
            return;
        gridToColumn(col + 1);
        return;
    }
    if (col == Amount && m_card.inMode() && !lineEditState().operations())
        completeLine();
}

void Form7::completeLine()
{
    const int row = MSFlexGrid1->row();
    const Money quantity = m_lines.money(row, RawQuantity);
    if (quantity > Money()) {
        const Money price = m_lines.money(row, RawAmount) / quantity;
        m_lines.setText(row, RawPrice, price.toPlainString());
        m_lines.setText(row, RawAmount, (price * quantity).toPlainString());
    }
    ComputeInvoiceTotals();
    if (Money::parse(m_lines.text(row, RawPrice)))
        m_lines.setText(row, Price, m_lines.money(row, RawPrice).format(m_session.priceDecimals));
    if (row == m_lines.count()) {
        m_lines.addFollowingLine(m_newLineKind);
    } else if (m_lines.text(row + 1, Kind).isEmpty()) {
        m_lines.setText(row + 1, Kind, codeOf(m_newLineKind));
    }
    showLines();
    m_showing = true;
    MSFlexGrid1->setRow(row + 1);
    m_showing = false;
    ComputeInvoiceTotals();
    gridToColumn(Code);
}

void Form7::addLine()
{
    if (!m_card.inMode())
        return;
    const int row = m_lines.addLine(m_newLineKind);
    showLines();
    MSFlexGrid1->setFocus();
    MSFlexGrid1->setRow(row);
    gridToColumn(Code);
}

void Form7::DeleteInvoiceLine()
{
    if (!lineDeletable(lineEditState(), m_lines.count()))
        return;
    if (!askYes(deleteLineQuestion(), Answer::No, Icon::Warning, u"UYARI"_s))
        return;
    m_lines.removeLine(MSFlexGrid1->row());
    showLines();
    MSFlexGrid1->setFocus();
    MSFlexGrid1->setRow(1);
    ComputeInvoiceTotals();
}

void Form7::changeLineKind()
{
    if (!lineEditState().editable())
        return;
    m_lines.cycleKind(MSFlexGrid1->row());
    showLines();
    gridToColumn(Code);
}

void Form7::openLinePicker()
{
    const LineKind kind = lineKindOf(m_lines.text(MSFlexGrid1->row(), Kind)).value_or(m_newLineKind);
    switch (kind) {
    case LineKind::Stock:
        pickFrom(u"Form187"_s, invoice_hooks::takeStock);
        return;
    case LineKind::IncomeExpense: {
        const bool purchase = m_documentMode == letterOf(DocumentMode::Purchase);
        pickFrom(u"Form198"_s, invoice_hooks::takeIncomeExpense,
                 IncomeExpenseKindPreset {purchase ? u"GİDER"_s : u"GELİR"_s, true});
        return;
    }
    case LineKind::Vehicle:
        pickFrom(u"Form501"_s, invoice_hooks::takeVehicle);
        return;
    }
}

void Form7::hideEditors()
{
    for (QWidget *editor : std::initializer_list<QWidget *> {Text54, Text50, Combo6, Combo7}) {
        // The focus stays on the grid, not on whatever follows the editor.
        if (editor->hasFocus() || editor->isAncestorOf(focusWidget()))
            MSFlexGrid1->setFocus();
        editor->hide();
    }
}

void Form7::placeEditor()
{
    if (m_placing)
        return;
    m_placing = true;
    const auto done = qScopeGuard([this] { m_placing = false; });
    hideEditors();
    const int row = MSFlexGrid1->row();
    const int col = MSFlexGrid1->col();
    if (!m_card.inMode() || !m_lines.isRow(row) || !MSFlexGrid1->hasFocus())
        return;
    QWidget *editor = nullptr;
    const QString text = m_lines.text(row, col);
    m_showing = true;
    if (col == Code) {
        Text54->setText(text);
        Text54->setReadOnly(lineEditState().operations());
        editor = Text54;
    } else if (col == Description || col == ForeignPrice) {
        Text50->setText(text);
        Text50->selectAll();
        editor = Text50;
    } else if (col == WithholdingRatio) {
        Combo6->setCurrentText(text);
        editor = Combo6;
    } else if (col == Warehouse) {
        Combo7->setCurrentText(text);
        editor = Combo7;
    }
    m_showing = false;
    if (!editor)
        return;
    const QRect cell = MSFlexGrid1->visualRect(MSFlexGrid1->model()->index(row - 1, col));
    editor->setGeometry(cell.x(), cell.y(), cell.width(),
                        std::max(cell.height(), editor->sizeHint().height()));
    editor->show();
    editor->raise();
    editor->setFocus();
}

void Form7::OpenLineDiscountBox()
{
    if (FirmWriteLock(m_session) || MSFlexGrid1->col() != Discount || !m_lines.isRow(MSFlexGrid1->row())
        || !m_card.inMode())
        return;
    Text44->setValue(Money());
    showFrame(Frame4, Text44);
    Text44->selectAll();
}

void Form7::applyLineDiscount()
{
    const int row = MSFlexGrid1->row();
    const VatMode mode = vatModeOf(Combo4->currentText()).value_or(VatMode::Excluded);
    const std::optional<Money> rate = discountRateForAmount(Text44->value(), m_lines.money(row, RawAmount),
                                                            m_lines.money(row, RawVat), mode);
    if (rate) {
        m_lines.setText(row, RawDiscount, rate->toPlainString());
        m_lines.setText(row, Discount, discountCellText(*rate));
    }
    closeFrame(Frame4);
    ComputeInvoiceTotals();
}

void Form7::openThreeDiscounts()
{
    for (QLineEdit *box : {Text66, Text67, Text68})
        box->clear();
    showFrame(Frame11, Text66);
}

void Form7::applyThreeDiscounts()
{
    const int row = MSFlexGrid1->row();
    const QString rate = typedAmount(Text69).toPlainString();
    m_lines.setText(row, Discount, rate);
    m_lines.setText(row, RawDiscount, rate);
    ComputeInvoiceTotals();
    closeFrame(Frame11);
}

void Form7::closeFrame(QWidget *frame)
{
    frame->hide();
    MSFlexGrid1->setFocus();
}

void Form7::takeUnit(const QString &unit)
{
    m_lines.setText(MSFlexGrid1->row(), Unit, unit);
    Frame6->hide();
    showLines();
    gridToColumn(Price);
}

} // namespace zepo::invoices
