#include "FormParser.h"
#include "FormPrinter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A description in the printer's own layout prints back to the same text.
TEST(FormPrinter, PrintsADescriptionInItsOwnLayoutAsItWas)
{
    const std::string text = "object Form1: TForm1\n"
                             "  Left = -192\n"
                             "  Caption = 'It''s'#13#10'Αρχή'\n"
                             "  Font.Style = [fsBold, fsItalic]\n"
                             "  Items.Strings = (\n"
                             "    'one'\n"
                             "    (\n"
                             "      2\n"
                             "      clRed))\n"
                             "  Tag = ()\n"
                             "  Options = []\n"
                             "  Empty = {}\n"
                             "  object Image1: TImage\n"
                             "    Picture.Data = {\n"
                             "      000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F\n"
                             "      20}\n"
                             "  end\n"
                             "end\n";
    EXPECT_EQ(PrintFormTree(ParseFormDescription(text)), text);
}

struct RoundTrip {
    const char* name;
    std::string value; // as written in the description
};

void PrintTo(const RoundTrip& roundTrip, std::ostream* os)
{
    *os << roundTrip.value;
}

class FormPrinterRoundTrip : public testing::TestWithParam<RoundTrip> {};

// Whatever spelling the value had, the printed text reads to the same tree and
// prints to the same text again.
TEST_P(FormPrinterRoundTrip, ReadsBackToTheSameTree)
{
    const std::string text = "object A: TA\n  object B: TB\n    P = " + GetParam().value + "\n  end\nend\n";
    const FormObject tree = ParseFormDescription(text);
    const std::string printed = PrintFormTree(tree);
    const FormObject again = ParseFormDescription(printed);
    EXPECT_TRUE(SameFormTree(tree, again)) << printed;
    EXPECT_EQ(PrintFormTree(again), printed);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormPrinterRoundTrip,
    testing::Values(RoundTrip{"EmptyString", "''"}, RoundTrip{"DoubledQuote", "'It''s'"},
                    RoundTrip{"OnlyControlCharacters", "#13#10"}, RoundTrip{"ControlAtBothEnds", "#9'a'#127"},
                    RoundTrip{"QuoteAsCode", "'Σολβάνε '#39'Για'#39"}, RoundTrip{"JoinedPieces", "'a' +\n 'b'"},
                    RoundTrip{"SmallestInteger", "-9223372036854775808"}, RoundTrip{"PlusSign", "+5"},
                    RoundTrip{"EmptySet", "[]"}, RoundTrip{"NestedLists", "(((1) 'x') [a])"},
                    RoundTrip{"OddlySpacedBinary", "{ 0A 1\n B }"},
                    RoundTrip{"ExactlyOneLine", "{" + std::string(64, 'F') + "}"},
                    RoundTrip{"OneLineAndAByte", "{" + std::string(66, 'e') + "}"}),
    [](const testing::TestParamInfo<RoundTrip>& info) { return info.param.name; });

// Each change of a small tree is seen.
TEST(FormPrinter, SameFormTreeSeesEveryDifference)
{
    const FormObject base = ParseFormDescription("object A: TA\n"
                                                 "  P = (1 'x' [a])\n"
                                                 "  Q = {0102}\n"
                                                 "  object B: TB\n"
                                                 "  end\n"
                                                 "  object C: TC\n"
                                                 "  end\n"
                                                 "end\n");
    ASSERT_TRUE(SameFormTree(base, base));
    const std::vector<std::pair<const char*, std::function<void(FormObject&)>>> changes = {
        {"object name", [](FormObject& o) { o.name = "Z"; }},
        {"class name", [](FormObject& o) { o.className = "TZ"; }},
        {"property name", [](FormObject& o) { o.properties[1].name = "R"; }},
        {"list item", [](FormObject& o) { o.properties[0].value.items[0].integer = 2; }},
        {"string in a list", [](FormObject& o) { o.properties[0].value.items[1].text = "y"; }},
        {"set in a list", [](FormObject& o) { o.properties[0].value.items[2].names.push_back("b"); }},
        {"one more list item", [](FormObject& o) { o.properties[0].value.items.push_back({}); }},
        {"a byte", [](FormObject& o) { o.properties[1].value.bytes[1] = 3; }},
        {"kind", [](FormObject& o) { o.properties[1].value.kind = FormValue::Kind::String; }},
        {"child order", [](FormObject& o) { std::swap(o.children[0], o.children[1]); }},
        {"one child less", [](FormObject& o) { o.children.pop_back(); }},
        {"grandchild", [](FormObject& o) { o.children[0].children.push_back({}); }},
    };
    for (const auto& [what, change] : changes) {
        FormObject changed = base;
        change(changed);
        EXPECT_FALSE(SameFormTree(base, changed)) << what;
        EXPECT_FALSE(SameFormTree(changed, base)) << what;
    }
    FormObject moved = base;
    moved.position = {7, 7};
    moved.children[0].position = {9, 1};
    EXPECT_TRUE(SameFormTree(base, moved)) << "positions are not compared";
}

} // namespace
