/*
 * Builds the controls of the 2D function dialog in code and moves their values to and from the
 * model member, which holds the state between user actions. The constructor creates the pages, and
 * only then does showModel fill them, because it touches controls on every page. Handlers that
 * change the model's logic run in a fixed order: readControls saves what was typed, the model
 * reacts, and showModel redraws everything. Colours take another path: a swatch click writes
 * straight into the model, and readControls does not collect them. OK checks the model and closes
 * the dialog; no graph is touched here.
 */
#include "dialogs/function_2d_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dialogs/model_dialog.h"
#include "dialogs/settings_widgets.h"

using dialogs::AnalysisPages;
using dialogs::CurveOverlay;
using dialogs::ListReading;
using dialogs::MarkerOverlay;
using dialogs::named;
using dialogs::pickList;
using dialogs::PositionList;
using dialogs::setItems;
using dialogs::showItem;
using dialogs::shownItem;

namespace {

// The model keeps its texts as UTF-8 in std::string. fromStdString decodes UTF-8, so Chinese
// labels and names survive the trip to the controls, and str below is the way back.
QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

std::string str(const QLineEdit* box) {
    return box->text().toStdString();
}

// Rebuilds the list from the model's rows. clear() also drops the current row, so the selection
// has to be set again afterwards. A selectedRow of -1, or one past the end such as 3 in a list of
// three rows, leaves nothing selected.
void showRows(QListWidget* list, const PositionList& positions) {
    list->clear();
    for (const auto& row : positions.rows) list->addItem(qs(row.text));
    if (positions.selectedRow >= 0 && positions.selectedRow < list->count())
        list->setCurrentRow(positions.selectedRow);
}

}  // namespace

// The model member is already constructed when this body runs, so the page builders may read its
// item lists. The builders add their tabs in call order, which makes "函数" the tab at index 0.
Function2DDialog::Function2DDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("Function2DDialog");
    // CustomizeWindowHint switches off the default title bar hints, so the frame gets just the
    // title and the close button named here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SSTab1 = named(new QTabWidget, "SSTab1");
    buildFunctionPage();
    buildAppearancePage();
    buildAnalysisPages();

    Command1 = named(new QPushButton("确  定"), "Command1");
    Command2 = named(new QPushButton("取  消"), "Command2");
    // As the default button, Command1 is what Return presses while a line edit has the focus,
    // unless that box handles the key differently.
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, [this] {
        // checkForOk looks at the model and not at the controls, so the typed values have to be
        // copied first. When refusedAtOk returns true, accept() is skipped and the dialog stays
        // open with the input intact. accept() only ends the dialog; writing the model to a graph
        // is left to the caller.
        readControls();
        if (!dialogs::refusedAtOk(this, model.checkForOk().refusedBox())) accept();
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    // The buttons get their parent when this layout is added to the dialog's main layout below;
    // from then on the dialog owns and deletes them.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addSpacing(24);
    buttons->addWidget(Command2);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons);

    SSTab1->setCurrentIndex(0);
    // Comes after all the builders, since it uses controls of every page, and before the size is
    // fixed, since the label texts and the visible rows it sets enter into sizeHint(). The size is
    // taken once, so a later showModel does not resize the dialog.
    showModel();
    dialogs::focusOnOpen(this, "Text2");
    // Wide enough for all twelve tabs side by side.
    setFixedSize(sizeHint().expandedTo(QSize(760, 0)));
}

