#include "shell/Form1033.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "shell/screen_parts.h"
#include "ui/form_background.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zepo::shell {

namespace {

const char *const rightLabels[20]
    = {"YENİ KAYIT.................:", "DÜZELTME.................:", "SİLME..........................:",
       "HAREKETLER............:",      "RAPORLAMA..............:",   "YENİ CARİ KAYIT.......:",
       "FATURA İŞLEMLERİ..:",          "PERSONEL İŞLEMLERİ",         "ÇEK-SENET İŞL.",
       "AYARLAR...................:",  "CARİ /STOK DÜZELTME:",       "SAYIM İŞLEMLERİ..........:",
       "SİPARİŞ / FİYAT DEĞ...:",      "KULLANICI AYARLARI..:",      "VARDİYA KAPATMA....:",
       "GELİR-GİDER İŞLEMLERİ",        "SAYAÇ DEĞ/ BR.KASA:",        "BANKA İŞLEMLERİ.......:",
       "CARİDE İŞLEM YAP.....:",       "CARİ İSKONTO UYGULA"};

// Menu boxes by column m1..m17: their control numbers and captions.
const struct
{
    int check;
    const char *caption;
} menuBoxes[17] = {{21, "STOK"},
                   {22, "KASA"},
                   {24, "CARİ"},
                   {23, "ÇEK-SENET"},
                   {28, "FATURA-İRSALİYE"},
                   {27, "PERAKENDE"},
                   {25, "GÜNLÜK"},
                   {26, "BANKA"},
                   {32, "SİPARİŞ"},
                   {31, "PERSONEL"},
                   {29, "GELİR GİDER"},
                   {30, "ORTAKLAR HESABI"},
                   {36, "PLANLAMA"},
                   {35, "ARAÇLAR"},
                   {33, "FİRMA SEÇİMİ"},
                   {34, "PETROL"},
                   {37, ""}};

const QStringList accessTexts {QStringLiteral("HEPSİ"), QStringLiteral("SADECE ANA FİRMA"),
                               QStringLiteral("SADECE DİĞER FİRMALAR")};
// Combo22 items by index; the logistics kind stored for index i is i + 1 (none for 0).
const QStringList logisticsTexts {QString(), QStringLiteral("NAKLİYE"), QStringLiteral("OTOBÜS"),
                                  QStringLiteral("İŞ MAKİNESİ"), QStringLiteral("HEPSİ")};

} // namespace

