// The number-system converter driven through its real widgets: keys typed into
// the input box, the number system picked with the mouse or with the arrow keys,
// the result read from the box and any error box read as the user sees it.

#include "Unit1.h"

#include "Application.h"
#include "WidgetTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFontMetrics>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

const int decimal = 0;
const int hexadecimal = 1;

enum class Picking { ByMouse, ByArrowKeys };

std::string PickingName(Picking picking)
{
    return picking == Picking::ByMouse ? "ByMouse" : "ByArrowKeys";
}
void PrintTo(Picking picking, std::ostream* out)
{
    *out << PickingName(picking);
}

class NumsysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("LC_ALL", "el_GR.UTF-8");
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &change);

        form = std::make_unique<TMainForm>();
        MainForm = form.get(); // ConvertInputValue reaches the form through it
        form->Handle()->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Handle()));
    }

    void TearDown() override { MainForm = nullptr; }

    // The options' widgets are the frame's own children, in the order of the items.
    QRadioButton* Option(int index) const
    {
        return form->Systems->Handle()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly).at(index);
    }
    QString Text() const { return form->InputValue->Handle()->text(); }
    QWidget* Focus() const { return QApplication::focusWidget(); }

    // Replaces the text of the input box with keys: select all, delete, type.
    void Enter(const QString& text)
    {
        QTest::mouseClick(form->InputValue->Handle(), Qt::LeftButton);
        QTest::keyClick(form->InputValue->Handle(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(form->InputValue->Handle(), Qt::Key_Backspace);
        TypeText(form->InputValue->Handle(), text);
    }

    // A click on an option, sent to the window as the system would.
    void ClickOption(int index)
    {
        QTest::mouseClick(form->Handle()->windowHandle(), Qt::LeftButton, {},
                          Option(index)->mapTo(form->Handle(), Option(index)->rect().center()));
    }

    // Picks the other number system: a click on it, or Tab from the input box
    // into the group and an arrow key (with two options, every arrow leads to
    // the other one).
    void PickTheOther(Picking picking, Qt::Key arrow = Qt::Key_Down)
    {
        const int other = 1 - form->Systems->ItemIndex();
        if (picking == Picking::ByMouse) {
            ClickOption(other);
        } else {
            form->InputValue->Handle()->setFocus();
            QTest::keyClick(form->InputValue->Handle(), Qt::Key_Tab);
            ASSERT_EQ(Focus(), Option(1 - other));
            QTest::keyClick(Focus(), arrow);
        }
        ASSERT_EQ(form->Systems->ItemIndex(), other);
    }

    std::unique_ptr<TMainForm> form;
};

// What picking a number system does to the text in the box.
struct Outcome {
    enum Kind { Shows, Untouched, Report };
    Kind kind;
    const char* text = ""; // for Shows: the new text
};
const Outcome untouched{Outcome::Untouched};
const Outcome report{Outcome::Report};
Outcome Shows(const char* text)
{
    return {Outcome::Shows, text};
}

struct Row {
    const char* text;
    Outcome decimalPicked;
    Outcome hexadecimalPicked;
};

const Row rows[] = {
    {"255", untouched, Shows("$FF")},
    {"$FF", Shows("255"), untouched},
    {"$ff", Shows("255"), Shows("$FF")},
    {"0x1A", Shows("26"), Shows("$1A")},
    {"X1a", Shows("26"), Shows("$1A")},
    {"-5", untouched, Shows("$FFFFFFFB")},
    {"+12", Shows("12"), Shows("$C")},
    {"007", Shows("7"), Shows("$7")},
    {"0", untouched, Shows("$0")},
    {"-0", Shows("0"), Shows("$0")},
    {"$FFFFFFFF", Shows("-1"), untouched},
    {"$80000000", Shows("-2147483648"), untouched},
    {"-2147483648", untouched, Shows("$80000000")}, // 11 characters: only a result can be so long
    {"2147483647", untouched, Shows("$7FFFFFFF")},
    {"$0FFFFFFFF", Shows("-1"), Shows("$FFFFFFFF")},
    {"2147483648", report, report},
    {"$100000000", report, report},
    {"$000000FF", Shows("255"), Shows("$FF")},
    {"  7", Shows("7"), Shows("$7")},
    {"7 ", report, report},
    {"  ", report, report},
    {" ", untouched, untouched},
    {"$", untouched, untouched},
    {"", untouched, untouched},
    {" $", report, report},
    {"0x", report, report},
    {"ff", report, report},
    {"1E3", report, report},
    {"-$5", report, report},
    {"- 5", report, report},
    {"-", report, report},
    {"\xCE\xB4\xCE\xAD\xCE\xBA\xCE\xB1", report, report}, // Greek letters
};

class EveryRowTest : public NumsysTest, public ::testing::WithParamInterface<Picking> {};

TEST_P(EveryRowTest, PickingANumberSystemRewritesTheBoxOrReports)
{
    const Picking picking = GetParam();
    int rowNumber = 0;
    for (const Row& row : rows) {
        for (const int picked : {decimal, hexadecimal}) {
            const QString text = QString::fromUtf8(row.text);
            const Outcome& outcome = picked == decimal ? row.decimalPicked : row.hexadecimalPicked;
            SCOPED_TRACE(testing::Message() << "text \"" << row.text << "\", picked "
                                            << (picked == decimal ? "decimal" : "hexadecimal"));

            // The other system is selected while the box is empty, which converts nothing.
            Enter("");
            if (form->Systems->ItemIndex() != 1 - picked)
                ClickOption(1 - picked);

            // A text the user cannot type (more than 10 characters) is put there by
            // the program, as an earlier conversion would.
            if (text.size() > 10)
                form->InputValue->SetText(row.text);
            else
                Enter(text);
            ASSERT_EQ(Text(), text);
            // The caret one character in: a box rewritten would move it.
            form->InputValue->Handle()->setCursorPosition(text.isEmpty() ? 0 : 1);
            const bool couldUndo = form->InputValue->Handle()->isUndoAvailable();

            const Qt::Key arrow = rowNumber % 2 == 0 ? (picked == hexadecimal ? Qt::Key_Down : Qt::Key_Up)
                                                     : (picked == hexadecimal ? Qt::Key_Right : Qt::Key_Left);
            const auto box = CaptureMessageBox([&] { PickTheOther(picking, arrow); });

            EXPECT_EQ(form->Systems->ItemIndex(), picked); // also after a report
            switch (outcome.kind) {
            case Outcome::Shows:
                EXPECT_FALSE(box.has_value());
                EXPECT_EQ(Text(), QString::fromUtf8(outcome.text));
                break;
            case Outcome::Untouched:
                EXPECT_FALSE(box.has_value()) << box->text.toStdString();
                EXPECT_EQ(Text(), text);
                EXPECT_EQ(form->InputValue->Handle()->cursorPosition(), text.isEmpty() ? 0 : 1);
                EXPECT_EQ(form->InputValue->Handle()->isUndoAvailable(), couldUndo);
                break;
            case Outcome::Report:
                ASSERT_TRUE(box.has_value());
                EXPECT_EQ(box->text, "'" + text + "' is not a valid integer value.");
                EXPECT_EQ(box->title, QString::fromStdString(Application->Title()));
                EXPECT_EQ(box->icon, QMessageBox::Critical);
                EXPECT_EQ(Text(), text);
                ASSERT_TRUE(QTest::qWaitForWindowActive(form->Handle()));
                break;
            }
        }
        ++rowNumber;
    }
}

INSTANTIATE_TEST_SUITE_P(Numsys, EveryRowTest, ::testing::Values(Picking::ByMouse, Picking::ByArrowKeys),
                         [](const auto& info) { return PickingName(info.param); });

// The reference: the value's texts from a plain 64-bit printf.
std::string DecimalReference(std::int32_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    return text;
}
std::string HexadecimalReference(std::int32_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, "$%llX", static_cast<unsigned long long>(static_cast<std::uint32_t>(value)));
    return text;
}

