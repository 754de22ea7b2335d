// The built form_tool as the build and the generators run it: each command on a
// small form, what it prints, the file it writes, and its errors (exit code 1,
// the message on stderr, nothing written).

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// The outermost Caption comes after a child's, and byte 2 of Box.Data is split
// over two lines ("0" "3").
const std::string form = "object Form1: TForm1\n"
                         "  object Box: TPanel\n"
                         "    Caption = 'inner'\n"
                         "    Data = {\n"
                         "      01020\n"
                         "      30405}\n"
                         "    Count = 3\n"
                         "  end\n"
                         "  Caption = 'It''s Ελληνικά'\n"
                         "  Empty = {}\n"
                         "end\n";

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    text.replace(text.find(from), from.size(), to);
    return text;
}

// A source with notes at the top and binary data kept in block.hex, beside it;
// what looks like a reference inside a string is text.
const std::string splicedSource = "// The data is in block.hex.\n"
                                  "// The build puts it in.\n"
                                  "object A: TA\n"
                                  "  Caption = 'It''s {@block.hex}'\n"
                                  "  object B: TB\n"
                                  "    Data = {@block.hex}\n"
                                  "  end\n"
                                  "  Data = {@block.hex}\n"
                                  "end\n";

// 33 bytes, 0 to 32: one full line of digits and one byte on the next.
std::string Counting()
{
    std::string digits;
    for (int i = 0; i <= 32; ++i)
        digits += QByteArray(1, char(i)).toHex().toUpper().toStdString();
    return digits;
}

struct Case {
    const char* name;
    std::vector<std::string> args; // FORM, OUT and HEX stand for files in a scratch folder
    std::string form;              // the text of FORM
    std::string hex;               // the text of HEX
    int exitCode;
    std::string out;               // stdout, or for exit code 1 the whole of stderr
    std::string written;           // OUT afterwards; empty: not written
};

