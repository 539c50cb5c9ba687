#include "accounts/Form1.h"

#include "accounts/requests.h"
#include "lookups/requests.h"
#include "invoices/requests.h"

#include "accounts/statement/statement_print.h"
#include "accounts/statement_grid.h"
#include "core/data_events.h"
#include "core/dialogs.h"
#include "core/output_files.h"
#include "core/handoffs.h"
#include "core/ini.h"
#include "core/login_state.h"
#include "core/paths.h"
#include "core/services.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/read_refusal.h"
#include "ui/screen_style.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zepo {

using namespace Qt::StringLiterals;

namespace {

const QString caption = u"CARİ İŞLEMLER"_s;
const QString warningTitle = u"Uyarı"_s;
const QString optionsSection = u"Parametreler"_s;
const QString slipFieldKey = u"Cari_hareketler_fisler"_s;
const QString descriptionFieldKey = u"Cari_hareketler_aciklama"_s;
const QString invoiceDetailKey = u"Cari_hareketler_faturadetay"_s;
const QStringList currencies {u"TL"_s, u"$"_s, u"€"_s};
const QStringList colourings {u"Renk Yok"_s, u"Her İşlem"_s, u"Günlük"_s, u"Aylık"_s};

QLabel *label(const QString &text, QWidget *parent, const QString &objectName = QString())
{
    auto *l = new QLabel(text, parent);
    if (!objectName.isEmpty())
        l->setObjectName(objectName);
    return l;
}

QLineEdit *box(const QString &objectName, QWidget *parent, bool readOnly = false)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(objectName);
    b->setReadOnly(readOnly);
    return b;
}

QComboBox *list(const QString &objectName, const QStringList &items, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(objectName);
    c->addItems(items);
    return c;
}

DateBox *dateBox(const QString &objectName, QWidget *parent)
{
    auto *b = new DateBox(parent);
    b->setObjectName(objectName);
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(u"00/00/00000"_s) + 40);
    return b;
}

QPushButton *button(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    return b;
}

QFrame *panel(const QString &objectName, QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setObjectName(objectName);
    f->setFrameShape(QFrame::StyledPanel);
    f->setAutoFillBackground(true);
    return f;
}

void setBoxColour(QLineEdit *box, const QColor &colour)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, colour);
    box->setPalette(p);
}

// A PDF of the statement, in the output folder for the user to keep; empty after a message when
// the folder cannot be made.
QString pdfPathFor(const QString &accountCode)
{
    QString name = accountCode;
    for (QChar &c : name)
        if (!c.isLetterOrNumber())
            c = u'_';
    QString error;
    const QString path = outputPath(u"cari_ekstre_"_s + name + u".pdf"_s, &error);
    if (path.isEmpty())
        say(u"PDF Kaydedilemedi!\n"_s + error, Icon::Critical, u"Uyarı"_s);
    return path;
}

} // namespace

Form1::Form1(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Form1"_s);
    setWindowTitle(caption);
    applyFormBackColor(this, session);

    auto *column = new QVBoxLayout(this);
    column->addWidget(buildToolbar());
    column->addWidget(buildHeader());
    column->addWidget(buildOptions());
    column->addWidget(buildOptionsPanel());

    MSHFlexGrid1 = new Grid(this);
    MSHFlexGrid1->setObjectName(u"MSHFlexGrid1"_s);
    MSHFlexGrid1->setSortOnHeadingClick(false);
    MSHFlexGrid1->setColumns(statementColumns());
    // The heading reads "Miktar" until the first fill.
    MSHFlexGrid1->setHeading(int(StatementColumn::Quantity), u"Miktar"_s);
    MSHFlexGrid1->setMarkPaint(programColour(8421631));
    const double scale = session.screenScale > 0 ? session.screenScale : 1.0;
    MSHFlexGrid1->setScreenScale(scale);
    MSHFlexGrid1->setWidthsSection(u"Cari"_s);
    column->addWidget(MSHFlexGrid1, 1);

    column->addWidget(buildPrintFrame());
    column->addWidget(buildSearchPanel());
    column->addWidget(buildDatePanel());
    column->addWidget(buildBottomBar());

    loadDisplayOptions();
    bindKeys();
    ClearStatement();
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, Text4);
    Text2->setFocus();

    connect(&ScreenRegistry::instance(), &ScreenRegistry::screenClosed, this, [this](const QString &name) {
        // The entry screen's close brings its posting into the statement.
        if (name == u"Form5"_s)
            refill();
    });
    // What other screens book or change for the shown account shows at once.
    connect(&dataEvents(), &DataEvents::postingBooked, this, [this](const BookedPosting &posting) {
        if (m_accountLoaded && posting.accounts.contains(Text2->text()))
            refill();
    });
    connect(&dataEvents(), &DataEvents::cardChanged, this, [this](const QString &table, const QString &key) {
        if (m_accountLoaded && table == u"musteri"_s && (key.isEmpty() || key == Text2->text()))
            refill();
    });
}

