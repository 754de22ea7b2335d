// The projectile demonstration driven through its real widgets: speeds and
// angles typed into the boxes, clicks on "Εκτέλεση", the range read from the
// yellow box, error boxes read and closed, and the rings read from the screen.

#include "Unit1.h"

#include "Application.h"
#include "Control.h"
#include "FloatText.h"
#include "WidgetTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QImage>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

QString WithPoint(const char* text)
{
    return QString::fromUtf8(text).replace(',', '.');
}

class ProjectileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseRegionalSettings("el_GR.UTF-8");
        form = std::make_unique<TForm1>();
        form->Handle()->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Handle()));
    }

    // Replaces the text of a box with keys: select all, delete, type.
    static void Enter(QLineEdit* box, const QString& text)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        TypeText(box, text);
    }

    // Types both values and clicks "Εκτέλεση"; returns the error box it opened, if any.
    std::optional<ShownBox> Run(const QString& speed, const QString& angle)
    {
        Enter(form->TxtSpeed->Handle(), speed);
        Enter(form->TxtAngle->Handle(), angle);
        return CaptureMessageBox([this] { QTest::mouseClick(form->CmdStart->Handle(), Qt::LeftButton); });
    }

    QString Range() const { return form->TxtVel->Handle()->text(); }

    std::vector<TImage*> Images() const
    {
        return {form->Image1, form->Image2, form->Image3, form->Image4,  form->Image5,  form->Image6,
                form->Image7, form->Image8, form->Image9, form->Image10, form->Image11, form->Image12};
    }

    // How many of the twelve pictures are shown.
    int ShownImages() const
    {
        int shown = 0;
        for (const TImage* image : Images())
            shown += image->Visible() ? 1 : 0;
        return shown;
    }

    std::unique_ptr<TForm1> form;
};

// The ring: its black pixels by row, as (first row, last row, runs of columns).
std::set<std::pair<int, int>> RingPixels()
{
    struct Rows {
        int first, last;
        std::vector<std::pair<int, int>> columns;
    };
    const Rows rows[] = {
        {4, 4, {{12, 19}}},
        {5, 5, {{10, 21}}},
        {6, 6, {{8, 11}, {20, 23}}},
        {7, 7, {{7, 9}, {22, 24}}},
        {8, 9, {{6, 7}, {15, 16}, {24, 25}}},
        {10, 11, {{5, 6}, {13, 16}, {25, 26}}},
        {12, 19, {{4, 5}, {15, 16}, {26, 27}}},
        {20, 21, {{5, 6}, {15, 16}, {25, 26}}},
        {22, 23, {{6, 7}, {13, 18}, {24, 25}}},
        {24, 24, {{7, 9}, {22, 24}}},
        {25, 25, {{8, 11}, {20, 23}}},
        {26, 26, {{10, 21}}},
        {27, 27, {{12, 19}}},
    };
    std::set<std::pair<int, int>> pixels; // (column, row)
    for (const Rows& r : rows)
        for (int row = r.first; row <= r.last; ++row)
            for (const auto& [first, last] : r.columns)
                for (int column = first; column <= last; ++column)
                    pixels.insert({column, row});
    return pixels;
}

struct WorkedExample {
    const char* speed; // as typed, with ',' for the decimal separator
    const char* angle;
    const char* range; // as shown, with ',' for the decimal separator
};

const WorkedExample workedExamples[] = {
    {"10", "45", "10,1936799184506"},
    {"20", "30", "35,3119430697019"},
    {"20", "60", "35,3119430697019"},
    {"25", "30", "55,1749110464092"},
    {"100", "45", "1019,36799184506"},
    {"50", "15", "127,420998980632"},
    {"30", "75", "45,8715596330275"},
    {"12,5", "40", "15,6856484615859"},
    {"10", "-45", "-10,1936799184506"},
    {"-10", "45", "10,1936799184506"},
    {"0", "45", "0"},
    {"10", "0", "0"},
    {"1E200", "45", "1,01936799184506E399"},
    {"10", "135", "-10,1936799184506"},
    {"10", "405", "10,1936799184506"},
    {" 10 ", "45,0e0", "10,1936799184506"},
    // From 2^63 radians on, cosine and sine are 0; just below, they are not.
    {"10", "5,2847E20", "0"},
    {"10", "-5,2847E20", "0"},
    {"1E300", "1E300", "0"},
};

