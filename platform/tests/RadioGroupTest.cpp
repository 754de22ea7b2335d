// The radio group driven with real mouse and key events, inside a form read from
// a description: an edit box before it in the tab order and a button after it.
// Clicks go through the window, so the toolkit decides which widget is hit.

#include "Button.h"
#include "Edit.h"
#include "Form.h"
#include "PropertyValues.h"
#include "RadioGroup.h"
#include "WidgetTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Three options, so that forward and backward are told apart. The button is
// stored first and the edit box last, so that the tab order comes from TabOrder.
class TGroupForm : public TForm {
public:
    TGroupForm()
    {
        ReadDescription({
            "TGroupForm",
            ":/RadioGroupTest.form",
            {
                Field("Button1", &TGroupForm::Button1),
                Field("Group1", &TGroupForm::Group1),
                Field("Edit1", &TGroupForm::Edit1),
            },
            {
                Method("Group1Click", &TGroupForm::Group1Click),
            },
        });
    }

    TButton* Button1 = nullptr;
    TRadioGroup* Group1 = nullptr;
    TEdit* Edit1 = nullptr;

    // What OnClick saw: the ItemIndex at each call.
    std::vector<int> clicks;
    void Group1Click(TObject* /*Sender*/) { clicks.push_back(Group1->ItemIndex()); }
};

class RadioGroupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<TGroupForm>();
        form->Handle()->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Handle()));
    }

    // The options' widgets are the frame's own children, in the order of the items.
    QRadioButton* Option(int index) const
    {
        return form->Group1->Handle()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly).at(index);
    }

    // A click at a point of the group, sent to the window as the system would.
    void ClickInGroup(QPoint point)
    {
        QTest::mouseClick(form->Handle()->windowHandle(), Qt::LeftButton, {},
                          form->Group1->Handle()->mapTo(form->Handle(), point));
    }
    void ClickOption(int index) { ClickInGroup(Option(index)->geometry().center()); }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // The options that show a check, by index.
    std::vector<int> Checked() const
    {
        std::vector<int> checked;
        for (int i = 0; i < 3; ++i)
            if (Option(i)->isChecked())
                checked.push_back(i);
        return checked;
    }

    std::unique_ptr<TGroupForm> form;
};

using Indexes = std::vector<int>;

TEST_F(RadioGroupTest, AClickSelectsAnOptionAndRunsOnClickOnlyWhenTheSelectionMoves)
{
    EXPECT_EQ(form->Group1->ItemIndex(), -1);
    EXPECT_EQ(Checked(), Indexes{});

    ClickOption(1);
    EXPECT_EQ(form->clicks, Indexes{1}); // ItemIndex was already 1 inside OnClick
    EXPECT_EQ(Checked(), Indexes{1});
    EXPECT_EQ(QApplication::focusWidget(), Option(1));

    ClickOption(1);
    EXPECT_EQ(form->clicks, Indexes{1});

    ClickOption(2);
    EXPECT_EQ(form->clicks, (Indexes{1, 2}));
    EXPECT_EQ(Checked(), Indexes{2});
    EXPECT_EQ(form->Group1->ItemIndex(), 2);

    // A click on the text, not only on the circle.
    ClickInGroup(Option(0)->geometry().topRight() + QPoint(-2, 2));
    EXPECT_EQ(form->clicks, (Indexes{1, 2, 0}));
}

TEST_F(RadioGroupTest, ADoubleClickOnAnOptionRunsOnClickOnce)
{
    const auto doubleClick = [this](int index) {
        QTest::mouseDClick(form->Handle()->windowHandle(), Qt::LeftButton, {},
                           Option(index)->mapTo(form->Handle(), Option(index)->rect().center()));
    };
    doubleClick(2);
    EXPECT_EQ(form->clicks, Indexes{2});
    doubleClick(2);
    EXPECT_EQ(form->clicks, Indexes{2});
    doubleClick(0);
    EXPECT_EQ(form->clicks, (Indexes{2, 0}));
    EXPECT_EQ(Checked(), Indexes{0});
}

