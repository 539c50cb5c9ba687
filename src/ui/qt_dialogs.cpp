#include "ui/qt_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <utility>

namespace zepo {

namespace {

QMessageBox::Icon toQt(Icon icon)
{
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton toQt(Answer answer)
{
    switch (answer) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

QRect roomOn(const QWidget *parent)
{
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Whether a message box would take more of the screen's height than a message may. A box is as
// wide as half the screen, at most 500 pixels, and its icon and margins take about 100 of them.
bool tooTall(const QString &text, const QRect &room)
{
    const QFontMetrics metrics(QApplication::font("QMessageBox"));
    const int width = std::min(room.width() / 2, 500) - 100;
    return metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text).height()
        > room.height() * 6 / 10;
}

// The first paragraph of a text and the rest: a blank line ends it, else its first line does.
std::pair<QString, QString> firstParagraph(const QString &text)
{
    for (const QLatin1StringView end : {QLatin1StringView("\n\n"), QLatin1StringView("\n")}) {
        if (const qsizetype at = text.indexOf(end); at >= 0)
            return {text.left(at), text.mid(at + end.size())};
    }
    return {text, {}};
}

QLabel *iconLabel(QMessageBox::Icon icon, const QWidget *box)
{
    auto *sign = new QLabel;
    const QStyle::StandardPixmap pixmaps[] = {QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxWarning,
                                              QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxQuestion};
    const int side = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
    if (icon != QMessageBox::NoIcon)
        sign->setPixmap(box->style()->standardIcon(pixmaps[int(icon) - 1], nullptr, box).pixmap(side, side));
    sign->setFixedWidth(side);
    return sign;
}

// A message taller than the screen: its first paragraph, which says what it is and what to do, and
// the button stay in view; the details under it scroll.
void sayAtLength(const QString &text, QMessageBox::Icon icon, const QString &title)
{
    const auto [first, rest] = firstParagraph(text);
    QWidget *parent = QApplication::activeWindow();
    const QRect room = roomOn(parent);
    QDialog box(parent);
    box.setWindowTitle(title);
    auto *layout = new QGridLayout(&box);
    QLabel *sign = iconLabel(icon, &box);
    layout->addWidget(sign, 0, 0, Qt::AlignTop);
    auto *lead = new QLabel(first);
    lead->setObjectName(QStringLiteral("lead"));
    lead->setTextFormat(Qt::PlainText);
    lead->setWordWrap(true);
    lead->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lead->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(lead, 0, 1);
    auto *details = new QPlainTextEdit(rest);
    details->setObjectName(QStringLiteral("details"));
    details->setReadOnly(true);
    details->setFocusPolicy(Qt::ClickFocus);
    layout->addWidget(details, 1, 0, 1, 2);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText(QStringLiteral("Tamam"));
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    layout->addWidget(buttons, 2, 0, 1, 2);

    // As wide as a reader takes in a line; the details as tall as they are, as far as the screen
    // leaves room under the rest, and never fewer than four lines.
    const int width = std::min(760, room.width() * 9 / 10);
    const QMargins margins = layout->contentsMargins();
    const int aboveAndBelow = lead->heightForWidth(width - sign->width() - layout->horizontalSpacing()
                                                   - margins.left() - margins.right())
        + buttons->sizeHint().height() + 2 * layout->verticalSpacing() + margins.top() + margins.bottom();
    const QFontMetrics metrics(details->font());
    const int frame = 2 * (details->frameWidth() + int(details->document()->documentMargin())) + 2;
    const int textWidth
        = width - margins.left() - margins.right() - frame - details->verticalScrollBar()->sizeHint().width();
    const int wanted
        = metrics.boundingRect(QRect(0, 0, textWidth, 1 << 20), Qt::TextWordWrap, rest).height() + frame;
    const int least = 4 * metrics.lineSpacing() + frame;
    details->setFixedHeight(
        std::clamp(wanted, least, std::max(least, room.height() * 85 / 100 - aboveAndBelow)));
    box.resize(width,
               box.layout()->hasHeightForWidth() ? box.layout()->totalHeightForWidth(width)
                                                 : box.sizeHint().height());
    ok->setFocus();
    box.exec();
}

} // namespace

// Texts often carry what a file said (a sheet name, a cell); shown as written, never as markup.
void QtDialogs::say(const QString &text, Icon icon, const QString &title)
{
    if (tooTall(text, roomOn(QApplication::activeWindow()))) {
        sayAtLength(text, toQt(icon), title);
        return;
    }
    QMessageBox box(toQt(icon), title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

Answer QtDialogs::ask(const QString &text, Buttons buttons, Answer defaultAnswer, Icon icon,
                      const QString &title)
{
    QMessageBox::StandardButtons b = QMessageBox::Ok;
    switch (buttons) {
    case Buttons::Ok:
        b = QMessageBox::Ok;
        break;
    case Buttons::OkCancel:
        b = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case Buttons::YesNo:
        b = QMessageBox::Yes | QMessageBox::No;
        break;
    case Buttons::YesNoCancel:
        b = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    }
    QMessageBox box(toQt(icon), title, text, b, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    const std::pair<QMessageBox::StandardButton, const char16_t *> captions[]
        = {{QMessageBox::Yes, u"Evet"},
           {QMessageBox::No, u"Hayır"},
           {QMessageBox::Cancel, u"İptal"},
           {QMessageBox::Ok, u"Tamam"}};
    for (const auto &[button, caption] : captions) {
        if (QAbstractButton *shown = box.button(button))
            shown->setText(QString::fromUtf16(caption));
    }
    if (auto *preset = qobject_cast<QPushButton *>(box.button(toQt(defaultAnswer))))
        box.setDefaultButton(preset);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return Answer::Ok;
    }
}

std::optional<QString> QtDialogs::input(const QString &prompt, const QString &title,
                                        const QString &defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal,
                                               defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

} // namespace zepo
