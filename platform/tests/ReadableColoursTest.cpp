// The colours a form paints with under the desktop's theme: where a stored colour
// meets one of the desktop's that it does not contrast with, the desktop's gives
// way (ReadableColours.h); elsewhere both stay as they are.

#include "Button.h"
#include "Edit.h"
#include "Form.h"
#include "Image.h"
#include "Label.h"
#include "Panel.h"
#include "ReadableColours.h"
#include "WidgetTestSupport.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QTemporaryFile>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

class TColourForm : public TForm {
public:
    explicit TColourForm(const std::string& descriptionPath)
    {
        ReadDescription({"TColourForm", descriptionPath,
                         {Field("Label1", &TColourForm::Label1), Field("Result", &TColourForm::Result),
                          Field("Input", &TColourForm::Input), Field("Button1", &TColourForm::Button1),
                          Field("Panel1", &TColourForm::Panel1), Field("Image1", &TColourForm::Image1)},
                         {}});
    }

    TLabel* Label1 = nullptr;
    TEdit* Result = nullptr;
    TEdit* Input = nullptr;
    TButton* Button1 = nullptr;
    TPanel* Panel1 = nullptr;
    TImage* Image1 = nullptr;
};

// A 2 x 2 line drawing, top row first: black, transparent; black, black.
const char* const kInkIcon =
    "055449636F6E0000010001000202020001000100400000001600000028000000"
    "020000000400000001000100000000001000000000000000000000000200000000"
    "000000000000000000FF0000000000000000000000000040000000";

// A 2 x 2 picture of two colours, top row first: red, transparent; black, red.
const char* const kTwoColourIcon =
    "055449636F6E0000010001000202020001000100400000001600000028000000"
    "020000000400000001000100000000001000000000000000000000000200000000"
    "000000000000000000FF0040000000800000000000000040000000";

// The programs' kind of form: the desktop's surface and text colours stored,
// a yellow result box, and, with drawings, a black strip and a line drawing
// standing on the form as projectile's ground line and rings do; without, a
// panel of the form's colour and a picture of two colours, which draw none.
std::string Description(bool withDrawings)
{
    std::string description =
        "object ColourForm: TColourForm\n"
        "  Width = 300\n  Height = 160\n  Color = clBtnFace\n"
        "  Font.Color = clWindowText\n  Font.Height = -11\n  Font.Name = 'MS Sans Serif'\n"
        "  object Label1: TLabel\n    Left = 8\n    Top = 8\n    Width = 100\n    Height = 13\n"
        "    Caption = 'Βεληνεκές'\n  end\n"
        "  object Result: TEdit\n    Left = 120\n    Top = 8\n    Width = 65\n    Height = 21\n"
        "    Color = clYellow\n    ReadOnly = True\n    TabOrder = 1\n  end\n"
        "  object Input: TEdit\n    Left = 120\n    Top = 40\n    Width = 65\n    Height = 21\n"
        "    TabOrder = 0\n  end\n"
        "  object Button1: TButton\n    Left = 120\n    Top = 72\n    Width = 75\n    Height = 25\n"
        "    Caption = 'Εκτέλεση'\n    TabOrder = 2\n  end\n";
    description += "  object Panel1: TPanel\n    Left = 8\n    Top = 110\n    Width = 130\n    Height = 3\n"
                   "    BevelOuter = bvNone\n" +
                   std::string(withDrawings ? "    Color = clBlack\n" : "") +
                   "    TabOrder = 3\n  end\n"
                   "  object Image1: TImage\n    Left = 200\n    Top = 40\n    Width = 33\n    Height = 33\n"
                   "    Picture.Data = {" + (withDrawings ? kInkIcon : kTwoColourIcon) + "}\n  end\n";
    return description + "end\n";
}

// A desktop whose theme is dark: light texts on dark surfaces, the text of edit
// boxes another light colour than that of the form.
QPalette DarkDesktop()
{
    QPalette palette;
    const std::map<QPalette::ColorRole, QColor> colours = {
        {QPalette::Window, QColor(0x35, 0x35, 0x35)}, {QPalette::WindowText, QColor(0xee, 0xee, 0xec)},
        {QPalette::Base, QColor(0x2d, 0x2d, 0x2d)},   {QPalette::Text, QColor(0xff, 0xff, 0xff)},
        {QPalette::Button, QColor(0x3a, 0x3a, 0x3a)}, {QPalette::ButtonText, QColor(0xee, 0xee, 0xec)},
    };
    for (const auto& [role, colour] : colours)
        palette.setColor(role, colour);
    return palette;
}

// The contrast between the colour that most of the widget shows inside its
// frame (its background) and the colour there that contrasts most with it (the
// strokes of the letters), as painted.
double PaintedContrast(QWidget* widget, int frame, QColor* background = nullptr)
{
    const QImage picture = widget->grab().toImage();
    std::map<QRgb, int> counts;
    for (int y = frame; y < picture.height() - frame; ++y)
        for (int x = frame; x < picture.width() - frame; ++x)
            ++counts[picture.pixel(x, y)];
    QRgb ground = counts.begin()->first;
    for (const auto& [colour, count] : counts)
        if (count > counts[ground])
            ground = colour;
    double most = 1;
    for (const auto& [colour, count] : counts)
        most = std::max(most, ContrastRatio(QColor(ground), QColor(colour)));
    if (background != nullptr)
        *background = QColor(ground);
    return most;
}

class ReadableColoursTest : public ::testing::Test {
protected:
    void TearDown() override { QApplication::setPalette(saved_); }

