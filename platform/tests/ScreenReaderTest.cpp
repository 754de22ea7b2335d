// What a screen reader hears: each edit box and combo box is named by the label
// beside it, found from the layout alone, with the "labelled by" relation; a form
// is a window named by its caption.

#include "Form.h"
#include "Label.h"
#include "ScreenReader.h"
#include "WidgetTestSupport.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

enum class Kind { Label, Edit, Combo };

struct Placed {
    const char* name;
    Kind kind;
    QRect geometry;
    const char* label; // for a label its caption; for a box the name of the label expected beside it, or ""
};

struct Layout {
    const char* name;
    std::vector<Placed> controls;
};

// The layouts of the four programs' forms, and the ones that the rule must refuse.
const Layout layouts[] = {
    {"labels on the left, taller than their boxes",
     {{"Label1", Kind::Label, {104, 32, 161, 25}, "Δώστε τη θερμοκρασία σε βαθμούς Celsius : "},
      {"Label2", Kind::Label, {104, 80, 137, 33}, "Θερμοκρασία σε βαθμούς Fahrenheit : "},
      {"Celcius", Kind::Edit, {272, 32, 49, 21}, "Label1"},
      {"Fahrenheit", Kind::Edit, {272, 80, 49, 21}, "Label2"}}},
    {"labels on the left at three heights, a farther label on the same row",
     {{"Label1", Kind::Label, {16, 224, 50, 13}, "Ταχύτητα"},
      {"Label2", Kind::Label, {152, 208, 30, 13}, "Γωνία"},
      {"Label3", Kind::Label, {376, 248, 52, 13}, "Βεληνεκές"},
      {"TxtSpeed", Kind::Edit, {96, 224, 41, 21}, "Label1"},
      {"TxtAngle", Kind::Edit, {200, 208, 41, 21}, "Label2"},
      {"TxtVel", Kind::Edit, {448, 248, 65, 21}, "Label3"}}},
    {"a label above a combo box",
     {{"Label1", Kind::Label, {32, 96, 124, 16}, "Μουσικά κομμάτια"},
      {"ComboBox1", Kind::Combo, {32, 120, 217, 21}, "Label1"}}},
    {"the left label wins over the one above",
     {{"Above", Kind::Label, {100, 0, 60, 13}, "Πάνω"},
      {"Left", Kind::Label, {0, 20, 60, 13}, "Αριστερά"},
      {"Edit1", Kind::Edit, {100, 20, 60, 21}, "Left"}}},
    {"a label belongs to the box next to it, not to the one behind",
     {{"Label1", Kind::Label, {0, 0, 50, 13}, "Όνομα"},
      {"Edit1", Kind::Edit, {60, 0, 40, 21}, "Label1"},
      {"Edit2", Kind::Edit, {110, 0, 40, 21}, ""},
      {"Label2", Kind::Label, {200, 0, 50, 13}, "Πόλη"},
      {"Edit3", Kind::Edit, {200, 20, 40, 21}, "Label2"},
      {"Edit4", Kind::Edit, {200, 50, 40, 21}, ""}}},
    {"labels on the right, below or off the row name nothing",
     {{"Edit1", Kind::Edit, {100, 100, 60, 21}, ""},
      {"Right", Kind::Label, {170, 100, 60, 13}, "Δεξιά"},
      {"Below", Kind::Label, {100, 130, 60, 13}, "Κάτω"},
      {"HighLeft", Kind::Label, {0, 80, 60, 13}, "Ψηλά"},
      {"AboveAside", Kind::Label, {0, 60, 90, 13}, "Πλάι"}}},
};

QWidget* Create(const Placed& placed, QWidget* parent)
{
    QWidget* widget = nullptr;
    switch (placed.kind) {
    case Kind::Label: {
        auto* label = new TLabel(parent);
        label->SetCaption(placed.label);
        widget = label->Handle();
        break;
    }
    case Kind::Edit:
        widget = new QLineEdit(parent);
        break;
    case Kind::Combo:
        widget = new QComboBox(parent);
        break;
    }
    widget->setObjectName(placed.name);
    widget->setGeometry(placed.geometry);
    return widget;
}

QObject* LabelledBy(QWidget* box)
{
    const auto relations = QAccessible::queryAccessibleInterface(box)->relations(QAccessible::Label);
    return relations.size() == 1 ? relations.front().first->object() : nullptr;
}

TEST(ScreenReader, EachBoxIsNamedByTheLabelBesideIt)
{
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        QWidget window;
        std::vector<QWidget*> controls;
        std::map<std::string, QWidget*> byName;
        for (const Placed& placed : layout.controls) {
            controls.push_back(Create(placed, &window));
            byName[placed.name] = controls.back();
        }
        DescribeToScreenReaders(controls);

        for (const Placed& placed : layout.controls) {
            if (placed.kind == Kind::Label)
                continue;
            SCOPED_TRACE(placed.name);
            QWidget* box = byName[placed.name];
            QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(box);
            if (*placed.label == '\0') {
                EXPECT_EQ(LabelBeside(*box, controls), nullptr);
                EXPECT_EQ(LabelledBy(box), nullptr);
                continue;
            }
            auto* label = dynamic_cast<TLabel*>(FindControl(byName[placed.label]));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(LabelBeside(*box, controls), label);
            EXPECT_EQ(LabelledBy(box), label->Handle());
            EXPECT_EQ(reader->text(QAccessible::Name), label->Handle()->text());
            const auto labelFor =
                QAccessible::queryAccessibleInterface(label->Handle())->relations(QAccessible::Labelled);
            ASSERT_EQ(labelFor.size(), 1);
            EXPECT_EQ(labelFor.front().first->object(), box);
        }
    }
}

// A screen reader reaches the edit field of an editable combo box as a part of
// its own; it bears the label's caption as well, and follows it.
TEST(ScreenReader, AComboBoxsEditFieldIsNamedByTheLabelToo)
{
    QWidget window;
    auto* label = new TLabel(&window);
    label->SetCaption("Μουσικά κομμάτια");
    label->Handle()->setGeometry(32, 96, 124, 16);
    auto* box = new QComboBox(&window);
    box->setEditable(true);
    box->setGeometry(32, 120, 217, 21);
    DescribeToScreenReaders({label->Handle(), box});

    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(box->lineEdit());
    EXPECT_EQ(field->role(), QAccessible::EditableText);
    EXPECT_EQ(field->text(QAccessible::Name), QString::fromUtf8("Μουσικά κομμάτια"));
    label->SetCaption("Κομμάτια");
    EXPECT_EQ(field->text(QAccessible::Name), QString::fromUtf8("Κομμάτια"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name), QString::fromUtf8("Κομμάτια"));
}

TEST(ScreenReader, AFormIsAWindowNamedByItsCaption)
{
    TForm form;
    form.SetCaption("Παράδειγμα βολής");
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(form.Handle());
    EXPECT_EQ(reader->role(), QAccessible::Window);
    EXPECT_EQ(reader->text(QAccessible::Name), QString::fromUtf8("Παράδειγμα βολής"));

    // Other widgets keep the toolkit's own description.
    QWidget plain;
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&plain)->role(), QAccessible::Client);
}

} // namespace
