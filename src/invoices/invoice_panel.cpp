#include "invoices/invoice_panel.h"

#include "accounts/statement/account_discount.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "invoices/batch_invoice_issue.h"
#include "invoices/batch_panel.h"
#include "invoices/invoice_numbering.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/money_box.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::invoices {

namespace {

template<class T> T *named(T *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

QLineEdit *box(QWidget *parent, const QString &name, bool readOnly = false)
{
    auto *b = named(new QLineEdit(parent), name);
    b->setReadOnly(readOnly);
    return b;
}

} // namespace

BatchInvoicePanel::BatchInvoicePanel(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Frame16"_s);
    setWindowTitle(u"İSKONTO UYGULAMA  /  FATURALAMA  EKRANI"_s);
    applyFormBackColor(this, m_session);
    auto *page = new QVBoxLayout(this);
    auto *caption = new QLabel(
        u"                                      İSKONTO UYGULAMA  /  FATURALAMA  EKRANI"_s, this);
    caption->setStyleSheet(u"background:#000080;color:white;font-weight:bold;"_s);
    page->addWidget(caption);

    auto *top = new QGridLayout;
    Option9 = named(new QRadioButton(u"Satışlar"_s, this), u"Option9"_s);
    Option10 = named(new QRadioButton(u"Alışlar"_s, this), u"Option10"_s);
    Option9->setChecked(true);
    DTPicker1 = named(new DateBox(this), u"DTPicker1"_s);
    DTPicker2 = named(new DateBox(this), u"DTPicker2"_s);
    Label16 = new QLabel(u"Satış Tutarı"_s, this);
    Text16 = box(this, u"Text16"_s, true);
    Text17 = box(this, u"Text17"_s);
    Text17->setAccessibleName(u"İskonto Oranı"_s);
    holdToAmountRule(Text17);
    Text1 = box(this, u"Text1"_s);
    Text1->setAccessibleName(u"İskonto"_s);
    holdToAmountRule(Text1, m_session.amountDecimals);
    top->addWidget(Option9, 0, 0);
    top->addWidget(Option10, 0, 1);
    top->addWidget(new QLabel(u"İlk Tarih"_s, this), 1, 0);
    top->addWidget(DTPicker1, 1, 1);
    top->addWidget(new QLabel(u"Son Tarih"_s, this), 1, 2);
    top->addWidget(DTPicker2, 1, 3);
    top->addWidget(Label16, 2, 0);
    top->addWidget(Text16, 2, 1);
    top->addWidget(new QLabel(u"İskonto Oranı           %"_s, this), 3, 0);
    top->addWidget(Text17, 3, 1);
    top->addWidget(new QLabel(u"TL"_s, this), 3, 2);
    top->addWidget(Text1, 3, 3);
    Text19 = box(this, u"Text19"_s, true);
    Text18 = box(this, u"Text18"_s, true);
    top->addWidget(new QLabel(u"İskonto"_s, this), 4, 0);
    top->addWidget(Text19, 4, 1);
    top->addWidget(new QLabel(u"İskontolu Tutar"_s, this), 5, 0);
    top->addWidget(Text18, 5, 1);
    page->addLayout(top);

    page->addWidget(new QLabel(u"ÜRÜN İSKONTOLARI"_s, this));
    MSFlexGrid3 = named(new Grid(this), u"MSFlexGrid3"_s);
    MSFlexGrid3->setColumns({GridColumn(u"Ürün"_s, 1800), GridColumn(u"İsk%"_s, 500),
                             GridColumn(u"Satış"_s, 1400), GridColumn(QString(), 0),
                             GridColumn(u"İsk TL"_s, 600)});
    MSFlexGrid3->setMaximumHeight(120);
    page->addWidget(MSFlexGrid3);

    auto *buttons = new QHBoxLayout;
    b17 = named(new QPushButton(u"İSKONTO UYGULA"_s, this), u"b17"_s);
    FTR_GO = named(new QPushButton(u"FATURALA"_s, this), u"FTR_GO"_s);
    b16 = named(new QPushButton(u"KAPAT"_s, this), u"b16"_s);
    buttons->addWidget(b17);
    buttons->addWidget(FTR_GO);
    buttons->addStretch();
    buttons->addWidget(b16);
    page->addLayout(buttons);

    Frame10 = named(new QFrame(this), u"Frame10"_s);
    Frame10->setFrameShape(QFrame::Box);
    auto *f = new QGridLayout(Frame10);
    maskedbox3 = named(new DateBox(Frame10), u"maskedbox3"_s);
    Text10 = box(Frame10, u"Text10"_s);
    Text10->setAccessibleName(u"Vade"_s);
    holdToAmountRule(Text10, 0);
    Text35 = box(Frame10, u"Text35"_s, true);
    Text35->setText(u"VADELİ"_s);
    Text35->setFocusPolicy(Qt::NoFocus);
    DTPicker5 = named(new DateBox(Frame10), u"DTPicker5"_s);
    Text27 = box(Frame10, u"Text27"_s);
    Text27->setMaxLength(5);
    Text24 = box(Frame10, u"Text24"_s);
    TMM = named(new QPushButton(u"..."_s, Frame10), u"TMM"_s);
    TMM->setFocusPolicy(Qt::NoFocus);
    TMM->setFixedWidth(32);
    Text10->setMaximumWidth(60);
    Check3 = named(new QCheckBox(u"Otomatik Kdv Ekle (Kdv=0 olanlar)"_s, Frame10), u"Check3"_s);
    Check4 = named(new QCheckBox(u"Otomatik Mal/Hizmet Gruplandır "_s, Frame10), u"Check4"_s);
    f->addWidget(new QLabel(u"Tarih"_s, Frame10), 0, 0);
    f->addWidget(maskedbox3, 0, 1);
    f->addWidget(new QLabel(u"Seri"_s, Frame10), 1, 0);
    f->addWidget(Text27, 1, 1);
    f->addWidget(new QLabel(u"Fatura No"_s, Frame10), 2, 0);
    f->addWidget(Text24, 2, 1);
    f->addWidget(TMM, 2, 2, Qt::AlignLeft);
    f->addWidget(new QLabel(u"Ödeme Şekli"_s, Frame10), 3, 0);
    f->addWidget(Text35, 3, 1);
    f->addWidget(new QLabel(u"Vade Tarihi"_s, Frame10), 4, 0);
    f->addWidget(DTPicker5, 4, 1);
    f->addWidget(Text10, 4, 2, Qt::AlignLeft);
    f->setColumnStretch(3, 1);
    f->addWidget(Check3, 5, 0, 1, 3);
    f->addWidget(Check4, 6, 0, 1, 3);
    page->addWidget(Frame10);
    Frame10->hide();

    for (QRadioButton *o : {Option9, Option10})
        connect(o, &QRadioButton::clicked, this, [this] {
            Label16->setText(mode() == DocumentMode::Sales ? u"Satış Tutarı"_s : u"Alış Tutarı"_s);
            ComputeDiscountBase();
        });
    for (DateBox *d : {DTPicker1, DTPicker2})
        connect(d, &DateBox::dateChanged, this, [this] { ComputeDiscountBase(); });
    connect(maskedbox3, &DateBox::dateChanged, this, [this] { dueFromTerm(); });
    connect(Text10, &QLineEdit::textEdited, this, [this] { dueFromTerm(); });
    connect(Text17, &QLineEdit::textEdited, this, [this] { rateEdited(); });
    connect(Text1, &QLineEdit::textEdited, this, [this] { amountEdited(); });
    for (QCheckBox *c : {Check3, Check4})
        connect(c, &QCheckBox::clicked, maskedbox3, [this] { maskedbox3->setFocus(); });
    connect(b17, &QPushButton::clicked, this, &BatchInvoicePanel::PostAccountDiscount);
    connect(FTR_GO, &QPushButton::clicked, this, &BatchInvoicePanel::OpenInvoiceFields);
    connect(TMM, &QPushButton::clicked, this, &BatchInvoicePanel::ProposeNextNumber);
    connect(b16, &QPushButton::clicked, this, [this] { closeScreenLater(this); });
    bindKeys();
}

void BatchInvoicePanel::bindKeys()
{
    m_keys->add({maskedbox3}, {Qt::Key_Return}, [this] {
        dueFromTerm();
        Text27->setFocus();
    });
    m_keys->add({Text27}, {Qt::Key_Return}, [this] {
        if (!Text27->text().isEmpty())
            Text24->setFocus();
    });
    m_keys->add({Text24}, {Qt::Key_Return}, [this] {
        if (!Text24->text().isEmpty())
            DTPicker5->setFocus();
    });
    m_keys->add({DTPicker5, Text10}, {Qt::Key_Return}, [this] { IssueBatchInvoices(); });
    m_keys->add({Option9, Option10, DTPicker1, DTPicker2, Text17, Text1, MSFlexGrid3, maskedbox3, Text27,
                 Text24, DTPicker5, Text10, Check3, Check4},
                {Qt::Key_Escape}, [this] { closeScreenLater(this); });
}

DocumentMode BatchInvoicePanel::mode() const
{
    return Option10->isChecked() ? DocumentMode::Purchase : DocumentMode::Sales;
}

void BatchInvoicePanel::applyArguments(const ScreenArgs &arguments)
{
    const BatchPanelRequest *r = requestOf<BatchPanelRequest>(arguments);
    if (!r)
        return;
    m_request = *r;
    for (QLineEdit *b : {Text16, Text17, Text1, Text19, Text18, Text27, Text24})
        b->clear();
    const QDate day = today();
    DTPicker1->setDate(QDate(day.year(), 1, 1));
    DTPicker2->setDate(day);

    const BatchPanelStart start = readBatchPanelStart(m_session, r->accountCode);
    if (!start.ok())
        say(u"Hesap Bilgileri Okunamadı!\n"_s + start.error, Icon::Critical, u"Uyarı"_s);
    if (start.generalRate > Money())
        Text17->setText(start.generalRate.toPlainString());
    Text10->setText(QString::number(start.termDays));
    m_items = start.items;
    QList<GridRow> lines;
    for (const ItemDiscount &d : std::as_const(m_items))
        lines << GridRow {d.name, d.rate.toPlainString(), QString(), d.code, d.perUnit.toPlainString()};
    MSFlexGrid3->setRows(std::move(lines));

    const bool marked = r->marked;
    if (marked)
        (r->markedKind == u"Alış" ? Option10 : Option9)->setChecked(true);
    Label16->setText(mode() == DocumentMode::Sales ? u"Satış Tutarı"_s : u"Alış Tutarı"_s);
    for (QWidget *w : std::initializer_list<QWidget *> {DTPicker1, DTPicker2, Option9, Option10})
        w->setEnabled(!marked);
    Text17->setReadOnly(marked);
    Frame10->setVisible(marked);
    if (marked) {
        maskedbox3->setDate(day);
        dueFromTerm();
    }
    ComputeDiscountBase();
    if (mode() == DocumentMode::Sales) {
        Text27->setText(start.series);
        Text24->setText(QString::number(start.number));
    }
    (marked ? static_cast<QWidget *>(maskedbox3) : DTPicker1)->setFocus();
}

void BatchInvoicePanel::ComputeDiscountBase()
{
    DiscountBaseInput in;
    in.shared = m_session.sharedConnection;
    in.accountCode = m_request.accountCode;
    in.mode = mode();
    in.from = DTPicker1->date();
    in.to = DTPicker2->date();
    in.items = m_items;
    if (m_request.marked)
        in.markedTotal = m_request.markedTotal;
    in.firmBranch = m_session.firmBranch;
    in.amountDecimals = m_session.amountDecimals;
    const DiscountBase base = invoices::ComputeDiscountBase(in);
    if (!base.ok()) {
        say(u"Tutarlar Okunamadı!\n"_s + base.error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    const int decimals = m_session.amountDecimals;
    Text16->setText(base.base.format(decimals));
    for (int i = 0; i < base.itemAmounts.size() && i + 1 < MSFlexGrid3->rows(); ++i)
        MSFlexGrid3->setText(i + 1, 2, base.itemAmounts[i].format(decimals));
    if (base.discount) {
        Text1->setText(base.discount->format(decimals));
        amountEdited();
    }
}

void BatchInvoicePanel::rateEdited()
{
    const DiscountFigures f
        = DiscountFigures::ofRate(ToMoney(Text16->text()), typedAmount(Text17), m_session.amountDecimals);
    if (f.rateReset)
        Text17->setText(u"0"_s);
    showFigures(f);
    Text1->setText(Text19->text());
}

void BatchInvoicePanel::amountEdited()
{
    const Money total = ToMoney(Text16->text());
    const DiscountFigures f = DiscountFigures::ofAmount(total, typedAmount(Text1), m_session.amountDecimals);
    if (f.amountReset)
        Text1->setText(u"0"_s);
    showFigures(f);
    Text17->setText(total > Money() ? f.rate.format(4) : u"0"_s);
}

void BatchInvoicePanel::showFigures(const DiscountFigures &f)
{
    Text18->setText(f.after.format(m_session.amountDecimals));
    Text19->setText(f.discount.format(m_session.amountDecimals));
}

void BatchInvoicePanel::PostAccountDiscount()
{
    if (!amountsReadable(this))
        return;
    AccountDiscountPost post;
    post.accountCode = m_request.accountCode;
    post.accountTitle = m_request.accountTitle;
    post.contactName = m_request.accountName;
    post.currency = m_request.currency;
    post.from = DTPicker1->date();
    post.to = DTPicker2->date();
    post.rateText = typedAmountText(Text17);
    post.discount = ToMoney(Text19->text());
    if (!m_items.isEmpty())
        post.firstLinePerUnit = MSFlexGrid3->text(1, 4);
    const postings::PostingOutcome out
        = ::zepo::PostAccountDiscount(m_session, post, [](const QString &question) {
              return askYes(question, Answer::No, Icon::Warning, u"Uyarı"_s);
          });
    switch (out.kind) {
    case postings::PostingOutcome::Kind::Refused:
        if (!out.message.isEmpty())
            say(out.message, out.icon, out.title);
        return;
    case postings::PostingOutcome::Kind::Failed:
        say(u"Kayıt Yapılamadı!\n"_s + out.message, Icon::Critical, u"Uyarı"_s);
        return;
    case postings::PostingOutcome::Kind::Booked:
        // The statement shows the discount by the posting's event.
        closeScreenLater(this);
        return;
    }
}

void BatchInvoicePanel::dueFromTerm()
{
    DTPicker5->setDate(maskedbox3->date().addDays(typedAmount(Text10).wholePart()));
}

void BatchInvoicePanel::OpenInvoiceFields()
{
    if (ToMoney(Text16->text()).isZero()) {
        say(batchNothingMessage(), Icon::Critical, u"Uyarı"_s);
        return;
    }
    Frame10->show();
    maskedbox3->setDate(today());
    dueFromTerm();
    maskedbox3->setFocus();
}

void BatchInvoicePanel::ProposeNextNumber()
{
    QString error;
    const qint64 next = invoices::TMM(m_session.firmConnection, Text27->text(), &error);
    if (!error.isEmpty()) {
        say(u"Fatura Numarası Okunamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    Text24->setText(QString::number(next));
    Text24->setFocus();
}

void BatchInvoicePanel::IssueBatchInvoices()
{
    BatchInvoiceRequest r;
    r.terms = {mode(), maskedbox3->date(), DTPicker5->date(), Text27->text(), Text24->text()};
    r.selection = m_request.marked ? BatchSelection::Marked : BatchSelection::DateRange;
    r.from = DTPicker1->date();
    r.to = DTPicker2->date();
    for (const BatchPanelRequest::Row &row : std::as_const(m_request.markedRows))
        r.marked << MarkedSlipRow {row.description, row.code, row.nevi2};
    r.accountCode = m_request.accountCode;
    r.accountTitle = m_request.accountTitle;
    r.accountPhone = m_request.accountPhone;
    r.debitShown = m_request.debitShown;
    r.addVat = Check3->isChecked();
    r.merge = Check4->isChecked();
    r.discountText = Text1->text();
    r.discountRate = Text17->text();
    const BatchInvoiceResult out = invoices::IssueBatchInvoices(m_session, r, [](const QString &question) {
        return askYes(question, Answer::No, Icon::Warning, u"Uyarı"_s);
    });
    using Kind = BatchInvoiceResult::Kind;
    switch (out.kind) {
    case Kind::Quiet:
    case Kind::Declined:
        return;
    case Kind::SeriesBox:
        Text27->setFocus();
        return;
    case Kind::NumberBox:
        Text24->setFocus();
        return;
    case Kind::Refused:
    case Kind::Nothing:
        say(out.message, Icon::Critical, out.title);
        return;
    case Kind::Failed:
        say(u"Fatura Kaydedilemedi!\n"_s + out.message, Icon::Critical, u"Uyarı"_s);
        return;
    case Kind::Issued:
        // The statement shows the invoiced slips by the posting's event.
        closeScreenLater(this);
        return;
    }
}

} // namespace zepo::invoices
