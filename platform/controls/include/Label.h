#pragma once
// TLabel: a caption drawn on the form, never focused.
// Stored properties: the shared ones (Control.h), Caption, WordWrap.
// Its text starts at the top left of its box; with WordWrap it breaks into lines
// at word boundaries within its width. The box keeps its stored size.

#include "Control.h"

#include <QLabel>

class TLabel : public TWidgetControl<QLabel> {
public:
    explicit TLabel(QWidget* parent);

    static constexpr const char* kClassName = "TLabel";
    void ReadProperty(const std::string& name, const FormValue& value) override;

    std::string Caption() const;
    void SetCaption(const std::string& caption);
};
