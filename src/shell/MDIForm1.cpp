#include "shell/MDIForm1.h"

#include "core/dialogs.h"
#include "core/form_back_color.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/rates/exchange_rates.h"
#include "core/services.h"
#include "shell/appearance.h"
#include "shell/command_dispatch.h"
#include "shell/command_run.h"
#include "shell/main_menu_tree.h"
#include "shell/main_window_hooks.h"
#include "shell/main_window_session.h"
#include "ui/form_background.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"
#include "ui/timer_tick.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace zepo::shell {

namespace {

constexpr int kKeyRole = Qt::UserRole;

struct Picture
{
    const char16_t *name;
    const char16_t *hint;
    QStyle::StandardPixmap icon;
};

// Left-hand pictures in bar order, then the right-hand ones from left to right.
const Picture kLeftPictures[] = {
    {u"Image1", u" HESAP MAKİNASI ", QStyle::SP_FileDialogDetailedView},
    {u"Image2", u" DÖVİZ KURLARI ", QStyle::SP_FileDialogInfoView},
    {u"Image3", u" CARİ İŞLEMLER ", QStyle::SP_DirHomeIcon},
    {u"Image4", u" BARKODLU SATIŞ ", QStyle::SP_DialogApplyButton},
    {u"Image5", u" ALIŞ FATURASI ", QStyle::SP_ArrowDown},
    {u"Image6", u" SATIŞ FATURASI ", QStyle::SP_ArrowUp},
    {u"Image7", u" ÇEK SENET TRANSFERİ ", QStyle::SP_BrowserReload},
    {u"Image8", u" PERSONEL İŞLEMLERİ ", QStyle::SP_DirOpenIcon},
    {u"Image9", u" GELİR-GİDER İŞLEMLERİ ", QStyle::SP_FileDialogContentsView},
    {u"Image11", u" KASA İŞLEMLERİ ", QStyle::SP_DriveHDIcon},
    {u"Image12", u" BANKA İŞLEMLERİ ", QStyle::SP_DriveNetIcon},
    {u"Image14", u" ZEPO İÇİ KULLANICI MESAJ SİSTEMİ ", QStyle::SP_MessageBoxInformation},
    {u"Image15", u" E-FATURA İŞLEMLERİ ", QStyle::SP_FileIcon},
};
const Picture kRightPictures[] = {
    {u"Image20", nullptr, QStyle::SP_MessageBoxQuestion}, {u"Image19", nullptr, QStyle::SP_FileLinkIcon},
    {u"Image17", nullptr, QStyle::SP_ComputerIcon},       {u"Image13", u" GOOGLE ", QStyle::SP_DesktopIcon},
    {u"Image18", nullptr, QStyle::SP_DialogYesButton},    {u"Image16", nullptr, QStyle::SP_MediaPlay},
};

QIcon rootIcon(QStyle *style, int index)
{
    static const QStyle::StandardPixmap icons[] = {
        QStyle::SP_DirIcon,
        QStyle::SP_FileIcon,
        QStyle::SP_DialogCloseButton,
        QStyle::SP_DirHomeIcon,
        QStyle::SP_BrowserReload,
        QStyle::SP_FileDialogListView,
        QStyle::SP_DialogApplyButton,
        QStyle::SP_DriveNetIcon,
        QStyle::SP_DirLinkIcon,
        QStyle::SP_DirOpenIcon,
        QStyle::SP_FileDialogContentsView,
        QStyle::SP_FileDialogNewFolder,
        QStyle::SP_FileDialogDetailedView,
        QStyle::SP_ComputerIcon,
        QStyle::SP_DriveHDIcon,
        QStyle::SP_DriveCDIcon,
        QStyle::SP_DriveFDIcon,
    };
    return index >= 0 && index < int(std::size(icons)) ? style->standardIcon(icons[index]) : QIcon();
}

QAction *namedAction(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    return a;
}

// The keys of a new screen go to the box it chose, else to its first box that takes typing. The
// document area hands a frame's keys to the first widget that takes the focus at all, and a picture
// button first in line there is bound to none of the screen's keys.
void giveKeysToABox(QWidget *screen)
{
    const auto isBox = [](const QWidget *w) {
        return !qobject_cast<const QAbstractButton *>(w) && !qobject_cast<const QTabBar *>(w);
    };
    if (const QWidget *chosen = screen->focusWidget(); chosen && isBox(chosen))
        return;
    for (QWidget *w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain()) {
        if (screen->isAncestorOf(w) && isBox(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()
            && w->isVisibleTo(screen)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

} // namespace

MDIForm1::MDIForm1(Session &session, QWidget *parent)
    : QMainWindow(parent)
    , m_session(session)
{
    setObjectName(u"MDIForm1"_s);
    setWindowTitle(u"ZEPO"_s);
    resize(1024, 700);

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_bar = new QFrame(central);
    m_bar->setObjectName(u"asxToolbar1"_s);
    m_bar->setAutoFillBackground(true);
    column->addWidget(m_bar);
    buildToolbar();

    auto *body = new QSplitter(Qt::Horizontal, central);
    m_side = new QFrame(body);
    m_side->setObjectName(u"tbr"_s);
    auto *sideLayout = new QVBoxLayout(m_side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    m_tree = new QTreeWidget(m_side);
    m_tree->setObjectName(u"menu"_s);
    m_tree->header()->hide();
    m_tree->installEventFilter(this);
    sideLayout->addWidget(m_tree);
    m_mdi = new QMdiArea(body);
    m_mdi->setObjectName(u"documentArea"_s);
    // A closed screen gives the front back to the one used before it, not to the first opened.
    m_mdi->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    // The home page is the ground the other screens stand on: made active, it stays under them,
    // so closing a screen never hides the others behind it.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [] {
        if (QWidget *home = ScreenRegistry::instance().find(u"Form330"_s))
            if (auto *frame = qobject_cast<QMdiSubWindow *>(home->parentWidget()))
                frame->lower();
    });
    body->addWidget(m_side);
    body->addWidget(m_mdi);
    body->setStretchFactor(1, 1);
    body->setSizes({260, 760});
    column->addWidget(body, 1);
    setCentralWidget(central);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { dispatchKey(item->data(0, kKeyRole).toString()); });

    buildMenus();

    m_messageTimer = new QTimer(this);
    m_messageTimer->setObjectName(u"Timer3"_s);
    m_messageTimer->setInterval(20000);
    // A message waits for the box or the save standing to end; the poll bounds its own reads.
    connect(m_messageTimer, &QTimer::timeout, this, [this] {
        if (!tickWouldIntrude({m_session.masterConnection}))
            pollMessages(m_session);
    });
    m_messageTimer->start();

    ScreenRegistry &registry = ScreenRegistry::instance();
    registry.setHost([this](QWidget *screen) { hostScreen(screen); });
    connect(&registry, &ScreenRegistry::screenClosed, this, &MDIForm1::screenClosed);
}

MDIForm1::~MDIForm1()
{
    ScreenRegistry &registry = ScreenRegistry::instance();
    // The screens still open go with the window: it takes no notice of them any more.
    disconnect(&registry, nullptr, this, nullptr);
    registry.setHost(nullptr);
}

void MDIForm1::buildMenus()
{
    m_fileMenu = menuBar()->addMenu(u"Dosya"_s);
    m_fileMenu->setObjectName(u"genel"_s);
    namedAction(m_fileMenu, u"dbak"_s, u"Dosya Bakımı"_s);
    QMenu *backup = m_fileMenu->addMenu(u"Yedekleme"_s);
    backup->setObjectName(u"ydkl"_s);
    namedAction(backup, u"yedekal"_s, u"Yedek Al"_s);
    namedAction(backup, u"geriyukle"_s, u"Geri Yükle"_s);
    namedAction(backup, u"tyedek"_s, u"Tümünü Yedekle"_s);
    namedAction(m_fileMenu, u"ayr"_s, u"Ayarlar"_s);
    m_menuToggle = namedAction(m_fileMenu, u"mn"_s, u"Menu Kapat"_s);
    namedAction(m_fileMenu, u"msjat"_s, u"Mesaj Gönder"_s);
    QMenu *colors = m_fileMenu->addMenu(u"Zepo Zemin Rengi"_s);
    colors->setObjectName(u"zemin"_s);
    for (const BackColorItem &item : backColorItems()) {
        QAction *a = namedAction(colors, item.item, item.caption);
        m_colorItems << a;
        const QString name = item.item;
        connect(a, &QAction::triggered, this, [this, name] { chooseBackColor(name); });
    }
    QMenu *check = m_fileMenu->addMenu(u"Sistem Kontrol"_s);
    check->setObjectName(u"sysknt"_s);
    namedAction(check, u"cshrkknt"_s, u"Cari/Stok Hareket Kontrolü"_s);
    namedAction(check, u"ckhrkk"_s, u"Cari/Kasa Hareket Kontrolü"_s);
    QAction *exit = namedAction(m_fileMenu, u"cks"_s, u"Çıkış"_s);

    m_helpMenu = menuBar()->addMenu(u"Yardım"_s);
    m_helpMenu->setObjectName(u"yrd"_s);
    namedAction(m_helpMenu, u"pk"_s, u"Program Hakkında ?"_s);
    namedAction(m_helpMenu, u"ph"_s, u"Zepo Güncelle..."_s);
    namedAction(m_helpMenu, u"zepobilgisayar"_s, u"Zepo Yazılım Web Sitesi"_s);
    namedAction(m_helpMenu, u"egitim"_s, u"Zepo Eğitim Videoları"_s);

    connect(m_menuToggle, &QAction::triggered, this, &MDIForm1::toggleMenu);
    connect(exit, &QAction::triggered, this, &MDIForm1::exitAtOnce);
    for (QMenu *menu : {m_fileMenu, backup, check, m_helpMenu}) {
        for (QAction *a : menu->actions()) {
            if (findCommand(a->objectName()))
                connect(a, &QAction::triggered, this, [this, name = a->objectName()] { runNamed(name); });
        }
    }
}

void MDIForm1::buildToolbar()
{
    auto *row = new QHBoxLayout(m_bar);
    row->setContentsMargins(4, 2, 4, 2);
    m_barPicture = new QLabel(m_bar);
    m_barPicture->setObjectName(u"Image10"_s);
    m_barPicture->setScaledContents(true);
    m_barPicture->setMouseTracking(true);
    m_barPicture->installEventFilter(this);
    m_barPicture->lower();
    m_bar->installEventFilter(this);

    auto addPicture = [this, row](const Picture &p) {
        auto *b = new QToolButton(m_bar);
        b->setObjectName(QString::fromUtf16(p.name));
        b->setIcon(style()->standardIcon(p.icon));
        b->setIconSize(QSize(32, 32));
        b->setAutoRaise(true);
        if (p.hint)
            b->setProperty("hint", QString::fromUtf16(p.hint));
        b->setMouseTracking(true);
        b->installEventFilter(this);
        connect(b, &QToolButton::clicked, this, [this, name = b->objectName()] {
            m_hint->hide(); // the screen it opens is under the pointer now
            runNamed(name);
        });
        row->addWidget(b);
        m_pictures << b;
    };
    for (const Picture &p : kLeftPictures)
        addPicture(p);
    row->addSpacing(16);
    m_firmLabel = new QLabel(m_bar);
    m_firmLabel->setObjectName(u"Label1"_s);
    QFont f = m_firmLabel->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    m_firmLabel->setFont(f);
    m_firmLabel->setMouseTracking(true);
    m_firmLabel->installEventFilter(this);
    row->addWidget(m_firmLabel);
    row->addStretch(1);
    for (const Picture &p : kRightPictures)
        addPicture(p);

    m_hint = new QLabel(u"HESAP MAKİNESİ"_s, m_bar);
    m_hint->setObjectName(u"Label2"_s);
    m_hint->setAutoFillBackground(true);
    m_hint->setFrameShape(QFrame::Box);
    m_hint->setMouseTracking(true);
    m_hint->installEventFilter(this);
    m_hint->hide();
    // A hint never outlives the screen opened under it.
    connect(&ScreenRegistry::instance(), &ScreenRegistry::screenClosed, m_hint, &QWidget::hide);
}

void MDIForm1::load()
{
    Session &s = m_session;

    // Background items: the one in use is disabled.
    const QString current = currentBackColorItem(s.formBackColor);
    for (QAction *a : m_colorItems)
        a->setEnabled(a->objectName() != current);

    m_hint->hide();
    m_firmLabel->setText(s.firmName);

    const QColor color = colorOfBackValue(s.formBackColor);
    if (color.isValid()) {
        QPalette pal = m_bar->palette();
        pal.setColor(QPalette::Window, color);
        m_bar->setPalette(pal);
        m_mdi->setBackground(color);
        m_barPicture->hide();
    } else {
        const QPixmap work(backgroundPicture(u"menu.jpg"_s));
        if (!work.isNull())
            m_mdi->setBackground(QBrush(work));
        const QPixmap bar(backgroundPicture(u"toolbar.jpg"_s));
        if (!bar.isNull()) {
            m_barPicture->setPixmap(bar);
            m_barPicture->show();
        }
    }

    if (s.posTerminalMode == 1) {
        m_fileMenu->menuAction()->setVisible(false);
        m_helpMenu->menuAction()->setVisible(false);
        menuBar()->hide();
        if (m_menuToggle->text() != u"Menu Aç")
            toggleMenu();
        m_bar->hide();
        m_tree->clear();
        setWindowState(windowState() | Qt::WindowMaximized);
        ScreenRegistry::instance().show(u"Form111"_s);
        return;
    }

    const std::optional<DayRates> rates = LoadDayRates(s.masterConnection, today());
    s.usdRate = rates ? rates->usd : Money();
    s.eurRate = rates ? rates->eur : Money();

    if (s.masterConnection.isOpen())
        s.menuGroupFlags = loadMenuRow(s.masterConnection, s.currentUserCode).toMap();
    buildTree();

    ScreenRegistry::instance().show(u"Form330"_s);

    if (s.firmConnection.isOpen()) {
        readSessionParameters(s);
        if (salaryReminderDue(s, today()))
            ask(u"Önceki Ay Personel Maaş Tahakkukları Otomatik Yapılsın Mı?"_s, Buttons::YesNo, Answer::No,
                Icon::Warning, u"Uyarı"_s);
    }
}

void MDIForm1::buildTree()
{
    const Session &s = m_session;
    MenuTreeInput in;
    in.flags = MenuGroupFlags::fromMap(s.menuGroupFlags);
    in.executableName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (s.masterConnection.isOpen())
        in.firms = readFirmRows(s.masterConnection);
    in.firmCode = s.firmCode;
    in.currentUserName = s.currentUserName;
    in.firmAccessByUserName = s.firmAccessByUserName;
    in.supportLogin = s.supportLogin;

    m_tree->clear();
    QHash<QString, QTreeWidgetItem *> items;
    const QList<MenuNode> nodes = buildMainMenuTree(in);
    const QString firstGroup = nodes.isEmpty() ? QString() : nodes.first().key;
    m_session.programKind = firstGroup == u"uret"_s ? ProgramKind::FuelStation
        : firstGroup == u"tnak"_s                   ? ProgramKind::Logistics
                                                    : ProgramKind::General;
    for (const MenuNode &n : nodes) {
        QTreeWidgetItem *parent = items.value(n.parent);
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        item->setText(0, n.caption);
        item->setData(0, kKeyRole, n.key);
        if (!parent)
            item->setIcon(0, rootIcon(style(), n.icon));
        items.insert(n.key, item);
    }

    const QStringList off = disabledToolbarPictures(in.flags);
    for (QToolButton *b : m_pictures)
        b->setEnabled(!off.contains(b->objectName()));
}

QTreeWidgetItem *MDIForm1::findNode(const QString &key) const
{
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if ((*it)->data(0, kKeyRole).toString() == key)
            return *it;
    }
    return nullptr;
}

void MDIForm1::dispatchKey(const QString &key)
{
    if (isFirmSwitchKey(key)) {
        if (QTreeWidgetItem *node = findNode(key))
            switchFirm(node->text(0));
        return;
    }
    if (const Command *c = findTreeCommand(key))
        runCommandOf(*c);
}

void MDIForm1::runNamed(const QString &name)
{
    if (const Command *c = findCommand(name))
        runCommandOf(*c);
}

void MDIForm1::runCommandOf(const Command &command)
{
    runCommand(m_session, command, [this](const Command &c) {
        if (c.kind == CommandKind::ExitProgram)
            exitFromTree();
        else
            mainWindowCommands().run(c.screen, m_session);
    });
}

void MDIForm1::hostScreen(QWidget *screen)
{
    if (screen == this || qobject_cast<QMainWindow *>(screen)) {
        screen->showMaximized();
        return;
    }
    if (screen->property("notice").toBool()) {
        showNotice(screen);
        return;
    }
    if (qobject_cast<QDialog *>(screen) || screen->property("ownWindow").toBool()) {
        screen->setParent(this, screen->windowFlags() | Qt::Window);
        // Over the middle of the main window, and whole on the screen the main window is on, with
        // a frame as the main window's.
        const QRect room = this->screen()->availableGeometry();
        const QSize frame = frameGeometry().size() - size();
        QRect at(QPoint(),
                 (screen->size().expandedTo(screen->minimumSizeHint()) + frame).boundedTo(room.size()));
        at.moveCenter(frameGeometry().center());
        screen->move(std::clamp(at.x(), room.left(), room.right() + 1 - at.width()),
                     std::clamp(at.y(), room.top(), room.bottom() + 1 - at.height()));
        screen->show();
        return;
    }
    // The document area sizes a new frame by the screen's size hint, which covers only what the
    // screen shows at first; a size the screen set itself is the room its panels need.
    const QSize asked = screen->testAttribute(Qt::WA_Resized) ? screen->size() : QSize();
    QMdiSubWindow *frame = m_mdi->addSubWindow(screen);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QMdiSubWindow> guard(frame);
    connect(screen, &QObject::destroyed, this, [guard] {
        if (guard)
            guard->deleteLater();
    });
    frame->show();
    if (asked.isValid() && (screen->width() < asked.width() || screen->height() < asked.height()))
        frame->resize(frame->size() + (asked.expandedTo(screen->size()) - screen->size()));
    placeInDocumentArea(frame);
    giveKeysToABox(screen);
    // A panel or a row the screen shows later needs room the frame was not opened with.
    screen->installEventFilter(this);
}

void MDIForm1::showNotice(QWidget *notice)
{
    // Drawn on the document area rather than framed as one of its documents: it never becomes the
    // active document and takes no keys, so the screen below keeps both, and it shows at once
    // while the work behind it holds the event loop.
    notice->setParent(m_mdi->viewport());
    notice->raise();
    notice->show();
    m_notices << notice->objectName();
}

void MDIForm1::placeInDocumentArea(QMdiSubWindow *frame)
{
    // Whole inside what the area shows: at least the size the screen needs to be read, no
    // larger than the area, and moved in from the edges it would cross.
    const QSize room = m_mdi->viewport()->size();
    if (room.isEmpty() || frame->isMaximized() || frame->isMinimized())
        return;
    QSize wanted = frame->size().expandedTo(frame->minimumSizeHint());
    // A row of commands that wraps at the frame's width needs the height of its lines.
    if (const QWidget *screen = frame->widget(); screen && screen->hasHeightForWidth())
        wanted.rheight() += std::max(0, screen->heightForWidth(screen->width()) - screen->height());
    frame->resize(wanted.boundedTo(room));
    const int x = std::clamp(frame->x(), 0, std::max(0, room.width() - frame->width()));
    const int y = std::clamp(frame->y(), 0, std::max(0, room.height() - frame->height()));
    frame->move(x, y);
}

void MDIForm1::switchFirm(const QString &firmCode)
{
    const QString previous = m_session.firmCode;
    // A firm register that cannot be read now, another session holding it say, is told before
    // anything of the open firm is closed: the window stays on it as it was.
    if (!firmRegisterReadable(m_session, firmCode))
        return;
    switchingFirm = true;
    closingStep();
    switchingFirm = false;
    const FirmChoice choice = switchToFirm(m_session, firmCode);
    if (choice != FirmChoice::Accepted) {
        // A database that did not open has been reported already.
        if (choice != FirmChoice::DatabaseUnavailable)
            say(u"Firma bulunamadı."_s, Icon::Critical, u"UYARI"_s);
        // Back on the firm that was open, so the window never stands without connections.
        if (!previous.isEmpty())
            switchToFirm(m_session, previous);
    }
    setWindowTitle(mainWindowCaption(m_session));
    load();
}

void MDIForm1::ApplyBackColor(const QString &value)
{
    Session &s = m_session;
    s.formBackColor = value;
    const QColor color = colorOfBackValue(value);
    if (color.isValid()) {
        QPalette pal = m_bar->palette();
        pal.setColor(QPalette::Window, color);
        m_bar->setPalette(pal);
        m_mdi->setBackground(color);
    }
    if (QWidget *home = ScreenRegistry::instance().find(u"Form330"_s)) {
        applyFormBackColor(home, m_session);
        home->update();
    }
    const QString current = currentBackColorItem(value);
    for (QAction *a : m_colorItems)
        a->setEnabled(a->objectName() != current);
}

void MDIForm1::chooseBackColor(const QString &item)
{
    for (const BackColorItem &i : backColorItems()) {
        if (i.item != item)
            continue;
        if (i.value.isEmpty()) {
            usePictures();
        } else {
            storeFormBackColor(m_session, i.value);
            ApplyBackColor(i.value);
        }
        return;
    }
}

void MDIForm1::usePictures()
{
    storeFormBackColor(m_session, QString());
    const QPixmap bar(backgroundPicture(u"toolbar.jpg"_s));
    if (!bar.isNull())
        m_barPicture->setPixmap(bar);
    m_bar->setPalette(QPalette());
    m_bar->update();
    const QPixmap work(backgroundPicture(u"menu.jpg"_s));
    m_mdi->setBackground(work.isNull() ? palette().dark() : QBrush(work));
    if (QWidget *home = ScreenRegistry::instance().find(u"Form330"_s)) {
        applyFormBackColor(home, m_session);
        home->update();
    }
}

void MDIForm1::toggleMenu()
{
    if (m_menuToggle->text() == u"Menu Aç") {
        m_side->show();
        m_menuToggle->setText(u"Menu Kapat"_s);
    } else {
        m_side->hide();
        m_menuToggle->setText(u"Menu Aç"_s);
    }
}

void MDIForm1::UnloadOpenForms()
{
    ScreenRegistry &registry = ScreenRegistry::instance();
    for (const QString &name : registry.loadedNames()) {
        QWidget *screen = registry.find(name);
        // The program or the firm ends, which no screen outlives: one that asked to stay goes
        // all the same, asked only once.
        if (screen != this && !registry.unload(name))
            delete screen;
    }
    m_mdi->closeAllSubWindows();
}

void MDIForm1::closingStep()
{
    closeFirmConnections(m_session);
    UnloadOpenForms();
}

void MDIForm1::closeEvent(QCloseEvent *event)
{
    if (m_ending) {
        event->accept();
        return;
    }
    if (m_session.posTerminalMode == 1) {
        event->ignore();
        return;
    }
    if (!switchingFirm) {
        if (ask(u"Zepo Kapatılacaktır! Onaylıyor Musunuz?"_s, Buttons::YesNo, Answer::No, Icon::Warning,
                u"Uyarı"_s)
            != Answer::Yes) {
            event->ignore();
            return;
        }
        backupOnExit(m_session, now());
    }
    closingStep();
    event->accept();
}

void MDIForm1::exitFromTree()
{
    UnloadOpenForms();
    // The backup reads the firm database, so it runs before the connections go.
    backupOnExit(m_session, now());
    closeFirmConnections(m_session);
    exitAtOnce();
}

void MDIForm1::escapeFromTree()
{
    const bool yes = ask(u"Program Kapatılacaktır! Onaylıyor Musunuz?"_s, Buttons::YesNo, Answer::No,
                         Icon::Warning, u"Uyarı"_s)
        == Answer::Yes;
    m_tree->setFocus();
    if (!yes)
        return;
    m_session.firmConnection.close();
    exitAtOnce();
}

void MDIForm1::exitAtOnce()
{
    m_ending = true;
    services().endProgram();
}

void MDIForm1::screenClosed(const QString &name)
{
    if (name == objectName() || m_notices.removeOne(name))
        return;
    // The account list's group filters last while screens are open, and the lists themselves
    // remember them for their next opening; the tree takes the focus back.
    if (name != u"Form185"_s && name != u"Form187"_s) {
        Handoffs &s = handoffs();
        s.accountListGroup1.clear();
        s.accountListGroup2.clear();
        s.accountListGroup3.clear();
    }
    m_tree->setFocus();
}

void MDIForm1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && m_session.posTerminalMode == 1
        && !(windowState() & Qt::WindowMaximized))
        QTimer::singleShot(0, this, [this] { setWindowState(windowState() | Qt::WindowMaximized); });
}

