#include "invoices/Form336.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "invoices/einvoice/einvoice_lists.h"
#include "invoices/einvoice/einvoice_retrieval.h"
#include "invoices/einvoice/einvoice_send.h"
#include "invoices/einvoice/einvoice_settings.h"
#include "invoices/einvoice/ubl_import.h"
#include "core/einvoice/integrator_client.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/grid.h"
#include "ui/screen_style.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::invoices {

namespace {

constexpr int NumberColumn = 2;
constexpr int UuidColumn = 9;
constexpr int KeyColumn = 19;

template<class W> W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = named(new QPushButton(caption, parent), name);
    b->setAutoDefault(false);
    return b;
}

QLineEdit *box(QWidget *parent, const QString &name)
{
    return named(new QLineEdit(parent), name);
}

bool agrees(const QString &question)
{
    return askYes(question, Answer::No, Icon::Warning, u"Uyarı"_s);
}

} // namespace

Form336::Form336(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form336"_s);
    setWindowTitle(u"E-Fatura / E Arşiv"_s);
    applyFormBackColor(this, m_session);
    auto *outer = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    Command6 = button(this, u"Command6"_s, u"BAĞLAN"_s);
    // Room for either caption of the toggle.
    Command6->setMinimumWidth(Command6->fontMetrics().horizontalAdvance(u"BAĞLANTIYI KES"_s) + 24);
    Label19 = named(new QLabel(u"TOKEN:"_s, this), u"Label19"_s);
    b1 = button(this, u"b1"_s, u"KAPAT"_s);
    top->addWidget(Command6);
    top->addWidget(Label19, 1);
    top->addWidget(b1);
    outer->addLayout(top);

    SSTab1 = named(new QTabWidget(this), u"SSTab1"_s);
    outer->addWidget(SSTab1, 1);

    // Documents.
    auto *documents = new QWidget(SSTab1);
    auto *docs = new QVBoxLayout(documents);
    auto *choose = new QHBoxLayout;
    auto *Frame2 = named(new QGroupBox(u"Sayfa Türü"_s, documents), u"Frame2"_s);
    auto *pages = new QHBoxLayout(Frame2);
    Option2 = named(new QRadioButton(u"Satış Faturaları"_s, Frame2), u"Option2"_s);
    Option1 = named(new QRadioButton(u"Alış Faturaları"_s, Frame2), u"Option1"_s);
    Option2->setChecked(true);
    pages->addWidget(Option2);
    pages->addWidget(Option1);
    choose->addWidget(Frame2);
    Combo2 = named(new QComboBox(documents), u"Combo2"_s);
    Combo2->addItems({u"Taslak Faturalar"_s, u"Onay Bekleyenler"_s, u"Tamamlanan Faturalar"_s,
                      u"İptal Faturalar"_s, u"Detaylı Ara..."_s});
    Combo2->setCurrentIndex(-1);
    auto *state = new QVBoxLayout;
    state->addWidget(new QLabel(u"Fatura Durumu"_s, documents));
    state->addWidget(Combo2);
    choose->addLayout(state);
    choose->addStretch();
    docs->addLayout(choose);

    Frame1 = named(new QFrame(documents), u"Frame1"_s);
    auto *find = new QHBoxLayout(Frame1);
    DTPicker1 = named(new DateBox(Frame1), u"DTPicker1"_s);
    DTPicker2 = named(new DateBox(Frame1), u"DTPicker2"_s);
    Text7 = box(Frame1, u"Text7"_s);
    Text8 = box(Frame1, u"Text8"_s);
    Text9 = box(Frame1, u"Text9"_s);
    Combo3 = named(new QComboBox(Frame1), u"Combo3"_s);
    Command1 = button(Frame1, u"Command1"_s, u"ARA"_s);
    const std::pair<QString, QWidget *> searchBoxes[]
        = {{u"Tarih1"_s, DTPicker1},   {u"Tarih2"_s, DTPicker2}, {u"Yerel Evrak No"_s, Text7},
           {u"GİB Evrak No"_s, Text8}, {u"Cari Ünvan"_s, Text9}, {u"Durum"_s, Combo3}};
    for (const auto &[label, widget] : searchBoxes) {
        auto *column = new QVBoxLayout;
        column->addWidget(new QLabel(label, Frame1));
        column->addWidget(widget);
        find->addLayout(column);
    }
    find->addWidget(Command1, 0, Qt::AlignBottom);
    Frame1->hide();
    docs->addWidget(Frame1);

    MSFlexGrid2 = named(new Grid(documents), u"MSFlexGrid2"_s);
    QList<GridColumn> columns {
        GridColumn(u"Seç"_s, 400).aligned(Qt::AlignCenter),
        GridColumn(u"Tarih"_s, 1100),
        GridColumn(u"E-Fatura No"_s, 1800),
        GridColumn(u"Durum"_s, 1000),
        GridColumn(u"Tür"_s, 800),
        GridColumn(u"Cari Ünvanı"_s, 6500),
        GridColumn(u"Matrah"_s, 1000).aligned(Qt::AlignRight | Qt::AlignVCenter),
        GridColumn(u"KDV"_s, 800).aligned(Qt::AlignRight | Qt::AlignVCenter),
        GridColumn(u"Tutar"_s, 1100).aligned(Qt::AlignRight | Qt::AlignVCenter),
    };
    for (int c = UuidColumn; c <= KeyColumn; ++c)
        columns << GridColumn(QString(), 0);
    MSFlexGrid2->setColumns(columns);
    MSFlexGrid2->setScreenScale(m_session.screenScale);
    docs->addWidget(MSFlexGrid2, 1);

    Frame3 = named(new QFrame(documents), u"Frame3"_s);
    auto *sending = new QHBoxLayout(Frame3);
    sending->addWidget(named(new QLabel(u"FATURA GÖNDERİLİYOR LÜTFEN BEKLEYİN..."_s, Frame3), u"Label21"_s));
    Frame3->hide();
    docs->addWidget(Frame3);
    auto *actions = new QHBoxLayout;
    Command2 = button(documents, u"Command2"_s, u"FATURA GÖNDER"_s);
    Command10 = button(documents, u"Command10"_s, u"FATURA GÖRÜNTÜLE"_s);
    Command9 = button(documents, u"Command9"_s, u"FATURAYI İPTAL ET"_s);
    Command5 = button(documents, u"Command5"_s, u"GELEN FATURALARI XML OLARAK İNDİR"_s);
    for (QPushButton *b : {Command2, Command10, Command9, Command5})
        actions->addWidget(b);
    docs->addLayout(actions);
    Label20 = named(new QLabel(u"XML DOSYALAR İNDİRİLİYOR..."_s, documents), u"Label20"_s);
    Label20->hide();
    docs->addWidget(Label20);
    SSTab1->addTab(documents, u"E-Fatura İşlemleri"_s);

    // Registered users.
    auto *users = new QWidget(SSTab1);
    auto *usersLayout = new QVBoxLayout(users);
    MSFlexGrid1 = named(new Grid(users), u"MSFlexGrid1"_s);
    QList<GridColumn> userColumns {
        GridColumn(u"Ünvan"_s, 6500),        GridColumn(u"VKNo"_s, 2000).aligned(Qt::AlignCenter),
        GridColumn(u"Posta Kutusu"_s, 3000), GridColumn(u"Aktif"_s, 600),
        GridColumn(u"Kayıt Tarihi"_s, 1500), GridColumn(u"DBID"_s, 800)};
    for (int c = 6; c <= 9; ++c)
        userColumns << GridColumn(QString(), 0);
    MSFlexGrid1->setColumns(userColumns);
    auto *finders = new QHBoxLayout;
    Text12 = box(users, u"Text12"_s);
    Command7 = button(users, u"Command7"_s, u"ÜNVAN BUL"_s);
    Text11 = box(users, u"Text11"_s);
    Command8 = button(users, u"Command8"_s, u"VKN BUL"_s);
    Command3 = button(users, u"Command3"_s, u"LİSTEYİ GÜNCELLE"_s);
    finders->addWidget(new QLabel(u"Ünvan"_s, users));
    finders->addWidget(Text12, 2);
    finders->addWidget(Command7);
    finders->addWidget(new QLabel(u"VKN"_s, users));
    finders->addWidget(Text11, 1);
    finders->addWidget(Command8);
    finders->addStretch();
    finders->addWidget(Command3);
    usersLayout->addLayout(finders);
    usersLayout->addWidget(MSFlexGrid1);
    SSTab1->addTab(users, u"E-Fatura Kayıtlı Kullanıcı Listesi"_s);

    // Settings.
    auto *settings = new QWidget(SSTab1);
    auto *form = new QFormLayout(settings);
    Combo4 = named(new QComboBox(settings), u"Combo4"_s);
    Combo4->addItem(u"EDM"_s);
    Combo4->setCurrentIndex(-1);
    Text5 = box(settings, u"Text5"_s);
    Text3 = box(settings, u"Text3"_s);
    Text1 = box(settings, u"Text1"_s);
    Text13 = box(settings, u"Text13"_s);
    // Secrets are typed, never shown.
    Text1->setEchoMode(QLineEdit::Password);
    Text13->setEchoMode(QLineEdit::Password);
    Text6 = box(settings, u"Text6"_s);
    Text2 = box(settings, u"Text2"_s);
    Combo1 = named(new QComboBox(settings), u"Combo1"_s);
    Combo1->addItems({u"TEMELFATURA"_s, u"TICARIFATURA"_s});
    Combo1->setEditable(true);
    Text4 = box(settings, u"Text4"_s);
    Text10 = box(settings, u"Text10"_s);
    Command4 = button(settings, u"Command4"_s, u"KAYDET"_s);
    form->addRow(u"Entegratör"_s, Combo4);
    form->addRow(u"WS Bağlantı Adresi"_s, Text5);
    form->addRow(u"WS Kullanıcı Adı"_s, Text3);
    form->addRow(u"WS Parola"_s, Text1);
    form->addRow(u"WS Secret Key"_s, Text13);
    form->addRow(u"Gön. Birim Etiketi"_s, Text6);
    form->addRow(u"Gön.Posta Kutusu"_s, Text2);
    form->addRow(u"Gönderim Türü"_s, Combo1);
    form->addRow(u"Fatura Alt Açıklama"_s, Text4);
    form->addRow(u"Firma Logo Dosyası"_s, Text10);
    form->addRow(QString(), Command4);
    SSTab1->addTab(settings, u"Ayarlar"_s);
    if (m_session.rightSettings != 1)
        settings->setEnabled(false);
    paintOnFocus(
        {Text7, Text8, Text9, Text11, Text12, Text5, Text3, Text1, Text13, Text6, Text2, Text4, Text10});

    const QDate today = QDate::currentDate();
    DTPicker2->setDate(today);
    const Scalar checked = m_session.firmConnection.scalar(u"SELECT efatura_kontrol_tarihi FROM parametre"_s);
    const QDate from = checked.ok() ? dateOf(checked.value) : QDate();
    DTPicker1->setDate(from.isValid() ? from : today);
    einvoice::dropIntegratorSession(m_session.firmConnection);

    connect(Combo2, &QComboBox::activated, this, &Form336::FillEInvoiceList);
    connect(Option1, &QRadioButton::toggled, this, &Form336::FillEInvoiceList);
    connect(Command1, &QPushButton::clicked, this, &Form336::search);
    connect(Command2, &QPushButton::clicked, this, &Form336::SendEInvoice);
    connect(Command6, &QPushButton::clicked, this, &Form336::toggleConnection);
    connect(Command10, &QPushButton::clicked, this, &Form336::viewPdf);
    connect(Command5, &QPushButton::clicked, this, &Form336::downloadIncoming);
    connect(Command3, &QPushButton::clicked, this, &Form336::refreshTaxpayers);
    connect(Command8, &QPushButton::clicked, this, &Form336::findTaxNumber);
    connect(Command7, &QPushButton::clicked, this, &Form336::findTitle);
    connect(Text11, &QLineEdit::returnPressed, this, &Form336::findTaxNumber);
    connect(Text12, &QLineEdit::returnPressed, this, &Form336::findTitle);
    connect(Combo4, &QComboBox::activated, this, &Form336::loadSettings);
    connect(Command4, &QPushButton::clicked, this, &Form336::saveSettings);
    connect(b1, &QPushButton::clicked, this, &QWidget::close);
    Combo2->setFocus();
}