TEST_F(NumsysTest, SwitchingBackAndForthNeverChangesTheValue)
{
    std::vector<std::int32_t> values = {INT32_MIN, INT32_MIN + 1, -1, 0, 1, INT32_MAX - 1, INT32_MAX};
    std::mt19937 generator(2026);
    std::uniform_int_distribution<std::int32_t> anyValue(INT32_MIN, INT32_MAX);
    for (int i = 0; i < 300; ++i)
        values.push_back(anyValue(generator) >> (generator() % 32));

    ClickOption(decimal);
    for (const std::int32_t value : values) {
        SCOPED_TRACE(value);
        // Typed in hexadecimal, which always fits the box.
        Enter(QString::fromStdString(HexadecimalReference(value)));
        for (int round = 0; round < 3; ++round) {
            PickTheOther(Picking::ByMouse);
            ASSERT_EQ(Text().toStdString(), form->Systems->ItemIndex() == decimal ? DecimalReference(value)
                                                                                  : HexadecimalReference(value));
        }
    }
}

TEST_F(NumsysTest, ClickingTheSelectedSystemAgainConvertsNothing)
{
    Enter("255");
    ClickOption(hexadecimal);
    ASSERT_EQ(Text(), "$FF");
    Enter("10");
    ClickOption(hexadecimal);
    EXPECT_EQ(Text(), "10");

    // To convert into the selected system, the user picks the other one first.
    ClickOption(decimal);
    ClickOption(hexadecimal);
    EXPECT_EQ(Text(), "$A");
}

