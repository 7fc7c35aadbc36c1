/*
 * Every edit of the text ends in notify(), which calls the listener at once or, while a Batch is
 * open, only sets a flag that the outermost Batch's destructor turns into one call.
 */
#include "draw/result_text.h"

#include <utility>

#include "expr/number_text.h"

void ResultText::notify() {
    if (batches_ > 0) {
        changedInBatch_ = true;
        return;
    }
    if (changed) changed(text_);
}

void ResultText::setText(std::string text) {
    text_ = std::move(text);
    notify();
}

void ResultText::append(std::initializer_list<std::string_view> parts) {
    for (std::string_view part : parts) text_.append(part);
    notify();
}

ResultText::Batch::Batch(ResultText& box) : box_(box) {
    ++box_.batches_;
}

ResultText::Batch::~Batch() {
    // With two batches open, the inner one's end takes the count from 2 to 1 and leaves the flag
    // for the outer.
    if (--box_.batches_ > 0 || !box_.changedInBatch_) return;
    box_.changedInBatch_ = false;
    // The listener only shows the text (the window's result box).
    if (box_.changed) box_.changed(box_.text_);
}

void ResultText::startGraph(int32_t graphId) {
    graphId_ = graphId;
    setText(std::string());
}

void ResultText::forgetGraph(int32_t graphId) {
    // An empty graphId_ equals no ID, so a second call for the same graph changes nothing and
    // notifies nobody.
    if (graphId_ != graphId) return;
    graphId_.reset();
    setText(std::string());
}

ResultText& ResultBox() {
    static ResultText box;
    return box;
}

std::string integralText(const integration::Integral& integral) {
    // Tested before the range, so an unsettled integral never reads as too large.
    if (!integral.exists || !integral.settled) return std::string(kNoIntegral);
    if (integral.beyondRange) return std::string(kBeyondRange);
    // From the double: a value below the float's smallest keeps its seven digits.
    return formatDoubleNumber(integral.printed);
}
