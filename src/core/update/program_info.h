// The program information pages: release notes, topic pages and the legend of the entry
// screens' buttons. The two web addresses are the settings Zepo_Web_Sitesi and
// Zepo_Egitim_Videolari of the command dispatch.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zepo {

// The release-note pages, oldest first (six, the newest dated 31/12/2024).
const QStringList &releaseNotePages();

// The release note shown and the "<<", ">>" and "Programdaki Yenilikler" buttons. A topic page
// shown in between leaves the index where it was.
class ReleaseNotes
{
public:
    // "Programdaki Yenilikler" (and the screen's load): the newest page.
    QString newest();
    // "<<" and ">>": the page moved to; empty when there is none that way (nothing changes).
    QString previous();
    QString next();
    int index() const { return m_index; }

private:
    int m_index = 0;
};

struct InfoTopic
{
    QString button; // Command3 ...
    QString caption; // "Petrol" ...
    QString page;
};
// The sixteen topic buttons and their pages, in the frame's order.
const QList<InfoTopic> &infoTopics();
// The page of a topic button; empty for another name.
QString infoTopicPage(const QString &button);

// One button of the frame "Sayfa Butonları Ve İşlevleri" and the message its click shows: the
// use on the first line, an example on the second. B1's box has the information icon and the
// title "Bilgi"; the others no icon and the program's title.
struct ButtonLegend
{
    QString button;
    QString keyLabel; // "[F4]"; empty when none is printed
    QString use;
    QString example;
    QString message() const { return use + QLatin1Char('\n') + example; }
};
const QList<ButtonLegend> &buttonLegend();

} // namespace zepo
