#include "accounts/account_documents_panel.h"

#include "accounts/requests.h"
#include "shell/requests.h"

#include "core/attached_files.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "ui/form_background.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_style.h"
#include "ui/voucher_grid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo {

namespace {

const QString warningTitle = u"Uyarı"_s;

enum Column { Present = 0, Name, Date, ValidUntil, Place, Note, Path, Id };

QPushButton *button(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

bool askYes(const QString &question)
{
    return ask(question, Buttons::YesNo, Answer::No, Icon::Warning, warningTitle) == Answer::Yes;
}

// The "Mevcut" mark chosen from its list, written into the cell as soon as it is chosen.
class PresentDelegate : public ChoiceDelegate
{
public:
    explicit PresentDelegate(QObject *parent)
        : ChoiceDelegate({documentNotOnFile, documentOnFile}, u"Combo2"_s, parent)
    {
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        auto *box = static_cast<QComboBox *>(ChoiceDelegate::createEditor(parent, option, index));
        auto *self = const_cast<PresentDelegate *>(this);
        connect(box, &QComboBox::activated, self, [self, box] {
            emit self->commitData(box);
            emit self->closeEditor(box);
        });
        return box;
    }
};

} // namespace

DocumentsKind accountDocumentsKind()
{
    return {accountDocumentsSource, standardDocumentNames(), u"CARİ_BELGE"_s,
            [](const Session &s) { return s.rightCardEdit == 1; }};
}

DocumentsKind documentsKindOf(const QString &source, const QStringList &standardNames)
{
    if (source == accountDocumentsSource)
        return accountDocumentsKind();
    // A vehicle's papers ask for no right of their own.
    return {source, standardNames, source + u"_BELGE"_s, [](const Session &) { return true; }};
}

AccountDocumentsPanel::AccountDocumentsPanel(Session &session, QWidget *parent)
    : AccountDocumentsPanel(session, accountDocumentsKind(), parent)
{
}

AccountDocumentsPanel::AccountDocumentsPanel(Session &session, DocumentsKind kind, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_kind(std::move(kind))
{
    setObjectName(u"Frame7"_s);
    setWindowTitle(u"Mevcut Belgeler ve Evraklar"_s);
    applyFormBackColor(this, m_session);

    MSFlexGrid3 = new Grid(this);
    MSFlexGrid3->setObjectName(u"MSFlexGrid3"_s);
    MSFlexGrid3->setColumns(
        {std::move(GridColumn(u"Mevcut"_s, 600)).editing(), GridColumn(u"Belge-Evrak İsmi"_s, 3000),
         std::move(GridColumn(u"Belge Tarihi"_s, 1100)).editing().showingDates(),
         std::move(GridColumn(u"Geçerlilik Tarihi"_s, 1100)).editing().showingDates(),
         std::move(GridColumn(u"Belgenin Alındığı Yer"_s, 2000)).editing(),
         std::move(GridColumn(u"Açıklama"_s, 1500)).editing(),
         std::move(GridColumn(u"Belge Veriyolu"_s, 1000)).editing(), GridColumn(QString(), 0)});
    MSFlexGrid3->setEditable(true);
    MSFlexGrid3->setItemDelegateForColumn(Present, new PresentDelegate(MSFlexGrid3));
    // A click on the mark opens its list at once.
    connect(MSFlexGrid3, &Grid::clicked, this, [this](const QModelIndex &at) {
        if (at.column() == Present)
            MSFlexGrid3->edit(at);
    });
    MSFlexGrid3->setMinimumSize(700, 260);

    Combo3 = new QComboBox(this);
    Combo3->setObjectName(u"Combo3"_s);
    Combo3->setEditable(true);
    Combo3->setInsertPolicy(QComboBox::NoInsert);
    Combo3->addItems(m_kind.standardNames);
    Combo3->setCurrentIndex(-1);
    Combo3->setMinimumWidth(260);
    Command27 = button(this, u"Command27"_s, u"Ekle"_s);
    Command29 = button(this, u"Command29"_s, u"Tamamını Ekle"_s);
    Command28 = button(this, u"Command28"_s, u"Kaldır"_s);
    Command26 = button(this, u"Command26"_s, u"Tamamını Kaldır"_s);
    Command9 = button(this, u"Command9"_s, u"Dosya Bul"_s);
    Command10 = button(this, u"Command10"_s, u"Dosya Göster"_s);
    Command11 = pictureButton(this, u"Command11"_s, u"kaydet.ico"_s, u"KAYDET"_s);
    Command25 = pictureButton(this, u"Command25"_s, u"kapat.ico"_s, u"KAPAT"_s);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(u"Belge-Evrak"_s, this));
    top->addWidget(Combo3);
    for (QPushButton *b : {Command27, Command29, Command28, Command26})
        top->addWidget(b);
    top->addStretch(1);
    top->addWidget(Command11);
    top->addWidget(Command25);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Command9);
    bottom->addWidget(Command10);
    bottom->addStretch(1);
    bottom->addWidget(new QLabel(u"[BOŞLUK] : Mevcut Var / -"_s, this));
    auto *layout = new QVBoxLayout(this);
    auto *caption = new QLabel(u"Mevcut Belgeler ve Evraklar"_s, this);
    caption->setStyleSheet(u"font-weight: bold"_s);
    layout->addWidget(caption);
    layout->addLayout(top);
    layout->addWidget(MSFlexGrid3, 1);
    layout->addLayout(bottom);
    setTabOrder(Combo3, Command27);
    setTabOrder(Command27, Command29);
    setTabOrder(Command29, Command28);
    setTabOrder(Command28, Command26);
    setTabOrder(Command26, MSFlexGrid3);
    setTabOrder(MSFlexGrid3, Command9);
    setTabOrder(Command9, Command10);

