#include "orders/dispatch/Form63.h"

#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/posting_no.h"
#include "core/services.h"
#include "invoices/requests.h"
#include "orders/dispatch/dispatch_prints.h"
#include "orders/dispatch/dispatch_save.h"
#include "orders/order/order_loading.h"
#include "orders/posting/conversions.h"
#include "stock/requests.h"
#include "ui/date_box.h"
#include "ui/form_rows.h"
#include "ui/line_grid.h"
#include "ui/money_box.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::orders {

NamedHooks<void(Form63 &screen)> &dispatchHooks()
{
    static NamedHooks<void(Form63 &)> hooks;
    return hooks;
}

Form63::Form63(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form63"_s);
    setWindowTitle(u" SEVK İRSALİYE"_s);
    build();
    bindKeys();
    m_movesStock = DispatchMovesStock(m_session.firmConnection);
    ClearDispatchScreen();
    showKind();
}

void Form63::build()
{
    const Controls c(this);
    Label21 = c.boldCaption(u"İRSALİYE(ALIŞ)"_s, u"Label21"_s);
    Label25 = c.boldCaption({}, u"Label25"_s);
    Label25->hide();
    Text1 = c.edit(u"Text1"_s);
    Text2 = c.edit(u"Text2"_s);
    Text4 = c.edit(u"Text4"_s);
    Text5 = c.edit(u"Text5"_s);
    Text10 = c.edit(u"Text10"_s);
    Text11 = c.edit(u"Text11"_s);
    MaskEdBox1 = c.date(u"MaskEdBox1"_s);
    MaskEdBox4 = c.edit(u"MaskEdBox4"_s);
    MaskEdBox4->setInputMask(u"99:99"_s);
    MaskEdBox4->setFocusPolicy(Qt::ClickFocus);
    MaskEdBox2 = c.date(u"MaskEdBox2"_s);
    Text6 = c.edit(u"Text6"_s);
    Text7 = c.edit(u"Text7"_s);
    Text8 = c.edit(u"Text8"_s);
    QGridLayout *header
        = formRows(this,
                   {
                       {{u"Cari Kod"_s, Text1}, {u"Irs.Tarihi"_s, inOne(this, {MaskEdBox1, MaskEdBox4})}},
                       {{u"Cari Ünvan"_s, Text2}, {u"Ft.Tarihi"_s, MaskEdBox2}},
                       {{u"Adres"_s, Text4}, {u"Ft.Seri No"_s, inOne(this, {Text6, Text7})}},
                       {{u"Şehir"_s, Text5}, {u"Irs.No"_s, Text8}},
                       {{u"V.d"_s, Text10}, {u"Vkn"_s, Text11}},
                   });

    QList<QPushButton *> tools;
    for (const auto &[name, text, word] : std::initializer_list<std::tuple<QString, QString, QString>> {
             {u"s2"_s, u"ARA"_s, u"ara"_s},
             {u"b9"_s, u"YENİ KAYIT"_s, u"yeni"_s},
             {u"b7"_s, u"DÜZELT"_s, u"duzelt"_s},
             {u"b4"_s, u"SATIR SİL"_s, u"sil"_s},
             {u"b10"_s, u"İRSALİYE İPTALİ"_s, u"iptal"_s},
             {u"s3"_s, u"KAYDET"_s, u"kayit"_s},
             {u"b6"_s, u"YAZDIR"_s, u"yaz"_s},
             {u"b1"_s, u"ÇIKIŞ"_s, u"cik"_s}}) {
        QPushButton *b = named(new QPushButton(text, this), name);
        b->setToolTip(text);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, word] { RunDispatchCommand(word); });
        tools << b;
    }
    QPushButton *FTR = named(new QPushButton(u"FATURAYA GÖNDER"_s, this), u"FTR"_s);
    FTR->setToolTip(u"FATURAYA GÖNDER"_s);
    FTR->setFocusPolicy(Qt::NoFocus);
    connect(FTR, &QPushButton::clicked, this, [this] { pressConvert(); });
    tools << FTR;

    MSFlexGrid1 = named(
        new LineGrid(this, LineAmountIs::Gross, {m_session.amountDecimals, 4, m_session.amountDecimals}),
        u"MSFlexGrid1"_s);
    MSFlexGrid1->setHeading(LineGrid::Code, u"St Kodu"_s);
    MSFlexGrid1->setHeading(LineGrid::Name, u"Stok İsmi"_s);
    connect(MSFlexGrid1, &LineGrid::totalsChanged, this, &Form63::showTotals);
    connect(MSFlexGrid1, &LineGrid::codeEntered, this, [this](int row, const QString &code) {
        if (m_mode != Mode::View && !code.trimmed().isEmpty() && row == MSFlexGrid1->row())
            FillDispatchStockLine(code);
    });
    MSFlexGrid1->installEventFilter(this);
    Text3 = c.edit(u"Text3"_s);
    Text3->hide();

    Text21 = c.readOnly(u"Text21"_s);
    Text18 = c.readOnly(u"Text18"_s);
    Text28 = c.readOnly(u"Text28"_s);
    Text19 = c.readOnly(u"Text19"_s);
    Text20 = c.readOnly(u"Text20"_s);
    Text27 = c.readOnly(u"Text27"_s);
    Text13 = c.readOnly(u"Text13"_s);
    Text14 = c.readOnly(u"Text14"_s);
    Text15 = c.readOnly(u"Text15"_s);
    Text16 = c.readOnly(u"Text16"_s);
    Text17 = c.readOnly(u"Text17"_s);
    Label22 = c.caption(u"TESLİM ALAN"_s, u"Label22"_s);
    auto *bottom = new QGridLayout;
    const QList<std::pair<QString, QWidget *>> left {{u"Plaka"_s, Text21},
                                                     {u"Nakliye"_s, Text18},
                                                     {u"Nak.Kdv"_s, inOne(this, {Text28, Text19})},
                                                     {u"Toplam"_s, Text20}};
    const QList<std::pair<QString, QWidget *>> right {{u"Toplam"_s, Text13},
                                                      {u"İskonto"_s, Text14},
                                                      {u"Ara Toplam"_s, Text15},
                                                      {u"Kdv"_s, Text16},
                                                      {u"Genel Toplam"_s, Text17}};
    for (int i = 0; i < left.size(); ++i) {
        bottom->addWidget(c.caption(left[i].first), i, 0);
        bottom->addWidget(left[i].second, i, 1);
    }
    bottom->addWidget(Label22, int(left.size()), 0);
    bottom->addWidget(Text27, int(left.size()), 1);
    for (int i = 0; i < right.size(); ++i) {
        bottom->addWidget(c.caption(right[i].first), i, 2);
        bottom->addWidget(right[i].second, i, 3);
    }

    Frame2 = c.panel(u"Frame2"_s);
    Text29 = c.edit(u"Text29"_s, Frame2);
    Text36 = named(new MoneyBox(Frame2, m_session.amountDecimals), u"Text36"_s);
    Text35 = c.edit(u"Text35"_s, Frame2);
    holdToAmountRule(Text35);
    Text42 = named(new MoneyBox(Frame2, m_session.amountDecimals), u"Text42"_s);
    Text32 = c.edit(u"Text32"_s, Frame2);
    Frame2->setLayout(formRows(Frame2,
                               {{{u"Plaka"_s, Text29}, {u"Nakliye Tutarı"_s, Text36}, {u"Kdv"_s, Text35}},
                                {{u"Toplam"_s, Text42}, {u"Teslim Alan"_s, Text32}}}));
    Frame2->hide();

    Frame3 = c.panel(u"Frame3"_s);
    Text47 = c.readOnly(u"Text47"_s, Frame3);
    Text47->setFocusPolicy(Qt::StrongFocus);
    Text48 = named(new MoneyBox(Frame3, m_session.amountDecimals), u"Text48"_s);
    MaskEdBox3 = c.date(u"MaskEdBox3"_s, Frame3);
    Frame5 = named(new QWidget(Frame3), u"Frame5"_s);
    Command8 = c.flowButton(u"Command8"_s, u"NAKİT"_s, Frame5);
    Command9 = c.flowButton(u"Command9"_s, u"VADELİ"_s, Frame5);
    buttonRow(Frame5, {Command8, Command9});
    auto *payment = new QVBoxLayout(Frame3);
    payment->addLayout(
        formRows(Frame3, {{{u"Ödeme Şekli"_s, Text47}, {u"Ödenen"_s, Text48}, {u"Vadesi"_s, MaskEdBox3}}}));
    payment->addWidget(Frame5);
    connect(Command8, &QPushButton::clicked, this, [this] { enterPaymentKind(true); });
    connect(Command9, &QPushButton::clicked, this, [this] { enterPaymentKind(false); });
    Frame5->hide();
    Frame3->hide();
    Text47->installEventFilter(this);

    auto *top = new QHBoxLayout;
    top->addWidget(Label21);
    top->addWidget(Label25);
    top->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttonRow(nullptr, tools));
    layout->addLayout(header);
    layout->addWidget(MSFlexGrid1, 1);
    layout->addWidget(Text3);
    layout->addWidget(Frame2);
    layout->addWidget(Frame3);
    layout->addLayout(bottom);
    for (QWidget *box : {Text1, Text2, Text4, Text5, Text10, Text11, Text6, Text7, Text8})
        colourTextOnFocus(box);
    for (QWidget *box :
         {static_cast<QWidget *>(Text29), static_cast<QWidget *>(Text36), static_cast<QWidget *>(Text35),
          static_cast<QWidget *>(Text42), static_cast<QWidget *>(Text32)})
        box->setStyleSheet(u"QLineEdit:focus { background: rgb(255, 0, 0); }"_s);
}