const Case cases[] = {
    {"CaptionOfTheOutermostObject", {"caption", "FORM"}, form, "", 0, "It's Ελληνικά\n", ""},
    {"CaptionMissing", {"caption", "FORM"}, "object A: TA\n  object B: TB\n    Caption = 'b'\n  end\nend\n", "", 1,
     "form_tool caption: FORM: A has no Caption\n", ""},
    {"CaptionNotAString", {"caption", "FORM"}, "object A: TA\n  Caption = Title\nend\n", "", 1,
     "form_tool caption: FORM: the Caption of A is not a string\n", ""},
    {"MalformedForm", {"caption", "FORM"}, "object A: TA\n  Caption 'x'\nend\n", "", 1,
     "form_tool caption: FORM: Error reading form: line 2, column 11: '=' expected but string constant found\n", ""},
    {"NoFile", {"caption", "OUT"}, form, "", 1, "form_tool caption: cannot read OUT\n", ""},
    // A source is read as it is written: its notes, and its data files beside it.
    {"CaptionOfASource", {"caption", "FORM"}, splicedSource, "00", 0, "It's {@block.hex}\n", ""},
    {"CaptionOfASourceWithoutItsDataFile", {"caption", "FORM"}, "object A: TA\n  Data = {@missing.hex}\nend\n", "",
     1, "form_tool caption: FORM:2:10: no block file DIR/missing.hex\n", ""},

    {"BlockOfAChild", {"block", "FORM", "Box.Data"}, form, "", 0, "0102030405\n", ""},
    {"BlockInLines", {"block", "FORM", "Box.Data"}, Replaced(form, "01020\n      30405", Counting()), "", 0,
     Counting().substr(0, 64) + "\n" + Counting().substr(64) + "\n", ""},
    {"EmptyBlock", {"block", "FORM", "Form1.Empty"}, form, "", 0, "", ""},
    {"NotBinary", {"block", "FORM", "Box.Count"}, form, "", 1, "form_tool block: FORM: Box.Count is not binary data\n", ""},
    {"NoSuchObject", {"block", "FORM", "Bx.Data"}, form, "", 1, "form_tool block: FORM: no object Bx\n", ""},
    {"NoSuchProperty", {"block", "FORM", "Box.Dat"}, form, "", 1, "form_tool block: FORM: Box has no Dat\n", ""},
    {"NoProperty", {"block", "FORM", "Box"}, form, "", 1,
     "form_tool block: 'Box' names no property: OBJECT.PROPERTY expected\n", ""},
    {"BlockOfADataFile", {"block", "FORM", "B.Data"}, splicedSource, Counting(), 0,
     Counting().substr(0, 64) + "\n" + Counting().substr(64) + "\n", ""},

    {"PatchAcrossALineEnd", {"patch", "FORM", "OUT", "Box.Data", "1", "aBcD"}, form, "", 0, "",
     Replaced(form, "01020\n      30405", "01ABC\n      D0405")},
    {"PatchTheLastByte", {"patch", "FORM", "OUT", "Box.Data", "4", "58"}, form, "", 0, "",
     Replaced(form, "30405", "30458")},
    {"PatchPastTheEnd", {"patch", "FORM", "OUT", "Box.Data", "4", "5859"}, form, "", 1,
     "form_tool patch: FORM: Box.Data holds 5 bytes, so 2 from offset 4 do not fit\n", ""},
    {"PatchFarPastTheEnd", {"patch", "FORM", "OUT", "Box.Data", "18446744073709551615", "58"}, form, "", 1,
     "form_tool patch: FORM: Box.Data holds 5 bytes, so 1 from offset 18446744073709551615 do not fit\n", ""},
    {"PatchNoBytes", {"patch", "FORM", "OUT", "Box.Data", "0", ""}, form, "", 1,
     "form_tool patch: no bytes to write\n", ""},
    {"PatchOddDigits", {"patch", "FORM", "OUT", "Box.Data", "0", "585"}, form, "", 1,
     "form_tool patch: '585': an odd number of hexadecimal digits\n", ""},
    {"PatchNotHex", {"patch", "FORM", "OUT", "Box.Data", "0", "5G"}, form, "", 1,
     "form_tool patch: '5G': hexadecimal digits expected but 'G' found\n", ""},
    {"PatchNegativeOffset", {"patch", "FORM", "OUT", "Box.Data", "-1", "58"}, form, "", 1,
     "form_tool patch: '-1' is no byte offset\n", ""},
    {"PatchAValueKeptInADataFile", {"patch", "FORM", "OUT", "A.Data", "0", "58"}, splicedSource, "00", 1,
     "form_tool patch: FORM: A.Data is kept in HEX, not in the form\n", ""},
    {"PatchASourceBesideItsDataFiles", {"patch", "FORM", "OUT", "A.Data", "0", "58"},
     "// A note.\nobject A: TA\n  Data = {00}\n  Other = {@block.hex}\nend\n", "11", 0, "",
     "// A note.\nobject A: TA\n  Data = {58}\n  Other = {@block.hex}\nend\n"},

    {"SpliceCopiesAFormWithoutBlocks", {"splice", "FORM", "OUT"}, form, "", 0, "", form},
    {"SpliceLaysBlocksOutAtTheirIndent", {"splice", "FORM", "OUT"}, splicedSource, Counting(), 0, "",
     "object A: TA\n"
     "  Caption = 'It''s {@block.hex}'\n"
     "  object B: TB\n"
     "    Data = {\n      " + Counting().substr(0, 64) + "\n      " + Counting().substr(64) + "}\n"
     "  end\n"
     "  Data = {\n    " + Counting().substr(0, 64) + "\n    " + Counting().substr(64) + "}\n"
     "end\n"},
    {"SpliceAnEmptyBlock", {"splice", "FORM", "OUT"}, "object A: TA\n  Data = {@block.hex}\nend\n", "", 0, "",
     "object A: TA\n  Data = {}\nend\n"},
    {"SpliceNamesTheSourcesLine", {"splice", "FORM", "OUT"},
     "// A note.\nobject A: TA\n  Data = {@block.hex}\n  Caption 'x'\nend\n", "00", 1,
     "form_tool splice: FORM: Error reading form: line 4, column 11: '=' expected but string constant found\n", ""},
    // Lines end with LF, CR LF or a lone CR, in the source and in its data files alike.
    {"SpliceNamesTheSourcesLineAfterCrLineEnds", {"splice", "FORM", "OUT"},
     "// A note.\r// Another.\robject A: TA\r  Data = {@block.hex}\r  Caption 'x'\rend\r", "00", 1,
     "form_tool splice: FORM: Error reading form: line 5, column 11: '=' expected but string constant found\n", ""},
    {"SpliceNamesAReferencesLineAfterCrLineEnds", {"splice", "FORM", "OUT"},
     "object A: TA\r  Caption = 'x'\r  Data = {@missing.hex}\rend\r", "", 1,
     "form_tool splice: FORM:3:10: no block file DIR/missing.hex\n", ""},
    {"SpliceNamesAReferencesLineAfterCrLfLineEnds", {"splice", "FORM", "OUT"},
     "object A: TA\r\n  Caption = 'x'\r\n  Data = {@block.hex\r\nend\r\n", "", 1,
     "form_tool splice: FORM: Error reading form: line 3, column 21: '}' expected but end of line found\n", ""},
    {"SpliceNamesTheDataFilesPlace", {"splice", "FORM", "OUT"}, "object A: TA\n  Data = {@block.hex}\nend\n",
     "0011\r\n2233\r  44 5X66", 1, "form_tool splice: HEX:3:7: hexadecimal digits expected but 'X' found\n", ""},
    {"SpliceNamesTheDataFilesOddDigit", {"splice", "FORM", "OUT"}, "object A: TA\n  Data = {@block.hex}\nend\n",
     "0011\r22334\n", 1, "form_tool splice: HEX:2:5: an odd number of hexadecimal digits\n", ""},
    {"SpliceNoNotesBelowTheTop", {"splice", "FORM", "OUT"}, "object A: TA\n// A note.\nend\n", "", 1,
     "form_tool splice: FORM: Error reading form: line 2, column 1: 'end' expected but '/' found\n", ""},
    {"SpliceWithoutTheBlockFile", {"splice", "FORM", "OUT"}, "object A: TA\n  Data = {@missing.hex}\nend\n", "", 1,
     "form_tool splice: FORM:2:10: no block file DIR/missing.hex\n", ""},
    {"SpliceAnUnclosedReference", {"splice", "FORM", "OUT"}, "object A: TA\n  Data = {@block.hex\nend\n", "", 1,
     "form_tool splice: FORM: Error reading form: line 2, column 21: '}' expected but end of line found\n", ""},
    {"SpliceOnlyFilesBeside", {"splice", "FORM", "OUT"}, "object A: TA\n  Data = {@../block.hex}\nend\n", "", 1,
     "form_tool splice: FORM:2:10: '../block.hex' is no name of a file beside the form\n", ""},
    // A NUL would end the name the system is given, and name another file.
    {"SpliceRefusesANulInAName", {"splice", "FORM", "OUT"},
     std::string("object A: TA\n  Data = {@block.hex") + '\0' + ".old}\nend\n", "00", 1,
     "form_tool splice: FORM:2:10: 'block.hex\\x00.old' is no name of a file beside the form\n", ""},
    {"SpliceANameTooLongForTheSystem", {"splice", "FORM", "OUT"},
     "object A: TA\n  Data = {@" + std::string(5000, 'n') + "}\nend\n", "", 1,
     "form_tool splice: FORM:2:10: the block file DIR/" + std::string(5000, 'n') +
         " cannot be looked at: File name too long\n",
     ""},
    {"SpliceABlockThatIsNoHex", {"splice", "FORM", "OUT"}, "object A: TA\n  Data = {@block.hex}\nend\n", "0X", 1,
     "form_tool splice: HEX:1:2: hexadecimal digits expected but 'X' found\n", ""},

    {"TooFewArguments", {"patch", "FORM", "OUT", "Box.Data", "0"}, form, "", 1,
     "form_tool patch: FORM OUT OBJECT.PROPERTY OFFSET HEXBYTES expected\n", ""},
    {"UnknownCommand", {"print", "FORM"}, form, "", 1,
     "usage:\n  form_tool caption FORM\n  form_tool block FORM OBJECT.PROPERTY\n"
     "  form_tool patch FORM OUT OBJECT.PROPERTY OFFSET HEXBYTES\n"
     "  form_tool splice SOURCE OUT [DEPFILE]\n",
     ""},
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class FormTool : public testing::TestWithParam<Case> {};

std::string ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

void WriteFile(const QString& path, const std::string& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
}

TEST_P(FormTool, PrintsWritesOrFails)
{
    const Case& c = GetParam();
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString formPath = scratch.filePath("Form1.form");
    const QString outPath = scratch.filePath("out/Form1.form");
    const QString hexPath = scratch.filePath("block.hex");
    WriteFile(formPath, c.form);
    WriteFile(hexPath, c.hex);

    QStringList args;
    for (const std::string& arg : c.args)
        args << (arg == "FORM" ? formPath : arg == "OUT" ? outPath : arg == "HEX" ? hexPath : QString::fromStdString(arg));
    QProcess tool;
    tool.start(FORM_TOOL, args);
    ASSERT_TRUE(tool.waitForFinished(10000));
    const std::string out = tool.readAllStandardOutput().toStdString();
    // Messages name the scratch files as the test's placeholders.
    const std::string err = tool.readAllStandardError()
                                .replace(formPath.toUtf8(), "FORM")
                                .replace(outPath.toUtf8(), "OUT")
                                .replace(hexPath.toUtf8(), "HEX")
                                .replace(scratch.path().toUtf8(), "DIR")
                                .toStdString();

    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tool.exitCode(), c.exitCode) << err;
    if (c.exitCode == 0) {
        EXPECT_EQ(out, c.out);
        EXPECT_EQ(err, "");
    } else {
        EXPECT_EQ(out, "");
        EXPECT_EQ(err, c.out);
    }
    EXPECT_EQ(QFile::exists(outPath), !c.written.empty());
    EXPECT_EQ(ReadFile(outPath), c.written);
    EXPECT_EQ(ReadFile(formPath), c.form) << "FORM is only read";
}

