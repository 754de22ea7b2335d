// The form reader on any description, with real controls on Qt's offscreen
// platform: the description gives a form or EReadError, nothing else.
//
// Properties: a form that reads has every field bound, every control lies within
// the coordinates a description may give, and each control paints itself; an
// error names what it was reading.

#include "Button.h"
#include "Edit.h"
#include "Exceptions.h"
#include "Form.h"
#include "FuzzCheck.h"
#include "Label.h"
#include "PropertyValues.h"
#include "StoredBlocks.h"

#include <QImage>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

namespace {

class TFuzzForm : public TForm {
public:
    explicit TFuzzForm(const std::string& description)
    {
        ReadDescription({"TFuzzForm",
                         description,
                         {Field("Label1", &TFuzzForm::Label1), Field("Edit1", &TFuzzForm::Edit1),
                          Field("Button1", &TFuzzForm::Button1)},
                         {Method("Button1Click", &TFuzzForm::Button1Click)}});
    }

    TLabel* Label1 = nullptr;
    TEdit* Edit1 = nullptr;
    TButton* Button1 = nullptr;

    void Button1Click(TObject* /*Sender*/) {}
};

bool WithinBounds(const QWidget& widget)
{
    const QRect box = widget.geometry();
    return box.x() >= kSmallestCoordinate && box.x() <= kLargestCoordinate && box.y() >= kSmallestCoordinate &&
           box.y() <= kLargestCoordinate && box.width() >= 0 && box.width() <= kLargestCoordinate &&
           box.height() >= 0 && box.height() <= kLargestCoordinate;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    StartOffscreenToolkit(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = ScratchPath("Form.form");
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
    std::unique_ptr<TFuzzForm> form;
    try {
        form = std::make_unique<TFuzzForm>(path);
    } catch (const EReadError& error) {
        FUZZ_CHECK(error.Message().rfind("Error reading ", 0) == 0);
        return 0;
    }

    FUZZ_CHECK(form->Label1 != nullptr && form->Edit1 != nullptr && form->Button1 != nullptr);
    QImage canvas(16, 16, QImage::Format_ARGB32_Premultiplied);
    for (QWidget* control : {static_cast<QWidget*>(form->Label1->Handle()),
                             static_cast<QWidget*>(form->Edit1->Handle()),
                             static_cast<QWidget*>(form->Button1->Handle())}) {
        FUZZ_CHECK(WithinBounds(*control));
        control->render(&canvas);
    }
    return 0;
}
