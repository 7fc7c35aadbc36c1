// The table-data dialogs bound to their model: pages and defaults, import and export through the
// file-name hook, OK's check, the grid's popup menu with the desktop clipboard, a fill shown and
// read back unchanged, and a screenshot of every page.
#include "dialogs/table_dialogs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>

#include "dialogs/dialog_pictures.h"
#include "document/records.h"
#include "model/graph.h"
#include "platform/messages.h"
#include "support/key_typing.h"

using document::TableVariant;
using testing_support::typeKeys;

namespace {

std::unique_ptr<TableDataDialog> makeTableDialog(TableVariant variant) {
    switch (variant) {
        case TableVariant::Flat2D: return std::make_unique<TableDialog>();
        case TableVariant::Strip25D: return std::make_unique<StripTableDialog>();
        case TableVariant::Grid3D: return std::make_unique<SurfaceTableDialog>();
    }
    return nullptr;
}

QString cell(const TableDataDialog& dialog, int row, int column) {
    return dialog.fgdGrid->model()->index(row, column).data().toString();
}

// Clicks a cell of the shown grid as the user does.
void clickCell(TableDataDialog& dialog, int row, int column) {
    QTableView* view = dialog.fgdGrid;
    const QPoint centre = view->visualRect(view->model()->index(row, column)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    QCoreApplication::processEvents();
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

class TableFiles : public testing::Test {
protected:
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() / ("orvanta-table-dialogs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string path(const std::string& name) const { return (folder / name).string(); }
    std::filesystem::path folder;
};

TEST(TableDialogs, PagesCaptionsAndTheDataPageOfEachDialog) {
    struct Row {
        TableVariant variant;
        const char* caption;
        std::vector<const char*> tabs;
        const char* countLabel;
        int columns;
    };
    const Row rows[] = {
        {TableVariant::Flat2D, "二维表数据图形属性", {"数据", "线形图", "散点图", "曲线拟合"}, "Label1", 3},
        {TableVariant::Strip25D, "二维半表数据图形属性", {"数据", "颜色", "材质", "外观"}, "Label2", 3},
        {TableVariant::Grid3D, "三维表数据图形属性", {"数据", "颜色", "材质", "外观"}, "Label2", 4},
    };
    for (const Row& row : rows) {
        auto dialog = makeTableDialog(row.variant);
        EXPECT_EQ(dialog->windowTitle(), row.caption);
        ASSERT_EQ(dialog->SSTab1->count(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(dialog->SSTab1->tabText(i), row.tabs[static_cast<std::size_t>(i)]);
        EXPECT_EQ(dialog->SSTab1->currentIndex(), 0);
        EXPECT_EQ(dialog->Command3->text(), "确  定");
        EXPECT_EQ(dialog->Command4->text(), "取  消");
        EXPECT_EQ(dialog->Command5->text(), "重置");
        EXPECT_EQ(dialog->Command1->text(), "导入...");
        EXPECT_EQ(dialog->Command2->text(), "导出...");
        EXPECT_EQ(dialog->Text1->text(), "Untitled");
        EXPECT_EQ(dialog->Text2->text(), "5");
        EXPECT_EQ(dialog->countLabel->objectName(), row.countLabel);
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
        EXPECT_EQ(dialog->fgdGrid->model()->columnCount(), row.columns);
        EXPECT_EQ(cell(*dialog, 0, 0), "序号");
        EXPECT_EQ(cell(*dialog, 0, 2), "Y");
        EXPECT_EQ(cell(*dialog, 1, 0), "0,0");
        // The header row and the label column cannot be edited; point cells can.
        const QAbstractItemModel* m = dialog->fgdGrid->model();
        EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
        EXPECT_FALSE(m->flags(m->index(2, 0)) & Qt::ItemIsEditable);
        EXPECT_TRUE(m->flags(m->index(2, 1)) & Qt::ItemIsEditable);
    }
    SurfaceTableDialog space;
    EXPECT_EQ(space.countLabel->text(), "行数");
    EXPECT_EQ(space.Label3->text(), "列数");
    EXPECT_EQ(space.Text3->text(), "5");
    EXPECT_EQ(space.fgdGrid->model()->rowCount(), 26);
    EXPECT_EQ(cell(space, 0, 3), "Z");
    EXPECT_EQ(cell(space, 25, 0), "4,4");
    EXPECT_EQ(space.appearance.Frame2->title(), "光滑度");
    EXPECT_TRUE(space.appearance.Option2->isChecked());
    EXPECT_TRUE(space.appearance.Option7->isChecked());
    EXPECT_TRUE(space.appearance.Option10->isChecked());
    EXPECT_EQ(space.appearance.List1->currentItem()->text(), "Metal");
    EXPECT_EQ(space.appearance.Picture3->color(), 16711680);
    EXPECT_EQ(space.appearance.Picture4->color(), 255);
    StripTableDialog strip;
    EXPECT_EQ(strip.appearance.Frame2->title(), "平滑度");

    TableDialog flat;
    EXPECT_EQ(flat.countLabel->text(), "数据点的个数");
    EXPECT_TRUE(flat.Check1->isChecked());
    EXPECT_EQ(flat.Picture1->color(), 32768);
    EXPECT_EQ(flat.Combo1->currentText(), "1");
    EXPECT_EQ(flat.Combo1->currentIndex(), -1);
    EXPECT_FALSE(flat.Check2->isChecked());
    EXPECT_EQ(flat.Picture2->color(), 4194304);
    EXPECT_EQ(flat.Combo2->currentText(), "2");
    EXPECT_EQ(flat.Combo4->currentText(), "实心圆");
    EXPECT_FALSE(flat.Check3->isChecked());
    EXPECT_EQ(flat.Picture4->color(), 255);
    EXPECT_EQ(flat.Combo3->currentText(), "1");
}

TEST(TableDialogs, ResetAndOkCheckThroughTheButtons) {
    platform::ScopedMessageRecorder messages;
    SurfaceTableDialog space;
    space.Text2->setText("2");
    space.Text3->setText("3");
    space.Command5->click();
    ASSERT_EQ(space.fgdGrid->model()->rowCount(), 7);
    EXPECT_EQ(cell(space, 4, 0), "1,0");

    space.Text3->setText("0");
    space.Command3->click();
    EXPECT_NE(space.result(), QDialog::Accepted);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, "行数和列数必须在1到201之间。");
    space.Text3->setText("3");
    QAbstractItemModel* grid = space.fgdGrid->model();
    for (int row = 1; row <= 6; ++row)
        for (int column = 1; column <= 3; ++column)
            grid->setData(grid->index(row, column), "1", Qt::EditRole);
    space.Command3->click();
    EXPECT_EQ(space.result(), QDialog::Accepted);
}

TEST(TableDialogs, OkRefusesAValueBeyondTheFloatRange) {
    for (TableVariant variant : {TableVariant::Flat2D, TableVariant::Strip25D, TableVariant::Grid3D}) {
        platform::ScopedMessageRecorder messages;
        auto dialog = makeTableDialog(variant);
        dialog->Text2->setText("2");
        if (variant == TableVariant::Grid3D) dialog->Text3->setText("2");
        dialog->Command5->click();
        QAbstractItemModel* grid = dialog->fgdGrid->model();
        for (int row = 1; row < grid->rowCount(); ++row)
            for (int column = 1; column < grid->columnCount(); ++column)
                grid->setData(grid->index(row, column), "1", Qt::EditRole);
        grid->setData(grid->index(2, 2), "-1e400", Qt::EditRole);
        dialog->Command3->click();
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        ASSERT_EQ(messages.messages().size(), 1u);
        // Named by the label the grid shows in the row and the column's header.
        EXPECT_EQ(messages.messages()[0].text, "序号 0,1 的 Y 超出范围。");
        grid->setData(grid->index(2, 2), "-1e30", Qt::EditRole);
        dialog->Command3->click();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    }
}

TEST(TableDialogs, FillShownAndReadBackWritesEveryPropertyUnchanged) {
    for (TableVariant variant : {TableVariant::Flat2D, TableVariant::Strip25D, TableVariant::Grid3D}) {
        SCOPED_TRACE(static_cast<int>(variant));
        auto makeGraph = [variant](Graph& g) {
            g.GraphType = variant == TableVariant::Flat2D ? 4 : variant == TableVariant::Strip25D ? 5 : 6;
            g.NameS = "t";
            g.StepU = variant == TableVariant::Grid3D ? 1 : 0;
            g.StepV = 2;
            for (int u = 0; u <= g.StepU; ++u)
                for (int v = 0; v <= 2; ++v) {
                    g.VertTab3D.get(u, v)->x = 0.1f * (u + 1) + 1e-7f * v;
                    g.VertTab3D.get(u, v)->y = -3.3333333f * v;
                    g.VertTab3D.get(u, v)->z = 7.0000005f;
                }
            g.ScatterSize = 12;
            g.Symbol = 0;
            g.LineWidth = 9;
            g.SmoothCurveWidth = 2;
            g.FillStyle = 0;
            g.Material = 14;
            g.Show = 0;
            g.Smoothness = 4;
            g.FirstColor = 5;
            g.SecondColor = 6;
        };
        Graph original, edited;
        makeGraph(original);
        makeGraph(edited);
        auto dialog = makeTableDialog(variant);
        dialog->model.fill(edited);
        dialog->showModel();
        dialog->readControls();
        ASSERT_TRUE(dialog->model.countsAcceptable());
        dialog->model.apply(edited);
        EXPECT_EQ(document::saveTableRecord(edited), document::saveTableRecord(original));
        for (int u = 0; u <= original.StepU; ++u)
            for (int v = 0; v <= 2; ++v) {
                EXPECT_EQ(edited.VertTab3D.get(u, v)->x, original.VertTab3D.get(u, v)->x);
                EXPECT_EQ(edited.VertTab3D.get(u, v)->y, original.VertTab3D.get(u, v)->y);
            }
    }
    TableDialog flat;
    Graph g;
    g.ScatterSize = 12;
    flat.model.fill(g);
    flat.showModel();
    EXPECT_EQ(flat.Combo2->currentText(), "2");
    flat.Combo2->setCurrentIndex(4);  // now the user chose "5"
    flat.readControls();
    flat.model.apply(g);
    EXPECT_EQ(g.ScatterSize, 5);
}

TEST_F(TableFiles, ExportAndImportThroughTheFileHook) {
    // The three exports byte for byte; each imports only into the dialog that wrote it.
    const std::pair<TableVariant, std::string> exports[] = {
        {TableVariant::Flat2D, "D2 2\r\n1 2\r\n3 4\r\n\r\n"},
        {TableVariant::Strip25D, "\"D25 2\r\n1 2\r\n3 4\r\n\"\r\n"},
        {TableVariant::Grid3D, "\"D3\t1\t2\r\n1\t2\t3\r\n4\t5\t6\r\n\"\r\n"},
    };
    for (const auto& [variant, bytes] : exports) {
        auto writer = makeTableDialog(variant);
        const bool space = variant == TableVariant::Grid3D;
        writer->Text2->setText(space ? "1" : "2");
        if (space) writer->Text3->setText("2");
        writer->Command5->click();
        auto& grid = writer->model.grid;
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= (space ? 3 : 2); ++c)
                grid.setText(r, c, std::to_string((r - 1) * (space ? 3 : 2) + c));
        const std::string file = path("t" + std::to_string(static_cast<int>(variant)) + ".txt");
        bool askedToSave = false;
        writer->setFileChooser([&](bool save, QWidget*) {
            askedToSave = save;
            return file;
        });
        writer->Command2->click();
        EXPECT_TRUE(askedToSave);
        EXPECT_EQ(fileBytes(file), bytes);

        for (TableVariant other : {TableVariant::Flat2D, TableVariant::Strip25D, TableVariant::Grid3D}) {
            platform::ScopedMessageRecorder messages;
            auto reader = makeTableDialog(other);
            reader->setFileChooser([&](bool save, QWidget*) { return save ? std::string() : file; });
            reader->model.grid.setText(1, 1, "typed");
            reader->showModel();
            reader->Command1->click();
            if (other == variant) {
                EXPECT_TRUE(messages.messages().empty());
                EXPECT_EQ(reader->Text2->text(), space ? "1" : "2");
                EXPECT_EQ(cell(*reader, 2, 1), space ? "4" : "3");
                EXPECT_EQ(cell(*reader, 2, 2), space ? "5" : "4");
            } else {
                // Another kind of table file: refused with a box, the grid as it was.
                ASSERT_EQ(messages.messages().size(), 1u);
                const char* kind = other == TableVariant::Flat2D     ? "二维表数据"
                                   : other == TableVariant::Strip25D ? "二维半表数据"
                                                                     : "三维表数据";
                EXPECT_EQ(messages.messages()[0].text, std::string("不是") + kind + "文件：" + file);
                EXPECT_EQ(reader->Text2->text(), "5");
                EXPECT_EQ(reader->fgdGrid->model()->rowCount(), other == TableVariant::Grid3D ? 26 : 6);
                EXPECT_EQ(cell(*reader, 1, 1), "typed");
            }
        }
    }

    // Cancel changes nothing; an unreadable file and a failed export are reported.
    platform::ScopedMessageRecorder messages;
    TableDialog flat;
    flat.setFileChooser([](bool, QWidget*) { return std::string(); });
    flat.Command1->click();
    flat.Command2->click();
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(flat.Text2->text(), "5");

    const std::string missing = path("missing.txt");
    flat.setFileChooser([&](bool, QWidget*) { return missing; });
    flat.Command1->click();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, "无法打开文件：" + missing);
    EXPECT_EQ(messages.messages()[0].title, "错误");

    messages.clear();
    const std::string blocked = path("blocked") + "/t.txt";
    std::ofstream(path("blocked")) << "a file where a folder should be";
    flat.setFileChooser([&](bool, QWidget*) { return blocked; });
    flat.Command2->click();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text.rfind("无法保存文件：" + blocked + "\n", 0), 0u);
    EXPECT_GT(messages.messages()[0].text.size(), ("无法保存文件：" + blocked + "\n").size());

    messages.clear();
    const std::string big = path("big.txt");
    std::ofstream(big) << "D2 1\r\n";
    std::filesystem::resize_file(big, document::kMaxTableFileBytes + 1);
    flat.setFileChooser([&](bool, QWidget*) { return big; });
    flat.Command1->click();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, "表数据文件太大，无法导入。");
    EXPECT_EQ(flat.Text2->text(), "5");
}

// An imported file fills the grid with its texts as they stand; OK checks them as it checks typed
// cells, and stays on the first one that holds no number.
TEST_F(TableFiles, ImportedCellsAreCheckedAtOkLikeTypedOnes) {
    struct Row {
        const char* what;
        TableVariant variant;
        const char* bytes;
        const char* message;  // nullptr: accepted
        int row, column;
    };
    const Row rows[] = {
        {"a word", TableVariant::Flat2D, "D2 3\r\n1 2\r\nabc 4\r\n5 6\r\n\r\n", "序号 0,1 的 X 不是数字。", 2,
         1},
        // Fewer values than the count: the empty tokens that follow leave a row with no text.
        {"values missing", TableVariant::Flat2D, "D2 3\r\n1 2\r\n\r\n", nullptr, 0, 0},
        // The closing quote of a quoted file lands in the first cell the values did not reach.
        {"values missing, quoted", TableVariant::Strip25D, "\"D25 3\r\n1 2\r\n\"\r\n",
         "序号 0,1 的 X 不是数字。", 2, 1},
        {"3D", TableVariant::Grid3D, "\"D3\t1\t2\r\n1\t2\t3\r\n4\t5\tz\r\n\"\r\n", "序号 0,1 的 Z 不是数字。",
         2, 3},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        platform::ScopedMessageRecorder messages;
        const std::string file = path("import" + std::to_string(index++) + ".txt");
        std::ofstream(file, std::ios::binary) << row.bytes;
        auto dialog = makeTableDialog(row.variant);
        dialog->setFileChooser([&](bool, QWidget*) { return file; });
        dialog->Command1->click();
        dialog->Command3->click();
        if (!row.message) {
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
            EXPECT_TRUE(messages.messages().empty());
            continue;
        }
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].text, row.message);
        EXPECT_EQ(dialog->fgdGrid->currentIndex(), dialog->fgdGrid->model()->index(row.row, row.column));
    }
}

