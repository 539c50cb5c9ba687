#include "shell/Form1033.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "ui/form_background.h"
#include "ui/grid.h"
#include "ui/list_panel.h"
#include "ui/screen_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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

// The menu boxes top to bottom: control number, caption, column.
const struct
{
    int check;
    const char *caption;
    int column;
} menuBoxes[] = {{34, "PETROL", 16},
                 {21, "STOK", 1},
                 {22, "KASA", 2},
                 {24, "CARİ", 3},
                 {23, "ÇEK-SENET", 4},
                 {28, "FATURA-İRSALİYE", 5},
                 {27, "PERAKENDE", 6},
                 {25, "GÜNLÜK", 7},
                 {26, "BANKA", 8},
                 {32, "SİPARİŞ", 9},
                 {31, "PERSONEL", 10},
                 {29, "GELİR GİDER", 11},
                 {30, "ORTAKLAR HESABI", 12},
                 {36, "PLANLAMA", 13},
                 {35, "ARAÇLAR", 14},
                 {33, "FİRMA SEÇİMİ", 15}};

const QStringList accessTexts {QStringLiteral("HEPSİ"), QStringLiteral("SADECE ANA FİRMA"),
                               QStringLiteral("SADECE DİĞER FİRMALAR")};
// Combo22 items by index; the logistics kind stored for index i is i + 1 (none for 0).
const QStringList logisticsTexts {QString(), QStringLiteral("NAKLİYE"), QStringLiteral("OTOBÜS"),
                                  QStringLiteral("İŞ MAKİNESİ"), QStringLiteral("HEPSİ")};

QString column(const char *prefix, int n)
{
    return QLatin1String(prefix) + QString::number(n);
}

} // namespace

Form1033::Form1033(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("Form1033"));
    setWindowTitle(QStringLiteral("KULLANICI AYARLARI"));
    applyFormBackColor(this, m_session);

    auto *outer = new QVBoxLayout(this);
    auto *modeLabel = new QLabel(this);
    modeLabel->setObjectName(QStringLiteral("Label26"));
    m_card.setModeLabel(modeLabel, QStringLiteral("YENİ KAYIT"), QStringLiteral("DÜZELTME BÖLÜMÜ"));
    outer->addLayout(m_card.commandBar({{CardCommand::Search, QStringLiteral("Command6")},
                                        {CardCommand::New, QStringLiteral("Command2")},
                                        {CardCommand::Correct, QStringLiteral("Command3")},
                                        {CardCommand::Delete, QStringLiteral("Command5")},
                                        {CardCommand::Save, QStringLiteral("command4")},
                                        {CardCommand::Close, QStringLiteral("Command1")}}));

    auto *cardGrid = new QGridLayout;
    auto edit = [this](const QString &name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        paintOnFocus(e);
        return e;
    };
    Text1 = edit(QStringLiteral("Text1"));
    Text2 = edit(QStringLiteral("Text2"));
    Text3 = edit(QStringLiteral("Text3"));
    // The password is kept as a hash: the box takes a new one and never shows the stored one.
    Text3->setMaxLength(64);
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
    paintOnFocus(Combo21);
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
    body->addWidget(buildRights(), 1);
    body->addWidget(buildMenus());
    outer->addLayout(body);

    // The list lies over the rights while the user browses.
    MSFlexGrid1 = new Grid;
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setColumns({GridColumn(QStringLiteral("KOD"), 1000).aligned(Qt::AlignLeft),
                             GridColumn(QStringLiteral("AD"), 2350).aligned(Qt::AlignLeft)});
    Frame1 = new ListPanel(QStringLiteral("Frame1"), m_rights);
    Frame1->setView(MSFlexGrid1);
    Frame1->setAutoFillBackground(true);
    Frame1->hide();
    connect(Frame1, &ListPanel::picked, this,
            [this](int row) { ShowUser(MSFlexGrid1->gridModel()->text(row, 0)); });

    m_user.bind(Text1, QStringLiteral("kod"));
    // Room for the firm-kind prefix "A-" or "D-" the name is stored with.
    m_user.bind(Text2, QStringLiteral("ad")).reserve(2);
    declareKeys();
    m_list = userList(m_session.masterConnection);
}

QWidget *Form1033::buildRights()
{
    m_rights = new QGroupBox(QStringLiteral("KULLANICI YETKİLERİ"), this);
    auto *grid = new QGridLayout(m_rights);
    for (int i = 0; i < 20; ++i) {
        const int row = i % 10;
        const int col = (i / 10) * 3;
        m_rightBoxes[i] = new QCheckBox(m_rights);
        m_rightBoxes[i]->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        m_scopeBoxes[i] = new QComboBox(m_rights);
        m_scopeBoxes[i]->setObjectName(QStringLiteral("Combo%1").arg(i + 1));
        m_scopeBoxes[i]->addItems(rightScopes());
        grid->addWidget(new QLabel(QString::fromUtf8(rightLabels[i]), m_rights), row, col);
        grid->addWidget(m_rightBoxes[i], row, col + 1);
        grid->addWidget(m_scopeBoxes[i], row, col + 2);
    }
    return m_rights;
}