INSTANTIATE_TEST_SUITE_P(Commands, FormTool, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// OUT may be FORM itself: the form is read whole before anything is written.
TEST(FormToolInPlace, PatchWritesTheFormItReads)
{
    QTemporaryDir scratch;
    const QString formPath = scratch.filePath("Form1.form");
    WriteFile(formPath, form);
    ASSERT_EQ(QProcess::execute(FORM_TOOL, {"patch", formPath, formPath, "Box.Data", "0", "FFFF"}), 0);
    EXPECT_EQ(ReadFile(formPath), Replaced(form, "01020\n      30405", "FFFF0\n      30405"));
}

// A data file must be a file of the form's own folder: a symbolic link there,
// which could lead anywhere, is refused, and nothing is written.
TEST(FormToolSplice, RefusesADataFileThatIsALink)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(QDir(scratch.path()).mkdir("form"));
    const QString formPath = scratch.filePath("form/Form1.form");
    const QString outPath = scratch.filePath("out.form");
    WriteFile(formPath, "object A: TA\n  Data = {@block.hex}\nend\n");
    WriteFile(scratch.filePath("elsewhere.hex"), "00");
    ASSERT_TRUE(QFile::link(scratch.filePath("elsewhere.hex"), scratch.filePath("form/block.hex")));

    QProcess tool;
    tool.start(FORM_TOOL, {"splice", formPath, outPath});
    ASSERT_TRUE(tool.waitForFinished(10000));
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_EQ(tool.readAllStandardError().replace(scratch.path().toUtf8(), "DIR").toStdString(),
              "form_tool splice: DIR/form/Form1.form:2:10: the block file DIR/form/block.hex is a symbolic link, "
              "not a file beside the form\n");
    EXPECT_FALSE(QFile::exists(outPath));
}

