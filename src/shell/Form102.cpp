#include "shell/Form102.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "ui/form_background.h"
#include "ui/grid.h"
#include "ui/list_panel.h"
#include "ui/screen_style.h"

#include <QCheckBox>
#include <algorithm>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zepo::shell {

namespace {
const QString deleteQuestion = QStringLiteral("TÜM FİRMA BİLGİLERİ SİLİNECEKTİR ONAYLIYOR MUSUNUZ");
} // namespace

Form102::Form102(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("Form102"));
    setWindowTitle(QStringLiteral("FİRMA TANITIM"));
    applyFormBackColor(this, m_session);

    auto *outer = new QVBoxLayout(this);
    auto *modeLabel = new QLabel(this);
    modeLabel->setObjectName(QStringLiteral("Label1"));
    m_card.setModeLabel(modeLabel, QStringLiteral("YENİ KAYIT BÖLÜMÜ"), QStringLiteral("DÜZELTME BÖLÜMÜ"));
    outer->addLayout(m_card.commandBar({{CardCommand::Search, QStringLiteral("command4")},
                                        {CardCommand::New, QStringLiteral("Command2")},
                                        {CardCommand::Correct, QStringLiteral("Command6")},
                                        {CardCommand::Delete, QStringLiteral("Command5")},
                                        {CardCommand::Save, QStringLiteral("Command3")},
                                        {CardCommand::Close, QStringLiteral("Command1")}}));

    m_cardArea = new QWidget(this);
    m_layout = new QGridLayout(m_cardArea);
    int row = 0;
    Text6 = addField(QStringLiteral("Firma Kodu"), QStringLiteral("Text6"), row, 0);
    Text7 = addField(QStringLiteral("Firma Kısa Adı"), QStringLiteral("Text7"), row++, 2);
    Text3 = addField(QStringLiteral("Şirket Ünvanı"), QStringLiteral("Text3"), row, 0);
    Text8 = addField(QStringLiteral("Adres"), QStringLiteral("Text8"), row++, 2);
    Text19 = addField(QStringLiteral("İlçe"), QStringLiteral("Text19"), row, 0);
    Text18 = addField(QStringLiteral("İl"), QStringLiteral("Text18"), row++, 2);
    Text17 = addField(QStringLiteral("Ülke"), QStringLiteral("Text17"), row, 0);
    Text4 = addField(QStringLiteral("Vda"), QStringLiteral("Text4"), row++, 2);
    Text5 = addField(QStringLiteral("Vkn"), QStringLiteral("Text5"), row, 0);
    Text13 = addField(QStringLiteral("Tic.Sicil No"), QStringLiteral("Text13"), row++, 2);
    Text15 = addField(QStringLiteral("Mersis No"), QStringLiteral("Text15"), row, 0);
    Text16 = addField(QStringLiteral("Hizmet No"), QStringLiteral("Text16"), row++, 2);
    Text10 = addField(QStringLiteral("Web Adresi"), QStringLiteral("Text10"), row, 0);
    Text20 = addField(QStringLiteral("Mail"), QStringLiteral("Text20"), row++, 2);
    MASKEDBOX2 = addField(QStringLiteral("Telefon"), QStringLiteral("MASKEDBOX2"), row, 0);
    Text21 = addField(QStringLiteral("Yetkili"), QStringLiteral("Text21"), row++, 2);
    Text22 = addField(QStringLiteral("Epdk-1"), QStringLiteral("Text22"), row, 0);
    Text23 = addField(QStringLiteral("Epdk-2"), QStringLiteral("Text23"), row++, 2);
    Text24 = addField(QStringLiteral("Epdk-3"), QStringLiteral("Text24"), row, 0);
    Text25 = addField(QStringLiteral("Epdk-4"), QStringLiteral("Text25"), row++, 2);
    Text9 = addField(QStringLiteral("SMS Originator"), QStringLiteral("Text9"), row, 0);
    Text11 = addField(QStringLiteral("SMS User"), QStringLiteral("Text11"), row++, 2);
    Text12 = addField(QStringLiteral("SMS Password"), QStringLiteral("Text12"), row, 0);
    MaskEdBox1 = addField(QStringLiteral("Şube Veriyolu"), QStringLiteral("MaskEdBox1"), row++, 2);
    Text14 = addField(QStringLiteral("Merkez Veriyolu"), QStringLiteral("Text14"), row, 0);
    Text1 = addField(QStringLiteral("Havuz Sistemi Kod İsim"), QStringLiteral("Text1"), row++, 2);
    Text2 = addField(QStringLiteral("Merkez Firma Kodu"), QStringLiteral("Text2"), row++, 0);
    Text12->setEchoMode(QLineEdit::PasswordEchoOnEdit);

    Check1 = new QCheckBox(QStringLiteral("EVET"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(QStringLiteral("EVET"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check3 = new QCheckBox(
        QStringLiteral("FİRMA BİLGİLERİNİ KİLİTLE (YENİ KAYIT - DÜZELTME - SİLME YAPILAMAZ)"), this);
    Check3->setObjectName(QStringLiteral("Check3"));
    m_layout->addWidget(new QLabel(QStringLiteral("ANA FİRMA MI"), this), row, 0);
    m_layout->addWidget(Check1, row, 1);
    m_layout->addWidget(new QLabel(QStringLiteral("GİZLİ Mİ"), this), row, 2);
    m_layout->addWidget(Check2, row++, 3);
    m_layout->addWidget(Check3, row++, 0, 1, 4);
    // A firm is main or hidden, never both: the second tick is taken back.
    connect(Check1, &QCheckBox::toggled, this, [this](bool on) {
        if (on && Check2->isChecked())
            Check1->setChecked(false);
    });
    connect(Check2, &QCheckBox::toggled, this, [this](bool on) {
        if (on && Check1->isChecked())
            Check2->setChecked(false);
    });

    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setStyleSheet(QStringLiteral("QPushButton { background: rgb(255, 128, 128); } "
                                         "QPushButton:focus { background: %1; }")
                              .arg(focusColour().name()));
    auto *kindButtons = new QHBoxLayout(Frame2);
    command7 = new QPushButton(QStringLiteral("ANA FİRMA"), Frame2);
    command7->setObjectName(QStringLiteral("command7"));
    Command8 = new QPushButton(QStringLiteral("GİZLİ FİRMA"), Frame2);
    Command8->setObjectName(QStringLiteral("Command8"));
    Command9 = new QPushButton(QStringLiteral("HİÇBİRİ"), Frame2);
    Command9->setObjectName(QStringLiteral("Command9"));
    for (QPushButton *b : {command7, Command8, Command9})
        kindButtons->addWidget(b);
    connect(command7, &QPushButton::clicked, this, [this] { setKindAndSave(true, false); });
    connect(Command8, &QPushButton::clicked, this, [this] { setKindAndSave(false, true); });
    connect(Command9, &QPushButton::clicked, this, [this] { setKindAndSave(false, false); });
    // Its room stays on the card, so showing it moves nothing.
    QSizePolicy keepRoom = Frame2->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    Frame2->setSizePolicy(keepRoom);
    Frame2->hide();
    m_layout->addWidget(Frame2, row++, 0, 1, 4);
    outer->addWidget(m_cardArea);

    // The list lies over the card while the user browses.
    MSFlexGrid1 = new Grid;
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setColumns(
        {GridColumn(QStringLiteral("KODU"), 2800), GridColumn(QStringLiteral("FİRMA İSMİ"), 5500)});
    Frame1 = new ListPanel(QStringLiteral("Frame1"), m_cardArea);
    Frame1->setCaption(QStringLiteral("Firma Listesi"));
    Frame1->setView(MSFlexGrid1);
    Frame1->setReturnFocus(Text6);
    Frame1->setAutoFillBackground(true);
    Frame1->hide();
    m_cardArea->setMinimumWidth(Frame1->sizeHint().width());
    connect(Frame1, &ListPanel::picked, this,
            [this](int row) { showFirm(MSFlexGrid1->gridModel()->text(row, 0)); });

    bindFields();
    declareKeys();
    Text17->setText(QStringLiteral("Türkiye"));
    m_list = firmList(m_session.masterConnection);
}

QLineEdit *Form102::addField(const QString &label, const QString &name, int row, int column)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(name);
    paintOnFocus(edit);
    m_layout->addWidget(new QLabel(label, this), row, column);
    m_layout->addWidget(edit, row, column + 1);
    return edit;
}

void Form102::bindFields()
{
    const QString zero = QStringLiteral("0");
    const QString dash = QStringLiteral("-");
    m_fields.bind(Text6, QStringLiteral("firkod"));
    m_fields.bind(Text7, QStringLiteral("firisim"));
    m_fields.bind(Text3, QStringLiteral("unvan"));
    m_fields.bind(Text8, QStringLiteral("adres")).emptyAs(zero);
    m_fields.bind(Text19, QStringLiteral("ilce"));
    m_fields.bind(Text18, QStringLiteral("il"));
    m_fields.bind(Text17, QStringLiteral("ulke"));
    m_fields.bind(Text4, QStringLiteral("vda"));
    m_fields.bind(Text5, QStringLiteral("vkn"));
    m_fields.bind(Text13, QStringLiteral("ticno"));
    m_fields.bind(Text15, QStringLiteral("mersisno"));
    m_fields.bind(Text16, QStringLiteral("hizmetno"));
    m_fields.bind(Text10, QStringLiteral("web"));
    m_fields.bind(Text20, QStringLiteral("mail"));
    m_fields.bind(MASKEDBOX2, QStringLiteral("tel")).blankShows(QStringLiteral("_ ___ ___ __ __"));
    m_fields.bind(Text21, QStringLiteral("yetkili"));
    m_fields.bind(Text22, QStringLiteral("epdk1"));
    m_fields.bind(Text23, QStringLiteral("epdk2"));
    m_fields.bind(Text24, QStringLiteral("epdk3"));
    m_fields.bind(Text25, QStringLiteral("epdk4"));
    m_fields.bind(Text9, QStringLiteral("sehir")).emptyAs(zero);
    m_fields.bind(Text11, QStringLiteral("vdaire")).emptyAs(zero);
    m_fields.bind(Text12, QStringLiteral("vno")).emptyAs(zero);
    m_fields.bind(MaskEdBox1, QStringLiteral("kurtarih")).blankShows(QStringLiteral("_"));
    m_fields.bind(Text14, QStringLiteral("sermaye")).emptyAs(zero);
    m_fields.bind(Text1, QStringLiteral("b1")).emptyAs(dash);
    m_fields.bind(Text2, QStringLiteral("b2")).emptyAs(dash);
    m_fields.bind(Check3, QStringLiteral("s1"), FieldKind::Check);
    m_fields.clear();
}

void Form102::declareKeys()
{
    m_card.bindCommandKeys({Text6, Text7, Text8, Text9, MASKEDBOX2, Text11, Text12, MaskEdBox1, Text14, Text1,
                            Text2, Check1, Check2},
                           {CardCommand::Search, CardCommand::New, CardCommand::Correct, CardCommand::Delete,
                            CardCommand::Save, CardCommand::Close});
    KeyTable &keys = m_card.keys();
    keys.setEnterChain(
        {Text6, Text7, Text8, Text9, MASKEDBOX2, Text11, Text12, MaskEdBox1, Text14, Text1, Text2});
    keys.add({Text6}, {Qt::Key_Return}, [this] { lookUpCode(); });
    keys.add({Text2}, {Qt::Key_Return}, [this] {
        Frame2->show();
        command7->setFocus();
    });
    for (QPushButton *kind : {command7, Command8, Command9})
        keys.add({kind}, {Qt::Key_Return}, [kind] { kind->click(); });

    // Any firm may be started anew, even from a correction; only the support login makes firms.
    m_card.allowWhen(CardCommand::New, [] { return true; });
    m_card.require(CardCommand::New, [this] { return m_session.supportLogin; });
    m_card.allowWhen(CardCommand::Correct, [this] { return !m_card.isNew() && m_card.shown(); });
    // Delete goes by the typed code; the only firm and the firm logged into stay.
    m_card.allowWhen(CardCommand::Delete, [] { return true; });
    m_card.require(CardCommand::Delete, [this] {
        const QString code = Text6->text();
        return !code.isEmpty() && m_list.size() > 1 && code != m_session.firmCode;
    });
    m_card.lockIn(CardMode::Correction, {Text6});

    m_card.on(CardCommand::Search, [this] { openList(); });
    m_card.on(CardCommand::New, [this] { ClearFirmCard(); });
    m_card.on(CardCommand::Correct, [this] { Text7->setFocus(); });
    m_card.on(CardCommand::Delete, [this] { deleteFirm(); });
    m_card.onSave([this] { return save(); });
    connect(Text6, &QLineEdit::textChanged, this, [this] { m_card.setShown(false); });
}

void Form102::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refillGrid();
    Frame1->hide();
}

void Form102::refillGrid()
{
    QList<GridRow> rows;
    for (const FirmListRow &firm : m_list)
        rows << GridRow {firm.code, firm.name};
    MSFlexGrid1->setRows(rows);
}

void Form102::openList()
{
    m_list = firmList(m_session.masterConnection);
    refillGrid();
    // Codes that are numbers sort as numbers, before the others.
    MSFlexGrid1->sort(0);
    Frame1->setGeometry(m_cardArea->rect());
    Frame1->open();
}

void Form102::showFirm(const QString &code)
{
    const NamedRow firm = loadFirmCard(m_session.masterConnection, code);
    if (!firm.found)
        return;
    m_fields.load(firm.values);
    bool main = false, hidden = false;
    readFirmKind(firm.value(QStringLiteral("girissif")).toString(), &main, &hidden);
    setKind(main, hidden);
    Frame2->hide();
    m_card.setShown(true);
}

void Form102::lookUpCode()
{
    const QString code = Text6->text();
    if (!m_card.isNew()) {
        showFirm(code);
    } else if (code.isEmpty()) {
        return;
    } else if (std::any_of(m_list.cbegin(), m_list.cend(),
                           [&code](const FirmListRow &r) { return r.code == code; })) {
        Text6->clear();
        return;
    }
    m_card.keys().focusNext(Text6);
}

void Form102::setKind(bool main, bool hidden)
{
    // Untick first, so the box ticked next is not taken back.
    Check1->setChecked(false);
    Check2->setChecked(false);
    Check1->setChecked(main);
    Check2->setChecked(hidden);
}

bool Form102::save()
{
    Frame2->hide();
    if (!m_fields.saveable())
        return false;
    QVariantMap firm = m_fields.save();
    firm.insert(QStringLiteral("girissif"), firmKindText(Check1->isChecked(), Check2->isChecked()));
    QString message;
    const Database &master = m_session.masterConnection;
    const bool saved
        = m_card.isNew() ? createFirm(master, firm, &message) : updateFirm(master, firm, &message);
    if (!saved) {
        say(message, Icon::None, QString());
        return false;
    }
    if (!message.isEmpty())
        say(message, Icon::Critical, QStringLiteral("Uyarı"));
    m_list = firmList(master);
    refillGrid();
    m_card.saySaved(QStringLiteral("KAYDEDİLDİ"), Icon::None, QString());
    return true;
}

void Form102::setKindAndSave(bool main, bool hidden)
{
    setKind(main, hidden);
    // A save that fails keeps what was typed, under its message.
    if (!m_card.inMode() || m_card.run(CardCommand::Save))
        ClearFirmCard();
}

void Form102::deleteFirm()
{
    for (int i = 0; i < 3; ++i) {
        if (ask(deleteQuestion, Buttons::YesNo, Answer::No, Icon::Warning, QStringLiteral("UYARI"))
            != Answer::Yes)
            return;
    }
    const Database &master = m_session.masterConnection;
    QString why;
    const FirmDelete deleted
        = shell::deleteFirm(master, master.server(), Text6->text(), m_session.firmCode, &why);
    if (deleted == FirmDelete::DropFailed) {
        say(QStringLiteral("Firma Bilgileri Silinemiyor! Lütfen Zepo Yazılım Servisi ile İrtibata Geçiniz."),
            Icon::Critical, QStringLiteral("Uyarı"));
    } else if (deleted == FirmDelete::InUse) {
        say(why, Icon::Critical, QStringLiteral("Uyarı"));
    }
    m_list = firmList(master);
    refillGrid();
    ClearFirmCard();
}

void Form102::ClearFirmCard()
{
    m_fields.clear();
    setKind(false, false);
    Frame2->hide();
    Text6->setFocus();
}

} // namespace zepo::shell
