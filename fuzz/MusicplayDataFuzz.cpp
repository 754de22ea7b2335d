// The music-piece player's real form description with any bytes as the Data of
// one of its three containers (the first byte of the input chooses which). The
// form is read once; each input is read into that container's object alone, in
// a container made afresh beside it, as the form reader reads it.
//
// Property: the container holds its object, or reading stops with an EReadError
// or another of the platform's errors, which the form reader turns into "Error
// reading <container>.Data: ...", start-up into its report and the exit code 1.
// Nothing else escapes, nothing crashes or leaks.

#include "Button.h"
#include "ComboBox.h"
#include "Exceptions.h"
#include "FuzzCheck.h"
#include "Label.h"
#include "OleContainer.h"
#include "OleLoad.h"
#include "StoredBlocks.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<StoredBlocks> blocks;
std::unique_ptr<TStoredForm> form;
std::vector<QWidget*> parents; // of each container in the form read once

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    StartOffscreenToolkit(argc, argv);
    OleInitialize(nullptr);
    blocks = std::make_unique<StoredBlocks>(
        MUSICPLAY_FORM, "Data",
        std::vector{ClassOf<TOleContainer>(), ClassOf<TComboBox>(), ClassOf<TButton>(), ClassOf<TLabel>()});
    form = std::make_unique<TStoredForm>(*blocks, blocks->WriteAsStored());
    // The controls are found by their widgets' names.
    for (std::size_t container = 0; container < blocks->Count(); ++container) {
        const QString name = QString::fromStdString(blocks->ObjectName(container));
        parents.push_back(form->Handle()->findChild<QWidget*>(name)->parentWidget());
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t container = data[0] % blocks->Count();
    std::unique_ptr<TComponent> control;
    try {
        control = blocks->ReadWith(container, {data + 1, size - 1}, *parents[container]);
    } catch (const Exception& error) {
        FUZZ_CHECK(!error.Message().empty());
        return 0;
    }
    const auto* holder = dynamic_cast<TOleContainer*>(control.get());
    FUZZ_CHECK(holder != nullptr && holder->HasObject());
    control->FormDestroying();
    return 0;
}