QWidget *Form1::buildToolbar()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    struct Picture
    {
        const char16_t *name, *icon, *tip, *word;
    };
    static const Picture pictures[] = {
        {u"b1", u"bul.ico", u"Cari Bul", u"ara"},     {u"b2", u"yeni.ico", u"Yeni Hareket", u"yeni"},
        {u"b3", u"duzelt.ico", u"Düzelt", u"duzelt"}, {u"b4", u"sil.ico", u"Sil", u"sil"},
        {u"b5", u"yaz1.ico", u"Yazdır", u"yaz"},      {u"b6", u"kredi.ico", u"Taksitli Satış", u"kredi"},
        {u"n7", u"kilit.ico", u"Kara Liste", u"kl"},  {u"b8", u"kapat.ico", u"Kapat", u"cik"},
    };
    for (const Picture &p : pictures) {
        QToolButton *b = pictureButton(bar, QString::fromUtf16(p.name), QString::fromUtf16(p.icon),
                                       QString::fromUtf16(p.tip));
        const QString word = QString::fromUtf16(p.word);
        connect(b, &QToolButton::clicked, this, [this, word] { RunStatementCommand(word); });
        row->addWidget(b);
    }
    QToolButton *note = pictureButton(bar, u"Com44"_s, u"aciklama.ico"_s, u"Satır Açıklaması"_s);
    connect(note, &QToolButton::clicked, this, &Form1::rowNote);
    QToolButton *discount = pictureButton(bar, u"b13"_s, u"iskonto.ico"_s, u"İskonto / Fatura"_s);
    connect(discount, &QToolButton::clicked, this, [this] { runRowRoutine(statement_hooks::discountPanel); });
    QToolButton *move = pictureButton(bar, u"fisaktar"_s, u"fis_tasima.ico"_s, u"Fiş Taşı"_s);
    connect(move, &QToolButton::clicked, this, &Form1::startSlipMove);
    copy = pictureButton(bar, u"copy"_s, u"nakliye.ico"_s, u"Nakliye"_s);
    connect(copy, &QToolButton::clicked, this, &Form1::OpenTripEntry);
    // The trip button belongs to firms with transport.
    copy->setVisible(ReadIniValue(u"Ayar"_s, u"Nakliye"_s, settingsIni()) == u"1"_s);
    for (QToolButton *b : {note, discount, move, copy})
        row->addWidget(b);
    row->addStretch(1);
    return bar;
}

QWidget *Form1::buildHeader()
{
    auto *area = new QWidget(this);
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    Text2 = box(u"Text2"_s, area);
    Text3 = box(u"Text3"_s, area);
    Text4 = box(u"Text4"_s, area);
    Text5 = box(u"Text5"_s, area, true);
    Text6 = box(u"Text6"_s, area, true);
    Text12 = box(u"Text12"_s, area, true);
    Text14 = box(u"Text14"_s, area, true);
    Text14->hide(); // the account's group, for the new-movement check
    label39 = list(u"label39"_s, currencies, area);
    Text7 = box(u"Text7"_s, area, true);
    Text8 = box(u"Text8"_s, area, true);
    Text9 = box(u"Text9"_s, area, true);
    Text30 = box(u"Text30"_s, area, true);
    for (QLineEdit *b : {Text7, Text8, Text9, Text30})
        b->setAlignment(Qt::AlignRight);

    grid->addWidget(label(u"Cari Kodu"_s, area), 0, 0);
    grid->addWidget(Text2, 0, 1);
    grid->addWidget(label(u"Hesap Türü"_s, area), 0, 2);
    grid->addWidget(label39, 0, 3);
    grid->addWidget(label(u"Firma Ünvanı"_s, area), 1, 0);
    grid->addWidget(Text3, 1, 1, 1, 3);
    grid->addWidget(label(u"Cari Ad Soyad"_s, area), 2, 0);
    grid->addWidget(Text4, 2, 1, 1, 3);
    grid->addWidget(label(u"Adres / Not"_s, area), 3, 0);
    grid->addWidget(Text5, 3, 1, 1, 3);
    grid->addWidget(label(u"Telefon (iş)"_s, area), 4, 0);
    grid->addWidget(Text6, 4, 1);
    grid->addWidget(label(u"(cep)"_s, area), 4, 2);
    grid->addWidget(Text12, 4, 3);

    grid->addWidget(label(u"Borc"_s, area), 0, 4);
    grid->addWidget(Text7, 0, 5);
    grid->addWidget(label(u"Alacak"_s, area), 1, 4);
    grid->addWidget(Text8, 1, 5);
    grid->addWidget(label(u"Bakiye"_s, area), 2, 4);
    grid->addWidget(Text9, 2, 5);
    grid->addWidget(label(u"Toplam Risk"_s, area), 3, 4);
    grid->addWidget(Text30, 3, 5);
    Label57 = label(QString(), area, u"Label57"_s);
    grid->addWidget(Label57, 4, 5);

    Label26 = label(u"KARA LİSTEDE"_s, area, u"Label26"_s);
    Label26->setStyleSheet(u"color: white; background: black; font-weight: bold; padding: 2px"_s);
    Label56 = label(QString(), area, u"Label56"_s);
    Label30 = label(u"AJANDA"_s, area, u"Label30"_s);
    Label30->setStyleSheet(u"color: white; background: #00a000; font-weight: bold; padding: 2px"_s);
    Label30->setToolTip(u"Açık ajanda kayıtları var"_s);
    Label30->setCursor(Qt::PointingHandCursor);
    Label30->installEventFilter(this);
    QToolButton *agenda = pictureButton(area, u"Image1"_s, u"ajanda.ico"_s, u"Cari Hesap Ajandası"_s);
    connect(agenda, &QToolButton::clicked, this, [this] { runRowRoutine(statement_hooks::accountAgenda); });
    auto *markers = new QVBoxLayout;
    for (QLabel *l : {Label26, Label56})
        markers->addWidget(l);
    auto *agendaRow = new QHBoxLayout;
    agendaRow->addWidget(agenda);
    agendaRow->addWidget(Label30);
    markers->addLayout(agendaRow);
    markers->addStretch(1);
    grid->addLayout(markers, 0, 6, 5, 1);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    for (QLineEdit *b : {Text2, Text3, Text4})
        b->installEventFilter(this);
    return area;
}