TEST_F(ProjectileTest, WorkedExamplesWithEitherDecimalSeparator)
{
    for (const bool comma : {true, false}) {
        UseRegionalSettings(comma ? "el_GR.UTF-8" : "en_US.UTF-8");
        for (const WorkedExample& example : workedExamples) {
            const QString speed = comma ? QString::fromUtf8(example.speed) : WithPoint(example.speed);
            const QString angle = comma ? QString::fromUtf8(example.angle) : WithPoint(example.angle);
            SCOPED_TRACE((speed + " at " + angle).toStdString());
            EXPECT_FALSE(Run(speed, angle).has_value());
            EXPECT_EQ(Range(), comma ? QString::fromUtf8(example.range) : WithPoint(example.range));
            EXPECT_EQ(ShownImages(), 12);
        }
    }
}

// A speed copied with its line end, from a spreadsheet cell or a terminal line,
// pasted or dragged into the box: the box keeps the first line only, which is
// what it shows.
TEST_F(ProjectileTest, APastedOrDroppedSpeedKeepsItsFirstLine)
{
    for (const bool dropped : {false, true}) {
        for (const QString pasted : {"10\r\n", "10\n", "10\r", "10\n45"}) {
            SCOPED_TRACE((dropped ? "dropped " : "pasted ") + pasted.toStdString());
            Enter(form->TxtSpeed->Handle(), "");
            if (dropped) {
                ASSERT_TRUE(DropText(form->TxtSpeed->Handle(), pasted, form->TxtSpeed->Handle()->rect().center()));
            } else {
                QApplication::clipboard()->setText(pasted);
                QTest::keyClick(form->TxtSpeed->Handle(), Qt::Key_V, Qt::ControlModifier);
            }
            EXPECT_EQ(form->TxtSpeed->Handle()->text(), "10");
            Enter(form->TxtAngle->Handle(), "45");
            EXPECT_FALSE(
                CaptureMessageBox([this] { QTest::mouseClick(form->CmdStart->Handle(), Qt::LeftButton); }).has_value());
            EXPECT_EQ(Range(), QString::fromUtf8("10,1936799184506"));
        }
    }

    // The range box takes neither a drop nor an assistive tool's text.
    EXPECT_FALSE(DropText(form->TxtVel->Handle(), "1", form->TxtVel->Handle()->rect().center()));
    QAccessibleInterface* range = QAccessible::queryAccessibleInterface(form->TxtVel->Handle());
    EXPECT_FALSE(range->state().editable);
    range->editableTextInterface()->replaceText(0, static_cast<int>(Range().size()), "1\n2");
    EXPECT_EQ(Range(), QString::fromUtf8("10,1936799184506"));
}

// A drop is an undo step of its own, as a paste is.
TEST_F(ProjectileTest, CtrlZTakesBackADropAlone)
{
    QLineEdit* speed = form->TxtSpeed->Handle();
    Enter(speed, "1");
    ASSERT_TRUE(DropText(speed, "0\n", QPoint(speed->width() - 3, speed->height() / 2)));
    ASSERT_EQ(speed->text(), "10");
    QTest::keyClick(speed, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(speed->text(), "1");
}

TEST_F(ProjectileTest, NinetyDegreesGivesATinyPositiveRange)
{
    // 90 degrees in radians, stored as a double, falls short of pi/2: its cosine
    // is about 6.12E-17, not 0.
    ASSERT_FALSE(Run("10", "90").has_value());
    EXPECT_TRUE(QRegularExpression("^1,248[0-9]*E-15$").match(Range()).hasMatch()) << Range().toStdString();
}

TEST_F(ProjectileTest, JustBelowTwoToThe63RadiansTheRangeIsNotZero)
{
    for (const char* angle : {"5,2846E20", "-5,2846E20"}) {
        SCOPED_TRACE(angle);
        ASSERT_FALSE(Run("10", angle).has_value());
        EXPECT_NE(Range(), "0");
        EXPECT_NE(Range(), "");
    }
}

// A run that fails: what is typed and what the error box says.
struct BadRun {
    const char* speed;
    const char* angle;
    const char* message;
};

TEST_F(ProjectileTest, ErrorsRightAfterStartChangeNothing)
{
    // The angle is read first: with both boxes bad, its text is named.
    const BadRun cases[] = {
        {"", "", "'' is not a valid floating point value."},
        {"abc", "xyz", "'xyz' is not a valid floating point value."},
        {"", "45", "'' is not a valid floating point value."},
        {"abc", "45", "'abc' is not a valid floating point value."},
        {"10", "4.5", "'4.5' is not a valid floating point value."},
        {"10", " ", "' ' is not a valid floating point value."},
        {"1E309", "45", "Floating point overflow."},
    };
    for (const BadRun& bad : cases) {
        SCOPED_TRACE(std::string(bad.speed) + " at " + bad.angle);
        const auto box = Run(QString::fromUtf8(bad.speed), QString::fromUtf8(bad.angle));
        ASSERT_TRUE(box.has_value());
        EXPECT_EQ(box->title, QString::fromStdString(Application->Title()));
        EXPECT_EQ(box->text, bad.message);
        EXPECT_EQ(box->icon, QMessageBox::Critical);
        EXPECT_EQ(Range(), "");
        EXPECT_EQ(ShownImages(), 0);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Handle()));
    }
}

