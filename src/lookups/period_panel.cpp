#include "lookups/period_panel.h"

#include "core/dialogs.h"
#include "core/services.h"
#include "ui/date_box.h"
#include "ui/screen_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace zepo::lookups {

PeriodPanel::PeriodPanel(const QString &title, const Names &names, QWidget *parent)
    : QGroupBox(title, parent)
    , m_first(new DateBox(this))
    , m_last(new DateBox(this))
{
    setObjectName(names.frame);
    m_first->setObjectName(names.first);
    m_last->setObjectName(names.last);
    auto *print = new QPushButton(QStringLiteral("YAZDIR"), this);
    print->setObjectName(names.print);
    QAbstractButton *close = nullptr;
    if (names.closeCaption.isEmpty()) {
        close = pictureButton(this, names.close, QStringLiteral("kapat.ico"), QStringLiteral("KAPAT"));
    } else {
        close = new QPushButton(names.closeCaption, this);
        close->setObjectName(names.close);
    }
    auto *row = new QHBoxLayout(this);
    row->addWidget(new QLabel(QStringLiteral("İlk Tarih"), this));
    row->addWidget(m_first);
    row->addWidget(new QLabel(QStringLiteral("Son Tarih"), this));
    row->addWidget(m_last);
    row->addWidget(print);
    row->addWidget(close);
    row->addStretch();
    connect(print, &QPushButton::clicked, this, &PeriodPanel::printPressed);
    connect(close, &QAbstractButton::clicked, this, &QWidget::hide);
    hide();
}

void PeriodPanel::open()
{
    const QDate day = today();
    m_first->setDate(QDate(day.year(), 1, 1));
    m_last->setDate(day);
    show();
    m_first->setFocus(Qt::OtherFocusReason);
}

void PeriodPanel::printPressed()
{
    const QDate first = m_first->date();
    const QDate last = m_last->date();
    if (!first.isValid() || !last.isValid()) {
        say(QStringLiteral("Tarihleri Kontrol Ediniz!"), Icon::Warning, QStringLiteral("UYARI"));
        (first.isValid() ? m_last : m_first)->setFocus(Qt::OtherFocusReason);
        return;
    }
    emit print(first, last);
}

} // namespace zepo::lookups
