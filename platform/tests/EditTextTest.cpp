// A text that the program writes into an edit->Handle() box too narrow for it is shown from
// its first character, whatever the box showed before.

#include "Edit.h"
#include "WidgetTestSupport.h"

#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

class EditTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(200, 60);
        edit = new TEdit(&window);
        edit->Handle()->setGeometry(10, 10, 49, 21);
        elsewhere = new QPushButton("x", &window);
        elsewhere->setGeometry(10, 35, 49, 21);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The box as it is drawn, taken while the focus is elsewhere so that no caret
    // is drawn.
    QImage Shown()
    {
        elsewhere->setFocus();
        return edit->Handle()->grab().toImage();
    }

    // The box as the user sees it after going to one end of its text with a key.
    QImage ShownAfterKey(Qt::Key key)
    {
        edit->Handle()->setFocus();
        QTest::keyClick(edit->Handle(), key);
        return Shown();
    }

    QWidget window;
    TEdit* edit = nullptr;
    QPushButton* elsewhere = nullptr;
};

TEST_F(EditTextTest, ALongTextSetByTheProgramShowsItsBeginning)
{
    const std::string longText = "1,80000000000003E15";

    struct Situation {
        const char* name;
        std::function<void()> before; // what the box went through before the text is set
    };
    const Situation situations[] = {
        {"empty box", [] {}},
        {"box with the focus", [&] { edit->Handle()->setFocus(); }},
        {"box scrolled to the end of an earlier text",
         [&] {
             edit->SetText("-459,670000000000000000000000");
             ShownAfterKey(Qt::Key_End);
         }},
    };
    for (const Situation& situation : situations) {
        SCOPED_TRACE(situation.name);
        edit->SetText("");
        situation.before();
        edit->SetText(longText);
        EXPECT_EQ(edit->Handle()->cursorPosition(), 0);
        EXPECT_TRUE(edit->Handle()->selectedText().isEmpty());
        const QImage shown = Shown();
        EXPECT_EQ(edit->Text(), longText);
        EXPECT_EQ(shown, ShownAfterKey(Qt::Key_Home));
        // The text is wider than the box: its end looks different.
        EXPECT_NE(shown, ShownAfterKey(Qt::Key_End));
    }
}

} // namespace
