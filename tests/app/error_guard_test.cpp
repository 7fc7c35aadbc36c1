// Errors that reach the places where Qt calls the program: a command, a compile started by a
// command or by a list check, a paint, a mouse press and a timer tick. Each shows one error box with
// the error's own text and leaves the window running, the graph sets and the list's rows in
// agreement, a graph the failed command had added taken out again, and no half-compiled picture.
#include "app/error_guard.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <memory>
#include <new>
#include <stdexcept>

#include "app/draw_area.h"
#include "app/main_window.h"
#include "app/scene_bridge.h"
#include "app/window_support.h"
#include "model/drawers.h"
#include "model/errors.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"

namespace {

// A graph drawer that fails while the scene is compiled, the way a fault in a family's drawing
// would; with `fail` clear it draws nothing.
class FailingDrawer : public GraphDrawer {
public:
    std::function<void()> fail;
    void draw(Graph&, int32_t) override {
        if (fail) fail();
    }
    void drawLegend(Graph&, float, float, float, float, float, float, float, float, float, float) override {}
};

std::shared_ptr<Graph> curve(const char* formula) {
    auto graph = std::make_shared<Graph>();
    graph->GraphType = 0;
    graph->FunForm = 2;
    graph->CoordType = 1;
    graph->ExpressZ = formula;
    graph->LineWidth = 1;
    return graph;
}

class ErrorGuard : public testing::Test {
protected:
    void SetUp() override {
        app::attachScene(window);
        drawer = std::make_shared<FailingDrawer>();
        previousDrawer = installGraphDrawer(drawer);
        window.resize(900, 700);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.Load("");
        QTest::qWait(50);
        area = qobject_cast<::DrawArea*>(window.picDraw);
        ASSERT_NE(area, nullptr);
        // One graph that stays in the document throughout.
        testing_support::addGraphWithCheckedRow(window, curve("x"), "二维曲线  y=x");
        QTest::qWait(20);
        messages.clear();
    }
    void TearDown() override {
        installGraphDrawer(previousDrawer);
        DocumentGraphs().FunSurfs.Clear();  // close without the save question
        ShownGraphs().FunSurfs.Clear();
        window.close();
        app::detachScene();
    }

    // The document set, the shown set and the rows agree: one row per graph in order, a row
    // checked exactly when its graph is shown, the shown set inside the document set.
    void expectConsistent() const {
        const GraphSet& document = DocumentGraphs();
        ASSERT_EQ(window.List1->count(), document.FunSurfs.Count());
        int shownCount = 0;
        for (int row = 0; row < window.List1->count(); ++row) {
            const bool shown = window.IsGraphShown(document.FunSurfs.Item(row + 1)->ID);
            EXPECT_EQ(window.isRowChecked(row), shown) << "row " << row;
            shownCount += shown;
        }
        EXPECT_EQ(ShownGraphs().FunSurfs.Count(), shownCount);
    }

    void expectOneErrorBox(const std::string& text) const {
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].text, text);
        EXPECT_EQ(messages.messages()[0].title, "错误");
        EXPECT_EQ(messages.messages()[0].icon, platform::MessageIcon::Error);
    }

    testing_support::TemporaryUserFolders folders;
    platform::ScopedMessageRecorder messages;
    MainWindow window;
    std::shared_ptr<FailingDrawer> drawer;
    std::shared_ptr<GraphDrawer> previousDrawer;
    ::DrawArea* area = nullptr;
};

