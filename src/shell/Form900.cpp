#include "shell/Form900.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/wait_window.h"
#include "shell/messages.h"
#include "shell/screen_parts.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace zepo::shell {

namespace {
const QString chosen = QStringLiteral("SEÇ");
const QString screenName = QStringLiteral("Form900");

Grid *grid(QWidget *parent, const QString &objectName, const QList<GridColumn> &columns)
{
    auto *g = new Grid(parent);
    g->setObjectName(objectName);
    g->setColumns(columns);
    return g;
}
} // namespace

Form900::Form900(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(screenName);
    setWindowTitle(QStringLiteral("MESAJ"));
    auto *outer = new QVBoxLayout(this);

    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setStyleSheet(QStringLiteral("font-weight: bold"));
    Label4->hide();
    outer->addWidget(Label4);

    Label1 = new QLabel(QStringLiteral("LÜTFEN BEKLEYİNİZ..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    outer->addWidget(Label1);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *frame = new QVBoxLayout(Frame1);
    auto *top = new QHBoxLayout;
    MSFlexGrid1 = grid(Frame1, QStringLiteral("MSFlexGrid1"),
                       {GridColumn(QStringLiteral("SEÇİM"), 700), GridColumn(QStringLiteral("KOD"), 600),
                        GridColumn(QStringLiteral("KULLANICI"), 2000)});
    connect(MSFlexGrid1, &Grid::rowActivated, this, &Form900::toggleRecipient);
    top->addWidget(MSFlexGrid1);

    auto *compose = new QVBoxLayout;
    auto *label2 = new QLabel(QStringLiteral("MESAJ"), Frame1);
    label2->setObjectName(QStringLiteral("Label2"));
    compose->addWidget(label2);
    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(250);
    compose->addWidget(Text1);
    auto *actions = new QHBoxLayout;
    auto button = [this, actions](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, Frame1);
        b->setObjectName(name);
        actions->addWidget(b);
        return b;
    };
    connect(button(QStringLiteral("b5"), QStringLiteral("GÖNDER")), &QPushButton::clicked, this,
            &Form900::SendUserMessage);
    connect(button(QStringLiteral("Command2"), QStringLiteral("TÜMÜNÜ SEÇ")), &QPushButton::clicked, this,
            [this] { selectAllRecipients(true); });
    connect(button(QStringLiteral("Command1"), QStringLiteral("TEMİZLE")), &QPushButton::clicked, this,
            [this] { selectAllRecipients(false); });
    actions->addWidget(closeButton(this, Frame1, QStringLiteral("b8")));
    compose->addLayout(actions);
    compose->addStretch();
    top->addLayout(compose, 1);
    frame->addLayout(top);

    auto *label3 = new QLabel(QStringLiteral("MESAJ GEÇMİŞİ (F2 MESAJI GÖRÜNTÜLE)"), Frame1);
    label3->setObjectName(QStringLiteral("Label3"));
    frame->addWidget(label3);
    MSFlexGrid2
        = grid(Frame1, QStringLiteral("MSFlexGrid2"),
               {GridColumn(QStringLiteral("TARİH"), 1800), GridColumn(QStringLiteral("GÖNDEREN"), 1500),
                GridColumn(QStringLiteral("ALAN"), 1500), GridColumn(QStringLiteral("MESAJ"), 5000),
                GridColumn(QStringLiteral("OK"), 300)});
    auto *keys = new KeyTable(this);
    keys->add({MSFlexGrid2}, {Qt::Key_F2}, [this] {
        if (const int row = MSFlexGrid2->row())
            say(MSFlexGrid2->text(row, 3), Icon::None, QString());
    });
    frame->addWidget(MSFlexGrid2);
    Frame1->hide();
    outer->addWidget(Frame1, 1);

    auto *refresh = new QPushButton(QStringLiteral("YENİLE"), this);
    refresh->setObjectName(QStringLiteral("Command7"));
    refresh->hide();
    outer->addWidget(refresh);
}

void Form900::applyArguments(const ScreenArgs &arguments)
{
    const auto *notice = requestOf<WaitNotice>(arguments);
    if (notice && !parentWidget()) {
        // A wait window stands over the screen that waits, not beside it as a document.
        setProperty("notice", true);
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(u"#Form900 { background: palette(window); border: 2px solid palette(dark); }"_s);
        layout()->setContentsMargins(32, 20, 32, 20);
        for (QLabel *line : {Label4, Label1})
            line->setAlignment(Qt::AlignCenter);
    }
    Label4->setText(notice ? notice->text : QString());
    Label4->setVisible(!Label4->text().isEmpty());
    placeNotice();
}

void Form900::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    placeNotice();
}