QWidget *Form1::buildOptions()
{
    auto *area = new QWidget(this);
    auto *row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    Combo2 = list(u"Combo2"_s, {allProjectCodes}, area);
    Combo3 = list(u"Combo3"_s, statementListingItems(), area);
    Combo4 = list(u"Combo4"_s, colourings, area);
    Check1 = new QCheckBox(u"Faturaları Detaylı Göster"_s, area);
    Check1->setObjectName(u"Check1"_s);
    QPushButton *options = button(u"Comfisler"_s, u"Fiş / Açıklama Alanı"_s, area);
    row->addWidget(label(u"P.Kodu"_s, area));
    row->addWidget(Combo2);
    row->addWidget(label(u"List.türü"_s, area));
    row->addWidget(Combo3);
    row->addWidget(label(u"Renklendir"_s, area));
    row->addWidget(Combo4);
    row->addWidget(Check1);
    row->addWidget(options);

    Frame2 = new QFrame(area);
    Frame2->setObjectName(u"Frame2"_s);
    auto *branch = new QHBoxLayout(Frame2);
    branch->setContentsMargins(0, 0, 0, 0);
    Combo44 = list(u"Combo44"_s, {}, Frame2);
    branch->addWidget(label(u"Şube Seç"_s, Frame2));
    branch->addWidget(Combo44);
    row->addWidget(Frame2);
    row->addStretch(1);

    // Only the user's own choices load again; the fill's own settings do not.
    connect(Combo2, &QComboBox::activated, this, [this] {
        if (!m_refillSuppressed)
            refill();
    });
    connect(Combo3, &QComboBox::activated, this, [this] {
        if (!Text2->text().isEmpty())
            refill();
    });
    connect(Combo4, &QComboBox::activated, this, &Form1::refill);
    connect(label39, &QComboBox::activated, this, [this] {
        if (m_refillSuppressed)
            return;
        m_keepCurrency = true;
        refill();
        m_keepCurrency = false;
    });
    connect(Check1, &QCheckBox::clicked, this, [this] {
        WriteIniValue(optionsSection, invoiceDetailKey, Check1->isChecked() ? u"1"_s : u"0"_s, optionsIni());
        const QString code = Text2->text();
        ClearStatement();
        FillAccountStatement(code);
    });
    connect(Combo44, &QComboBox::activated, this, &Form1::enterCode);
    connect(options, &QPushButton::clicked, this, [this] { Frame18->show(); });
    return area;
}

QWidget *Form1::buildOptionsPanel()
{
    Frame18 = panel(u"Frame18"_s, this);
    auto *row = new QHBoxLayout(Frame18);
    Combo5 = list(u"Combo5"_s, statementSlipFieldItems(), Frame18);
    Combo6 = list(u"Combo6"_s, statementDescriptionFieldItems(), Frame18);
    QPushButton *apply = button(u"Command2"_s, u"UYGULA"_s, Frame18);
    QPushButton *save = button(u"commfsk"_s, u"UYGULA VE KAYDET"_s, Frame18);
    QPushButton *close = button(u"cmkkp"_s, u"KAPAT"_s, Frame18);
    row->addWidget(label(u"Fiş Alanı"_s, Frame18));
    row->addWidget(Combo5);
    row->addWidget(label(u"Açıklama Alanı"_s, Frame18));
    row->addWidget(Combo6);
    row->addWidget(apply);
    row->addWidget(save);
    row->addWidget(close);
    row->addStretch(1);
    connect(apply, &QPushButton::clicked, this, &Form1::refill);
    connect(save, &QPushButton::clicked, this, [this] {
        WriteIniValues(optionsSection,
                       {{slipFieldKey, Combo5->currentText()}, {descriptionFieldKey, Combo6->currentText()}},
                       optionsIni());
        refill();
        Frame18->hide();
    });
    connect(close, &QPushButton::clicked, Frame18, &QWidget::hide);
    Frame18->hide();
    return Frame18;
}

QWidget *Form1::buildPrintFrame()
{
    Frame1 = panel(u"Frame1"_s, this);
    auto *rows = new QVBoxLayout(Frame1);
    auto *dates = new QHBoxLayout;
    auto *row = new QHBoxLayout;
    rows->addWidget(label(u"Extre Tarih Aralığı"_s, Frame1));
    rows->addLayout(dates);
    rows->addLayout(row);
    maskedbox1 = dateBox(u"maskedbox1"_s, Frame1);
    MASKEDBOX2 = dateBox(u"MASKEDBOX2"_s, Frame1);
    Option1 = new QRadioButton(u"Normal Liste"_s, Frame1);
    Option1->setObjectName(u"Option1"_s);
    Option2 = new QRadioButton(u"P.Grupla"_s, Frame1);
    Option2->setObjectName(u"Option2"_s);
    Option3 = new QRadioButton(u"Ürün Grupla"_s, Frame1);
    Option3->setObjectName(u"Option3"_s);
    Option1->setChecked(true);
    Combo7 = list(u"Combo7"_s, currencies, Frame1);
    QToolButton *print = pictureButton(Frame1, u"cyaz"_s, u"yaz1.ico"_s, u"Yazdır"_s);
    QToolButton *close = pictureButton(Frame1, u"cipt"_s, u"kapat.ico"_s, u"Kapat"_s);
    QToolButton *pdf = pictureButton(Frame1, u"yaz_pdf"_s, u"pdf.ico"_s, u"PDF OLARAK KAYDET"_s);
    QToolButton *excel = pictureButton(Frame1, u"Cmd_excelprn"_s, u"excel.ico"_s, u"Excel"_s);
    dates->addWidget(label(u"Başlangıç"_s, Frame1));
    dates->addWidget(maskedbox1);
    dates->addWidget(label(u"Bitiş"_s, Frame1));
    dates->addWidget(MASKEDBOX2);
    dates->addWidget(label(u"Rapor Para Birimi"_s, Frame1));
    dates->addWidget(Combo7);
    dates->addStretch(1);
    for (QRadioButton *o : {Option1, Option2, Option3})
        row->addWidget(o);
    for (QToolButton *b : {print, close, pdf, excel})
        row->addWidget(b);
    row->addStretch(1);
    connect(print, &QToolButton::clicked, this, &Form1::printChosenLayout);
    connect(close, &QToolButton::clicked, this, &Form1::hidePrintFrame);
    connect(pdf, &QToolButton::clicked, this, [this] {
        m_pdfRequested = true;
        printChosenLayout();
    });
    connect(excel, &QToolButton::clicked, this, &Form1::exportToExcel);
    Frame1->hide();
    return Frame1;
}