TEST_F(ErrorGuard, FailedCommandShowsOneBoxAndTakesItsGraphOutAgain) {
    struct Case {
        const char* name;
        bool failInDrawing;  // else the command itself fails after adding its graph
        std::function<void()> fail;
        std::string text;
    };
    const Case cases[] = {
        {"numbered error in the drawing", true, [] { model_error::throwSubscriptOutOfRange(); },
         "Subscript out of range"},
        {"out of memory in the drawing", true, [] { throw std::bad_alloc(); }, "内存不足，操作未能完成。"},
        {"standard error in the command", false, [] { throw std::runtime_error("坏的图形"); }, "坏的图形"},
        {"unknown exception in the command", false, [] { throw 42; }, "操作未能完成：发生了内部错误。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        const auto kept = DocumentGraphs().FunSurfs.Item(1);
        window.setCommandHandler("testCreate", [&] {
            if (c.failInDrawing) drawer->fail = c.fail;
            testing_support::addGraphWithCheckedRow(window, curve("x^2"), "二维曲线  y=x^2");
            if (!c.failInDrawing) c.fail();
        });
        EXPECT_TRUE(window.runCommand("testCreate"));
        drawer->fail = nullptr;
        QTest::qWait(20);

        expectOneErrorBox(c.text);
        EXPECT_TRUE(window.isVisible());
        ASSERT_EQ(DocumentGraphs().FunSurfs.Count(), 1);
        EXPECT_EQ(DocumentGraphs().FunSurfs.Item(1), kept);
        expectConsistent();
        EXPECT_TRUE(window.isRowChecked(0));
    }
    // The window goes on working: the same command without a failure adds its graph.
    window.setCommandHandler("testCreate", [&] {
        testing_support::addGraphWithCheckedRow(window, curve("x^3"), "二维曲线  y=x^3");
    });
    messages.clear();
    window.runCommand("testCreate");
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(DocumentGraphs().FunSurfs.Count(), 2);
    expectConsistent();
    EXPECT_NE(area->frameLists().StaticList, 0u);
}

TEST_F(ErrorGuard, FailedCompileOfAListCheckLeavesTheEmptyPicture) {
    ASSERT_NE(area->frameLists().StaticList, 0u);
    window.addGraphRow("二维曲线  y=x^2");
    auto second = curve("x^2");
    second->ID = ++runtime().GraphIDCounter;
    DocumentGraphs().FunSurfs.Add(second, std::to_string(second->ID));

    drawer->fail = [] { model_error::throwMissingObject(); };
    window.setRowChecked(1, true);
    drawer->fail = nullptr;
    QTest::qWait(20);

    expectOneErrorBox("Object variable not set");
    expectConsistent();
    EXPECT_EQ(DocumentGraphs().FunSurfs.Count(), 2);  // nothing the user made is lost
    // No list cut off halfway is shown: the failed compile left none.
    EXPECT_EQ(area->frameLists().StaticList, 0u);
    EXPECT_EQ(area->frameLists().FirstFrameList, 0u);
}

TEST_F(ErrorGuard, FailedPaintIsShownOnceAfterThePaintAndNotRepeated) {
    if (!area->glReady()) GTEST_SKIP() << "no OpenGL";
    int failures = 1;
    const auto lists = area->frameLists;
    area->frameLists = [&]() -> FrameLists {
        if (failures-- > 0) throw std::length_error("画面出错");
        return lists();
    };
    for (int i = 0; i < 3; ++i) {
        area->update();
        QTest::qWait(30);
    }
    expectOneErrorBox("画面出错");
    EXPECT_TRUE(window.isVisible());
    // The lists that failed to show are gone; the area stays white until the next compile.
    EXPECT_EQ(lists().StaticList, 0u);
    area->frameLists = lists;
}

TEST_F(ErrorGuard, FailedMouseHandlerAndTimerTickShowOneBoxEach) {
    const auto connection = QObject::connect(area, &::DrawArea::mousePressed, area,
                                             [](QMouseEvent*) { throw std::runtime_error("鼠标出错"); });
    QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QObject::disconnect(connection);
    expectOneErrorBox("鼠标出错");

    messages.clear();
    int ticks = 0;
    window.setCommandHandler("Timer1_Timer", [&] {
        if (++ticks == 1) throw std::runtime_error("动画出错");
    });
    window.Timer1->setInterval(5);
    window.Timer1->start();
    for (int waited = 0; ticks < 3 && waited < 2000; waited += 10) QTest::qWait(10);
    window.Timer1->stop();
    EXPECT_GE(ticks, 3);  // the timer goes on after the failed tick
    expectOneErrorBox("动画出错");
    expectConsistent();
}

// Everything else Qt delivers (a dialog's button, a queued call, a widget of a later family) goes
// through the application object, which shows what escapes a handler and goes on delivering.
TEST(GuardedApplication, ExceptionLeavingAnyEventHandlerIsShownAndDeliveryGoesOn) {
    ASSERT_NE(dynamic_cast<app::GuardedApplication*>(QCoreApplication::instance()), nullptr);
    platform::ScopedMessageRecorder messages;
    struct Failing : QObject {
        int seen = 0;
        bool event(QEvent* event) override {
            if (event->type() != QEvent::User) return QObject::event(event);
            if (++seen == 1) throw std::runtime_error("事件出错");
            return true;
        }
    } receiver;
    const int before = app::reportedErrorCount();

    QEvent sent(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&receiver, &sent));
    // A posted event and a queued call after the failure are still delivered; the queued call
    // fails as well, inside the event loop.
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    bool queuedRan = false;
    QMetaObject::invokeMethod(
        &receiver,
        [&] {
            queuedRan = true;
            throw std::bad_alloc();
        },
        Qt::QueuedConnection);
    QCoreApplication::processEvents();

    EXPECT_EQ(receiver.seen, 2);
    EXPECT_TRUE(queuedRan);
    EXPECT_EQ(app::reportedErrorCount(), before + 2);
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.messages()[0].text, "事件出错");
    EXPECT_EQ(messages.messages()[0].title, "错误");
    EXPECT_EQ(messages.messages()[1].text, "内存不足，操作未能完成。");
}

}  // namespace
