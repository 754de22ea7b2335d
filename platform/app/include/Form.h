#pragma once
// TForm: a window whose controls come from a form description.
//
// Stored properties: Caption (the window title), Left and Top (the window's
// position on the screen), Width and Height (its outer size), Color, the font
// properties, and OldCreateOrder, PixelsPerInch and TextHeight, which record how
// the layout was made and change nothing here.
//
// The outer size is that of the classic frame the layouts were drawn for: a
// 4-pixel border on each side and a 19-pixel title bar. So the client area is
// Width - 8 by Height - 27 pixels, whatever frame the window manager draws.
// Controls keep their stored places when the window is resized or maximised.
//
// Like a control, a form is not a widget itself: it owns its window, which
// Handle() gives, and the window goes with the form, its controls with it.

#include "Component.h"
#include "FormClass.h"

#include <QWidget>

#include <memory>
#include <vector>

class TForm : public TComponent {
public:
    TForm();
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    QWidget* Handle() override { return window_.get(); }
    void ReadProperty(const std::string& name, const FormValue& value) override;
    bool AcceptsControls() const override { return true; }

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    // Shows the window.
    void Show();

    // Closes the window. Closing the main form ends the program.
    void Close();

    // Records a control of the form's description, in creation order.
    void InsertComponent(TComponent& component) { components_.push_back(&component); }

    static constexpr int BorderWidth = 4;
    static constexpr int TitleBarHeight = 19;

protected:
    // Creates the controls of the form's description and binds the form's fields
    // and handlers to them. Throws EReadError when the description does not fit
    // the class.
    void ReadDescription(const FormClass& formClass);

private:
    class Window;
    friend bool IsFormWindow(const QObject* object);

    std::unique_ptr<QWidget> window_;
    std::vector<TComponent*> components_; // the controls, in creation order
};

// Whether object is the window of a form.
bool IsFormWindow(const QObject* object);
