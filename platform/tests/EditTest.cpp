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
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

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
        {"line ends alone", "", 0, 0, "10\n\r\n", "10", false},
        {"two lines", "", 0, 0, "1\n2", "1", true},
        {"a CR alone", "", 0, 0, "1\r2", "1", true},
        {"a first line that is too long", "", 0, 0, "123456789012\n3", "1234567890", true},
        {"an empty first line over a selection", "123", 0, 3, "\r\n5", "", true},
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

// Whatever MaxLength says, a box holds at most 32767 UTF-16 units, as the
// toolkit's line edit does; but the limit keeps whole characters, where the
// toolkit's would cut an emoji in two. What the program sets is cut too.
TEST_F(EditTest, TheBoxHoldsAtMost32767UnitsInWholeCharacters)
{
    edit->SetMaxLength(0);
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString full(32766, '1'); // room for one unit more
    struct Case {
        const char* name;
        std::function<void()> edit;
        QString end; // what follows the first 32765 units
        bool beep;
    };
    const Case cases[] = {
        {"set by the program", [&] { edit->SetText((full + emoji).toStdString()); }, "1", false},
        {"an emoji typed", [&] { TypeText(edit->Handle(), emoji); }, "1", true},
        {"a digit typed", [&] { TypeText(edit->Handle(), "1"); }, "11", false},
        {"an emoji pasted", [&] {
             QApplication::clipboard()->setText(emoji + "1");
             QTest::keyClick(edit->Handle(), Qt::Key_V, Qt::ControlModifier);
         }, "1", true},
        {"a digit and an emoji pasted", [&] {
             QApplication::clipboard()->setText("2" + emoji);
             QTest::keyClick(edit->Handle(), Qt::Key_V, Qt::ControlModifier);
         }, "12", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit->SetText(full.toStdString());
        edit->Handle()->end(false);
        QSignalSpy beeps(edit->Handle(), &QLineEdit::inputRejected);
        c.edit();
        const QString text = edit->Handle()->text();
        EXPECT_TRUE(text.startsWith(full.left(32765)));
        EXPECT_EQ(text.mid(32765), c.end);
        EXPECT_EQ(beeps.count(), c.beep ? 1 : 0);
    }

    // Ten megabytes pasted into an empty box: its first 32767 digits are kept.
    edit->SetText("");
    QApplication::clipboard()->setText(QString(10'000'000, '7'));
    QTest::keyClick(edit->Handle(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Handle()->text(), QString(32767, '7'));
}

// A letter with more combining marks than Unicode's stream-safe text allows (30)
// is not one character to MaxLength: every 31 code points count as one, so
// that "1" and 100,000 accents are no way round the limit.
TEST_F(EditTest, ALetterWithOverThirtyMarksCountsAsMoreThanOneCharacter)
{
    const QString accent = QString::fromUtf8("\xCC\x81");
    const QString letter = "1" + accent.repeated(100'000);
    struct Case {
        const char* name;
        std::function<void()> edit;
    };
    QAccessibleEditableTextInterface* editable =
        QAccessible::queryAccessibleInterface(edit->Handle())->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    const Case cases[] = {
        {"pasted", [&] {
             QApplication::clipboard()->setText(letter);
             QTest::keyClick(edit->Handle(), Qt::Key_V, Qt::ControlModifier);
         }},
        {"set by an assistive tool", [&] { editable->replaceText(0, 0, letter); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit->SetText("");
        QSignalSpy beeps(edit->Handle(), &QLineEdit::inputRejected);
        c.edit();
        EXPECT_EQ(edit->Handle()->text(), "1" + accent.repeated(10 * 31 - 1));
        EXPECT_EQ(beeps.count(), 1);
    }

    // A letter with thirty marks is one character still; a 31st mark typed
    // after them makes it two, which a full box refuses.
    edit->SetText("12345678");
    edit->Handle()->end(false);
    TypeText(edit->Handle(), "e" + accent.repeated(30));
    TypeText(edit->Handle(), "9");
    EXPECT_EQ(edit->Handle()->text(), "12345678e" + accent.repeated(30) + "9");
    QTest::keyClick(edit->Handle(), Qt::Key_Left);
    TypeText(edit->Handle(), accent);
    EXPECT_EQ(edit->Handle()->text(), "12345678e" + accent.repeated(30) + "9");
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
        {"a line with CR LF before the text", "$FF", Before, "12\r\n3", "12$FF", 2, true},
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

// Each paste, drop and assistive edit is one undo step, as the toolkit's plain
// line edit makes a paste: typed "123", "77" pasted and "4" typed, Ctrl+Z takes
// away "4", then "77", then "123". A paste cut to fit is one step too.
TEST_F(EditTest, EachPasteDropAndAssistiveEditIsOneUndoStep)
{
    QAccessibleEditableTextInterface* editable =
        QAccessible::queryAccessibleInterface(edit->Handle())->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    const QPoint end(edit->Handle()->width() - 3, edit->Handle()->height() / 2);
    struct Case {
        const char* name;
        QString inserted; // "77" with what the box leaves out
        std::function<void()> insert;
    };
    const Case cases[] = {
        {"Ctrl+V", "77", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier); }},
        {"the context menu", "77", [&] { Paste(edit, PasteBy::ContextMenu); }},
        {"a paste cut to fit", "77\n8", [] {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
         }},
        {"a paste cut by MaxLength", "77123456", [] {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
         }},
        {"a drop", "77", [&] { DropText(edit->Handle(), "77", end); }},
        {"an assistive tool's insert", "77", [&] { editable->insertText(3, "77"); }},
    };
    edit->SetMaxLength(8);
    QLineEdit plain; // the toolkit's own, for the order of the steps
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit->SetText("");
        QApplication::clipboard()->setText(c.inserted);
        TypeText(edit->Handle(), "123");
        c.insert();
        const QString pasted = edit->Handle()->text();
        EXPECT_TRUE(pasted.startsWith("12377"));
        TypeText(edit->Handle(), "4");
        const QString afterTyping = edit->Handle()->text();
        std::vector<QString> undone;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(edit->Handle(), Qt::Key_Z, Qt::ControlModifier);
            undone.push_back(edit->Handle()->text());
        }
        // A box filled by the paste refuses the "4": then "77" goes first.
        if (afterTyping == pasted)
            EXPECT_EQ(undone, (std::vector<QString>{"123", "", ""}));
        else
            EXPECT_EQ(undone, (std::vector<QString>{pasted, "123", ""}));
    }

    // The same steps in the toolkit's own line edit.
    QApplication::clipboard()->setText("77");
    TypeText(&plain, "123");
    QTest::keyClick(&plain, Qt::Key_V, Qt::ControlModifier);
    TypeText(&plain, "4");
    std::vector<QString> undone;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(&plain, Qt::Key_Z, Qt::ControlModifier);
        undone.push_back(plain.text());
    }
    EXPECT_EQ(undone, (std::vector<QString>{"12377", "123", ""}));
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
        {"set text as the value", "5", [&] { box->setText(QAccessible::Value, "12\n3"); }, "12", true},
        {"insert a line and a half", "1234", [&] { editable->insertText(2, "ab\ncd"); }, "12ab34", true},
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

    // A read-only box says so, and takes no edit at all; nor does a disabled or
    // a hidden one, which the user cannot edit either.
    const std::pair<const char*, std::function<void(bool)>> uneditable[] = {
        {"read-only", [&](bool on) { edit->Handle()->setReadOnly(on); }},
        {"disabled", [&](bool on) { edit->Handle()->setEnabled(!on); }},
        {"hidden", [&](bool on) { edit->Handle()->setVisible(!on); }},
    };
    for (const auto& [state, set] : uneditable) {
        set(true);
        if (std::string(state) != "hidden")
            EXPECT_FALSE(box->state().editable) << state;
        EXPECT_EQ(bool(box->state().readOnly), std::string(state) == "read-only");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(state) + ", " + c.name);
            edit->SetText(c.before.toStdString());
            c.edit();
            EXPECT_EQ(edit->Handle()->text(), c.before);
        }
        set(false);
    }
}

