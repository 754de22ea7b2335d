// The music-piece player driven through its real widgets. A recording object
// takes the place of the link class, so that the test sees every call that
// reaches an object (verb, parent window, rectangle, close option) and can make
// a verb or a close fail.

#include "Unit1.h"

#include "Application.h"
#include "LinkObject.h"
#include "LinkStream.h"
#include "MusicplayUser.h"
#include "OleExceptions.h"
#include "WidgetTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct ObjectLog {
    std::vector<std::string> calls;              // "OleCanyon DoVerb 0 ..." in call order
    std::map<std::string, HRESULT> results;      // "OleCanyon Close" -> the code to return
} objectLog;

// Stands for a link object: records each call under the name its container gave
// it and answers with the code the test chose (S_OK unless told otherwise).
class RecordingObject : public IOleObject {
public:
    explicit RecordingObject(std::string path) : path_(std::move(path)) {}
    ~RecordingObject() override { Record("Release"); }

    HRESULT SetHostNames(const std::string& containerApp, const std::string& containerObj) override
    {
        name_ = containerObj;
        Record("SetHostNames " + containerApp + " " + path_);
        return S_OK;
    }
    HRESULT DoVerb(int verb, const void* message, IOleClientSite* activeSite, int index, WindowHandle parent,
                   const Rect& r) override
    {
        return Record("DoVerb " + std::to_string(verb) + (message ? " message" : "") + (activeSite ? " site" : "") +
                      " " + std::to_string(index) + " window " + std::to_string(parent) + " " +
                      std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
                      std::to_string(r.bottom));
    }
    HRESULT Close(std::uint32_t saveOption) override { return Record("Close " + std::to_string(saveOption)); }
    HRESULT SetContainedObject(bool contained) override { return Record(contained ? "Contained" : "Free"); }
    HRESULT Advise(IAdviseSink*, std::uint32_t* connection) override
    {
        *connection = 7;
        return Record("Advise");
    }
    HRESULT Unadvise(std::uint32_t connection) override { return Record("Unadvise " + std::to_string(connection)); }

private:
    HRESULT Record(const std::string& call)
    {
        objectLog.calls.push_back(name_ + " " + call);
        const auto result = objectLog.results.find(name_ + " " + call.substr(0, call.find(' ')));
        return result == objectLog.results.end() ? S_OK : result->second;
    }

    std::string path_;
    std::string name_ = "?";
};

// Loads a recording object, reading the stored link to show which file it names.
HRESULT LoadRecordingObject(Storage& storage, IOleClientSite* site, std::unique_ptr<IOleObject>& object)
{
    if (site == nullptr)
        return E_INVALIDARG;
    const DirectoryEntry* stream = storage.Find(storage.Root(), u"\x01Ole");
    if (stream == nullptr)
        return STG_E_FILENOTFOUND;
    object = std::make_unique<RecordingObject>(ReadLinkStream(storage.ReadStream(*stream)).WindowsPath());
    return S_OK;
}

class MusicplayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OleInitialize(nullptr); }
    static void TearDownTestSuite() { OleUninitialize(); }

    void SetUp() override
    {
        objectLog = ObjectLog{};
        linkLoader = RegisterObjectClass(CLSID_StdOleLink, LoadRecordingObject);
        form = std::make_unique<TForm1>();
        form->Handle()->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Handle()));
        objectLog.calls.clear();
    }

    void TearDown() override
    {
        form.reset();
        RegisterObjectClass(CLSID_StdOleLink, linkLoader);
    }

    void SelectPiece(int index) { ::SelectPiece(*form, index); }
    QString Click(QWidget* button) { return ClickAndReadBox(button); }

    std::string Window() const { return std::to_string(form->Handle()->winId()); }

    std::unique_ptr<TForm1> form;
    ObjectLoader linkLoader;
};

using Calls = std::vector<std::string>;

TEST_F(MusicplayTest, ContainersLoadTheirLinksInOrderAndNameThemselves)
{
    form.reset();
    objectLog = ObjectLog{};
    form = std::make_unique<TForm1>();
    const std::string title = Application->Title();
    const Calls expected = {
        "OleSolvane SetHostNames " + title + " C:\\WINDOWS\\MEDIA\\Solvane's Fur Amarin.rmi",
        "OleSolvane Contained",
        "OleSolvane Advise",
        "OleCanyon SetHostNames " + title + " C:\\WINDOWS\\MEDIA\\Canyon.mid",
        "OleCanyon Contained",
        "OleCanyon Advise",
        "OleTrelisk SetHostNames " + title + " C:\\WINDOWS\\MEDIA\\Trelisk's Symphony No. 40.rmi",
        "OleTrelisk Contained",
        "OleTrelisk Advise",
    };
    EXPECT_EQ(objectLog.calls, expected);
}

