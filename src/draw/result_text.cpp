#include "draw/result_text.h"

#include <utility>

void ResultText::setText(std::string text) {
    text_ = std::move(text);
    if (changed) changed(text_);
}

void ResultText::append(std::initializer_list<std::string_view> parts) {
    for (std::string_view part : parts) text_.append(part);
    if (changed) changed(text_);
}

void ResultText::startGraph(int32_t graphId) {
    graphId_ = graphId;
    setText(std::string());
}

void ResultText::forgetGraph(int32_t graphId) {
    if (graphId_ != graphId) return;
    graphId_.reset();
    setText(std::string());
}

ResultText& ResultBox() {
    static ResultText box;
    return box;
}
