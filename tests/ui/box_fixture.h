// One box in a shown window, with a second box to take the focus away to.
#pragma once

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace zepo::test {

template<class Box> class BoxFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
    }
    // Into the box, the keys, out of the box.
    void typeInto(const QString &typed)
    {
        box->setFocus();
        QTest::keyClicks(box, typed);
        other->setFocus();
    }

    QWidget window;
    Box *box = new Box(&window);
    QLineEdit *other = new QLineEdit(&window);
};

} // namespace zepo::test