// With a depfile, the splice lists for the build exactly the files it read: the
// source and each data file once, however often it is named.
TEST(FormToolSplice, ListsTheFilesItReadInADepfile)
{
    QTemporaryDir scratch;
    const QString formPath = scratch.filePath("Form1.form");
    WriteFile(formPath, splicedSource);
    WriteFile(scratch.filePath("block.hex"), "00");
    WriteFile(scratch.filePath("unused.hex"), "00");
    ASSERT_TRUE(QDir(scratch.path()).mkdir("build"));
    QProcess tool;
    tool.setWorkingDirectory(scratch.filePath("build"));
    tool.start(FORM_TOOL, {"splice", formPath, scratch.filePath("out.form"), scratch.filePath("out.form.d")});
    ASSERT_TRUE(tool.waitForFinished(10000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    // Named relative to the working folder, where the build runs the splice.
    EXPECT_EQ(ReadFile(scratch.filePath("out.form.d")), "../out.form: ../Form1.form ../block.hex\n");
}

// Every form of the source tree, as it is written, with its notes and its data
// files, reads: its Caption is what the menu entry is named by.
TEST(FormToolOnTheSources, TellsTheCaptionOfEveryFormAsItIsWritten)
{
    QStringList forms;
    for (QDirIterator folders(SOURCE_DIR, QDir::Dirs | QDir::NoDotAndDotDot); folders.hasNext();)
        if (const QString form = folders.next() + "/Form1.form"; QFile::exists(form))
            forms << form;
    ASSERT_FALSE(forms.isEmpty()) << "no Form1.form in the folders of " << SOURCE_DIR;
    for (const QString& form : forms) {
        QProcess tool;
        tool.start(FORM_TOOL, {"caption", form});
        ASSERT_TRUE(tool.waitForFinished(10000));
        const std::string out = tool.readAllStandardOutput().toStdString();
        EXPECT_EQ(tool.exitCode(), 0) << form.toStdString() << ": " << tool.readAllStandardError().toStdString();
        EXPECT_TRUE(out.size() > 1 && out.find('\n') == out.size() - 1) << form.toStdString() << ": " << out;
    }
}

} // namespace