QWidget *Form1::buildSearchPanel()
{
    Frame19 = panel(u"Frame19"_s, this);
    auto *rows = new QVBoxLayout(Frame19);
    auto *row = new QHBoxLayout;
    auto *where = new QHBoxLayout;
    rows->addLayout(row);
    rows->addLayout(where);
    Text31 = box(u"Text31"_s, Frame19);
    const auto option = [this](const QString &name, const QString &text) {
        auto *o = new QRadioButton(text, Frame19);
        o->setObjectName(name);
        return o;
    };
    Option4 = option(u"Option4"_s, u"P.Kodu 'da Ara"_s);
    Option5 = option(u"Option5"_s, u"Fiş No 'da Ara"_s);
    Option6 = option(u"Option6"_s, u"Açıklamada Ara"_s);
    Option7 = option(u"Option7"_s, u"Seçilen Caride"_s);
    Option8 = option(u"Option8"_s, u"Tüm Carilerde"_s);
    auto *fields = new QButtonGroup(Frame19);
    for (QRadioButton *o : {Option4, Option5, Option6})
        fields->addButton(o);
    auto *scope = new QButtonGroup(Frame19);
    for (QRadioButton *o : {Option7, Option8})
        scope->addButton(o);
    Option6->setChecked(true);
    Option7->setChecked(true);
    QPushButton *find = button(u"CM88"_s, u"Bul"_s, Frame19);
    QPushButton *close = button(u"CM89"_s, u"Kapat"_s, Frame19);
    row->addWidget(label(u"Aranan Kelime"_s, Frame19));
    row->addWidget(Text31, 1);
    row->addWidget(find);
    row->addWidget(close);
    for (QRadioButton *o : {Option4, Option5, Option6, Option7, Option8})
        where->addWidget(o);
    where->addStretch(1);
    connect(find, &QPushButton::clicked, this, &Form1::findInStatement);
    connect(close, &QPushButton::clicked, this, [this] {
        MSHFlexGrid1->setFocus();
        Frame19->hide();
    });
    Frame19->hide();
    return Frame19;
}

QWidget *Form1::buildDatePanel()
{
    Frame15 = panel(u"Frame15"_s, this);
    auto *row = new QHBoxLayout(Frame15);
    MaskEdBox5 = dateBox(u"MaskEdBox5"_s, Frame15);
    row->addWidget(label(u"TARİH YAZIN"_s, Frame15));
    row->addWidget(MaskEdBox5);
    row->addStretch(1);
    Frame15->hide();
    return Frame15;
}

QWidget *Form1::buildBottomBar()
{
    auto *bar = new QFrame(this);
    bar->setObjectName(u"Frame21"_s);
    auto *rows = new QVBoxLayout(bar);
    rows->setContentsMargins(0, 0, 0, 0);
    auto *buttons = new QHBoxLayout;
    QPushButton *payment = button(u"Command9"_s, u"Tediye Fişi"_s, bar);
    QPushButton *collection = button(u"Command10"_s, u"Tahsilat Fişi"_s, bar);
    QPushButton *toDate = button(u"Command24"_s, u"Tarihe Git >>"_s, bar);
    QPushButton *search = button(u"kntara"_s, u"Gelişmiş Arama"_s, bar);
    Label9 = label(QString(), bar, u"Label9"_s);
    for (QWidget *w : std::initializer_list<QWidget *> {payment, collection, toDate, search, Label9})
        buttons->addWidget(w);
    buttons->addStretch(1);
    rows->addLayout(buttons);
    auto *hints = new QHBoxLayout;
    Label62 = label(invoiceMarkHint({}, 2), bar, u"Label62"_s);
    const QList<QLabel *> texts {label(u"[F2] Taksitli Satış"_s, bar),
                                 label(u"F11 : Sütun Genişliklerini Kaydet  F3:Faturaya Git"_s, bar), Label62,
                                 label(u"F8 : Satıra Dosya Bağla"_s, bar)};
    // On a narrow window the hints take two lines rather than push the screen wider.
    for (QLabel *l : texts) {
        l->setWordWrap(true);
        hints->addWidget(l);
    }
    // No stretch: with room to spare each hint keeps one line.
    rows->addLayout(hints);
    auto *note = new QHBoxLayout;
    Text32 = box(u"Text32"_s, bar);
    Text32->setMaxLength(1000);
    note->addWidget(Text32, 1);
    note->addWidget(label(u"[F8] Açıklamayı Kaydet"_s, bar));
    rows->addLayout(note);
    connect(payment, &QPushButton::clicked, this, [this] { runRowRoutine(statement_hooks::paymentReceipt); });
    connect(collection, &QPushButton::clicked, this,
            [this] { runRowRoutine(statement_hooks::collectionReceipt); });
    connect(toDate, &QPushButton::clicked, this, &Form1::openDatePanel);
    connect(search, &QPushButton::clicked, this, &Form1::toggleSearchPanel);
    return bar;
}