TEST_F(RadioGroupTest, ClicksOnTheFrameCaptionOrEmptySpaceDoNothing)
{
    const QRect group = form->Group1->Handle()->rect();
    const QRect first = Option(0)->geometry();
    const QRect second = Option(1)->geometry();
    const QPoint misses[] = {
        {40, 4},                                           // the caption
        {1, group.height() / 2},                           // the left edge of the frame
        {group.width() - 2, group.height() / 2},           // the right edge
        {group.width() / 2, group.height() - 2},           // the bottom edge
        {first.left() + 4, (first.bottom() + second.top()) / 2}, // between two options
        {first.right() + 3, first.center().y()},           // beside an option's text
        {4, first.center().y()},                           // before an option's circle
    };
    for (int selected : {-1, 1}) {
        form->Group1->SetItemIndex(selected);
        form->Edit1->Handle()->setFocus();
        for (const QPoint& point : misses) {
            SCOPED_TRACE(testing::Message() << "selected " << selected << ", point " << point.x() << "," << point.y());
            ASSERT_TRUE(group.contains(point));
            ClickInGroup(point);
            EXPECT_EQ(form->Group1->ItemIndex(), selected);
            EXPECT_EQ(QApplication::focusWidget(), form->Edit1->Handle());
        }
    }
    EXPECT_EQ(form->clicks, Indexes{});
}

TEST_F(RadioGroupTest, ArrowKeysMoveTheFocusAndTheSelectionRoundTheOptions)
{
    ClickOption(0);
    form->clicks.clear();

    struct Step {
        Qt::Key key;
        int selected;
    };
    const Step steps[] = {
        {Qt::Key_Right, 1}, {Qt::Key_Down, 2}, {Qt::Key_Right, 0}, // forward, round to the first
        {Qt::Key_Left, 2},  {Qt::Key_Up, 1},   {Qt::Key_Up, 0},    // back, round to the last
        {Qt::Key_Down, 1},
    };
    Indexes expectedClicks;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "key " << step.key << " to " << step.selected);
        Key(step.key);
        expectedClicks.push_back(step.selected);
        EXPECT_EQ(form->clicks, expectedClicks);
        EXPECT_EQ(Checked(), Indexes{step.selected});
        EXPECT_EQ(QApplication::focusWidget(), Option(step.selected));
    }
}

TEST_F(RadioGroupTest, SpaceOnTheSelectedOptionChangesNothing)
{
    ClickOption(1);
    Key(Qt::Key_Space);
    EXPECT_EQ(form->clicks, Indexes{1});
    EXPECT_EQ(Checked(), Indexes{1});
}

TEST_F(RadioGroupTest, TabPassesTheGroupOverWhileNothingIsSelected)
{
    ASSERT_EQ(QApplication::focusWidget(), form->Edit1->Handle());
    const QWidget* forward[] = {form->Button1->Handle(), form->Edit1->Handle(), form->Button1->Handle()};
    for (const QWidget* next : forward) {
        Key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    const QWidget* backward[] = {form->Edit1->Handle(), form->Button1->Handle(), form->Edit1->Handle()};
    for (const QWidget* previous : backward) {
        Key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), previous);
    }
    EXPECT_EQ(form->Group1->ItemIndex(), -1);
}

TEST_F(RadioGroupTest, TabEntersTheGroupAtTheSelectedOption)
{
    // Each way of selecting: a click on the last option, then the arrow key that
    // moves round to the first one, then the program.
    const std::function<void()> selections[] = {
        [this] { ClickOption(2); },
        [this] { Key(Qt::Key_Right); },
        [this] { form->Group1->SetItemIndex(1); },
    };
    const int selected[] = {2, 0, 1};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "selected " << selected[i]);
        selections[i]();
        ASSERT_EQ(form->Group1->ItemIndex(), selected[i]);
        QTest::mouseClick(form->Edit1->Handle(), Qt::LeftButton);

        const QWidget* forward[] = {Option(selected[i]), form->Button1->Handle(), form->Edit1->Handle()};
        for (const QWidget* next : forward) {
            Key(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), next);
        }
        const QWidget* backward[] = {form->Button1->Handle(), Option(selected[i]), form->Edit1->Handle()};
        for (const QWidget* previous : backward) {
            Key(Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(QApplication::focusWidget(), previous);
        }
        Key(Qt::Key_Tab); // back into the group, for the arrow key of the next round
    }
    // Tab never selects: only the click and the arrow key ran OnClick.
    EXPECT_EQ(form->clicks, (Indexes{2, 0}));
}

