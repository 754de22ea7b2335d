// The form-description parser on any bytes: it gives a tree or EReadError.
//
// Properties: a description that reads without error prints back to text that
// reads to the same tree, and printing that tree gives the same text again.
// An error names its line and column.

#include "FormParser.h"

#include "FormPrinter.h"
#include "FuzzCheck.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FormObject tree;
    try {
        tree = ParseFormDescription(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const EReadError& error) {
        FUZZ_CHECK(error.Message().rfind("Error reading form: line ", 0) == 0);
        return 0;
    }

    const std::string printed = PrintFormTree(tree);
    const FormObject again = ParseFormDescription(printed);
    FUZZ_CHECK(SameFormTree(tree, again));
    FUZZ_CHECK(PrintFormTree(again) == printed);
    return 0;
}
