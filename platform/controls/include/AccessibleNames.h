#pragma once
// The name a screen reader reads for the edit field inside a combo box. The
// application makes the box beside a label that label's buddy (ScreenReader.h),
// and the toolkit then names the combo box by the label's caption, but not the
// field inside it: this names the field, and a label calls it again whenever its
// caption changes, so that the name follows the label.

class QLabel;

// Gives the edit field of the combo box that label names the label's caption.
// Called when the label is given its box, and whenever its caption changes.
void NameComboBoxField(const QLabel& label);
