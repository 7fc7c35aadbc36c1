// The drawing area: context set-up, the frame it shows, the picture as a file, and no OpenGL.
#include "app/draw_area.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/gl_api.h"
#include "platform/messages.h"
#include "scene/text.h"

namespace {

TEST(DrawArea, WithoutOpenGlItSaysSoOnceAndStaysEmpty) {
    platform::ScopedMessageRecorder messages;
    const auto savedProbe = DrawArea::openGlProbe;
    DrawArea::openGlProbe = [] { return false; };
    {
        DrawArea area;
        area.resize(120, 80);
        area.Display(1);  // nothing to do, nothing to break
        EXPECT_FALSE(area.glAvailable());
        EXPECT_FALSE(area.glReady());
    }
    DrawArea::openGlProbe = savedProbe;
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, "ChoosePixelFormat failed");
    EXPECT_EQ(messages.messages()[0].icon, platform::MessageIcon::Error);
}

TEST(DrawArea, ShowsTheStillListOverWhiteAndSavesIt) {
    DrawArea area;
    area.resize(160, 120);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    ASSERT_TRUE(area.isValid());
    area.grabFramebuffer();  // makes sure the context has been set up
    ASSERT_TRUE(area.glReady());
    EXPECT_NE(OutlineFontBase, 0u);
    EXPECT_NE(BoldOutlineFontBase, 0u);
    EXPECT_NE(BitmapFontBase, 0u);

    ASSERT_TRUE(area.beginCompile());
    const GLuint list = gl::GenLists(1);
    gl::NewList(list, GL_COMPILE);
    gl::Disable(GL_LIGHTING);
    gl::Color3f(1, 0, 0);
    gl::Begin(GL_QUADS);  // a red square in the middle, in front of the camera
    gl::Vertex3f(-5, -5, 0);
    gl::Vertex3f(5, -5, 0);
    gl::Vertex3f(5, 5, 0);
    gl::Vertex3f(-5, 5, 0);
    gl::End();
    gl::EndList();
    area.doneCurrent();
    area.frameLists = [list] { return FrameLists::Compiled(list); };

    const QImage picture = area.grabFramebuffer();
    EXPECT_EQ(picture.pixelColor(80, 60), QColor(255, 0, 0));
    EXPECT_EQ(picture.pixelColor(2, 2), QColor(255, 255, 255));

    QTemporaryDir folder;
    const std::string path = folder.filePath("view.bmp").toStdString();
    ASSERT_TRUE(area.saveViewAsBmp(path));
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_EQ(bytes.size(), 54 + 120 * 480);
    // The middle pixel of the middle row, blue-green-red.
    const int at = 54 + 60 * 480 + 80 * 3;
    EXPECT_EQ(static_cast<uint8_t>(bytes[at]), 0);
    EXPECT_EQ(static_cast<uint8_t>(bytes[at + 2]), 255);
}

}  // namespace