    connect(Command27, &QPushButton::clicked, this, &AccountDocumentsPanel::addLine);
    connect(Command29, &QPushButton::clicked, this, &AccountDocumentsPanel::addAll);
    connect(Command28, &QPushButton::clicked, this, &AccountDocumentsPanel::removeLine);
    connect(Command26, &QPushButton::clicked, this, &AccountDocumentsPanel::removeAll);
    connect(Command9, &QPushButton::clicked, this, &AccountDocumentsPanel::findFile);
    connect(Command10, &QPushButton::clicked, this, &AccountDocumentsPanel::showFile);
    connect(Command11, &QToolButton::clicked, this, &AccountDocumentsPanel::save);
    connect(Command25, &QToolButton::clicked, this, &AccountDocumentsPanel::closePanel);
    auto *keys = new KeyTable(this);
    // Space on the name or the mark column; in the columns typed into it starts typing.
    keys->addPassing({MSFlexGrid3}, {Qt::Key_Space}, [this] {
        if (MSFlexGrid3->col() > Name)
            return false;
        togglePresent();
        return true;
    });
    keys->add({Combo3, MSFlexGrid3, Command27, Command29, Command28, Command26, Command9, Command10},
              {Qt::Key_Escape}, [this] { closePanel(); });
}

void AccountDocumentsPanel::setOnClose(std::function<void()> close)
{
    m_onClose = std::move(close);
}

void AccountDocumentsPanel::closePanel()
{
    if (m_onClose)
        m_onClose();
    else
        closeScreenLater(this);
}

void AccountDocumentsPanel::applyArguments(const ScreenArgs &arguments)
{
    const auto *asked = requestOf<AccountCardPanelPreset>(arguments);
    if (!asked || asked->accountCode.isEmpty())
        return;
    if (asked->source != m_kind.source)
        m_kind = documentsKindOf(asked->source, asked->standardNames);
    Combo3->clear();
    Combo3->addItems(m_kind.standardNames);
    Combo3->setCurrentIndex(-1);
    showFor(asked->accountCode);
}

void AccountDocumentsPanel::showFor(const QString &code)
{
    m_code = code;
    setWindowTitle(u"Mevcut Belgeler ve Evraklar - "_s + m_code);
    load();
    Combo3->setFocus();
}

DocumentOwner AccountDocumentsPanel::owner() const
{
    return {m_kind.source, m_code, m_session.firmCode, m_kind.perFirm};
}

void AccountDocumentsPanel::load()
{
    QString error;
    const QList<AccountDocumentLine> read = LoadAccountDocuments(m_session.sharedConnection, owner(), &error);
    if (!error.isEmpty())
        say(error, Icon::Critical, warningTitle);
    showLines(read);
}

QList<AccountDocumentLine> AccountDocumentsPanel::lines() const
{
    QList<AccountDocumentLine> out;
    for (int r = 1; r < MSFlexGrid3->rows(); ++r) {
        const auto t = [&](int c) { return MSFlexGrid3->text(r, c); };
        out << AccountDocumentLine {t(Present), t(Name), t(Date), t(ValidUntil),
                                    t(Place),   t(Note), t(Path), t(Id).toLongLong()};
    }
    return out;
}

