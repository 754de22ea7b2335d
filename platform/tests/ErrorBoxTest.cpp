// The error box keeps a bounded width whatever the message: a long message wraps,
// inside a long word where it must, a very long one scrolls, one with a NUL is
// shown past it, and Ctrl+C copies all of it. It belongs to the window that was
// active and opens over it.

#include "Application.h"
#include "Button.h"
#include "ControlHost.h"
#include "ErrorBox.h"
#include "Edit.h"
#include "ErrorReport.h"
#include "Exceptions.h"
#include "WidgetTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// The number of lines that the box shows the text in.
int ShownLines(ErrorBox& box)
{
    int lines = 0;
    for (QTextBlock block = box.findChild<QTextEdit*>()->document()->begin(); block.isValid(); block = block.next())
        lines += block.layout()->lineCount();
    return lines;
}

TEST(ErrorBox, ShowsAnyMessageWhole)
{
    const std::string word200(200, '7');
    std::string words5000;
    while (words5000.size() < 5000)
        words5000 += "λάθος 1234567890 ";

    struct Case {
        const char* name;
        std::string message;
        int fewestLines;
    };
    const Case cases[] = {
        {"short", "Floating point overflow", 1},
        {"one word of 200 characters", "'" + word200 + "' is not a valid floating point value", 2},
        {"one word of 5000 characters", "'" + std::string(5000, 'x') + "'", 20},
        {"5000 characters in words", words5000, 20},
        {"a line break", "'1\n2' is not a valid floating point value", 2},
        {"a NUL inside", "'1\0" "2' is not a valid integer value"s, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString shown = QString::fromStdString(WithFullStop(c.message));
        int lines = 0;
        const auto box = CaptureMessageBox([&] { RunEventHandler([&] { throw EConvertError(c.message); }); },
                                           [&](ErrorBox& box) {
                                               ExpectWholeTextVisible(box);
                                               lines = ShownLines(box);
                                               QApplication::clipboard()->clear();
                                               QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
                                               EXPECT_TRUE(QApplication::clipboard()->text().contains(box.Text()));
                                           });
        ASSERT_TRUE(box.has_value());
        EXPECT_EQ(box->text, shown);
        if (c.fewestLines == 1) {
            EXPECT_EQ(lines, 1);
        } else {
            EXPECT_GE(lines, c.fewestLines);
        }
    }
}

// A message of a megabyte ("'7777…' is not a valid floating point value.") is
// shown up to its first 40,000 units, with an ellipsis, in a box within the
// screen; Ctrl+C copies all of it. A message of a full edit box is shown whole.
TEST(ErrorBox, AHugeMessageShowsItsBeginningAndCopiesWhole)
{
    const QString ellipsis(QChar(0x2026));
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct Case {
        const char* name;
        std::string message;
        QString shown; // what the box shows, "" for the whole message
    };
    const Case cases[] = {
        {"a full edit box", "'" + std::string(32767, '7') + "' is not a valid floating point value", ""},
        {"a megabyte", "'" + std::string(1'000'000, '7') + "' is not a valid floating point value",
         "'" + QString(39999, '7') + ellipsis},
        {"an emoji across the end", std::string(39999, '7') + emoji.toStdString() + std::string(10, '7'),
         QString(39999, '7') + ellipsis},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString message = QString::fromStdString(WithFullStop(c.message));
        QString shown;
        QString copied;
        const auto box = CaptureMessageBox([&] { RunEventHandler([&] { throw EConvertError(c.message); }); },
                                           [&](ErrorBox& box) {
                                               ExpectWholeTextVisible(box);
                                               shown = box.findChild<QTextEdit*>()->toPlainText();
                                               QApplication::clipboard()->clear();
                                               QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
                                               copied = QApplication::clipboard()->text();
                                           });
        ASSERT_TRUE(box.has_value());
        EXPECT_EQ(shown, c.shown.isEmpty() ? message : c.shown);
        EXPECT_TRUE(copied.contains("\n" + message + "\n"));
    }
}

TEST(ErrorBox, CtrlCCopiesCaptionTextAndButton)
{
    QApplication::clipboard()->clear();
    CaptureMessageBox([] { RunEventHandler([] { throw EConvertError("'abc' is not a valid floating point value"); }); },
                      [](ErrorBox& box) { QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier); });
    EXPECT_EQ(QApplication::clipboard()->text(),
              "---------------------------\n"
              "platform_test\n"
              "---------------------------\n"
              "'abc' is not a valid floating point value.\n"
              "---------------------------\n"
              "OK   \n"
              "---------------------------\n");
}

