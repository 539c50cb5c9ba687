// A screen's boxes bound to the fields of a plain structure (what a save takes, what a corrected
// row fills in) by their control names: one declaration reads the structure from the boxes and
// writes the boxes from it, instead of a line per field at each place.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace zepo {

// A line edit's text, a combo box's current (or typed) text, a label's text.
QString boxText(const QWidget *box);
void setBoxText(QWidget *box, const QString &text);
// A DateBox's date (invalid when it holds none).
QDate boxDate(const QWidget *box);
void setBoxDate(QWidget *box, const QDate &date);
// The child of `screen` named `name`; aborts when the screen has none, as a binding that names a
// box the screen lacks would lose what the user typed.
QWidget *namedBox(const QWidget *screen, const QString &name);
QList<QWidget *> namedBoxes(const QWidget *screen, const QStringList &names);

template<class T> class BoxFields
{
public:
    BoxFields &text(const QString &box, QString T::*field)
    {
        m_fields.append({box, [field](const QWidget *b, T &into) { into.*field = boxText(b); },
                         [field](QWidget *b, const T &from) { setBoxText(b, from.*field); }});
        return *this;
    }
    BoxFields &date(const QString &box, QDate T::*field)
    {
        m_fields.append({box, [field](const QWidget *b, T &into) { into.*field = boxDate(b); },
                         [field](QWidget *b, const T &from) { setBoxDate(b, from.*field); }});
        return *this;
    }
    // A field read from the box's text through `convert` (a direction, a kind); never written back.
    template<class V> BoxFields &readAs(const QString &box, V T::*field, V (*convert)(const QString &))
    {
        m_fields.append({box,
                         [field, convert](const QWidget *b, T &into) { into.*field = convert(boxText(b)); },
                         nullptr});
        return *this;
    }

    void read(const QWidget *screen, T &into) const
    {
        for (const Field &f : m_fields)
            f.read(namedBox(screen, f.box), into);
    }
    void write(QWidget *screen, const T &from) const
    {
        for (const Field &f : m_fields)
            if (f.write)
                f.write(namedBox(screen, f.box), from);
    }
    QStringList boxes() const
    {
        QStringList names;
        for (const Field &f : m_fields)
            names << f.box;
        return names;
    }

private:
    struct Field
    {
        QString box;
        std::function<void(const QWidget *, T &)> read;
        std::function<void(QWidget *, const T &)> write;
    };
    QList<Field> m_fields;
};

} // namespace zepo
