#include "ui/form_rows.h"

#include "ui/date_box.h"
#include "ui/flow_layout.h"
#include "ui/key_table.h"
#include "ui/money_box.h"
#include "ui/screen_style.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zepo {

using namespace Qt::StringLiterals;

namespace {

class ButtonColours : public QObject
{
public:
    ButtonColours(QPushButton *button, const QColor &away)
        : QObject(button)
        , m_away(away)
    {
        button->installEventFilter(this);
        paint(button, m_away);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            paint(static_cast<QWidget *>(watched),
                  event->type() == QEvent::FocusIn ? QColor(0xFF, 0xFF, 0x80) : m_away);
        return false;
    }

private:
    static void paint(QWidget *button, const QColor &colour)
    {
        button->setStyleSheet(u"QPushButton { background-color: %1; border: 1px solid #404040; "
                              "padding: 4px 10px; font-weight: bold; }"_s.arg(colour.name()));
    }
    QColor m_away;
};

class TextColours : public QObject
{
public:
    TextColours(QWidget *box, QWidget *shows, bool caretAtEnd)
        : QObject(box)
        , m_shows(shows)
        , m_caretAtEnd(caretAtEnd)
    {
        box->installEventFilter(this);
        paint(false);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A box that opens a panel hands the focus on at once: it stays dark blue then.
        if (event->type() == QEvent::FocusIn && static_cast<QWidget *>(watched)->hasFocus()) {
            paint(true);
            auto *edit = qobject_cast<QLineEdit *>(watched);
            if (auto *combo = qobject_cast<QComboBox *>(watched))
                edit = combo->lineEdit();
            if (edit && m_caretAtEnd)
                edit->end(false);
            else if (edit)
                edit->selectAll();
        } else if (event->type() == QEvent::FocusOut) {
            paint(false);
        }
        return false;
    }

private:
    void paint(bool focused)
    {
        QPalette p = m_shows->palette();
        p.setColor(QPalette::Text, focused ? QColor(255, 0, 0) : QColor(0, 0, 192));
        m_shows->setPalette(p);
    }
    QWidget *m_shows;
    bool m_caretAtEnd;
};

class FocusAction : public QObject
{
public:
    FocusAction(QWidget *box, std::function<void()> action)
        : QObject(box)
        , m_action(std::move(action))
    {
        box->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_action();
        return false;
    }

private:
    std::function<void()> m_action;
};

class KeyMapper : public QObject
{
public:
    KeyMapper(QWidget *box, std::function<QChar(QChar)> map)
        : QObject(box)
        , m_map(std::move(map))
    {
        box->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->text().size() != 1 || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        const QChar typed = key->text().front();
        const QChar mapped = m_map(typed);
        if (mapped == typed)
            return false;
        QKeyEvent changed(QEvent::KeyPress, Qt::Key_unknown, key->modifiers(), QString(mapped));
        watched->event(&changed); // past the filters: the box itself takes the changed key
        return true;
    }

private:
    std::function<QChar(QChar)> m_map;
};

} // namespace

QLineEdit *Controls::edit(const QString &name, QWidget *parent) const
{
    return named(new QLineEdit(in(parent)), name);
}

QLineEdit *Controls::readOnly(const QString &name, QWidget *parent) const
{
    QLineEdit *e = edit(name, parent);
    e->setReadOnly(true);
    return e;
}

MoneyBox *Controls::money(const QString &name, int decimals, QWidget *parent) const
{
    return named(new MoneyBox(in(parent), decimals), name);
}

DateBox *Controls::date(const QString &name, QWidget *parent) const
{
    return named(new DateBox(in(parent)), name);
}

QComboBox *Controls::combo(const QString &name, bool editable, QWidget *parent) const
{
    auto *c = named(new QComboBox(in(parent)), name);
    if (editable) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setCompleter(nullptr);
    }
    return c;
}

