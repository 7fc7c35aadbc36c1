#pragma once
// A colour swatch of the graph dialogs: a small box filled with one packed colour (red + 256 green
// + 65536 blue). A click asks the dialog's colour chooser for a new colour; a cancelled choice
// leaves the swatch as it was.

#include <QFrame>
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

/// Asks the user for a colour, starting from `current`; an empty answer means the choice was
/// cancelled. The default shows QColorDialog.
using ColorChooser = std::function<std::optional<int32_t>(int32_t current, QWidget* parent)>;

/// The standard chooser: the platform's colour dialog.
std::optional<int32_t> chooseColorWithDialog(int32_t current, QWidget* parent);

class ColorSwatch : public QFrame {
    Q_OBJECT
public:
    explicit ColorSwatch(QWidget* parent = nullptr);

    int32_t color() const { return color_; }
    void setColor(int32_t packed);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int32_t color_ = 0;
};
