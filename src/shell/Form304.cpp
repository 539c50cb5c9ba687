#include "shell/Form304.h"

#include "shell/requests.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/rates/exchange_rates.h"
#include "core/services.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/key_table.h"
#include "ui/money_box.h"
#include "ui/screen_style.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace zepo::shell {

namespace {

// Rates have four decimals; the box is wide enough for a rate of a weak currency.
MoneyBox *rateBox(const QString &name, QWidget *parent)
{
    auto *box = new MoneyBox(parent, 4);
    box->setObjectName(name);
    box->setAllowsNegative(false);
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("999,999.9999")) + 24);
    return box;
}

} // namespace

Form304::Form304(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("Form304"));
    setWindowTitle(QStringLiteral("DÖVİZ KURLARI"));
    applyFormBackColor(this, m_session);

    auto *buttons = new QHBoxLayout;
    QToolButton *fetch
        = pictureButton(this, QStringLiteral("Command1"), QString(), QStringLiteral("KURLARI AL"));
    QToolButton *store
        = pictureButton(this, QStringLiteral("b6"), QStringLiteral("kaydet.ico"), QStringLiteral("KAYDET"));
    QToolButton *leave
        = pictureButton(this, QStringLiteral("b1"), QStringLiteral("kapat.ico"), QStringLiteral("KAPAT"));
    for (QToolButton *b : {fetch, store, leave}) {
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    buttons->addStretch();

    DTPicker1 = new DateBox(this);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    Text3 = rateBox(QStringLiteral("Text3"), this);
    Text4 = rateBox(QStringLiteral("Text4"), this);
    m_fetching = new QLabel(QStringLiteral("ALINIYOR....."), this);
    m_fetching->hide();

    auto *form = new QFormLayout;
    form->addRow(DTPicker1);
    form->addRow(QStringLiteral("USD"), Text3);
    form->addRow(QStringLiteral("EURO"), Text4);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(form);
    layout->addWidget(m_fetching);
    layout->addStretch();

    auto *keys = new KeyTable(this);
    keys->add({Text3, Text4}, {Qt::Key_F2, Qt::Key_PageUp}, [this] { SaveDayRates(); });
    keys->add({Text3, Text4}, {Qt::Key_Escape}, [this] { close(); });
    keys->add({Text3}, {Qt::Key_Return}, [this] { Text4->setFocus(); });

    connect(DTPicker1, &DateBox::dateChanged, this, &Form304::LoadDayRates);
    connect(fetch, &QToolButton::clicked, this, &Form304::fetchRates);
    connect(store, &QToolButton::clicked, this, &Form304::SaveDayRates);
    connect(leave, &QToolButton::clicked, this, &QWidget::close);
}

QDate Form304::day() const
{
    return DTPicker1->date();
}

void Form304::applyArguments(const ScreenArgs &arguments)
{
    const auto *asked = requestOf<RatesDayPreset>(arguments);
    const QDate target = asked && asked->day.isValid() ? asked->day : today();
    if (DTPicker1->date() == target)
        LoadDayRates();
    else
        DTPicker1->setDate(target); // loads through dateChanged
}

void Form304::LoadDayRates()
{
    Text3->clearValue();
    Text4->clearValue();
    if (const auto rates = zepo::LoadDayRates(m_session.masterConnection, day())) {
        Text3->setValue(rates->usd);
        Text4->setValue(rates->eur);
    }
}

void Form304::fetchRates()
{
    m_fetching->show();
    m_fetching->repaint();
    QString usd = QStringLiteral("USD"), euro = QStringLiteral("EURO");
    Text3->setValue(GetExchangeRate(m_session.masterConnection, day(), usd));
    Text4->setValue(GetExchangeRate(m_session.masterConnection, day(), euro));
    m_fetching->hide();
    Text3->setFocus();
}

void Form304::SaveDayRates()
{
    if (!day().isValid()) {
        say(QStringLiteral("Geçersiz Tarih: %1").arg(DTPicker1->displayText()), Icon::Warning,
            QStringLiteral("Uyarı"));
        DTPicker1->setFocus();
        return;
    }
    if (!amountsReadable(this))
        return;
    QString error;
    if (!zepo::SaveDayRates(m_session, day(), Text3->value(), Text4->value(), &error))
        say(QStringLiteral("Kurlar Kaydedilemedi!\n") + error, Icon::Critical, QStringLiteral("HATA"));
}

} // namespace zepo::shell
