#pragma once
// Names for screen readers. Labels, buttons and radio buttons are read by their
// captions, but an edit box or a combo box has no caption of its own: a person
// reads the label written before it on the same line. So does a screen reader,
// once the label is made the box's buddy (QLabel::setBuddy), which the
// toolkit's accessibility layer reads as the box's name.
//
// For every edit and combo box under the form, the label beside it is the one on
// its line (the middle of either lies within the rows of the other) that ends
// left of it, the nearest such label.
// A box with no label there keeps an empty name.

class QWidget;

void NameBoxesByTheirLabels(QWidget& form);