void Form63::bindKeys()
{
    const QList<QWidget *> clearing {Text1, Text2, Text4, Text5, Text10, Text11, Text6, Text7, Text8};
    m_keys.addPassing(clearing, {Qt::Key_Delete}, [this] {
        if (m_mode != Mode::View)
            return false;
        ClearDispatchScreen();
        return true;
    });
    QList<QWidget *> closing = clearing;
    closing << MaskEdBox1 << MaskEdBox2 << Text29 << Text36 << Text35 << Text42 << Text32;
    m_keys.add(closing, {Qt::Key_Escape}, [this] { close(); });
    m_keys.add({Text1, MaskEdBox1, MaskEdBox2, Text6, Text7, Text8, MSFlexGrid1}, {Qt::Key_F5},
               [this] { StartNewDispatchNote(); });
    m_keys.add({Text1}, {Qt::Key_Return}, [this] { lookUpAccount(); });
    m_keys.add({Text1}, {Qt::Key_F4}, [this] { openAccountList(false); });
    m_keys.add({Text2}, {Qt::Key_F4}, [this] { openAccountList(true); });
    m_keys.add({Text6, Text7}, {Qt::Key_F4}, [this] { showList(); });
    m_keys.setEnterChain({Text2, Text4, Text5, Text10, Text11});
    m_keys.add({Text11}, {Qt::Key_Return}, [this] {
        MaskEdBox2->setDate(today());
        MaskEdBox1->setDate(today());
        MaskEdBox1->setFocus();
    });
    m_keys.add({MaskEdBox1}, {Qt::Key_Return}, [this] {
        if (MaskEdBox1->isAcceptable() && MaskEdBox1->date().isValid())
            MaskEdBox2->setFocus();
    });
    m_keys.add({MaskEdBox2}, {Qt::Key_Return}, [this] {
        if (MaskEdBox2->isAcceptable() && MaskEdBox2->date().isValid())
            Text6->setFocus();
    });
    m_keys.add({Text6}, {Qt::Key_Return}, [this] { Text7->setFocus(); });
    m_keys.add({Text7}, {Qt::Key_Return}, [this] { enterNumber(); });
    m_keys.add({Text8}, {Qt::Key_Return}, [this] {
        if (ToMoney(Text7->text()).isZero() && Text7->text().trimmed() != u"0")
            return;
        if (m_mode == Mode::New) {
            MSFlexGrid1->setLines({LineGrid::Line {}});
            m_notes = {QString()};
        }
        MSFlexGrid1->setFocus();
        MSFlexGrid1->setRow(1);
        MSFlexGrid1->setCol(LineGrid::Code);
    });

    // The grid's own keys; Page Up opens the transport panel on its release (eventFilter).
    m_keys.add({MSFlexGrid1}, {Qt::Key_Escape}, [this] { close(); });
    m_keys.add({MSFlexGrid1}, {Qt::Key_F2}, [this] { openLineNote(); });
    m_keys.add({MSFlexGrid1}, {Qt::Key_F4}, [this] {
        if (m_mode == Mode::View) {
            showList();
            return;
        }
        ScreenRegistry::instance().show(u"Form187"_s, {}, replyTo<QString>(this, [this](const QString &code) {
                                            FillDispatchStockLine(code);
                                        }));
    });
    m_keys.add({MSFlexGrid1}, {Qt::Key_F6}, [this] {
        if (m_mode == Mode::View)
            EnterDispatchEditMode();
    });
    m_keys.add({MSFlexGrid1}, {Qt::Key_F7}, [this] { DeleteDispatchLine(); });
    m_keys.add({MSFlexGrid1}, {Qt::Key_F8}, [this] { CancelDispatchNote(); });
    m_keys.add({MSFlexGrid1}, {Qt::Key_F9}, [this] { RunDispatchCommand(u"yaz"_s); });
    m_keys.add({MSFlexGrid1}, {Qt::Key_PageUp}, [] {});
    m_keys.addPassing({MSFlexGrid1}, {Qt::Key_Return}, [this] {
        m_callerTag.clear();
        return false;
    });
    m_keys.add({Text3}, {Qt::Key_PageUp}, [this] { closeLineNote(true); });
    m_keys.add({Text3}, {Qt::Key_Escape}, [this] { closeLineNote(false); });

    m_keys.add({Text29}, {Qt::Key_Return}, [this] { Text36->setFocus(); });
    m_keys.add({Text36}, {Qt::Key_Return}, [this] {
        if (!Text36->isReadable())
            Text36->setValue({});
        Text35->setFocus();
    });
    m_keys.add({Text35}, {Qt::Key_Return}, [this] { enterTransportRate(); });
    m_keys.add({Text42}, {Qt::Key_Return}, [this] {
        if (!Text42->isReadable())
            Text42->setValue({});
        Text32->setFocus();
    });
    m_keys.add({Text32}, {Qt::Key_Return}, [this] { saveFromPanel(); });

    buttonKeys(m_keys, {Command8, Command9});
    m_keys.add({Text48}, {Qt::Key_Return}, [this] { MaskEdBox3->setFocus(); });
    m_keys.add({MaskEdBox3}, {Qt::Key_Return}, [this] { pressConvert(); });
}

