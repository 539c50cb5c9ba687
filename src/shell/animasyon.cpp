#include "shell/animasyon.h"

#include "core/login_state.h"
#include "ui/form_background.h"
#include "ui/screen_registry.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace zepo::shell {

namespace {

const QString kName = u"animasyon"_s;

animasyon *shown()
{
    return qobject_cast<animasyon *>(ScreenRegistry::instance().find(kName));
}

} // namespace

animasyon::animasyon(Session &session, QWidget *parent)
    : QWidget(parent, Qt::Dialog)
{
    setObjectName(kName);
    setWindowTitle(u"Download Manager..."_s);
    // A small window of its own beside the main window, not a document of it.
    setProperty("ownWindow", true);
    applyFormBackColor(this, session);

    m_files = new QLineEdit(this);
    m_files->setObjectName(u"Text1"_s);
    m_status = new QLineEdit(this);
    m_status->setObjectName(u"Text2"_s);
    for (QLineEdit *box : {m_files, m_status}) {
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setMinimumWidth(420);
    }
    m_bytes = new QProgressBar(this);
    m_bytes->setObjectName(u"ProgressBar1"_s);
    m_bytes->setRange(0, 0);
    m_bytes->hide();

    auto *form = new QFormLayout(this);
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    form->addRow(u"İndirilen Dosyalar"_s, m_files);
    form->addRow(u"İşlem Durumu"_s, m_status);
    form->addRow(m_bytes);
}

void animasyon::setStatus(const QString &text)
{
    m_status->setText(text);
    m_status->repaint();
}

void animasyon::setBytes(qint64 done, qint64 total)
{
    // A percentage at a time: libcurl reports far more often than a bar can show.
    const int percent = total > 0 ? int(std::clamp<qint64>(done * 100 / total, 0, 100)) : -1;
    if (m_bytes->isHidden() || percent != m_shownPercent) {
        m_shownPercent = percent;
        m_bytes->setRange(0, total > 0 ? 100 : 0);
        if (percent >= 0)
            m_bytes->setValue(percent);
        m_bytes->show();
        m_bytes->repaint();
    }
}

UpdateProgress animasyonProgress()
{
    UpdateProgress p;
    p.open = [] {
        ScreenRegistry::instance().show(kName);
        // Painted before the download holds the window thread.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    p.status = [](const QString &text) {
        if (animasyon *w = shown())
            w->setStatus(text);
    };
    p.bytes = [](qint64 done, qint64 total) {
        if (animasyon *w = shown())
            w->setBytes(done, total);
    };
    p.close = [] { ScreenRegistry::instance().unload(kName); };
    return p;
}

} // namespace zepo::shell
