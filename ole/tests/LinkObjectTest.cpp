// The link object: its stream read field by field, loading through OleLoad, and
// its verbs reaching the player. The tests of link objects register a player of
// their own that records what reaches it.

#include "CoInitialize.h"
#include "LinkObject.h"
#include "OleLoad.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

struct PlayerLog {
    int created = 0;
    std::vector<std::string> calls;
    HRESULT playResult = S_OK;
    HRESULT stopResult = S_OK;
    ILinkPlayer::EndHandler ended;  // the last player's
} playerLog;

class RecordingPlayer : public ILinkPlayer {
public:
    HRESULT Play(const std::string& windowsPath) override
    {
        playerLog.calls.push_back("Play " + windowsPath);
        return playerLog.playResult;
    }
    HRESULT Stop() override
    {
        playerLog.calls.push_back("Stop");
        return playerLog.stopResult;
    }
    void WhenEnded(EndHandler ended) override { playerLog.ended = std::move(ended); }
};

// Notes the reasons it is told of.
class ClosingSink : public IAdviseSink {
public:
    void OnViewChange() override {}
    void OnDataChange() override {}
    void OnClose(HRESULT reason) override { reasons.push_back(reason); }
    std::vector<HRESULT> reasons;
};

std::unique_ptr<ILinkPlayer> CreateRecordingPlayer()
{
    ++playerLog.created;
    return std::make_unique<RecordingPlayer>();
}

LinkStream CanyonLink()
{
    LinkStream link;
    link.absoluteSource.ansiPath = "C:\\WINDOWS\\MEDIA\\CANYON.MID";
    link.absoluteSource.extents = {UnicodePathExtent("C:\\WINDOWS\\MEDIA\\Canyon.mid"),
                                   {MonikerExtentShellLink, Bytes(282, 0x5A)}};
    link.linkSourceClass = Guid::FromText("{00022603-0000-0000-C000-000000000046}");
    link.localUpdateTime = 0x01C4380A12345678;
    link.localCheckUpdateTime = 0x01C4380A12345678;
    link.remoteUpdateTime = 0x01C4000000000001;
    return link;
}

TEST(LinkStream, WritesTheFieldsInOrderAndReadsThemBack)
{
    const Bytes bytes = WriteLinkStream(CanyonLink());
    ASSERT_EQ(bytes.size(), 506u);
    EXPECT_EQ(LittleEndian(&bytes[0], 4), 0x02000001u);
    EXPECT_EQ(LittleEndian(&bytes[24], 4), 430u);              // absolute moniker size
    EXPECT_EQ(LittleEndian(&bytes[28 + 16 + 2], 4), 28u);      // ANSI path length, NUL included
    EXPECT_EQ(LittleEndian(&bytes[28 + 16 + 2 + 4 + 28], 2), 0xFFFFu);
    EXPECT_EQ(LittleEndian(&bytes[28 + 16 + 2 + 4 + 28 + 2 + 2 + 16 + 4], 4), 348u); // extent bytes

    const LinkStream link = ReadLinkStream(bytes);
    EXPECT_EQ(link.flags, 1u);
    EXPECT_EQ(link.updateOption, 1u);
    EXPECT_EQ(link.absoluteSource.ansiPath, "C:\\WINDOWS\\MEDIA\\CANYON.MID");
    ASSERT_EQ(link.absoluteSource.extents.size(), 2u);
    EXPECT_EQ(link.absoluteSource.extents[1].key, MonikerExtentShellLink);
    EXPECT_EQ(link.absoluteSource.extents[1].data, Bytes(282, 0x5A));
    EXPECT_EQ(link.linkSourceClass, CanyonLink().linkSourceClass);
    EXPECT_EQ(link.localUpdateTime, 0x01C4380A12345678u);
    EXPECT_EQ(link.remoteUpdateTime, 0x01C4000000000001u);
    EXPECT_EQ(link.WindowsPath(), "C:\\WINDOWS\\MEDIA\\Canyon.mid");
}