// Creates the first page. Labels whose wording depends on the coordinate kind or form are created
// empty and get their text from showModel, while fixed ones such as those of the t row are worded
// here. Combo3 also starts empty, because its items come from the model's formItems.
void Function2DDialog::buildFunctionPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    Label1 = named(new QLabel("名称"), "Label1");
    Text1 = named(new QLineEdit, "Text1");
    Label13 = named(new QLabel("形式"), "Label13");
    Combo3 = named(new QComboBox, "Combo3");
    Label2 = named(new QLabel("坐标系"), "Label2");
    Combo1 = pickList("Combo1", model.coordItems);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Text1, 0, 1, 1, 5);
    grid->addWidget(Label13, 1, 0);
    grid->addWidget(Combo3, 1, 1, 1, 2);
    grid->addWidget(Label2, 1, 3);
    grid->addWidget(Combo1, 1, 4, 1, 2);

    auto* functions = new QGroupBox("函数");
    auto* fgrid = new QGridLayout(functions);
    Label3 = named(new QLabel, "Label3");
    Label4 = named(new QLabel, "Label4");
    Text2 = named(new QLineEdit, "Text2");
    Text3 = named(new QLineEdit, "Text3");
    fgrid->addWidget(Label3, 0, 0);
    fgrid->addWidget(Text2, 0, 1);
    fgrid->addWidget(Label4, 1, 0);
    fgrid->addWidget(Text3, 1, 1);
    grid->addWidget(functions, 2, 0, 1, 6);

    auto* ranges = new QGroupBox("参数（变量）的取值范围");
    auto* rgrid = new QGridLayout(ranges);
    // Lays out one line of label and box pairs. The column counter advances twice per pair, so the
    // three pairs of row 0 fill columns 0 to 5, and the two pairs of row 1 fill columns 0 to 3,
    // which keeps the minimum and maximum boxes aligned between rows.
    auto row = [&](int r, std::initializer_list<std::pair<QLabel*, QLineEdit*>> cells) {
        int c = 0;
        for (auto [label, box] : cells) {
            rgrid->addWidget(label, r, c++);
            rgrid->addWidget(box, r, c++);
        }
    };
    Label5 = named(new QLabel, "Label5");
    Label6 = named(new QLabel, "Label6");
    Label7 = named(new QLabel, "Label7");
    Text4 = named(new QLineEdit, "Text4");
    Text5 = named(new QLineEdit, "Text5");
    Text6 = named(new QLineEdit, "Text6");
    Label7->setToolTip("Recommended Value: 30 - 100");
    Text6->setToolTip("Recommended Value: 100 - 300");
    Label14 = named(new QLabel, "Label14");
    Label15 = named(new QLabel, "Label15");
    Text10 = named(new QLineEdit, "Text10");
    Text11 = named(new QLineEdit, "Text11");
    Label10 = named(new QLabel("最小 t"), "Label10");
    Label11 = named(new QLabel("最大 t"), "Label11");
    Label12 = named(new QLabel("分段 t"), "Label12");
    Text7 = named(new QLineEdit, "Text7");
    Text8 = named(new QLineEdit, "Text8");
    Text9 = named(new QLineEdit, "Text9");
    row(0, {{Label5, Text4}, {Label6, Text5}, {Label7, Text6}});
    row(1, {{Label14, Text10}, {Label15, Text11}});
    row(2, {{Label10, Text7}, {Label11, Text8}, {Label12, Text9}});
    grid->addWidget(ranges, 3, 0, 1, 6);

    Check11 = named(new QCheckBox("裁剪"), "Check11");
    grid->addWidget(Check11, 4, 0, 1, 2);
    grid->setRowStretch(5, 1);
    SSTab1->addTab(page, "函数");

    // activated is emitted for a choice by the user and not when code sets the index, so the
    // showModel call inside the handler cannot trigger it again. currentIndexChanged would not
    // give that guarantee.
    connect(Combo1, &QComboBox::activated, this, [this](int index) {
        // Without this read, showModel would overwrite text typed since the last exchange with the
        // older values of the model. The new index is not part of the read; it reaches the model
        // through chooseCoordKind.
        readControls();
        model.chooseCoordKind(index);
        showModel();
    });
    // Same order as for Combo1: save the typed values, let the model react to the form, then
    // redraw, because labels and visible rows can differ between forms.
    connect(Combo3, &QComboBox::activated, this, [this](int index) {
        readControls();
        model.chooseForm(index);
        showModel();
    });
}

