#pragma once
// TRadioGroup: a frame with a caption around a column of options, of which at
// most one is selected. Stored properties: the shared ones (Control.h), Caption
// (the text in the frame), Items (the options' texts, stored as
// Items.Strings = ( 'one' 'two' )), ItemIndex (the selected option, counted from 0;
// -1, the default, selects none) and Columns (1: the only layout there is);
// event: OnClick.
//
// The options stand in item order from top to bottom, each in the middle of an
// equal share of the height below the caption.
//
// OnClick runs when the user selects an option that was not selected: by a click
// on it, or by an arrow key, which moves the focus to the next option (Right,
// Down) or the previous one (Left, Up), round from the last to the first, and
// selects the option that receives it. ItemIndex is already the new one when
// OnClick runs. Nothing else runs it: not a click on the selected option, on the
// frame, on the caption or on the space around the options, not Tab, and not a
// program that sets ItemIndex.
//
// The whole group is one stop in the form's tab order: Tab enters it at the
// selected option, and passes it over while none is selected. Screen readers
// see a group named by the caption, holding one radio button per option.

#include "Control.h"

#include <QGroupBox>

#include <string>
#include <vector>

class TRadioGroup : public TWidgetControl<QGroupBox> {
public:
    explicit TRadioGroup(QWidget* parent);

    static constexpr const char* kClassName = "TRadioGroup";
    bool AcceptsControls() const override { return true; }
    void ReadProperty(const std::string& name, const FormValue& value) override;
    void SetEvent(const std::string& name, TNotifyEvent handler) override;

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    std::vector<std::string> Items() const;
    // Replaces the options; the selection stays when its index is still one.
    void SetItems(const std::vector<std::string>& items);

    int ItemIndex() const { return itemIndex_; }
    // Selects an option without running OnClick; an index that names no option
    // selects none.
    void SetItemIndex(int index);

    TNotifyEvent OnClick;

private:
    class Frame;
    class Option;

    void SelectByUser(int index);
    void MoveFocus(int from, int step);
    void ShowSelection();
    void ArrangeOptions();

    std::vector<Option*> options_;
    int itemIndex_ = -1;
};
