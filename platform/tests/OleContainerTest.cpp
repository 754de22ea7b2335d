// The OLE container control: loading its Data, the errors of a bad one, and the
// error messages of failure codes.

#include "Exceptions.h"
#include "Form.h"
#include "LinkStream.h"
#include "OleContainer.h"
#include "OleExceptions.h"
#include "WidgetTestSupport.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(OleSysError, MessageIsTheSystemsTextTrimmedOrTheCodeInHex)
{
    const struct {
        HRESULT code;
        const char* message;
    } cases[] = {
        {E_FAIL, "Unspecified error"},
        {REGDB_E_CLASSNOTREG, "Class not registered"},
        {HResultFromWin32(2), "The system cannot find the file specified"},
        {MakeHResult(0x800300FB), "The file %1 is not a valid compound file"},
        {MakeHResult(0x80041234), "OLE error 80041234"},
        {MakeHResult(0x8000ABCD), "OLE error 8000ABCD"},
        {MakeHResult(0x0000000A), "OLE error 0000000A"},
    };
    for (const auto& c : cases) {
        const EOleSysError error(c.code);
        EXPECT_EQ(error.Message(), c.message);
        EXPECT_EQ(error.ErrorCode(), c.code);
        EXPECT_STREQ(error.ClassName(), "EOleSysError");
    }
    EXPECT_NO_THROW(OleCheck(S_FALSE));
}

TEST(OleSysError, SystemTextIsCutTo255CharactersAndTrimmed)
{
    const std::string long300(300, 'a');
    const struct {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        {"long", long300, std::string(255, 'a')},
        {"long, ending in stops after the cut", std::string(250, 'a') + std::string(20, '.'), std::string(250, 'a')},
        {"trailing blanks, stops and line breaks", "Text. \t.\r\n", "Text"},
        {"inner stops stay", "No. 40 failed.", "No. 40 failed"},
        {"Greek characters counted as one each", std::string(300, 'a').replace(0, 1, "λ"),
         std::string(255, 'a').replace(0, 1, "λ")},
        {"a character at the cut", std::string(254, 'a') + "λb", std::string(254, 'a') + "λ"},
        {"only stops and blanks", " . \r\n", "OLE error 80040001"},
        {"no text", "", "OLE error 80040001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OleSysErrorMessage(MakeHResult(0x80040001), c.text), c.message) << c.name;
    EXPECT_THROW(OleCheck(E_FAIL), EOleSysError);
}

// A stored object of the given class holding one stream, behind the container header.
Bytes ContainerData(const Guid& clsid, const Bytes& compoundFile = {})
{
    Bytes file = compoundFile.empty() ? WriteCompoundFile(clsid, {{u"\x01Ole", Bytes(40, 1)}}) : compoundFile;
    Bytes data{'B', 'D', 'O', 'C'};
    ByteWriter out(data);
    out.U32(1);
    out.U32(static_cast<std::uint32_t>(file.size()));
    out.Append(file);
    return data;
}

// Counts the objects a test class loads, and how they end.
struct Counts {
    int loaded = 0;
    int closedWithoutSaving = 0;
    int released = 0;
} counts;

class CountedObject : public IOleObject {
public:
    ~CountedObject() override { ++counts.released; }
    HRESULT SetHostNames(const std::string&, const std::string&) override { return S_OK; }
    HRESULT DoVerb(int, const void*, IOleClientSite*, int, WindowHandle, const Rect&) override { return S_OK; }
    HRESULT Close(std::uint32_t option) override
    {
        counts.closedWithoutSaving += option == OLECLOSE_NOSAVE;
        return S_OK;
    }
    HRESULT SetContainedObject(bool) override { return S_OK; }
    HRESULT Advise(IAdviseSink*, std::uint32_t* connection) override
    {
        *connection = 1;
        return S_OK;
    }
    HRESULT Unadvise(std::uint32_t) override { return S_OK; }
};

const Guid testClass = Guid::FromText("{6B1A3D2E-0000-4000-8000-00AA00BB00CC}");

class OleContainerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        OleInitialize(nullptr);
        RegisterObjectClass(testClass, [](Storage&, IOleClientSite*, std::unique_ptr<IOleObject>& object) {
            ++counts.loaded;
            object = std::make_unique<CountedObject>();
            return S_OK;
        });
    }
    static void TearDownTestSuite() { OleUninitialize(); }
    void SetUp() override { counts = Counts{}; }

    TForm form;
};

