#include "shell/Form102.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "shell/screen_parts.h"
#include "ui/form_background.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zepo::shell {

namespace {
const QString blankPhone = QStringLiteral("_ ___ ___ __ __");
const QString blankBranchPath = QStringLiteral("_");
const QString deleteQuestion = QStringLiteral("TÜM FİRMA BİLGİLERİ SİLİNECEKTİR ONAYLIYOR MUSUNUZ");
} // namespace

Form102::Form102(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("Form102"));
    setWindowTitle(QStringLiteral("FİRMA TANITIM"));
    applyFormBackColor(this, m_session);

    auto *outer = new QVBoxLayout(this);
    m_modeLabel = new QLabel(this);
    m_modeLabel->setObjectName(QStringLiteral("Label1"));
    outer->addLayout(
        cardButtonBar(this,
                      {QStringLiteral("command4"), QStringLiteral("Command2"), QStringLiteral("Command6"),
                       QStringLiteral("Command5"), QStringLiteral("Command3"), QStringLiteral("Command1")},
                      {[this] { search(); }, [this] { newFirm(); }, [this] { correctFirm(); },
                       [this] { deleteFirm(); }, [this] { saveFirm(); }},
                      m_modeLabel));

    auto *cardWidget = new QWidget(this);
    auto *grid = new QGridLayout(cardWidget);
    m_grid = grid;
    int row = 0;
    Text6 = addField(QStringLiteral("Firma Kodu"), QStringLiteral("Text6"), 50, row, 0);
    Text7 = addField(QStringLiteral("Firma Kısa Adı"), QStringLiteral("Text7"), 150, row++, 2);
    Text3 = addField(QStringLiteral("Şirket Ünvanı"), QStringLiteral("Text3"), 300, row, 0);
    Text8 = addField(QStringLiteral("Adres"), QStringLiteral("Text8"), 300, row++, 2);
    Text19 = addField(QStringLiteral("İlçe"), QStringLiteral("Text19"), 50, row, 0);
    Text18 = addField(QStringLiteral("İl"), QStringLiteral("Text18"), 50, row++, 2);
    Text17 = addField(QStringLiteral("Ülke"), QStringLiteral("Text17"), 50, row, 0);
    Text4 = addField(QStringLiteral("Vda"), QStringLiteral("Text4"), 50, row++, 2);
    Text5 = addField(QStringLiteral("Vkn"), QStringLiteral("Text5"), 20, row, 0);
    Text13 = addField(QStringLiteral("Tic.Sicil No"), QStringLiteral("Text13"), 50, row++, 2);
    Text15 = addField(QStringLiteral("Mersis No"), QStringLiteral("Text15"), 50, row, 0);
    Text16 = addField(QStringLiteral("Hizmet No"), QStringLiteral("Text16"), 50, row++, 2);
    Text10 = addField(QStringLiteral("Web Adresi"), QStringLiteral("Text10"), 150, row, 0);
    Text20 = addField(QStringLiteral("Mail"), QStringLiteral("Text20"), 150, row++, 2);
    MASKEDBOX2 = addField(QStringLiteral("Telefon"), QStringLiteral("MASKEDBOX2"), 100, row, 0);
    Text21 = addField(QStringLiteral("Yetkili"), QStringLiteral("Text21"), 100, row++, 2);
    Text22 = addField(QStringLiteral("Epdk-1"), QStringLiteral("Text22"), 30, row, 0);
    Text23 = addField(QStringLiteral("Epdk-2"), QStringLiteral("Text23"), 30, row++, 2);
    Text24 = addField(QStringLiteral("Epdk-3"), QStringLiteral("Text24"), 30, row, 0);
    Text25 = addField(QStringLiteral("Epdk-4"), QStringLiteral("Text25"), 30, row++, 2);
    Text9 = addField(QStringLiteral("SMS Originator"), QStringLiteral("Text9"), 100, row, 0);
    Text11 = addField(QStringLiteral("SMS User"), QStringLiteral("Text11"), 20, row++, 2);
    Text12 = addField(QStringLiteral("SMS Password"), QStringLiteral("Text12"), 100, row, 0);
    MaskEdBox1 = addField(QStringLiteral("Şube Veriyolu"), QStringLiteral("MaskEdBox1"), 100, row++, 2);
    Text14 = addField(QStringLiteral("Merkez Veriyolu"), QStringLiteral("Text14"), 100, row, 0);
    Text1 = addField(QStringLiteral("Havuz Sistemi Kod İsim"), QStringLiteral("Text1"), 50, row++, 2);
    Text2 = addField(QStringLiteral("Merkez Firma Kodu"), QStringLiteral("Text2"), 50, row++, 0);
    Text12->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    Text17->setText(QStringLiteral("Türkiye"));
    MASKEDBOX2->setText(blankPhone);
    MaskEdBox1->setText(blankBranchPath);

    Check1 = new QCheckBox(QStringLiteral("EVET"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(QStringLiteral("EVET"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check3 = new QCheckBox(
        QStringLiteral("FİRMA BİLGİLERİNİ KİLİTLE (YENİ KAYIT - DÜZELTME - SİLME YAPILAMAZ)"), this);
    Check3->setObjectName(QStringLiteral("Check3"));
    grid->addWidget(new QLabel(QStringLiteral("ANA FİRMA MI"), this), row, 0);
    grid->addWidget(Check1, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("GİZLİ Mİ"), this), row, 2);
    grid->addWidget(Check2, row++, 3);
    grid->addWidget(Check3, row++, 0, 1, 4);
    // A firm is main or hidden, never both: the second tick is taken back.
    connect(Check1, &QCheckBox::toggled, this, [this](bool on) {
        if (on && Check2->isChecked())
            Check1->setChecked(false);
    });
    connect(Check2, &QCheckBox::toggled, this, [this](bool on) {
        if (on && Check1->isChecked())
            Check2->setChecked(false);
    });

    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setStyleSheet(QStringLiteral("QPushButton { background: rgb(255, 128, 128); } "
                                         "QPushButton:focus { background: rgb(255, 255, 128); }"));
    auto *kindButtons = new QHBoxLayout(Frame2);
    command7 = new QPushButton(QStringLiteral("ANA FİRMA"), Frame2);
    command7->setObjectName(QStringLiteral("command7"));
    Command8 = new QPushButton(QStringLiteral("GİZLİ FİRMA"), Frame2);
    Command8->setObjectName(QStringLiteral("Command8"));
    Command9 = new QPushButton(QStringLiteral("HİÇBİRİ"), Frame2);
    Command9->setObjectName(QStringLiteral("Command9"));
    for (QPushButton *b : {command7, Command8, Command9})
        kindButtons->addWidget(b);
    connect(command7, &QPushButton::clicked, this, [this] { setKindAndSave(true, false); });
    connect(Command8, &QPushButton::clicked, this, [this] { setKindAndSave(false, true); });
    connect(Command9, &QPushButton::clicked, this, [this] { setKindAndSave(false, false); });
    Frame2->hide();
    grid->addWidget(Frame2, row++, 0, 1, 4);
    outer->addWidget(cardWidget);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *listLayout = new QVBoxLayout(Frame1);
    listLayout->addWidget(new QLabel(QStringLiteral("Firma Listesi"), Frame1));
    MSFlexGrid1 = listGrid(Frame1, QStringLiteral("MSFlexGrid1"),
                           {QStringLiteral("KODU"), QStringLiteral("FİRMA İSMİ")}, {2800, 5500});
    MSFlexGrid1->installEventFilter(this);
    connect(MSFlexGrid1, &QTableWidget::cellDoubleClicked, this, &Form102::loadSelected);
    listLayout->addWidget(MSFlexGrid1);
    outer->addWidget(Frame1);
    Frame1->hide();

    for (QWidget *w : QList<QWidget *> {Text6, Text7, Text8, Text9, MASKEDBOX2, Text11, Text12, MaskEdBox1,
                                        Text14, Text1, Text2, Check1, Check2})
        w->installEventFilter(this);
    connect(Text6, &QLineEdit::textChanged, this, [this] { m_shown = false; });

    m_list = firmList(m_session.masterConnection);
}

QLineEdit *Form102::addField(const QString &label, const QString &name, int width, int row, int column)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setMaxLength(width);
    m_grid->addWidget(new QLabel(label, this), row, column);
    m_grid->addWidget(edit, row, column + 1);
    return edit;
}

void Form102::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refillGrid();
    Frame1->hide();
}

