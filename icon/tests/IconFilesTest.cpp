// The menu icons are the program icon MAINICON drawn for the desktop's sizes:
// at 32 pixels the icon itself; at every size a whole window in the icon's
// colours; the larger sizes drawn anew, with outlines that stay thin, not the
// 32-pixel picture enlarged.

#include <QImage>
#include <QRect>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

namespace {

QImage ThemeIcon(int size)
{
    const QString path = QString(ICON_DIR "/hicolor/%1x%1/apps/kivocode.png").arg(size);
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

QImage ProgramIcon()
{
    return QImage(ICON_DIR "/MAINICON.ico").convertToFormat(QImage::Format_ARGB32);
}

TEST(IconFiles, The32PixelThemeSizeIsTheProgramIcon)
{
    const QImage icon = ProgramIcon();
    ASSERT_EQ(icon.size(), QSize(32, 32));
    ASSERT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(ThemeIcon(32), icon);
}

// At 256 pixels an enlargement of the 32-pixel picture has outlines 8 pixels
// wide; drawn for the size they are at most 5 (one pixel for every 56).
TEST(IconFiles, LargerSizesAreDrawnWithThinOutlines)
{
    for (const int size : {48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage image = ThemeIcon(size);
        ASSERT_EQ(image.size(), QSize(size, size));
        // The window's outline, along the middle row from the first opaque pixel.
        const int y = size / 2;
        int x = 0;
        while (x < size && qAlpha(image.pixel(x, y)) == 0)
            ++x;
        int outline = 0;
        while (x + outline < size && image.pixel(x + outline, y) == qRgb(0, 0, 0))
            ++outline;
        EXPECT_GE(outline, 1);
        EXPECT_LE(outline, (size + 55) / 56);
    }
}

// A reduction of the 32-pixel picture to 16, 22 or 24 pixels drops rows and
// columns: the window lost its outline on two sides and kept a transparent
// column inside. Drawn for its size, the window is whole at every size:
// centred, its outline black on all four sides, nothing transparent within,
// only the icon's colours.
TEST(IconFiles, EveryThemeSizeIsAWholeWindowInTheIconsColours)
{
    const QImage icon = ProgramIcon();
    QSet<QRgb> colours;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            colours.insert(icon.pixel(x, y));

    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage image = ThemeIcon(size);
        ASSERT_EQ(image.size(), QSize(size, size));
        QRect window;
        int foreign = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                foreign += colours.contains(image.pixel(x, y)) ? 0 : 1;
                if (qAlpha(image.pixel(x, y)) != 0)
                    window |= QRect(x, y, 1, 1);
            }
        }
        EXPECT_EQ(foreign, 0);
        EXPECT_EQ(window.left(), size - 1 - window.right());
        EXPECT_EQ(window.top(), size - 1 - window.bottom());
        int outlineGaps = 0;
        int holes = 0;
        for (int y = window.top(); y <= window.bottom(); ++y) {
            for (int x = window.left(); x <= window.right(); ++x) {
                const bool onOutline = x == window.left() || x == window.right() || y == window.top() ||
                                       y == window.bottom();
                outlineGaps += onOutline && image.pixel(x, y) != qRgb(0, 0, 0) ? 1 : 0;
                holes += qAlpha(image.pixel(x, y)) == 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(outlineGaps, 0);
        EXPECT_EQ(holes, 0);
    }
}

} // namespace
