#include "lookups/price_panels.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "lookups/stock_prices.h"
#include "ui/key_table.h"
#include "ui/money_box.h"
#include "ui/screen_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zepo::lookups {

namespace {

QLineEdit *box(QWidget *parent, const QString &objectName, int width = 110)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(objectName);
    b->setMinimumWidth(width);
    return b;
}

QToolButton *button(QWidget *parent, const QString &objectName, const QString &icon, const QString &tip)
{
    QToolButton *b = pictureButton(parent, objectName, icon, tip);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void setBackground(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
}

// Empty boxes of a list that is about to be read say 0.
void zeroWhenEmpty(QLineEdit *b)
{
    if (b->text().trimmed().isEmpty())
        b->setText(u"0"_s);
}

} // namespace

ItemPricePanel::ItemPricePanel(Session &session, QWidget *parent)
    : QGroupBox(u"Fiyat Düzeltme Paneli"_s, parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Frame1"_s);
    Text6 = box(this, u"Text6"_s);
    Text2 = box(this, u"Text2"_s, 260);
    for (QLineEdit *b : {Text6, Text2}) {
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(u"Stok Kodu"_s, this), 0, 0);
    grid->addWidget(Text6, 0, 1);
    grid->addWidget(new QLabel(u"Stok İsmi"_s, this), 0, 2);
    grid->addWidget(Text2, 0, 3, 1, 3);
    for (int i = 0; i < 3; ++i) {
        m_entry[i] = box(this, u"Text%1"_s.arg(7 + i));
        m_shown[i] = box(this, u"Text%1"_s.arg(3 + i));
        // The shown box hands its focus to its entry box and shows what was typed.
        m_shown[i]->setReadOnly(true);
        m_shown[i]->setFocusProxy(m_entry[i]);
        m_shown[i]->setAlignment(Qt::AlignRight);
        m_entry[i]->setAccessibleName(u"Fiyat-%1"_s.arg(i + 1));
        holdToAmountRule(m_entry[i]);
        m_entry[i]->installEventFilter(this);
        connect(m_entry[i], &QLineEdit::textChanged, this, [this, i] { showFormatted(i); });
        grid->addWidget(new QLabel(u"Fiyat-%1"_s.arg(i + 1), this), 1, i * 2);
        auto *pair = new QHBoxLayout;
        pair->addWidget(m_entry[i]);
        pair->addWidget(m_shown[i]);
        grid->addLayout(pair, 1, i * 2 + 1);
    }
    Combo4 = new QComboBox(this);
    Combo4->setObjectName(u"Combo4"_s);
    for (int year = 2014; year <= 2030; ++year)
        Combo4->addItem(QString::number(year));
    Combo4->setEditable(true);
    Combo4->setCurrentText(QString::number(today().year()));
    QToolButton *save = button(this, u"s3"_s, u"kaydet.ico"_s, u"KAYDET"_s);
    QToolButton *push = button(this, u"Command3"_s, u"firmalar.ico"_s,
                               u"FİYATI MEVCUT ÇALIŞMA YILI TÜM FİRMALARA GÜNCELLE"_s);
    QToolButton *close = button(this, u"Command11"_s, u"kapat.ico"_s, u"KAPAT"_s);
    auto *commands = new QHBoxLayout;
    commands->addWidget(new QLabel(u"Çalışma Yılı"_s, this));
    commands->addWidget(Combo4);
    commands->addWidget(save);
    commands->addWidget(push);
    commands->addStretch();
    commands->addWidget(close);
    grid->addLayout(commands, 2, 0, 1, 6);

    const QList<QWidget *> entries {m_entry[0], m_entry[1], m_entry[2]};
    for (int i = 0; i < 2; ++i) {
        m_keys->add({m_entry[i]}, {Qt::Key_Return}, [this, i] {
            zeroWhenEmpty(m_entry[i]);
            m_entry[i + 1]->setFocus(Qt::OtherFocusReason);
        });
    }
    m_keys->add({m_entry[2]}, {Qt::Key_Return}, [this] { SaveItemPrices(); });
    m_keys->add(entries, {Qt::Key_Escape}, [this] { closePanel(); });
    // Esc in the year box is the box's own, not the list's.
    m_keys->add({Combo4}, {Qt::Key_Escape}, [] {});
    connect(save, &QToolButton::clicked, this, &ItemPricePanel::SaveItemPrices);
    connect(push, &QToolButton::clicked, this, &ItemPricePanel::UpdatePricesInYearFirms);
    connect(close, &QToolButton::clicked, this, &QWidget::hide);
    hide();
}

