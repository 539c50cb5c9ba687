#include "shell/Form20.h"

#include "core/dialogs.h"
#include "core/ini.h"
#include "core/local_files.h"
#include "core/login_state.h"
#include "core/paths.h"
#include "core/routines.h"
#include "core/schema/creation.h"
#include "core/services.h"
#include "shell/startup.h"
#include "ui/form_background.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

namespace zepo::shell {

Form20::Form20(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_login(session)
{
    setObjectName(QStringLiteral("Form20"));
    setWindowTitle(QStringLiteral("ZEPO v6.0"));

    auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    Label1 = label("Label1", QStringLiteral("Tarih"));
    Label6 = label("Label6", QStringLiteral("Server Seç"));
    Label2 = label("Label2", QStringLiteral("Firma Seç"));
    Label3 = label("Label3", QStringLiteral("Kullanıcı Kodu"));
    Label4 = label("Label4", QStringLiteral("Kullanıcı Adı"));
    Label5 = label("Label5", QStringLiteral("Kullanıcı Şifresi"));
    Label7 = label("Label7", QStringLiteral("LÜTFEN BEKLEYİNİZ..."));
    Label7->hide();
    Image1 = label("Image1", QString());
    Image1->setAlignment(Qt::AlignCenter);

    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setEnabled(false);
    Text3 = new QLineEdit(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text4 = new QLineEdit(this);
    Text4->setObjectName(QStringLiteral("Text4"));
    Text4->setReadOnly(true);
    Text4->setBackgroundRole(QPalette::Window);
    Text5 = new QLineEdit(this);
    Text5->setObjectName(QStringLiteral("Text5"));
    Text5->setEchoMode(QLineEdit::Password);
    Text5->setToolTip(QStringLiteral("[F2] : Tüm Database Alanlarını Güncelle"));
    for (QWidget *w :
         {static_cast<QWidget *>(Text3), static_cast<QWidget *>(Text4), static_cast<QWidget *>(Text5)})
        w->setEnabled(false);

    Command1 = pictureButton(this, QStringLiteral("Command1"), QString(), QStringLiteral("SERVER'I SEÇ"));
    Command2 = pictureButton(this, QStringLiteral("Command2"), QString(), QStringLiteral("FİRMAYI SEÇ"));
    Command3 = pictureButton(this, QStringLiteral("Command3"), QString(), QStringLiteral("KULLANICIYI SEÇ"));
    command4 = pictureButton(this, QStringLiteral("command4"), QString(), QStringLiteral("ŞİFREYİ ONAYLA"));

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setColumns({GridColumn(QStringLiteral("Firma Kodu"), 3600).aligned(Qt::AlignLeft)});
    MSFlexGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    MSFlexGrid1->hide();

    auto *grid = new QGridLayout(this);
    grid->addWidget(Image1, 0, 0, 1, 3);
    grid->addWidget(Label1, 1, 0, 1, 3);
    grid->addWidget(Label6, 2, 0);
    grid->addWidget(Combo2, 2, 1);
    grid->addWidget(Command1, 2, 2);
    grid->addWidget(Label2, 3, 0);
    grid->addWidget(Combo1, 3, 1);
    grid->addWidget(Command2, 3, 2);
    grid->addWidget(Label3, 4, 0);
    grid->addWidget(Text3, 4, 1);
    grid->addWidget(Command3, 4, 2);
    grid->addWidget(Label4, 5, 0);
    grid->addWidget(Text4, 5, 1);
    grid->addWidget(Label5, 6, 0);
    grid->addWidget(Text5, 6, 1);
    grid->addWidget(command4, 6, 2);
    grid->addWidget(MSFlexGrid1, 7, 0, 1, 3);
    grid->addWidget(Label7, 8, 0, 1, 3);

    paintOnFocus({Combo2, Combo1, Text3, Text5});
    // Focusing a box closes the steps after it again.
    Combo2->installEventFilter(this);
    Combo1->installEventFilter(this);
    declareKeys();

    // A change of server lets the firm list go; a changed box is not accepted any more.
    connect(Combo2, &QComboBox::currentTextChanged, this, [this] { Combo1->clear(); });
    connect(Combo2, &QComboBox::activated, this, [this] { Combo1->clear(); });
    connect(Combo1, &QComboBox::editTextChanged, this, [this] { m_login.firmBoxChanged(); });
    connect(Text3, &QLineEdit::textChanged, this, [this] { m_login.userCodeChanged(); });

    connect(Command1, &QToolButton::clicked, this, &Form20::serverEnter);
    connect(Command2, &QToolButton::clicked, this, [this] {
        if (Combo1->isEnabled())
            firmEnter();
        else
            Combo2->setFocus();
    });
    connect(Command3, &QToolButton::clicked, this, [this] {
        if (Text3->isEnabled())
            userCodeEnter();
        else
            Combo1->setFocus();
    });
    connect(command4, &QToolButton::clicked, this, [this] {
        if (Text5->isEnabled())
            passwordEnter();
        else
            Combo1->setFocus();
    });
    connect(MSFlexGrid1, &Grid::rowActivated, this, &Form20::pickFromFirmList);
}

void Form20::declareKeys()
{
    auto *keys = new KeyTable(this);
    keys->add({Combo2, Combo1, Text3, Text4, Text5}, {Qt::Key_Escape}, [] { services().endProgram(); });
    keys->add({Combo2}, {Qt::Key_Return}, [this] { serverEnter(); });
    keys->add({Combo1}, {Qt::Key_F4}, [this] { showFirmList(); });
    keys->add({Combo1}, {Qt::Key_Return}, [this] { firmEnter(); });
    keys->add({MSFlexGrid1}, {Qt::Key_Escape}, [this] { hideFirmList(); });
    // The support password is kept only as a hash: the supporter types it.
    keys->add({Text3}, {Qt::ControlModifier | Qt::Key_F12}, [this] {
        Text3->setText(supportUserCode());
        userCodeEnter();
    });
    keys->addPassing({Text3}, {Qt::Key_Return}, [this] {
        if (Text3->text().isEmpty())
            return false;
        userCodeEnter();
        return true;
    });
    keys->add({Text3}, {Qt::Key_Up}, [this] { Combo1->setFocus(); });
    keys->add({Text4, Text5}, {Qt::Key_Up}, [this] { Text3->setFocus(); });
    keys->add({Text5}, {Qt::Key_F2}, [this] {
        if (!Combo1->currentText().isEmpty())
            updateAllTables(m_session);
    });
    keys->add({Text5}, {Qt::Key_Return}, [this] { passwordEnter(); });
}

Form20::~Form20()
{
    m_session.cashierNumber = cashierNumberOf(m_session.currentUserCode);
}

void Form20::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    QTimer::singleShot(0, this, [this] {
        if (const LoadResult loaded = loadStep(); loaded != LoadResult::ProgramEnds)
            activate(loaded == LoadResult::Told);
    });
}

LoadResult Form20::loadStep()
{
    ServerBox box;
    for (int i = 0; i < Combo2->count(); ++i)
        box.items << Combo2->itemText(i);
    box.text = Combo2->currentText();
    box.currentIndex = Combo2->findText(box.text);
    const QStringList itemsBefore = box.items;

    const LoadResult result = runLoadStep(m_session, box, [this](const QString &wait) {
        Label7->setText(wait);
        Label7->setVisible(!wait.isEmpty());
        repaint();
    });

    // A chosen colour takes the place of the login picture.
    if (!m_session.formBackColor.isEmpty()) {
        Image1->hide();
        applyFormBackColor(this, m_session);
    }
    if (result == LoadResult::AlreadyLoaded)
        return result;
    setWindowTitle(QCoreApplication::applicationName() + QLatin1Char(' ') + programVersion());
    if (box.items != itemsBefore) {
        Combo2->clear();
        Combo2->addItems(box.items);
    }
    if (box.currentIndex >= 0 && box.currentIndex < Combo2->count())
        Combo2->setCurrentIndex(box.currentIndex);
    Combo2->setEditText(box.text);
    const QPixmap picture(loginPicture());
    if (!picture.isNull())
        Image1->setPixmap(picture);
    return result;
}

void Form20::activate(bool told)
{
    Label1->setText(QStringLiteral("Tarih") + QString(28, QLatin1Char(' ')) + QLatin1Char(':')
                    + formatLongDate(today()));
    setWindowTitle(QStringLiteral("ZEPO TİCARİ v6"));
    Combo1->clear();
    Session &s = m_session;
    if (!s.masterConnection.isOpen()) {
        if (!told)
            say(QStringLiteral("Server Bulunamıyor!"), Icon::Critical, QStringLiteral("UYARI"));
        Combo2->setFocus();
        return;
    }
    const FirmList firms = loginFirmList(s.masterConnection, lastFirmCode());
    // The list held by another session: what holds it is said, and Enter on the server box tries again.
    if (!firms.error.isEmpty()) {
        say(firms.error, Icon::Critical, QStringLiteral("UYARI"));
        Combo2->setFocus();
        return;
    }
    Combo1->addItems(firms.codes);
    Combo1->setCurrentIndex(firms.selected);
    if (firms.selected < 0)
        Combo1->setEditText(QString());
    Combo1->setEnabled(true);
    Combo1->setFocus();
    if (readFirstItem(firmAccessMarker()))
        s.firmAccessByUserName = 1;
    if (readFirstItem(posTerminalMarker())) {
        firmEnter();
        Text3->setText(posUserCode());
        userCodeEnter();
        Text5->setText(posPassword());
        s.posTerminalMode = 1;
        passwordEnter();
    }
}

void Form20::serverEnter()
{
    m_session.serverName.clear();
    if (const LoadResult loaded = loadStep(); loaded != LoadResult::ProgramEnds)
        activate(loaded == LoadResult::Told);
}

void Form20::firmEnter()
{
    const QString code = Combo1->currentText();
    if (code.isEmpty())
        return;
    switch (m_login.enterFirm(code)) {
    case FirmChoice::NotFound:
        Combo1->setEditText(QString());
        return;
    case FirmChoice::CodeDiffers:
        Combo1->setEditText(QString());
        Combo1->setFocus();
        return;
    case FirmChoice::DatabaseUnavailable:
        return; // the firm was not opened: the login stays at the firm box
    case FirmChoice::Accepted:
        break;
    }
    Text3->setEnabled(true);
    Text4->setEnabled(true);
    Text5->setEnabled(true);
    if (isYearEndReminderDay(today()))
        say(yearEndReminderText(), Icon::Information, QStringLiteral("HATIRLATMA"));
    Text3->setFocus();
}

void Form20::userCodeEnter()
{
    const LoginSession::UserResult r = m_login.enterUserCode(Text3->text(), Combo1->currentText());
    switch (r.step) {
    case LoginSession::UserStep::Ignored:
    case LoginSession::UserStep::NotFound:
        return;
    case LoginSession::UserStep::WrongFirmKind:
        Text3->setFocus();
        return;
    case LoginSession::UserStep::NoFirmAccess:
        say(QStringLiteral("Firma Yetkiniz Yok"), Icon::None, QCoreApplication::applicationName());
        Combo1->setFocus();
        return;
    case LoginSession::UserStep::Accepted:
        break;
    }
    Text4->setText(r.userName);
    {
        const QSignalBlocker keepAccepted(Text3);
        Text3->setText(r.storedCode);
    }
    Text5->setFocus();
}

void Form20::passwordEnter()
{
    switch (m_login.enterPassword(Text3->text(), Text4->text(), Text5->text(), Combo1->currentText())) {
    case LoginSession::PasswordStep::Ignored:
    case LoginSession::PasswordStep::ProgramEnds:
        return;
    case LoginSession::PasswordStep::Wrong:
        Text5->selectAll();
        return;
    case LoginSession::PasswordStep::LoggedIn:
        finishLogin();
        return;
    }
}

void Form20::finishLogin()
{
    // From here on the program's own work waits for the other workstations as long as they hold.
    m_session.masterConnection.setLockWait(std::nullopt);
    const QString caption = loginCaption(m_session);
    setWindowTitle(caption);
    const AfterLoginScreens screens = readPasswordStepParameters(
        m_session, QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    ScreenRegistry &registry = ScreenRegistry::instance();
    if (QWidget *main = registry.show(QStringLiteral("MDIForm1")))
        main->setWindowTitle(caption);
    if (screens.vehicleDocuments)
        registry.show(QStringLiteral("Form504"));
    if (screens.collectionsAndPayments)
        registry.show(QStringLiteral("Form41"));
    hide();
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [] { ScreenRegistry::instance().unload(QStringLiteral("Form20")); });
}

void Form20::showFirmList()
{
    if (!m_session.masterConnection.isOpen()) {
        say(QStringLiteral("Server Bulunamıyor!"), Icon::Critical, QStringLiteral("UYARI"));
        Combo2->setFocus();
        return;
    }
    QList<GridRow> rows;
    QString error;
    const QStringList codes = allFirmCodes(m_session.masterConnection, &error);
    if (!error.isEmpty()) {
        say(error, Icon::Critical, QStringLiteral("UYARI"));
        return;
    }
    for (const QString &code : codes)
        rows << GridRow {code};
    MSFlexGrid1->setRows(rows);
    MSFlexGrid1->show();
    MSFlexGrid1->setFocus();
}

void Form20::pickFromFirmList()
{
    Combo1->setEditText(MSFlexGrid1->text(MSFlexGrid1->row(), 0));
    hideFirmList();
}

void Form20::hideFirmList()
{
    Combo1->setFocus();
    MSFlexGrid1->hide();
}

bool Form20::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == Combo2) {
            Combo1->setEnabled(false);
        } else if (watched == Combo1) {
            Text3->setEnabled(false);
            Text4->setEnabled(false);
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zepo::shell