TEST_F(OleContainerTest, BadDataLeavesTheContainerEmptyWithItsError)
{
    Bytes cut = ContainerData(testClass);
    cut.resize(cut.size() - 100);
    Bytes damaged = ContainerData(testClass);
    damaged[12 + 0x30] = 0x40; // the directory beyond the end of the file
    const struct {
        const char* name;
        Bytes data;
        const char* className;
        const char* message;
    } cases[] = {
        {"other signature", Bytes{'X', 'D', 'O', 'C', 1, 0, 0, 0, 0, 0, 0, 0}, "EOleError", "Invalid stream format"},
        {"shorter than the header", Bytes{'B', 'D', 'O', 'C'}, "EOleError", "Invalid stream format"},
        {"empty", Bytes{}, "EOleError", "Invalid stream format"},
        {"shorter than its size", cut, "EReadError", "Stream read error"},
        {"no compound file", ContainerData(testClass, Bytes(1024, 7)), "EOleSysError",
         "The file %1 is not a valid compound file"},
        {"damaged compound file", damaged, "EOleSysError", "The compound file %1 is corrupt"},
        {"unknown class", ContainerData(Guid::FromText("{00000000-1111-2222-3333-444444444444}")), "EOleSysError",
         "Class not registered"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TOleContainer container(form.Handle());
        container.LoadFromData(ContainerData(testClass));
        ASSERT_TRUE(container.HasObject());
        try {
            container.LoadFromData(c.data);
            ADD_FAILURE() << "no error";
        } catch (const Exception& error) {
            EXPECT_STREQ(error.ClassName(), c.className);
            EXPECT_EQ(error.Message(), c.message);
        }
        EXPECT_FALSE(container.HasObject());
        for (const auto& use : {std::function<void()>([&] { container.DoVerb(TOleContainer::ovPrimary); }),
                                std::function<void()>([&] { container.Close(); })}) {
            try {
                use();
                ADD_FAILURE() << "no error";
            } catch (const EOleError& error) {
                EXPECT_EQ(error.Message(), "Operation not allowed on an empty OLE container");
            }
        }
    }
    // Each case's first object was discarded, closed without saving, when the bad
    // data came; nothing else was loaded.
    EXPECT_EQ(counts.loaded, 7);
    EXPECT_EQ(counts.closedWithoutSaving, 7);
    EXPECT_EQ(counts.released, 7);
}

TEST_F(OleContainerTest, FormReaderNamesTheContainerAndKeepsTheMessageWithoutALine)
{
    class TOleForm : public TForm {
    public:
        explicit TOleForm(const std::string& description)
        {
            ReadDescription({"TOleForm", description, {Field("OleSolvane", &TOleForm::OleSolvane)}, {}});
        }
        TOleContainer* OleSolvane = nullptr;
    };
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write("object OleForm: TOleForm\n"
               "  object OleSolvane: TOleContainer\n"
               "    Caption = 'OleSolvane'\n"
               "    Data = {58444F43010000000000000000}\n"
               "  end\n"
               "end\n");
    file.flush();
    try {
        TOleForm form(file.fileName().toStdString());
        ADD_FAILURE() << "no error";
    } catch (const EReadError& error) {
        EXPECT_EQ(error.Message(), "Error reading OleSolvane.Data: Invalid stream format");
    }
}

} // namespace
