#include "stock/Form311.h"

#include "core/login_state.h"
#include "stock/depot_cards.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zepo::stock {

Form311::Form311(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_card(this)
    , m_fields(QStringLiteral("depotanit"))
{
    setObjectName(QStringLiteral("Form311"));
    setWindowTitle(QStringLiteral("DEPO TANITIMI"));
    applyFormBackColor(this, m_session);
    Controls c(this);
    auto box = [&](QLineEdit *&edit, const char *name, const char *column) {
        edit = c.edit(QString::fromLatin1(name));
        m_fields.bind(edit, QString::fromLatin1(column));
    };
    box(Text1, "Text1", "bankakodu");
    box(Text2, "Text2", "bankaadi");
    box(Text7, "Text7", "hesapno");
    box(Text3, "Text3", "sehir");
    box(Text4, "Text4", "sube");
    box(Text5, "Text5", "telefon1");
    box(Text6, "Text6", "telefon2");
    box(Text10, "Text10", "not");
    mapTypedKeys(Text1, [](QChar ch) { return ch == u'-' ? QChar(u'_') : ch; });

    auto *outer = new QVBoxLayout(this);
    FlowLayout *bar = m_card.commandBar({{CardCommand::Search, QStringLiteral("command4")},
                                         {CardCommand::New, QStringLiteral("Command1")},
                                         {CardCommand::Correct, QStringLiteral("Command2")},
                                         {CardCommand::Delete, QStringLiteral("Command3")},
                                         {CardCommand::Save, QStringLiteral("Command6")},
                                         {CardCommand::Close, QStringLiteral("Command5")}});
    Label11 = c.boldCaption(QString(), QStringLiteral("Label11"));
    bar->addWidget(Label11);
    m_card.setModeLabel(Label11, QStringLiteral("YENİ KAYIT BÖLÜMÜ"), QStringLiteral("DÜZELTME BÖLÜMÜ"));
    outer->addLayout(bar);
    outer->addLayout(formRows(this,
                              {
                                  {{QStringLiteral("Depo Kodu"), Text1}},
                                  {{QStringLiteral("Depo İsmi"), Text2}},
                                  {{QStringLiteral("Depo Sorumlusu"), Text7}},
                                  {{QStringLiteral("Şehir"), Text3}},
                                  {{QStringLiteral("Adres"), Text4}},
                                  {{QStringLiteral("Telefon-1"), Text5}},
                                  {{QStringLiteral("Telefon-2"), Text6}},
                                  {{QStringLiteral("Açıklama"), Text10}},
                              }));
    Com = new QPushButton(QStringLiteral("HESABINI SIFIRLA"), this);
    Com->setObjectName(QStringLiteral("Com"));
    Com->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(Com, 0, Qt::AlignLeft);
    outer->addStretch();
    for (QLineEdit *b : boxes())
        paintOnFocus(b);
    connect(Com, &QPushButton::clicked, this, &Form311::resetAccount);
    declareKeys();
    resize(560, 380);
    ClearDepotCard();
}

void Form311::declareKeys()
{
    const QList<QLineEdit *> edits = boxes();
    const QList<QWidget *> all(edits.cbegin(), edits.cend());
    m_card.bindCommandKeys(all,
                           {CardCommand::Search, CardCommand::New, CardCommand::Correct, CardCommand::Close});
    QList<QWidget *> saving = all;
    saving.removeOne(Text1);
    m_card.bindCommandKeys(saving, {CardCommand::Save});
    KeyTable &keys = m_card.keys();
    keys.setEnterChain({Text2, Text7, Text3, Text4, Text5, Text6, Text10});
    keys.add({Text1}, {Qt::Key_Return}, [this] { codeEntered(); });
    keys.add({Text10}, {Qt::Key_Return}, [this] {
        if (m_card.inMode())
            m_card.run(CardCommand::Save);
    });

    const auto unlocked = [this] { return m_session.firmLocked != 1; };
    m_card.allowWhen(CardCommand::New, [] { return true; });
    m_card.require(CardCommand::New, unlocked);
    m_card.require(CardCommand::New, [this] { return m_session.rightNewRecord == 1; });
    m_card.require(CardCommand::Correct, [this] { return m_session.rightEdit == 1; });
    m_card.require(CardCommand::Delete, unlocked);
    m_card.require(CardCommand::Delete, [this] { return m_session.rightDelete == 1; });
    m_card.require(CardCommand::Save, unlocked);
    m_card.lockIn(CardMode::Correction, {Text1});

    m_card.on(CardCommand::Search, [this] {
        ScreenRegistry::instance().show(
            QStringLiteral("Form312"), {},
            replyTo<QString>(this, [this](const QString &code) { LoadDepotCard(code); }));
    });
    m_card.on(CardCommand::New, [this] { ClearDepotCard(); });
    m_card.on(CardCommand::Correct, [this] { Text2->setFocus(Qt::OtherFocusReason); });
    m_card.on(CardCommand::Delete, [this] { deleteCard(); });
    m_card.on(CardCommand::Cancel, [this] { Text1->setFocus(Qt::OtherFocusReason); });
    m_card.onSave([this] { return save(); });
}

void Form311::ClearDepotCard()
{
    m_fields.clear();
    m_loadedCode.clear();
    m_card.setShown(false);
    Text1->setFocus(Qt::OtherFocusReason);
}

void Form311::LoadDepotCard(const QString &code)
{
    ClearDepotCard();
    const NamedRow card = m_session.firmConnection.selectRow(QStringLiteral("depotanit"),
                                                             {{QStringLiteral("bankakodu"), code}});
    if (!card.ok())
        say(QStringLiteral("Depo Tabloları Bulunamadı!"), Icon::Critical, QStringLiteral("UYARI"));
    if (!card.found)
        return;
    m_fields.load(card.values);
    m_loadedCode = Text1->text();
    m_card.setShown(true);
}

void Form311::codeEntered()
{
    const QString code = Text1->text();
    if (code.isEmpty())
        return;
    if (!m_card.inMode()) {
        LoadDepotCard(code);
        return;
    }
    // A code another card has keeps the focus here, without a word.
    if (m_card.isNew() && loadDepotCard(m_session.firmConnection, depotCodeTyped(code)))
        return;
    Text2->setFocus(Qt::OtherFocusReason);
}

bool Form311::save()
{
    const QVariantMap typed = m_fields.save();
    auto text = [&](const char *column) { return typed.value(QString::fromLatin1(column)).toString(); };
    const DepotCard card {text("bankakodu"), text("bankaadi"), text("sehir"),   text("sube"),
                          text("telefon1"),  text("telefon2"), text("hesapno"), text("not")};
    switch (SaveDepotCard(stockSessionOf(m_session), card, m_card.isNew() ? QString() : m_loadedCode)) {
    case DepotCardSave::Saved:
        break;
    case DepotCardSave::FocusCode:
        Text1->setFocus(Qt::OtherFocusReason);
        return false;
    case DepotCardSave::Nothing:
    case DepotCardSave::Failed:
        return false;
    }
    m_loadedCode = depotCodeTyped(Text1->text().trimmed());
    m_card.setShown(true);
    return true;
}

void Form311::deleteCard()
{
    if (DeleteDepotCard(stockSessionOf(m_session), m_loadedCode) == DepotCardDelete::Deleted)
        ClearDepotCard();
}

void Form311::resetAccount()
{
    ResetDepotAccount(stockSessionOf(m_session), Text1->text());
}

} // namespace zepo::stock