bool Form63::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MSFlexGrid1 && event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_PageUp && !key->isAutoRepeat() && m_callerTag != u"7") {
            OpenTransportPanel();
            return true;
        }
    }
    if (watched == Text47 && event->type() == QEvent::FocusIn) {
        Frame5->show();
        Command8->setFocus();
    }
    return QWidget::eventFilter(watched, event);
}

void Form63::closeEvent(QCloseEvent *event)
{
    if (m_mode != Mode::View
        && !askYes(u"KAYDETMEDEN ÇIKMAK İSTİYOR MUSUNUZ ?"_s, Answer::No, Icon::Warning, u"UYARI"_s)) {
        event->ignore();
        MSFlexGrid1->setFocus();
        return;
    }
    QWidget::closeEvent(event);
}

void Form63::applyArguments(const ScreenArgs &arguments)
{
    if (const DocumentPreset *preset = requestOf<DocumentPreset>(arguments);
        preset && !preset->caption.isEmpty())
        Label21->setText(preset->caption);
    showKind();
}

DispatchKind Form63::kind() const
{
    return Label21->text().startsWith(u'S') ? DispatchKind::Sales : DispatchKind::Purchase;
}

void Form63::showKind()
{
    Label22->setText(kind() == DispatchKind::Purchase ? u"TESLİM ALAN"_s : u"TESLİM EDEN"_s);
}