QWidget *Form1033::buildMenus()
{
    auto *menus = new QGroupBox(QStringLiteral(" AKTİF MENÜLER "), this);
    auto *layout = new QVBoxLayout(menus);
    auto *logistics = new QHBoxLayout;
    auto *logisticsBox = new QCheckBox(menus);
    logisticsBox->setObjectName(QStringLiteral("Check37"));
    Combo22 = new QComboBox(menus);
    Combo22->setObjectName(QStringLiteral("Combo22"));
    Combo22->addItems(logisticsTexts);
    logistics->addWidget(logisticsBox);
    logistics->addWidget(Combo22);
    layout->addLayout(logistics);
    m_menu.bind(logisticsBox, QStringLiteral("m17"), FieldKind::Check);
    for (const auto &box : menuBoxes) {
        auto *check = new QCheckBox(QString::fromUtf8(box.caption), menus);
        check->setObjectName(column("Check", box.check));
        layout->addWidget(check);
        m_menu.bind(check, column("m", box.column), FieldKind::Check);
    }
    return menus;
}

void Form1033::declareKeys()
{
    using enum CardCommand;
    m_card.bindCommandKeys({Text1, Text2, Text3}, {Search, New, Correct, Delete, Close});
    m_card.bindCommandKeys({Text2, Text3}, {Save});
    m_card.bindCommandKeys({Combo21}, {Close});
    m_card.keys().add({Combo21}, {Qt::Key_Return, Qt::Key_PageUp}, m_card.action(Save));
    m_card.keys().setEnterChain({Text1, Text2, Text3, Combo21});
    // Outside the modes the code entered shows its user, as the other code boxes do.
    m_card.keys().add({Text1}, {Qt::Key_Return}, [this] {
        if (const QString code = Text1->text().trimmed(); !m_card.inMode() && !code.isEmpty())
            ShowUser(code);
        m_card.keys().focusNext(Text1);
    });
    Frame1->keys().add({MSFlexGrid1}, {Qt::Key_Escape}, m_card.action(Close));
    m_card.lockIn(CardMode::Correction, {Text1});

    m_card.on(Search, [this] { openList(); });
    m_card.on(New, [this] {
        // The rights and menus shown stay: the last user is the new one's template.
        for (QLineEdit *box : {Text1, Text2, Text3})
            box->clear();
        Text1->setFocus();
    });
    m_card.on(Correct, [this] {
        Text1->setText(m_shownCode);
        Text2->setFocus();
    });
    m_card.on(Delete, [this] { deleteUser(); });
    m_card.onSave([this] { return SaveUser(); });
}

void Form1033::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refillGrid();
    Frame1->hide();
}

void Form1033::refillGrid()
{
    QList<GridRow> rows;
    for (const UserListRow &user : m_list)
        rows << GridRow {user.code, user.name};
    MSFlexGrid1->setRows(rows);
}

void Form1033::openList()
{
    refillGrid();
    Frame1->setGeometry(m_rights->rect());
    Frame1->open();
}

void Form1033::ShowUser(const QString &code)
{
    const NamedRow user = loadUser(m_session.masterConnection, code);
    if (!user.found)
        return;
    QVariantMap card = user.values;
    FirmKindAccess access = FirmKindAccess::All;
    card.insert(QStringLiteral("ad"), splitUserName(card.value(QStringLiteral("ad")).toString(), &access));
    m_user.load(card);
    Text3->clear();
    // A name without prefix opens every firm, and the box says so.
    Combo21->setCurrentIndex(int(access));
    for (int i = 0; i < 20; ++i) {
        const UserRightSetting right = readUserRight(card.value(column("h", i + 1)));
        m_rightBoxes[i]->setChecked(right.granted);
        QComboBox *scope = m_scopeBoxes[i];
        if (scope->findText(right.scope) < 0)
            scope->addItem(right.scope);
        scope->setCurrentText(right.scope);
    }
    Combo22->setCurrentIndex(0);
    // Without a menu row the menu boxes keep what they showed.
    if (const NamedRow menu = loadUserMenuRow(m_session.masterConnection, code); menu.found) {
        m_menu.load(menu.values);
        const qint64 kind = ToMoney(menu.value(QStringLiteral("m18"))).wholePart();
        Combo22->setCurrentIndex(kind >= 2 && kind <= 5 ? int(kind) - 1 : 0);
    }
    Text1->setFocus();
    m_shownCode = code;
    m_card.setShown(true);
    m_card.endModes();
}

bool Form1033::SaveUser()
{
    if (!m_user.saveable())
        return false;
    QVariantMap user = m_user.save();
    const QString code = user.value(QStringLiteral("kod")).toString();
    user.insert(QStringLiteral("ad"),
                storedUserName(user.value(QStringLiteral("ad")).toString(),
                               FirmKindAccess(qMax(0, Combo21->currentIndex()))));
    for (int i = 0; i < 20; ++i)
        user.insert(column("h", i + 1),
                    userRightText({m_rightBoxes[i]->isChecked(), m_scopeBoxes[i]->currentText()}));
    QVariantMap menu = m_menu.save();
    const int kind = Combo22->currentIndex();
    menu.insert(QStringLiteral("m18"), QVariant::fromValue(Money::fromInt(kind >= 1 ? kind + 1 : 0)));

    QString message;
    if (!saveUser(m_session.masterConnection, user, menu, m_card.isNew(), Text3->text(), &message)) {
        if (!message.isEmpty())
            say(message, Icon::Critical, QStringLiteral("Uyarı"));
        return false;
    }
    m_list = userList(m_session.masterConnection);
    refillGrid();
    ShowUser(code);
    return true;
}

void Form1033::deleteUser()
{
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
    for (QLineEdit *box : {Text1, Text2, Text3})
        box->clear();
    Text1->setFocus();
    m_shownCode.clear();
    m_card.setShown(false);
}

} // namespace zepo::shell
