// The temperature converter driven through its real widgets: keys typed into the
// input box, mouse clicks on the buttons, the result read from the result box.

#include "Unit1.h"

#include "Application.h"
#include "RegionalSettings.h"
#include "WidgetTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

class TempconvTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseRegionalSettings("el_GR.UTF-8");
        form = std::make_unique<TForm1>();
        form->Handle()->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Handle()));
    }

    // Replaces the text of the input box with keys: select all, delete, type.
    void EnterCelsius(const QString& text)
    {
        QTest::mouseClick(form->Celcius->Handle(), Qt::LeftButton);
        QTest::keyClick(form->Celcius->Handle(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(form->Celcius->Handle(), Qt::Key_Backspace);
        TypeText(form->Celcius->Handle(), text);
    }

    void ClickConvert() { QTest::mouseClick(form->CmdConvert->Handle(), Qt::LeftButton); }

    QString Result() const { return form->Fahrenheit->Handle()->text(); }

    std::unique_ptr<TForm1> form;
};

struct Conversion {
    const char* celsius;    // as typed, with ',' for the decimal separator
    const char* fahrenheit; // as shown, with ',' for the decimal separator
};

const Conversion conversions[] = {
    {"0", "32"},
    {"100", "212"},
    {"-40", "-40"},
    {"37", "98,6"},
    {"36,6", "97,88"},
    {"-273,15", "-459,67"},
    {" 12 ", "53,6"},
    {"1e10", "18000000032"},
    {"0,00001", "32,000018"},
    {"1E15", "1,80000000000003E15"},
    {"1e20", "1,8E20"},
    {"1e4931", "1,8E4931"},
    {",", "32"},
    {"-,", "32"},
    {"1e", "33,8"},
    {"1e+", "33,8"},
    {"1e-", "33,8"},
    {"1,3219E4931", "2,37942E4931"},
};

TEST_F(TempconvTest, ConvertsWithTheGreekDecimalComma)
{
    for (const Conversion& conversion : conversions) {
        SCOPED_TRACE(conversion.celsius);
        EnterCelsius(QString::fromUtf8(conversion.celsius));
        ClickConvert();
        EXPECT_EQ(Result(), QString::fromUtf8(conversion.fahrenheit));
        EXPECT_EQ(form->Celcius->Handle()->text(), QString::fromUtf8(conversion.celsius));
    }
}

TEST_F(TempconvTest, ConvertsWithTheFullStopWhereTheRegionUsesIt)
{
    UseRegionalSettings("en_US.UTF-8");
    for (const Conversion& conversion : conversions) {
        const QString celsius = QString::fromUtf8(conversion.celsius).replace(',', '.');
        SCOPED_TRACE(celsius.toStdString());
        EnterCelsius(celsius);
        ClickConvert();
        EXPECT_EQ(Result(), QString::fromUtf8(conversion.fahrenheit).replace(',', '.'));
    }
}

TEST_F(TempconvTest, BadInputShowsTheErrorBoxAndChangesNothing)
{
    EnterCelsius("37");
    ClickConvert();
    ASSERT_EQ(Result(), "98,6");

    struct BadInput {
        QString typed;
        QString message;
    };
    const BadInput inputs[] = {
        {"abc", "'abc' is not a valid floating point value."},
        {"", "'' is not a valid floating point value."},
        {"-", "'-' is not a valid floating point value."},
        {"1.5", "'1.5' is not a valid floating point value."},
        {"1 000", "'1 000' is not a valid floating point value."},
        {"1e5000", "'1e5000' is not a valid floating point value."},
        {QString::fromUtf8("τρία"), QString::fromUtf8("'τρία' is not a valid floating point value.")},
        {QString(200, '1') + 'x', "'" + QString(200, '1') + "x' is not a valid floating point value."},
        {"1,3220E4931", "Floating point overflow."},
        {"-1,3220E4931", "Floating point overflow."},
    };
    for (const BadInput& input : inputs) {
        SCOPED_TRACE(input.typed.toStdString());
        EnterCelsius(input.typed);
        const auto box = CaptureMessageBox([&] { ClickConvert(); }, ExpectWholeTextVisible);
        ASSERT_TRUE(box.has_value());
        EXPECT_EQ(box->title, QString::fromStdString(Application->Title()));
        EXPECT_EQ(box->text, input.message);
        EXPECT_EQ(box->icon, QMessageBox::Critical);
        EXPECT_EQ(box->buttonCount, 1);
        EXPECT_EQ(box->modality, Qt::ApplicationModal);
        EXPECT_EQ(form->Celcius->Handle()->text(), input.typed);
        EXPECT_EQ(Result(), "98,6");
        // Once the box is closed, the form is the active window again.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Handle()));
    }

    // And it works as before.
    EnterCelsius("100");
    ClickConvert();
    EXPECT_EQ(Result(), "212");
}

TEST_F(TempconvTest, APastedOrDroppedTextKeepsItsFirstLineAndATabFailsAsItStands)
{
    // A tab cannot be typed into the box (Tab moves the focus), but it can be
    // pasted or dropped; a line break is kept only up to it.
    struct Case {
        QString pasted;
        QString inTheBox;
        QString result; // after a report, the one before stays
        QString report; // "" when the conversion succeeds
    };
    const Case cases[] = {
        {"36,6\r\n", "36,6", "97,88", ""},
        {"1\n2", "1", "33,8", ""},
        {"\n100", "", "32", "'' is not a valid floating point value."},
        {" 1\t", " 1\t", "32", "' 1\t' is not a valid floating point value."},
    };
    for (const bool dropped : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE((dropped ? "dropped " : "pasted ") + c.pasted.toStdString());
            EnterCelsius("0");
            ClickConvert();
            EnterCelsius("");
            if (dropped) {
                ASSERT_TRUE(DropText(form->Celcius->Handle(), c.pasted, form->Celcius->Handle()->rect().center()));
            } else {
                QApplication::clipboard()->setText(c.pasted);
                QTest::keyClick(form->Celcius->Handle(), Qt::Key_V, Qt::ControlModifier);
            }
            ASSERT_EQ(form->Celcius->Handle()->text(), c.inTheBox);
            const auto box = CaptureMessageBox([&] { ClickConvert(); }, ExpectWholeTextVisible);
            EXPECT_EQ(box.has_value(), !c.report.isEmpty());
            if (box) {
                EXPECT_EQ(box->text, c.report);
            }
            EXPECT_EQ(Result(), c.result);
        }
    }
}