void Form1::bindKeys()
{
    KeyTable &k = *m_keys;
    QWidget *grid = MSHFlexGrid1;
    const QList<QWidget *> header {Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text12};
    k.add(header, {Qt::Key_Escape}, [this] { closeScreen(); });
    k.add(header, {Qt::Key_Delete}, [this] { ClearStatement(); });
    k.add({Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text12}, {Qt::Key_F5},
          [this] { StartNewMovement(); });
    k.add({Text2, Text3}, {Qt::Key_F12}, [this] { OpenInstallmentSale(); });
    k.add({Text2, Text3}, {Qt::Key_F9}, [this] { OpenStatementPrintFrame(); });
    k.add({Text2}, {Qt::Key_F4}, [this] { ShowAccountPicker(u"KD"_s, Text2->text()); });
    k.add({Text3}, {Qt::Key_F4}, [this] { ShowAccountPicker(u"FR"_s, Text3->text()); });
    k.add({Text4}, {Qt::Key_F4}, [this] { ShowAccountPicker(u"AD"_s, Text4->text()); });
    k.add({Text2}, {Qt::Key_Return}, [this] { enterCode(); });
    k.add({Text3}, {Qt::Key_Return}, [this] { enterTitle(Text3, true); });
    k.add({Text4}, {Qt::Key_Return}, [this] { enterTitle(Text4, false); });
    k.add({Text2}, {Qt::Key_End, Qt::Key_Home}, [this] { openAccountCard(true); });
    k.add({Text3, Text4}, {Qt::Key_End, Qt::Key_Home}, [this] { openAccountCard(false); });
    k.add({Text32}, {Qt::Key_F8}, [this] { runRowRoutine(statement_hooks::accountNote); });

    k.add({grid}, {Qt::Key_F1}, [this] { showRowId(); });
    k.add({grid}, {Qt::Key_F2}, [this] { showInstallments(); });
    k.add({grid}, {Qt::Key_F3}, [this] { markOrJumpToInvoice(); });
    k.add({grid}, {Qt::Key_F4}, [this] {
        if (m_installmentView == 1)
            ShowAccountPicker();
    });
    k.add({grid}, {Qt::Key_F5}, [this] { StartNewMovement(); });
    k.add({grid}, {Qt::Key_F6}, [this] { runRowRoutine(statement_hooks::correctLedgerRow); });
    k.add({grid}, {Qt::Key_F7}, [this] { runRowRoutine(statement_hooks::deleteLedgerRow); });
    k.add({grid}, {Qt::Key_F8}, [this] { runRowRoutine(statement_hooks::rowFile); });
    k.add({grid}, {Qt::Key_F9}, [this] { OpenStatementPrintFrame(); });
    k.add({grid}, {Qt::Key_F12}, [this] { rowNote(); });
    k.add({grid}, {Qt::Key_End, Qt::Key_Home}, [this] { openAccountCard(true); });
    k.add({grid}, {Qt::Key_Escape}, [this] { closeScreen(); });
    k.add({grid}, {Qt::Key_Delete}, [this] {
        ClearStatement();
        Text2->setFocus();
    });
    connect(MSHFlexGrid1, &Grid::rowActivated, this, &Form1::openRowDocument);

    k.add({maskedbox1, MASKEDBOX2}, {Qt::Key_Escape}, [this] { hidePrintFrame(); });
    k.add({maskedbox1}, {Qt::Key_Return}, [this] {
        MASKEDBOX2->setDate(today());
        MASKEDBOX2->setFocus();
    });
    k.add({MASKEDBOX2}, {Qt::Key_Return}, [this] { printChosenLayout(); });

    k.add({Text31}, {Qt::Key_Return}, [this] {
        if (!Text31->text().isEmpty())
            findInStatement();
    });
    k.add({Text31}, {Qt::Key_Escape}, [this] {
        MSHFlexGrid1->setFocus();
        Frame19->hide();
    });
    k.add({MaskEdBox5}, {Qt::Key_Escape}, [this] {
        MSHFlexGrid1->setFocus();
        Frame15->hide();
    });
    k.add({MaskEdBox5}, {Qt::Key_Return}, [this] { goToDate(); });
}

void Form1::loadDisplayOptions()
{
    Combo5->setCurrentIndex(0);
    Combo6->setCurrentIndex(1);
    Check1->setChecked(true);
    const QString file = optionsIni();
    const auto restore = [&file](QComboBox *combo, const QString &key) {
        const int at = combo->findText(ReadIniValue(optionsSection, key, file));
        if (at >= 0)
            combo->setCurrentIndex(at);
    };
    restore(Combo5, slipFieldKey);
    restore(Combo6, descriptionFieldKey);
    const QString detail = ReadIniValue(optionsSection, invoiceDetailKey, file);
    if (!detail.isEmpty())
        Check1->setChecked(!ToMoney(detail).isZero());
    // A firm with branches always shows its invoices line by line.
    if (m_session.firmBranch.size() > 2) {
        Check1->setChecked(true);
        Check1->setEnabled(false);
    }
    Combo3->setCurrentIndex(0);
    Combo4->setCurrentIndex(0);
    Frame2->setVisible(m_session.firmBranch != u"-"_s);
    if (Frame2->isVisibleTo(this)) {
        QStringList branches {allBranches, u"MERKEZ"_s};
        for (const QString &b : std::as_const(m_session.branchList))
            if (!b.isEmpty() && b != u"-"_s && b != u"MERKEZ"_s)
                branches << b;
        Combo44->addItems(branches);
        Combo44->setCurrentIndex(0);
    }
}

void Form1::applyArguments(const ScreenArgs &arguments)
{
    const auto *preset = requestOf<AccountStatementPreset>(arguments);
    if (!preset || preset->accountCode.isEmpty())
        return;
    Text2->setText(preset->accountCode);
    m_slipMovePending = false;
    enterCode();
}

void Form1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    m_frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    fitToDocumentArea();
}

void Form1::fitToDocumentArea()
{
    if (!m_frame || !m_frame->mdiArea())
        return;
    m_frame->setGeometry(QRect(QPoint(0, 0), m_frame->mdiArea()->viewport()->size()));
}

