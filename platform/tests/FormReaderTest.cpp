// The form reader builds a form from a description and binds it to the form
// class's fields and handlers; any description that does not fit the class fails
// with EReadError naming the object, the property and the line.

#include "Button.h"
#include "Edit.h"
#include "Exceptions.h"
#include "Form.h"
#include "Label.h"
#include "WidgetTestSupport.h"

#include <QApplication>
#include <QTemporaryFile>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class TTestForm : public TForm {
public:
    explicit TTestForm(const std::string& description)
    {
        ReadDescription({
            "TTestForm",
            description,
            {
                Field("Label1", &TTestForm::Label1),
                Field("Edit1", &TTestForm::Edit1),
                Field("Button1", &TTestForm::Button1),
            },
            {
                Method("Button1Click", &TTestForm::Button1Click),
            },
        });
    }

    TLabel* Label1 = nullptr;
    TEdit* Edit1 = nullptr;
    TButton* Button1 = nullptr;

    void Button1Click(TObject* Sender)
    {
        ++clicks;
        sender = Sender;
    }

    int clicks = 0;
    TObject* sender = nullptr;
};

// Writes a description into a file of its own for the time of one test.
class DescriptionFile {
public:
    explicit DescriptionFile(const std::string& text)
    {
        file_.open();
        file_.write(text.data(), static_cast<qint64>(text.size()));
        file_.flush();
    }
    std::string Path() const { return file_.fileName().toStdString(); }

private:
    QTemporaryFile file_;
};

const char* const validDescription = R"(object TestForm: TTestForm
  Left = 10
  Top = 20
  Width = 300
  Height = 200
  Caption = 'Δοκιμή'
  object Label1: TLabel
    Left = 8
    Top = 8
    Width = 100
    Height = 13
    Caption = 'Όνομα :'
  end
  object Button1: TButton
    Left = 8
    Top = 60
    Width = 75
    Height = 25
    Caption = 'OK'
    TabOrder = 0
    OnClick = Button1Click
  end
  object Edit1: TEdit
    Left = 120
    Top = 8
    Width = 89
    Height = 21
    MaxLength = 4
    Text = 'αβγ'
    Visible = False
    TabOrder = 1
  end
end
)";

TEST(FormReader, BuildsTheControlsAndBindsFieldsAndHandlers)
{
    DescriptionFile description(validDescription);
    TTestForm form(description.Path());

    EXPECT_EQ(form.Handle()->objectName(), "TestForm");
    EXPECT_EQ(form.Handle()->windowTitle(), QString::fromUtf8("Δοκιμή"));
    EXPECT_EQ(form.Handle()->size(), QSize(300 - 8, 200 - 27));
    ASSERT_NE(form.Label1->Handle(), nullptr);
    ASSERT_NE(form.Edit1->Handle(), nullptr);
    ASSERT_NE(form.Button1->Handle(), nullptr);
    EXPECT_EQ(form.Label1->Handle()->parentWidget(), form.Handle());
    EXPECT_EQ(form.Label1->Handle()->text(), QString::fromUtf8("Όνομα :"));
    EXPECT_EQ(form.Edit1->Handle()->geometry(), QRect(120, 8, 89, 21));
    EXPECT_EQ(form.Edit1->Handle()->text(), QString::fromUtf8("αβγ"));
    EXPECT_EQ(form.Edit1->MaxLength(), 4);
    EXPECT_EQ(form.Button1->Handle()->objectName(), "Button1");

    form.Handle()->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Handle()));
    EXPECT_FALSE(form.Edit1->Handle()->isVisible());
    EXPECT_TRUE(form.Button1->Handle()->isVisible());

    QTest::mouseClick(form.Button1->Handle(), Qt::LeftButton);
    EXPECT_EQ(form.clicks, 1);
    EXPECT_EQ(form.sender, static_cast<TObject*>(form.Button1));
}