namespace {

void fill(Grid *grid, const einvoice::DocumentRows &found, bool integrated, int decimals, bool formatted)
{
    if (!found.error.isEmpty())
        say(found.error, Icon::Critical);
    QList<GridRow> rows;
    rows.reserve(found.rows.size());
    for (const einvoice::DocumentRow &r : found.rows) {
        QStringList cells(KeyColumn + 1);
        cells[1] = r.date.toString(u"dd/MM/yyyy"_s);
        cells[NumberColumn] = r.number;
        cells[3] = r.status;
        cells[4] = formatted || integrated ? r.kind : QString();
        cells[5] = r.title;
        if (integrated) {
            cells[7] = u"0"_s;
            cells[8] = r.total.format(2);
            cells[UuidColumn] = r.uuid;
        } else {
            const auto amount = [&](Money m) { return formatted ? m.format(decimals) : m.toPlainString(); };
            cells[6] = amount(r.subtotal);
            cells[7] = amount(r.vat);
            cells[8] = amount(r.total);
        }
        cells[KeyColumn] = formatted || integrated ? QString::number(r.key) : QString();
        rows << GridRow(cells);
    }
    grid->setRows(rows);
}

} // namespace

void Form336::FillEInvoiceList()
{
    if (Combo2->currentIndex() < 0)
        return;
    const auto list = einvoice::DocumentList(Combo2->currentIndex());
    if (list == einvoice::DocumentList::Search) {
        Frame1->show();
        MSFlexGrid2->clear();
        return;
    }
    Frame1->hide();
    const bool integrated
        = list == einvoice::DocumentList::Completed || list == einvoice::DocumentList::Cancelled;
    fill(MSFlexGrid2, einvoice::documentList(m_session.firmConnection, Option2->isChecked(), list),
         integrated, m_session.amountDecimals, true);
}

