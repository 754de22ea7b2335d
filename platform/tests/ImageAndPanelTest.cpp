// TImage and TPanel as the form reader builds them: the picture's pixels on
// screen, at scale factors 1 and 2, the panel as a plain coloured strip, and a
// clear read error for every picture block that cannot be read.

#include "Exceptions.h"
#include "Form.h"
#include "Image.h"
#include "Panel.h"
#include "WidgetTestSupport.h"

#include <QApplication>
#include <QTemporaryFile>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace {

class TPictureForm : public TForm {
public:
    explicit TPictureForm(const std::string& descriptionPath)
    {
        ReadDescription({"TPictureForm", descriptionPath,
                         {Field("Image1", &TPictureForm::Image1), Field("Panel1", &TPictureForm::Panel1)},
                         {}});
    }

    TImage* Image1 = nullptr;
    TPanel* Panel1 = nullptr;
};

// A 2 x 2 icon, top row first: red, transparent; black, red.
const char* const kSmallIcon =
    "055449636F6E0000010001000202020001000100400000001600000028000000"
    "020000000400000001000100000000001000000000000000000000000200000000"
    "000000000000000000FF0040000000800000000000000040000000";

// A black strip with a 5 x 5 image over its left end.
std::string Description(const std::string& pictureData, const std::string& bevel = "bvNone")
{
    return "object PictureForm: TPictureForm\n"
           "  Width = 208\n  Height = 127\n  Color = clWhite\n"
           "  object Panel1: TPanel\n"
           "    Left = 10\n    Top = 20\n    Width = 50\n    Height = 3\n"
           "    BevelOuter = " + bevel + "\n"
           "    Color = clBlack\n    TabOrder = 0\n"
           "  end\n"
           "  object Image1: TImage\n"
           "    Left = 10\n    Top = 20\n    Width = 5\n    Height = 5\n"
           "    Picture.Data = " + pictureData + "\n"
           "    Visible = False\n"
           "  end\n"
           "end\n";
}

std::unique_ptr<TPictureForm> ReadPictureForm(const std::string& description)
{
    QTemporaryFile file;
    EXPECT_TRUE(file.open());
    file.write(description.data(), static_cast<qint64>(description.size()));
    file.flush();
    return std::make_unique<TPictureForm>(file.fileName().toStdString());
}

const QRgb kRed = qRgb(255, 0, 0), kBlack = qRgb(0, 0, 0), kWhite = qRgb(255, 255, 255);

TEST(ImageAndPanel, StoredPropertiesReadBack)
{
    auto form = ReadPictureForm(Description(std::string("{") + kSmallIcon + "}"));
    EXPECT_EQ(form->Image1->Handle()->geometry(), QRect(10, 20, 5, 5));
    EXPECT_FALSE(form->Image1->Visible());
    const QImage picture = form->Image1->Picture();
    ASSERT_EQ(picture.size(), QSize(2, 2));
    EXPECT_EQ(picture.pixel(0, 0), qRgba(255, 0, 0, 255));
    EXPECT_EQ(picture.pixel(1, 0), qRgba(0, 0, 0, 0));
    EXPECT_EQ(picture.pixel(0, 1), qRgba(0, 0, 0, 255));
    EXPECT_EQ(picture.pixel(1, 1), qRgba(255, 0, 0, 255));

    EXPECT_EQ(form->Panel1->Handle()->geometry(), QRect(10, 20, 50, 3));
    EXPECT_EQ(form->Panel1->BevelOuter(), TPanel::Bevel::None);
    EXPECT_EQ(form->Panel1->Handle()->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(form->Image1->Handle()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(form->Panel1->Handle()->focusPolicy(), Qt::NoFocus);

    form->Image1->SetVisible(true);
    EXPECT_TRUE(form->Image1->Visible());
}

// Pictures with the same bytes share one decoded image; a picture that differs
// from the one read before it, if only in a colour, is decoded on its own.
TEST(ImageAndPanel, EachPictureShowsItsOwnBytesWhenPicturesRepeat)
{
    const std::string redIcon = kSmallIcon;
    std::string greenIcon = redIcon;
    const std::size_t red = greenIcon.find("0000FF00");
    ASSERT_NE(red, std::string::npos);
    greenIcon.replace(red, 8, "00FF0000");

    for (const auto& [icon, colour] : {std::pair{redIcon, qRgba(255, 0, 0, 255)}, std::pair{redIcon, qRgba(255, 0, 0, 255)},
                                       std::pair{greenIcon, qRgba(0, 255, 0, 255)}, std::pair{redIcon, qRgba(255, 0, 0, 255)}}) {
        auto form = ReadPictureForm(Description("{" + icon + "}"));
        const QImage picture = form->Image1->Picture();
        ASSERT_EQ(picture.size(), QSize(2, 2));
        EXPECT_EQ(picture.pixel(0, 0), colour);
        EXPECT_EQ(picture.pixel(1, 1), colour);
        EXPECT_EQ(picture.pixel(1, 0), qRgba(0, 0, 0, 0));
    }
}

TEST(ImageAndPanel, PictureIsDrawnUnscaledAtTheTopLeftWithTransparency)
{
    auto form = ReadPictureForm(Description(std::string("{") + kSmallIcon + "}"));
    form->Handle()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Handle()));

    // What the image's cells show, top row first: the picture's red and black
    // pixels, and through the rest the black strip or the form's white.
    const QRgb hidden[5][5] = {
        {kBlack, kBlack, kBlack, kBlack, kBlack}, {kBlack, kBlack, kBlack, kBlack, kBlack},
        {kBlack, kBlack, kBlack, kBlack, kBlack}, {kWhite, kWhite, kWhite, kWhite, kWhite},
        {kWhite, kWhite, kWhite, kWhite, kWhite},
    };
    const QRgb shown[5][5] = {
        {kRed, kBlack, kBlack, kBlack, kBlack}, {kBlack, kRed, kBlack, kBlack, kBlack},
        {kBlack, kBlack, kBlack, kBlack, kBlack}, {kWhite, kWhite, kWhite, kWhite, kWhite},
        {kWhite, kWhite, kWhite, kWhite, kWhite},
    };
    for (const bool visible : {false, true}) {
        form->Image1->SetVisible(visible);
        const QImage screen = form->Handle()->grab().toImage();
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(screen.pixel(10 + x, 20 + y), visible ? shown[y][x] : hidden[y][x])
                    << "visible " << visible << ", " << x << "," << y;
    }

    // The strip: black to its edges, no bevel; white around it.
    const QImage screen = form->Handle()->grab().toImage();
    for (int x = 15; x < 60; ++x)
        for (int y = 20; y < 23; ++y)
            ASSERT_EQ(screen.pixel(x, y), kBlack) << x << "," << y;
    EXPECT_EQ(screen.pixel(9, 21), kWhite);
    EXPECT_EQ(screen.pixel(60, 21), kWhite);
    EXPECT_EQ(screen.pixel(30, 19), kWhite);
    EXPECT_EQ(screen.pixel(30, 23), kWhite);
}