TEST(LinkStream, WindowsPathIsTheFirstExtentsLongPathElseTheAnsiPath)
{
    LinkStream link = CanyonLink();
    link.absoluteSource.extents[0] = UnicodePathExtent("C:\\Μουσική\\Trelisk's Symphony No. 40.rmi");
    EXPECT_EQ(ReadLinkStream(WriteLinkStream(link)).WindowsPath(), "C:\\Μουσική\\Trelisk's Symphony No. 40.rmi");

    link.absoluteSource.extents.clear();
    EXPECT_EQ(ReadLinkStream(WriteLinkStream(link)).WindowsPath(), "C:\\WINDOWS\\MEDIA\\CANYON.MID");

    link.absoluteSource.extents = {{MonikerExtentShellLink, Bytes(10, 1)}};
    EXPECT_EQ(ReadLinkStream(WriteLinkStream(link)).WindowsPath(), "C:\\WINDOWS\\MEDIA\\CANYON.MID");
}

TEST(LinkStream, EveryTruncationAndBadFieldIsCorrupted)
{
    const Bytes good = WriteLinkStream(CanyonLink());
    for (std::size_t length = 0; length < good.size(); ++length) {
        const Bytes cut(good.begin(), good.begin() + length);
        EXPECT_THROW(ReadLinkStream(cut), ELinkStreamCorrupted) << length << " bytes";
    }
    struct Change {
        const char* name;
        std::size_t offset;
        std::uint8_t value;
    };
    const Change changes[] = {
        {"version", 3, 0x03},
        {"not linked", 4, 0},
        {"reserved moniker without room", 16, 0xFF},
        {"moniker size beyond the stream", 25, 0x7F},
        {"moniker class", 28, 0x04},
        {"ANSI path length beyond the moniker", 28 + 16 + 2 + 1, 0x10},
        {"server marker", 28 + 16 + 2 + 4 + 28, 0xFE},
        {"version marker", 28 + 16 + 2 + 4 + 28 + 2, 0xAE},
        {"extent count one more", 28 + 16 + 2 + 4 + 28 + 4 + 16, 3},
        {"extent bytes one less", 28 + 16 + 2 + 4 + 28 + 4 + 16 + 4, 347 & 0xFF},
        {"first extent longer", 28 + 16 + 2 + 4 + 28 + 4 + 16 + 8, 200},
        {"class indicator", 28 + 426, 0},
        {"display name length", 28 + 426 + 20, 0x40},
    };
    for (const Change& change : changes) {
        Bytes bad = good;
        bad[change.offset] = change.value;
        EXPECT_THROW(ReadLinkStream(bad), ELinkStreamCorrupted) << change.name;
    }
    Bytes longer = good;
    longer.push_back(0);
    EXPECT_THROW(ReadLinkStream(longer), ELinkStreamCorrupted);
}

class LinkObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OleInitialize(nullptr);
        playerLog = PlayerLog{};
        EXPECT_FALSE(RegisterLinkPlayer(&CreateRecordingPlayer)) << "a player registered before the test";
    }
    void TearDown() override
    {
        RegisterLinkPlayer(nullptr);
        OleUninitialize();
    }

    static std::unique_ptr<Storage> Open(const Bytes& file)
    {
        std::unique_ptr<Storage> storage;
        EXPECT_EQ(StgOpenStorageOnMemory(file, storage), S_OK);
        return storage;
    }

    static Bytes LinkFile(const Bytes& linkStream, const Guid& clsid = CLSID_StdOleLink)
    {
        return WriteCompoundFile(clsid, {{u"\x01Ole", linkStream}, {u"\x02OlePres000", Bytes(100, 0)}});
    }

    std::unique_ptr<IOleObject> Load(const Bytes& file, HRESULT expected = S_OK)
    {
        storage = Open(file);
        std::unique_ptr<IOleObject> object;
        EXPECT_EQ(OleLoad(*storage, nullptr, object), expected);
        EXPECT_EQ(object != nullptr, expected == S_OK);
        return object;
    }

    std::unique_ptr<Storage> storage;
    IOleClientSite site;
    const Rect rect{288, 88, 409, 145};
};