void Function2DDialog::buildAppearancePage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    Picture1 = named(new ColorSwatch, "Picture1");
    Combo2 = pickList("Combo2", dialogs::lineWidthItems());
    Check3 = named(new QCheckBox("显示函数的图形"), "Check3");
    grid->addWidget(named(new QLabel("颜色"), "Label8"), 0, 0);
    grid->addWidget(Picture1, 0, 1);
    grid->addWidget(named(new QLabel("线宽"), "Label9"), 1, 0);
    grid->addWidget(Combo2, 1, 1);
    grid->addWidget(Check3, 2, 0, 1, 2);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);
    SSTab1->addTab(page, "属性");
    // The lambda returns a reference to the model field, so the same function object can serve for
    // writing. It is evaluated at each click, not when the swatch is bound.
    bindSwatch(Picture1, [this]() -> int32_t& { return model.lineColor; });
}

// Builds the ten analysis tabs from small local lambdas. Those that capture locals by reference
// are called only inside this method; the colour getters live on in signal connections and
// therefore capture this and the member pointer by value.
void Function2DDialog::buildAnalysisPages() {
    // Pieces shared by the pages: a colour row, a width row, a marker and a size row.
    auto colorRow = [this](QGridLayout* grid, int r, ColorSwatch* swatch, std::function<int32_t&()> value) {
        grid->addWidget(new QLabel("颜色"), r, 0);
        grid->addWidget(swatch, r, 1);
        bindSwatch(swatch, std::move(value));
    };
    auto listRow = [](QGridLayout* grid, int r, const char* label, QComboBox* list) {
        grid->addWidget(new QLabel(QString::fromUtf8(label)), r, 0);
        grid->addWidget(list, r, 1);
    };
    // Sets the caller's column variable to the new page's layout. The lambdas below that capture
    // column by reference then add to whichever page was created last, so newPage has to come
    // before the content of its page.
    auto newPage = [this](const char* title, QVBoxLayout*& column) {
        auto* page = new QWidget;
        column = new QVBoxLayout(page);
        SSTab1->addTab(page, QString::fromUtf8(title));
    };
    auto frame = [](QVBoxLayout* column, const char* title) {
        auto* box = new QGroupBox(QString::fromUtf8(title));
        auto* grid = new QGridLayout(box);
        // Labels and controls use columns 0 and 1. The empty stretching column 2 takes the surplus
        // width and keeps them together at the left.
        grid->setColumnStretch(2, 1);
        column->addWidget(box);
        return grid;
    };
    // Same grid as frame but without a group box. It has no parent until addLayout puts it into
    // the column, which also gives it the page as parent widget for its controls.
    auto plain = [](QVBoxLayout* column) {
        auto* grid = new QGridLayout;
        grid->setColumnStretch(2, 1);
        column->addLayout(grid);
        return grid;
    };
    auto widths = [](const char* name) { return pickList(name, dialogs::lineWidthItems()); };
    auto sizes = [](const char* name) { return pickList(name, dialogs::markerSizeItems()); };
    auto markers = [](const char* name) { return pickList(name, dialogs::markerItems()); };

    QVBoxLayout* column = nullptr;
    // "反函数"
    newPage("反函数", column);
    Check1 = named(new QCheckBox("显示函数的反函数图形"), "Check1");
    column->addWidget(Check1);
    {
        QGridLayout* g = plain(column);
        // The assignment inside the argument stores the swatch in its member and passes the same
        // pointer on, so the member is set before showModel needs it.
        colorRow(g, 0, Picture2 = named(new ColorSwatch, "Picture2"),
                 [this]() -> int32_t& { return model.analysis.inverse.color; });
        listRow(g, 1, "线宽", Combo4 = widths("Combo4"));
    }
    column->addStretch();

    // "导函数"
    newPage("导函数", column);
    Check2 = named(new QCheckBox("显示导函数的图形"), "Check2");
    column->addWidget(Check2);
    {
        QGridLayout* g = plain(column);
        colorRow(g, 0, Picture3 = named(new ColorSwatch, "Picture3"),
                 [this]() -> int32_t& { return model.analysis.derivative.color; });
        listRow(g, 1, "线宽", Combo5 = widths("Combo5"));
    }
    column->addStretch();

    // "积分"
    newPage("积分", column);
    Check4 = named(new QCheckBox("显示积分的图形"), "Check4");
    column->addWidget(Check4);
    {
        QGridLayout* g = plain(column);
        colorRow(g, 0, Picture4 = named(new ColorSwatch, "Picture4"),
                 [this]() -> int32_t& { return model.analysis.integralColor; });
        QGridLayout* r = frame(column, "范围");
        r->addWidget(new QLabel("从"), 0, 0);
        r->addWidget(Text13 = named(new QLineEdit, "Text13"), 0, 1);
        r->addWidget(new QLabel("到"), 1, 0);
        r->addWidget(Text14 = named(new QLineEdit, "Text14"), 1, 1);
    }
    column->addStretch();

    // "极值"
    newPage("极值", column);
    // Adds one marker section to the current page: a check box, then a frame with colour, marker
    // and size. The control pointers are taken by reference so that the dialog's members are
    // filled. The overlay is a pointer to member, which lets one getter serve maxima, minima and
    // inflections.
    auto markerFrame = [&](QCheckBox*& check, const char* checkName, const char* caption, const char* title,
                           ColorSwatch*& swatch, const char* swatchName, QComboBox*& markerList,
                           const char* markerName, QComboBox*& sizeList, const char* sizeName,
                           MarkerOverlay AnalysisPages::*overlay) {
        check = named(new QCheckBox(QString::fromUtf8(caption)), checkName);
        column->addWidget(check);
        QGridLayout* g = frame(column, title);
        colorRow(g, 0, swatch = named(new ColorSwatch, swatchName),
                 [this, overlay]() -> int32_t& { return (model.analysis.*overlay).color; });
        listRow(g, 1, "标记", markerList = markers(markerName));
        listRow(g, 2, "大小", sizeList = sizes(sizeName));
    };
    markerFrame(Check5, "Check5", "显示极大值点", "极大值点的属性", Picture5, "Picture5", Combo6, "Combo6",
                Combo7, "Combo7", &AnalysisPages::maxima);
    markerFrame(Check6, "Check6", "显示极小值点", "极小值点的属性", Picture6, "Picture6", Combo8, "Combo8",
                Combo9, "Combo9", &AnalysisPages::minima);
    // The list numbers do not follow the pattern of the two calls above: here Combo17 holds the
    // markers and Combo11 the sizes. showModel and readControls pass them in this same order.
    markerFrame(Check8, "Check8", "显示拐点", "拐点的属性", Picture8, "Picture8", Combo17, "Combo17", Combo11,
                "Combo11", &AnalysisPages::inflections);
    column->addStretch();

    // "奇偶性"
    newPage("奇偶性", column);
    Check7 = named(new QCheckBox("通过将x设置为-x来确定函数的奇偶性"), "Check7");
    column->addWidget(Check7);
    {
        QGridLayout* g = frame(column, "设置后函数曲线的属性");
        colorRow(g, 0, Picture7 = named(new ColorSwatch, "Picture7"),
                 [this]() -> int32_t& { return model.analysis.parity.color; });
        listRow(g, 1, "线宽", Combo10 = widths("Combo10"));
    }
    column->addStretch();

    // "求根"
    newPage("求根", column);
    Check9 = named(new QCheckBox("显示方程的根"), "Check9");
    column->addWidget(Check9);
    {
        QGridLayout* g = plain(column);
        colorRow(g, 0, Picture9 = named(new ColorSwatch, "Picture9"),
                 [this]() -> int32_t& { return model.analysis.roots.color; });
        // On this page the size row stands above the marker row, so Combo12 is the size list and
        // Combo13 the marker list, the reverse of the order in the extrema frames.
        listRow(g, 1, "大小", Combo12 = sizes("Combo12"));
        listRow(g, 2, "标记", Combo13 = markers("Combo13"));
    }
    column->addStretch();

    // Pages with a list of positions: "曲率", "切线", "法线".
    auto positionPage = [&](const char* title, QCheckBox*& check, const char* checkName, const char* caption,
                            const char* frameTitle, ColorSwatch*& swatch, const char* swatchName,
                            QComboBox*& widthList, const char* widthName, QLineEdit*& entry,
                            const char* entryName, QPushButton*& add, const char* addName,
                            QPushButton*& remove, const char* removeName, QPushButton*& reset,
                            const char* resetName, QListWidget*& list, const char* listName,
                            CurveOverlay AnalysisPages::*overlay, PositionList AnalysisPages::*positions) {
        newPage(title, column);
        check = named(new QCheckBox(QString::fromUtf8(caption)), checkName);
        column->addWidget(check);
        QGridLayout* g = frame(column, frameTitle);
        colorRow(g, 0, swatch = named(new ColorSwatch, swatchName),
                 [this, overlay]() -> int32_t& { return (model.analysis.*overlay).color; });
        listRow(g, 1, "线宽", widthList = widths(widthName));
        QGridLayout* p = frame(column, "位置");
        p->addWidget(new QLabel("输入一个x(或a)值"), 0, 0);
        p->addWidget(entry = named(new QLineEdit, entryName), 1, 0);
        p->addWidget(add = named(new QPushButton("添加"), addName), 2, 0);
        p->addWidget(remove = named(new QPushButton("删除"), removeName), 3, 0);
        p->addWidget(reset = named(new QPushButton("重置"), resetName), 4, 0);
        p->addWidget(new QLabel("选定的x(或a)值"), 0, 1);
        // The list spans four rows, 1 to 4, and so stands beside the entry box in row 1 and the
        // three buttons in rows 2 to 4.
        p->addWidget(list = named(new QListWidget, listName), 1, 1, 4, 1);
        list->setMaximumHeight(110);
        // Has to follow the creation of the three buttons above, because their pointers are passed
        // by value and used for connecting at once.
        bindPositionButtons(add, remove, reset, positions);
        // Ties the entry box to its own add button. Plain Qt handling of Return in a line edit
        // would press the default button Command1.
        dialogs::enterClicks(entry, add);
        column->addStretch();
    };
    positionPage("曲率", Check10, "Check10", "显示曲率圆", "曲率圆的属性", Picture10, "Picture10", Combo14,
                 "Combo14", Text12, "Text12", Command3, "Command3", Command4, "Command4", Command5,
                 "Command5", List1, "List1", &AnalysisPages::curvature, &AnalysisPages::curvaturePositions);

    // "曲线的弧长"
    newPage("曲线的弧长", column);
    Check13 = named(new QCheckBox("计算曲线的弧长"), "Check13");
    column->addWidget(Check13);
    {
        QGridLayout* r = frame(column, "范围");
        r->addWidget(new QLabel("从"), 0, 0);
        r->addWidget(Text17 = named(new QLineEdit, "Text17"), 0, 1);
        r->addWidget(new QLabel("到"), 1, 0);
        r->addWidget(Text18 = named(new QLineEdit, "Text18"), 1, 1);
    }
    column->addStretch();

    positionPage("切线", Check14, "Check14", "显示切线", "Tangent Properties", Picture11, "Picture11",
                 Combo15, "Combo15", Text15, "Text15", Command6, "Command6", Command7, "Command7", Command8,
                 "Command8", List2, "List2", &AnalysisPages::tangents, &AnalysisPages::tangentPositions);
    // The buttons are numbered downwards here: Command11 adds, Command10 deletes and Command9
    // resets, whereas the tangent page uses 6, 7 and 8 in that order.
    positionPage("法线", Check15, "Check15", "显示法线", "法线的属性", Picture12, "Picture12", Combo16,
                 "Combo16", Text16, "Text16", Command11, "Command11", Command10, "Command10", Command9,
                 "Command9", List3, "List3", &AnalysisPages::normals, &AnalysisPages::normalPositions);
}