TEST(ErrorBox, BelongsToTheWindowThatWasActiveAndOpensOverIt)
{
    // Two windows apart from each other and from the middle of the screen, where
    // a box that belongs to no window opens.
    QWidget first;
    QWidget second;
    first.setGeometry(20, 40, 320, 200);
    second.setGeometry(440, 360, 320, 200);
    for (QWidget* window : {&first, &second}) {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    for (QWidget* window : {&second, &first}) {
        SCOPED_TRACE(window == &first ? "first" : "second");
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        const auto box = CaptureMessageBox([] { RunEventHandler([] { throw EOverflow(); }); },
                                           [&](ErrorBox& box) {
                                               EXPECT_EQ(box.parentWidget(), window);
                                               EXPECT_EQ(box.windowHandle()->transientParent(), window->windowHandle());
                                               EXPECT_TRUE(window->geometry().contains(box.geometry()));
                                           });
        ASSERT_TRUE(box.has_value());
        EXPECT_EQ(box->modality, Qt::ApplicationModal);
        EXPECT_EQ(box->title, "platform_test");
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        EXPECT_EQ(QApplication::activeWindow(), window);
    }
}

// While the box is open no window of the program takes input: not from the
// user, whom the toolkit keeps away, and not from an assistive tool either. Its
// "Press" on the button that opened the box opens no second box, and its edits
// leave the edit box alone.
TEST(ErrorBox, WhileItIsOpenAssistiveToolsReachNoOtherWindow)
{
    QWidget window;
    window.resize(300, 100);
    TButton button(&window);
    TEdit edit(&window);
    edit.Handle()->move(0, 50);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    int clicks = 0;
    button.OnClick = [&](TObject*) {
        ++clicks;
        throw EOverflow();
    };
    QAccessibleActionInterface* press = QAccessible::queryAccessibleInterface(button.Handle())->actionInterface();
    QAccessibleEditableTextInterface* editable =
        QAccessible::queryAccessibleInterface(edit.Handle())->editableTextInterface();
    ASSERT_NE(press, nullptr);
    ASSERT_NE(editable, nullptr);

    QSignalSpy clicked(button.Handle(), &QAbstractButton::clicked);
    const auto pressAndWait = [&] {
        const qsizetype before = clicked.count();
        press->doAction(QAccessibleActionInterface::pressAction());
        // The toolkit's press holds the button down for a moment, then clicks.
        EXPECT_TRUE(QTest::qWaitFor([&] { return clicked.count() > before; }));
    };
    // A second box, should one open over the first, is counted and closed.
    int moreBoxes = 0;
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = dynamic_cast<ErrorBox*>(QApplication::activeModalWidget());
        if (box != nullptr && box->isVisible() && box->property("counted").isNull()) {
            box->setProperty("counted", true);
            ++moreBoxes;
            QTest::mouseClick(box->OkButton(), Qt::LeftButton);
        }
    });
    CaptureMessageBox([&] { pressAndWait(); },
                      [&](ErrorBox& box) {
                          box.setProperty("counted", true);
                          closer.start();
                          pressAndWait();
                          editable->insertText(0, "12");
                          EXPECT_EQ(edit.Handle()->text(), "");
                          closer.stop();
                      });
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(moreBoxes, 0);

    // Once the box is closed, both take input again.
    editable->insertText(0, "12");
    EXPECT_EQ(edit.Handle()->text(), "12");
}

TEST(ErrorBox, AScreenReaderHearsAnAlertWithTheMessage)
{
    const auto box = CaptureMessageBox([] { RunEventHandler([] { throw EOverflow(); }); },
                                       [](ErrorBox& box) {
                                           QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&box);
                                           EXPECT_EQ(reader->role(), QAccessible::AlertMessage);
                                           EXPECT_EQ(reader->text(QAccessible::Name), "platform_test");
                                           EXPECT_EQ(reader->text(QAccessible::Description), "Floating point overflow.");
                                       });
    EXPECT_TRUE(box.has_value());
}

} // namespace
