/*
 * Builds a small calculator window and connects its keys, function list and buttons to one
 * expression box. Keypad and list both edit the text at the caret through InsertAtCaret, while
 * Backspace removes the character before it. Enter in the box and the compute button run the same
 * Compute, which hands the text to the expression evaluator and shows what comes back. The
 * expression lives only in the box, so typed and clicked input mix freely.
 */
#include "dialogs/calculator_dialog.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "expr/calculator.h"

// Each text is put into the expression exactly as written here, brackets included.
const std::array<const char*, 28> CalculatorDialog::kTemplates = {
    "abs()",   "int()",   "exp()",   "log()",   "sqr()",   "rnd()",    "sin()",
    "cos()",   "tan()",   "ctan()",  "sec()",   "csec()",  "asin()",   "acos()",
    "atan()",  "actan()", "asec()",  "acsec()", "sinh()",  "cosh()",   "tanh()",
    "ctanh()", "asinh()", "acosh()", "atanh()", "asech()", "acsech()", "actanh()"};

namespace {

// The window is laid out in twips, 15 to a pixel at the usual 96 dots per inch.
int px(int twips) {
    // Adding 7 before the integer division rounds to the nearest pixel for lengths of 0 or more:
    // 22 twips give 1 pixel, 23 give 2.
    return (twips + 7) / 15;
}

QRect twipRect(int left, int top, int width, int height) {
    return {px(left), px(top), px(width), px(height)};
}

QFont boxFont() {
    QFont font("MS Sans Serif");
    font.setPointSizeF(8.25);
    return font;
}

struct Key {
    const char* caption;
    // Used only for the button's object name; the position on the keypad comes from the order in
    // the table.
    int number;  // the N of CommandN
};

// Row by row, left to right.
constexpr Key kKeys[20] = {
    {"1", 1}, {"2", 2}, {"3", 3}, {"+", 13}, {"*", 15}, {"4", 4},  {"5", 5},  {"6", 6},  {"-", 14}, {"/", 16},
    {"7", 7}, {"8", 8}, {"9", 9}, {"(", 24}, {")", 23}, {"0", 10}, {".", 11}, {",", 22}, {"^", 12}, {"B", 21},
};

}  // namespace