void Form63::setMode(Mode mode)
{
    m_mode = mode;
    Label25->setVisible(mode != Mode::View);
    Label25->setText(mode == Mode::New        ? u"YENİ KAYIT"_s
                         : mode == Mode::Edit ? u"DÜZELTME BÖLÜMÜ"_s
                                              : QString());
    MSFlexGrid1->setEditable(mode != Mode::View);
}

DispatchNote Form63::shownNote() const
{
    DispatchNote n;
    DispatchHeader &h = n.header;
    h.kind = kind();
    h.accountCode = Text1->text().trimmed();
    h.title = Text2->text().trimmed();
    h.address = Text4->text();
    h.city = Text5->text();
    h.taxOffice = Text10->text();
    h.taxNumber = Text11->text();
    h.date = MaskEdBox1->date();
    h.time = QTime::fromString(MaskEdBox4->text(), u"hh:mm"_s);
    h.invoiceDate = MaskEdBox2->date();
    h.series = Text6->text();
    h.invoiceNumber = Text7->text();
    h.dispatchNumber = Text8->text();
    DispatchTransport &t = n.transport;
    t.plate = Text29->text();
    t.amount = Text36->value();
    t.vatRate = typedAmount(Text35);
    t.total = Text42->value();
    t.receiver = Text32->text();
    for (int row = 1; row < MSFlexGrid1->rows(); ++row) {
        const DocumentLine v = MSFlexGrid1->line(row);
        DispatchLine l;
        l.code = MSFlexGrid1->text(row, LineGrid::Code).trimmed();
        l.name = MSFlexGrid1->text(row, LineGrid::Name);
        l.unit = MSFlexGrid1->text(row, LineGrid::Unit);
        l.quantity = v.quantity;
        l.price = v.price;
        l.discount = v.discountPercent;
        l.vat = v.vatPercent;
        l.note = m_notes.value(row - 1);
        n.lines << l;
    }
    RecalcDispatchLine(n);
    return n;
}