TEST_F(NumsysTest, TypingStopsAtTenCharactersButAResultMayBeEleven)
{
    Enter("21474836470");
    EXPECT_EQ(Text(), "2147483647");
    Enter("$0FFFFFFFF");
    ASSERT_EQ(Text(), "$0FFFFFFFF");
    ClickOption(decimal);
    EXPECT_EQ(Text(), "-1");

    Enter("$80000000");
    ClickOption(hexadecimal);
    ClickOption(decimal);
    ASSERT_EQ(Text(), "-2147483648"); // shown whole
    QTest::mouseClick(form->InputValue->Handle(), Qt::LeftButton);
    QTest::keyClick(form->InputValue->Handle(), Qt::Key_End);
    TypeText(form->InputValue->Handle(), "9");
    EXPECT_EQ(Text(), "-2147483648"); // the user cannot make it longer
    ClickOption(hexadecimal);
    EXPECT_EQ(Text(), "$80000000"); // and it was read whole
}

TEST_F(NumsysTest, AnElevenCharacterResultCanBeShortenedButNotTypedOrPastedOver)
{
    Enter("$80000000");
    ClickOption(hexadecimal);
    ClickOption(decimal);
    ASSERT_EQ(Text(), "-2147483648");

    // Typed over its first character: refused whole, the selection stays.
    QTest::mouseClick(form->InputValue->Handle(), Qt::LeftButton);
    QTest::keyClick(form->InputValue->Handle(), Qt::Key_Home);
    QTest::keyClick(form->InputValue->Handle(), Qt::Key_Right, Qt::ShiftModifier);
    TypeText(form->InputValue->Handle(), "5");
    EXPECT_EQ(Text(), "-2147483648");
    EXPECT_EQ(form->InputValue->Handle()->selectedText(), "-");

    // Pasted over the whole text: the first ten characters of the paste are kept.
    QApplication::clipboard()->setText("12345678901");
    QTest::keyClick(form->InputValue->Handle(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form->InputValue->Handle(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text(), "1234567890");

    // A paste after "$FFF" keeps the six characters that fit.
    Enter("$FFF");
    QApplication::clipboard()->setText("1234567");
    QTest::keyClick(form->InputValue->Handle(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text(), "$FFF123456");
}

TEST_F(NumsysTest, APastedOrDroppedLineEndIsLeftOutAndANulReachesTheReport)
{
    struct Case {
        QString pasted;
        QString inTheBox;
        QString report; // "" when the conversion succeeds
    };
    const Case cases[] = {
        {"10\r\n", "10", ""},
        {"$ff\n", "$ff", ""},
        {"1\t", "1\t", "'1\t' is not a valid integer value."},
        {QString("1") + QChar(0) + "2", QString("1") + QChar(0) + "2",
         QString("'1") + QChar(0) + "2' is not a valid integer value."},
    };
    for (const bool dropped : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE((dropped ? "dropped " : "pasted ") + c.pasted.toStdString());
            Enter("");
            if (form->Systems->ItemIndex() != decimal)
                ClickOption(decimal);
            if (dropped) {
                ASSERT_TRUE(DropText(form->InputValue->Handle(), c.pasted, form->InputValue->Handle()->rect().center()));
            } else {
                QApplication::clipboard()->setText(c.pasted);
                QTest::keyClick(form->InputValue->Handle(), Qt::Key_V, Qt::ControlModifier);
            }
            ASSERT_EQ(Text(), c.inTheBox);

            const auto box = CaptureMessageBox([&] { ClickOption(hexadecimal); });
            if (c.report.isEmpty()) {
                EXPECT_FALSE(box.has_value());
                EXPECT_NE(Text(), c.inTheBox); // converted
            } else {
                ASSERT_TRUE(box.has_value());
                EXPECT_EQ(box->text, c.report);
                EXPECT_EQ(Text(), c.inTheBox);
            }
        }
    }
}

// "255" dragged with its line end from another window, and digits dropped where
// only some fit: a drop keeps what a paste keeps, with the same beep.
// A paste cut to the ten characters is an undo step of its own too.
TEST_F(NumsysTest, CtrlZTakesBackAPasteCutToFit)
{
    Enter("$FF");
    QApplication::clipboard()->setText("123456789");
    QTest::keyClick(form->InputValue->Handle(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Text(), "$FF1234567");
    QTest::keyClick(form->InputValue->Handle(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(), "$FF");
}

TEST_F(NumsysTest, ADropIsAPaste)
{
    const QPoint end(form->InputValue->Handle()->width() - 3, form->InputValue->Handle()->height() / 2);
    QSignalSpy beeps(form->InputValue->Handle(), &QLineEdit::inputRejected);
    ASSERT_TRUE(DropText(form->InputValue->Handle(), "255\n", end));
    EXPECT_FALSE(CaptureMessageBox([&] { ClickOption(decimal); }).has_value());
    EXPECT_EQ(Text(), "255");
    EXPECT_FALSE(CaptureMessageBox([&] { ClickOption(hexadecimal); }).has_value());
    EXPECT_EQ(Text(), "$FF");
    EXPECT_EQ(beeps.count(), 0);

    Enter("");
    DropText(form->InputValue->Handle(), "12345678901234", end);
    EXPECT_EQ(Text(), "1234567890");
    EXPECT_EQ(beeps.count(), 1);

    Enter("123456789");
    DropText(form->InputValue->Handle(), "99", end);
    EXPECT_EQ(Text(), "1234567899");
    EXPECT_EQ(beeps.count(), 2);
}

// Dictation or a screen reader's "set text" puts in what the user could paste.
TEST_F(NumsysTest, AnAssistiveToolKeepsToTheFirstLineAndTenCharacters)
{
    QAccessibleEditableTextInterface* box =
        QAccessible::queryAccessibleInterface(form->InputValue->Handle())->editableTextInterface();
    QSignalSpy beeps(form->InputValue->Handle(), &QLineEdit::inputRejected);
    box->replaceText(0, 0, "123456789012345678901234567890123\r\n4\r\n");
    EXPECT_EQ(Text(), "1234567890");
    EXPECT_EQ(beeps.count(), 1);
    box->replaceText(0, static_cast<int>(Text().size()), "$F\nF");
    EXPECT_EQ(Text(), "$F");
    EXPECT_FALSE(CaptureMessageBox([&] { ClickOption(decimal); }).has_value());
    EXPECT_EQ(Text(), "15");
}

// A screen reader's "press" on an option returns at once, as a click does; the
// conversion and its report follow from the event loop.
TEST_F(NumsysTest, AScreenReadersPressOnAnOptionReturnsBeforeTheReportIsClosed)
{
    Enter("zz");
    QAccessibleActionInterface* option = QAccessible::queryAccessibleInterface(Option(decimal))->actionInterface();
    ASSERT_NE(option, nullptr);

    bool pressReturned = false;
    bool returnedWhileTheBoxWasOpen = false;
    bool boxClosed = false;
    const auto box = CaptureMessageBox(
        [&] {
            option->doAction(QAccessibleActionInterface::pressAction());
            pressReturned = true;
            EXPECT_TRUE(QTest::qWaitFor([&] { return boxClosed; }));
        },
        [&](ErrorBox&) {
            returnedWhileTheBoxWasOpen = pressReturned;
            boxClosed = true;
        });
    ASSERT_TRUE(box.has_value());
    EXPECT_TRUE(returnedWhileTheBoxWasOpen);
    EXPECT_EQ(box->text, "'zz' is not a valid integer value.");
    EXPECT_EQ(form->Systems->ItemIndex(), decimal);
}

TEST_F(NumsysTest, TabGoesFromTheBoxToTheSelectedSystemToTheExitButton)
{
    ASSERT_EQ(Focus(), form->InputValue->Handle());
    // Nothing selected yet: the group is passed over both ways.
    QTest::keyClick(Focus(), Qt::Key_Tab);
    EXPECT_EQ(Focus(), form->CmdEnd->Handle());
    QTest::keyClick(Focus(), Qt::Key_Tab);
    EXPECT_EQ(Focus(), form->InputValue->Handle());
    QTest::keyClick(Focus(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), form->CmdEnd->Handle());
    QTest::keyClick(Focus(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), form->InputValue->Handle());

    ClickOption(hexadecimal);
    Enter("255"); // Tab converts nothing
    QTest::keyClick(Focus(), Qt::Key_Tab);
    EXPECT_EQ(Focus(), Option(hexadecimal));
    QTest::keyClick(Focus(), Qt::Key_Tab);
    EXPECT_EQ(Focus(), form->CmdEnd->Handle());
    QTest::keyClick(Focus(), Qt::Key_Tab);
    EXPECT_EQ(Focus(), form->InputValue->Handle());
    EXPECT_EQ(form->InputValue->Handle()->selectedText(), "255"); // entered by Tab: all selected
    QTest::keyClick(Focus(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), form->CmdEnd->Handle());
    QTest::keyClick(Focus(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), Option(hexadecimal));
    QTest::keyClick(Focus(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), form->InputValue->Handle());
    EXPECT_EQ(Text(), "255");
}

TEST_F(NumsysTest, EnterAndEscapeInTheBoxDoNothing)
{
    Enter("255");
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        QTest::keyClick(form->InputValue->Handle(), key);
    EXPECT_EQ(Text(), "255");
    EXPECT_TRUE(form->Handle()->isVisible());
}

TEST_F(NumsysTest, TheExitButtonClosesTheWindow)
{
    QTest::mouseClick(form->CmdEnd->Handle(), Qt::LeftButton);
    EXPECT_FALSE(form->Handle()->isVisible());
}

TEST_F(NumsysTest, EnterOnTheFocusedExitButtonClosesTheWindow)
{
    QTest::keyClick(form->InputValue->Handle(), Qt::Key_Tab);
    ASSERT_EQ(Focus(), form->CmdEnd->Handle());
    QTest::keyClick(form->CmdEnd->Handle(), Qt::Key_Escape);
    EXPECT_TRUE(form->Handle()->isVisible());
    QTest::keyClick(form->CmdEnd->Handle(), Qt::Key_Return);
    EXPECT_FALSE(form->Handle()->isVisible());
}

// Every stored property, read back from the live widgets.
TEST_F(NumsysTest, TheWidgetsShowTheStoredForm)
{
    EXPECT_EQ(form->Handle()->windowTitle(), QString::fromUtf8("Αριθμητικά Συστήματα"));
    EXPECT_EQ(form->Handle()->pos(), QPoint(192, 107));
    EXPECT_EQ(form->Handle()->size(), QSize(311 - 8, 315 - 27));
    EXPECT_EQ(form->Handle()->font().pixelSize(), 11);
    EXPECT_FALSE(form->Handle()->font().bold());

    ExpectShownAtStoredPlaces({
        {form->Label1->Handle(), {24, 32, 117, 13}},
        {form->InputValue->Handle(), {160, 32, 89, 21}},
        {form->Systems->Handle(), {16, 112, 137, 105}},
        {form->CmdEnd->Handle(), {176, 224, 89, 25}},
    });
    const QWidget* controls[] = {form->Label1->Handle(), form->InputValue->Handle(), form->Systems->Handle(),
                                 form->CmdEnd->Handle()};
    for (const QWidget* control : controls)
        EXPECT_EQ(control->parentWidget(), form->Handle());

    EXPECT_EQ(form->Label1->Handle()->text(), QString::fromUtf8("Δώστε τον αριθμό :"));
    EXPECT_TRUE(form->Label1->Handle()->font().bold());
    EXPECT_EQ(form->Label1->Handle()->font().pixelSize(), 11);
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(form->InputValue->MaxLength(), 10);
    EXPECT_FALSE(form->InputValue->Handle()->isReadOnly());
    EXPECT_EQ(form->Systems->Caption(), "  Συστήματα  ");
    EXPECT_EQ(form->Systems->Items(), (std::vector<std::string>{"Δεκαδικό", "Δεκαεξαδικό"}));
    EXPECT_EQ(form->Systems->ItemIndex(), -1);
    EXPECT_FALSE(form->Systems->Handle()->font().bold());
    EXPECT_EQ(form->CmdEnd->Handle()->text(), QString::fromUtf8("Εξοδος"));
    EXPECT_EQ(form->CmdEnd->Handle()->font().pixelSize(), 11);
    EXPECT_FALSE(form->CmdEnd->Handle()->isDefault());
    EXPECT_EQ(Focus(), form->InputValue->Handle());
}

TEST_F(NumsysTest, EveryTextFitsItsControl)
{
    const QFontMetrics label(form->Label1->Handle()->font());
    EXPECT_LE(label.horizontalAdvance(form->Label1->Handle()->text()), form->Label1->Handle()->width());
    EXPECT_LE(label.height(), form->Label1->Handle()->height());
    for (int i : {decimal, hexadecimal}) {
        SCOPED_TRACE(i);
        EXPECT_GE(Option(i)->width(), Option(i)->sizeHint().width());
        EXPECT_TRUE(form->Systems->Handle()->rect().contains(Option(i)->geometry()));
    }
    const QFontMetrics group(form->Systems->Handle()->font());
    EXPECT_LT(group.horizontalAdvance(form->Systems->Handle()->title()), form->Systems->Handle()->width() - 16);
    const QPushButton* end = form->CmdEnd->Handle();
    EXPECT_LT(QFontMetrics(end->font()).horizontalAdvance(end->text()), end->width() - 8);
}

TEST_F(NumsysTest, ResizingTheWindowMovesNothing)
{
    const QRect systems = form->Systems->Handle()->geometry();
    const QRect decimalOption = Option(decimal)->geometry();
    form->Handle()->showMaximized();
    EXPECT_EQ(form->Systems->Handle()->geometry(), systems);
    EXPECT_EQ(Option(decimal)->geometry(), decimalOption);
}

} // namespace