TEST(TableDialogs, RightPressOpensTheEditMenuWhoseItemsUseTheClipboard) {
    TableDialog flat;
    flat.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&flat));
    auto& grid = flat.model.grid;
    grid.setText(1, 1, "a");
    grid.setText(1, 2, "b");
    grid.setText(2, 1, "c");
    grid.setText(2, 2, "d");
    flat.fgdGrid->gridModel()->refresh();
    QTableView* view = flat.fgdGrid;
    auto select = [view](int top, int left, int bottom, int right) {
        view->clearSelection();
        view->selectionModel()->select(
            QItemSelection(view->model()->index(top, left), view->model()->index(bottom, right)),
            QItemSelectionModel::Select);
    };
    const QPoint inside = view->visualRect(view->model()->index(3, 1)).center();

    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, inside);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, inside);
    EXPECT_FALSE(flat.fgdGrid->mnuEdit->isVisible());
    QTest::mousePress(view->viewport(), Qt::RightButton, {}, inside);
    ASSERT_TRUE(flat.fgdGrid->mnuEdit->isVisible());
    const auto actions = flat.fgdGrid->mnuEdit->actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->text(), "Cut");
    EXPECT_EQ(actions[1]->text(), "Copy");
    EXPECT_EQ(actions[2]->text(), "Paste");
    EXPECT_EQ(actions[3]->text(), "Delete");
    EXPECT_EQ(flat.fgdGrid->mnuEdit->title(), "Edit");
    flat.fgdGrid->mnuEdit->hide();

    // Cut the 2 x 2 block and paste it two rows lower: the texts move.
    select(1, 1, 2, 2);
    flat.fgdGrid->mnuCut->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "a\tb\nc\td");
    EXPECT_EQ(cell(flat, 1, 1), "");
    select(3, 1, 3, 1);
    flat.fgdGrid->mnuPaste->trigger();
    EXPECT_EQ(cell(flat, 3, 1), "a");
    EXPECT_EQ(cell(flat, 4, 2), "d");
    EXPECT_EQ(view->model()->rowCount(), 6);

    // Paste near the end drops what falls outside; Delete leaves the clipboard alone.
    select(5, 2, 5, 2);
    flat.fgdGrid->mnuPaste->trigger();
    EXPECT_EQ(cell(flat, 5, 2), "a");
    EXPECT_EQ(view->model()->rowCount(), 6);
    EXPECT_EQ(view->model()->columnCount(), 3);
    select(3, 0, 4, 2);
    flat.fgdGrid->mnuCopy->trigger();
    flat.fgdGrid->mnuDelete->trigger();
    EXPECT_EQ(cell(flat, 3, 1), "");
    EXPECT_EQ(cell(flat, 4, 2), "");
    EXPECT_EQ(cell(flat, 3, 0), "0,2");  // the label column stays
    EXPECT_EQ(QApplication::clipboard()->text(), "0,2\ta\tb\n0,3\tc\td");
}

