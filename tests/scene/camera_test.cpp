// The camera's matrices, checked through the recording backend.
#include "scene/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/runtime.h"
#include "platform/gl_recorder.h"

namespace {

// Takes the last call because tests project several times without clearing the log. A call never
// made gives an empty list, which expectArgs reports as a wrong size.
std::vector<double> argsOf(const gl::GlRecorder& recorder, gl::Entry entry) {
    const auto calls = recorder.callsTo(entry);
    return calls.empty() ? std::vector<double>{} : calls.back().args;
}

void expectArgs(const std::vector<double>& actual, const std::vector<double>& expected) {
    // A fatal check in a helper leaves only the helper; it keeps the loop from reading past the
    // end, and the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5) << "argument " << i;
}

class CameraTest : public ::testing::Test {
protected:
    // ZoomAll divides by the scene scale, so a scale set by one test must not reach the next.
    void SetUp() override { runtime() = RuntimeSettings{}; }
    gl::GlRecorder recorder;
    // Declared after the recorder, so it is destroyed first and never outlives the object it
    // points to.
    gl::ScopedBackend use{&recorder};
    Camera camera;
};

TEST_F(CameraTest, DefaultsGiveAnOrthographicViewDownTheZAxis) {
    gl::Viewport(0, 0, 200, 200);
    camera.Projection(0, 0, 0, 0, 1);
    // The default volume is 40 by 40 around the axis, hence -20..20 both ways.
    expectArgs(argsOf(recorder, gl::Entry::Ortho), {-20, 20, -20, 20, 0.001, 2000});
    expectArgs(argsOf(recorder, gl::Entry::LookAt), {0, 0, 1000, 0, 0, 0, 0, 1, 0});
    EXPECT_EQ(recorder.matrixMode(), static_cast<GLenum>(GL_MODELVIEW));
    EXPECT_FLOAT_EQ(camera.Volleft, -20);
    EXPECT_FLOAT_EQ(camera.VolTop, 20);
}

TEST_F(CameraTest, JitterShiftsTheVolumeByAFractionOfAPixel) {
    gl::Viewport(0, 0, 400, 300);
    camera.VolWidth = 40;
    camera.VolHeight = 30;
    // The volume moves against the jitter, by jitter * volume / pixels: 0.208147 * 40 / 400 =
    // 0.0208147 to the right and 0.35373 * 30 / 300 = 0.035373 down.
    camera.Projection(-0.208147, 0.35373, 0, 0, 1);
    expectArgs(argsOf(recorder, gl::Entry::Ortho),
               {-20 + 0.0208147, 20 + 0.0208147, -15 - 0.035373, 15 - 0.035373, 0.001, 2000});
    // An empty viewport shifts by a fixed 1 instead of dividing by zero.
    gl::Viewport(0, 0, 0, 300);
    camera.Projection(-0.208147, 0.35373, 0, 0, 1);
    // Only the width is empty, yet both directions shift by 1: -20 becomes -19 and -15 becomes
    // -14.
    expectArgs(argsOf(recorder, gl::Entry::Ortho), {-19, 21, -14, 16, 0.001, 2000});
}

TEST_F(CameraTest, PerspectivePlacesTheNearPlaneInFrontOfTheScene) {
    gl::Viewport(0, 0, 200, 200);
    camera.sceneBox = [] {
        Box box;
        box.MinX = -2, box.MaxX = 2, box.MinY = -1, box.MaxY = 1, box.MinZ = 0, box.MaxZ = 3;
        return box;
    };
    camera.ProjectType = 2;
    camera.Projection(0, 0, 0, 0, 1);
    // The eye is at z = 1000 and the box ends at z = 3, 997 away, so a near plane at 996 lies just
    // in front of it.
    expectArgs(argsOf(recorder, gl::Entry::Frustum), {-20, 20, -20, 20, 996, 2000});
    EXPECT_FLOAT_EQ(camera.VolNear, 0.01f);
    camera.ProjectType = 1;
    camera.Projection(0, 0, 0, 0, 1);
    // The near distance of 0.01 set by the perspective projection stays after the switch back,
    // where a new camera has 0.001.
    expectArgs(argsOf(recorder, gl::Entry::Ortho), {-20, 20, -20, 20, 0.01, 2000});
}

TEST_F(CameraTest, ScreenAndViewRect) {
    int32_t height = 0;
    camera.SetScreen(300, height);
    // The viewport still receives the height 0; the caller's variable and ScreenHeight are raised
    // to 1, which keeps later aspect ratios from dividing by zero.
    EXPECT_EQ(recorder.viewport(), (std::array<GLint, 4>{0, 0, 300, 0}));
    EXPECT_EQ(height, 1);
    EXPECT_EQ(camera.ScreenHeight, 1);
    height = 200;
    camera.SetScreen(400, height);
    camera.SetViewRect(5, 10);
    EXPECT_EQ(camera.VolHeight, 10);
    // The height asked for is kept and the width follows the area: 10 * 400 / 200 = 20, not 5.
    EXPECT_EQ(camera.VolWidth, 20);
    float wide = 0, high = 0;
    camera.GetViewRect(wide, high);
    EXPECT_EQ(wide, 20);
    EXPECT_EQ(high, 10);
    // A new size gives the view the area's aspect, nothing is stretched, and the view keeps its
    // extent across the narrower side: the 10 units high of the wide area become the width of the
    // tall one, and back.
    height = 400;
    camera.SetScreen(100, height);
    EXPECT_EQ(camera.VolWidth, 10);
    EXPECT_EQ(camera.VolHeight, 40);
    height = 300;
    camera.SetScreen(200, height);
    EXPECT_EQ(camera.VolWidth, 10);
    // The 10 stays on the narrower side, so the height is 10 * 300 / 200 = 15.
    EXPECT_EQ(camera.VolHeight, 15);
    height = 100;
    camera.SetScreen(400, height);
    EXPECT_EQ(camera.VolHeight, 10);
    EXPECT_EQ(camera.VolWidth, 40);
}

TEST_F(CameraTest, ZoomScalesTheVolumeAndIgnoresNonPositiveFactors) {
    camera.Zoom(-2);
    camera.Zoom(0);
    EXPECT_EQ(camera.VolWidth, 40);
    // A factor above 1 enlarges the visible volume, so the picture gets smaller.
    camera.Zoom(2);
    EXPECT_EQ(camera.VolWidth, 80);
    EXPECT_EQ(camera.VolHeight, 80);
}

TEST_F(CameraTest, ZoomAllFramesTheBoxAndKeepsTheViewingDirection) {
    camera.SetEye(1, 2, 500);
    camera.SetRef(1, 2, 0);
    float x0 = -1, y0 = -2, z0 = -3, x1 = 1, y1 = 2, z1 = 3;
    // The sides are 2, 4 and 6, and the largest, here the depth, sets the view size. The reference
    // point goes to the box centre and the eye keeps its offset of (0, 0, 500) from it.
    camera.ZoomAll(x0, y0, z0, x1, y1, z1);
    EXPECT_EQ(camera.VolHeight, 6);
    EXPECT_EQ(camera.VolWidth, 6);
    EXPECT_EQ((std::array<float, 3>{camera.RefPos->x, camera.RefPos->y, camera.RefPos->z}),
              (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ((std::array<float, 3>{camera.EyePos->x, camera.EyePos->y, camera.EyePos->z}),
              (std::array<float, 3>{0, 0, 500}));
    // The corners are divided by the scales in place.
    runtime().SceneScale = {2, 4, 1};
    x0 = -4, x1 = 4, y0 = -4, y1 = 4, z0 = 0, z1 = 1;
    camera.ZoomAll(x0, y0, z0, x1, y1, z1);
    EXPECT_EQ(x1, 2);
    EXPECT_EQ(y0, -1);
    // The scaled sides are 8 / 2 = 4, 8 / 4 = 2 and 1, so the view is 4 high.
    EXPECT_EQ(camera.VolHeight, 4);
}

TEST_F(CameraTest, ZoomAllFitsTheBoxAcrossTheNarrowerSide) {
    struct Row {
        float screenWidth, screenHeight, volWidth, volHeight;
    };
    // A box 6 units at its largest: a wide area keeps it 6 high, a tall one 6 wide.
    for (const Row& row : {Row{400, 200, 12, 6}, Row{200, 200, 6, 6}, Row{200, 500, 6, 15}}) {
        camera.ScreenWidth = row.screenWidth;
        camera.ScreenHeight = row.screenHeight;
        // Set again on each pass because ZoomAll writes to its arguments.
        float x0 = -1, y0 = -2, z0 = -3, x1 = 1, y1 = 2, z1 = 3;
        camera.ZoomAll(x0, y0, z0, x1, y1, z1);
        EXPECT_FLOAT_EQ(camera.VolWidth, row.volWidth) << row.screenWidth << " x " << row.screenHeight;
        EXPECT_FLOAT_EQ(camera.VolHeight, row.volHeight) << row.screenWidth << " x " << row.screenHeight;
    }
}

TEST_F(CameraTest, MoveViewPansByFractionsOfTheVolume) {
    // Eye and reference point move together by 1 * 40, so the viewing direction does not change.
    camera.MoveView(1, 0);  // the picture follows: the eye goes the other way
    EXPECT_FLOAT_EQ(camera.EyePos->x, -40);
    EXPECT_FLOAT_EQ(camera.RefPos->x, -40);
    camera.MoveView(0, 0.5f);
    EXPECT_FLOAT_EQ(camera.EyePos->y, -20);
    EXPECT_FLOAT_EQ(camera.EyePos->z, 1000);
}

TEST_F(CameraTest, StandardViewTypes) {
    camera.SetViewType(3);
    EXPECT_FLOAT_EQ(camera.EyePos->y, 1000);
    EXPECT_FLOAT_EQ(camera.EyePos->z, 0);
    // This view looks along y, so up has to be another axis, here z.
    EXPECT_EQ(camera.VecUp.get(2), 1);
    camera.SetViewType(9);
    // The distance of 1000 is kept and split equally over the three axes, about 577.35 on each.
    const float d = 1000 / std::sqrt(3.0f);
    EXPECT_NEAR(camera.EyePos->x, d, 1e-3);
    EXPECT_NEAR(camera.EyePos->z, d, 1e-3);
    // The computed up vector is square to the viewing direction.
    const float dot = -(camera.VecUp.get(0) + camera.VecUp.get(1) + camera.VecUp.get(2));
    // The view runs along (-1, -1, -1), so the negated sum of the components is their dot product
    // with it.
    EXPECT_NEAR(dot, 0, 1e-5);
    camera.SetEye(0, 0, 0);  // the eye on the reference point: the distance becomes 50
    camera.SetViewType(5);
    EXPECT_FLOAT_EQ(camera.EyePos->x, 50);
    camera.SetViewType(11);  // unknown: nothing changes
    EXPECT_FLOAT_EQ(camera.EyePos->x, 50);
    // Valid indices are 0 to 2; others throw instead of reading past the vector.
    EXPECT_THROW(camera.VecUp.get(3), NumberedError);
}

}  // namespace