void AccountDocumentsPanel::showLines(const QList<AccountDocumentLine> &lines)
{
    const int row = MSFlexGrid3->row();
    QList<GridRow> rows;
    rows.reserve(lines.size());
    for (const AccountDocumentLine &l : lines)
        rows << GridRow(QStringList {l.present, l.name, l.date, l.validUntil, l.place, l.note, l.path,
                                     l.id ? QString::number(l.id) : QString()});
    MSFlexGrid3->setRows(rows);
    if (row > 0 && row < MSFlexGrid3->rows())
        MSFlexGrid3->setRow(row);
}

void AccountDocumentsPanel::addLine()
{
    QList<AccountDocumentLine> all = lines();
    switch (addDocumentLine(all, Combo3->currentText().trimmed())) {
    case DocumentAdd::TooShort:
        return;
    case DocumentAdd::Duplicate:
        say(duplicateDocumentMessage(), Icon::Critical, warningTitle);
        return;
    case DocumentAdd::Added:
        break;
    }
    showLines(all);
    MSFlexGrid3->setRow(MSFlexGrid3->rows() - 1);
    Combo3->setCurrentIndex(-1);
}

void AccountDocumentsPanel::addAll()
{
    if (!askYes(u"Standart Listedeki Tüm Evraklar Eklenecektir! Onaylıyor Musunuz?"_s))
        return;
    QList<AccountDocumentLine> all = lines();
    addStandardDocuments(all, m_kind.standardNames);
    showLines(all);
}

void AccountDocumentsPanel::removeLine()
{
    if (!MSFlexGrid3->hasDataRows())
        return;
    if (!askYes(u"Seçilen Satır Evraklardan Silinecektir! Onaylıyor Musunuz?"_s))
        return;
    QList<AccountDocumentLine> all = lines();
    removeDocumentLine(all, MSFlexGrid3->row() - 1);
    showLines(all);
}

void AccountDocumentsPanel::removeAll()
{
    if (!MSFlexGrid3->hasDataRows())
        return;
    if (!askYes(u"Listedeki Tüm Evraklar Silinecektir! Onaylıyor Musunuz?"_s))
        return;
    MSFlexGrid3->clear();
}

void AccountDocumentsPanel::togglePresent()
{
    const int r = MSFlexGrid3->row();
    if (r < 1 || r >= MSFlexGrid3->rows())
        return;
    const bool onFile = MSFlexGrid3->text(r, Present) == documentOnFile;
    MSFlexGrid3->setText(r, Present, onFile ? documentNotOnFile : documentOnFile);
}

void AccountDocumentsPanel::findFile()
{
    FileFinderPreset finder;
    finder.fileFinderMode = m_kind.finderMode;
    finder.note = u"Sadece PDF, JPG Dosyalarını Görüntüler."_s;
    const int row = MSFlexGrid3->row();
    ScreenRegistry::instance().show(u"Form33"_s, finder,
                                    replyTo<ChosenFile>(this, [this, row](const ChosenFile &file) {
                                        if (row >= 1 && row < MSFlexGrid3->rows())
                                            MSFlexGrid3->setText(row, Path, file.path);
                                        MSFlexGrid3->setFocus();
                                    }));
}

void AccountDocumentsPanel::showFile()
{
    const int r = MSFlexGrid3->row();
    if (r < 1 || r >= MSFlexGrid3->rows())
        return;
    if (const QString refusal = openAttachedFile(MSFlexGrid3->text(r, Path)); !refusal.isEmpty())
        say(refusal, Icon::Critical, warningTitle);
}

void AccountDocumentsPanel::save()
{
    if (m_code.isEmpty() || m_session.firmLocked == 1 || !m_kind.maySave(m_session))
        return;
    if (!askYes(u"Mevcut Belgeler Tablosu Kaydedilecektir. Onaylıyor Musunuz?"_s))
        return;
    const DocumentsSave saved = SaveAccountDocuments(m_session.sharedConnection, owner(), lines(), today());
    if (saved.invalidLine >= 0) {
        MSFlexGrid3->setRow(saved.invalidLine + 1);
        MSFlexGrid3->setCol(ValidUntil);
        MSFlexGrid3->setFocus();
        say(invalidValidityMessage(), Icon::Critical, warningTitle);
        return;
    }
    if (!saved.error.isEmpty()) {
        say(u"Kayıt Yapılamadı!\n"_s + saved.error, Icon::Critical, warningTitle);
        return;
    }
    load();
    say(u"Kaydedildi."_s, Icon::Information, u"Mesaj"_s);
}

} // namespace zepo
