// The music-piece player's real form description with any bytes as the Data of
// one of its three containers (the first byte of the input chooses which).
//
// Property: the form reads, every container holding its object, or reading stops
// with EReadError "Error reading <container>.Data: ...", which start-up turns into
// its report and the exit code 1. Nothing else escapes, nothing crashes or leaks.

#include "Button.h"
#include "ComboBox.h"
#include "Exceptions.h"
#include "Form.h"
#include "FuzzCheck.h"
#include "Label.h"
#include "OleContainer.h"
#include "OleLoad.h"
#include "StoredBlocks.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

// The fields and handlers of the player's form, bound to a description file.
class TMusicplayForm : public TForm {
public:
    explicit TMusicplayForm(const std::string& description)
    {
        ReadDescription({"TForm1",
                         description,
                         {Field("OleSolvane", &TMusicplayForm::OleSolvane),
                          Field("OleCanyon", &TMusicplayForm::OleCanyon),
                          Field("OleTrelisk", &TMusicplayForm::OleTrelisk),
                          Field("ComboBox1", &TMusicplayForm::ComboBox1), Field("cbListen", &TMusicplayForm::cbListen),
                          Field("cbStop", &TMusicplayForm::cbStop), Field("cbEnd", &TMusicplayForm::cbEnd),
                          Field("Label1", &TMusicplayForm::Label1)},
                         {Method("cbEndClick", &TMusicplayForm::Click), Method("cbListenClick", &TMusicplayForm::Click),
                          Method("cbStopClick", &TMusicplayForm::Click)}});
    }

    TOleContainer* OleSolvane = nullptr;
    TOleContainer* OleCanyon = nullptr;
    TOleContainer* OleTrelisk = nullptr;
    TComboBox* ComboBox1 = nullptr;
    TButton* cbListen = nullptr;
    TButton* cbStop = nullptr;
    TButton* cbEnd = nullptr;
    TLabel* Label1 = nullptr;

    void Click(TObject* /*Sender*/) {}
};

std::unique_ptr<StoredBlocks> blocks;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    StartOffscreenToolkit(argc, argv);
    OleInitialize(nullptr);
    blocks = std::make_unique<StoredBlocks>(MUSICPLAY_FORM, "Data");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t container = data[0] % blocks->Count();
    const std::string path = blocks->WriteWith(container, {data + 1, size - 1});
    std::unique_ptr<TMusicplayForm> form;
    try {
        form = std::make_unique<TMusicplayForm>(path);
    } catch (const EReadError& error) {
        FUZZ_CHECK(error.Message().starts_with("Error reading " + blocks->ObjectName(container) + ".Data: "));
        return 0;
    }
    FUZZ_CHECK(form->OleSolvane->HasObject() && form->OleCanyon->HasObject() && form->OleTrelisk->HasObject());
    return 0;
}