void Form1::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (!event->isAccepted())
        return;
    ScreenRegistry &registry = ScreenRegistry::instance();
    // Opened from the account card, the statement gives the card back the front.
    if (registry.find(u"Form2"_s))
        registry.show(u"Form2"_s);
    Handoffs &h = handoffs();
    h.accountListGroup1.clear();
    h.accountListGroup2.clear();
    h.accountListGroup3.clear();
    h.documentMode.clear();
    h.pickedRecordNo.clear();
    h.passedRecordKey.clear();
    h.pickedAccountCode.clear();
    h.pickedStockCode.clear();
    h.callerTag.clear();
    h.pickedBankCode.clear();
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && (watched == Text2 || watched == Text3 || watched == Text4)) {
        // The caret goes to the end, after Qt has selected the text for a Tab.
        auto *b = static_cast<QLineEdit *>(watched);
        QTimer::singleShot(0, b, [b] {
            b->deselect();
            b->end(false);
        });
    } else if (watched == Label30 && event->type() == QEvent::MouseButtonRelease) {
        runRowRoutine(statement_hooks::accountAgenda);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::takePickedAccount(const QString &code)
{
    if (code.isEmpty())
        return;
    if (m_slipMovePending) {
        m_slipMovePending = false;
        moveMarkedSlipsTo(code);
        enterCode();
        return;
    }
    FillAccountStatement(code);
    if (statementHooks().has(statement_hooks::installmentsActivated)) {
        StatementCommand c = command(rowAt(MSHFlexGrid1->row()));
        statementHooks().run(statement_hooks::installmentsActivated, c);
    }
}

Reply Form1::accountReply()
{
    return replyTo<QString>(this, [this](const QString &code) { takePickedAccount(code); });
}

void Form1::FillAccountStatement(const QString &code)
{
    if (code.isEmpty())
        return;
    StatementOptions o;
    o.detailed = Check1->isChecked();
    o.listing = StatementListing(std::max(0, Combo3->currentIndex()));
    o.slipField = StatementSlipField(std::max(0, Combo5->currentIndex()));
    o.descriptionField = StatementDescriptionField(std::max(0, Combo6->currentIndex()));
    if (m_session.firmBranch != u"-"_s)
        o.branch = Combo44->currentText();
    o.projectCode = Combo2->currentText();
    o.newAccount = code != Text2->text();
    if (m_keepCurrency)
        o.keptCurrency = label39->currentText();
    Statement s = zepo::FillAccountStatement(code, o, statementSession(m_session, today()));
    if (s.projectCodes)
        setProjectCodes(*s.projectCodes);
    switch (s.outcome) {
    case StatementOutcome::Nothing:
    case StatementOutcome::Refused:
        return;
    case StatementOutcome::NotFound:
        ClearStatement();
        return;
    case StatementOutcome::Failed: {
        // Part of a statement is never shown as the account's, nor a count not read; the code typed
        // stays, to be read again.
        ClearStatement();
        Text2->setText(code);
        Label9->setText(u"Kayıt Sayısı :"_s);
        sayReadFailed(u"Cari Hesap Okunamadı!"_s, s.error, warningTitle);
        return;
    }
    case StatementOutcome::Loaded:
        break;
    }
    showStatement(std::move(s));
}

void Form1::setProjectCodes(const QStringList &codes)
{
    m_refillSuppressed = true;
    Combo2->clear();
    Combo2->addItem(allProjectCodes);
    Combo2->addItems(codes);
    Combo2->setCurrentIndex(0);
    m_refillSuppressed = false;
}

void Form1::showStatement(Statement statement)
{
    m_statement = std::move(statement);
    const Statement &s = m_statement;
    const StatementHeader &h = s.header;
    m_marks.reset();
    Label62->setText(invoiceMarkHint(m_marks, s.amountDecimals));
    // The marks a pending move was to take are gone with the rows they were on.
    m_slipMovePending = false;

    Text2->setText(h.code);
    Text3->setText(h.firmTitle);
    Text4->setText(h.personName);
    Text5->setText(h.addressText);
    setBoxColour(Text5, addressBoxColour(h));
    Text6->setText(h.workPhone);
    Text12->setText(h.mobilePhone);
    Text14->setText(h.group1);
    m_refillSuppressed = true;
    label39->setCurrentIndex(int(std::max<qsizetype>(0, currencies.indexOf(h.currency))));
    m_refillSuppressed = false;
    Text32->setText(h.accountNote);
    setBoxColour(Text32, accountNoteColour(h.accountNote).value_or(palette().color(QPalette::Window)));
    Label56->setText(h.discountHint);
    Label56->setVisible(!h.discountHint.isEmpty());
    Label30->setVisible(h.openAgenda);
    Label26->setVisible(h.blackListed);
    m_lastCode = h.code;
    m_lastTitle = h.firmTitle;
    m_lastName = h.personName;
    m_accountLoaded = true;

    const QString zero = u"0"_s;
    Text7->setText(zero);
    Text8->setText(zero);
    Text9->setText(zero);
    if (s.ledgerRowsRead == 0) {
        // No movements: the heading alone. The figures of rows just deleted, or of the account
        // shown before, are not this account's.
        Label9->setText(statementRowCountText(s));
        Text30->clear();
        Label57->hide();
        MSHFlexGrid1->clear();
        MSHFlexGrid1->setFocus();
        return;
    }
    MSHFlexGrid1->setHeading(int(StatementColumn::Quantity), statementGridColumns().at(3).heading);
    MSHFlexGrid1->setRows(statementGridRows(s, colouring()));
    Text7->setText(s.debitTotal.format(s.amountDecimals));
    Text8->setText(s.creditTotal.format(s.amountDecimals));
    Text9->setText(s.balance().format(s.amountDecimals));
    if (const std::optional<QColor> c = balanceBoxColour(s.balance()))
        setBoxColour(Text9, *c);
    Text30->setText(s.risk.format(s.amountDecimals));
    const LimitLabel limit = limitLabel(s);
    Label57->setText(limit.text);
    Label57->setStyleSheet(u"color: %1"_s.arg(limit.colour.name()));
    Label57->setVisible(limit.visible);
    Label9->setText(statementRowCountText(s));
    MSHFlexGrid1->setFocus();
    MSHFlexGrid1->setCol(0);
    MSHFlexGrid1->setRow(MSHFlexGrid1->rows() - 1);
    MSHFlexGrid1->scrollToBottom();
    handoffs().pickedAccountCode = h.code;
}

StatementColouring Form1::colouring() const
{
    return StatementColouring(std::max(0, Combo4->currentIndex()));
}

void Form1::ClearStatement()
{
    for (QLineEdit *b :
         {Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text12, Text14, Text30, Text32})
        b->clear();
    Label9->setText(u"Kayıt Sayısı : 0"_s);
    for (QLineEdit *b : {Text5, Text9, Text32})
        setBoxColour(b, Qt::white);
    for (QLabel *l : {Label56, Label57, Label30, Label26})
        l->hide();
    if (!m_keepCurrency) {
        m_refillSuppressed = true;
        label39->setCurrentIndex(0);
        m_refillSuppressed = false;
    }
    MSHFlexGrid1->setRows({GridRow(QStringList(statementColumnCount))});
    m_statement = Statement();
    m_marks.reset();
    Label62->setText(invoiceMarkHint(m_marks, m_session.amountDecimals));
    m_slipMovePending = false;
    m_accountLoaded = false;
}

void Form1::refill()
{
    FillAccountStatement(Text2->text());
}

void Form1::enterCode()
{
    const QString code = Text2->text();
    if (code.isEmpty()) {
        Text3->setFocus();
        return;
    }
    ClearStatement();
    FillAccountStatement(code);
}

void Form1::enterTitle(QLineEdit *box, bool byTitle)
{
    if (byTitle && (m_accountLoaded || box->text().isEmpty())) {
        Text4->setFocus();
        return;
    }
    if (m_accountLoaded)
        return;
    const QString typed = box->text();
    ClearStatement();
    if (!m_lastCode.isEmpty() && typed == (byTitle ? m_lastTitle : m_lastName))
        FillAccountStatement(m_lastCode);
}

void Form1::ShowAccountPicker(const QString &callerTag, const QString &typed)
{
    ScreenRegistry &registry = ScreenRegistry::instance();
    if (!registry.isRegistered(u"Form185"_s))
        return;
    Handoffs &h = handoffs();
    h.callerTag = callerTag;
    h.pickedAccountCode = callerTag.isEmpty() ? QString() : typed;
    registry.show(u"Form185"_s, AccountListPreset {0}, accountReply());
}

void Form1::openAccountCard(bool withShownCode)
{
    if (withShownCode)
        handoffs().pickedAccountCode = Text2->text();
    ScreenRegistry::instance().show(u"Form2"_s, AccountCardRequest {handoffs().pickedAccountCode, false, {}});
}

void Form1::closeScreen()
{
    // Later, so the key handler that asked is not left running in a deleted screen.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_frame)
                m_frame->close();
            else
                close();
        },
        Qt::QueuedConnection);
}

