#include "packaging/Artwork.h"

#include <QImage>

#include <gtest/gtest.h>

// Linked from a static library like the window links it: the resource must be there.
TEST(Artwork, IconHasEveryRenderedSizeFromSixteenUp)
{
    const QIcon icon = artwork::applicationIcon();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(48, 48)));
    EXPECT_TRUE(sizes.contains(QSize(256, 256)));
    for (const QSize& size : sizes) {
        SCOPED_TRACE(size.width());
        EXPECT_EQ(size.width(), size.height());
        EXPECT_EQ(icon.pixmap(size).size(), size);
    }
}

TEST(Artwork, RowPictureIsSixteenSquareAndNotBlank)
{
    const QImage picture = artwork::rowPicture().toImage();
    ASSERT_EQ(picture.size(), QSize(16, 16));
    // The tile fills the middle of the picture.
    EXPECT_GT(qAlpha(picture.pixel(8, 8)), 200);
}