void Form336::search()
{
    fill(MSFlexGrid2,
         einvoice::searchDocuments(m_session.firmConnection, Option2->isChecked(), DTPicker1->date(),
                                   DTPicker2->date(), Text7->text(), Text9->text()),
         false, m_session.amountDecimals, false);
}

void Form336::toggleConnection()
{
    if (!agrees(m_connected ? u"Entegratör ile  Bağlantı Kesilecektir. Onaylıyor Musunuz?"_s
                            : u"Entegratöre Bağlantı Kurulacaktır. Onaylıyor Musunuz?"_s))
        return;
    QString unread;
    const std::optional<EInvoiceAccount> account = integratorAccount(m_session.firmConnection, &unread);
    if (!account) {
        say(unread.isEmpty() ? noIntegratorRowText() : unread, Icon::Critical);
        return;
    }
    EInvoiceIntegrator &integrator = EInvoiceIntegrator::instance();
    if (m_connected) {
        einvoice::dropIntegratorSession(m_session.firmConnection);
        integrator.logout(*account);
        Label19->setText(u"TOKEN : - "_s);
        Command6->setText(u"BAĞLAN"_s);
        Command6->setStyleSheet(u"background-color: #ff8080;"_s);
        m_connected = false;
        return;
    }
    // Says whether the login took, never the session it opened.
    const IntegratorReply reply = integrator.login(*account);
    const bool in = reply.answered() && !reply.raw.contains(u"<ERROR_CODE>"_s);
    Label19->setText(u"TOKEN : "_s
                     + (in ? u"Bağlandı"_s : (reply.answered() ? u"Bağlanamadı"_s : reply.error)));
    Command6->setText(u"BAĞLANTIYI KES"_s);
    Command6->setStyleSheet(u"background-color: #80ff80;"_s);
    m_connected = true;
}

