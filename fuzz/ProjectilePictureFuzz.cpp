// The projectile demonstration's real form description with any bytes as the
// Picture.Data of one of its twelve images (the first byte of the input chooses
// which). The form is read once; each input is read into that image's object
// alone, in an image made afresh beside it, as the form reader reads it.
//
// Property: the image takes the picture and paints it, or reading stops with an
// EReadError or another of the platform's errors, which the form reader turns
// into "Error reading <image>.Picture.Data: ...", start-up into its report and
// the exit code 1. Nothing else escapes, nothing crashes.

#include "Button.h"
#include "Edit.h"
#include "Exceptions.h"
#include "FuzzCheck.h"
#include "Image.h"
#include "Label.h"
#include "Panel.h"
#include "StoredBlocks.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<StoredBlocks> blocks;
std::unique_ptr<TStoredForm> form;
std::vector<QWidget*> parents; // of each image in the form read once

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    StartOffscreenToolkit(argc, argv);
    blocks = std::make_unique<StoredBlocks>(PROJECTILE_FORM, "Picture.Data",
                                            std::vector{ClassOf<TImage>(), ClassOf<TLabel>(), ClassOf<TEdit>(),
                                                        ClassOf<TButton>(), ClassOf<TPanel>()});
    form = std::make_unique<TStoredForm>(*blocks, blocks->WriteAsStored());
    // The controls are found by their widgets' names.
    for (std::size_t image = 0; image < blocks->Count(); ++image) {
        const QString name = QString::fromStdString(blocks->ObjectName(image));
        parents.push_back(form->Handle()->findChild<QWidget*>(name)->parentWidget());
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t image = data[0] % blocks->Count();
    std::unique_ptr<TComponent> control;
    try {
        control = blocks->ReadWith(image, {data + 1, size - 1}, *parents[image]);
    } catch (const Exception& error) {
        FUZZ_CHECK(!error.Message().empty());
        return 0;
    }
    FUZZ_CHECK(dynamic_cast<TImage*>(control.get()) != nullptr);
    QImage canvas(33, 33, QImage::Format_ARGB32_Premultiplied);
    control->Handle()->render(&canvas);
    return 0;
}