CalculatorDialog::CalculatorDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle("表达式计算器");
    // CustomizeWindowHint turns off the default title bar buttons, so only the title and the close
    // button asked for here appear.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(QFont("Arial", 9));
    setFixedSize(px(4845), px(4095));

    auto makeButton = [this](const QString& caption, const QString& name, QRect place) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setGeometry(place);
        // Enter belongs to the expression box: no button may take it as the default.
        button->setAutoDefault(false);
        button->setDefault(false);
        return button;
    };

    Label1 = new QLabel("表达式", this);
    Label1->setObjectName("Label1");
    Label1->move(px(240), px(180));

    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    Text1->setFont(boxFont());
    Text1->setGeometry(twipRect(240, 480, 4335, 435));
    connect(Text1, &QLineEdit::returnPressed, this, &CalculatorDialog::Compute);

    const int columns[5] = {240, 660, 1080, 1500, 1920};
    const int rows[4] = {1080, 1500, 1920, 2340};
    // The table index gives the place: entry 7, the "6" key, lands in column 7 % 5 = 2 and row 7 /
    // 5 = 1, at 1080, 1500 twips. Adding a key needs a larger table, loop and keypad, and perhaps
    // another row.
    for (int i = 0; i < 20; ++i) {
        const Key& key = kKeys[i];
        QPushButton* button = makeButton(key.caption, QString("Command%1").arg(key.number),
                                         twipRect(columns[i % 5], rows[i / 5], 315, 315));
        keypad[static_cast<size_t>(i)] = button;
        // The first letter alone marks the backspace key, so no inserting key may have a caption
        // that starts with "B".
        if (key.caption[0] == 'B') {
            button->setToolTip("Backspace");
            connect(button, &QPushButton::clicked, this, &CalculatorDialog::Backspace);
        } else {
            // The handler captures its own copy of the caption, which stays valid after the loop
            // has moved on.
            const QString caption = key.caption;
            connect(button, &QPushButton::clicked, this, [this, caption] { InsertAtCaret(caption); });
        }
    }

    Label2 = new QLabel("函数", this);
    Label2->setObjectName("Label2");
    Label2->move(px(2520), px(1200));

    Command17 = makeButton("插入", "Command17", twipRect(3540, 1140, 915, 255));
    connect(Command17, &QPushButton::clicked, this, [this] {
        QListWidgetItem* item = List1->currentItem();
        // A current item may exist without being selected, so both are tested; without a selection
        // the click does nothing.
        if (item != nullptr && item->isSelected()) InsertAtCaret(item->text());
    });

    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    List1->setGeometry(twipRect(2520, 1500, 2055, 960));
    // The list shows the templates alphabetically, not in table order. That does no harm, as the
    // insert handler takes the item's text and not its row.
    List1->setSortingEnabled(true);
    for (const char* functionTemplate : kTemplates) List1->addItem(functionTemplate);

    Label3 = new QLabel("结果", this);
    Label3->setObjectName("Label3");
    Label3->move(px(360), px(2940));

    Text2 = new QLineEdit(this);
    Text2->setObjectName("Text2");
    Text2->setFont(boxFont());
    Text2->setGeometry(twipRect(1140, 2880, 2235, 315));

    Line1 = new QFrame(this);
    Line1->setObjectName("Line1");
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Plain);
    Line1->setGeometry(px(60), px(3360), px(4740) - px(60), 1);
    QPalette linePalette = Line1->palette();
    // A plain frame is drawn in the WindowText colour, so that role is what has to change to make
    // the line dark grey or whatever the palette's Dark is.
    linePalette.setColor(QPalette::WindowText, palette().color(QPalette::Dark));
    Line1->setPalette(linePalette);

    Command18 = makeButton("计算", "Command18", twipRect(360, 3540, 1155, 375));
    connect(Command18, &QPushButton::clicked, this, &CalculatorDialog::Compute);
    Command19 = makeButton("重置", "Command19", twipRect(1860, 3540, 1155, 375));
    connect(Command19, &QPushButton::clicked, this, &CalculatorDialog::Reset);
    Command20 = makeButton("取消", "Command20", twipRect(3360, 3540, 1095, 375));
    connect(Command20, &QPushButton::clicked, this, &QDialog::reject);
}

int CalculatorDialog::caretPosition() const {
    // With a selection the caret counts from the selection's start, whichever end the cursor is at.
    return Text1->hasSelectedText() ? Text1->selectionStart() : Text1->cursorPosition();
}

// Selected text is not replaced: the insertion goes in front of it. With "12+3" and the caret at
// 2, inserting "sin()" gives "12sin()+3" and leaves the caret at 7, behind the closing bracket.
void CalculatorDialog::InsertAtCaret(const QString& insert) {
    const QString text = Text1->text();
    const int caret = caretPosition();
    Text1->setText(text.left(caret) + insert + text.mid(caret));
    Text1->setFocus();
    // Has to follow setText, which moves the cursor to the end of the text. The position was
    // therefore read before the change.
    Text1->setCursorPosition(caret + static_cast<int>(insert.size()));
}

// Removes the one character before the caret, so "12+3" with the caret at 3 becomes "123" with the
// caret at 2. With a selection, the character before its start goes and the selected text stays.
void CalculatorDialog::Backspace() {
    const int caret = caretPosition();
    if (caret <= 0) return;
    QString text = Text1->text();
    // Never split a character that UTF-16 stores as a surrogate pair.
    const int width =
        (caret >= 2 && text.at(caret - 1).isLowSurrogate() && text.at(caret - 2).isHighSurrogate()) ? 2 : 1;
    text.remove(caret - width, width);
    Text1->setText(text);
    Text1->setFocus();
    Text1->setCursorPosition(caret - width);
}

void CalculatorDialog::Compute() {
    const CalculatorOutcome outcome = computeCalculatorExpression(Text1->text().toStdString());
    // The expression box is rewritten only when the evaluator returns a text for it; otherwise the
    // typed expression stays as it is. The result box is overwritten on every run.
    if (outcome.expressionText) Text1->setText(QString::fromStdString(*outcome.expressionText));
    Text2->setText(QString::fromStdString(outcome.resultText));
}

void CalculatorDialog::Reset() {
    Text1->clear();
    Text2->clear();
}