TEST_F(LinkObjectTest, LoadingReadsTheLinkAndStartsNoPlayer)
{
    const auto object = Load(LinkFile(WriteLinkStream(CanyonLink())));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(dynamic_cast<TLinkObject&>(*object).Link().WindowsPath(), "C:\\WINDOWS\\MEDIA\\Canyon.mid");
    EXPECT_EQ(object->SetHostNames("Musicplay", "OleCanyon"), S_OK);
    EXPECT_EQ(OleSetContainedObject(*object, true), S_OK);
    EXPECT_EQ(playerLog.created, 0);
}

TEST_F(LinkObjectTest, PrimaryVerbPlaysTheLongPathEachTimeAndCloseStops)
{
    const auto object = Load(LinkFile(WriteLinkStream(CanyonLink())));
    EXPECT_EQ(object->Close(OLECLOSE_SAVEIFDIRTY), S_OK); // not running: nothing to stop
    EXPECT_EQ(playerLog.created, 0);
    EXPECT_EQ(object->DoVerb(OLEIVERB_PRIMARY, nullptr, &site, 0, 1, rect), S_OK);
    EXPECT_EQ(object->DoVerb(OLEIVERB_PRIMARY, nullptr, &site, 0, 1, rect), S_OK);
    EXPECT_EQ(object->Close(OLECLOSE_SAVEIFDIRTY), S_OK);
    EXPECT_EQ(object->DoVerb(OLEIVERB_PRIMARY, nullptr, &site, 0, 1, rect), S_OK);
    EXPECT_EQ(playerLog.created, 1);
    const std::vector<std::string> expected = {"Play C:\\WINDOWS\\MEDIA\\Canyon.mid",
                                               "Play C:\\WINDOWS\\MEDIA\\Canyon.mid", "Stop",
                                               "Play C:\\WINDOWS\\MEDIA\\Canyon.mid"};
    EXPECT_EQ(playerLog.calls, expected);
}

TEST_F(LinkObjectTest, PlayerFailuresComeBackAsTheirCodes)
{
    const auto object = Load(LinkFile(WriteLinkStream(CanyonLink())));
    playerLog.playResult = HResultFromWin32(2);
    EXPECT_EQ(object->DoVerb(OLEIVERB_PRIMARY, nullptr, &site, 0, 1, rect), HResultFromWin32(2));
    playerLog.stopResult = E_FAIL;
    EXPECT_EQ(object->Close(OLECLOSE_NOSAVE), E_FAIL);
    EXPECT_EQ(object->DoVerb(-1, nullptr, &site, 0, 1, rect), E_NOTIMPL);
    playerLog.playResult = S_OK;
    EXPECT_EQ(object->DoVerb(3, nullptr, &site, 0, 1, rect), OLEOBJ_S_INVALIDVERB);
    EXPECT_EQ(playerLog.calls.size(), 3u);
}

TEST_F(LinkObjectTest, APlayingThatEndsByItselfTellsTheAdvisedSinkWhy)
{
    const auto object = Load(LinkFile(WriteLinkStream(CanyonLink())));
    ClosingSink sink;
    std::uint32_t connection = 0;
    ASSERT_EQ(object->Advise(&sink, &connection), S_OK);
    ASSERT_EQ(object->DoVerb(OLEIVERB_PRIMARY, nullptr, &site, 0, 1, rect), S_OK);
    ASSERT_TRUE(playerLog.ended);
    playerLog.ended(MIDI_E_OUTPUTFAILED);
    playerLog.ended(S_OK);
    EXPECT_EQ(sink.reasons, (std::vector<HRESULT>{MIDI_E_OUTPUTFAILED, S_OK}));

    // Once the subscription has ended, nobody is told.
    EXPECT_EQ(object->Unadvise(connection), S_OK);
    playerLog.ended(MIDI_E_PLAYERENDED);
    EXPECT_EQ(sink.reasons.size(), 2u);
    EXPECT_EQ(object->Unadvise(connection), E_INVALIDARG);
}