void Form1::RunStatementCommand(const QString &word)
{
    if (word == u"ara"_s) {
        ShowAccountPicker();
    } else if (word == u"yeni"_s) {
        StartNewMovement();
    } else if (word == u"duzelt"_s) {
        runRowRoutine(statement_hooks::correctLedgerRow);
    } else if (word == u"sil"_s) {
        runRowRoutine(statement_hooks::deleteLedgerRow);
    } else if (word == u"yaz"_s) {
        OpenStatementPrintFrame();
    } else if (word == u"kredi"_s) {
        OpenInstallmentSale();
    } else if (word == u"kl"_s) {
        handoffs().callerTag = u"HRK"_s;
        ScreenRegistry::instance().show(u"Form59"_s, {}, accountReply());
    } else if (word == u"cik"_s) {
        closeScreen();
    }
}

const StatementRow *Form1::rowAt(int row) const
{
    if (row < 1 || row > m_statement.rows.size())
        return nullptr;
    return &m_statement.rows.at(row - 1);
}

StatementCommand Form1::command(const StatementRow *row)
{
    StatementCommand c {m_session,       this,           m_statement,          row,  m_installmentView,
                        m_accountLoaded, entryRequest(), MSHFlexGrid1->rows(), false};
    c.accountNote = Text32->text();
    return c;
}

void Form1::runRowRoutine(const QString &name)
{
    StatementCommand c = command(rowAt(MSHFlexGrid1->row()));
    if (statementHooks().run(name, c) && c.refill)
        refill();
}

EntryRequest Form1::entryRequest() const
{
    return EntryRequest {Text2->text(), Text3->text(), Text9->text(), {}, label39->currentText()};
}

void Form1::StartNewMovement()
{
    MSHFlexGrid1->setFocus();
    if (!newMovementAllowed(m_session, Text14->text(), m_installmentView, m_accountLoaded))
        return;
    EntryRequest request = entryRequest();
    request.projectCodes = accountProjectCodes(m_session.sharedConnection, request.accountCode);
    // A saved entry answers with its account, which the statement shows.
    ScreenRegistry::instance().show(u"Form5"_s, request, accountReply());
}

void Form1::OpenInstallmentSale()
{
    MSHFlexGrid1->setFocus();
    if (m_session.rightCheques == 1 && m_session.rightMovements == 1 && m_accountLoaded)
        ScreenRegistry::instance().show(u"Form43"_s, entryRequest(), accountReply());
}

void Form1::OpenTripEntry()
{
    if (Text2->text().isEmpty() || Text3->text().isEmpty())
        return;
    handoffs().pickedAccountCode.clear();
    ScreenRegistry::instance().show(u"Form508"_s, entryRequest());
}

void Form1::focusStatementGrid()
{
    MSHFlexGrid1->setFocus();
}

void Form1::showRowId()
{
    const int row = MSHFlexGrid1->row();
    if (row < 1)
        return;
    say(u"ID:"_s + MSHFlexGrid1->text(row, int(StatementColumn::Posting)), Icon::None,
        QCoreApplication::applicationName());
}

void Form1::showInstallments()
{
    if (m_installmentView != 1)
        return;
    // The fuel-station and logistics programs sell no installments.
    if (m_session.programKind != ProgramKind::General)
        return;
    runRowRoutine(statement_hooks::showInstallments);
}

void Form1::rowNote()
{
    const StatementRow *row = rowAt(MSHFlexGrid1->row());
    if (row && row->date.isValid())
        runRowRoutine(statement_hooks::rowNote);
}

void Form1::markOrJumpToInvoice()
{
    const int r = MSHFlexGrid1->row();
    const StatementRow *row = rowAt(r);
    if (!row)
        return;
    if (const std::optional<InvoiceJump> jump = invoiceJumpOf(*row)) {
        Handoffs &h = handoffs();
        h.pickedRecordNo = jump->recordNo;
        h.documentMode = jump->documentMode;
        ScreenRegistry::instance().show(u"Form7"_s, DocumentPreset {jump->documentMode, {}});
        return;
    }
    switch (stepInvoiceMark(m_marks, *row, MSHFlexGrid1->isMarked(r))) {
    case InvoiceMarkStep::Ignored:
        return;
    case InvoiceMarkStep::Refused:
        say(invoiceMarkRefusal, Icon::Critical, warningTitle);
        return;
    case InvoiceMarkStep::Marked:
        MSHFlexGrid1->setMarked(r, true);
        break;
    case InvoiceMarkStep::Unmarked:
        MSHFlexGrid1->setMarked(r, false);
        break;
    }
    Label62->setText(invoiceMarkHint(m_marks, m_statement.amountDecimals));
}

