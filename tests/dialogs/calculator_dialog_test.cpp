/*
 * Drives the calculator window with real clicks and key presses, plus direct calls for caret cases
 * that the keypad does not reach easily. Text1 holds the expression and Text2 the result: the
 * keypad and the template list edit Text1 at the caret, and Command18 or Enter evaluates it into
 * Text2. Failures surface as recorded messages, so the recorder has to be set up before anything
 * is computed. Each test builds its own window, so texts and caret positions do not carry over.
 */
#include "dialogs/calculator_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "expr/globals.h"
#include "platform/messages.h"

namespace {

QStringList listTexts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
}

TEST(CalculatorWindow, CaptionsKeypadAndSortedTemplates) {
    CalculatorDialog window;
    EXPECT_EQ(window.windowTitle(), "表达式计算器");
    EXPECT_EQ(window.size(), QSize(323, 273));
    // Equal limits fix the size, so the window cannot be resized.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(window.Label1->text(), "表达式");
    EXPECT_EQ(window.Label2->text(), "函数");
    EXPECT_EQ(window.Label3->text(), "结果");
    EXPECT_EQ(window.Command17->text(), "插入");
    EXPECT_EQ(window.Command18->text(), "计算");
    EXPECT_EQ(window.Command19->text(), "重置");
    EXPECT_EQ(window.Command20->text(), "取消");

    // Captions and names share the keypad index, which runs row by row, five keys to a row. The
    // object names do not follow that order: index 3 is "+" but is called Command13.
    const char* captions[20] = {"1", "2", "3", "+", "*", "4", "5", "6", "-", "/",
                                "7", "8", "9", "(", ")", "0", ".", ",", "^", "B"};
    const char* names[20] = {"Command1",  "Command2",  "Command3",  "Command13", "Command15",
                             "Command4",  "Command5",  "Command6",  "Command14", "Command16",
                             "Command7",  "Command8",  "Command9",  "Command24", "Command23",
                             "Command10", "Command11", "Command22", "Command12", "Command21"};
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(window.keypad[i]->text(), captions[i]);
        EXPECT_EQ(window.keypad[i]->objectName(), names[i]);
        EXPECT_EQ(window.keypad[i]->size(), QSize(21, 21));
    }
    // The two outer corners pin the grid: (128 - 16) / 4 and (156 - 72) / 3 both give steps of 28
    // pixels, which leaves 7 between keys of 21.
    EXPECT_EQ(window.keypad[0]->pos(), QPoint(16, 72));
    EXPECT_EQ(window.keypad[19]->pos(), QPoint(128, 156));
    EXPECT_EQ(window.keypad[19]->toolTip(), "Backspace");

    const QStringList sorted = {"abs()",  "acos()",  "acosh()", "acsec()", "acsech()", "actan()", "actanh()",
                                "asec()", "asech()", "asin()",  "asinh()", "atan()",   "atanh()", "cos()",
                                "cosh()", "csec()",  "ctan()",  "ctanh()", "exp()",    "int()",   "log()",
                                "rnd()",  "sec()",   "sin()",   "sinh()",  "sqr()",    "tan()",   "tanh()"};
    EXPECT_EQ(listTexts(window.List1), sorted);
}

TEST(CalculatorWindow, KeypadAndTemplatesInsertAtTheCaret) {
    CalculatorDialog window;
    window.Text1->setText("12");
    window.Text1->setCursorPosition(1);
    QTest::mouseClick(window.keypad[3], Qt::LeftButton);  // "+"
    EXPECT_EQ(window.Text1->text(), "1+2");
    EXPECT_EQ(window.Text1->cursorPosition(), 2);

    // A selection stays; the insert goes in front of it.
    window.Text1->setText("abc");
    window.Text1->setSelection(2, -1);  // "b", cursor at its start
    window.InsertAtCaret("x");
    EXPECT_EQ(window.Text1->text(), "axbc");
    // The cursor is at 3 here, yet the insert lands at 1. So the position comes from the start of
    // the selection and not from the cursor.
    window.Text1->setSelection(1, 2);  // "xb", cursor at its end
    window.InsertAtCaret("(");
    EXPECT_EQ(window.Text1->text(), "a(xbc");
    EXPECT_EQ(window.Text1->cursorPosition(), 2);

    // Without a selected template "插入" does nothing; with one it inserts it whole.
    window.Text1->setText("2*");
    window.Text1->setCursorPosition(2);
    // A list widget keeps its current item apart from the selection, so both are cleared to make
    // sure that no template is chosen.
    window.List1->clearSelection();
    window.List1->setCurrentItem(nullptr);
    QTest::mouseClick(window.Command17, Qt::LeftButton);
    EXPECT_EQ(window.Text1->text(), "2*");
    // value(0) gives a null item when nothing matches, so a missing template fails the text check
    // below instead of reading past the list.
    window.List1->setCurrentItem(window.List1->findItems("sin()", Qt::MatchExactly).value(0));
    QTest::mouseClick(window.Command17, Qt::LeftButton);
    EXPECT_EQ(window.Text1->text(), "2*sin()");
    EXPECT_EQ(window.Text1->cursorPosition(), 7);
}