bool ItemPricePanel::eventFilter(QObject *watched, QEvent *event)
{
    for (int i = 0; i < 3; ++i) {
        if (watched != m_entry[i])
            continue;
        if (event->type() == QEvent::FocusIn)
            setBackground(m_shown[i], QColor(192, 255, 255));
        else if (event->type() == QEvent::FocusOut)
            setBackground(m_shown[i], QColor(255, 224, 192));
    }
    return QGroupBox::eventFilter(watched, event);
}

void ItemPricePanel::showFormatted(int i)
{
    m_shown[i]->setText(typedAmount(m_entry[i]).format(4));
}

void ItemPricePanel::openFor(const QString &code, const QString &name)
{
    Text6->setText(code);
    Text2->setText(name);
    const StoredPrices stored = readItemPrices(m_session.firmConnection, code);
    if (!stored.error.isEmpty())
        say(u"Stok Kartı Okunamadı!\n"_s + stored.error, Icon::Critical, u"UYARI"_s);
    if (stored.found) {
        const Money prices[] = {stored.prices.price1, stored.prices.price2, stored.prices.price3};
        for (int i = 0; i < 3; ++i)
            m_entry[i]->setText(prices[i].toPlainString());
    }
    show();
    m_entry[0]->setFocus(Qt::OtherFocusReason);
    m_entry[0]->selectAll();
}

void ItemPricePanel::SaveItemPrices()
{
    if (FirmWriteLock(m_session) || !amountsReadable(this))
        return;
    for (QLineEdit *b : m_entry)
        zeroWhenEmpty(b);
    const QString failed
        = saveItemPrices(m_session.firmConnection, Text6->text(),
                         {typedAmount(m_entry[0]), typedAmount(m_entry[1]), typedAmount(m_entry[2])});
    if (!failed.isEmpty()) {
        say(u"Fiyatlar Kaydedilemedi!\n"_s + failed, Icon::Critical, u"UYARI"_s);
        return;
    }
    closePanel();
    emit saved();
}

void ItemPricePanel::UpdatePricesInYearFirms()
{
    if (FirmWriteLock(m_session) || m_session.rightDelete != 1 || !amountsReadable(this))
        return;
    if (ask(u"BU FİYAT MEVCUT ÇALIŞMA YILI FİRMALARINDA GÜNCELLENECEKTİR! ONAYLIYOR MUSUNUZ?"_s,
            Buttons::YesNo, Answer::No, Icon::Warning, u"UYARI"_s)
        != Answer::Yes)
        return;
    const PricePushResult result
        = pushPricesToYearFirms(m_session.masterConnection, Combo4->currentText(), Text6->text(),
                                {typedAmount(m_entry[0]), typedAmount(m_entry[1]), typedAmount(m_entry[2])});
    const Report report = pricePushReport(result);
    say(report.text, report.icon, u"Mesaj"_s);
    closePanel();
}

void ItemPricePanel::closePanel()
{
    hide();
    emit closed();
}