TEST_F(ProjectileTest, AFailedRunKeepsTheLastRangeAndThePictures)
{
    ASSERT_FALSE(Run("10", "45").has_value());
    ASSERT_EQ(Range(), "10,1936799184506");

    const BadRun cases[] = {
        {"1E309", "45", "Floating point overflow."},    // vx does not fit in a double
        {"-1E309", "45", "Floating point overflow."},
        {"1E309", "90", "Floating point overflow."},    // vx fits (cosine 6E-17), vy does not
        {"10", "1E309", "Floating point overflow."},    // the angle does not fit
        {"1E309", "1E309", "Floating point overflow."},
        {"10", "", "'' is not a valid floating point value."},
        {"1e5000", "45", "'1e5000' is not a valid floating point value."},
    };
    for (const BadRun& bad : cases) {
        SCOPED_TRACE(std::string(bad.speed) + " at " + bad.angle);
        const auto box = Run(bad.speed, bad.angle);
        ASSERT_TRUE(box.has_value());
        EXPECT_EQ(box->text, bad.message);
        EXPECT_EQ(Range(), "10,1936799184506");
        EXPECT_EQ(ShownImages(), 12);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Handle()));
    }

    // A later good run replaces the text only.
    ASSERT_FALSE(Run("20", "30").has_value());
    EXPECT_EQ(Range(), "35,3119430697019");
    EXPECT_EQ(ShownImages(), 12);
    EXPECT_EQ(form->TxtSpeed->Handle()->text(), "20");
    EXPECT_EQ(form->TxtAngle->Handle()->text(), "30");
}

// The seven steps computed again with MPFR: extended numbers are MPFR numbers of
// 64 bits and every store into a double rounds them to 53 bits, each operation
// rounded to nearest. No value for a double store beyond the largest double.
class Reference {
public:
    Reference() { mpfr_inits2(64, angle_, speed_, product_, vx_, vy_, trig_, nullptr); }
    ~Reference() { mpfr_clears(angle_, speed_, product_, vx_, vy_, trig_, nullptr); }

