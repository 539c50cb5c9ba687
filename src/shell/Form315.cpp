#include "shell/Form315.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "shell/command_dispatch.h"
#include "shell/screen_parts.h"
#include "ui/form_background.h"
#include "ui/key_table.h"
#include "ui/screen_style.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::shell {

namespace {

// The picture of each legend button: the one its entry screens show.
struct LegendPicture
{
    const char16_t *button;
    const char16_t *icon;
    const char16_t *toolTip;
};
const LegendPicture kLegendPictures[] = {
    {u"B1", u"bul.ico", u"BUL"},
    {u"b2", u"yeni.ico", u"YENİ"},
    {u"b3", u"duzelt.ico", u"DÜZELT"},
    {u"b4", u"sil.ico", u"SİL"},
    {u"b5", u"yazdir.ico", u"YAZDIR"},
    {u"Command1", u"kaydet.ico", u"KAYDET"},
    {u"b6", u"taksit.ico", u"TAKSİTLİ SATIŞ"},
    {u"n7", u"karaliste.ico", u"KARA LİSTE"},
    {u"b8", u"kapat.ico", u"KAPAT"},
    {u"Command24", u"evrak.ico", u"EVRAKLAR"},
};

const LegendPicture *legendPicture(const QString &button)
{
    for (const LegendPicture &p : kLegendPictures)
        if (button == QStringView(p.button))
            return &p;
    return nullptr;
}

} // namespace

Form315::Form315(Session &session, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"Form315"_s);
    setWindowTitle(u"Program Bilgileri"_s);
    applyFormBackColor(this, session);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(u"Text2"_s);
    m_text->setReadOnly(true);
    m_text->setTabChangesFocus(true);
    // Reached by Tab, so a long page scrolls by its keys.
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setMinimumSize(330, 300);

    QPushButton *newest = captionButton(this, u"Command16"_s, u"Programdaki Yenilikler"_s);
    QPushButton *previous = captionButton(this, u"Command17"_s, u"<<"_s);
    QPushButton *next = captionButton(this, u"Command18"_s, u">>"_s);
    auto *paging = new QHBoxLayout;
    paging->addWidget(newest);
    paging->addWidget(previous);
    paging->addWidget(next);
    paging->addStretch();

    auto *topics = new QGridLayout;
    const QList<InfoTopic> &all = infoTopics();
    const int rows = int(all.size() + 1) / 2;
    for (int i = 0; i < all.size(); ++i) {
        const InfoTopic &t = all[i];
        QPushButton *b = captionButton(this, t.button, t.caption);
        connect(b, &QPushButton::clicked, this, [this, page = t.page] { showPage(page); });
        topics->addWidget(b, i % rows, i / rows);
    }
    auto *right = new QVBoxLayout;
    right->addLayout(topics);
    right->addStretch();

    auto *legend = new QGroupBox(u"Sayfa Butonları Ve İşlevleri"_s, this);
    legend->setObjectName(u"Frame1"_s);
    auto *legendRow = new QHBoxLayout(legend);
    QList<QToolButton *> legendButtons;
    for (const ButtonLegend &l : buttonLegend()) {
        const LegendPicture *p = legendPicture(l.button);
        QToolButton *b = zepo::pictureButton(legend, l.button, p ? QString::fromUtf16(p->icon) : QString(),
                                             p ? QString::fromUtf16(p->toolTip) : QString());
        b->setAutoRaise(false);
        b->setFocusPolicy(Qt::StrongFocus);
        legendButtons << b;
        connect(b, &QToolButton::clicked, this, [l] {
            if (l.button == u"B1")
                say(l.message(), Icon::Information, u"Bilgi"_s);
            else
                say(l.message(), Icon::None, QCoreApplication::applicationName());
        });
        auto *cell = new QVBoxLayout;
        cell->addWidget(b, 0, Qt::AlignHCenter);
        cell->addWidget(new QLabel(l.keyLabel, legend), 0, Qt::AlignHCenter);
        legendRow->addLayout(cell);
    }
    legendRow->addStretch();

    QPushButton *site = captionButton(this, u"Command20"_s, u"Zepo Yazılım Web Sitesi"_s);
    QPushButton *videos = captionButton(this, u"Command22"_s, u"Zepo Yazılım Eğitim Videoları"_s);
    QToolButton *close = closeButton(this, this, u"Command2"_s);
    close->setFocusPolicy(Qt::StrongFocus);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(site);
    bottom->addWidget(videos);
    bottom->addStretch();
    bottom->addWidget(close);

    auto *middle = new QHBoxLayout;
    middle->addWidget(m_text, 1);
    middle->addLayout(right);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(paging);
    layout->addLayout(middle, 1);
    layout->addWidget(legend);
    layout->addLayout(bottom);

    connect(newest, &QPushButton::clicked, this, [this] { showPage(m_notes.newest()); });
    connect(previous, &QPushButton::clicked, this, [this] { showPage(m_notes.previous()); });
    connect(next, &QPushButton::clicked, this, [this] { showPage(m_notes.next()); });
    connect(site, &QPushButton::clicked, this,
            [] { services().openUrl(configuredPage(u"Zepo_Web_Sitesi"_s)); });
    connect(videos, &QPushButton::clicked, this,
            [] { services().openUrl(configuredPage(u"Zepo_Egitim_Videolari"_s)); });

    // Esc closes from wherever the focus is.
    auto *keys = new KeyTable(this);
    QList<QWidget *> focusable {this};
    for (QWidget *w : findChildren<QWidget *>())
        if (w->focusPolicy() != Qt::NoFocus)
            focusable << w;
    keys->add(focusable, {Qt::Key_Escape}, [this] { closeScreen(this); });
    // Enter presses a picture button as it does the other buttons.
    for (QToolButton *b : legendButtons + QList<QToolButton *> {close})
        keys->add({b}, {Qt::Key_Return}, [b] { b->click(); });

    // The paging buttons, then the page they turn, then the topics.
    setTabOrder(next, m_text);
    setTabOrder(m_text, findChild<QWidget *>(all.first().button));

    showPage(m_notes.newest());
    newest->setFocus();
}

QString Form315::page() const
{
    return m_text->toPlainText();
}

void Form315::showPage(const QString &text)
{
    // "<<" on the first page and ">>" on the last give nothing: the page stays.
    if (text.isEmpty())
        return;
    m_text->setPlainText(text);
}

} // namespace zepo::shell
