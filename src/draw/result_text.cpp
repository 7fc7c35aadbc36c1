#include "draw/result_text.h"

#include <utility>

void ResultText::setText(std::string text) {
    text_ = std::move(text);
    if (changed) changed(text_);
}

void ResultText::append(std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces) text_.append(piece);
    if (changed) changed(text_);
}

ResultText& ResultBox() {
    static ResultText box;
    return box;
}