void Function2DDialog::bindSwatch(ColorSwatch* swatch, std::function<int32_t&()> value) {
    // chooseColor_ is looked up when the click happens, so a chooser set after construction is
    // used by the swatches that are already bound. The chooser starts from the colour on the
    // swatch.
    connect(swatch, &ColorSwatch::clicked, this, [this, swatch, value] {
        // A cancelled colour dialog leaves the swatch as it was.
        if (const auto chosen = chooseColor_(swatch->color(), this)) {
            // Model and swatch are updated together. readControls does not read swatches, so a
            // colour set only on the swatch would be lost at the next showModel.
            value() = *chosen;
            swatch->setColor(*chosen);
        }
    });
}

void Function2DDialog::bindPositionButtons(QPushButton* add, QPushButton* remove, QPushButton* reset,
                                           PositionList AnalysisPages::*list) {
    // Shared frame of the three buttons. The read brings the entry text and the selected row into
    // the model, where the operations find them; the redraw then shows the changed rows, the entry
    // and the selection. Capturing by value is needed because the connections outlive this call.
    auto run = [this, list](void (*operation)(PositionList&)) {
        readControls();
        operation(model.analysis.*list);
        showModel();
    };
    // The inner lambdas capture nothing and therefore convert to the plain function pointer that
    // run expects. An operation that needed a captured value would require another parameter type.
    connect(add, &QPushButton::clicked, this, [run] { run([](PositionList& l) { l.add(); }); });
    connect(remove, &QPushButton::clicked, this, [run] { run([](PositionList& l) { l.removeSelected(); }); });
    connect(reset, &QPushButton::clicked, this, [run] { run([](PositionList& l) { l.reset(); }); });
}