    std::unique_ptr<TColourForm> ReadUnder(const QPalette& desktop, bool withDrawings)
    {
        QApplication::setPalette(desktop);
        file_ = std::make_unique<QTemporaryFile>();
        EXPECT_TRUE(file_->open());
        const std::string description = Description(withDrawings);
        file_->write(description.data(), static_cast<qint64>(description.size()));
        file_->flush();
        auto form = std::make_unique<TColourForm>(file_->fileName().toStdString());
        form->Result->SetText("97,88");
        form->Input->SetText("36,6");
        form->Handle()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form->Handle()));
        return form;
    }

    static QColor Colour(TControl* control, QPalette::ColorRole role)
    {
        return control->Handle()->palette().color(role);
    }

    const QPalette saved_ = QApplication::palette();
    std::unique_ptr<QTemporaryFile> file_;
};

TEST(ContrastRatio, AsTheAccessibilityGuidelinesMeasureIt)
{
    struct Case {
        QColor a, b;
        double ratio;
    };
    const Case cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::black, 21.0},
        {QColor(0x76, 0x76, 0x76), Qt::white, 4.54}, // the lightest grey that passes for text on white
        {Qt::yellow, Qt::white, 1.07},
        {Qt::yellow, Qt::black, 19.56},
        {QColor(0x35, 0x35, 0x35), Qt::black, 1.72},
        {QColor(0x12, 0x34, 0x56), QColor(0x12, 0x34, 0x56), 1.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01) << c.a.name().toStdString() << " " << c.b.name().toStdString();
}

TEST(ContrastingColour, TheDesktopsWhereItContrastsElseBlackOrWhite)
{
    struct Case {
        const char* name;
        QColor desktops, stored;
        double least;
        QColor chosen;
    };
    const Case cases[] = {
        {"dark text on yellow stays", QColor(0x20, 0x20, 0x20), Qt::yellow, kTextContrast, QColor(0x20, 0x20, 0x20)},
        {"light text on yellow: black", QColor(0xee, 0xee, 0xec), Qt::yellow, kTextContrast, Qt::black},
        {"dark surface under black: white", QColor(0x35, 0x35, 0x35), Qt::black, kPictureContrast, Qt::white},
        {"grey enough for a picture stays", QColor(0x77, 0x77, 0x77), Qt::black, kPictureContrast, QColor(0x77, 0x77, 0x77)},
        {"the same grey is too little for a text: white", QColor(0x77, 0x77, 0x77), QColor(0x30, 0x30, 0x30),
         kTextContrast, Qt::white},
        {"on middle grey black contrasts more", Qt::white, QColor(0x77, 0x77, 0x77), kTextContrast, Qt::black},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContrastingColour(c.desktops, c.stored, c.least), c.chosen) << c.name;
}

// Under a dark theme the yellow box keeps its yellow and writes in black; the
// surface under the black strip and drawing gives way to white, and the label's
// text on it to black; the boxes and buttons of the desktop's colours keep them.
TEST_F(ReadableColoursTest, UnderADarkThemeStoredColoursStayAndTextsAndDrawingsStandOut)
{
    const QPalette dark = DarkDesktop();
    auto form = ReadUnder(dark, true);

    QColor background;
    EXPECT_GE(PaintedContrast(form->Result->Handle(), 3, &background), kTextContrast);
    EXPECT_EQ(background, QColor(Qt::yellow));
    EXPECT_EQ(Colour(form->Result, QPalette::Text), QColor(Qt::black));

    const QColor surface = form->Handle()->palette().color(QPalette::Window);
    EXPECT_EQ(surface, QColor(Qt::white));
    EXPECT_EQ(Colour(form->Panel1, QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(form->Image1->Picture().pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_GE(PaintedContrast(form->Label1->Handle(), 0, &background), kTextContrast);
    EXPECT_EQ(background, surface);

    EXPECT_EQ(Colour(form->Input, QPalette::Base), dark.color(QPalette::Base));
    EXPECT_EQ(Colour(form->Input, QPalette::Text), dark.color(QPalette::Text));
    EXPECT_EQ(Colour(form->Button1, QPalette::Button), dark.color(QPalette::Button));
    EXPECT_EQ(Colour(form->Button1, QPalette::ButtonText), dark.color(QPalette::ButtonText));
    EXPECT_GE(PaintedContrast(form->Input->Handle(), 3), kTextContrast);
    EXPECT_GE(PaintedContrast(form->Button1->Handle(), 4), kTextContrast);
}

// Where nothing stored meets the desktop's colours, or they contrast enough
// (a light theme), the form paints with the desktop's own.
TEST_F(ReadableColoursTest, WhereTheDesktopsColoursContrastTheyStay)
{
    struct Case {
        const char* name;
        QPalette desktop;
        bool withDrawings;
    };
    const Case cases[] = {
        {"dark theme, no drawings", DarkDesktop(), false},
        {"light theme, with drawings", saved_, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = ReadUnder(c.desktop, c.withDrawings);
        EXPECT_EQ(form->Handle()->palette().color(QPalette::Window), c.desktop.color(QPalette::Window));
        EXPECT_EQ(Colour(form->Label1, QPalette::WindowText), c.desktop.color(QPalette::WindowText));
        EXPECT_EQ(Colour(form->Result, QPalette::Base), QColor(Qt::yellow));
        const QColor resultText = Colour(form->Result, QPalette::Text);
        EXPECT_EQ(resultText, ContrastingColour(c.desktop.color(QPalette::Text), Qt::yellow, kTextContrast));
        EXPECT_EQ(Colour(form->Input, QPalette::Text), c.desktop.color(QPalette::Text));
    }
}

} // namespace