TEST_F(MusicplayTest, PlayWithNoSelectionOrTypedTextDoesNothing)
{
    EXPECT_EQ(form->ComboBox1->Handle()->currentText(), QString());
    EXPECT_EQ(Click(form->cbListen->Handle()), QString());

    QTest::mouseClick(form->ComboBox1->Handle()->lineEdit(), Qt::LeftButton);
    TypeText(form->ComboBox1->Handle()->lineEdit(), QString::fromUtf8("Το φαράγγι Κάνυον"));
    EXPECT_EQ(form->ComboBox1->ItemIndex(), -1);
    EXPECT_EQ(Click(form->cbListen->Handle()), QString());

    // Typing over a chosen item leaves no item chosen, and Enter chooses none.
    SelectPiece(2);
    QTest::mouseClick(form->ComboBox1->Handle()->lineEdit(), Qt::LeftButton);
    QTest::keyClick(form->ComboBox1->Handle()->lineEdit(), Qt::Key_Backspace);
    TypeText(form->ComboBox1->Handle()->lineEdit(), QString::fromUtf8("κ"));
    QTest::keyClick(form->ComboBox1->Handle()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(form->ComboBox1->ItemIndex(), -1);
    EXPECT_EQ(Click(form->cbListen->Handle()), QString());

    EXPECT_EQ(objectLog.calls, Calls{});
}

TEST_F(MusicplayTest, EachSelectionActivatesItsContainerOnceWithVerbZeroTheWindowAndItsBounds)
{
    const struct {
        int index;
        std::string call;
    } cases[] = {
        {0, "OleSolvane DoVerb 0 site 0 window " + Window() + " 288,16,425,81"},
        {1, "OleCanyon DoVerb 0 site 0 window " + Window() + " 288,88,409,145"},
        {2, "OleTrelisk DoVerb 0 site 0 window " + Window() + " 288,152,441,209"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        objectLog.calls.clear();
        SelectPiece(c.index);
        const QString text = form->ComboBox1->Handle()->currentText();
        EXPECT_EQ(Click(form->cbListen->Handle()), QString());
        EXPECT_EQ(objectLog.calls, Calls{c.call});
        // Nothing in the window changes.
        EXPECT_EQ(form->ComboBox1->ItemIndex(), c.index);
        EXPECT_EQ(form->ComboBox1->Handle()->currentText(), text);
    }
}

TEST_F(MusicplayTest, PlayNeverClosesAndSendsTheVerbAgain)
{
    SelectPiece(1);
    Click(form->cbListen->Handle());
    Click(form->cbListen->Handle());
    SelectPiece(0);
    Click(form->cbListen->Handle());
    const Calls expected = {
        "OleCanyon DoVerb 0 site 0 window " + Window() + " 288,88,409,145",
        "OleCanyon DoVerb 0 site 0 window " + Window() + " 288,88,409,145",
        "OleSolvane DoVerb 0 site 0 window " + Window() + " 288,16,425,81",
    };
    EXPECT_EQ(objectLog.calls, expected);
}

TEST_F(MusicplayTest, StopClosesAllThreeInOrderAndShowsNothing)
{
    EXPECT_EQ(Click(form->cbStop->Handle()), QString());
    EXPECT_EQ(objectLog.calls, (Calls{"OleSolvane Close 0", "OleCanyon Close 0", "OleTrelisk Close 0"}));
}

TEST_F(MusicplayTest, AFailingCloseEndsStopAndTheNextStopTriesAllThree)
{
    const struct {
        const char* failing;
        Calls calls;
    } cases[] = {
        {"OleSolvane Close", {"OleSolvane Close 0"}},
        {"OleCanyon Close", {"OleSolvane Close 0", "OleCanyon Close 0"}},
        {"OleTrelisk Close", {"OleSolvane Close 0", "OleCanyon Close 0", "OleTrelisk Close 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        objectLog.calls.clear();
        objectLog.results = {{c.failing, E_FAIL}};
        EXPECT_EQ(Click(form->cbStop->Handle()), QString("Unspecified error."));
        EXPECT_EQ(objectLog.calls, c.calls);

        objectLog.calls.clear();
        objectLog.results.clear();
        EXPECT_EQ(Click(form->cbStop->Handle()), QString());
        EXPECT_EQ(objectLog.calls, (Calls{"OleSolvane Close 0", "OleCanyon Close 0", "OleTrelisk Close 0"}));
    }
}

TEST_F(MusicplayTest, AFailingVerbShowsTheCodesTextAndTheProgramGoesOn)
{
    const struct {
        HRESULT code;
        const char* text;
    } cases[] = {
        {HResultFromWin32(2), "The system cannot find the file specified."},
        {REGDB_E_CLASSNOTREG, "Class not registered."},
        {MakeHResult(0x8004ABCD), "OLE error 8004ABCD."},
    };
    for (const auto& c : cases) {
        objectLog.results = {{"OleTrelisk DoVerb", c.code}};
        SelectPiece(2);
        EXPECT_EQ(Click(form->cbListen->Handle()), QString(c.text));
    }
    objectLog.calls.clear();
    SelectPiece(0);
    EXPECT_EQ(Click(form->cbListen->Handle()), QString());
    EXPECT_EQ(Click(form->cbStop->Handle()), QString());
    EXPECT_EQ(objectLog.calls.size(), 4u);
    EXPECT_EQ(form->ComboBox1->ItemIndex(), 0);
}

const Calls discardInReverseOrder = {
    "OleTrelisk Unadvise 7", "OleTrelisk Close 1", "OleTrelisk Release",
    "OleCanyon Unadvise 7",  "OleCanyon Close 1",  "OleCanyon Release",
    "OleSolvane Unadvise 7", "OleSolvane Close 1", "OleSolvane Release",
};

TEST_F(MusicplayTest, EndClosesTheFormAndItsDestructionDiscardsTheObjectsInReverseWithoutReports)
{
    objectLog.results = {{"OleCanyon Close", E_FAIL}, {"OleSolvane Close", E_FAIL}};
    EXPECT_EQ(Click(form->cbEnd->Handle()), QString());
    EXPECT_FALSE(form->Handle()->isVisible());
    EXPECT_EQ(objectLog.calls, Calls{});
    const auto box = CaptureMessageBox([this] { form.reset(); });
    EXPECT_FALSE(box.has_value());
    EXPECT_EQ(objectLog.calls, discardInReverseOrder);
}

TEST_F(MusicplayTest, TheCloseBoxBehavesAsEnd)
{
    SelectPiece(1);
    Click(form->cbListen->Handle());
    objectLog.calls.clear();
    // The window system's close request, as the close box sends it.
    QCloseEvent closeRequest;
    QCoreApplication::sendEvent(form->Handle()->windowHandle(), &closeRequest);
    EXPECT_FALSE(form->Handle()->isVisible());
    form.reset();
    EXPECT_EQ(objectLog.calls, discardInReverseOrder);
}

TEST_F(MusicplayTest, VisibleControlsHoldTheirStoredProperties)
{
    EXPECT_EQ(form->Handle()->windowTitle(), QString::fromUtf8("Επιλογή μουσικού κομματιού"));
    EXPECT_EQ(form->Handle()->size(), QSize(455 - 8, 375 - 27));
    EXPECT_EQ(form->Label1->Handle()->text(), QString::fromUtf8("Μουσικά κομμάτια"));
    EXPECT_EQ(form->Label1->Handle()->geometry(), QRect(32, 96, 124, 16));
    EXPECT_TRUE(form->Label1->Handle()->font().bold());
    EXPECT_EQ(form->Label1->Handle()->font().pixelSize(), 13);
    EXPECT_EQ(form->Handle()->font().pixelSize(), 11);
    EXPECT_EQ(form->ComboBox1->Handle()->font().pixelSize(), 11);
    EXPECT_EQ(form->ComboBox1->Handle()->geometry(), QRect(32, 120, 217, 21));
    EXPECT_TRUE(form->ComboBox1->Handle()->isEditable());
    EXPECT_EQ(form->ComboBox1->Handle()->maxVisibleItems(), 8);
    const std::vector<std::string> items = {"Σολβάνε 'Για την Αμαρίν'", "Το φαράγγι Κάνυον",
                                            "Η 40η Συμφωνία του Τρέλισκ"};
    EXPECT_EQ(form->ComboBox1->Items(), items);
    EXPECT_EQ(form->ComboBox1->ItemIndex(), -1);

    const struct {
        QPushButton* button;
        const char* caption;
        QRect geometry;
    } buttons[] = {
        {form->cbListen->Handle(), "Play", QRect(24, 280, 81, 41)},
        {form->cbStop->Handle(), "Stop", QRect(136, 280, 75, 41)},
        {form->cbEnd->Handle(), "End", QRect(240, 280, 75, 41)},
    };
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button->text(), QString(b.caption));
        EXPECT_EQ(b.button->geometry(), b.geometry);
        EXPECT_TRUE(b.button->font().bold());
        EXPECT_EQ(b.button->font().pixelSize(), 19);
        EXPECT_FALSE(b.button->isDefault());
    }
    for (TOleContainer* container : {form->OleSolvane, form->OleCanyon, form->OleTrelisk}) {
        EXPECT_FALSE(container->Handle()->isVisible());
        EXPECT_EQ(container->Handle()->focusPolicy(), Qt::NoFocus);
        EXPECT_TRUE(container->HasObject());
    }
    EXPECT_EQ(form->OleCanyon->Handle()->geometry(), QRect(288, 88, 121, 57));
    EXPECT_EQ(form->OleTrelisk->Caption(), "OleTrelisk");

    // The tab order starts at the list and goes through the buttons.
    EXPECT_TRUE(form->ComboBox1->Handle()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(form->cbListen->Handle()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(form->cbStop->Handle()->hasFocus());
}

TEST_F(MusicplayTest, AScreenReaderReadsTheItems)
{
    QAccessibleInterface* combo = QAccessible::queryAccessibleInterface(form->ComboBox1->Handle());
    ASSERT_NE(combo, nullptr);
    QStringList read;
    for (int i = 0; i < combo->childCount(); ++i)
        if (QAccessibleInterface* child = combo->child(i))
            for (int k = 0; k < child->childCount(); ++k)
                read << child->child(k)->text(QAccessible::Name);
    EXPECT_TRUE(read.contains(QString::fromUtf8("Το φαράγγι Κάνυον"))) << read.join('|').toStdString();
}

// The items of the combo box's list that a screen reader reads as selected.
std::vector<int> SelectedForAScreenReader(QComboBox* box)
{
    std::vector<int> selected;
    QAccessibleInterface* combo = QAccessible::queryAccessibleInterface(box);
    for (int i = 0; i < combo->childCount(); ++i) {
        QAccessibleInterface* list = combo->child(i);
        if (list == nullptr || list->role() != QAccessible::List)
            continue;
        for (int k = 0; k < list->childCount(); ++k)
            if (list->child(k)->state().selected)
                selected.push_back(k);
    }
    return selected;
}

TEST_F(MusicplayTest, AScreenReaderHearsTheFieldsNameAndWhichPieceIsSelected)
{
    QLineEdit* field = form->ComboBox1->Handle()->lineEdit();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name),
              QString::fromUtf8("Μουσικά κομμάτια"));
    using Items = std::vector<int>;
    EXPECT_EQ(SelectedForAScreenReader(form->ComboBox1->Handle()), Items{});

    // The arrow keys on the closed box.
    QTest::keyClick(field, Qt::Key_Down);
    ASSERT_EQ(form->ComboBox1->ItemIndex(), 0);
    EXPECT_EQ(SelectedForAScreenReader(form->ComboBox1->Handle()), Items{0});
    QTest::keyClick(field, Qt::Key_Down);
    ASSERT_EQ(form->ComboBox1->ItemIndex(), 1);
    EXPECT_EQ(SelectedForAScreenReader(form->ComboBox1->Handle()), Items{1});

    // The wheel, turned one notch towards the user. Over the field the toolkit
    // hands it on to the combo box; a test's event is not handed on, so it goes
    // to the combo box itself.
    const QPointF centre = form->ComboBox1->Handle()->rect().center();
    QWheelEvent wheel(centre, form->ComboBox1->Handle()->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form->ComboBox1->Handle(), &wheel);
    ASSERT_EQ(form->ComboBox1->ItemIndex(), 2);
    EXPECT_EQ(SelectedForAScreenReader(form->ComboBox1->Handle()), Items{2});

    // Typing leaves no item selected; the open list selects one again.
    TypeText(field, "x");
    ASSERT_EQ(form->ComboBox1->ItemIndex(), -1);
    EXPECT_EQ(SelectedForAScreenReader(form->ComboBox1->Handle()), Items{});
    SelectPiece(1);
    EXPECT_EQ(SelectedForAScreenReader(form->ComboBox1->Handle()), Items{1});
}

// The list of the combo box as a screen reader finds it, and its items.
QAccessibleInterface* ListForAScreenReader(QComboBox* box)
{
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(box)->child(0);
    EXPECT_EQ(list->role(), QAccessible::List);
    return list;
}

// Whether every item of the closed list says that it is not showing, and has no
// place on the screen.
void ExpectItemsHidden(QComboBox* box)
{
    QAccessibleInterface* list = ListForAScreenReader(box);
    EXPECT_TRUE(list->state().invisible);
    ASSERT_EQ(list->childCount(), 3);
    for (int i = 0; i < list->childCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(list->child(i)->state().invisible);
        EXPECT_EQ(list->child(i)->rect(), QRect());
    }
}

// A screen reader names the combo box by its label whatever is picked, and
// hears the piece as its value; the field controls the box, once; the items of
// the closed list are not showing, and those of the open list are where they
// are seen.
TEST_F(MusicplayTest, AScreenReaderHearsTheLabelAndThePieceAsItsValue)
{
    QComboBox* box = form->ComboBox1->Handle();
    QAccessibleInterface* combo = QAccessible::queryAccessibleInterface(box);
    const QString label = QString::fromUtf8("Μουσικά κομμάτια");
    EXPECT_EQ(combo->text(QAccessible::Name), label);
    EXPECT_EQ(combo->text(QAccessible::Value), QString());
    std::vector<QObject*> controlled;
    for (const auto& [other, relation] :
         QAccessible::queryAccessibleInterface(box->lineEdit())->relations(QAccessible::Controlled))
        controlled.push_back(other->object());
    EXPECT_EQ(controlled, std::vector<QObject*>{box});
    ExpectItemsHidden(box);

    // Picked with the keys from the open list.
    SelectPiece(1);
    EXPECT_EQ(combo->text(QAccessible::Name), label);
    EXPECT_EQ(combo->text(QAccessible::Value), QString::fromUtf8("Το φαράγγι Κάνυον"));
    ExpectItemsHidden(box);

    // Tabbed to again: the focus is in the field, named by the label too.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_TRUE(box->hasFocus());
    QAccessibleInterface* focused = combo->focusChild();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->object(), box->lineEdit());
    EXPECT_EQ(focused->text(QAccessible::Name), label);
    EXPECT_EQ(combo->text(QAccessible::Name), label);

    // Picked with the mouse from the open list, whose items are showing where
    // they are drawn. (The list is opened with the keys: the toolkit takes a
    // click within a double-click's time of opening the list with the mouse for
    // the end of that opening click.)
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    QListView* view = static_cast<QListView*>(box->view());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    QAccessibleInterface* list = ListForAScreenReader(box);
    EXPECT_FALSE(list->state().invisible);
    const QRect listPlace(view->viewport()->mapToGlobal(QPoint()), view->viewport()->size());
    for (int i = 0; i < list->childCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(list->child(i)->state().invisible);
        EXPECT_TRUE(listPlace.contains(list->child(i)->rect())) << list->child(i)->rect().width();
        EXPECT_EQ(list->childAt(list->child(i)->rect().center().x(), list->child(i)->rect().center().y()),
                  list->child(i));
    }
    const QModelIndex third = view->model()->index(2, 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(third).center());
    ASSERT_TRUE(QTest::qWaitFor([view] { return !view->window()->isVisible(); }));
    ASSERT_EQ(form->ComboBox1->ItemIndex(), 2);
    EXPECT_EQ(combo->text(QAccessible::Name), label);
    EXPECT_EQ(combo->text(QAccessible::Value), QString::fromUtf8("Η 40η Συμφωνία του Τρέλισκ"));
    ExpectItemsHidden(box);
}

// An assistive tool that sets the field's text (dictation, a braille display's
// edit) selects the piece the field then shows, or none: "Play" plays what the
// box shows, whichever way the text came.
TEST_F(MusicplayTest, TextThatAnAssistiveToolSetsSelectsThePieceItShowsOrNone)
{
    QComboBox* box = form->ComboBox1->Handle();
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(box->lineEdit());
    ASSERT_NE(field->editableTextInterface(), nullptr);
    const auto replaceAll = [field](const QString& text) {
        field->editableTextInterface()->replaceText(0, field->textInterface()->characterCount(), text);
    };
    const QString canyon = QString::fromUtf8("Το φαράγγι Κάνυον");
    const QString trelisk = QString::fromUtf8("Η 40η Συμφωνία του Τρέλισκ");
    QAccessibleEditableTextInterface* editable = field->editableTextInterface();
    // Each case starts with the first piece chosen.
    const struct {
        const char* what;
        std::function<void()> edit;
        QString shown;
        int index;
        const char* played;  // the container whose verb "Play" sends, or none
    } cases[] = {
        {"another piece's name", [&] { replaceAll(canyon); }, canyon, 1, "OleCanyon"},
        {"the value set", [&] { field->setText(QAccessible::Value, trelisk); }, trelisk, 2, "OleTrelisk"},
        {"a text of no piece", [&] { replaceAll(QString::fromUtf8("Κάνυον")); }, QString::fromUtf8("Κάνυον"), -1,
         nullptr},
        {"inserted up to a piece's name",
         [&] {
             replaceAll(QString::fromUtf8("Κάνυον"));
             editable->insertText(0, QString::fromUtf8("Το φαράγγι "));
         },
         canyon, 1, "OleCanyon"},
        {"a piece's name cut",
         [&] {
             replaceAll(canyon);
             editable->deleteText(0, 3);
         },
         QString::fromUtf8("φαράγγι Κάνυον"), -1, nullptr},
        {"a piece's name in capitals", [&] { replaceAll(canyon.toUpper()); }, canyon.toUpper(), -1, nullptr},
        {"the empty text", [&] { replaceAll(QString()); }, QString(), -1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SelectPiece(0);
        objectLog.calls.clear();
        c.edit();
        EXPECT_EQ(box->lineEdit()->text(), c.shown);
        EXPECT_EQ(form->ComboBox1->ItemIndex(), c.index);
        EXPECT_EQ(SelectedForAScreenReader(box), c.index < 0 ? std::vector<int>{} : std::vector<int>{c.index});
        EXPECT_EQ(Click(form->cbListen->Handle()), QString());
        const Calls expected = c.played ? Calls{std::string(c.played) + " DoVerb 0 site 0 window " + Window() +
                                                " " + (c.index == 1 ? "288,88,409,145" : "288,152,441,209")}
                                        : Calls{};
        EXPECT_EQ(objectLog.calls, expected);
    }
}

// An assistive tool chooses a piece with the item's action, on the closed box
// or from the open list, which then closes; "Play" plays it.
TEST_F(MusicplayTest, AnAssistiveToolChoosesAPieceWithTheItemsAction)
{
    QComboBox* box = form->ComboBox1->Handle();
    QAccessibleInterface* list = ListForAScreenReader(box);
    for (const bool open : {false, true}) {
        for (int piece : {2, 0, 1}) {
            SCOPED_TRACE(std::to_string(piece) + (open ? " from the open list" : " on the closed box"));
            if (open) {
                QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
                ASSERT_TRUE(QTest::qWaitForWindowExposed(box->view()->window()));
            }
            QAccessibleActionInterface* item = list->child(piece)->actionInterface();
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
            item->doAction(QAccessibleActionInterface::pressAction());
            EXPECT_FALSE(box->view()->isVisible());
            EXPECT_EQ(form->ComboBox1->ItemIndex(), piece);
            EXPECT_EQ(box->lineEdit()->text(), list->child(piece)->text(QAccessible::Name));
            objectLog.calls.clear();
            Click(form->cbListen->Handle());
            ASSERT_EQ(objectLog.calls.size(), 1U);
            const char* containers[] = {"OleSolvane", "OleCanyon", "OleTrelisk"};
            EXPECT_TRUE(objectLog.calls[0].starts_with(std::string(containers[piece]) + " DoVerb 0"));
        }
    }
}

TEST_F(MusicplayTest, WithTheLinkObjectAndNoRegisteredPlayerPlayReportsClassNotRegistered)
{
    form.reset();
    RegisterObjectClass(CLSID_StdOleLink, &TLinkObject::Load);
    form = std::make_unique<TForm1>();
    form->Handle()->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Handle()));
    SelectPiece(1);
    EXPECT_EQ(Click(form->cbListen->Handle()), QString("Class not registered."));
    EXPECT_EQ(Click(form->cbStop->Handle()), QString());
}

} // namespace
