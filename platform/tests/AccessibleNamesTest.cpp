// What a screen reader calls each box: the caption of the label before it on
// its line, read through the toolkit's accessibility interface.

#include "AccessibleNames.h"
#include "Edit.h"
#include "Label.h"
#include "WidgetTestSupport.h"

#include <QAccessible>
#include <QComboBox>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QString AccessibleName(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

TLabel* AddLabel(QWidget& form, const QString& caption, QRect place)
{
    auto* label = new TLabel(&form);
    label->setText(caption);
    label->setGeometry(place);
    return label;
}

template <typename Box>
Box* AddBox(QWidget& form, QRect place)
{
    auto* box = new Box(&form);
    box->setGeometry(place);
    return box;
}

} // namespace

TEST(AccessibleNames, EachBoxIsNamedByTheLabelBeforeItOnItsLine)
{
    // Two rows as in the temperature converter; the second label is taller than
    // its box, and a caption on the right of a box names nothing.
    QWidget form;
    AddLabel(form, "Celsius : ", {104, 32, 161, 25});
    AddLabel(form, "Fahrenheit : ", {104, 80, 137, 33});
    AddLabel(form, "far left", {10, 80, 60, 13});
    AddLabel(form, "after", {330, 120, 60, 13});
    auto* first = AddBox<TEdit>(form, {272, 32, 49, 21});
    auto* second = AddBox<TEdit>(form, {272, 80, 49, 21});
    auto* combo = AddBox<QComboBox>(form, {272, 110, 49, 21});
    auto* alone = AddBox<TEdit>(form, {272, 150, 49, 21});
    NameBoxesByTheirLabels(form);

    EXPECT_EQ(AccessibleName(first), "Celsius : ");
    EXPECT_EQ(AccessibleName(second), "Fahrenheit : ");
    EXPECT_EQ(AccessibleName(combo), "");
    EXPECT_EQ(AccessibleName(alone), "");
}

TEST(AccessibleNames, ALabelNamesAComboBoxBesideIt)
{
    QWidget form;
    AddLabel(form, "Κομμάτι", {10, 10, 50, 13});
    auto* combo = AddBox<QComboBox>(form, {70, 8, 120, 21});
    NameBoxesByTheirLabels(form);
    EXPECT_EQ(AccessibleName(combo), "Κομμάτι");
}
