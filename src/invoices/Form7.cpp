#include "invoices/Form7.h"

#include "core/attached_files.h"
#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/rates/exchange_rates.h"
#include "core/services.h"
#include "invoices/einvoice/form7_ubl_import.h"
#include "invoices/invoice_frame.h"
#include "invoices/invoice_hooks.h"
#include "invoices/invoice_loading.h"
#include "invoices/invoice_numbering.h"
#include "invoices/requests.h"
#include "shell/requests.h"
#include "ui/date_box.h"
#include "ui/flow_layout.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/money_box.h"
#include "ui/panel_over.h"
#include "ui/screen_activation.h"
#include "ui/screen_style.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::invoices {

namespace {

const QString warningTitle = u"UYARI"_s;
const QString dueCaption = u"Vade :"_s;
// The light green of an image button whose invoice has an image linked.
const QColor imageLinked(192, 255, 192);

// A button that takes no focus, with `text` where it has no picture.
QToolButton *button(QWidget *parent, const QString &name, const QString &icon, const QString &toolTip,
                    const QString &text = {})
{
    QToolButton *b = pictureButton(parent, name, icon, toolTip);
    if (!text.isEmpty() && b->icon().isNull())
        b->setText(text);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

Form7::Form7(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form7"_s);
    setWindowTitle(u"FATURA"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    applyFormBackColor(this, session);
    buildBoxes();
    bindHeader();
    declareKeys();
    readOptions();
    maskedbox3->setDate(today());
    MaskEdBox1->setDate(today());
    Combo2->setCurrentText(u"FATURA1"_s);
    emptyLines();
    new ScreenActivation(this, [this] {
        // Later, once the registry has placed the screen and handed it its request.
        if (m_activated || m_activationPending)
            return;
        m_activationPending = true;
        QTimer::singleShot(0, this, [this] {
            m_activationPending = false;
            activate();
        });
    });
}

void Form7::buildBoxes()
{
    const Controls c(this);
    auto *commands = new FlowLayout;
    struct Command
    {
        const char *name, *icon;
        QString toolTip, word;
    };
    const QList<Command> row {
        {"s1", "iskonto.ico", u"TUTARLI İSKONTO"_s, u"isk"_s},
        {"s2", "liste.ico", u"FATURA LİSTESİ"_s, u"ara"_s},
        {"b9", "yeni.ico", u"YENİ KAYIT"_s, u"yeni"_s},
        {"b7", "duzelt.ico", u"DÜZELT"_s, u"duzelt"_s},
        {"b4", "satirsil.ico", u"SATIR SİL"_s, u"sil"_s},
        {"b10", "sil.ico", u"FATURAYI SİL"_s, u"ipt"_s},
        {"s3", "kaydet.ico", u"KAYDET"_s, u"kayit"_s},
        {"b1", "kapat.ico", {}, u"cik"_s},
    };
    for (const Command &command : row) {
        QToolButton *b = button(this, QString::fromLatin1(command.name), QString::fromLatin1(command.icon),
                                command.toolTip, command.toolTip.isEmpty() ? u"KAPAT"_s : QString());
        connect(b, &QToolButton::clicked, this, [this, word = command.word] { RunInvoiceCommand(word); });
        commands->addWidget(b);
    }
    Label25 = c.boldCaption({}, u"Label25"_s);
    Cmipt = button(this, u"Cmipt"_s, {}, u"İPTAL"_s, u"x"_s);
    keepRoomWhenHidden(Cmipt);
    Label21 = c.boldCaption(u"SATIŞ FATURASI"_s, u"Label21"_s);
    QToolButton *b6 = button(this, u"b6"_s, u"yazdir.ico"_s, u"YAZDIR"_s);
    connect(b6, &QToolButton::clicked, this, [this] { RunInvoiceCommand(u"yaz"_s); });
    commands->addSpacing(12);
    commands->addWidget(Label25);
    commands->addWidget(Cmipt);
    commands->addStretch();
    commands->addWidget(Label21);
    commands->addStretch();
    QToolButton *eInvoices = button(this, u"Efatura"_s, {}, {}, u"E-FATURA / E-ARŞİV"_s);
    connect(eInvoices, &QToolButton::clicked, this, [] { ScreenRegistry::instance().show(u"Form336"_s); });
    commands->addWidget(eInvoices);
    commands->addWidget(b6);
    QToolButton *yzfs = button(this, u"yzfs"_s, {}, u"YAZARKASA FİŞLERİ..."_s, u"YAZARKASA FİŞLERİ..."_s);
    connect(yzfs, &QToolButton::clicked, this, [this] { ShowInvoiceSlips(); });
    commands->addWidget(yzfs);
    QToolButton *excel = button(this, u"excel_buton"_s, {}, u"EXCEL'DEN VERİ AL"_s, u"EXCEL'DEN VERİ AL"_s);
    connect(excel, &QToolButton::clicked, this, [this] { ImportInvoiceLinesFromWorkbook(); });
    commands->addWidget(excel);

    auto *headerRow = new QHBoxLayout;
    headerRow->addWidget(accountBoxes(), 1);
    headerRow->addWidget(documentBoxes(), 1);

    buildLineGrid();
    Label10 = c.caption(u"Satır Sayısı:"_s, u"Label10"_s);
    buildNoteFrame();

    auto *page = new QVBoxLayout(this);
    page->addLayout(commands);
    page->addLayout(headerRow);
    page->addWidget(MSFlexGrid1, 1);
    page->addWidget(totalsPanel());
    // The payment and the slip panels open over the grid; the totals stay in sight.
    new PanelOver(buildPaymentPanel(), MSFlexGrid1);
    new PanelOver(buildSlipPanel(), MSFlexGrid1);
    buildLineFrames();
}

QWidget *Form7::accountBoxes()
{
    const Controls c(this);
    auto *box = new QGroupBox(this);
    Text1 = c.edit(u"Text1"_s, box);
    Comm44 = button(box, u"Comm44"_s, {}, u"CARİ LİSTE"_s, u"..."_s);
    Text2 = c.edit(u"Text2"_s, box);
    Text4 = c.edit(u"Text4"_s, box);
    Text70 = c.edit(u"Text70"_s, box);
    Text5 = c.edit(u"Text5"_s, box);
    Text10 = c.edit(u"Text10"_s, box);
    Text11 = c.edit(u"Text11"_s, box);
    Command199 = button(box, u"Command199"_s, {}, u"VKN E-Fatura Kontrolü Yap"_s, u"c"_s);
    Text57 = named(new QPlainTextEdit(box), u"Text57"_s);
    Text57->setTabChangesFocus(true);
    Text57->setMaximumHeight(60);
    Text29 = c.readOnly(u"Text29"_s, box);
    Text32 = c.readOnly(u"Text32"_s, box);
    Text47 = c.readOnly(u"Text47"_s, box);
    Text18 = c.readOnly(u"Text18"_s, box);
    Text19 = c.readOnly(u"Text19"_s, box);
    Text20 = c.readOnly(u"Text20"_s, box);
    box->setLayout(formRows(box,
                            {{{u"Cari Kodu"_s, inOne(box, {Text1, Comm44})}, {QString(), Text29}},
                             {{u"Ünvanı"_s, Text2, 2}},
                             {{u"Adres"_s, Text4, 2}},
                             {{u"İlçe"_s, Text70}, {u"Şehir"_s, Text5}},
                             {{u"V.Dai:"_s, Text10}, {u"VKN"_s, inOne(box, {Text11, Command199})}},
                             {{u"Açıklama"_s, Text57, 2}},
                             {{u"Borç"_s, Text18}, {u"Alacak"_s, Text19}},
                             {{u"Bakiye"_s, Text20}, {QString(), Text32}},
                             {{QString(), Text47, 2}}}));
    return box;
}

QWidget *Form7::documentBoxes()
{
    const Controls c(this);
    auto *box = new QGroupBox(this);
    Combo3 = c.combo(u"Combo3"_s, false, box);
    Combo3->addItems(invoiceTypeNames());
    Combo2 = c.combo(u"Combo2"_s, false, box);
    for (int i = 1; i <= 5; ++i)
        Combo2->addItem(u"FATURA%1"_s.arg(i));
    Combo5 = c.combo(u"Combo5"_s, true, box);
    Text71 = c.edit(u"Text71"_s, box);
    Text73 = c.edit(u"Text73"_s, box);
    maskedbox3 = c.date(u"maskedbox3"_s, box);
    Text21 = c.edit(u"Text21"_s, box);
    MaskEdBox1 = c.date(u"MaskEdBox1"_s, box);
    Label65 = c.caption(dueCaption, u"Label65"_s, box);
    Text6 = c.edit(u"Text6"_s, box);
    Text7 = c.edit(u"Text7"_s, box);
    on_ft = button(box, u"on_ft"_s, {}, {}, u"<"_s);
    son_ft = button(box, u"son_ft"_s, {}, {}, u">"_s);
    TMM = button(box, u"TMM"_s, {}, u"OTOMATİK TAMAMLA"_s, u"..."_s);
    TEXT28 = c.combo(u"TEXT28"_s, false, box);
    TEXT28->addItems({symbolOf(Currency::Lira), symbolOf(Currency::Dollar), symbolOf(Currency::Euro)});
    Text27 = c.money(u"Text27"_s, 4, box);
    Text8 = formattedTwin(Text27, u"Text8"_s);
    Label39 = c.caption(u"."_s, u"Label39"_s, box);
    Label40 = c.caption(u"."_s, u"Label40"_s, box);
    Combo4 = c.combo(u"Combo4"_s, false, box);
    Combo4->addItems({nameOf(VatMode::Included), nameOf(VatMode::Excluded)});
    Check4 = named(new QCheckBox(u"Kdv Dahil Fatura"_s, box), u"Check4"_s);
    Text52 = c.money(u"Text52"_s, 4, box);
    Text56 = c.readOnly(u"Text56"_s, box);
    Text30 = c.readOnly(u"Text30"_s, box);
    CMgoster = button(box, u"CMgoster"_s, {}, {}, u"Görüntü Aç"_s);
    Commgipt = button(box, u"Commgipt"_s, {}, u"Faturanın Görüntü Dosya Bağlantısını Ekler veya İptal Eder"_s,
                      u"Görüntü Ekle/Kaldır"_s);
    auto *XMLAL = button(box, u"XMLAL"_s, {}, {}, u"XML'DEN E-FATURA / E-ARŞİV AL"_s);
    auto *Efatura = button(box, u"Efatura"_s, {}, {}, u"E-FATURA / E-ARŞİV"_s);
    connect(XMLAL, &QToolButton::clicked, this, [this] { TakeUblInvoice(*this); });
    connect(Efatura, &QToolButton::clicked, this, [] { ScreenRegistry::instance().show(u"Form336"_s); });
    connect(TMM, &QToolButton::clicked, this, &Form7::proposeNextNumber);
    connect(on_ft, &QToolButton::clicked, this,
            [this] { runInvoiceHook(invoice_hooks::browsePrevious, *this); });
    connect(son_ft, &QToolButton::clicked, this,
            [this] { runInvoiceHook(invoice_hooks::browseNext, *this); });
    connect(CMgoster, &QToolButton::clicked, this, &Form7::showImage);
    connect(Commgipt, &QToolButton::clicked, this, &Form7::addOrRemoveImage);
    box->setLayout(formRows(
        box,
        {{{u"Fatura Tipi"_s, Combo3}, {u"Yazıcı Şablonu"_s, Combo2}},
         {{u"P.Kodu"_s, Combo5}, {u"E-Fatura No"_s, Text71}},
         {{u"İrsaliye Tarihi"_s, maskedbox3}, {u"İrs.No"_s, Text21}},
         {{u"Fatura Tarihi"_s, MaskEdBox1}, {QString(), Label65}},
         {{u"Seri/No"_s, inOne(box, {Text6, Text7, on_ft, son_ft, TMM})}, {QString(), Text56}},
         {{u"Kur"_s, inOne(box, {TEXT28, Text27, Text8})}, {QString(), inOne(box, {Label39, Label40})}},
         {{u"Kdv"_s, inOne(box, {Combo4, Check4})}, {u"Ötv"_s, Text52}},
         {{u"İş Emri No"_s, Text73}, {QString(), inOne(box, {Text30, CMgoster, Commgipt})}},
         {{QString(), XMLAL}, {QString(), Efatura}}}));
    return box;
}

void Form7::buildNoteFrame()
{
    auto *frame = new QGroupBox(u"AÇIKLAMA"_s, this);
    Frame5 = named(frame, u"Frame5"_s);
    Text46 = named(new QPlainTextEdit(frame), u"Text46"_s);
    Text46->setToolTip(u"PageUp :Kaydet"_s);
    auto *layout = new QVBoxLayout(frame);
    layout->addWidget(Text46);
    frame->setGeometry(40, 200, 420, 140);
    frame->hide();
}

void Form7::bindHeader()
{
    const QString dash = u"-"_s;
    m_header.bind(Text1, u"m_kod"_s);
    m_header.bind(Text2, u"m_firma"_s);
    m_header.bind(Text4, u"m_adres"_s);
    m_header.bind(Text70, u"m_ilce"_s);
    m_header.bind(Text5, u"m_sehir"_s);
    m_header.bind(Text10, u"m_vda"_s);
    m_header.bind(Text11, u"m_vno"_s);
    m_header.bind(Text57, u"b1"_s).emptyAs(dash);
    m_header.bind(Combo5, u"pkodu"_s, FieldKind::Combo).emptyAs(dash);
    m_header.bind(Text71, u"efaturano"_s);
    m_header.bind(Text73, u"ieno"_s, FieldKind::Money);
    m_header.bind(maskedbox3, u"irsaliye_tarihi"_s, FieldKind::Date);
    m_header.bind(Text21, u"evrak"_s).emptyAs(dash);
    m_header.bind(MaskEdBox1, u"tarih"_s, FieldKind::Date);
    m_header.bind(Text6, u"seri"_s);
    m_header.bind(Text7, u"fatno"_s);
    m_header.bind(TEXT28, u"m_tel"_s, FieldKind::Combo);
    m_header.bind(Text27, u"kdv"_s, FieldKind::Money);
    m_header.bind(Text52, u"fiyat"_s, FieldKind::Money);
}

void Form7::declareKeys()
{
    m_card.setModeLabel(Label25, u"YENİ KAYIT"_s, u"DÜZELTME BÖLÜMÜ"_s);
    m_card.showIn({CardMode::New, CardMode::Correction}, {Cmipt});
    m_card.require(CardCommand::New, [this] {
        return !FirmWriteLock(m_session) && documentModeOf(m_documentMode).has_value();
    });
    m_card.on(CardCommand::New, [this] {
        if (keepsShownInvoice(Text21->text())) {
            Text21->setText(u"-"_s);
            setShownKey(Money());
        } else {
            clearScreen();
        }
        maskedbox3->setDate(today());
        MaskEdBox1->setDate(today());
        Label65->setText(dueCaption + today().toString(u"dd/MM/yyyy"_s));
        setVatModeEditable(true);
        if (m_documentMode == letterOf(DocumentMode::Sales)) {
            const NumberProposal next = ProposeSalesNumber(m_session.firmConnection,
                                                           m_session.sharedConnection, m_session.firmBranch);
            if (next.ok()) {
                Text6->setText(next.series);
                Text7->setText(QString::number(next.number));
            }
        }
    });
    m_card.on(CardCommand::Correct, [this] { setVatModeEditable(true); });
    m_card.on(CardCommand::Cancel, [this] { Text1->setFocus(); });
    connect(Cmipt, &QToolButton::clicked, this, [this] { m_card.run(CardCommand::Cancel); });
    connect(TEXT28, &QComboBox::activated, this, [this] {
        if (TEXT28->currentText() == symbolOf(Currency::Lira))
            Text27->setValue(Money::fromInt(1));
    });
    const auto vatModeChosen = [this] {
        if (m_card.inMode())
            runInvoiceHook(invoice_hooks::computeTotals, *this);
    };
    connect(Combo4, &QComboBox::activated, this, vatModeChosen);
    // The tick shows the list's choice, whoever made it, and chooses as the list does.
    Check4->setChecked(Combo4->currentIndex() == 0);
    connect(Combo4, &QComboBox::currentIndexChanged, Check4,
            [this](int index) { Check4->setChecked(index == 0); });
    connect(Check4, &QCheckBox::clicked, this, [this, vatModeChosen](bool included) {
        Combo4->setCurrentIndex(included ? 0 : 1);
        vatModeChosen();
    });
    for (QLineEdit *box : {Text1, Text2, Text4, Text5, Text10, Text11})
        connect(box, &QLineEdit::textChanged, this, [this] { m_accountChosen = false; });
    connect(Comm44, &QToolButton::clicked, this, [this] { openAccountList(false); });
    connect(TEXT28, &QComboBox::currentTextChanged, this, [this] { showTotals(); });
    connect(Text52, &MoneyBox::valueChanged, this, [this] {
        if (m_card.inMode())
            ComputeInvoiceTotals();
    });
    paintOnFocus({Text1, Text2, Text4, Text5, Text6, Text7, Text10, Text11, Text21});
    declareHeaderKeys();
    declareGridKeys();
    declareAccountKeys();
}

void Form7::declareHeaderKeys()
{
    KeyTable &keys = m_card.keys();
    const auto close = [this] { RunInvoiceCommand(u"cik"_s); };
    const auto startNew = [this] { StartNewInvoice(); };
    keys.add({Text1, Text2, Text4, Text5, Text10, Text11, maskedbox3, Text21, MaskEdBox1, Text6, Text7,
              TEXT28, Text27},
             {Qt::Key_Escape}, close);
    keys.add({Text1, maskedbox3, MaskEdBox1, Text6, Text7, MSFlexGrid1}, {Qt::Key_F5}, startNew);
    // Delete clears a shown invoice off the screen; in a mode it deletes as usual.
    keys.addPassing({Text1, Text2, Text4, Text5, Text6, Text7, Text10, Text11}, {Qt::Key_Delete}, [this] {
        if (m_card.inMode())
            return false;
        ClearInvoiceScreen();
        return true;
    });

    // Enter moves on along the header; the boxes with a check of their own are entries below.
    keys.setEnterChain(
        {Text2, Text4, Text70, Text5, Text10, Text11, Combo5, maskedbox3, Text21, MaskEdBox1, Text6, Text7});
    keys.add({Text1}, {Qt::Key_Return}, [this] {
        if (!runInvoiceHook(invoice_hooks::lookUpAccount, *this, Text1->text()))
            Text2->setFocus();
    });
    keys.add({Text1}, {Qt::Key_F4}, [this] {
        if (m_card.inMode())
            openAccountList(false);
        else
            pickFrom(u"Form204"_s, invoice_hooks::loadInvoice);
    });
    keys.add({Text2}, {Qt::Key_F4}, [this] { openAccountList(true); });
    keys.add({Text11}, {Qt::Key_Return},
             [this] { runInvoiceHook(invoice_hooks::lookUpTaxNumber, *this, Text11->text()); });
    keys.add({maskedbox3}, {Qt::Key_Return}, [this] { enterDispatchDate(); });
    keys.add({Text21, TEXT28}, {Qt::Key_Up}, [this] { Text7->setFocus(); });
    keys.add({MaskEdBox1}, {Qt::Key_Return}, [this] { enterInvoiceDate(); });
    keys.add({Text6}, {Qt::Key_Up}, [this] { MaskEdBox1->setFocus(); });
    keys.add({Text6, Text7}, {Qt::Key_F4}, [this] { OpenInvoiceList(); });
    keys.add({Text7}, {Qt::Key_Return}, [this] { enterNumber(); });
    keys.add({Text7}, {Qt::Key_Up}, [this] { Text6->setFocus(); });
    keys.add({TEXT28}, {Qt::Key_Return}, [this] { enterCurrency(); });
    keys.add({Text27}, {Qt::Key_Return}, [this] {
        MSFlexGrid1->setCol(0);
        MSFlexGrid1->setFocus();
    });
    keys.add({Combo5}, {Qt::Key_F4}, [this] { pickFrom(u"Form501"_s, invoice_hooks::takeVehicle); });
    keys.add({Text46}, {Qt::Key_PageUp}, [this] { storeLineNote(); });
    keys.add({Text46}, {Qt::Key_Escape}, [this] { closeLineNote(); });
}

void Form7::readOptions()
{
    const InvoiceOptions options = readInvoiceOptions(m_session.firmConnection);
    m_newLineKind = options.newLineKind;
    m_unitButtons = options.unitButtons;
    Combo4->setCurrentText(nameOf(options.vatMode));
    readLineOptions();
}

void Form7::applyArguments(const ScreenArgs &arguments)
{
    if (const auto *preset = requestOf<DocumentPreset>(arguments)) {
        if (!preset->documentMode.isEmpty())
            m_documentMode = preset->documentMode;
        handoffs().documentMode = m_documentMode;
        m_caption = preset->caption;
        setTitle();
    }
}

void Form7::setTitle()
{
    const bool purchase = m_documentMode == letterOf(DocumentMode::Purchase);
    Label21->setText(!m_caption.isEmpty() ? m_caption
                                          : titleOf(purchase ? DocumentMode::Purchase : DocumentMode::Sales));
}

void Form7::showHeader(const InvoiceHeader &header)
{
    m_header.load(headerRow(header));
    Combo3->setCurrentIndex(int(header.type));
    Combo4->setCurrentText(nameOf(header.vatMode));
    Text30->setText(symbolOf(header.currency));
    setShownKey(Money::fromInt(header.key));
}

InvoiceHeader Form7::shownHeader() const
{
    QVariantMap row = m_header.save();
    row.insert(u"evr"_s, QVariant::fromValue(shownKey()));
    row.insert(u"islem"_s, operationOf(documentModeOf(m_documentMode).value_or(DocumentMode::Sales)));
    row.insert(u"prsayi"_s, Combo3->currentIndex());
    row.insert(u"s1"_s, storedOf(vatModeOf(Combo4->currentText()).value_or(VatMode::Excluded)));
    return headerOf(row);
}

Money Form7::shownKey() const
{
    return ToMoney(Text56->text());
}

void Form7::setShownKey(Money key)
{
    Text56->setText(key.toPlainString());
    m_card.setShown(!key.isZero());
}

void Form7::emptyLines()
{
    m_lines.clear();
    m_lines.addLine(m_newLineKind);
    showLines();
    m_totals = InvoiceTotals();
    showTotals();
    Label10->setText(u"Satır Sayısı :"_s);
}

void Form7::showImageLinked(bool linked)
{
    CMgoster->setStyleSheet(u"background-color: %1"_s.arg((linked ? imageLinked : QColor(Qt::white)).name()));
}

void Form7::lockVatMode()
{
    setVatModeEditable(false);
}

void Form7::setVatModeEditable(bool editable)
{
    Combo4->setEnabled(editable);
    Check4->setEnabled(editable);
}

void Form7::RunInvoiceCommand(const QString &word)
{
    if (word == u"ara")
        OpenInvoiceList();
    else if (word == u"yeni")
        StartNewInvoice();
    else if (word == u"cik")
        CloseInvoiceScreen();
    else if (const QString routine = routineOfWord(word); !routine.isEmpty())
        runInvoiceHook(routine, *this);
}

void Form7::StartNewInvoice()
{
    m_card.run(CardCommand::New);
}

void Form7::ClearInvoiceScreen()
{
    if (!m_card.inMode())
        clearScreen();
}

void Form7::clearScreen()
{
    readOptions();
    if (Frame8)
        Frame8->hide(); // another invoice bills no slips of this one
    m_header.clear();
    Combo3->setCurrentIndex(int(InvoiceType::Paper));
    Text27->setValue(Money());
    Text30->setText(symbolOf(Currency::Lira));
    TEXT28->setCurrentText(symbolOf(Currency::Lira));
    Combo5->clear();
    Combo8->setCurrentIndex(0);
    Combo9->setCurrentIndex(0);
    for (QLineEdit *box : {Text29, Text32, Text47, Text18, Text19, Text20})
        box->clear();
    Label65->setText(dueCaption);
    maskedbox3->setDate(today());
    MaskEdBox1->setDate(today());
    setShownKey(Money());
    emptyLines();
    m_loadedKey = Money();
    showImageLinked(false);
    runInvoiceHook(invoice_hooks::screenCleared, *this);
    Text1->setFocus();
}

void Form7::OpenInvoiceList()
{
    if (m_card.inMode())
        return;
    handoffs().documentMode = Label21->text().left(1);
    pickFrom(u"Form204"_s, invoice_hooks::loadInvoice);
}

void Form7::CloseInvoiceScreen()
{
    m_card.run(CardCommand::Close);
}

void Form7::closeEvent(QCloseEvent *event)
{
    if (m_card.isCorrecting()
        && ask(leaveCorrectionQuestion(), Buttons::YesNo, Answer::No, Icon::Warning, warningTitle)
            != Answer::Yes) {
        event->ignore();
        MSFlexGrid1->setFocus();
        return;
    }
    Handoffs &h = handoffs();
    h.documentMode.clear();
    h.pickedRecordNo.clear();
    h.pickedAccountCode.clear();
    h.pickedStockCode.clear();
    h.accountRiskLimit = Money();
    h.accountBalance = Money();
    QWidget::closeEvent(event);
}

void Form7::activate()
{
    // Only the first activation acts: it takes the invoice an opener asked for. Later picks come
    // as the answers of the lists the screen opens.
    m_activated = true;
    setTitle();
    m_card.endModes();
    m_loadedKey = Money();
    Handoffs &h = handoffs();
    if (!h.pickedRecordNo.isEmpty() && runInvoiceHook(invoice_hooks::loadInvoice, *this, h.pickedRecordNo))
        h.pickedRecordNo.clear();
}

void Form7::pickFrom(const QString &list, const QString &hook, const ScreenArgs &request)
{
    ScreenRegistry::instance().show(
        list, request,
        replyTo<QString>(this, [this, hook](const QString &picked) { runInvoiceHook(hook, *this, picked); }));
}

void Form7::openAccountList(bool byTitle)
{
    Handoffs &h = handoffs();
    if (byTitle) {
        h.callerTag = u"FR"_s;
        h.pickedAccountCode = Text2->text();
    } else {
        h.pickedAccountCode.clear();
    }
    pickFrom(u"Form185"_s, invoice_hooks::loadAccount);
}

void Form7::enterDispatchDate()
{
    Text21->setFocus();
    const QDate day = maskedbox3->date();
    if (m_card.inMode())
        MaskEdBox1->setDate(day);
    const std::optional<DayRates> rates = LoadDayRates(m_session.masterConnection, day);
    const DayRateTexts texts = dayRateTexts(rates);
    Label39->setText(texts.usd);
    Label40->setText(texts.eur);
    if (rates) {
        m_session.usdRate = rates->usd;
        m_session.eurRate = rates->eur;
    }
}

void Form7::enterInvoiceDate()
{
    const QDate day = MaskEdBox1->date();
    if (!day.isValid())
        return;
    if (day > today()
        && ask(futureDateQuestion(), Buttons::YesNo, Answer::No, Icon::Warning, warningTitle) != Answer::Yes)
        return;
    Text6->setFocus();
}

void Form7::enterCurrency()
{
    const std::optional<Currency> currency = currencyOf(TEXT28->currentText());
    if (currency && *currency != Currency::Lira) {
        QString name = rateNameOf(*currency);
        Text27->setValue(GetExchangeRate(m_session.masterConnection, MaskEdBox1->date(), name));
    }
    Text27->setFocus();
}

void Form7::enterNumber()
{
    // A number being entered shows what the save will store (no number is 1, blanks and a "+"
    // are dropped) and is tested below as such; one looked up asks for what was typed, trimmed.
    Text7->setText(m_card.inMode() ? enteredNumber(Text7->text()) : Text7->text().trimmed());
    if (m_card.inMode() ? ToMoney(Text7->text()).isZero() : asksForFirstNumber(Text7->text()))
        Text7->setText(u"1"_s);
    if (!m_card.inMode())
        lookUpNumber();
    if (Text2->text().isEmpty()) {
        Text1->setFocus();
        return;
    }
    // Only a new invoice is tested: a shown one holds its own series and number.
    if (m_card.isNew()) {
        const std::optional<DocumentMode> mode = documentModeOf(m_documentMode);
        const DuplicateTest test {mode.value_or(DocumentMode::Sales), Text6->text(), Text7->text(),
                                  Text1->text()};
        if (IsDuplicateNumber(m_session.firmConnection, test)) {
            say(duplicateNumberMessage(), Icon::Critical, warningTitle);
            return;
        }
    }
    if (m_card.isNew())
        emptyLines();
    MSFlexGrid1->setCol(0);
    if (TEXT28->currentText() != symbolOf(Currency::Lira))
        TEXT28->setFocus();
    else
        MSFlexGrid1->setFocus();
}

void Form7::proposeNextNumber()
{
    QString error;
    const qint64 next = invoices::TMM(m_session.firmConnection, Text6->text(), &error);
    if (error.isEmpty())
        Text7->setText(QString::number(next));
}

void Form7::showImage()
{
    const ImageStep step = imageToShow(m_session.sharedConnection, shownKey());
    if (!step.message.isEmpty())
        say(step.message, step.icon, step.title);
    else if (const QString refusal = openAttachedFile(step.open); !refusal.isEmpty())
        say(refusal, Icon::Critical, warningTitle);
}

void Form7::addOrRemoveImage()
{
    const Money key = shownKey();
    if (key.isZero())
        return;
    if (invoiceImagePath(m_session.sharedConnection, key)) {
        if (ask(removeImageQuestion(), Buttons::YesNo, Answer::No, Icon::Warning, u"Uyarı"_s) != Answer::Yes)
            return;
        if (const QString error = removeInvoiceImage(m_session.sharedConnection, key); !error.isEmpty()) {
            say(error, Icon::Critical, warningTitle);
            return;
        }
        showImageLinked(false);
        return;
    }
    FileFinderPreset finder;
    finder.fileFinderMode = u"FATURA"_s;
    finder.note = imageFinderNote();
    finder.recordNo = key;
    finder.series = Text6->text();
    finder.number = Text7->text();
    ScreenRegistry::instance().show(u"Form33"_s, finder,
                                    replyTo<ChosenFile>(this, [this](const ChosenFile &chosen) {
                                        if (chosen.linked)
                                            showImageLinked(true);
                                    }));
}

void Form7::openLineNote()
{
    const int row = MSFlexGrid1->row();
    if (!m_lines.isRow(row))
        return;
    const QString note = m_lines.text(row, line_col::Note);
    Text46->setPlainText(note == u"-" ? QString() : note);
    Frame5->show();
    Frame5->raise();
    Text46->setFocus();
}

void Form7::storeLineNote()
{
    m_lines.setText(MSFlexGrid1->row(), line_col::Note, Text46->toPlainText());
    closeLineNote();
}

void Form7::closeLineNote()
{
    Frame5->hide();
    MSFlexGrid1->setFocus();
}

} // namespace zepo::invoices