void Form102::refillGrid()
{
    MSFlexGrid1->setRowCount(int(m_list.size()));
    for (int i = 0; i < m_list.size(); ++i) {
        MSFlexGrid1->setItem(i, 0, new QTableWidgetItem(m_list[i].code));
        MSFlexGrid1->setItem(i, 1, new QTableWidgetItem(m_list[i].name));
    }
}

void Form102::search()
{
    Frame1->show();
    m_list = firmList(m_session.masterConnection);
    sortFirmList(m_list);
    refillGrid();
    MSFlexGrid1->setFocus();
    if (!m_list.isEmpty())
        MSFlexGrid1->selectRow(0);
}

void Form102::loadSelected()
{
    const int row = MSFlexGrid1->currentRow();
    if (row < 0 || row >= MSFlexGrid1->rowCount() || !MSFlexGrid1->item(row, 0))
        return;
    if (const std::optional<FirmCard> c
        = loadFirmCard(m_session.masterConnection, MSFlexGrid1->item(row, 0)->text())) {
        showCard(*c);
        m_shown = true;
    }
    Frame1->hide();
    Text6->setFocus();
}

void Form102::lookUpCode()
{
    const QString code = Text6->text();
    if (m_newMode) {
        if (code.isEmpty())
            return;
        const bool taken = std::any_of(m_list.cbegin(), m_list.cend(),
                                       [&code](const FirmListRow &r) { return r.code == code; });
        if (taken)
            Text6->clear();
        else
            Text7->setFocus();
        return;
    }
    if (const std::optional<FirmCard> c = loadFirmCard(m_session.masterConnection, code)) {
        showCard(*c);
        m_shown = true;
    }
}