// Overwrites every input control with the model's value, so edits not yet taken over by
// readControls are lost. It can be called repeatedly: lists that vary are cleared or refilled, and
// no handler connected in this class reacts to values set by code.
void Function2DDialog::showModel() {
    const auto& m = model;
    setWindowTitle(qs(m.caption));

    Text1->setText(qs(m.name));
    showItem(Combo1, m.coordKind);
    // The items go in before the choice, because an index only has meaning for the list it belongs
    // to, and the form list can change with the coordinate kind.
    setItems(Combo3, m.formItems);
    showItem(Combo3, m.form);
    Text2->setText(qs(m.expression1));
    Text3->setText(qs(m.expression2));
    Text4->setText(qs(m.range1Min.text));
    Text5->setText(qs(m.range1Max.text));
    Text6->setText(qs(m.range1Steps));
    Text10->setText(qs(m.range2Min.text));
    Text11->setText(qs(m.range2Max.text));
    Text7->setText(qs(m.tMin.text));
    Text8->setText(qs(m.tMax.text));
    Text9->setText(qs(m.tSteps));
    Text9->setEnabled(m.tStepsEnabled);
    Check11->setChecked(m.clip);

    Label3->setText(qs(m.expression1Label));
    Label4->setText(qs(m.expression2Label));
    Label5->setText(qs(m.range1MinLabel));
    Label6->setText(qs(m.range1MaxLabel));
    Label7->setText(qs(m.range1StepsLabel));
    Label14->setText(qs(m.range2MinLabel));
    Label15->setText(qs(m.range2MaxLabel));
    // The casts give the braced list a single element type; a label pointer and a line edit
    // pointer together would not deduce one. Label and box are switched together so that no label
    // is left standing alone.
    for (QWidget* w : {static_cast<QWidget*>(Label4), static_cast<QWidget*>(Text3)})
        w->setVisible(m.expression2Visible);
    for (QWidget* w : {static_cast<QWidget*>(Label7), static_cast<QWidget*>(Text6)})
        w->setVisible(m.range1StepsVisible);
    for (QWidget* w : {static_cast<QWidget*>(Label14), static_cast<QWidget*>(Label15),
                       static_cast<QWidget*>(Text10), static_cast<QWidget*>(Text11)})
        w->setVisible(m.range2Visible);
    for (QWidget* w :
         {static_cast<QWidget*>(Label10), static_cast<QWidget*>(Label11), static_cast<QWidget*>(Label12),
          static_cast<QWidget*>(Text7), static_cast<QWidget*>(Text8), static_cast<QWidget*>(Text9)})
        w->setVisible(m.tRowVisible);

    Picture1->setColor(m.lineColor);
    showItem(Combo2, m.lineWidthItem);
    Check3->setChecked(m.showCurve);

    const AnalysisPages& a = m.analysis;
    // Shows the three settings common to curve overlays. The width is an item position for
    // showItem, while the colour goes to the swatch as it is stored.
    auto curve = [](const CurveOverlay& o, QCheckBox* check, ColorSwatch* swatch, QComboBox* width) {
        check->setChecked(o.show);
        swatch->setColor(o.color);
        showItem(width, o.widthItem);
    };
    auto marker = [](const MarkerOverlay& o, QCheckBox* check, ColorSwatch* swatch, QComboBox* symbol,
                     QComboBox* size) {
        check->setChecked(o.show);
        swatch->setColor(o.color);
        showItem(symbol, o.markerItem);
        showItem(size, o.sizeItem);
    };
    curve(a.inverse, Check1, Picture2, Combo4);
    curve(a.derivative, Check2, Picture3, Combo5);
    Check4->setChecked(a.showIntegral);
    Picture4->setColor(a.integralColor);
    Text13->setText(qs(a.integralFrom.text));
    Text14->setText(qs(a.integralTo.text));
    marker(a.maxima, Check5, Picture5, Combo6, Combo7);
    marker(a.minima, Check6, Picture6, Combo8, Combo9);
    marker(a.inflections, Check8, Picture8, Combo17, Combo11);
    curve(a.parity, Check7, Picture7, Combo10);
    // The parameters are symbol first, then size, hence Combo13 before Combo12. Swapping them
    // would show a marker position in the size list.
    marker(a.roots, Check9, Picture9, Combo13, Combo12);
    curve(a.curvature, Check10, Picture10, Combo14);
    Text12->setText(qs(a.curvaturePositions.entry));
    showRows(List1, a.curvaturePositions);
    Check13->setChecked(a.showArcLength);
    Text17->setText(qs(a.arcFrom.text));
    Text18->setText(qs(a.arcTo.text));
    curve(a.tangents, Check14, Picture11, Combo15);
    Text15->setText(qs(a.tangentPositions.entry));
    showRows(List2, a.tangentPositions);
    curve(a.normals, Check15, Picture12, Combo16);
    Text16->setText(qs(a.normalPositions.entry));
    showRows(List3, a.normalPositions);

    // The analysis control set; maxima, minima, inflection points, roots and curvature follow
    // their own switch as well. The arc-length range boxes are always usable.
    const QWidget* extrema[] = {Check5,  Picture5,  Combo6,  Combo7,  Check6, Picture6, Combo8,   Combo9,
                                Check8,  Picture8,  Combo17, Combo11, Check9, Picture9, Combo12,  Combo13,
                                Check10, Picture10, Combo14, List1,   Text12, Command3, Command4, Command5};
    // The controls whose enabled state is managed here. The loop walks this array only, so a
    // control listed just in extrema would never be switched; one that follows extremaEnabled has
    // to appear in both.
    QWidget* set[] = {Check1,   Picture2, Combo4,   Check2,    Picture3,  Combo5,   Check4,    Picture4,
                      Text13,   Text14,   Check5,   Picture5,  Combo6,    Combo7,   Check6,    Picture6,
                      Combo8,   Combo9,   Check8,   Picture8,  Combo17,   Combo11,  Check7,    Picture7,
                      Combo10,  Check9,   Picture9, Combo12,   Combo13,   Check10,  Picture10, Combo14,
                      List1,    Check13,  Check14,  Picture11, Combo15,   List2,    Check15,   Picture12,
                      Combo16,  List3,    Text12,   Text15,    Text16,    Command3, Command4,  Command5,
                      Command6, Command7, Command8, Command9,  Command10, Command11};
    for (QWidget* w : set) {
        // Starts from the general switch, which the inner loop replaces when the control is found
        // in extrema. With analysisEnabled true and extremaEnabled false, Check1 can be used while
        // Check5 is greyed out.
        bool enabled = m.analysisEnabled;
        for (const QWidget* e : extrema)
            if (e == w) enabled = m.extremaEnabled;
        w->setEnabled(enabled);
    }
}