TEST(ImageAndPanel, AtScaleFactorTwoEachPicturePixelIsASharpTwoByTwoBlock)
{
    auto form = ReadPictureForm(Description(std::string("{") + kSmallIcon + "}"));
    form->Image1->SetVisible(true);
    QImage screen(10, 10, QImage::Format_ARGB32);
    screen.setDevicePixelRatio(2);
    screen.fill(kWhite);
    form->Image1->Handle()->render(&screen, QPoint(), QRegion(), QWidget::DrawChildren);
    const QRgb expected[2][2] = {{kRed, kWhite}, {kBlack, kRed}};
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const QRgb colour = x < 4 && y < 4 ? expected[y / 2][x / 2] : kWhite;
            EXPECT_EQ(screen.pixel(x, y), colour) << x << "," << y;
        }
}

TEST(ImageAndPanel, RaisedAndLoweredBevelsDrawAnEdge)
{
    for (const char* bevel : {"bvRaised", "bvLowered"}) {
        SCOPED_TRACE(bevel);
        auto form = ReadPictureForm(Description(std::string("{") + kSmallIcon + "}", bevel));
        const QImage panel = form->Panel1->Handle()->grab().toImage();
        EXPECT_NE(panel.pixel(0, 0), kBlack);
        EXPECT_NE(panel.pixel(0, 0), panel.pixel(49, 2)); // light and dark edges
        EXPECT_EQ(panel.pixel(25, 1), kBlack);
    }
}

TEST(ImageAndPanel, UnreadablePictureOrBevelFailsNamingTheControl)
{
    const std::string icon = kSmallIcon;
    struct Bad {
        const char* name;
        std::string description;
        const char* message;
    };
    const Bad cases[] = {
        {"truncated", Description("{" + icon.substr(0, 80) + "}"),
         "Error reading Image1.Picture.Data: Picture data ends early (line 19)"},
        {"empty", Description("{}"), "Error reading Image1.Picture.Data: Picture data ends early (line 19)"},
        {"a bitmap", Description("{07544269746D6170" + icon.substr(12) + "}"),
         "Error reading Image1.Picture.Data: Unsupported picture format (line 19)"},
        {"huge width", Description("{" + icon.substr(0, 64) + "FFFFFF7F" + icon.substr(72) + "}"),
         "Error reading Image1.Picture.Data: Invalid icon image (line 19)"},
        {"not binary", Description("'TIcon'"), "Error reading Image1.Picture.Data: Invalid property value (line 19)"},
        {"unknown bevel", Description("{" + icon + "}", "bvSpace"),
         "Error reading Panel1.BevelOuter: Invalid property value (line 10)"},
    };
    for (const Bad& bad : cases) {
        SCOPED_TRACE(bad.name);
        try {
            ReadPictureForm(bad.description);
            ADD_FAILURE() << "no error";
        } catch (const EReadError& error) {
            EXPECT_EQ(error.Message(), bad.message);
        }
    }
}

} // namespace