void Form63::showTotals()
{
    const DispatchTotals t = shownNote().totals;
    const int places = m_session.amountDecimals;
    Text13->setText(t.gross.format(places));
    Text14->setText(t.discount.format(places));
    Text15->setText(t.net.format(places));
    Text16->setText(t.vat.format(places));
    Text17->setText(t.grandTotal.format(places));
}

void Form63::FillDispatchAccount(const QString &code)
{
    const std::optional<OrderAccount> a = FillOrderAccount(m_session.sharedConnection, code);
    if (!a)
        return;
    Text1->setText(a->code);
    Text2->setText(a->title);
    Text4->setText(a->address);
    Text5->setText(a->city);
    Text10->setText(a->taxOffice);
    Text11->setText(a->taxNumber);
    handoffs().accountBalance = a->balance;
    handoffs().accountRiskLimit = a->riskLimit;
    if (m_mode != Mode::Edit) {
        MaskEdBox1->setDate(today());
        MaskEdBox2->setDate(today());
    }
    MaskEdBox1->setFocus();
}

void Form63::lookUpAccount()
{
    if (Text1->text().isEmpty()) {
        Text2->setFocus();
        return;
    }
    FillDispatchAccount(Text1->text());
}

void Form63::openAccountList(bool byTitle)
{
    // The list searches by code or by title from what was typed.
    Handoffs &h = handoffs();
    h.callerTag = byTitle ? u"FR"_s : u"KD"_s;
    h.pickedAccountCode = byTitle ? Text2->text() : Text1->text();
    ScreenRegistry::instance().show(
        u"Form185"_s, {}, replyTo<QString>(this, [this](const QString &code) { FillDispatchAccount(code); }));
}