void MDIForm1::showHint(QWidget *picture, const QPoint &pos)
{
    m_hint->setText(picture->property("hint").toString());
    m_hint->adjustSize();
    m_hint->move(picture->x() + pos.x() + twipsToPixels(100), picture->y() + pos.y() + twipsToPixels(100));
    m_hint->raise();
    m_hint->show();
}

bool MDIForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (QTreeWidgetItem *item = m_tree->currentItem())
                dispatchKey(item->data(0, kKeyRole).toString());
            return true;
        }
        if (key == Qt::Key_Escape) {
            escapeFromTree();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::LayoutRequest) {
        // Once the screen's layout has taken in what changed.
        if (auto *frame = qobject_cast<QMdiSubWindow *>(watched->parent());
            frame && frame->mdiArea() == m_mdi)
            QMetaObject::invokeMethod(
                frame, [this, frame] { placeInDocumentArea(frame); }, Qt::QueuedConnection);
        return false;
    }
    if (watched == m_bar && event->type() == QEvent::Resize) {
        m_barPicture->setGeometry(m_bar->rect());
        return false;
    }
    if (watched == m_firmLabel && event->type() == QEvent::MouseButtonDblClick) {
        runNamed(u"Label1"_s);
        return true;
    }
    if (event->type() == QEvent::Leave && watched != m_hint && watched->property("hint").isValid())
        m_hint->hide();
    if (event->type() == QEvent::MouseMove) {
        auto *w = qobject_cast<QWidget *>(watched);
        const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
        if (w == m_barPicture || w == m_firmLabel)
            m_hint->hide();
        else if (w == m_hint)
            m_hint->move(m_hint->x(), m_hint->y() + pos.y());
        else if (w && w->property("hint").isValid())
            showHint(w, pos);
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace zepo::shell