void Form900::placeNotice()
{
    // A wait window stands whole in the middle of what it stands on, whatever its text.
    QWidget *ground = parentWidget();
    if (!property("notice").toBool() || !ground)
        return;
    adjustSize();
    resize(size().boundedTo(ground->size()));
    move(std::max(0, (ground->width() - width()) / 2), std::max(0, (ground->height() - height()) / 2));
}

void Form900::openComposer()
{
    const Session &s = m_session;
    // The wait text shows while the lists load and goes once the composer is ready.
    Label1->show();
    Label1->repaint();
    QList<GridRow> recipients;
    for (const MessageRecipient &r : messageRecipients(s.masterConnection, s.currentUserCode))
        recipients << GridRow {QString(), r.code, r.name};
    MSFlexGrid1->setRows(recipients);
    QList<GridRow> history;
    for (const MessageHistoryRow &h :
         messageHistory(s.masterConnection, s.currentUserCode, s.currentUserName)) {
        history << GridRow {{h.time.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), h.time},
                            h.sender,
                            h.recipient,
                            h.text,
                            h.read ? QStringLiteral("X") : QString()};
    }
    MSFlexGrid2->setRows(history);
    Label1->hide();
    Frame1->show();
    // The window was sized for the wait text alone.
    adjustSize();
    if (QWidget *frame = parentWidget(); frame && !isWindow())
        frame->adjustSize();
}

void Form900::toggleRecipient(int row)
{
    if (row >= 1 && row < MSFlexGrid1->rows())
        MSFlexGrid1->setText(row, 0, MSFlexGrid1->text(row, 0).isEmpty() ? chosen : QString());
}

void Form900::selectAllRecipients(bool selected)
{
    for (int row = 1; row < MSFlexGrid1->rows(); ++row)
        MSFlexGrid1->setText(row, 0, selected ? chosen : QString());
}

void Form900::SendUserMessage()
{
    QStringList recipients;
    for (int row = 1; row < MSFlexGrid1->rows(); ++row) {
        if (MSFlexGrid1->text(row, 0) == chosen)
            recipients << MSFlexGrid1->text(row, 1);
    }
    if (recipients.isEmpty()) {
        say(QStringLiteral("Lütfen Mesajın Gideceği Kullanıcıyı Seçiniz!"), Icon::Warning,
            QStringLiteral("Mesaj"));
        return;
    }
    if (Text1->text().trimmed().isEmpty()) {
        say(QStringLiteral("Lütfen Mesajınızı Yazınız!"), Icon::Warning, QStringLiteral("Mesaj"));
        return;
    }
    const Session &s = m_session;
    QString error;
    if (!sendUserMessage(s.masterConnection, recipients, Text1->text(), s.currentUserCode, s.currentUserName,
                         &error)) {
        say(QStringLiteral("Mesaj Gönderilemedi!\n") + error, Icon::Critical, QStringLiteral("HATA"));
        return;
    }
    say(QStringLiteral("Mesaj Gönderildi."), Icon::Information, QStringLiteral("Tamam"));
    Text1->clear();
}

void OpenMessageComposer()
{
    if (auto *screen = qobject_cast<Form900 *>(ScreenRegistry::instance().show(screenName)))
        screen->openComposer();
}

} // namespace zepo::shell