void Form63::enterNumber()
{
    bool numeric = false;
    Text7->text().toLongLong(&numeric);
    if (!numeric)
        return;
    // A sales note's series and number stand on one note only.
    if (kind() == DispatchKind::Sales && m_mode != Mode::Edit
        && DispatchNumberTaken(m_session.firmConnection, Text6->text(), Text7->text()))
        return;
    Text8->setFocus();
}

void Form63::LoadDispatchNote(qint64 key)
{
    const std::optional<DispatchNote> stored = orders::LoadDispatchNote(m_session.firmConnection, key);
    QList<LineGrid::Line> lines;
    m_notes.clear();
    if (stored) {
        const DispatchHeader &h = stored->header;
        const DispatchTransport &t = stored->transport;
        const int places = m_session.amountDecimals;
        Text1->setText(h.accountCode);
        Text2->setText(h.title);
        Text4->setText(h.address);
        Text5->setText(h.city);
        Text10->setText(h.taxOffice);
        Text11->setText(h.taxNumber);
        MaskEdBox1->setDate(h.date);
        MaskEdBox4->setText(h.time.toString(u"hh:mm"_s));
        MaskEdBox2->setDate(h.invoiceDate);
        Text6->setText(h.series);
        Text7->setText(h.invoiceNumber);
        Text8->setText(h.dispatchNumber);
        Text21->setText(t.plate);
        Text18->setText(t.amount.format(places));
        Text28->setText(t.vatRate.format(places));
        Text19->setText((t.amount * t.vatRate / Money::fromInt(100)).format(places));
        Text20->setText(t.total.format(places));
        Text27->setText(t.receiver);
        m_loaded = true;
        m_key = key;
        m_loadedTransport = t;
        for (const DispatchLine &l : stored->lines) {
            lines << LineGrid::Line {l.code, l.name, l.unit, {l.quantity, l.price, l.discount, l.vat, {}}};
            m_notes << l.note;
        }
    }
    MSFlexGrid1->setLines(lines);
    if (m_notes.isEmpty())
        m_notes = {QString()};
    showTotals();
    MSFlexGrid1->setFocus();
}

void Form63::StartNewDispatchNote()
{
    if (m_session.firmLocked == 1 || m_mode != Mode::View || m_session.rightInvoices != 1)
        return;
    ClearDispatchScreen();
    setMode(Mode::New);
    const DispatchNumbers next = ProposeDispatchNumbers(m_session.sharedConnection);
    Text6->setText(next.series);
    Text7->setText(next.invoiceNumber);
    Text8->setText(next.dispatchNumber);
}

void Form63::EnterDispatchEditMode()
{
    if (m_session.firmLocked == 1 || !m_loaded || m_mode != Mode::View || m_session.rightEdit != 1)
        return;
    setMode(Mode::Edit);
    if (Text1->text() == u"0")
        Text1->clear();
    // The panel starts from the note's own transport, not from what was typed for another note.
    Text29->setText(m_loadedTransport.plate);
    Text36->setValue(m_loadedTransport.amount);
    Text35->setText(m_loadedTransport.vatRate.format(m_session.amountDecimals));
    Text42->setValue(m_loadedTransport.total);
    Text32->setText(m_loadedTransport.receiver);
    Text1->setFocus();
}

