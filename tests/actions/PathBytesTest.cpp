/*
 * Checks that paths turned into file URLs match the expected text, that GLib decodes this text to
 * the same bytes, and which byte strings count as usable paths.
 */
#include <glib.h>

#include "actions/PathBytes.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// GLib's own reading of a file URL, as a file manager or an application would decode it.
QByteArray pathFromUrl(const QString& url)
{
    // For a URL that GLib rejects the result is null, which becomes an empty array and so equals
    // none of the expected paths. g_free accepts null.
    gchar* path = g_filename_from_uri(url.toLatin1().constData(), nullptr, nullptr);
    QByteArray bytes = path ? QByteArray(path) : QByteArray();
    g_free(path);
    return bytes;
}

} // namespace

TEST(FileUrl, EncodesEveryByteThatAUrlWouldMisread)
{
    // A percent sign already in a path is data: "50%25" becomes "50%2525", since % turns into %25
    // and the digits stay. Bytes that are not UTF-8 are encoded singly, so b8 gives %B8.
    const struct
    {
        QByteArray path;
        QString url;
    } cases[] = {
        {"/", QStringLiteral("file:///")},
        {"/music/a b.mp3", QStringLiteral("file:///music/a%20b.mp3")},
        {"/music/50%25 #frag?.mp3", QStringLiteral("file:///music/50%2525%20%23frag%3F.mp3")},
        {"/music/\xb8\xe8\xc7\xfa.mp3", QStringLiteral("file:///music/%B8%E8%C7%FA.mp3")},
        {"/\xe6\xa3\xa0/new\nline", QStringLiteral("file:///%E6%A3%A0/new%0Aline")},
        {"/a;b/$(touch x)/`id`", QStringLiteral("file:///a%3Bb/%24%28touch%20x%29/%60id%60")},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.path.toStdString());
        EXPECT_EQ(fileUrlFromPath(test.path), test.url);
        EXPECT_EQ(pathFromUrl(test.url), test.path);
    }
}

TEST(FileUrl, RelativePathIsTakenFromTheCurrentFolder)
{
    const QString url = fileUrlFromPath("a b");
    EXPECT_EQ(pathFromUrl(url), QFile::encodeName(QDir::currentPath()) + "/a b");
}

TEST(PathBytes, RefusesPathsTheSystemWouldReadAsAnotherFile)
{
    EXPECT_TRUE(isUsablePath("/a"));
    EXPECT_FALSE(isUsablePath(""));
    // The length of 8 counts six bytes of "/tmp/a", the NUL and "b". Without it the literal would
    // end at the NUL and test a usable path.
    EXPECT_FALSE(isUsablePath(QByteArray("/tmp/a\0b", 8)));
}
