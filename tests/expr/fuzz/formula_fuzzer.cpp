// libFuzzer target: the formula compiler and the evaluator over arbitrary text and variable values.
// Text that compiles must evaluate without an error escaping (the compiler writes only what the
// evaluator knows); any text handed to the evaluator as postfix may be refused with a numbered
// error, but must not crash. Built only with clang and ORVANTA_FUZZ=ON (see tests/CMakeLists.txt).

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "expr/errors.h"
#include "expr/expression.h"
#include "expr/globals.h"
#include "platform/messages.h"

namespace {
class SilentSink : public platform::MessageSink {
public:
    platform::MessageAnswer show(const platform::Message& message) override {
        return platform::defaultAnswer(message.buttons);
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        platform::installMessageSink(std::make_shared<SilentSink>());
        return true;
    }();
    (void)quiet;
    // The first bytes give the mode and the values of the variables, the rest is the text.
    if (size < 1 + 4 * sizeof(float)) return 0;
    const bool raw = (data[0] & 1) != 0;
    ShowEvalErrors = (data[0] & 2) != 0;
    const bool degrees = (data[0] & 4) != 0;
    float values[4];
    std::memcpy(values, data + 1, sizeof(values));
    const std::string text(reinterpret_cast<const char*>(data) + 1 + sizeof(values),
                           size - 1 - sizeof(values));

    Formula evaluator;
    evaluator.ShowSyntaxErrors = false;
    float result = 0.0f;
    if (raw) {
        try {
            evaluator.DoEvaluate(text, degrees, result, values[0], values[1], values[2], values[3], values[0],
                                 values[1], values[2], values[3], values[0], static_cast<int32_t>(size));
        } catch (const NumberedError&) {
            // An unknown token or a missing operand in text the compiler did not write.
        }
        return 0;
    }
    std::string postfix;
    if (evaluator.InfixToPostfix(text, postfix) != 0) return 0;
    // Twice, so the cached program is run as well as the freshly compiled one.
    for (int i = 0; i < 2; ++i)
        evaluator.DoEvaluate(postfix, degrees, result, values[0], values[1], values[2], values[3], values[0],
                             values[1], values[2], values[3], values[0], 3);
    return 0;
}
