#include "shell/files/Form33.h"

#include "shell/requests.h"

#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "shell/screen_parts.h"
#include "ui/form_background.h"
#include "ui/key_table.h"
#include "ui/screen_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::shell {

Form33::Form33(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form33"_s);
    setWindowTitle(u"DOSYA BUL"_s);
    applyFormBackColor(this, m_session);

    m_note = new QLabel(this);
    m_note->setObjectName(u"Label1"_s);
    m_path = new QLineEdit(this);
    m_path->setObjectName(u"Text1"_s);
    // The path comes from the dialog only.
    m_path->setReadOnly(true);
    m_path->setMinimumWidth(480);
    paintOnFocus(m_path);
    auto *pathLabel = new QLabel(u"Veriyolu"_s, this);
    pathLabel->setObjectName(u"Label2"_s);
    m_find = captionButton(this, u"B1"_s, u"ARA"_s);
    m_apply = captionButton(this, u"b6"_s, u"SEÇ"_s);
    m_close = captionButton(this, u"b8"_s, u"ÇIKIŞ"_s);

    auto *row = new QHBoxLayout;
    row->addWidget(pathLabel);
    row->addWidget(m_path, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_find);
    buttons->addWidget(m_apply);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(m_note);
    layout->addLayout(buttons);
    layout->addStretch();
    setTabOrder(m_path, m_find);
    setTabOrder(m_find, m_apply);
    setTabOrder(m_apply, m_close);

    connect(m_find, &QPushButton::clicked, this, &Form33::findFile);
    connect(m_apply, &QPushButton::clicked, this, &Form33::applyChosenFile);
    connect(m_close, &QPushButton::clicked, this, [this] { closeScreen(this); });
    auto *keys = new KeyTable(this);
    keys->add({this, m_path, m_find, m_apply, m_close}, {Qt::Key_Escape}, [this] { closeScreen(this); });
}

void Form33::applyArguments(const ScreenArgs &arguments)
{
    const auto *asked = requestOf<FileFinderPreset>(arguments);
    m_request = asked ? *asked : FileFinderPreset {};
    m_mode = fileFinderModeOf(m_request.fileFinderMode);
    m_note->setText(!m_request.note.isEmpty() || !m_mode ? m_request.note : fileFinderNote(*m_mode));
    m_path->clear();
    // A new request: nothing is waiting for any caller until a file is chosen.
    Handoffs &h = handoffs();
    h.pickedFileMode.clear();
    h.pickedFilePath.clear();
    h.pickedFileLinked = false;
    // The dialog comes once the window is on screen.
    QTimer::singleShot(0, this, &Form33::findFile);
}

void Form33::findFile()
{
    m_chosenFilePath.clear();
    const QString file = services().chooseFile(fileDialogTitle(), fileDialogStartFolder(),
                                               m_mode ? fileDialogFilter(*m_mode) : QString());
    switch (afterDialog(file, m_chosenFilePath)) {
    case DialogStep::Close:
        closeScreen(this);
        return;
    case DialogStep::Wait:
        return;
    case DialogStep::Apply:
        break;
    }
    rememberChosenFile(file);
    m_chosenFilePath = file;
    m_path->setText(file);
    m_apply->setFocus();
    applyChosenFile();
}

void Form33::applyChosenFile()
{
    const QString path = m_path->text();
    if (!m_mode || path.isEmpty())
        return;
    bool linked = false;
    QString error;
    switch (handBackOf(*m_mode)) {
    case HandBack::InvoiceNote:
        linked = linkInvoiceFile(noteWriterOf(m_session), m_request.recordNo, m_request.series,
                                 m_request.number, path, &error);
        break;
    case HandBack::ChequeNote:
        linked = linkChequeFile(noteWriterOf(m_session), m_request.recordNo, m_request.dueDate, path, &error);
        break;
    case HandBack::DocumentGridCell:
    case HandBack::CallerBox:
    case HandBack::CallerBoxThenImport:
        break;
    }
    if (!error.isEmpty())
        say(u"Dosya Bağlantısı Kaydedilemedi!\n"_s + error, Icon::Critical, u"HATA"_s);
    Handoffs &h = handoffs();
    h.pickedFileMode = fileFinderModeText(*m_mode);
    h.pickedFilePath = path;
    h.pickedFileLinked = linked;
    ScreenRegistry::instance().answer(this, ChosenFile {h.pickedFileMode, path, linked});
    closeScreen(this);
}

} // namespace zepo::shell
