// The menu icons are the program icon MAINICON at the desktop's sizes: each file
// must read back as a picture of its size in which every pixel is the colour of
// one of the icon's pixels that it covers, transparency included.

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

TEST(IconFiles, EveryThemeSizeIsTheIconScaled)
{
    const QImage icon = QImage(ICON_DIR "/MAINICON.ico").convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(icon.size(), QSize(32, 32));
    ASSERT_EQ(qAlpha(icon.pixel(0, 0)), 0);

    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QString path = QString(ICON_DIR "/hicolor/%1x%1/apps/kivocode.png").arg(size);
        const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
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
