// The flowing row: boxes keep the width they ask for and go on in a new line where the width
// runs out, a caption stays with its box, a stretch takes what its line leaves.
#include "ui/flow_layout.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

struct Row
{
    QWidget screen;
    FlowLayout *flow = new FlowLayout;
    QList<QWidget *> boxes;

    Row()
    {
        auto *page = new QVBoxLayout(&screen);
        page->addLayout(flow);
        page->addStretch();
        for (const QString &text : {u"YENİ KAYIT"_s, u"DÜZELT"_s, u"FATURAYI SİL"_s, u"KAYDET"_s})
            add(new QPushButton(text, &screen));
        flow->addWidget(new QLabel(u"Seri/No"_s, &screen));
        add(new QLineEdit(&screen));
    }
    void add(QWidget *w)
    {
        flow->addWidget(w);
        boxes << w;
    }
    void layOut(int width)
    {
        screen.resize(width, 300);
        screen.show();
        flow->activate();
        screen.layout()->activate();
    }
};

} // namespace

TEST(FlowLayout, BoxesGoOnInANewLineWhereTheWidthRunsOut)
{
    Row row;
    // The page's margins besides the row.
    const int oneLine = row.flow->sizeHint().width() + 40;
    for (const int width : {oneLine, oneLine * 2 / 3, oneLine / 2}) {
        SCOPED_TRACE(width);
        row.layOut(width);
        QList<QWidget *> shown = row.boxes;
        shown << row.screen.findChild<QLabel *>();
        for (QWidget *w : shown) {
            EXPECT_GE(w->width(), w->sizeHint().width()) << qPrintable(w->metaObject()->className());
            EXPECT_TRUE(row.screen.rect().contains(w->geometry()));
            for (QWidget *other : shown)
                EXPECT_TRUE(w == other || !w->geometry().intersects(other->geometry()));
        }
        // Laid out in reading order, and the caption on the line of its box.
        for (qsizetype i = 1; i < row.boxes.size(); ++i) {
            const QRect before = row.boxes[i - 1]->geometry(), at = row.boxes[i]->geometry();
            EXPECT_TRUE(at.top() > before.top() || (at.top() == before.top() && at.left() > before.left()));
        }
        const QLabel *caption = row.screen.findChild<QLabel *>();
        EXPECT_EQ(caption->geometry().center().y(), row.boxes.last()->geometry().center().y());
        EXPECT_LT(caption->x(), row.boxes.last()->x());
        // The page gives the row the height its lines take.
        for (QWidget *w : shown)
            EXPECT_LE(w->geometry().bottom(), row.flow->geometry().bottom());
        EXPECT_EQ(row.boxes.last()->y() == row.boxes.first()->y(), width == oneLine);
    }

    // One line when there is room; a stretch then takes the rest, right-aligning what follows.
    row.flow->addStretch();
    auto *last = new QPushButton(u"KAPAT"_s, &row.screen);
    row.flow->addWidget(last);
    last->show();
    row.layOut(2000);
    EXPECT_EQ(last->geometry().right(), row.flow->geometry().right());
    EXPECT_EQ(last->y(), row.boxes.first()->y());
    // A hidden box takes no room.
    row.boxes[1]->hide();
    row.layOut(2000);
    EXPECT_LT(row.boxes[2]->x(), row.boxes[1]->x() + row.boxes[1]->width());
}