    // The texts use '.' as the decimal separator.
    std::optional<long double> Range(const std::string& speed, const std::string& angle)
    {
        mpfr_set_str(angle_, angle.c_str(), 10, MPFR_RNDN);
        if (!StoreAsDouble(angle_))
            return std::nullopt;
        mpfr_set_ui(product_, 1, MPFR_RNDN);
        mpfr_atan(product_, product_, MPFR_RNDN);
        mpfr_mul(product_, product_, angle_, MPFR_RNDN);
        mpfr_mul_ui(product_, product_, 4, MPFR_RNDN);
        mpfr_div_ui(angle_, product_, 180, MPFR_RNDN);
        StoreAsDouble(angle_);

        // From 2^63 radians on, cosine and sine are 0.
        const bool periodic = mpfr_cmpabs(angle_, twoTo63_.value) < 0;
        mpfr_set_str(speed_, speed.c_str(), 10, MPFR_RNDN);
        if (periodic)
            mpfr_cos(trig_, angle_, MPFR_RNDN);
        else
            mpfr_set_zero(trig_, 1);
        mpfr_mul(vx_, speed_, trig_, MPFR_RNDN);
        if (periodic)
            mpfr_sin(trig_, angle_, MPFR_RNDN);
        else
            mpfr_set_zero(trig_, 1);
        mpfr_mul(vy_, speed_, trig_, MPFR_RNDN);
        if (!StoreAsDouble(vx_) || !StoreAsDouble(vy_))
            return std::nullopt;

        mpfr_mul_ui(product_, vx_, 2, MPFR_RNDN);
        mpfr_mul(product_, product_, vy_, MPFR_RNDN);
        mpfr_div(product_, product_, nineEightyOne_.value, MPFR_RNDN);
        return mpfr_get_ld(product_, MPFR_RNDN);
    }

private:
    // Rounds to 53 bits; false when the rounded magnitude is beyond DBL_MAX.
    bool StoreAsDouble(mpfr_t value)
    {
        mpfr_prec_round(value, 53, MPFR_RNDN);
        const bool fits = mpfr_cmpabs(value, largestDouble_.value) <= 0;
        mpfr_prec_round(value, 64, MPFR_RNDN);
        return fits;
    }

    struct Constant {
        explicit Constant(const char* text)
        {
            mpfr_init2(value, 64);
            mpfr_set_str(value, text, 0, MPFR_RNDN);
        }
        ~Constant() { mpfr_clear(value); }
        mpfr_t value;
    };

    mpfr_t angle_, speed_, product_, vx_, vy_, trig_;
    Constant nineEightyOne_{"9.81"};
    Constant twoTo63_{"9223372036854775808"};
    Constant largestDouble_{"0x1.fffffffffffffp1023"};
};

// A random number text: sign, digits with the separator somewhere, sometimes an
// exponent.
std::string RandomNumberText(std::mt19937_64& random, int maxLeadingDigits, int minExponent, int maxExponent)
{
    std::uniform_int_distribution<int> digit(0, 9), count(1, maxLeadingDigits), fraction(0, 6), coin(0, 3),
        exponent(minExponent, maxExponent);
    std::string text = coin(random) == 0 ? "-" : "";
    for (int i = count(random); i > 0; --i)
        text += static_cast<char>('0' + digit(random));
    if (const int decimals = fraction(random); decimals > 0) {
        text += '.';
        for (int i = 0; i < decimals; ++i)
            text += static_cast<char>('0' + digit(random));
    }
    if (coin(random) == 0)
        text += "E" + std::to_string(exponent(random));
    return text;
}

TEST_F(ProjectileTest, SeededSampleAgreesWithAnIndependentComputation)
{
    // The displayed text is compared: the range's digits come from
    // FormatFloatText, which has its own comparison with MPFR.
    std::mt19937_64 random(31415926);
    Reference reference;
    int runs = 0, overflows = 0, mismatches = 0;
    for (int i = 0; i < 300; ++i) {
        const std::string speed = RandomNumberText(random, 4, -8, 320);
        const std::string angle = RandomNumberText(random, 4, -3, 3);
        const std::optional<long double> expected = reference.Range(speed, angle);
        const auto box = Run(QString::fromStdString(speed).replace('.', ','),
                             QString::fromStdString(angle).replace('.', ','));
        ++runs;
        const std::string shown = box.has_value() ? box->text.toStdString() : Range().replace(',', '.').toStdString();
        const std::string wanted = expected.has_value() ? FormatFloatText(*expected, '.') : "Floating point overflow.";
        if (!expected.has_value())
            ++overflows;
        if (shown != wanted && ++mismatches <= 5)
            ADD_FAILURE() << "speed " << speed << ", angle " << angle << ": shown " << shown << ", expected "
                          << wanted;
    }
    EXPECT_EQ(mismatches, 0) << "of " << runs << " runs";
    EXPECT_GT(overflows, 0); // the sample reaches the overflow of vx or vy
    EXPECT_LT(overflows, runs / 2);
}