TEST(TableDialogs, ScreenshotOfEveryPage) {
    const char* names[] = {"table_2d", "table_25d", "table_3d"};
    int index = 0;
    for (TableVariant variant : {TableVariant::Flat2D, TableVariant::Strip25D, TableVariant::Grid3D}) {
        auto dialog = makeTableDialog(variant);
        Graph g;
        g.StepU = variant == TableVariant::Grid3D ? 2 : 0;
        g.StepV = 3;
        for (int u = 0; u <= g.StepU; ++u)
            for (int v = 0; v <= 3; ++v) {
                g.VertTab3D.get(u, v)->x = 0.5f * v;
                g.VertTab3D.get(u, v)->y = u - 1.25f * v;
                g.VertTab3D.get(u, v)->z = 2.0f * u;
            }
        g.NameS = "sample";
        g.FillStyle = 5;
        g.ColorName = "Earth";
        g.Material = 4;
        g.Show = 3;
        g.Smoothness = 3;
        g.LineWidth = 2;
        g.ScatterSize = 3;
        g.Symbol = 2;
        g.SmoothCurveWidth = 1;
        g.LineColor = 32768;
        g.ScatterColor = 4194304;
        g.SmoothCurveColor = 255;
        g.FirstColor = 255;
        g.SecondColor = 16711680;
        dialog->model.fill(g);
        dialog->showModel();
        EXPECT_EQ(testing_support::saveEveryPage(*dialog, names[index]), dialog->SSTab1->count());
        ++index;
    }
}

}  // namespace

