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
#include "Form.h"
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

// The fields and handlers of the demonstration's form, bound to a description file.
class TProjectileForm : public TForm {
public:
    explicit TProjectileForm(const std::string& description)
    {
        FormClass formClass{"TForm1", description, {}, {}};
        for (int i = 0; i < 12; ++i)
            formClass.fields.push_back(
                {"Image" + std::to_string(i + 1), [this, i](TForm&, TComponent* control) {
                     Images[i] = dynamic_cast<TImage*>(control);
                     return Images[i] != nullptr;
                 }});
        formClass.fields.insert(formClass.fields.end(),
                                {Field("Label1", &TProjectileForm::Label1), Field("TxtSpeed", &TProjectileForm::TxtSpeed),
                                 Field("Label2", &TProjectileForm::Label2), Field("TxtAngle", &TProjectileForm::TxtAngle),
                                 Field("Label3", &TProjectileForm::Label3), Field("TxtVel", &TProjectileForm::TxtVel),
                                 Field("CmdStart", &TProjectileForm::CmdStart), Field("CmdEnd", &TProjectileForm::CmdEnd),
                                 Field("Panel1", &TProjectileForm::Panel1), Field("Panel2", &TProjectileForm::Panel2),
                                 Field("Panel3", &TProjectileForm::Panel3)});
        formClass.methods = {Method("CmdEndClick", &TProjectileForm::Click),
                             Method("CmdStartClick", &TProjectileForm::Click)};
        ReadDescription(formClass);
    }

    TImage* Images[12] = {};
    TLabel* Label1 = nullptr;
    TEdit* TxtSpeed = nullptr;
    TLabel* Label2 = nullptr;
    TEdit* TxtAngle = nullptr;
    TLabel* Label3 = nullptr;
    TEdit* TxtVel = nullptr;
    TButton* CmdStart = nullptr;
    TButton* CmdEnd = nullptr;
    TPanel* Panel1 = nullptr;
    TPanel* Panel2 = nullptr;
    TPanel* Panel3 = nullptr;

    void Click(TObject* /*Sender*/) {}
};

std::unique_ptr<StoredBlocks> blocks;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    StartOffscreenToolkit(argc, argv);
    blocks = std::make_unique<StoredBlocks>(PROJECTILE_FORM, "Picture.Data");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t image = data[0] % blocks->Count();
    const std::string path = blocks->WriteWith(image, {data + 1, size - 1});
    std::unique_ptr<TProjectileForm> form;
    try {
        form = std::make_unique<TProjectileForm>(path);
    } catch (const EReadError& error) {
        FUZZ_CHECK(error.Message().starts_with("Error reading " + blocks->ObjectName(image) + ".Picture.Data: "));
        return 0;
    }
    auto* control = form->findChild<TImage*>(QString::fromStdString(blocks->ObjectName(image)));
    FUZZ_CHECK(control != nullptr);
    QImage canvas(33, 33, QImage::Format_ARGB32_Premultiplied);
    control->render(&canvas);
    return 0;
}
