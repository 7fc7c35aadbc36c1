// Test entry for folders that need Qt: one QApplication for the whole run, then GoogleTest.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSurfaceFormat>
#include <cstdlib>
#include <cstring>

// The window tests run inside the program's own application object, which delivers every event
// inside the error guard.
#ifdef ORVANTA_TEST_GUARDED_APPLICATION
#include "app/error_guard.h"
using TestApplication = app::GuardedApplication;
#else
using TestApplication = QApplication;
#endif

int main(int argc, char** argv) {
    // The build lists the tests (gtest_discover_tests) where no display may exist: listing needs
    // no application object, so do not create one then.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) {
            ::testing::InitGoogleTest(&argc, argv);
            return RUN_ALL_TESTS();
        }
    // Mesa's software renderer draws in the calling thread and keeps no shader cache on disk: a
    // test's pictures are small and draw as fast, and a test program then runs two threads instead
    // of twenty or more, each context's renderer threads no longer starting and ending beside the
    // test. (The leak check at exit suspends and scans every thread; on a busy machine that scan
    // has been seen to crash.) A value set by hand still wins.
    setenv("LP_NUM_THREADS", "0", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    QSurfaceFormat format;
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    QSurfaceFormat::setDefaultFormat(format);
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
