// Qt's standard dialogs as the program shows them: in Chinese once Qt's own translations are
// loaded (the buttons of the save question and of the file dialog), and save dialogs that finish
// a name typed without an extension and ask before replacing the file under the finished name.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <memory>

#include "app/document_commands.h"
#include "app/error_guard.h"
#include "app/main_window.h"
#include "app/window_support.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"
#include "platform/qt/message_box.h"

namespace {

// Runs `handle` on the first modal widget of type T that opens. A dialog that does not open within
// five seconds leaves the handler unrun; whatever modal widget is open then is closed, so a failing
// test ends instead of waiting for a click.
template <class T>
void whenModal(std::function<void(T*)> handle) {
    auto* timer = new QTimer(qApp);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, ticks, handle] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* widget = qobject_cast<T*>(modal)) {
            timer->stop();
            timer->deleteLater();
            handle(widget);
        } else if (++*ticks > 250) {
            timer->stop();
            timer->deleteLater();
            if (modal) modal->close();
        }
    });
    timer->start(20);
}

QStringList buttonTexts(const QList<QAbstractButton*>& buttons) {
    QStringList texts;
    for (QAbstractButton* button : buttons)
        if (button->isVisible()) texts << button->text().remove('&');
    texts.sort();
    return texts;
}

class StandardDialogs : public testing::Test {
protected:
    void SetUp() override {
        resetSharedObjects();
        runtime() = RuntimeSettings{};
        translator = app::installChineseTranslations(*qApp);
        commands = app::installDocumentCommands(window);
        // A vector: saved without sampling or a picture.
        auto graph = std::make_shared<Graph>();
        graph->GraphType = 31;
        graph->ID = ++runtime().GraphIDCounter;
        DocumentGraphs().FunSurfs.Add(graph, "1");
        ShownGraphs().FunSurfs.Add(graph, "1");
        window.List1->addItem("row");
        runtime().DocumentKind = 3;
        window.DocumentChanged = true;  // made and not saved
    }
    void TearDown() override {
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        resetSharedObjects();
        runtime() = RuntimeSettings{};
    }
    // Types `name` into the open save dialog and presses its accept button; returns what the dialog
    // showed: its buttons and its filters.
    void typeIntoSaveDialog(const QString& name, const QString& filter = QString()) {
        whenModal<QFileDialog>([this, name, filter](QFileDialog* dialog) {
            filters = dialog->nameFilters();
            dialogButtons = buttonTexts(dialog->findChild<QDialogButtonBox*>()->buttons());
            if (!filter.isEmpty()) dialog->selectNameFilter(filter);
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(name);
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
        });
    }

    testing_support::TemporaryUserFolders userFolders;
    QTemporaryDir folder;
    QTranslator* translator = nullptr;
    MainWindow window;
    app::DocumentCommands* commands = nullptr;
    QStringList filters;
    QStringList dialogButtons;
};

TEST_F(StandardDialogs, QtsOwnTranslationsAreThere) {
    ASSERT_NE(translator, nullptr) << "Qt's Chinese translations (qt6-translations-l10n) are missing";
}

TEST_F(StandardDialogs, SaveQuestionAndFileDialogSpeakChinese) {
    if (!translator) GTEST_SKIP();
    auto sink = std::make_shared<platform::QtMessageSink>();
    const auto previous = platform::installMessageSink(sink);
    QStringList questionButtons;
    QString questionText;
    whenModal<QMessageBox>([&](QMessageBox* box) {
        questionText = box->text();
        questionButtons = buttonTexts(box->buttons());
        box->button(QMessageBox::No)->click();
    });
    window.show();
    window.close();  // the document holds a graph: the save question comes first
    platform::installMessageSink(previous);
    EXPECT_EQ(questionText, "是否保存图形？");
    EXPECT_EQ(questionButtons, QStringList({"取消", "否(N)", "是(Y)"}));
    EXPECT_FALSE(window.isVisible());

    typeIntoSaveDialog(folder.path() + "/a");
    window.runCommand("mnuFileSave");
    EXPECT_EQ(dialogButtons, QStringList({"保存(S)", "取消"}));
}

TEST_F(StandardDialogs, SaveFinishesTheNameAndAsksBeforeReplacingIt) {
    platform::ScopedMessageRecorder messages;
    typeIntoSaveDialog(folder.path() + "/cubic");
    window.runCommand("mnuFileSave");
    EXPECT_TRUE(window.SaveSucceeded);
    EXPECT_TRUE(QFileInfo::exists(folder.path() + "/cubic.orv"));
    EXPECT_FALSE(QFileInfo::exists(folder.path() + "/cubic"));
    EXPECT_EQ(filters, QStringList({"(*.orv)"}));

    // The same name again: Qt's own question names the finished file; declining keeps the dialog
    // open, which is then cancelled, and nothing is written.
    QString replaceQuestion;
    typeIntoSaveDialog(folder.path() + "/cubic");
    whenModal<QMessageBox>([&](QMessageBox* box) {
        replaceQuestion = box->text();
        box->button(QMessageBox::No)->click();
        whenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    });
    window.runCommand("mnuFileSave");
    EXPECT_TRUE(replaceQuestion.contains("cubic.orv")) << replaceQuestion.toStdString();
    EXPECT_FALSE(window.SaveSucceeded);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(StandardDialogs, SaveAsFinishesTheNameWithTheChosenFilter) {
    struct Case {
        const char* filter;
        const char* typed;
        const char* path;
        int filterIndex;
    };
    const Case cases[] = {
        {"*.orv (*.orv)", "plain", "plain.orv", 1},
        {"*.bmp (*.bmp)", "picture", "picture.bmp", 2},
        {"*.bmp (*.bmp)", "kept.orv", "kept.orv", 2},  // a typed extension stays
    };
    for (const Case& c : cases) {
        typeIntoSaveDialog(folder.path() + "/" + c.typed, c.filter);
        const auto choice = commands->askSaveAsFileName();
        EXPECT_EQ(choice.path, (folder.path() + "/" + c.path).toStdString()) << c.typed;
        EXPECT_EQ(choice.filterIndex, c.filterIndex) << c.typed;
        EXPECT_EQ(filters, QStringList({"*.orv (*.orv)", "*.bmp (*.bmp)"}));
    }
}

}  // namespace
