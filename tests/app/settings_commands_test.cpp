// Draw > Light, View > Settings and Animation > Options open their dialogs modally and write the
// program's light, camera, view volume and animation settings; the window keeps one animation-options
// dialog, which the document reader fills while it is hidden.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/document_commands.h"
#include "app/main_window.h"
#include "app/window_support.h"
#include "dialogs/animation_options_dialog.h"
#include "dialogs/light_dialog.h"
#include "dialogs/view_settings_dialog.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"
#include "scene/camera.h"
#include "scene/light.h"

namespace {

using testing_support::whenModal;

class SettingsCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSharedObjects();
        runtime() = RuntimeSettings{};
        SceneLight() = Light{};
        SceneCamera() = Camera{};
        window_.show();
    }
    void TearDown() override {
        resetSharedObjects();
        runtime() = RuntimeSettings{};
        SceneLight() = Light{};
        SceneCamera() = Camera{};
    }

    testing_support::TemporaryUserFolders userFolders_;
    platform::ScopedMessageRecorder messages_;
    MainWindow window_;
};

TEST_F(SettingsCommandsTest, EachCommandShowsItsDialogModally) {
    struct Row {
        const char* command;
        const char* dialog;
        const char* caption;
    };
    const Row rows[] = {
        {"mnuDrawLight", "LightDialog", "光照属性"},
        {"mnuGraphLight", "LightDialog", "光照属性"},  // the drawing area's popup item
        {"mnuViewSet", "ViewSettingsDialog", "视图设置"},
        {"mnuAniOpt", "AnimationOptionsDialog", "动画选项"},
    };
    for (const Row& row : rows) {
        QString shown, caption;
        bool modal = false;
        whenModal([&](QDialog* dialog) {
            shown = dialog->objectName();
            caption = dialog->windowTitle();
            modal = dialog->isModal() && dialog->parentWidget() == &window_;
            dialog->findChild<QPushButton*>("Command2")->click();
        });
        ASSERT_TRUE(window_.runCommand(row.command)) << row.command;
        // The command returned only once its dialog had closed.
        EXPECT_EQ(shown, row.dialog) << row.command;
        EXPECT_EQ(caption, QString::fromUtf8(row.caption)) << row.command;
        EXPECT_TRUE(modal) << row.command;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << row.command;
    }
    EXPECT_EQ(SceneLight().Position.get(0), 100.0f);
    // Options reads AnimationOptionsDialog's box again after it closed, which loads it hidden.
    ASSERT_TRUE(window_.animationOptionsLoaded());
    EXPECT_FALSE(window_.AnimationOptions().isVisible());
}

TEST_F(SettingsCommandsTest, OkOfEachDialogWritesTheProgramSettings) {
    whenModal([](QDialog* dialog) {
        auto* light = qobject_cast<LightDialog*>(dialog);
        ASSERT_NE(light, nullptr);
        light->Text1->setText("abc");
        light->Text16->setText("0");
        light->Check2->setChecked(false);
        light->Command1->click();
    });
    window_.runCommand("mnuDrawLight");
    EXPECT_EQ(SceneLight().Position.get(0), 0.0f);
    EXPECT_EQ(SceneLight().Position.get(3), 0.0f);
    EXPECT_EQ(SceneLight().TwoSides.get(0), 0.0f);

    // A refused box keeps the dialog open with the projection applied; a corrected one closes it.
    whenModal([this](QDialog* dialog) {
        auto* view = qobject_cast<ViewSettingsDialog*>(dialog);
        ASSERT_NE(view, nullptr);
        view->Option2->setChecked(true);
        view->Text2->setText("2,5");
        view->Text6->setText("9q");
        view->Command1->click();
        EXPECT_TRUE(view->isVisible());
        EXPECT_EQ(SceneCamera().ProjectType, 2);
        EXPECT_EQ(runtime().ViewVolume.MaxX, 500.0f);
        ASSERT_EQ(messages_.messages().size(), 1u);
        EXPECT_EQ(messages_.messages()[0].text, "存在非法数据。");
        view->Text6->setText("");
        view->Command1->click();
    });
    window_.runCommand("mnuViewSet");
    EXPECT_EQ(runtime().ViewVolume.MaxX, 2.5f);
    EXPECT_EQ(runtime().ViewVolume.MaxZ, 0.0f);
    EXPECT_EQ(runtime().ViewVolume.MinZ, -500.0f);

    whenModal([](QDialog* dialog) {
        auto* options = qobject_cast<AnimationOptionsDialog*>(dialog);
        ASSERT_NE(options, nullptr);
        options->text1->setText("2");
        options->Text2->setText("2");
        options->Command1->click();
    });
    window_.runCommand("mnuAniOpt");
    EXPECT_EQ(runtime().AnimationFrameCount, 2);
    EXPECT_EQ(runtime().AnimationFrameRate, 2);
    EXPECT_EQ(window_.Timer1->interval(), 500);
    // Options reads the box again once the dialog closed: loaded anew, hidden, with the settings.
    ASSERT_TRUE(window_.animationOptionsLoaded());
    EXPECT_FALSE(window_.AnimationOptions().isVisible());
    EXPECT_EQ(window_.AnimationOptions().text1->text(), "2");
}