void Form63::ClearDispatchScreen()
{
    if (m_mode != Mode::View)
        return;
    for (QLineEdit *box : {Text1, Text2, Text4, Text5, Text10, Text11, Text6, Text7, Text8, Text18, Text19,
                           Text20, Text13, Text14, Text15, Text16, Text17, Text27, Text21})
        box->clear();
    Text28->setText(u"0"_s);
    MaskEdBox1->setDate({});
    MaskEdBox2->setDate({});
    MaskEdBox4->setText(u"09:00"_s);
    MSFlexGrid1->setLines({LineGrid::Line {}});
    m_notes = {QString()};
    m_key = 0;
    m_loaded = false;
    setMode(Mode::View);
    Text1->setFocus();
}

void Form63::FillDispatchStockLine(const QString &code)
{
    const int row = MSFlexGrid1->row();
    const std::optional<OrderLine> card = OrderStockLine(m_session.firmConnection, code);
    if (!card) {
        if (askYes(u"BU KODLA STOK YOK! TANITMAK İSTER MİSİNİZ ?"_s, Answer::No, Icon::Warning, u"MESAJ"_s)) {
            m_callerTag = u"7"_s;
            ScreenRegistry::instance().show(
                u"Form3"_s, StockCardRequest {{}, u"7"_s},
                replyTo<QString>(this, [this](const QString &picked) { FillDispatchStockLine(picked); }));
            return;
        }
        MSFlexGrid1->setFocus();
        return;
    }
    // The unit and the discount typed on the row stay; quantity 1 at sales price 1.
    DocumentLine values = MSFlexGrid1->line(row);
    values.quantity = Money::fromInt(1);
    values.price = card->price;
    values.vatPercent = card->vat;
    QList<LineGrid::Line> lines;
    for (int r = 1; r < MSFlexGrid1->rows(); ++r)
        lines << LineGrid::Line {MSFlexGrid1->text(r, LineGrid::Code), MSFlexGrid1->text(r, LineGrid::Name),
                                 MSFlexGrid1->text(r, LineGrid::Unit), MSFlexGrid1->line(r)};
    lines[row - 1] = LineGrid::Line {card->code, card->name, MSFlexGrid1->text(row, LineGrid::Unit), values};
    MSFlexGrid1->setLines(lines);
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setCol(LineGrid::Quantity);
    MSFlexGrid1->setFocus();
}

void Form63::DeleteDispatchLine()
{
    if (m_session.firmLocked == 1 || m_mode == Mode::View || MSFlexGrid1->rows() < 3)
        return;
    if (!askYes(u"SEÇİLEN SATIR SİLİNECEKTİR ONAYLIYOR MUSUNUZ ?"_s, Answer::No, Icon::Warning, u"UYARI"_s))
        return;
    const int row = MSFlexGrid1->row();
    if (row - 1 < m_notes.size())
        m_notes.removeAt(row - 1);
    MSFlexGrid1->removeRow(row);
    MSFlexGrid1->setFocus();
    MSFlexGrid1->setRow(1);
}

void Form63::openLineNote()
{
    const int col = MSFlexGrid1->col();
    if (col != LineGrid::Name && col != LineGrid::Quantity)
        return;
    while (m_notes.size() < MSFlexGrid1->rows() - 1)
        m_notes << QString();
    Text3->setText(m_notes.value(MSFlexGrid1->row() - 1));
    Text3->show();
    Text3->setFocus();
}

void Form63::closeLineNote(bool keep)
{
    if (keep) {
        while (m_notes.size() < MSFlexGrid1->rows() - 1)
            m_notes << QString();
        m_notes[MSFlexGrid1->row() - 1] = Text3->text();
    }
    Text3->hide();
    MSFlexGrid1->setFocus();
}

void Form63::OpenTransportPanel()
{
    if (m_mode == Mode::View || !MSFlexGrid1->hasDataRows())
        return;
    if (Text1->text().isEmpty() || Text2->text().isEmpty()) {
        Text1->setFocus();
        return;
    }
    Frame2->show();
    Text29->setFocus();
}

void Form63::enterTransportRate()
{
    if (Text35->text().trimmed().isEmpty())
        Text35->setText(u"0"_s);
    Text42->setValue(TransportTotal(Text36->value(), typedAmount(Text35)));
    Text32->setFocus();
}