void Form102::newFirm()
{
    if (!m_session.supportLogin)
        return;
    m_newMode = true;
    m_correctionMode = false;
    m_modeLabel->setText(QStringLiteral("YENİ KAYIT BÖLÜMÜ"));
    m_modeLabel->show();
    ClearFirmCard();
}

void Form102::correctFirm()
{
    if (m_newMode || !m_shown)
        return;
    m_correctionMode = true;
    Text6->setReadOnly(true);
    Text7->setFocus();
    m_modeLabel->setText(QStringLiteral("DÜZELTME BÖLÜMÜ"));
    m_modeLabel->show();
}

void Form102::endModes()
{
    m_newMode = false;
    m_correctionMode = false;
    m_modeLabel->hide();
    Text6->setReadOnly(false);
}

void Form102::saveFirm()
{
    if (!m_newMode && !m_correctionMode)
        return;
    Frame2->hide();
    const FirmCard c = card();
    QString message;
    const bool saved = m_newMode ? createFirm(m_session.masterConnection, m_session.serverName, c, &message)
                                 : updateFirm(m_session.masterConnection, c, &message);
    if (!saved) {
        say(message, Icon::None, QString());
        return;
    }
    m_list = firmList(m_session.masterConnection);
    refillGrid();
    endModes();
    say(QStringLiteral("KAYDEDİLDİ"), Icon::None, QString());
}

void Form102::setKindAndSave(bool main, bool hidden)
{
    // Untick first, so the box ticked next is not taken back.
    Check1->setChecked(false);
    Check2->setChecked(false);
    Check1->setChecked(main);
    Check2->setChecked(hidden);
    saveFirm();
    ClearFirmCard();
}

void Form102::deleteFirm()
{
    const QString code = Text6->text();
    if (code.isEmpty() || m_list.size() <= 1 || code == m_session.firmCode)
        return;
    for (int i = 0; i < 3; ++i) {
        if (ask(deleteQuestion, Buttons::YesNo, Answer::No, Icon::Warning, QStringLiteral("UYARI"))
            != Answer::Yes)
            return;
    }
    QString error;
    const FirmDelete result = shell::deleteFirm(
        m_session.masterConnection, m_session.masterConnection.server(), code, m_session.firmCode, &error);
    if (result == FirmDelete::DropFailed) {
        say(QStringLiteral("Firma Bilgileri Silinemiyor! Lütfen Zepo Yazılım Servisi ile İrtibata Geçiniz."),
            Icon::Critical, QStringLiteral("Uyarı"));
    }
    m_list = firmList(m_session.masterConnection);
    refillGrid();
    ClearFirmCard();
}