namespace {

// Value, Tab, value, Tab, ...: every value lands in a value cell, row after row; the index column
// and the heading row are never Tab stops.
TEST(TableDialogs, TabWalksTheValueCellsOnly) {
    TableDialog flat;
    flat.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&flat));
    QTableView* view = flat.fgdGrid;
    view->setFocus();
    view->setCurrentIndex(view->model()->index(1, 1));
    for (const char* value : {"1", "2", "3", "4", "5"}) {
        QTest::keyClicks(flat.focusWidget(), value);
        QTest::keyClick(flat.focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(cell(flat, 1, 1), "1");
    EXPECT_EQ(cell(flat, 1, 2), "2");
    EXPECT_EQ(cell(flat, 2, 1), "3");
    EXPECT_EQ(cell(flat, 2, 2), "4");
    EXPECT_EQ(cell(flat, 3, 1), "5");
    EXPECT_EQ(view->currentIndex(), view->model()->index(3, 2));

    // Shift+Tab walks back over the row's start to the end of the row above.
    view->setCurrentIndex(view->model()->index(2, 1));
    QTest::keyClick(view, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(view->currentIndex(), view->model()->index(1, 2));
}

}  // namespace

namespace {

// From the X cell of the first point, the keys a user types and the value cells they must leave in
// grid rows 1, 2, ...: Enter keeps each value and goes down a row (after Tab moves, in the column
// where they began), so nothing typed is overwritten, and Enter in the grid never presses OK.
TEST(TableDialogs, EnterKeepsEachValueAndGoesDownARow) {
    struct Row {
        TableVariant variant;
        const char* keys;
        std::vector<std::vector<const char*>> values;
    };
    const char* flatKeys = "1\t1\t2\t4\n3\t9\n4\n16\n";
    const std::vector<std::vector<const char*>> flatValues = {
        {"1", "1"}, {"2", "4"}, {"3", "9"}, {"4", ""}, {"16", ""}};
    const Row rows[] = {
        {TableVariant::Flat2D, flatKeys, flatValues},
        {TableVariant::Strip25D, flatKeys, flatValues},
        {TableVariant::Grid3D,
         "1\t2\t3\n4\t5\t6\n7\n8\n",
         {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "", ""}, {"8", "", ""}, {"", "", ""}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.variant));
        platform::ScopedMessageRecorder messages;
        auto dialog = makeTableDialog(row.variant);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        clickCell(*dialog, 1, 1);
        ASSERT_TRUE(typeKeys(*dialog, row.keys));
        for (std::size_t r = 0; r < row.values.size(); ++r)
            for (std::size_t c = 0; c < row.values[r].size(); ++c)
                EXPECT_EQ(cell(*dialog, int(r) + 1, int(c) + 1).toStdString(), row.values[r][c])
                    << "row " << r + 1;
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        EXPECT_TRUE(messages.messages().empty());
        const QString picture = QString("table_typed_%1.png").arg(static_cast<int>(row.variant));
        EXPECT_TRUE(dialog->grab().save(testing_support::artifactPath(picture)));
    }

    // Down one column: 7 Enter 8 Enter keeps both. Enter on a cell that is not being edited goes
    // down as well, and below the last row comes the first, as with Tab.
    TableDialog flat;
    flat.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&flat));
    clickCell(flat, 2, 2);
    ASSERT_TRUE(typeKeys(flat, "7\n8\n"));
    EXPECT_EQ(cell(flat, 2, 2).toStdString(), "7");
    EXPECT_EQ(cell(flat, 3, 2).toStdString(), "8");
    EXPECT_EQ(cell(flat, 4, 2).toStdString(), "");
    const QAbstractItemModel* grid = flat.fgdGrid->model();
    EXPECT_EQ(flat.fgdGrid->currentIndex(), grid->index(4, 2));
    ASSERT_TRUE(typeKeys(flat, "\n\n"));
    EXPECT_EQ(flat.fgdGrid->currentIndex(), grid->index(1, 2));
    EXPECT_TRUE(flat.isVisible());
    EXPECT_EQ(cell(flat, 3, 2).toStdString(), "8");
}

