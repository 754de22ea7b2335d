// The music-piece player's real form description with any bytes as the Data of
// one of its three containers (the first byte of the input chooses which).
//
// Property: the form reads, every container holding its object, or reading stops
// with EReadError "Error reading <container>.Data: ...", which start-up turns into
// its report and the exit code 1. Nothing else escapes, nothing crashes or leaks.

#include "Button.h"
#include "ComboBox.h"
#include "Exceptions.h"
#include "FuzzCheck.h"
#include "Label.h"
#include "OleContainer.h"
#include "OleLoad.h"
#include "StoredBlocks.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

std::unique_ptr<StoredBlocks> blocks;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    StartOffscreenToolkit(argc, argv);
    OleInitialize(nullptr);
    blocks = std::make_unique<StoredBlocks>(
        MUSICPLAY_FORM, "Data",
        std::vector{ClassOf<TOleContainer>(), ClassOf<TComboBox>(), ClassOf<TButton>(), ClassOf<TLabel>()});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t container = data[0] % blocks->Count();
    const std::string path = blocks->WriteWith(container, {data + 1, size - 1});
    std::unique_ptr<TStoredForm> form;
    try {
        form = std::make_unique<TStoredForm>(*blocks, path);
    } catch (const EReadError& error) {
        FUZZ_CHECK(error.Message().starts_with("Error reading " + blocks->ObjectName(container) + ".Data: "));
        return 0;
    }
    // The controls are found by their widgets' names.
    for (const char* name : {"OleSolvane", "OleCanyon", "OleTrelisk"}) {
        const auto* holder = dynamic_cast<TOleContainer*>(FindControl(form->Handle()->findChild<QWidget*>(name)));
        FUZZ_CHECK(holder != nullptr && holder->HasObject());
    }
    return 0;
}