Form1033::Form1033(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("Form1033"));
    setWindowTitle(QStringLiteral("KULLANICI AYARLARI"));
    applyFormBackColor(this, m_session);

    auto *outer = new QVBoxLayout(this);
    Label26 = new QLabel(this);
    Label26->setObjectName(QStringLiteral("Label26"));
    outer->addLayout(
        cardButtonBar(this,
                      {QStringLiteral("Command6"), QStringLiteral("Command2"), QStringLiteral("Command3"),
                       QStringLiteral("Command5"), QStringLiteral("command4"), QStringLiteral("Command1")},
                      {[this] { search(); }, [this] { newUser(); }, [this] { correctUser(); },
                       [this] { deleteUser(); }, [this] { SaveUser(); }},
                      Label26));

    auto *cardGrid = new QGridLayout;
    auto edit = [this](const QString &name, int width) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaxLength(width);
        e->installEventFilter(this);
        return e;
    };
    Text1 = edit(QStringLiteral("Text1"), 20);
    Text2 = edit(QStringLiteral("Text2"), 48); // room for the "A-" / "D-" prefix in ad (50)
    Text3 = edit(QStringLiteral("Text3"), 64);
    Text3->setPlaceholderText(QStringLiteral("Yeni şifre (boş: değişmez)"));
    Text3->setEchoMode(QLineEdit::Password);
    Check39 = new QCheckBox(QStringLiteral("Şifreyi Gizle"), this);
    Check39->setObjectName(QStringLiteral("Check39"));
    Check39->setChecked(true);
    connect(Check39, &QCheckBox::toggled, this,
            [this](bool hide) { Text3->setEchoMode(hide ? QLineEdit::Password : QLineEdit::Normal); });
    Combo21 = new QComboBox(this);
    Combo21->setObjectName(QStringLiteral("Combo21"));
    Combo21->addItems(accessTexts);
    Combo21->installEventFilter(this);
    cardGrid->addWidget(new QLabel(QStringLiteral("KULLANICI KODU"), this), 0, 0);
    cardGrid->addWidget(Text1, 0, 1);
    cardGrid->addWidget(new QLabel(QStringLiteral("KULLANICI ADI"), this), 1, 0);
    cardGrid->addWidget(Text2, 1, 1);
    cardGrid->addWidget(new QLabel(QStringLiteral("ŞİFRESİ"), this), 2, 0);
    cardGrid->addWidget(Text3, 2, 1);
    cardGrid->addWidget(Check39, 2, 2);
    cardGrid->addWidget(new QLabel(QStringLiteral("AKTİF FİRMALAR"), this), 3, 0);
    cardGrid->addWidget(Combo21, 3, 1);
    outer->addLayout(cardGrid);

    auto *body = new QHBoxLayout;
    auto *rights = new QGroupBox(QStringLiteral("KULLANICI YETKİLERİ"), this);
    auto *rightsGrid = new QGridLayout(rights);
    for (int i = 0; i < 20; ++i) {
        const int row = i % 10;
        const int column = (i / 10) * 3;
        m_rightBoxes[i] = new QCheckBox(rights);
        m_rightBoxes[i]->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        m_scopeBoxes[i] = new QComboBox(rights);
        m_scopeBoxes[i]->setObjectName(QStringLiteral("Combo%1").arg(i + 1));
        m_scopeBoxes[i]->addItems(rightScopes());
        rightsGrid->addWidget(new QLabel(QString::fromUtf8(rightLabels[i]), rights), row, column);
        rightsGrid->addWidget(m_rightBoxes[i], row, column + 1);
        rightsGrid->addWidget(m_scopeBoxes[i], row, column + 2);
    }
    body->addWidget(rights, 1);

    auto *menus = new QGroupBox(QStringLiteral(" AKTİF MENÜLER "), this);
    auto *menuLayout = new QVBoxLayout(menus);
    for (int i = 0; i < 17; ++i) {
        m_menuBoxes[i] = new QCheckBox(QString::fromUtf8(menuBoxes[i].caption), menus);
        m_menuBoxes[i]->setObjectName(QStringLiteral("Check%1").arg(menuBoxes[i].check));
    }
    Combo22 = new QComboBox(menus);
    Combo22->setObjectName(QStringLiteral("Combo22"));
    Combo22->addItems(logisticsTexts);
    auto *logistics = new QHBoxLayout;
    logistics->addWidget(m_menuBoxes[16]);
    logistics->addWidget(Combo22);
    menuLayout->addLayout(logistics);
    menuLayout->addWidget(m_menuBoxes[15]);
    for (int i = 0; i < 15; ++i)
        menuLayout->addWidget(m_menuBoxes[i]);
    body->addWidget(menus);
    outer->addLayout(body);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *listLayout = new QVBoxLayout(Frame1);
    MSFlexGrid1 = listGrid(Frame1, QStringLiteral("MSFlexGrid1"),
                           {QStringLiteral("KOD"), QStringLiteral("AD")}, {1000, 2350});
    MSFlexGrid1->installEventFilter(this);
    connect(MSFlexGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        if (QTableWidgetItem *item = MSFlexGrid1->item(row, 0)) {
            ShowUser(item->text());
            Frame1->hide();
        }
    });
    listLayout->addWidget(MSFlexGrid1);
    outer->addWidget(Frame1);
    Frame1->hide();

    m_list = userList(m_session.masterConnection);
}

void Form1033::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refillGrid();
    Frame1->hide();
}

void Form1033::refillGrid()
{
    MSFlexGrid1->setRowCount(int(m_list.size()));
    for (int i = 0; i < m_list.size(); ++i) {
        MSFlexGrid1->setItem(i, 0, new QTableWidgetItem(m_list[i].code));
        MSFlexGrid1->setItem(i, 1, new QTableWidgetItem(m_list[i].name));
    }
}

void Form1033::search()
{
    Frame1->show();
    MSFlexGrid1->setFocus();
    refillGrid();
    if (!m_list.isEmpty())
        MSFlexGrid1->selectRow(0);
}

void Form1033::ShowUser(const QString &code)
{
    const std::optional<UserCard> user = loadUser(m_session.masterConnection, code);
    if (!user)
        return;
    Text1->setText(user->code);
    Text2->setText(user->name);
    Text3->clear();
    // A name without prefix opens every firm, and the box says so.
    Combo21->setCurrentIndex(int(user->access));
    for (int i = 0; i < 20; ++i) {
        m_rightBoxes[i]->setChecked(user->rights[i].granted);
        QComboBox *scope = m_scopeBoxes[i];
        if (scope->findText(user->rights[i].scope) < 0)
            scope->addItem(user->rights[i].scope);
        scope->setCurrentText(user->rights[i].scope);
    }
    Combo22->setCurrentIndex(0);
    if (const std::optional<MenuRow> menu = loadUserMenuRow(m_session.masterConnection, code)) {
        for (int i = 0; i < 17; ++i)
            m_menuBoxes[i]->setChecked(menu->groups[i]);
        Combo22->setCurrentIndex(menu->logisticsKind >= 2 ? menu->logisticsKind - 1 : 0);
    }
    Text1->setFocus();
    m_shownCode = user->code;
    m_shown = true;
    endModes();
}

