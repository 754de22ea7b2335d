// A control and the widget it holds live and die together, whichever goes first,
// and the widget leads back to its control.

#include "Button.h"
#include "ComboBox.h"
#include "Edit.h"
#include "Form.h"
#include "Image.h"
#include "Label.h"
#include "OleContainer.h"
#include "Panel.h"
#include "RadioGroup.h"

#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A control that tells when it is destroyed.
template <typename Control>
class Watched : public Control {
public:
    Watched(QWidget* parent, bool& gone) : Control(parent), gone_(gone) {}
    ~Watched() override { gone_ = true; }

private:
    bool& gone_;
};

template <typename Control>
class ControlTest : public ::testing::Test {};

using Controls = ::testing::Types<TLabel, TButton, TPanel, TImage, TEdit, TComboBox, TRadioGroup, TOleContainer>;
TYPED_TEST_SUITE(ControlTest, Controls);

TYPED_TEST(ControlTest, TheParentDeletesTheWidgetAndTheWidgetItsControl)
{
    auto parent = std::make_unique<QWidget>();
    bool gone = false;
    auto* control = new Watched<TypeParam>(parent.get(), gone);
    const QPointer<QWidget> handle = control->Handle();
    EXPECT_EQ(handle->parentWidget(), parent.get());
    EXPECT_EQ(FindControl(handle), control);

    parent.reset();
    EXPECT_TRUE(gone);
    EXPECT_TRUE(handle.isNull());
}

TYPED_TEST(ControlTest, DeletingTheControlDeletesItsWidget)
{
    QWidget parent;
    bool gone = false;
    auto* control = new Watched<TypeParam>(&parent, gone);
    const QPointer<QWidget> handle = control->Handle();

    delete control;
    EXPECT_TRUE(gone);
    EXPECT_TRUE(handle.isNull());
    EXPECT_TRUE(parent.findChildren<QWidget*>().isEmpty());
}

TYPED_TEST(ControlTest, AControlWithoutParentOwnsATopLevelWidget)
{
    bool gone = false;
    QPointer<QWidget> handle;
    {
        Watched<TypeParam> control(nullptr, gone);
        handle = control.Handle();
        EXPECT_TRUE(handle->isWindow());
    }
    EXPECT_TRUE(gone);
    EXPECT_TRUE(handle.isNull());
}

TEST(Form, DeletingTheFormDeletesItsWindowAndItsControls)
{
    auto form = std::make_unique<TForm>();
    const QPointer<QWidget> window = form->Handle();
    bool gone = false;
    new Watched<TEdit>(form->Handle(), gone);

    form.reset();
    EXPECT_TRUE(gone);
    EXPECT_TRUE(window.isNull());
}

TEST(FindControl, AnswersOnlyForAControlsOwnWidget)
{
    QWidget parent;
    auto* box = new TComboBox(&parent);
    EXPECT_EQ(FindControl(box->Handle()), box);
    EXPECT_EQ(FindControl(&parent), nullptr);
    EXPECT_EQ(FindControl(box->Handle()->lineEdit()), nullptr); // a part of the widget
    EXPECT_EQ(FindControl(nullptr), nullptr);
}

} // namespace