void Form102::ClearFirmCard()
{
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->clear();
    MASKEDBOX2->setText(blankPhone);
    MaskEdBox1->setText(blankBranchPath);
    Check1->setChecked(false);
    Check2->setChecked(false);
    Check3->setChecked(false);
    Frame2->hide();
    Text6->setFocus();
}

FirmCard Form102::card() const
{
    FirmCard c;
    c.code = Text6->text();
    c.shortName = Text7->text();
    c.title = Text3->text();
    c.address = Text8->text();
    c.district = Text19->text();
    c.province = Text18->text();
    c.country = Text17->text();
    c.taxOffice = Text4->text();
    c.taxNumber = Text5->text();
    c.tradeRegistryNo = Text13->text();
    c.mersisNo = Text15->text();
    c.serviceNo = Text16->text();
    c.web = Text10->text();
    c.mail = Text20->text();
    c.phone = MASKEDBOX2->text();
    c.authorised = Text21->text();
    c.epdk[0] = Text22->text();
    c.epdk[1] = Text23->text();
    c.epdk[2] = Text24->text();
    c.epdk[3] = Text25->text();
    c.smsOriginator = Text9->text();
    c.smsUser = Text11->text();
    c.smsPassword = Text12->text();
    c.branchPath = MaskEdBox1->text();
    c.centralPath = Text14->text();
    c.poolName = Text1->text();
    c.centralFirmCode = Text2->text();
    c.locked = Check3->isChecked();
    c.main = Check1->isChecked();
    c.hidden = Check2->isChecked();
    return c;
}

void Form102::showCard(const FirmCard &c)
{
    ClearFirmCard();
    Text6->setText(c.code);
    Text7->setText(c.shortName);
    Text3->setText(c.title);
    Text8->setText(c.address);
    Text19->setText(c.district);
    Text18->setText(c.province);
    Text17->setText(c.country);
    Text4->setText(c.taxOffice);
    Text5->setText(c.taxNumber);
    Text13->setText(c.tradeRegistryNo);
    Text15->setText(c.mersisNo);
    Text16->setText(c.serviceNo);
    Text10->setText(c.web);
    Text20->setText(c.mail);
    MASKEDBOX2->setText(c.phone);
    Text21->setText(c.authorised);
    Text22->setText(c.epdk[0]);
    Text23->setText(c.epdk[1]);
    Text24->setText(c.epdk[2]);
    Text25->setText(c.epdk[3]);
    Text9->setText(c.smsOriginator);
    Text11->setText(c.smsUser);
    Text12->setText(c.smsPassword);
    MaskEdBox1->setText(c.branchPath);
    Text14->setText(c.centralPath);
    Text1->setText(c.poolName);
    Text2->setText(c.centralFirmCode);
    Check3->setChecked(c.locked);
    Check1->setChecked(c.main);
    Check2->setChecked(c.hidden);
}

bool Form102::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (watched == MSFlexGrid1) {
        if (key == Qt::Key_Escape) {
            Frame1->hide();
            Text6->setFocus();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            loadSelected();
            return true;
        }
        return false;
    }
    switch (key) {
    case Qt::Key_Escape:
        closeScreen(this);
        return true;
    case Qt::Key_F4:
        search();
        return true;
    case Qt::Key_F5:
        newFirm();
        return true;
    case Qt::Key_F6:
        correctFirm();
        return true;
    case Qt::Key_F7:
        deleteFirm();
        return true;
    case Qt::Key_F2:
    case Qt::Key_PageUp:
        saveFirm();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        if (watched == Text6) {
            const bool wasNew = m_newMode;
            lookUpCode(); // in new mode it places the focus itself
            if (!wasNew)
                Text7->setFocus();
            return true;
        }
        if (watched == Text2) {
            Frame2->show();
            command7->setFocus();
            return true;
        }
        const QList<QWidget *> order {Text7,  Text8,      Text9,  MASKEDBOX2, Text11,
                                      Text12, MaskEdBox1, Text14, Text1,      Text2};
        const qsizetype at = order.indexOf(static_cast<QWidget *>(watched));
        if (at >= 0)
            order[at + 1]->setFocus();
        return true;
    }
    default:
        return false;
    }
}

} // namespace zepo::shell
