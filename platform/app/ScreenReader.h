#pragma once
// What a screen reader learns about a form through the toolkit's accessibility
// interface. The form announces itself as a window named by its caption, and each
// edit box and combo box is named by the label beside it, with the relation
// "labelled by" that label:
//
//     Label1 "Ταχύτητα"  [TxtSpeed]          TxtSpeed is read as "Ταχύτητα"
//
//     Label1 "Μουσικά κομμάτια"
//     [ComboBox1            ]                ComboBox1 is read as "Μουσικά κομμάτια"
//
// The label beside a box is found from the layout alone: the nearest label on the
// box's left whose rows overlap the box's, or else the nearest label above it whose
// columns overlap the box's. A label with another box between it and this one
// belongs to that other box, and a label names one box only. The name follows the
// label: when the program changes the caption, the box's name changes with it.
// A combo box's edit field, which a screen reader reaches as a part of its own,
// bears the same name (AccessibleNames.h, beside the controls).

#include <vector>

// Makes every form announce itself as a window and every error box as an alert.
// The application object calls it at start-up, before any of them exists: the
// toolkit describes a widget once, when it is first asked about it.
void InstallScreenReaderRoles();

class QWidget;
class TLabel;

// The label beside box among the controls, or nullptr when there is none.
TLabel* LabelBeside(const QWidget& box, const std::vector<QWidget*>& controls);

// Names every edit box and combo box among the controls by its label. The form
// reader calls it once the controls are built.
void DescribeToScreenReaders(const std::vector<QWidget*>& controls);