GroupPricePanel::GroupPricePanel(Session &session, QWidget *parent)
    : QGroupBox(u"ZAM / İNDİRİM EKLE"_s, parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Frame2"_s);
    Text15 = box(this, u"Text15"_s, 80);
    Text15->setToolTip(u"Yüzdelik Oran Girilir"_s);
    Text16 = box(this, u"Text16"_s, 80);
    Text16->setToolTip(u"TL Tutar Girilir"_s);
    Text17 = box(this, u"Text17"_s);
    text18 = box(this, u"text18"_s);
    Text19 = box(this, u"Text19"_s);
    auto *prices = new QGroupBox(u"Uygulanacak Fiyatlar"_s, this);
    prices->setObjectName(u"Frame7"_s);
    auto *ticks = new QHBoxLayout(prices);
    Check2 = new QCheckBox(u"Satış Fiyatı 1"_s, prices);
    Check3 = new QCheckBox(u"Satış Fiyatı 2"_s, prices);
    Check4 = new QCheckBox(u"Satış Fiyatı 3"_s, prices);
    const char *names[] = {"Check2", "Check3", "Check4"};
    int n = 0;
    for (QCheckBox *c : {Check2, Check3, Check4}) {
        c->setObjectName(QString::fromLatin1(names[n++]));
        ticks->addWidget(c);
    }
    auto *hint = new QLabel(u"İndirim Uygulamak İçin Rakamın - Olarak Yazın. Ör:-2"_s, this);
    hint->setObjectName(u"Label20"_s);
    QToolButton *save = button(this, u"Command9"_s, u"kaydet.ico"_s, u"KAYDET"_s);
    QToolButton *close = button(this, u"Command10"_s, u"kapat.ico"_s, u"KAPAT"_s);

    auto *grid = new QGridLayout(this);
    const std::pair<const char16_t *, QLineEdit *> boxes[] = {{u"ZAM/İND (%)", Text15},
                                                              {u"ZAM/İND (TL)", Text16},
                                                              {u"GRUP 1", Text17},
                                                              {u"GRUP 2", text18},
                                                              {u"GRUP 3", Text19}};
    int column = 0;
    for (const auto &[label, b] : boxes) {
        grid->addWidget(new QLabel(QString::fromUtf16(label), this), 0, column);
        grid->addWidget(b, 1, column++);
    }
    grid->addWidget(save, 1, column);
    grid->addWidget(close, 1, column + 1);
    grid->addWidget(prices, 2, 0, 1, 3);
    grid->addWidget(hint, 2, 3, 1, 4);

    Text15->setAccessibleName(u"ZAM/İND (%)"_s);
    Text16->setAccessibleName(u"ZAM/İND (TL)"_s);
    for (QLineEdit *b : {Text15, Text16})
        holdToAmountRule(b);
    m_keys->add({Text15}, {Qt::Key_Return}, [this] {
        if (!Text15->text().isEmpty())
            Text17->setFocus(Qt::OtherFocusReason);
    });
    m_keys->add({Text17}, {Qt::Key_Return}, [this] { text18->setFocus(Qt::OtherFocusReason); });
    m_keys->add({text18}, {Qt::Key_Return}, [this] { Text19->setFocus(Qt::OtherFocusReason); });
    m_keys->add({Text19}, {Qt::Key_Return}, [this] { ApplyGroupPriceChange(); });
    m_keys->add({Text15, Text17, text18, Text19}, {Qt::Key_Escape}, [this] { closePanel(); });
    // The amount box has no keys of its own: Esc there does not close the list.
    m_keys->add({Text16}, {Qt::Key_Escape}, [] {});
    connect(save, &QToolButton::clicked, this, &GroupPricePanel::ApplyGroupPriceChange);
    connect(close, &QToolButton::clicked, this, &QWidget::hide);
    hide();
}

void GroupPricePanel::openWith(const QString &group1, const QString &group2, const QString &group3)
{
    show();
    for (QLineEdit *b : {Text15, Text16, Text17, text18, Text19})
        b->clear();
    const std::pair<QLineEdit *, QString> groups[] = {{Text17, group1}, {text18, group2}, {Text19, group3}};
    for (const auto &[b, text] : groups) {
        if (!text.isEmpty() && text != u"-")
            b->setText(text);
    }
    Text15->setFocus(Qt::OtherFocusReason);
}

void GroupPricePanel::ApplyGroupPriceChange()
{
    if (FirmWriteLock(m_session) || !amountsReadable(this))
        return;
    const GroupPriceChange change {typedAmount(Text15), typedAmount(Text16), Text17->text(),
                                   text18->text(),      Text19->text(),      Check2->isChecked(),
                                   Check3->isChecked(), Check4->isChecked()};
    switch (checkGroupPriceChange(change)) {
    case GroupChangeCheck::NoFigure:
        say(u"Zam Oranı veya Zam Tutarı Girin!"_s, Icon::Critical, QString());
        return;
    case GroupChangeCheck::BothFigures:
        return;
    case GroupChangeCheck::NoPriceTicked:
        say(u"Uygulanacak Satış Fiyatı Seçin!"_s, Icon::Critical, QString());
        return;
    case GroupChangeCheck::Ready:
        break;
    }
    const GroupChangeResult done = applyGroupPriceChange(m_session.firmConnection, change);
    if (!done.ok()) {
        say(u"Fiyatlar Değiştirilemedi! Hiçbir Fiyat Değişmedi.\n"_s + done.error, Icon::Critical,
            u"UYARI"_s);
        return;
    }
    closePanel();
    emit applied();
}

void GroupPricePanel::closePanel()
{
    hide();
    emit closed();
}

} // namespace zepo::lookups
