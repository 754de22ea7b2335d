// The menu icons are the program icon MAINICON at the desktop's sizes: from 32
// pixels up each file must read back as a picture of its size in which every
// pixel is the colour of one of the icon's pixels that it covers, transparency
// included; the smaller sizes are drawn for their size, in the icon's colours.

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

TEST(IconFiles, EveryLargerThemeSizeIsTheIconScaled)
{
    const QImage icon = ProgramIcon();
    ASSERT_EQ(icon.size(), QSize(32, 32));
    ASSERT_EQ(qAlpha(icon.pixel(0, 0)), 0);

    for (const int size : {32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage image = ThemeIcon(size);
        ASSERT_EQ(image.size(), QSize(size, size));

        // The icon's pixels from first to last under one pixel of the file.
        const auto first = [size](int i) { return i * 32 / size; };
        const auto last = [size](int i) { return ((i + 1) * 32 - 1) / size; };
        int strays = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                bool covered = false;
                for (int sy = first(y); sy <= last(y); ++sy)
                    for (int sx = first(x); sx <= last(x); ++sx)
                        covered = covered || image.pixel(x, y) == icon.pixel(sx, sy);
                strays += covered ? 0 : 1;
            }
        }
        EXPECT_EQ(strays, 0);
    }
}

// A reduction of the 32-pixel picture to 16, 22 or 24 pixels drops rows and
// columns: the window lost its outline on two sides and kept a transparent
// column inside. Drawn for its size, the window is whole: centred, its outline
// black on all four sides, nothing transparent within, only the icon's colours.
TEST(IconFiles, EverySmallThemeSizeIsAWholeWindowInTheIconsColours)
{
    const QImage icon = ProgramIcon();
    QSet<QRgb> colours;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            colours.insert(icon.pixel(x, y));

    for (const int size : {16, 22, 24}) {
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