// Another window may be the active one while the keys reach the dialog (a window that popped up, a
// desktop whose focus follows the mouse): Enter still leaves the focus in the grid, so the next value
// goes into the cell below instead of the dialog's next control.
TEST(TableDialogs, EnterKeepsTheFocusInTheGridWhenAnotherWindowIsActive) {
    TableDialog flat;
    flat.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&flat));
    clickCell(flat, 1, 1);
    QWidget other;
    other.resize(200, 100);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    QApplication::setActiveWindow(&other);
    ASSERT_EQ(QApplication::activeWindow(), &other);
    ASSERT_TRUE(typeKeys(flat, "1\n2\n3\n"));
    EXPECT_EQ(cell(flat, 1, 1).toStdString(), "1");
    EXPECT_EQ(cell(flat, 2, 1).toStdString(), "2");
    EXPECT_EQ(cell(flat, 3, 1).toStdString(), "3");
    EXPECT_EQ(flat.focusWidget(), flat.fgdGrid);
}

// Enter in a count box sizes the grid as "重置" does and leaves the dialog open; OK is refused,
// back on the grid, until some point has all its values.
TEST(TableDialogs, EnterInACountBoxResetsAndOkWantsOneWholePoint) {
    struct Row {
        TableVariant variant;
        std::vector<std::pair<const char*, const char*>> counts;  // box, text typed before Enter
        int gridRows;
    };
    const Row rows[] = {
        {TableVariant::Flat2D, {{"Text2", "8"}}, 9},
        {TableVariant::Strip25D, {{"Text2", "3"}}, 4},
        {TableVariant::Grid3D, {{"Text2", "2"}, {"Text3", "3"}}, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.variant));
        platform::ScopedMessageRecorder messages;
        auto dialog = makeTableDialog(row.variant);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        for (const auto& [name, text] : row.counts) {
            auto* box = dialog->findChild<QLineEdit*>(name);
            ASSERT_NE(box, nullptr);
            box->setFocus();
            box->clear();
            ASSERT_TRUE(typeKeys(*dialog, std::string(text) + "\n"));
            EXPECT_TRUE(dialog->isVisible());
        }
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(dialog->fgdGrid->model()->rowCount(), row.gridRows);
        EXPECT_TRUE(messages.messages().empty());

        // Every value of one point but its last is not enough.
        QAbstractItemModel* grid = dialog->fgdGrid->model();
        const int last = grid->columnCount() - 1;
        for (int column = 1; column < last; ++column)
            grid->setData(grid->index(3, column), "1", Qt::EditRole);
        dialog->SSTab1->setCurrentIndex(2);
        dialog->Command3->click();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].text, "请输入数据。");
        EXPECT_EQ(dialog->SSTab1->currentIndex(), 0);
        EXPECT_EQ(dialog->focusWidget(), dialog->fgdGrid);
        const QString picture = QString("table_refused_%1.png").arg(static_cast<int>(row.variant));
        EXPECT_TRUE(dialog->grab().save(testing_support::artifactPath(picture)));

        grid->setData(grid->index(3, last), "0", Qt::EditRole);
        if (row.variant == TableVariant::Grid3D) {
            // The 3D table is a grid: every point needs its values.
            for (int r = 1; r < grid->rowCount(); ++r)
                for (int column = 1; column <= last; ++column)
                    if (grid->index(r, column).data().toString().isEmpty())
                        grid->setData(grid->index(r, column), "2", Qt::EditRole);
        }
        dialog->Command3->click();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(messages.messages().size(), 1u);
    }
}