TEST(FormReader, TheStoredTabOrderDecidesTheFocusChain)
{
    // Edit1 is stored after Button1 but comes first in the tab order.
    std::string text = validDescription;
    text.replace(text.find("Visible = False"), 15, "Visible = True");
    text.replace(text.find("TabOrder = 0"), 12, "TabOrder = 5");
    DescriptionFile description(text);
    TTestForm form(description.Path());
    form.Handle()->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Handle()));

    EXPECT_EQ(QApplication::focusWidget(), form.Edit1->Handle());
    QTest::keyClick(form.Edit1->Handle(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.Button1->Handle());
    QTest::keyClick(form.Button1->Handle(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.Edit1->Handle());
}

// The description with one line replaced, added or removed.
std::string Changed(const std::string& from, const std::string& to)
{
    std::string text = validDescription;
    const auto place = text.find(from);
    EXPECT_NE(place, std::string::npos) << from;
    return text.replace(place, from.size(), to);
}

struct BadDescription {
    const char* name;
    std::string text;
    std::string message;
};

TEST(FormReader, ADescriptionThatDoesNotFitFailsWithWhereAndWhy)
{
    const BadDescription cases[] = {
        {"unknown class", Changed("Edit1: TEdit", "Edit1: TMemo"),
         "Error reading Edit1: Class TMemo not found (line 23)"},
        // The classes a description may name are those of the form class's fields.
        {"control class that no field has", Changed("Edit1: TEdit", "Edit1: TPanel"),
         "Error reading Edit1: Class TPanel not found (line 23)"},
        {"unknown property", Changed("    MaxLength = 4", "    Colour = clYellow"),
         "Error reading Edit1.Colour: Property Colour does not exist (line 28)"},
        {"string for a number", Changed("Left = 120", "Left = '120'"),
         "Error reading Edit1.Left: Invalid property value (line 24)"},
        {"unknown colour", Changed("    MaxLength = 4", "    Color = clPurpleHaze"),
         "Error reading Edit1.Color: Invalid property value (line 28)"},
        {"not a boolean", Changed("Visible = False", "Visible = 0"),
         "Error reading Edit1.Visible: Invalid property value (line 30)"},
        {"unknown font style", Changed("Caption = 'OK'", "Font.Style = [fsShadow]"),
         "Error reading Button1.Font.Style: Invalid property value (line 19)"},
        {"unknown handler", Changed("OnClick = Button1Click", "OnClick = Button1Clack"),
         "Error reading Button1.OnClick: Method Button1Clack not found in TTestForm (line 21)"},
        {"event the class lacks", Changed("Caption = 'Όνομα :'", "OnClick = Button1Click"),
         "Error reading Label1.OnClick: Property OnClick does not exist (line 12)"},
        {"object without a field", Changed("Edit1: TEdit", "Edit2: TEdit"),
         "Error reading Edit2: Field Edit2 not found in TTestForm (line 23)"},
        {"field of another class", Changed("Edit1: TEdit", "Edit1: TLabel"),
         "Error reading Edit1: Field Edit1 cannot hold a TLabel (line 23)"},
        {"field without an object", Changed("Label1: TLabel", "Label2: TLabel"),
         "Error reading Label2: Field Label2 not found in TTestForm (line 7)"},
        {"control inside a control that holds none",
         Changed("    Caption = 'Όνομα :'\n", "    Caption = 'Όνομα :'\n    object Edit1: TEdit\n    end\n"),
         "Error reading Edit1: Label1 cannot hold other controls (line 13)"},
        {"two objects of one name", Changed("Button1: TButton", "Label1: TButton"),
         "Error reading Label1: A component named Label1 already exists (line 14)"},
        {"another form class", Changed("TestForm: TTestForm", "TestForm: TOtherForm"),
         "Error reading TestForm: Class TOtherForm does not match TTestForm (line 1)"},
        {"syntax", Changed("    Top = 8\n    Width = 100", "    Top 8\n    Width = 100"),
         "Error reading form: line 9, column 9: '=' expected but '8' found"},
        // Positions from -32768 and sizes from 0, both up to 32767; font heights
        // within 32767 either way. Beyond them a size overflowed the form's own
        // arithmetic or the toolkit's painting.
        {"form width far below zero", Changed("  Width = 300", "  Width = -2147483648"),
         "Error reading TestForm.Width: Invalid property value (line 4)"},
        {"form height far below zero", Changed("  Height = 200", "  Height = -2147483648"),
         "Error reading TestForm.Height: Invalid property value (line 5)"},
        {"negative size", Changed("Height = 21", "Height = -1"),
         "Error reading Edit1.Height: Invalid property value (line 27)"},
        {"huge width", Changed("Width = 89", "Width = 20000000"),
         "Error reading Edit1.Width: Invalid property value (line 26)"},
        {"size just too large", Changed("Width = 89", "Width = 32768"),
         "Error reading Edit1.Width: Invalid property value (line 26)"},
        {"position just too far left", Changed("Left = 120", "Left = -32769"),
         "Error reading Edit1.Left: Invalid property value (line 24)"},
        {"position just too low", Changed("Top = 60", "Top = 32768"),
         "Error reading Button1.Top: Invalid property value (line 16)"},
        {"font height far below zero", Changed("Caption = 'OK'", "Font.Height = -2147483648"),
         "Error reading Button1.Font.Height: Invalid property value (line 19)"},
        {"font height just too large", Changed("Caption = 'OK'", "Font.Height = 32768"),
         "Error reading Button1.Font.Height: Invalid property value (line 19)"},
    };
    for (const BadDescription& bad : cases) {
        SCOPED_TRACE(bad.name);
        DescriptionFile description(bad.text);
        try {
            TTestForm form(description.Path());
            ADD_FAILURE() << "no error";
        } catch (const EReadError& error) {
            EXPECT_EQ(error.Message(), bad.message);
        }
    }
}

TEST(FormReader, TheLargestPositionsSizesAndFontsStillShow)
{
    std::string text = validDescription;
    for (const auto& [from, to] : {std::pair{"  Left = 10", "  Left = -32768"}, {"  Width = 300", "  Width = 32767"},
                                   {"Left = 120", "Left = 32767"}, {"Width = 89", "Width = 32767"},
                                   {"Caption = 'OK'", "Caption = 'OK'\n    Font.Height = -32767"}})
        text.replace(text.find(from), std::string(from).size(), to);
    DescriptionFile description(text);
    TTestForm form(description.Path());
    EXPECT_EQ(form.Handle()->x(), -32768);
    EXPECT_EQ(form.Handle()->width(), 32767 - 8);
    EXPECT_EQ(form.Edit1->Handle()->geometry(), QRect(32767, 8, 32767, 21));
    EXPECT_EQ(form.Button1->Handle()->font().pixelSize(), 32767);

    form.Edit1->Handle()->setVisible(true);
    form.Handle()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Handle()));
    EXPECT_FALSE(form.Handle()->grab(QRect(0, 0, 100, 100)).isNull());

    // A form narrower than its own frame has no client area, not a negative one.
    DescriptionFile narrow(Changed("  Width = 300", "  Width = 5"));
    TTestForm narrowForm(narrow.Path());
    EXPECT_EQ(narrowForm.Handle()->width(), 0);
}

TEST(FormReader, EveryFieldNeedsAnObject)
{
    std::string text = validDescription;
    const auto label = text.find("  object Label1");
    text.erase(label, text.find("  object Button1") - label);
    DescriptionFile description(text);
    try {
        TTestForm form(description.Path());
        ADD_FAILURE() << "no error";
    } catch (const EReadError& error) {
        EXPECT_EQ(error.Message(),
                  "Error reading TestForm: Field Label1 has no object in the form description (line 1)");
    }
}

TEST(FormReader, AMissingDescriptionFails)
{
    try {
        TTestForm form(":/no/such.form");
        ADD_FAILURE() << "no error";
    } catch (const EReadError& error) {
        EXPECT_EQ(error.Message(), "Resource :/no/such.form not found");
    }
}

} // namespace
