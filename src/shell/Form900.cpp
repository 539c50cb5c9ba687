#include "shell/Form900.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "shell/messages.h"
#include "shell/screen_parts.h"
#include "ui/screen_registry.h"

#include <QFrame>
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
const QString chosen = QStringLiteral("SEÇ");
const QString screenName = QStringLiteral("Form900");

void setCell(QTableWidget *grid, int row, int column, const QString &text)
{
    grid->setItem(row, column, new QTableWidgetItem(text));
}

QString cell(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}
} // namespace

Form900::Form900(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(screenName);
    setWindowTitle(QStringLiteral("MESAJ"));
    auto *outer = new QVBoxLayout(this);

    Label1 = new QLabel(QStringLiteral("LÜTFEN BEKLEYİNİZ..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    outer->addWidget(Label1);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *frame = new QVBoxLayout(Frame1);
    auto *top = new QHBoxLayout;
    MSFlexGrid1 = listGrid(Frame1, QStringLiteral("MSFlexGrid1"),
                           {QStringLiteral("SEÇİM"), QStringLiteral("KOD"), QStringLiteral("KULLANICI")},
                           {700, 600, 2000});
    MSFlexGrid1->installEventFilter(this);
    connect(MSFlexGrid1, &QTableWidget::cellDoubleClicked, this, &Form900::toggleRecipient);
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
    MSFlexGrid2 = listGrid(Frame1, QStringLiteral("MSFlexGrid2"),
                           {QStringLiteral("TARİH"), QStringLiteral("GÖNDEREN"), QStringLiteral("ALAN"),
                            QStringLiteral("MESAJ"), QStringLiteral("OK")},
                           {1800, 1500, 1500, 5000, 300});
    MSFlexGrid2->installEventFilter(this);
    frame->addWidget(MSFlexGrid2);
    Frame1->hide();
    outer->addWidget(Frame1, 1);

    auto *refresh = new QPushButton(QStringLiteral("YENİLE"), this);
    refresh->setObjectName(QStringLiteral("Command7"));
    refresh->hide();
    outer->addWidget(refresh);
}

void Form900::openComposer()
{
    const Session &s = m_session;
    // The wait text shows while the lists load and goes once the composer is ready.
    Label1->show();
    Label1->repaint();
    const QList<MessageRecipient> recipients = messageRecipients(s.masterConnection, s.currentUserCode);
    MSFlexGrid1->setRowCount(0);
    MSFlexGrid1->setRowCount(int(recipients.size()));
    for (int i = 0; i < recipients.size(); ++i) {
        setCell(MSFlexGrid1, i, 0, QString());
        setCell(MSFlexGrid1, i, 1, recipients[i].code);
        setCell(MSFlexGrid1, i, 2, recipients[i].name);
    }
    const QList<MessageHistoryRow> history
        = messageHistory(s.masterConnection, s.currentUserCode, s.currentUserName);
    MSFlexGrid2->setRowCount(0);
    MSFlexGrid2->setRowCount(int(history.size()));
    for (int i = 0; i < history.size(); ++i) {
        const MessageHistoryRow &h = history[i];
        setCell(MSFlexGrid2, i, 0, h.time.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        setCell(MSFlexGrid2, i, 1, h.sender);
        setCell(MSFlexGrid2, i, 2, h.recipient);
        setCell(MSFlexGrid2, i, 3, h.text);
        setCell(MSFlexGrid2, i, 4, h.read ? QStringLiteral("X") : QString());
    }
    Label1->hide();
    Frame1->show();
    // The window was sized for the wait text alone.
    adjustSize();
    if (QWidget *frame = parentWidget(); frame && !isWindow())
        frame->adjustSize();
}

void Form900::toggleRecipient(int row)
{
    if (row < 0 || row >= MSFlexGrid1->rowCount())
        return;
    setCell(MSFlexGrid1, row, 0, cell(MSFlexGrid1, row, 0).isEmpty() ? chosen : QString());
}

void Form900::selectAllRecipients(bool selected)
{
    for (int row = 0; row < MSFlexGrid1->rowCount(); ++row)
        setCell(MSFlexGrid1, row, 0, selected ? chosen : QString());
}

void Form900::SendUserMessage()
{
    QStringList recipients;
    for (int row = 0; row < MSFlexGrid1->rowCount(); ++row) {
        if (cell(MSFlexGrid1, row, 0) == chosen)
            recipients << cell(MSFlexGrid1, row, 1);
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

bool Form900::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (watched == MSFlexGrid1 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        toggleRecipient(MSFlexGrid1->currentRow());
        return true;
    }
    if (watched == MSFlexGrid2 && key == Qt::Key_F2) {
        const int row = MSFlexGrid2->currentRow();
        if (row >= 0)
            say(cell(MSFlexGrid2, row, 3), Icon::None, QString());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void OpenMessageComposer()
{
    if (auto *screen = qobject_cast<Form900 *>(ScreenRegistry::instance().show(screenName)))
        screen->openComposer();
}

} // namespace zepo::shell
