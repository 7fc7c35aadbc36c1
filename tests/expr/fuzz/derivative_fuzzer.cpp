// libFuzzer target: the derivative chain (differentiation::differentiateText) over arbitrary formula text,
// first and second derivatives and a partial one. A formula that compiles must have a derivative that
// compiles too, or be refused with the chain's own box; nothing may escape. Built only with clang
// and ORVANTA_FUZZ=ON (see tests/CMakeLists.txt).

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "expr/derivative.h"
#include "expr/expression.h"
#include "platform/messages.h"

namespace {
class SilentSink : public platform::MessageSink {
public:
    platform::MessageAnswer show(const platform::Message& message) override {
        return platform::defaultAnswer(message.buttons);
    }
};

bool compiles(const std::string& text) {
    Formula compiler;
    compiler.ShowSyntaxErrors = false;
    std::string postfix;
    return compiler.InfixToPostfix(text, postfix) == 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        platform::installMessageSink(std::make_shared<SilentSink>());
        return true;
    }();
    (void)quiet;
    if (size > 4096) return 0;  // formulas are typed into one-line boxes
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string first;
    if (differentiation::differentiateText(text, first) && !compiles(first)) std::abort();
    std::string second;
    if (differentiation::differentiateText(first, second) && !compiles(second)) std::abort();
    std::string partial;
    if (differentiation::differentiateText(text, partial, "y") && !compiles(partial)) std::abort();
    return 0;
}