// A paste is an undo step of its own, as in the system's box: Ctrl+Z after
// typed "36" and pasted ",6" gives "36" back.
TEST_F(TempconvTest, CtrlZTakesBackThePasteAlone)
{
    EnterCelsius("36");
    QApplication::clipboard()->setText(",6\n");
    QTest::keyClick(form->Celcius->Handle(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(form->Celcius->Handle()->text(), "36,6");
    QTest::keyClick(form->Celcius->Handle(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->Celcius->Handle()->text(), "36");
}

TEST_F(TempconvTest, AResultWiderThanItsBoxShowsItsBeginning)
{
    // What the user sees after going to either end of the result with the keyboard;
    // the focus then goes back to the input box, so no caret is drawn.
    auto shownAfterKey = [&](Qt::Key key) {
        QTest::mouseClick(form->Fahrenheit->Handle(), Qt::LeftButton);
        QTest::keyClick(form->Fahrenheit->Handle(), key);
        QTest::mouseClick(form->Celcius->Handle(), Qt::LeftButton);
        return form->Fahrenheit->Handle()->grab().toImage();
    };

    // The second result is shorter than the first, which the user left scrolled to
    // its end.
    const Conversion wide[] = {{"1E15", "1,80000000000003E15"}, {"1e8", "180000032"}};
    for (const Conversion& conversion : wide) {
        SCOPED_TRACE(conversion.celsius);
        EnterCelsius(conversion.celsius);
        ClickConvert();
        ASSERT_EQ(Result(), conversion.fahrenheit);
        EXPECT_EQ(form->Fahrenheit->Handle()->cursorPosition(), 0);
        const QImage shown = form->Fahrenheit->Handle()->grab().toImage();
        EXPECT_EQ(shown, shownAfterKey(Qt::Key_Home));
        EXPECT_NE(shown, shownAfterKey(Qt::Key_End)); // the result is wider than its box
    }
}

TEST_F(TempconvTest, AScreenReaderNamesTheBoxesByTheirLabels)
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form->Handle());
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), form->Handle()->windowTitle());

    const std::pair<QLineEdit*, QLabel*> boxes[] = {{form->Celcius->Handle(), form->Label1->Handle()},
                                                    {form->Fahrenheit->Handle(), form->Label2->Handle()}};
    for (const auto& [box, label] : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(box);
        EXPECT_EQ(reader->role(), QAccessible::EditableText);
        EXPECT_EQ(reader->text(QAccessible::Name), label->text());
        const auto labelledBy = reader->relations(QAccessible::Label);
        ASSERT_EQ(labelledBy.size(), 1);
        EXPECT_EQ(labelledBy.front().first->object(), label);
    }
}