// Points typed with the keys, then OK: a point with an empty cell or a cell that holds no number is
// refused with a box naming its row and column, and the dialog stays open on that cell, so that the
// next keys mend it; a 2D or 2.5D row left wholly empty is no point, while the 3D grid needs every
// cell. The table the dialog then writes holds exactly what was typed.
TEST(TableDialogs, OkRefusesAPointWithoutNumbersAndStaysOnItsCell) {
    struct Refusal {
        const char* message;
        int row, column;
        const char* mendingKeys;  // typed into the refused cell
    };
    struct Row {
        TableVariant variant;
        const char* keys;  // from the X cell of the first point
        std::vector<Refusal> refusals;
        int32_t stepU, stepV;
        std::vector<std::array<float, 3>> points;  // x, y, z of (0, 0), (0, 1), ... then (1, 0), ...
    };
    const Row rows[] = {
        {TableVariant::Flat2D,
         "1\t1\t2\t4\n3\t9\n4\n16\n",
         {{"序号 0,3 的 Y 不是数字。", 4, 2, "16\n256\n"}},
         0,
         4,
         {{1, 1, 0}, {2, 4, 0}, {3, 9, 0}, {4, 16, 0}, {16, 256, 0}}},
        {TableVariant::Strip25D,
         "1\t1\n\n3\tabc\n",
         {{"序号 0,2 的 Y 不是数字。", 3, 2, "9\n"}},
         0,
         1,
         {{1, 1, 0}, {3, 9, 0}}},
        // Grid rows k = i * 2 + j + 1 hold X, Y, Z: the point's z, x and y.
        {TableVariant::Grid3D,
         "1\t2\t3\n4\t5\n",
         {{"序号 0,1 的 Z 不是数字。", 2, 3, "6\n"},
          {"序号 1,0 的 X 不是数字。", 3, 1, "7\t8\t9\n10\t11\t12\n"}},
         1,
         1,
         {{2, 3, 1}, {5, 6, 4}, {8, 9, 7}, {11, 12, 10}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.variant));
        platform::ScopedMessageRecorder messages;
        auto dialog = makeTableDialog(row.variant);
        if (row.variant == TableVariant::Grid3D) {
            dialog->Text2->setText("2");
            dialog->Text3->setText("2");
            dialog->Command5->click();
        }
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        clickCell(*dialog, 1, 1);
        ASSERT_TRUE(typeKeys(*dialog, row.keys));
        const QAbstractItemModel* grid = dialog->fgdGrid->model();
        for (std::size_t i = 0; i < row.refusals.size(); ++i) {
            const Refusal& refusal = row.refusals[i];
            SCOPED_TRACE(refusal.message);
            QTest::mouseClick(dialog->Command3, Qt::LeftButton);
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_NE(dialog->result(), QDialog::Accepted);
            ASSERT_EQ(messages.messages().size(), i + 1);
            EXPECT_EQ(messages.messages()[i].text, refusal.message);
            EXPECT_EQ(dialog->focusWidget(), dialog->fgdGrid);
            EXPECT_EQ(dialog->fgdGrid->currentIndex(), grid->index(refusal.row, refusal.column));
            ASSERT_TRUE(typeKeys(*dialog, refusal.mendingKeys));
        }
        QTest::mouseClick(dialog->Command3, Qt::LeftButton);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(messages.messages().size(), row.refusals.size());

        Graph g;
        dialog->model.apply(g);
        EXPECT_EQ(g.StepU, row.stepU);
        EXPECT_EQ(g.StepV, row.stepV);
        std::size_t k = 0;
        for (int32_t u = 0; u <= row.stepU; ++u)
            for (int32_t v = 0; v <= row.stepV; ++v, ++k) {
                ASSERT_LT(k, row.points.size());
                const auto p = g.VertTab3D.get(u, v);
                EXPECT_EQ((std::array<float, 3>{p->x, p->y, p->z}), row.points[k]) << u << "," << v;
            }
        EXPECT_EQ(k, row.points.size());
    }
}

}  // namespace
