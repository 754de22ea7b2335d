// The edit box's limit, MaxLength, stops the user, never the program; a paste
// keeps its first line and as much of it as fits. Pastes come from the
// toolkit's clipboard through the keys and the context menu, as a user's do;
// drops come as the toolkit's drag-and-drop events, and the edits of assistive
// tools through the toolkit's accessibility interface.

#include "Edit.h"
#include "WidgetTestSupport.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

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

// MaxLength counts the characters the user sees, not the UTF-16 units that hold
// them: an emoji (two units) and a letter with its accent written apart are one
// character each.
TEST_F(EditTest, TypingCountsCharactersAsTheUserSeesThem)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    TypeText(edit->Handle(), "12345678" + emoji);
    TypeText(edit->Handle(), QString::fromUtf8("e\xCC\x81"));
    EXPECT_EQ(edit->Handle()->text(), "12345678" + emoji + QString::fromUtf8("e\xCC\x81"));
    TypeText(edit->Handle(), emoji + "1");
    EXPECT_EQ(edit->Handle()->text(), "12345678" + emoji + QString::fromUtf8("e\xCC\x81"));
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
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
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
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");            // two UTF-16 units
    const QString flag = QString::fromUtf8("\xF0\x9F\x87\xAC\xF0\x9F\x87\xB7"); // two code points
    const QString accented = QString::fromUtf8("e\xCC\x81");                // e and a combining accent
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
        {"an emoji in room for three", "1234567", 7, 0, "ab" + emoji + "z", "1234567ab" + emoji, true},
        {"an emoji as the tenth character", "123456789", 9, 0, emoji + "1", "123456789" + emoji, true},
        {"a flag is one character", "123456789", 9, 0, flag + flag, "123456789" + flag, true},
        {"an accent stays with its letter", "123456789", 9, 0, accented + "x", "123456789" + accented, true},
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