TEST_F(TempconvTest, TheResultStaysUntilTheNextConversion)
{
    EnterCelsius("100");
    ClickConvert();
    EnterCelsius("0");
    EXPECT_EQ(Result(), "212");
    TypeText(form->Celcius->Handle(), "5");
    EXPECT_EQ(Result(), "212");
}

TEST_F(TempconvTest, FocusStartsInTheInputAndTabFollowsTheStoredOrder)
{
    EXPECT_EQ(QApplication::focusWidget(), form->Celcius->Handle());

    EnterCelsius("100");
    ClickConvert();
    QTest::mouseClick(form->Celcius->Handle(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), form->Celcius->Handle());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->Fahrenheit->Handle());
    EXPECT_EQ(form->Fahrenheit->Handle()->selectedText(), "212"); // Tab selects the whole text
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->CmdConvert->Handle());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->CmdEnd->Handle());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->Celcius->Handle());
    EXPECT_EQ(form->Celcius->Handle()->selectedText(), "100");
}

TEST_F(TempconvTest, TheResultBoxCannotBeEditedButCanBeSelected)
{
    EnterCelsius("37");
    ClickConvert();
    QTest::mouseClick(form->Fahrenheit->Handle(), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), form->Fahrenheit->Handle());
    EXPECT_TRUE(form->Fahrenheit->Handle()->selectedText().isEmpty()); // a click places the caret
    TypeText(form->Fahrenheit->Handle(), "9");
    QTest::keyClick(form->Fahrenheit->Handle(), Qt::Key_Backspace);
    EXPECT_EQ(Result(), "98,6");
    QTest::keyClick(form->Fahrenheit->Handle(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(form->Fahrenheit->Handle()->selectedText(), "98,6");

    // Nor by a drop, nor by an assistive tool, which is told that it is read-only.
    EXPECT_FALSE(DropText(form->Fahrenheit->Handle(), "1", form->Fahrenheit->Handle()->rect().center()));
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(form->Fahrenheit->Handle());
    EXPECT_TRUE(box->state().readOnly);
    EXPECT_FALSE(box->state().editable);
    box->editableTextInterface()->replaceText(0, 4, "1\n2\n3");
    box->editableTextInterface()->insertText(0, "1");
    box->editableTextInterface()->deleteText(0, 4);
    box->setText(QAccessible::Value, "1");
    EXPECT_EQ(Result(), "98,6");
}

// Dictation or a screen reader sets the input box's text as a paste would: its
// first line only.
TEST_F(TempconvTest, AnAssistiveToolSetsTheFirstLineOfItsText)
{
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(form->Celcius->Handle());
    EXPECT_TRUE(box->state().editable);
    box->editableTextInterface()->replaceText(0, 0, "36,6\r\n1\r\n2");
    EXPECT_EQ(form->Celcius->Handle()->text(), "36,6");
    EXPECT_FALSE(CaptureMessageBox([&] { ClickConvert(); }).has_value());
    EXPECT_EQ(Result(), "97,88");
}

TEST_F(TempconvTest, EnterAndEscapeInTheInputPressNothing)
{
    EnterCelsius("100");
    QTest::keyClick(form->Celcius->Handle(), Qt::Key_Return);
    QTest::keyClick(form->Celcius->Handle(), Qt::Key_Enter);
    QTest::keyClick(form->Celcius->Handle(), Qt::Key_Escape);
    EXPECT_EQ(Result(), "");
    EXPECT_TRUE(form->Handle()->isVisible());
}

TEST_F(TempconvTest, SpaceOrEnterPressesTheFocusedButton)
{
    const Qt::Key keys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter};
    for (const Qt::Key key : keys) {
        SCOPED_TRACE(key);
        EnterCelsius("100");
        form->Fahrenheit->Handle()->setText("");
        QTest::keyClick(form->Celcius->Handle(), Qt::Key_Tab);
        QTest::keyClick(form->Fahrenheit->Handle(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), form->CmdConvert->Handle());
        QTest::keyClick(form->CmdConvert->Handle(), key);
        EXPECT_EQ(Result(), "212");
        EXPECT_EQ(QApplication::focusWidget(), form->CmdConvert->Handle()); // the focus stays
    }
}

