#pragma once
// Formula: compiles formula text (infix) into postfix text and evaluates postfix text at a point.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "expr/compiled_program.h"

class Formula {
public:
    /// Compiles `sExpression` (UTF-8 infix text) and appends the postfix text to `sBuffer`: tokens
    /// each followed by one blank. Returns 0 on success. On a syntax error it shows the box
    /// "字符 n:  message" titled "语法错误" and returns the position n (1 or more, in characters);
    /// `sBuffer` then holds the tokens written so far.
    int32_t InfixToPostfix(const std::string& sExpression, std::string& sBuffer);

    /// Evaluates postfix text with the given variable values; `bolDegree` makes the trigonometric
    /// functions read degrees. Returns true with the value in `sngResult`, or true with
    /// UndefinedValue where the formula has no value (ShowEvalErrors clear, or a silent failure,
    /// or an arithmetic overflow). Returns false with `sngResult` unchanged for an empty text, or
    /// when ShowEvalErrors is set and the formula has no value (after a box titled "错误" for a
    /// domain failure; silently for an overflow). Throws NumberedError for a token it does not
    /// know or an operator without its operands, when the evaluation reaches it.
    bool DoEvaluate(const std::string& sExpression, bool bolDegree, float& sngResult, float sngU, float sngV,
                    float sngX, float sngY, float sngZ, float sngA, float sngR, float sngB, float sngT,
                    int32_t lngN);

    /// The message of the last syntax error (empty before any).
    const std::string& LastSyntaxError() const { return lastSyntaxError_; }

    /// Cleared, a syntax error is only returned and kept in LastSyntaxError, not shown (for callers
    /// that only ask whether a text compiles).
    bool ShowSyntaxErrors = true;

private:
    /// Precedence of an operator-stack entry: "+" "-" 1, "*" "/" 2, "(-)" 3, "^" 4, functions 5,
    /// anything else 0.
    static int32_t GetPrecedence(const std::string& token);
    /// Whether a character may start or continue a name: an ASCII letter or "_".
    static bool IsLetter(char character);

    struct CachedProgram;
    /// Finds `postfix` in the cache, compiling it into the slot used longest ago when it is not
    /// there, and makes it the last run; returns its program when it has never run (its handlers are
    /// still to be set), else null.
    [[gnu::noinline, gnu::cold]] formula::CompiledProgram* findProgram(const std::string& postfix);

    std::string lastSyntaxError_;

    // The last few postfix texts seen, with their compiled form: a sampler alternates between the
    // formulas of one graph, and each is then split into tokens only once.
    struct CachedProgram {
        std::string postfix;
        formula::CompiledProgram program = formula::compilePostfix("");
        std::vector<double> stack = std::vector<double>(1);  // room for the program's stack
    };
    static constexpr std::size_t CacheSize = 4;
    std::array<CachedProgram, CacheSize> cache_;
    std::size_t nextSlot_ = 0;

    // What an evaluation of the text run last reads, straight from its cache entry: the check that
    // the incoming text is that one and the start of its program cost a few loads. A copy of the
    // evaluator starts without one, as these point into the cache of the evaluator copied.
    struct LastRun {
        const char* text = nullptr;
        std::size_t size = std::size_t(-1);  // none before the first run
        const formula::CompiledProgram* program = nullptr;
        const formula::Instruction* code = nullptr;
        double* stack = nullptr;

        LastRun() = default;
        LastRun(const LastRun&) {}
        LastRun(LastRun&&) noexcept {}
        LastRun& operator=(const LastRun&) noexcept { return *this = LastRun{}; }
        LastRun& operator=(LastRun&&) noexcept {
            text = nullptr;
            size = std::size_t(-1);
            program = nullptr;
            code = nullptr;
            stack = nullptr;
            return *this;
        }
    };
    LastRun last_;
};
