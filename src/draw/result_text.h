#pragma once
// The text of the result box: the analysis lines that drawing writes for the graph drawn last.
// Every graph's drawing clears it and appends its own lines, so after a compile of the scene it
// holds the lines of the last graph drawn. The main window shows this text; it registers a
// listener to hear about changes. Plain text, UTF-8, lines ended by LineBreak (CR LF).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "expr/integration.h"

class ResultText {
public:
    const std::string& text() const { return text_; }
    /// Replaces the whole text.
    void setText(std::string text);
    /// Adds the given texts at the end of the text, in order.
    void append(std::initializer_list<std::string_view> parts);
    /// Empties the text for the lines of the graph with ID `graphId`, which a graph's drawing writes
    /// next; the text is that graph's until the next graph starts.
    void startGraph(int32_t graphId);
    /// Empties the text when it holds the lines of the graph with ID `graphId` (the graph is being
    /// deleted, and nothing it wrote may outlive it); another graph's lines stay.
    void forgetGraph(int32_t graphId);
    /// Called with the new text after every change (once per batch, below); empty for none.
    std::function<void(const std::string&)> changed;

    /// While one lives, the changes of the text are gathered: `changed` hears of them once, when the
    /// outermost batch ends (on every way out), not after each line. A graph that lists thousands
    /// of points fills the box once instead of once per line.
    class Batch {
    public:
        explicit Batch(ResultText& box);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        ResultText& box_;
    };

private:
    void notify();

    std::string text_;
    int batches_ = 0;                 ///< how many batches are open
    bool changedInBatch_ = false;     ///< the text changed since the outermost batch began
    std::optional<int32_t> graphId_;  ///< whose lines the text holds, since the last startGraph
};

/// Shown in place of an integral (area, arc length) that does not exist, such as across a pole
/// inside the range.
inline constexpr std::string_view kNoIntegral = "积分不收敛";
/// Shown in place of an integral whose value lies beyond the range of a 32-bit float.
inline constexpr std::string_view kBeyondRange = "结果超出范围。";
/// Shown in place of the area between two curves when one of them breaks off (a pole) between the
/// intersections, or its integral does not settle.
inline constexpr std::string_view kNoArea = "面积不存在";

/// The text of an integral's value in a result line: its number, or why it has none.
std::string integralText(const integration::Integral& integral);

/// The one result box text of the program.
ResultText& ResultBox();
