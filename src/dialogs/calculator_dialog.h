#pragma once
// CalculatorDialog: the expression calculator window. The user types or clicks a formula together and
// computes it; the computation itself is computeCalculatorExpression (expr/calculator.h).

#include <QDialog>
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class CalculatorDialog : public QDialog {
    Q_OBJECT
public:
    explicit CalculatorDialog(QWidget* owner = nullptr);

    /// The function templates in the order they are added (the list shows them sorted).
    static const std::array<const char*, 28> kTemplates;

    /// Inserts text at the caret of the expression box (in front of a selection, which stays),
    /// focuses the box and puts the caret after the inserted text.
    void InsertAtCaret(const QString& insert);
    /// Deletes the character before the caret; nothing at the start of the box.
    void Backspace();
    /// The compute command: "计算" and Enter in the expression box.
    void Compute();
    /// Empties both boxes ("重置").
    void Reset();

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Command17 = nullptr;  ///< "插入"
    QListWidget* List1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text2 = nullptr;
    QFrame* Line1 = nullptr;
    QPushButton* Command18 = nullptr;  ///< "计算"
    QPushButton* Command19 = nullptr;  ///< "重置"
    QPushButton* Command20 = nullptr;  ///< "取消"
    /// The keypad, row by row: "1" "2" "3" "+" "*", "4" "5" "6" "-" "/", "7" "8" "9" "(" ")",
    /// "0" "." "," "^" "B" (Backspace).
    std::array<QPushButton*, 20> keypad{};

private:
    int caretPosition() const;
};
