// The projectile demonstration's real form description with any bytes as the
// Picture.Data of one of its twelve images (the first byte of the input chooses
// which).
//
// Property: the form reads, and the image paints its picture, or reading stops
// with EReadError "Error reading <image>.Picture.Data: ...", which start-up turns
// into its report and the exit code 1. Nothing else escapes, nothing crashes.

#include "Button.h"
#include "Edit.h"
#include "Exceptions.h"
#include "FuzzCheck.h"
#include "Image.h"
#include "Label.h"
#include "Panel.h"
#include "StoredBlocks.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <string>

namespace {

std::unique_ptr<StoredBlocks> blocks;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    StartOffscreenToolkit(argc, argv);
    blocks = std::make_unique<StoredBlocks>(PROJECTILE_FORM, "Picture.Data",
                                            std::vector{ClassOf<TImage>(), ClassOf<TLabel>(), ClassOf<TEdit>(),
                                                        ClassOf<TButton>(), ClassOf<TPanel>()});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t image = data[0] % blocks->Count();
    const std::string path = blocks->WriteWith(image, {data + 1, size - 1});
    std::unique_ptr<TStoredForm> form;
    try {
        form = std::make_unique<TStoredForm>(*blocks, path);
    } catch (const EReadError& error) {
        FUZZ_CHECK(error.Message().starts_with("Error reading " + blocks->ObjectName(image) + ".Picture.Data: "));
        return 0;
    }
    // Found by its widget's name.
    const QString name = QString::fromStdString(blocks->ObjectName(image));
    auto* control = dynamic_cast<TImage*>(FindControl(form->Handle()->findChild<QWidget*>(name)));
    FUZZ_CHECK(control != nullptr);
    QImage canvas(33, 33, QImage::Format_ARGB32_Premultiplied);
    control->Handle()->render(&canvas);
    return 0;
}
