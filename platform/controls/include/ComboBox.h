#pragma once
// TComboBox: an edit field with a drop-down list (the drop-down style). Stored
// properties: the shared ones (Control.h), Items.Strings (the list, in stored
// order: it is never sorted), ItemHeight, Text.
//
// ItemIndex is the list's current selection: 0 for the first item, -1 when none.
// Choosing an item from the list selects it and shows its text; typing into the
// field leaves no item selected, even when the typed text equals an item. A text
// put into the field otherwise (by an assistive tool) selects the item of exactly
// that text, or none: what the field shows is never another item's text. The list
// drops down 8 rows.
//
// To a screen reader the box is named by the label beside it, whatever it
// shows, and what it shows is its value; the list's items tell which one is
// selected, however it was chosen: from the open list, or with the arrow keys or
// the wheel on the closed box, and they are showing only while the list is open.
// An assistive tool chooses an item with the item's action "Press", as a click
// on it in the open list does.

#include "Control.h"

#include <QComboBox>

#include <string>
#include <vector>

class TComboBox : public TWidgetControl<QComboBox> {
public:
    explicit TComboBox(QWidget* parent);

    static constexpr const char* kClassName = "TComboBox";
    void ReadProperty(const std::string& name, const FormValue& value) override;

    std::vector<std::string> Items() const;
    int ItemIndex() const { return widget_->currentIndex(); }
    void SetItemIndex(int index) { widget_->setCurrentIndex(index); }
    std::string Text() const;

private:
    void FollowField();
    void ForgetSelection();
    void MarkSelectedItem();

    bool restoringField_ = false;  // while ForgetSelection puts the field's text back
};