TEST(CalculatorWindow, BackspaceAndReset) {
    CalculatorDialog window;
    window.Text1->setText("12");
    window.Text1->setCursorPosition(2);
    QTest::mouseClick(window.keypad[19], Qt::LeftButton);
    EXPECT_EQ(window.Text1->text(), "1");
    EXPECT_EQ(window.Text1->cursorPosition(), 1);
    // At the start of the text there is nothing to the left, so Backspace must leave it alone.
    window.Text1->setCursorPosition(0);
    window.Backspace();
    EXPECT_EQ(window.Text1->text(), "1");

    window.Text1->setText("a😀b");  // the emoji is two UTF-16 units
    // Position 3 is behind both units of the emoji. Removing just one would leave half a character
    // in the box.
    window.Text1->setCursorPosition(3);
    window.Backspace();
    EXPECT_EQ(window.Text1->text(), "ab");

    window.Text2->setText(" 3");
    QTest::mouseClick(window.Command19, Qt::LeftButton);
    EXPECT_TRUE(window.Text1->text().isEmpty());
    EXPECT_TRUE(window.Text2->text().isEmpty());
}

TEST(CalculatorWindow, ComputeShowsTheCleanedTextAndTheValue) {
    platform::ScopedMessageRecorder recorder;
    CalculatorDialog window;
    // The blanks are dropped and the cleaned text is put back into the box. A result of 1 means
    // that the angle is taken in degrees. Values that are not negative are shown with a leading
    // blank.
    window.Text1->setText(" sin( 90 )");
    QTest::mouseClick(window.Command18, Qt::LeftButton);
    EXPECT_EQ(window.Text1->text(), "sin(90)");
    EXPECT_EQ(window.Text2->text(), " 1");

    // Enter in the expression box computes too.
    window.Text1->setText("2^10");
    QTest::keyClick(window.Text1, Qt::Key_Return);
    EXPECT_EQ(window.Text2->text(), " 1024");

    // A failed computation clears the result box and says why; the old value never stays.
    const struct {
        const char* typed;
        const char* message;
    } failures[] = {
        {"x_1", "非法表达式。"},
        {"exp(100)", "结果超出范围。"},
        {"sqr(-1)", "SQR函数的参数不能小于0。"},
        {"acosh(0)", "表达式非法。"},
    };
    // Each round first computes a good value, so there is an old result whose removal can be seen,
    // and then clears the recorder so that only the failure is counted. exp(100) is about 2.7e43,
    // which a double could hold, so the limit tested is narrower than that.
    for (const auto& failure : failures) {
        window.Text1->setText("2^10");
        QTest::mouseClick(window.Command18, Qt::LeftButton);
        ASSERT_EQ(window.Text2->text(), " 1024");
        recorder.clear();
        window.Text1->setText(failure.typed);
        QTest::mouseClick(window.Command18, Qt::LeftButton);
        EXPECT_EQ(window.Text2->text(), "") << failure.typed;
        ASSERT_EQ(recorder.messages().size(), 1u) << failure.typed;
        EXPECT_EQ(recorder.messages()[0].text, failure.message);
        // A global switch, checked after each failure because a value left at true would carry
        // over to later evaluations.
        EXPECT_FALSE(ShowEvalErrors);
    }
}

TEST(CalculatorWindow, CancelCloses) {
    CalculatorDialog window;
    // A window that was never shown is not visible either, so without this the last check would
    // prove nothing.
    window.show();
    ASSERT_TRUE(window.isVisible());
    QTest::mouseClick(window.Command20, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