void Form336::loadSettings()
{
    const einvoice::LoadedSettings loaded
        = einvoice::loadIntegratorSettings(m_session.firmConnection, Combo4->currentText());
    if (!loaded.found)
        return;
    if (!loaded.error.isEmpty())
        say(loaded.error, Icon::Warning);
    const einvoice::IntegratorSettings &s = loaded.settings;
    Text5->setText(s.address);
    Text3->setText(s.user);
    Text1->setText(s.password);
    Text6->setText(s.senderLabel);
    Text2->setText(s.senderMailbox);
    Text13->setText(s.secretKey);
    Combo1->setCurrentText(s.scenario);
    Text4->setText(s.footer);
    Text10->setText(s.logo);
}

void Form336::saveSettings()
{
    if (m_session.rightSettings != 1 || Combo4->currentText().isEmpty())
        return;
    if (!agrees(u"Entegratör Verileri Kaydedilecektir. Onaylıyor Musunuz?"_s))
        return;
    const einvoice::IntegratorSettings s {
        Combo4->currentText(), Text5->text(), Text3->text(),         Text1->text(), Text13->text(),
        Text6->text(),         Text2->text(), Combo1->currentText(), Text4->text(), Text10->text()};
    if (const QString e = einvoice::saveIntegratorSettings(m_session.firmConnection, s); !e.isEmpty()) {
        say(e, Icon::Critical);
        return;
    }
    einvoice::installClientFor(m_session.firmConnection);
    say(u"Kaydedildi"_s, Icon::Information, u"Mesaj"_s);
}

