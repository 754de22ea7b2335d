// The edit box's typing limit: MaxLength stops the user, never the program.

#include "Edit.h"
#include "WidgetTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class EditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(200, 50);
        edit = new TEdit(&window);
        edit->SetMaxLength(10);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
    }

    QWidget window;
    TEdit* edit = nullptr;
};

TEST_F(EditTest, TypingStopsAtMaxLength)
{
    TypeText(edit, "12345678901");
    EXPECT_EQ(edit->Text(), "1234567890");
    EXPECT_EQ(edit->cursorPosition(), 10);

    // Typing over a selection that makes room is fine.
    QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
    TypeText(edit, "X");
    EXPECT_EQ(edit->Text(), "123456789X");
}

TEST_F(EditTest, TextThatTheProgramSetsIsNeverCut)
{
    edit->SetText("-2147483648");
    EXPECT_EQ(edit->Text(), "-2147483648");

    // The user may shorten it, but not make it longer again.
    QTest::keyClick(edit, Qt::Key_End);
    TypeText(edit, "9");
    EXPECT_EQ(edit->Text(), "-2147483648");
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), "-214748364");
    TypeText(edit, "8");
    EXPECT_EQ(edit->Text(), "-214748364");
}

TEST_F(EditTest, AnOverlongTypedTextIsRefusedWhereverTheCaretIs)
{
    edit->SetText("1234567890");
    edit->setCursorPosition(3);
    TypeText(edit, "X");
    EXPECT_EQ(edit->Text(), "1234567890");
    EXPECT_EQ(edit->cursorPosition(), 3);
}

TEST_F(EditTest, PastingBeyondTheLimitIsRefused)
{
    QApplication::clipboard()->setText("123456789012");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "");
    QApplication::clipboard()->setText("1234");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "1234");
}

TEST_F(EditTest, ARefusedEditAnnouncesNothing)
{
    TypeText(edit, "1234567890");
    QSignalSpy changed(edit, &QLineEdit::textChanged);
    QSignalSpy edited(edit, &QLineEdit::textEdited);

    TypeText(edit, "1");
    QApplication::clipboard()->setText("ab");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "1234567890");
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(edited.count(), 0);

    // An edit that is kept is announced once, with the text kept.
    QTest::keyClick(edit, Qt::Key_Backspace);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), "123456789");
}

TEST_F(EditTest, NoLimitWhenMaxLengthIsZero)
{
    edit->SetMaxLength(0);
    TypeText(edit, "1234567890123456");
    EXPECT_EQ(edit->Text(), "1234567890123456");
}

} // namespace