QLabel *Controls::caption(const QString &text, const QString &name, QWidget *parent) const
{
    auto *l = new QLabel(text, in(parent));
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

QLabel *Controls::boldCaption(const QString &text, const QString &name, QWidget *parent) const
{
    QLabel *l = caption(text, name, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QGroupBox *Controls::panel(const QString &name, const QString &title, QWidget *parent) const
{
    auto *g = named(new QGroupBox(title, in(parent)), name);
    g->hide();
    return g;
}

QPushButton *Controls::flowButton(const QString &name, const QString &text, QWidget *parent,
                                  const QColor &away) const
{
    auto *b = named(new QPushButton(text, in(parent)), name);
    b->setAutoDefault(false);
    new ButtonColours(b, away);
    return b;
}

QList<QPushButton *> Controls::flowButtons(QWidget *panel, const QList<std::pair<QString, QString>> &buttons,
                                           const QColor &away) const
{
    QList<QPushButton *> row;
    for (const auto &[name, text] : buttons)
        row << flowButton(name, text, panel, away);
    buttonRow(panel, row);
    return row;
}

QPushButton *Controls::captionButton(const QString &name, const QString &toolTip, QWidget *parent) const
{
    auto *b = named(new QPushButton(u"..."_s, in(parent)), name);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setFixedWidth(32);
    b->setToolTip(toolTip);
    return b;
}

QPushButton *Controls::closeButton(const QString &name, const QString &text) const
{
    auto *b = named(new QPushButton(text, m_screen), name);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, m_screen, &QWidget::close);
    return b;
}

QGridLayout *formRows(QWidget *parent, const QList<FormRow> &rows)
{
    auto *grid = new QGridLayout;
    qsizetype pairs = 1;
    for (const FormRow &row : rows) {
        qsizetype n = 0;
        for (const FormField &f : row)
            n += f.span;
        pairs = std::max(pairs, n);
    }
    for (int r = 0; r < rows.size(); ++r) {
        int pair = 0;
        for (int i = 0; i < rows[r].size(); ++i) {
            const FormField &f = rows[r][i];
            const bool last = i + 1 == rows[r].size();
            const int span = last ? int(pairs) - pair : f.span;
            if (f.caption.isNull()) {
                grid->addWidget(f.box, r, 2 * pair, 1, 2 * span);
            } else {
                auto *caption = new QLabel(f.caption, parent);
                caption->setBuddy(f.box);
                grid->addWidget(caption, r, 2 * pair);
                grid->addWidget(f.box, r, 2 * pair + 1, 1, 2 * span - 1);
            }
            pair += f.span;
        }
    }
    for (int p = 0; p < pairs; ++p)
        grid->setColumnStretch(2 * p + 1, 1);
    return grid;
}

QWidget *inOne(QWidget *parent, const QList<QWidget *> &widgets)
{
    auto *both = new QWidget(parent);
    auto *row = new QHBoxLayout(both);
    row->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < widgets.size(); ++i)
        row->addWidget(widgets[i], i == 0 ? 1 : 0);
    return both;
}

FlowLayout *buttonRow(QWidget *panel, const QList<QPushButton *> &buttons)
{
    auto *row = new FlowLayout(panel);
    for (QPushButton *b : buttons)
        row->addWidget(b);
    row->addStretch();
    return row;
}

void showField(QWidget *box, bool shown)
{
    box->setVisible(shown);
    if (!box->parentWidget())
        return;
    for (QLabel *caption : box->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (caption->buddy() == box)
            caption->setVisible(shown);
}

void buttonKeys(KeyTable &keys, const QList<QPushButton *> &row)
{
    auto to = [](QWidget *b) { return [b] { b->setFocus(Qt::OtherFocusReason); }; };
    for (int i = 0; i < row.size(); ++i) {
        QPushButton *b = row[i];
        keys.add({b}, {Qt::Key_Return}, [b] { b->click(); });
        if (i > 0)
            keys.add({b}, {Qt::Key_Left, Qt::Key_Up}, to(row[i - 1]));
        if (i + 1 < row.size())
            keys.add({b}, {Qt::Key_Right, Qt::Key_Down}, to(row[i + 1]));
    }
}

void mapTypedKeys(QWidget *box, std::function<QChar(QChar)> map)
{
    new KeyMapper(box, std::move(map));
}

void colourTextOnFocus(QWidget *box, QWidget *shows, bool caretAtEnd)
{
    new TextColours(box, shows ? shows : box, caretAtEnd);
    // The kit's focus colour keeps the box's own palette to give it back: it must see the focus
    // before the text colours do, and so be the filter installed last.
    if (QObject *painter = box->findChild<QObject *>(u"paintOnFocus"_s, Qt::FindDirectChildrenOnly)) {
        box->removeEventFilter(painter);
        box->installEventFilter(painter);
    } else {
        paintOnFocus(box);
    }
}

void completeAsTyped(
    QComboBox *box, std::function<std::optional<QString>(const QStringList &, const QString &, int)> complete)
{
    QLineEdit *e = box->lineEdit();
    QObject::connect(e, &QLineEdit::textEdited, box,
                     [box, e, complete = std::move(complete)](const QString &typed) {
                         const int caret = e->cursorPosition();
                         if (caret == 0 || caret != typed.size())
                             return;
                         const QChar last = typed.at(caret - 1);
                         if (!(last.isLetterOrNumber() || last == u' ' || last == u'.'))
                             return;
                         QStringList entries;
                         for (int i = 0; i < box->count(); ++i)
                             entries << box->itemText(i);
                         if (const auto found = complete(entries, typed, caret)) {
                             e->setText(*found);
                             e->setSelection(caret, int(found->size()) - caret);
                         }
                     });
}

void onFocus(QWidget *box, std::function<void()> action)
{
    new FocusAction(box, std::move(action));
}

QLineEdit *formattedTwin(MoneyBox *box, const QString &displayName)
{
    auto *display = named(new QLineEdit(box->parentWidget()), displayName);
    display->setReadOnly(true);
    display->setAlignment(Qt::AlignRight);
    display->setFocusProxy(box);
    box->setShowsPlain(true);
    box->setFixedWidth(0);
    box->setFrame(false);
    colourTextOnFocus(box, display);
    auto show = [box, display] { display->setText(box->value().format(box->decimals())); };
    QObject::connect(box, &MoneyBox::valueChanged, display, show);
    show();
    return display;
}

} // namespace zepo
