// The edit->Handle() box's limit, MaxLength, stops the user, never the program; a paste
// keeps its first line and as much of it as fits. Pastes come from the
// toolkit's clipboard through the keys and the context menu, as a user's do.

#include "Edit.h"
#include "WidgetTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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
        edit->Handle()->setFocus();
    }

    QWidget window;
    TEdit* edit = nullptr;
};

TEST_F(EditTest, TypingStopsAtMaxLength)
{
    TypeText(edit->Handle(), "12345678901");
    EXPECT_EQ(edit->Text(), "1234567890");
    EXPECT_EQ(edit->Handle()->cursorPosition(), 10);

    // Typing over a selection that makes room is fine.
    QTest::keyClick(edit->Handle(), Qt::Key_Left, Qt::ShiftModifier);
    TypeText(edit->Handle(), "X");
    EXPECT_EQ(edit->Text(), "123456789X");
}

TEST_F(EditTest, TextThatTheProgramSetsIsNeverCut)
{
    edit->SetText("-2147483648");
    EXPECT_EQ(edit->Text(), "-2147483648");

    // The user may shorten it, but neither make it longer again nor type over a
    // part of it while it stays too long.
    QTest::keyClick(edit->Handle(), Qt::Key_Home);
    QTest::keyClick(edit->Handle(), Qt::Key_Right, Qt::ShiftModifier);
    TypeText(edit->Handle(), "5");
    EXPECT_EQ(edit->Text(), "-2147483648");
    EXPECT_EQ(edit->Handle()->selectedText(), "-");
    QTest::keyClick(edit->Handle(), Qt::Key_End);
    TypeText(edit->Handle(), "9");
    EXPECT_EQ(edit->Text(), "-2147483648");
    QTest::keyClick(edit->Handle(), Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), "-214748364");
    TypeText(edit->Handle(), "8");
    EXPECT_EQ(edit->Text(), "-214748364");

    // Typing over two characters leaves ten: that is kept.
    edit->SetText("-2147483648");
    QTest::keyClick(edit->Handle(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(edit->Handle(), Qt::Key_Right, Qt::ShiftModifier);
    TypeText(edit->Handle(), "7");
    EXPECT_EQ(edit->Text(), "7147483648");
}

TEST_F(EditTest, AnOverlongTypedTextIsRefusedWhereverTheCaretIs)
{
    edit->SetText("1234567890");
    edit->Handle()->setCursorPosition(3);
    TypeText(edit->Handle(), "X");
    EXPECT_EQ(edit->Text(), "1234567890");
    EXPECT_EQ(edit->Handle()->cursorPosition(), 3);
}

// The three ways a user pastes from the clipboard.
enum class PasteBy { CtrlV, ShiftInsert, ContextMenu };

void Paste(TEdit* edit, PasteBy way)
{
    switch (way) {
    case PasteBy::CtrlV:
        QTest::keyClick(edit->Handle(), Qt::Key_V, Qt::ControlModifier);
        break;
    case PasteBy::ShiftInsert:
        QTest::keyClick(edit->Handle(), Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case PasteBy::ContextMenu: {
        // A right click sent to the window, which turns it into a context menu request.
        QTest::mouseClick(edit->Handle()->window()->windowHandle(), Qt::RightButton, {},
                          edit->Handle()->mapTo(edit->Handle()->window(), edit->Handle()->rect().center()));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        const QList<QAction*> items = menu->actions();
        const auto paste = std::find_if(items.begin(), items.end(),
                                        [](QAction* item) { return item->text().startsWith("&Paste"); });
        ASSERT_NE(paste, items.end());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(*paste).center());
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        break;
    }
    }
}

TEST_F(EditTest, APasteKeepsItsFirstLineAndAsMuchAsFits)
{
    struct Case {
        const char* name;
        QString before;   // set by the program
        int selectFrom;   // the selection, or with no length the caret
        int selectLength;
        QString pasted;
        QString after;
        bool cut;         // some of the pasted text was left out, with a beep
    };
    const Case cases[] = {
        {"fits whole", "12", 2, 0, "345", "12345", false},
        {"into an empty box", "", 0, 0, "12345678901", "1234567890", true},
        {"after four characters", "$FFF", 4, 0, "1234567", "$FFF123456", true},
        {"in the middle", "$FFF", 1, 0, "1234567", "$123456FFF", true},
        {"over a selection", "1234567890", 2, 3, "abcdef", "12abc67890", true},
        {"over a longer text that the program set", "-2147483648", 0, 11, "12345678901", "1234567890", true},
        {"into a full box", "1234567890", 10, 0, "1", "1234567890", true},
        {"nothing fits over a selection", "-2147483648", 0, 1, "5", "-2147483648", true},
        {"a line with its CR LF", "", 0, 0, "10\r\n", "10", false},
        {"two lines", "", 0, 0, "1\n2", "1", false},
        {"a CR alone", "", 0, 0, "1\r2", "1", false},
        {"a first line that is too long", "", 0, 0, "123456789012\n3", "1234567890", true},
        {"an empty first line over a selection", "123", 0, 3, "\r\n5", "", false},
        {"tabs and blanks stay", "", 0, 0, " 1\t", " 1\t", false},
    };
    for (const PasteBy way : {PasteBy::CtrlV, PasteBy::ShiftInsert, PasteBy::ContextMenu}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", paste way " + std::to_string(static_cast<int>(way)));
            edit->SetText(c.before.toStdString());
            edit->Handle()->setSelection(c.selectFrom, c.selectLength);
            QApplication::clipboard()->setText(c.pasted);
            QSignalSpy beeps(edit->Handle(), &QLineEdit::inputRejected);
            Paste(edit, way);
            EXPECT_EQ(edit->Handle()->text(), c.after);
            EXPECT_EQ(beeps.count(), c.cut ? 1 : 0);
        }
    }
}

TEST_F(EditTest, ARefusedEditAnnouncesNothing)
{
    TypeText(edit->Handle(), "1234567890");
    QSignalSpy changed(edit->Handle(), &QLineEdit::textChanged);
    QSignalSpy edited(edit->Handle(), &QLineEdit::textEdited);

    TypeText(edit->Handle(), "1");
    QApplication::clipboard()->setText("ab");
    QTest::keyClick(edit->Handle(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "1234567890");
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(edited.count(), 0);

    // An edit->Handle() that is kept is announced once, with the text kept.
    QTest::keyClick(edit->Handle(), Qt::Key_Backspace);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), "123456789");
}

TEST_F(EditTest, NoLimitWhenMaxLengthIsZero)
{
    edit->SetMaxLength(0);
    TypeText(edit->Handle(), "1234567890123456");
    EXPECT_EQ(edit->Text(), "1234567890123456");
}

} // namespace