void Form336::SendEInvoice()
{
    const int row = MSFlexGrid2->row();
    if (row < 1 || row >= MSFlexGrid2->rows()
        || !einvoice::canSend(Option2->isChecked(), Combo2->currentIndex(),
                              MSFlexGrid2->text(row, NumberColumn)))
        return;
    if (m_session.rightInvoices != 1) {
        say(u"Fatura işlemleri için yetkiniz yok."_s, Icon::Critical);
        return;
    }
    Combo4->setCurrentIndex(0);
    loadSettings();
    Frame3->show();
    SSTab1->setEnabled(false);
    const qint64 key = MSFlexGrid2->text(row, KeyColumn).toLongLong();
    const einvoice::SendResult sent = einvoice::SendEInvoice(
        {m_session.firmConnection, m_session.sharedConnection, m_session.masterConnection, m_session.firmCode,
         einvoice::defaultClientOptions().outgoingFolder},
        key);
    Frame3->hide();
    SSTab1->setEnabled(true);
    if (sent.kind == einvoice::SendResult::Kind::Stopped)
        return;
    FillEInvoiceList();
}

void Form336::viewPdf()
{
    const int row = MSFlexGrid2->row();
    if (row < 1 || row >= MSFlexGrid2->rows())
        return;
    einvoice::viewDocumentPdf(m_session.firmConnection, einvoice::defaultClientOptions().outgoingFolder,
                              MSFlexGrid2->text(row, UuidColumn), MSFlexGrid2->text(row, NumberColumn));
}

void Form336::downloadIncoming()
{
    if (const QString refused = einvoice::downloadRefusal(Option1->isChecked(), Frame1->isVisible(),
                                                          DTPicker1->date(), DTPicker2->date());
        !refused.isEmpty()) {
        say(refused, Icon::Critical, u"Uyarı"_s);
        return;
    }
    Label20->show();
    Label20->repaint();
    const QString failed
        = einvoice::downloadIncoming(m_session.firmConnection, DTPicker1->date(), DTPicker2->date());
    Label20->hide();
    if (!failed.isEmpty()) {
        say(failed, Icon::Critical);
        return;
    }
    say(einvoice::downloadDoneText(einvoice::defaultClientOptions().incomingFolder), Icon::Information,
        u"Mesaj"_s);
}

void Form336::refreshTaxpayers()
{
    if (const QString failed = einvoice::refreshTaxpayers(m_session.firmConnection); !failed.isEmpty()) {
        say(failed, Icon::Critical);
        return;
    }
    const einvoice::TaxpayerRows list = einvoice::taxpayerList(m_session.firmConnection);
    if (!list.error.isEmpty())
        say(list.error, Icon::Critical);
    QList<GridRow> rows;
    rows.reserve(list.rows.size());
    for (const einvoice::TaxpayerRow &t : list.rows)
        rows << GridRow(
            QStringList {t.title, t.taxNumber, t.alias, t.active, t.registered, t.id, {}, {}, {}, {}});
    MSFlexGrid1->setRows(rows);
    say(u"Liste Güncellenmiştir."_s, Icon::Information, u"Zepo E-Fatura"_s);
}

void Form336::showTaxpayer(int index)
{
    if (index < 0)
        return;
    const int row = index + 1;
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setTopRow(row);
    say(MSFlexGrid1->text(row, 0), Icon::None, QString());
}

namespace {

QList<einvoice::TaxpayerRow> taxpayersOf(const Grid *grid)
{
    QList<einvoice::TaxpayerRow> rows;
    for (int r = 1; r < grid->rows(); ++r)
        rows << einvoice::TaxpayerRow {grid->text(r, 0), grid->text(r, 1), {}, {}, {}, {}};
    return rows;
}

} // namespace

void Form336::findTaxNumber()
{
    showTaxpayer(einvoice::findTaxNumber(taxpayersOf(MSFlexGrid1), Text11->text()));
}

void Form336::findTitle()
{
    showTaxpayer(einvoice::findTitle(taxpayersOf(MSFlexGrid1), Text12->text()));
}

void Form336::closeEvent(QCloseEvent *event)
{
    einvoice::dropIntegratorSession(m_session.firmConnection);
    if (const std::optional<EInvoiceAccount> account = integratorAccount(m_session.firmConnection);
        account && m_connected)
        EInvoiceIntegrator::instance().logout(*account);
    QWidget::closeEvent(event);
}

} // namespace zepo::invoices