// Reads the client area and compares the pixels of every ring cell and of the
// ground line with what the stored layout draws.
class Screen {
public:
    explicit Screen(TForm1& form)
        : image_(form.Handle()->grab().toImage()), background_(form.Handle()->palette().color(QPalette::Window).rgb())
    {
    }

    // Counts wrong pixels in the 33 x 33 cells of the images and in the panels:
    // black where a panel lies or, when ringsShown, where a ring has a black pixel;
    // the form's colour everywhere else.
    int WrongPixels(const std::vector<QRect>& cells, const std::vector<QRect>& panels, bool ringsShown) const
    {
        const auto ring = RingPixels();
        std::set<std::pair<int, int>> black, checked;
        for (const QRect& panel : panels)
            for (int y = panel.top(); y <= panel.bottom(); ++y)
                for (int x = panel.left(); x <= panel.right(); ++x) {
                    black.insert({x, y});
                    checked.insert({x, y});
                }
        for (const QRect& cell : cells) {
            const QPoint at = cell.topLeft();
            for (int y = 0; y < 33; ++y)
                for (int x = 0; x < 33; ++x) {
                    checked.insert({at.x() + x, at.y() + y});
                    if (ringsShown && ring.count({x, y}) != 0)
                        black.insert({at.x() + x, at.y() + y});
                }
        }
        int wrong = 0;
        for (const auto& [x, y] : checked) {
            const QRgb expected = black.count({x, y}) != 0 ? qRgb(0, 0, 0) : background_;
            if (image_.pixel(x, y) != expected && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << image_.pixel(x, y);
        }
        return wrong;
    }

private:
    QImage image_;
    QRgb background_;
};

// The stored places of Image1 to Image12 and of Panel1 to Panel3.
const std::vector<QRect> ringCells = {
    {104, 176, 33, 33}, {120, 144, 33, 33}, {208, 48, 33, 33},  {144, 112, 33, 33},
    {176, 80, 33, 33},  {248, 24, 33, 33},  {296, 48, 33, 33},  {408, 144, 33, 33},
    {376, 112, 33, 33}, {336, 80, 33, 33},  {440, 176, 33, 33}, {464, 208, 33, 33},
};
const std::vector<QRect> groundLine = {{16, 216, 130, 3}, {144, 240, 385, 3}, {144, 216, 3, 25}};

TEST_F(ProjectileTest, TheRingsAppearAtTheirStoredPlacesOverTheGroundLine)
{
    ASSERT_EQ(RingPixels().size(), 176u);
    EXPECT_EQ(Screen(*form).WrongPixels(ringCells, groundLine, false), 0);

    ASSERT_FALSE(Run("10", "45").has_value());
    EXPECT_EQ(Screen(*form).WrongPixels(ringCells, groundLine, true), 0);
}

TEST_F(ProjectileTest, TheRangeBoxShowsTheBeginningOfALongResult)
{
    ASSERT_FALSE(Run("1E200", "45").has_value());
    ASSERT_EQ(Range(), "1,01936799184506E399");

    // The same box showing the text from its first character.
    QLineEdit fromStart(form->Handle());
    fromStart.setGeometry(form->TxtVel->Handle()->geometry());
    fromStart.setPalette(form->TxtVel->Handle()->palette());
    fromStart.setReadOnly(true);
    fromStart.setText(Range());
    fromStart.setCursorPosition(0);
    EXPECT_TRUE(form->TxtVel->Handle()->grab().toImage() == fromStart.grab().toImage())
        << "the range box does not show the text from its first character";
}

// Every stored property, read back from the live widgets.
TEST_F(ProjectileTest, TheWidgetsShowTheStoredForm)
{
    EXPECT_EQ(form->Handle()->windowTitle(), QString::fromUtf8("Παράδειγμα βολής"));
    EXPECT_EQ(form->Handle()->size(), QSize(544 - 8, 375 - 27));
    EXPECT_EQ(form->Handle()->pos(), QPoint(192, 107));
    EXPECT_EQ(form->Handle()->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    EXPECT_EQ(form->Handle()->font().pixelSize(), 11);

    const auto ring = RingPixels();
    for (std::size_t i = 0; i < Images().size(); ++i) {
        TImage* image = Images()[i];
        SCOPED_TRACE(image->Handle()->objectName().toStdString());
        EXPECT_EQ(image->Handle()->objectName(), QString("Image%1").arg(i + 1));
        EXPECT_EQ(image->Handle()->geometry(), ringCells[i]);
        EXPECT_FALSE(image->Visible());
        EXPECT_EQ(image->Handle()->focusPolicy(), Qt::NoFocus);
        const QImage& picture = image->Picture();
        ASSERT_EQ(picture.size(), QSize(32, 32));
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ(picture.pixel(x, y), ring.count({x, y}) ? qRgba(0, 0, 0, 255) : qRgba(0, 0, 0, 0))
                    << x << "," << y;
    }

    ExpectShownAtStoredPlaces({
        {form->Label1->Handle(), {16, 224, 50, 13}},
        {form->Label2->Handle(), {152, 208, 30, 13}},
        {form->Label3->Handle(), {376, 248, 52, 13}},
        {form->TxtSpeed->Handle(), {96, 224, 41, 21}},
        {form->TxtAngle->Handle(), {200, 208, 41, 21}},
        {form->TxtVel->Handle(), {448, 248, 65, 21}},
        {form->CmdStart->Handle(), {352, 296, 75, 25}},
        {form->CmdEnd->Handle(), {440, 296, 75, 25}},
        {form->Panel1->Handle(), groundLine[0]},
        {form->Panel2->Handle(), groundLine[1]},
        {form->Panel3->Handle(), groundLine[2]},
    });

    EXPECT_EQ(form->Label1->Handle()->text(), QString::fromUtf8("Ταχύτητα"));
    EXPECT_EQ(form->Label2->Handle()->text(), QString::fromUtf8("Γωνία"));
    EXPECT_EQ(form->Label3->Handle()->text(), QString::fromUtf8("Βεληνεκές"));
    EXPECT_EQ(form->CmdStart->Handle()->text(), QString::fromUtf8("Εκτέλεση"));
    EXPECT_EQ(form->CmdEnd->Handle()->text(), QString::fromUtf8("Εξοδος"));
    for (QLineEdit* box : {form->TxtSpeed->Handle(), form->TxtAngle->Handle(), form->TxtVel->Handle()})
        EXPECT_EQ(box->text(), "");
    EXPECT_FALSE(form->TxtSpeed->Handle()->isReadOnly());
    EXPECT_FALSE(form->TxtAngle->Handle()->isReadOnly());
    EXPECT_TRUE(form->TxtVel->Handle()->isReadOnly());
    EXPECT_EQ(form->TxtVel->Handle()->palette().color(QPalette::Base), QColor(Qt::yellow));
    int tabOrder = 5;
    for (TPanel* panel : {form->Panel1, form->Panel2, form->Panel3}) {
        EXPECT_EQ(panel->TabOrder(), tabOrder++);
        EXPECT_EQ(panel->BevelOuter(), TPanel::Bevel::None);
        EXPECT_EQ(panel->Handle()->palette().color(QPalette::Window), QColor(Qt::black));
        EXPECT_EQ(panel->Handle()->focusPolicy(), Qt::NoFocus);
    }
}

TEST_F(ProjectileTest, FocusStartsInTheSpeedBoxAndTabFollowsTheStoredOrder)
{
    EXPECT_EQ(QApplication::focusWidget(), form->TxtSpeed->Handle());
    const QWidget* order[] = {form->TxtAngle->Handle(), form->TxtVel->Handle(), form->CmdStart->Handle(),
                              form->CmdEnd->Handle(), form->TxtSpeed->Handle()};
    for (const QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
}

TEST_F(ProjectileTest, SpaceOnTheRunButtonRunsAndTheEndButtonCloses)
{
    Enter(form->TxtSpeed->Handle(), "10");
    Enter(form->TxtAngle->Handle(), "45");
    form->CmdStart->Handle()->setFocus();
    QTest::keyClick(form->CmdStart->Handle(), Qt::Key_Space);
    EXPECT_EQ(Range(), "10,1936799184506");

    QTest::mouseClick(form->CmdEnd->Handle(), Qt::LeftButton);
    EXPECT_FALSE(form->Handle()->isVisible());
}

} // namespace