TEST_F(RadioGroupTest, TheStoredPropertiesReadBack)
{
    EXPECT_EQ(form->Group1->Handle()->geometry(), QRect(16, 48, 137, 129));
    EXPECT_EQ(form->Group1->Caption(), "  Αριθμοί  ");
    EXPECT_EQ(form->Group1->Items(), (std::vector<std::string>{"Ένα", "Δύο", "Τρία"}));
    EXPECT_EQ(form->Group1->ItemIndex(), -1);
    EXPECT_EQ(form->Group1->Handle()->font().pixelSize(), 11);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Option(i)->font(), form->Group1->Handle()->font());
}

TEST_F(RadioGroupTest, TheOptionsShareTheHeightBelowTheCaptionInOneColumn)
{
    const QRect group = form->Group1->Handle()->rect();
    const int captionBottom = form->Group1->Handle()->fontMetrics().height();
    std::vector<int> centres;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QRect option = Option(i)->geometry();
        EXPECT_TRUE(Option(i)->isVisible());
        EXPECT_EQ(option.left(), Option(0)->geometry().left());
        EXPECT_GE(option.top(), captionBottom);
        EXPECT_TRUE(group.contains(option));
        EXPECT_GE(option.width(), Option(i)->sizeHint().width()); // the whole text shows
        centres.push_back(option.center().y());
    }
    // Equal shares: the centres lie one share apart, and the shares fill the
    // frame from below the caption down to its bottom line.
    const int share = centres[1] - centres[0];
    EXPECT_NEAR(centres[2] - centres[1], share, 1);
    EXPECT_GE(centres[0] - share / 2, captionBottom);
    EXPECT_NEAR(centres[2] + share / 2, group.height(), 6);
}

TEST_F(RadioGroupTest, AScreenReaderSeesTheCaptionAndEachOptionWithItsState)
{
    ClickOption(1);
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(form->Group1->Handle());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(group->text(QAccessible::Name), QString::fromUtf8("  Αριθμοί  "));
    // The focus is the selected option's, not the group's too.
    EXPECT_FALSE(group->state().focused);
    ASSERT_EQ(group->childCount(), 3);

    const char* const texts[] = {"Ένα", "Δύο", "Τρία"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface* option = group->child(i);
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->object(), Option(i));
        EXPECT_EQ(option->role(), QAccessible::RadioButton);
        EXPECT_EQ(option->text(QAccessible::Name), QString::fromUtf8(texts[i]));
        EXPECT_TRUE(option->state().checkable);
        EXPECT_EQ(bool(option->state().checked), i == 1);
        EXPECT_EQ(bool(option->state().focused), i == 1);
    }
}

TEST(RadioGroup, StoredValuesThatDoNotFitAreRefused)
{
    QWidget parent;
    TRadioGroup group(&parent);
    FormValue items;
    items.kind = FormValue::Kind::List;
    items.items.resize(2);
    items.items[0].kind = FormValue::Kind::String;
    items.items[0].text = "a";
    items.items[1].kind = FormValue::Kind::String;
    items.items[1].text = "b";
    group.ReadProperty("Items.Strings", items);
    ASSERT_EQ(group.Items(), (std::vector<std::string>{"a", "b"}));

    FormValue number; // Integer by default
    const auto read = [&](const char* name, std::int64_t value) {
        number.integer = value;
        group.ReadProperty(name, number);
    };
    read("ItemIndex", 1);
    EXPECT_EQ(group.ItemIndex(), 1);
    read("ItemIndex", -1);
    EXPECT_EQ(group.ItemIndex(), -1);
    read("Columns", 1);

    EXPECT_THROW(read("ItemIndex", 2), EPropertyError);
    EXPECT_THROW(read("ItemIndex", -2), EPropertyError);
    EXPECT_THROW(read("Columns", 2), EPropertyError);
    EXPECT_THROW(group.ReadProperty("Items.Strings", number), EPropertyError);
    items.items[1] = number; // a number among the strings
    EXPECT_THROW(group.ReadProperty("Items.Strings", items), EPropertyError);
    EXPECT_THROW(group.ReadProperty("Items", items), EPropertyError);
    EXPECT_THROW(group.SetEvent("OnChange", [](TObject*) {}), EPropertyError);
}

} // namespace