// Counterpart of showModel for what the user can edit directly. It leaves out the coordinate kind
// and the form, which arrive through their handlers, the colours, which the swatches write, and
// the t step text in Text9. Nothing is checked here; number boxes are copied as raw text and
// judged later by checkForOk.
void Function2DDialog::readControls() {
    auto& m = model;
    m.name = str(Text1);
    m.expression1 = str(Text2);
    // Hidden boxes are read like visible ones. A hidden Text3 still holds the text last shown in
    // it, so hiding the row does not empty expression2.
    m.expression2 = str(Text3);
    // Only the text member of the field is replaced; anything else the field holds is left as it
    // was.
    m.range1Min.text = str(Text4);
    m.range1Max.text = str(Text5);
    m.range1Steps = str(Text6);
    m.range2Min.text = str(Text10);
    m.range2Max.text = str(Text11);
    m.tMin.text = str(Text7);
    m.tMax.text = str(Text8);
    m.clip = Check11->isChecked();
    m.lineWidthItem = shownItem(Combo2, ListReading::WholeNumbers);
    m.showCurve = Check3->isChecked();

    AnalysisPages& a = m.analysis;
    auto curve = [](CurveOverlay& o, const QCheckBox* check, const QComboBox* width) {
        o.show = check->isChecked();
        o.widthItem = shownItem(width, ListReading::WholeNumbers);
    };
    auto marker = [](MarkerOverlay& o, const QCheckBox* check, const QComboBox* symbol,
                     const QComboBox* size) {
        o.show = check->isChecked();
        // Marker lists are read with ItemsOnly and the size and width lists with WholeNumbers, so
        // a new list needs the reading that matches its kind.
        o.markerItem = shownItem(symbol, ListReading::ItemsOnly);
        o.sizeItem = shownItem(size, ListReading::WholeNumbers);
    };
    auto positions = [](PositionList& l, const QLineEdit* entry, const QListWidget* list) {
        l.entry = str(entry);
        const QListWidgetItem* current = list->currentItem();
        // Qt can make a row current without selecting it, for example when the list receives the
        // keyboard focus. Only a row that is also selected counts; otherwise -1 is stored, the
        // value that showRows takes as no selection.
        l.selectedRow = current && current->isSelected() ? list->currentRow() : -1;
    };
    curve(a.inverse, Check1, Combo4);
    curve(a.derivative, Check2, Combo5);
    a.showIntegral = Check4->isChecked();
    a.integralFrom.text = str(Text13);
    a.integralTo.text = str(Text14);
    marker(a.maxima, Check5, Combo6, Combo7);
    marker(a.minima, Check6, Combo8, Combo9);
    marker(a.inflections, Check8, Combo17, Combo11);
    curve(a.parity, Check7, Combo10);
    // Marker list before size list again, matching the call in showModel; the two methods must
    // pair the same controls or a round trip would exchange the values.
    marker(a.roots, Check9, Combo13, Combo12);
    curve(a.curvature, Check10, Combo14);
    positions(a.curvaturePositions, Text12, List1);
    a.showArcLength = Check13->isChecked();
    a.arcFrom.text = str(Text17);
    a.arcTo.text = str(Text18);
    curve(a.tangents, Check14, Combo15);
    positions(a.tangentPositions, Text15, List2);
    curve(a.normals, Check15, Combo16);
    positions(a.normalPositions, Text16, List3);
}