TEST_F(SettingsCommandsTest, AnimationOptionsStayLoadedUntilShownAndClosed) {
    runtime().AnimationFrameCount = 15;
    EXPECT_FALSE(window_.animationOptionsLoaded());
    // Reading a box loads the dialog hidden; its Load fills the boxes.
    AnimationOptionsDialog& loaded = window_.AnimationOptions();
    EXPECT_TRUE(window_.animationOptionsLoaded());
    EXPECT_FALSE(loaded.isVisible());
    EXPECT_EQ(loaded.text1->text(), "15");
    EXPECT_EQ(&window_.AnimationOptions(), &loaded);

    // While loaded, the boxes keep what was written into them: showing it runs no Load.
    loaded.text1->setText("30");
    runtime().AnimationFrameCount = 40;
    QString shownCount;
    whenModal([&](QDialog* dialog) {
        shownCount = qobject_cast<AnimationOptionsDialog*>(dialog)->text1->text();
        dialog->findChild<QPushButton*>("Command2")->click();
    });
    window_.runCommand("mnuAniOpt");
    EXPECT_EQ(shownCount, "30");
    EXPECT_EQ(runtime().AnimationFrameCount, 40);
    // Closed, it is unloaded; the command's second reading loads it afresh from the settings.
    EXPECT_EQ(window_.AnimationOptions().text1->text(), "40");
}

TEST_F(SettingsCommandsTest, DocumentReaderWritesTheSettingsIntoTheHiddenDialog) {
    QTemporaryDir folder;
    app::DocumentCommands* commands = app::installDocumentCommands(window_);
    auto save = [&](const QString& name, bool animated) {
        auto graph = std::make_shared<Graph>();
        graph->GraphType = animated ? 9 : 0;
        graph->ID = 1;
        graph->FunForm = 2;
        graph->CoordType = 1;
        graph->ExpressZ = "x+t";
        graph->Animation = animated;
        DocumentGraphs().FunSurfs.Add(graph, "1");
        ShownGraphs().FunSurfs.Add(graph, "1");
        const QString path = folder.path() + "/" + name;
        commands->saveAsDialog = [path] { return std::make_pair(path, 1); };
        window_.runCommand("mnuFileSaveAs");
        EXPECT_TRUE(window_.SaveSucceeded);
        resetSharedObjects();
        window_.List1->clear();
        return path;
    };
    runtime().AnimationFrameCount = 24;
    runtime().AnimationFrameRate = 12;
    const QString animated = save("animated.orv", true);
    const QString still = save("still.orv", false);

    // An animated record brings its settings; the dialog is loaded, not shown.
    runtime().AnimationFrameCount = 10;
    runtime().AnimationFrameRate = 10;
    window_.OpenDocument(animated);
    EXPECT_EQ(runtime().AnimationFrameCount, 24);
    EXPECT_EQ(runtime().AnimationFrameRate, 12);
    ASSERT_TRUE(window_.animationOptionsLoaded());
    EXPECT_FALSE(window_.AnimationOptions().isVisible());
    EXPECT_EQ(window_.AnimationOptions().text1->text(), "24");
    EXPECT_EQ(window_.AnimationOptions().Text2->text(), "12");

    // Every graph record writes the boxes, also one without animation: they show the settings.
    window_.AnimationOptions().text1->setText("99");
    window_.OpenDocument(still);
    EXPECT_EQ(window_.AnimationOptions().text1->text(), "24");
    EXPECT_EQ(window_.AnimationOptions().Text2->text(), "12");
}

}  // namespace