QList<const StatementRow *> Form1::markedStatementRows() const
{
    QList<const StatementRow *> rows;
    for (const int r : MSHFlexGrid1->markedRows())
        if (const StatementRow *row = rowAt(r))
            rows << row;
    return rows;
}

void Form1::openRowDocument(int r)
{
    const StatementRow *row = rowAt(r);
    if (!row)
        return;
    if (const std::optional<InvoiceJump> invoice = invoiceRowDocument(*row)) {
        ScreenRegistry &registry = ScreenRegistry::instance();
        // An invoice screen that keeps its open correction stays on it.
        if (!registry.unload(u"Form7"_s)) {
            bringScreenToFront(registry.find(u"Form7"_s));
            return;
        }
        Handoffs &h = handoffs();
        h.documentMode = invoice->documentMode;
        // An invoice asked for already and not yet opened goes first.
        if (ToMoney(h.pickedRecordNo).isZero())
            h.pickedRecordNo = invoice->recordNo;
        registry.show(u"Form7"_s, DocumentPreset {invoice->documentMode, {}});
        return;
    }
    if (slipMarkable(*row, m_session.firmBranch))
        MSHFlexGrid1->toggleMark(r);
}

void Form1::startSlipMove()
{
    if (!slipMoveAllowed(m_session))
        return;
    if (!askYes(u"Seçilen Fişler Farklı bir Hesaba Aktarılacaktır! Devam Etmek İstiyor Musunuz?"_s,
                Answer::No, Icon::Warning, u"UYARI"_s))
        return;
    m_slipMovePending = true;
    RunStatementCommand(u"ara"_s);
}

void Form1::moveMarkedSlipsTo(const QString &account)
{
    QList<MarkedSlip> slips;
    for (const int r : MSHFlexGrid1->markedRows())
        if (const StatementRow *row = rowAt(r); row && !row->invoice)
            slips << markedSlipOf(*row);
    const SlipMoveResult moved = MoveMarkedSlips(m_session.firmConnection, m_session.sharedConnection,
                                                 Text2->text(), account, slips, m_session.currentUserCode);
    if (!moved.error.isEmpty())
        say(u"Fişler Taşınamadı!\n"_s + moved.error, Icon::Critical, warningTitle);
}

void Form1::toggleSearchPanel()
{
    if (Frame19->isVisible()) {
        Frame19->hide();
        return;
    }
    Frame19->show();
    Text31->clear();
    Text31->setFocus();
    m_searchStartRow = MSHFlexGrid1->rows() - 1;
}

void Form1::findInStatement()
{
    const QString text = Text31->text();
    const StatementSearchField field = Option5->isChecked() ? StatementSearchField::Slip
        : Option4->isChecked()                              ? StatementSearchField::ProjectCode
                                                            : StatementSearchField::Description;
    if (Option8->isChecked()) {
        const AccountSearch found = findInAllAccounts(m_session.sharedConnection, field, text);
        if (!found.error.isEmpty()) {
            say(u"Arama Yapılamadı!\n"_s + found.error, Icon::Critical, warningTitle);
            return;
        }
        if (!found.lines.isEmpty()) {
            say(found.lines, Icon::None, QCoreApplication::applicationName());
            return;
        }
    } else if (const int row = zepo::findInStatement(m_statement, m_searchStartRow, text, field); row > 0) {
        m_searchStartRow = row;
        MSHFlexGrid1->setRow(row);
        MSHFlexGrid1->setTopRow(row);
        MSHFlexGrid1->setFocus();
        return;
    }
    say(u"Bulunamadı"_s, Icon::Critical, warningTitle);
    m_searchStartRow = 0;
}

void Form1::openDatePanel()
{
    MSHFlexGrid1->setFocus();
    if (MSHFlexGrid1->rows() < 4)
        return;
    Frame15->show();
    MaskEdBox5->setFocus();
    MaskEdBox5->home(false);
}

void Form1::goToDate()
{
    const int row = statementRowOfDate(m_statement, MaskEdBox5->date());
    if (row == 0)
        return;
    MSHFlexGrid1->setCol(0);
    MSHFlexGrid1->setRow(row);
    MSHFlexGrid1->scrollTo(MSHFlexGrid1->currentIndex());
    MSHFlexGrid1->setFocus();
    Frame15->hide();
}

void Form1::OpenStatementPrintFrame()
{
    MSHFlexGrid1->setFocus();
    if (m_installmentView != 1 || m_statement.rows.isEmpty())
        return;
    Frame1->show();
    const QDate day = today();
    maskedbox1->setDate(QDate(day.year(), 1, 1));
    MASKEDBOX2->setDate(day);
    Option1->setChecked(true);
    Combo7->setCurrentIndex(int(std::max<qsizetype>(0, currencies.indexOf(label39->currentText()))));
    maskedbox1->setFocus();
}

void Form1::hidePrintFrame()
{
    Frame1->hide();
    MSHFlexGrid1->setFocus();
}

void Form1::printChosenLayout()
{
    // A print request lasts for one print, whichever layout runs.
    const bool pdf = std::exchange(m_pdfRequested, false);
    const QDate from = maskedbox1->date(), to = MASKEDBOX2->date();
    if (!from.isValid() || !to.isValid() || from > to)
        return;
    const StatementSession session = statementSession(m_session, today());
    if (Option1->isChecked()) {
        const QString path = pdf ? pdfPathFor(Text2->text()) : QString();
        if (pdf && path.isEmpty())
            return;
        if (PrintAccountStatement(m_statement, from, to, Combo7->currentText(), path, session) && pdf)
            showSavedFile(path);
    } else {
        PrintGroupedStatement(m_statement, from, to,
                              Option2->isChecked() ? StatementGrouping::ProjectCode : StatementGrouping::Item,
                              session);
    }
    hidePrintFrame();
}

void Form1::exportToExcel()
{
    if (ExportStatementToExcel(m_statement, maskedbox1->date(), MASKEDBOX2->date()))
        hidePrintFrame();
}

} // namespace zepo