void Form63::saveFromPanel()
{
    if (!amountsReadable(Frame2))
        return;
    if (Text1->text().isEmpty()) {
        Text1->setFocus();
        return;
    }
    DispatchSave save;
    save.note = shownNote();
    save.editedKey = m_mode == Mode::Edit ? m_key : 0;
    save.movesStock = m_movesStock;
    const DispatchSaveResult r = SaveDispatchNote(m_session, save);
    if (!r.outcome.message.isEmpty())
        say(r.outcome.message, r.outcome.icon, r.outcome.title.isEmpty() ? u"MESAJ"_s : r.outcome.title);
    if (!r.outcome.booked()) {
        if (r.outcome.focus == DispatchAccountBox)
            Text1->setFocus();
        else if (r.outcome.focus == DispatchDateBox)
            MaskEdBox1->setFocus();
        else if (r.outcome.focus == DispatchNumberBox)
            Text7->setFocus();
        return;
    }
    setMode(Mode::View);
    Frame2->hide();
    LoadDispatchNote(r.key);
}

void Form63::CancelDispatchNote()
{
    if (m_mode == Mode::New || !m_loaded)
        return;
    DispatchCancel c;
    c.key = m_key;
    c.editMode = m_mode == Mode::Edit;
    c.movesStock = m_movesStock;
    const postings::PostingOutcome o = orders::CancelDispatchNote(m_session, c);
    if (!o.message.isEmpty())
        say(o.message, o.icon, o.title.isEmpty() ? u"MESAJ"_s : o.title);
    if (!o.booked() || m_mode == Mode::Edit)
        return;
    ClearDispatchScreen();
}

void Form63::pressConvert()
{
    if (m_session.firmLocked == 1 || !m_loaded || m_mode != Mode::View || !MaskEdBox1->date().isValid()
        || !MaskEdBox2->date().isValid())
        return;
    if (!Frame3->isVisible()) {
        Frame3->show();
        Text47->setFocus();
        return;
    }
    dispatchHooks().run(convertDispatchHook, *this);
}

PanelPayment Form63::paymentPanel() const
{
    return {{}, {}, MaskEdBox2->date(), MaskEdBox3->date(), Text47->text() == u"NAKİT", Text48->value()};
}

void Form63::closePaymentPanel()
{
    Frame3->hide();
    MSFlexGrid1->setFocus();
}

void Form63::enterPaymentKind(bool cash)
{
    Text47->setText(cash ? u"NAKİT"_s : u"VERESİYE"_s);
    Frame5->hide();
    if (cash) {
        Text48->setFocus();
    } else {
        MaskEdBox3->setFocus();
    }
}

void Form63::showList()
{
    // The list answers a note key; "0" is no choice.
    ScreenRegistry::instance().show(u"Form70"_s, DocumentPreset {dispatchKindLetter(kind()), {}},
                                    replyTo<QString>(this, [this](const QString &picked) {
                                        if (const qint64 key = PostingNo::of(ToMoney(picked)).value();
                                            key != 0)
                                            LoadDispatchNote(key);
                                    }));
}

void Form63::RunDispatchCommand(const QString &word)
{
    if (word == u"yeni")
        StartNewDispatchNote();
    else if (word == u"duzelt")
        EnterDispatchEditMode();
    else if (word == u"sil")
        DeleteDispatchLine();
    else if (word == u"iptal")
        CancelDispatchNote();
    else if (word == u"kayit")
        OpenTransportPanel();
    else if (word == u"ara")
        showList();
    else if (word == u"yaz")
        printNote();
    else if (word == u"cik")
        close();
}

void Form63::printNote()
{
    // The transport as the note was stored, whatever the panel holds now.
    DispatchNote note = shownNote();
    note.transport = m_loadedTransport;
    PrintDispatchNote(m_session, note, m_loaded);
}

} // namespace zepo::orders
