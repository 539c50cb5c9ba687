#include "shell/Form304.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/rates/exchange_rates.h"
#include "core/routines.h"
#include "core/services.h"
#include "ui/form_background.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace zepo::shell {

namespace {

QLineEdit *box(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QPushButton *pictureButton(const QString &name, QStyle::StandardPixmap icon, const QString &tip,
                           QWidget *parent)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(name);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolTip(tip);
    b->setIconSize(QSize(32, 32));
    return b;
}

void paint(QLineEdit *edit, const QColor &colour)
{
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, colour);
    edit->setPalette(p);
}

} // namespace

Form304::Form304(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("Form304"));
    setWindowTitle(QStringLiteral("DÖVİZ KURLARI"));
    applyFormBackColor(this, m_session);

    m_fetch = pictureButton(QStringLiteral("Command1"), QStyle::SP_BrowserReload,
                            QStringLiteral("KURLARI AL"), this);
    m_save = pictureButton(QStringLiteral("b6"), QStyle::SP_DialogSaveButton, QStringLiteral("KAYDET"), this);
    m_close
        = pictureButton(QStringLiteral("b1"), QStyle::SP_DialogCloseButton, QStringLiteral("KAPAT"), this);
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("DTPicker1"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_usdShown = box(QStringLiteral("Text1"), this);
    m_usdEntry = box(QStringLiteral("Text3"), this);
    m_eurShown = box(QStringLiteral("Text2"), this);
    m_eurEntry = box(QStringLiteral("Text4"), this);
    m_fetching = new QLabel(QStringLiteral("ALINIYOR....."), this);
    m_fetching->hide();

    for (QLineEdit *shown : {m_usdShown, m_eurShown}) {
        shown->setReadOnly(true);
        shown->setAlignment(Qt::AlignRight);
        shown->installEventFilter(this);
    }
    for (QLineEdit *entry : {m_usdEntry, m_eurEntry}) {
        entry->setFixedWidth(24);
        entry->installEventFilter(this);
        connect(entry, &QLineEdit::textChanged, this, [this, entry] { showValue(entry); });
    }

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_fetch);
    buttons->addWidget(m_save);
    buttons->addWidget(m_close);
    buttons->addStretch();
    auto *grid = new QGridLayout;
    grid->addWidget(m_date, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("USD"), this), 1, 0);
    grid->addWidget(m_usdShown, 1, 1);
    grid->addWidget(m_usdEntry, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("EURO"), this), 2, 0);
    grid->addWidget(m_eurShown, 2, 1);
    grid->addWidget(m_eurEntry, 2, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(grid);
    layout->addWidget(m_fetching);
    layout->addStretch();

    connect(m_date, &QDateEdit::dateChanged, this, &Form304::LoadDayRates);
    connect(m_fetch, &QPushButton::clicked, this, &Form304::fetchRates);
    connect(m_save, &QPushButton::clicked, this, &Form304::SaveDayRates);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    showValue(m_usdEntry);
    showValue(m_eurEntry);
}

QDate Form304::day() const
{
    return m_date->date();
}

void Form304::applyArguments(const ScreenArgs &arguments)
{
    const auto *asked = std::get_if<RatesDayPreset>(&arguments);
    const QDate target = asked && asked->day.isValid() ? asked->day : today();
    if (m_date->date() == target)
        LoadDayRates();
    else
        m_date->setDate(target); // loads through dateChanged
}

void Form304::LoadDayRates()
{
    m_usdEntry->clear();
    m_eurEntry->clear();
    if (const auto rates = zepo::LoadDayRates(m_session.masterConnection, day())) {
        m_usdEntry->setText(rates->usd.toPlainString());
        m_eurEntry->setText(rates->eur.toPlainString());
    }
}

void Form304::fetchRates()
{
    m_fetching->show();
    m_fetching->repaint();
    QString usd = QStringLiteral("USD"), euro = QStringLiteral("EURO");
    m_usdEntry->setText(GetExchangeRate(m_session.masterConnection, day(), usd).toPlainString());
    m_eurEntry->setText(GetExchangeRate(m_session.masterConnection, day(), euro).toPlainString());
    m_fetching->hide();
    m_usdShown->setFocus();
}

void Form304::SaveDayRates()
{
    QString error;
    if (!zepo::SaveDayRates(m_session, day(), ToMoney(m_usdEntry->text()), ToMoney(m_eurEntry->text()),
                            &error))
        say(QStringLiteral("Kurlar Kaydedilemedi!\n") + error, Icon::Critical, QStringLiteral("HATA"));
}

void Form304::showValue(QLineEdit *entry)
{
    QLineEdit *shown = entry == m_usdEntry ? m_usdShown : m_eurShown;
    shown->setText(ToMoney(entry->text()).format(4));
}

bool Form304::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_usdShown || watched == m_eurShown) {
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(
                0, this, [this, watched] { (watched == m_usdShown ? m_usdEntry : m_eurEntry)->setFocus(); });
        return false;
    }
    auto *entry = qobject_cast<QLineEdit *>(watched);
    if (!entry)
        return QWidget::eventFilter(watched, event);
    QLineEdit *shown = entry == m_usdEntry ? m_usdShown : m_eurShown;
    switch (event->type()) {
    case QEvent::FocusIn:
        paint(shown, QColor(255, 255, 128));
        QTimer::singleShot(0, entry, &QLineEdit::selectAll);
        break;
    case QEvent::FocusOut:
        paint(shown, Qt::white);
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F2 || key->key() == Qt::Key_PageUp) {
            SaveDayRates();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if (entry == m_usdEntry && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            m_eurEntry->setFocus();
            return true;
        }
        if (key->text() == QStringLiteral(",")) {
            entry->insert(QStringLiteral("."));
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace zepo::shell