// Nor has the toolkit a limit of its own: its line edit stops at 32767 UTF-16
// units, and would cut there even inside a character.
TEST_F(EditTest, NoLimitOfTheToolkitsOwnCutsACharacter)
{
    edit->SetMaxLength(0);
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString full(32766, '1');
    // What follows the first 32765 characters, and whether the rest is that full text.
    auto end = [&] {
        const QString text = edit->Handle()->text();
        EXPECT_TRUE(text.startsWith(full));
        return text.mid(full.size() - 1);
    };

    edit->SetText((full + emoji).toStdString());
    EXPECT_EQ(end(), "1" + emoji);

    edit->SetText(full.toStdString());
    edit->Handle()->end(false);
    TypeText(edit->Handle(), emoji);
    EXPECT_EQ(end(), "1" + emoji);

    edit->SetText(full.toStdString());
    edit->Handle()->end(false);
    QApplication::clipboard()->setText(emoji + "1");
    QTest::keyClick(edit->Handle(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(end(), "1" + emoji + "1");
}

// A text dropped on the box is pasted where it falls: the first line, as much as
// fits, a beep when some is left out. Here it falls before the text or after it.
TEST_F(EditTest, ADropIsAPasteWhereTheTextFalls)
{
    enum Place { Before, After };
    struct Case {
        const char* name;
        QString before; // set by the program
        Place place;
        QString dropped;
        QString after;
        int caret;      // where the caret stands after the drop (it follows the drag)
        bool cut;       // some of the dropped text was left out, with a beep
    };
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const Case cases[] = {
        {"a line with its line end", "", After, "255\n", "255", 3, false},
        {"a line with CR LF before the text", "$FF", Before, "12\r\n3", "12$FF", 2, false},
        {"too long for the empty box", "", After, "12345678901234", "1234567890", 10, true},
        {"after nine digits", "123456789", After, "99", "1234567899", 10, true},
        {"onto a full box", "1234567890", After, "1", "1234567890", 10, true},
        {"an emoji in room for three", "1234567", After, "ab" + emoji + "z", "1234567ab" + emoji, 11, true},
    };
    const QPoint before(2, edit->Handle()->height() / 2);
    const QPoint after(edit->Handle()->width() - 3, edit->Handle()->height() / 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit->SetText(c.before.toStdString());
        QSignalSpy beeps(edit->Handle(), &QLineEdit::inputRejected);
        EXPECT_TRUE(DropText(edit->Handle(), c.dropped, c.place == Before ? before : after));
        EXPECT_EQ(edit->Handle()->text(), c.after);
        EXPECT_EQ(edit->Handle()->cursorPosition(), c.caret);
        EXPECT_EQ(beeps.count(), c.cut ? 1 : 0);
    }

    edit->Handle()->setReadOnly(true);
    edit->SetText("12");
    EXPECT_FALSE(DropText(edit->Handle(), "3", after));
    EXPECT_EQ(edit->Handle()->text(), "12");
}

// The edits that assistive tools make (dictation, a screen reader's "insert text",
// "paste" or "set text") through the toolkit's accessibility interface follow the
// rules of the user's own: nothing into a read-only box, the first line, as much
// as fits, a beep when some is left out.
TEST_F(EditTest, AnAssistiveToolsEditIsAPaste)
{
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(edit->Handle());
    ASSERT_NE(box, nullptr);
    QAccessibleEditableTextInterface* editable = box->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    EXPECT_TRUE(box->state().editable);
    EXPECT_FALSE(box->state().readOnly);

    struct Case {
        const char* name;
        QString before; // set by the program
        std::function<void()> edit;
        QString after;
        bool cut;
    };
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString long33 = "123456789012345678901234567890123";
    const Case cases[] = {
        {"set text: 33 characters and a line break", "5",
         [&] { editable->replaceText(0, 1, long33 + "\r\n4"); }, "1234567890", true},
        {"set text as the value", "5", [&] { box->setText(QAccessible::Value, "12\n3"); }, "12", false},
        {"insert a line and a half", "1234", [&] { editable->insertText(2, "ab\ncd"); }, "12ab34", false},
        {"insert more than fits", "1234", [&] { editable->insertText(4, "abcdefgh"); }, "1234abcdef", true},
        {"insert beyond the end", "1234", [&] { editable->insertText(99, "5"); }, "12345", false},
        {"insert inside an emoji", "a" + emoji + "b", [&] { editable->insertText(2, "x"); },
         "ax" + emoji + "b", false},
        {"replace a part", "1234", [&] { editable->replaceText(1, 3, "xyz\r"); }, "1xyz4", false},
        {"delete", "1234", [&] { editable->deleteText(0, 2); }, "34", false},
        {"delete from a longer text that the program set", "-2147483648", [&] { editable->deleteText(0, 1); },
         "2147483648", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit->SetText(c.before.toStdString());
        QSignalSpy beeps(edit->Handle(), &QLineEdit::inputRejected);
        c.edit();
        EXPECT_EQ(edit->Handle()->text(), c.after);
        EXPECT_EQ(beeps.count(), c.cut ? 1 : 0);
    }

    // A read-only box says so, and takes no edit at all.
    edit->Handle()->setReadOnly(true);
    EXPECT_FALSE(box->state().editable);
    EXPECT_TRUE(box->state().readOnly);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("read-only, ") + c.name);
        edit->SetText(c.before.toStdString());
        c.edit();
        EXPECT_EQ(edit->Handle()->text(), c.before);
    }
}

// The assistive tools read the box through the same description.
TEST_F(EditTest, AnAssistiveToolReadsTheTextAndWhereEachCharacterStands)
{
    edit->SetMaxLength(0);
    edit->SetText("12,5 abc");
    edit->Handle()->setCursorPosition(3);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(edit->Handle())->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 8);
    EXPECT_EQ(text->text(0, 8), "12,5 abc");
    EXPECT_EQ(text->cursorPosition(), 3);
    int start = 0;
    int end = 0;
    EXPECT_EQ(text->textAtOffset(6, QAccessible::WordBoundary, &start, &end), "abc");
    const QRect box(edit->Handle()->mapToGlobal(QPoint(0, 0)), edit->Handle()->size());
    int left = box.left();
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const QRect character = text->characterRect(i);
        EXPECT_TRUE(box.contains(character));
        EXPECT_GE(character.left(), left);
        left = character.right();
        EXPECT_EQ(text->offsetAtPoint(character.topLeft() + QPoint(1, character.height() / 2)), i);
    }
}

// The context menu opens from the keyboard as on a right click: on the Menu key
// and on Shift+F10, at the caret, in a read-only box too. While it is open, keys
// go to it, not into the box.
TEST_F(EditTest, TheMenuKeyAndShiftF10OpenTheContextMenu)
{
    for (const bool readOnly : {false, true}) {
        for (const auto& [key, modifiers] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()},
                                             std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
            SCOPED_TRACE(std::string(readOnly ? "read-only, " : "") + (key == Qt::Key_Menu ? "Menu" : "Shift+F10"));
            edit->Handle()->setReadOnly(readOnly);
            edit->SetText("12");
            // Keys sent to the window, which hands them to the box with the focus,
            // or to the menu while it is open.
            QWindow* window = edit->Handle()->window()->windowHandle();
            QTest::keyClick(window, key, modifiers);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            EXPECT_TRUE(edit->Handle()->rect().contains(edit->Handle()->mapFromGlobal(menu->pos())));
            QTest::keyClick(window, Qt::Key_5);
            QTest::keyClick(window, Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
            EXPECT_EQ(edit->Handle()->text(), "12");
        }
    }
}

} // namespace