TEST_F(LinkObjectTest, WithNoPlayerRegisteredThePrimaryVerbFailsUntilOneIs)
{
    const auto object = Load(LinkFile(WriteLinkStream(CanyonLink())));
    const LinkPlayerFactory recording = RegisterLinkPlayer(nullptr);
    EXPECT_EQ(object->DoVerb(OLEIVERB_PRIMARY, nullptr, &site, 0, 1, rect), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object->Close(OLECLOSE_NOSAVE), S_OK);

    RegisterLinkPlayer(recording);
    EXPECT_EQ(object->DoVerb(OLEIVERB_PRIMARY, nullptr, &site, 0, 1, rect), S_OK);
    EXPECT_EQ(playerLog.created, 1);
    const std::vector<std::string> expected = {"Play C:\\WINDOWS\\MEDIA\\Canyon.mid"};
    EXPECT_EQ(playerLog.calls, expected);
}

TEST_F(LinkObjectTest, LoadFailuresGiveTheirCodes)
{
    Bytes truncatedLink = WriteLinkStream(CanyonLink());
    truncatedLink.resize(100);
    Load(LinkFile(truncatedLink), STG_E_DOCFILECORRUPT);
    Load(LinkFile(WriteLinkStream(CanyonLink()), Guid::FromText("{12345678-0000-0000-C000-000000000046}")),
         REGDB_E_CLASSNOTREG);
    Load(WriteCompoundFile(CLSID_StdOleLink, {{u"\x02OlePres000", Bytes(10, 0)}}), STG_E_FILENOTFOUND);

    std::unique_ptr<Storage> none;
    EXPECT_EQ(StgOpenStorageOnMemory(Bytes(1024, 0), none), STG_E_INVALIDHEADER);
    Bytes cut = LinkFile(WriteLinkStream(CanyonLink()));
    cut.resize(700);
    EXPECT_EQ(StgOpenStorageOnMemory(cut, none), STG_E_DOCFILECORRUPT);
    EXPECT_EQ(none, nullptr);

    OleUninitialize();
    Load(LinkFile(WriteLinkStream(CanyonLink())), CO_E_NOTINITIALIZED);
    OleInitialize(nullptr);
}

TEST_F(LinkObjectTest, ARegisteredClassTakesThePlaceOfTheLink)
{
    int loads = 0;
    ObjectLoader previous = RegisterObjectClass(CLSID_StdOleLink, [&](Storage&, IOleClientSite* site, auto& object) {
        ++loads;
        EXPECT_EQ(site, &this->site);
        object.reset();
        return E_FAIL;
    });
    storage = Open(LinkFile(WriteLinkStream(CanyonLink())));
    std::unique_ptr<IOleObject> object;
    EXPECT_EQ(OleLoad(*storage, &site, object), E_FAIL);
    EXPECT_EQ(loads, 1);
    RegisterObjectClass(CLSID_StdOleLink, previous);
    EXPECT_EQ(OleLoad(*storage, &site, object), S_OK);
    EXPECT_EQ(loads, 1);
}

} // namespace

TEST(ComInitialization, CountsOnEachThreadAndOleCountsOneMore)
{
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    std::thread([] {
        EXPECT_EQ(ComInitializations(), 0);
        EXPECT_EQ(CoInitialize(nullptr), S_OK);
        CoUninitialize();
    }).join();
    EXPECT_EQ(ComInitializations(), 2);

    EXPECT_EQ(OleInitialize(nullptr), S_OK);
    EXPECT_EQ(ComInitializations(), 3);
    OleUninitialize();
    OleUninitialize(); // one more than was initialised: undoes nothing
    EXPECT_EQ(OleInitializations(), 0);
    EXPECT_EQ(ComInitializations(), 2);

    for (int i = 0; i < 3; ++i)
        CoUninitialize();
    EXPECT_EQ(ComInitializations(), 0);
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    CoUninitialize();
}