TEST_F(TempconvTest, TheEndButtonClosesTheWindow)
{
    QTest::mouseClick(form->CmdEnd->Handle(), Qt::LeftButton);
    EXPECT_FALSE(form->Handle()->isVisible());
}

TEST_F(TempconvTest, SpaceOnTheEndButtonClosesTheWindow)
{
    form->CmdEnd->Handle()->setFocus();
    QTest::keyClick(form->CmdEnd->Handle(), Qt::Key_Space);
    EXPECT_FALSE(form->Handle()->isVisible());
}

// Every stored property, read back from the live widgets.
TEST_F(TempconvTest, TheWidgetsShowTheStoredForm)
{
    EXPECT_EQ(form->Handle()->windowTitle(), QString::fromUtf8("Μετατροπή θερμοκρασίας από βαθμούς Celsius σε Fahrenheit"));
    EXPECT_EQ(form->Handle()->size(), QSize(453 - 8, 265 - 27));
    EXPECT_EQ(form->Handle()->pos(), QPoint(192, 107));

    ExpectShownAtStoredPlaces({
        {form->Label1->Handle(), {104, 32, 161, 25}},   {form->Label2->Handle(), {104, 80, 137, 33}},
        {form->Celcius->Handle(), {272, 32, 49, 21}},   {form->Fahrenheit->Handle(), {272, 80, 49, 21}},
        {form->CmdConvert->Handle(), {136, 160, 75, 25}}, {form->CmdEnd->Handle(), {232, 160, 75, 25}},
    });

    EXPECT_EQ(form->Label1->Handle()->text(), QString::fromUtf8("Δώστε τη θερμοκρασία σε βαθμούς Celsius : "));
    EXPECT_EQ(form->Label2->Handle()->text(), QString::fromUtf8("Θερμοκρασία σε βαθμούς Fahrenheit : "));
    EXPECT_EQ(form->CmdConvert->Handle()->text(), QString::fromUtf8("Μετατροπή"));
    EXPECT_EQ(form->CmdEnd->Handle()->text(), QString::fromUtf8("Εξοδος"));
    for (QLabel* label : {form->Label1->Handle(), form->Label2->Handle()}) {
        EXPECT_TRUE(label->wordWrap());
        EXPECT_TRUE(label->font().bold());
        EXPECT_EQ(label->font().pixelSize(), 11);
    }
    EXPECT_FALSE(form->Handle()->font().bold());
    EXPECT_EQ(form->Handle()->font().pixelSize(), 11);
    EXPECT_FALSE(form->CmdConvert->Handle()->font().bold());

    EXPECT_EQ(form->Celcius->Handle()->text(), "");
    EXPECT_EQ(form->Fahrenheit->Handle()->text(), "");
    EXPECT_FALSE(form->Celcius->Handle()->isReadOnly());
    EXPECT_TRUE(form->Fahrenheit->Handle()->isReadOnly());
    EXPECT_EQ(form->Fahrenheit->Handle()->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(form->Celcius->Handle()->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    EXPECT_EQ(form->Handle()->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    EXPECT_EQ(form->Fahrenheit->Handle()->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(form->Label1->Handle()->focusPolicy(), Qt::NoFocus);
}

TEST_F(TempconvTest, TheWindowShowsTheProgramIcon)
{
    const QImage icon(":/MAINICON");
    EXPECT_EQ(icon.size(), QSize(32, 32));
    EXPECT_LE(icon.colorCount(), 16);
    EXPECT_EQ(form->Handle()->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
              icon.convertToFormat(QImage::Format_ARGB32));
}

TEST_F(TempconvTest, ResizingTheWindowMovesNothing)
{
    const QRect convert = form->CmdConvert->Handle()->geometry();
    form->Handle()->resize(800, 600);
    EXPECT_EQ(form->CmdConvert->Handle()->geometry(), convert);
    form->Handle()->showMaximized();
    EXPECT_EQ(form->CmdConvert->Handle()->geometry(), convert);
}

} // namespace