void Form1033::newUser()
{
    if (m_newMode || m_correctionMode)
        return;
    m_newMode = true;
    Text1->clear();
    Text2->clear();
    Text3->clear();
    Text1->setFocus();
    Label26->setText(QStringLiteral("YENİ KAYIT"));
    Label26->show();
}

void Form1033::correctUser()
{
    if (m_newMode || m_correctionMode || !m_shown)
        return;
    m_correctionMode = true;
    Text1->setText(m_shownCode);
    Text1->setReadOnly(true);
    Label26->setText(QStringLiteral("DÜZELTME BÖLÜMÜ"));
    Label26->show();
    Text2->setFocus();
}

void Form1033::endModes()
{
    m_newMode = false;
    m_correctionMode = false;
    Text1->setReadOnly(false);
    Label26->hide();
}

UserCard Form1033::card() const
{
    UserCard c;
    c.code = m_correctionMode ? m_shownCode : Text1->text();
    c.name = Text2->text();
    c.access = FirmKindAccess(qMax(0, Combo21->currentIndex()));
    for (int i = 0; i < 20; ++i)
        c.rights[i] = UserRightSetting {m_rightBoxes[i]->isChecked(), m_scopeBoxes[i]->currentText()};
    return c;
}

MenuRow Form1033::menuRow() const
{
    MenuRow m;
    for (int i = 0; i < 17; ++i)
        m.groups[i] = m_menuBoxes[i]->isChecked();
    const int kind = Combo22->currentIndex();
    m.logisticsKind = kind >= 1 ? kind + 1 : 0;
    return m;
}

void Form1033::SaveUser()
{
    if (!m_newMode && !m_correctionMode)
        return;
    const UserCard c = card();
    QString message;
    if (!saveUser(m_session.masterConnection, c, menuRow(), m_newMode, Text3->text(), &message)) {
        if (!message.isEmpty())
            say(message, Icon::Critical, QStringLiteral("Uyarı"));
        return;
    }
    m_list = userList(m_session.masterConnection);
    refillGrid();
    endModes();
    Text1->setFocus();
    ShowUser(c.code);
}

void Form1033::deleteUser()
{
    if (!m_shown)
        return;
    if (ask(QStringLiteral("SEÇİLEN KULLANICI SİLİNECEKTİR! ONAYLIYOR MUSUNUZ ?"), Buttons::YesNo, Answer::No,
            Icon::Warning, QStringLiteral("UYARI"))
        != Answer::Yes) {
        return;
    }
    if (!shell::deleteUser(m_session.masterConnection, m_shownCode)) {
        say(QStringLiteral("Kullanıcı Silinemedi!"), Icon::Critical, QStringLiteral("Uyarı"));
        return;
    }
    m_list = userList(m_session.masterConnection);
    refillGrid();
    Text1->clear();
    Text2->clear();
    Text3->clear();
    Text1->setFocus();
    m_shown = false;
    m_shownCode.clear();
}

bool Form1033::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (key == Qt::Key_Escape) {
        closeScreen(this);
        return true;
    }
    if (watched == MSFlexGrid1) {
        if (enter) {
            if (QTableWidgetItem *item = MSFlexGrid1->item(MSFlexGrid1->currentRow(), 0)) {
                ShowUser(item->text());
                Frame1->hide();
            }
            return true;
        }
        return false;
    }
    if (watched == Combo21) {
        if (enter || key == Qt::Key_PageUp) {
            SaveUser();
            return true;
        }
        return false;
    }
    switch (key) {
    case Qt::Key_F4:
        search();
        return true;
    case Qt::Key_F5:
        newUser();
        return true;
    case Qt::Key_F6:
        correctUser();
        return true;
    case Qt::Key_F7:
        deleteUser();
        return true;
    case Qt::Key_F2:
    case Qt::Key_PageUp:
        if (watched != Text1)
            SaveUser();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (watched == Text1)
            Text2->setFocus();
        else if (watched == Text2)
            Text3->setFocus();
        else
            Combo21->setFocus();
        return true;
    default:
        return false;
    }
}

} // namespace zepo::shell