// Offsets come from any client of the desktop's bus, any int: each one stands
// for a place in the text, the nearest end when it lies beyond.
TEST_F(EditTest, AnAssistiveToolsOffsetsMayBeAnyInt)
{
    edit->SetText("12,5");
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(edit->Handle());
    QAccessibleTextInterface* text = box->textInterface();
    QAccessibleEditableTextInterface* editable = box->editableTextInterface();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(editable, nullptr);
    constexpr int lowest = std::numeric_limits<int>::min();
    constexpr int highest = std::numeric_limits<int>::max();
    EXPECT_EQ(text->text(lowest, highest), "12,5");
    EXPECT_EQ(text->text(highest, lowest), "");
    EXPECT_EQ(text->text(2, highest), ",5");
    EXPECT_EQ(text->text(lowest, 1), "1");
    for (const int offset : {lowest, -1, 4, highest}) {
        SCOPED_TRACE(offset);
        EXPECT_TRUE(text->characterRect(offset).isNull());
        // What lies at, before or after it is a part of the text, or nothing.
        for (const auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::LineBoundary}) {
            for (const auto read : {&QAccessibleTextInterface::textAtOffset, &QAccessibleTextInterface::textBeforeOffset,
                                    &QAccessibleTextInterface::textAfterOffset}) {
                int start = 0;
                int end = 0;
                const QString part = (text->*read)(offset, boundary, &start, &end);
                if (!part.isEmpty())
                    EXPECT_EQ(text->text(0, 4).mid(start, end - start), part);
            }
        }
    }
    text->setSelection(0, lowest, highest);
    EXPECT_EQ(edit->Handle()->selectedText(), "12,5");
    text->removeSelection(0);
    text->setSelection(0, highest, lowest); // the same, the caret at its start
    EXPECT_EQ(edit->Handle()->selectedText(), "12,5");
    EXPECT_EQ(text->cursorPosition(), 0);
    text->setCursorPosition(highest);
    EXPECT_EQ(text->cursorPosition(), 4);
    text->scrollToSubstring(lowest, highest);
    EXPECT_EQ(text->cursorPosition(), 0);

    editable->insertText(highest, "6");
    editable->insertText(lowest, "0");
    EXPECT_EQ(edit->Handle()->text(), "012,56");
    editable->replaceText(lowest, highest, "7");
    EXPECT_EQ(edit->Handle()->text(), "7");
    editable->deleteText(lowest, highest);
    EXPECT_EQ(edit->Handle()->text(), "");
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
