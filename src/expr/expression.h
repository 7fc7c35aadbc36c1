#pragma once
// Formula: compiles formula text (infix) into postfix text and evaluates postfix text at a point.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "expr/compiled_program.h"

/// The values of the formula variables for one evaluation; every variable not set is 0.
struct FormulaVariables {
    float U = 0, V = 0, X = 0, Y = 0, Z = 0, A = 0, R = 0, B = 0, T = 0;
    int32_t N = 0;
};

namespace formula {

/// A compiled formula with room for its stack: what the evaluator runs. The addresses of the
/// machine's handlers are filled in at its first run.
struct Program {
    CompiledProgram compiled = compilePostfix("");
    std::vector<double> stack = std::vector<double>(1);  // room for the program's stack

    Program() = default;
    explicit Program(std::string_view postfix);
};

/// Runs `program`: the answers of Formula::DoEvaluate for its text with these variables.
bool run(Program& program, const FormulaVariables& variables, bool degree, float& result);

}  // namespace formula

class Formula {
public:
    /// Compiles `sExpression` (UTF-8 infix text) and appends the postfix text to `sBuffer`: tokens
    /// each followed by one blank. Returns 0 on success. On a syntax error it shows the box
    /// "字符 n:  message" titled "语法错误" and returns the position n (1 or more, in characters);
    /// `sBuffer` then holds the tokens written so far.
    int32_t InfixToPostfix(const std::string& sExpression, std::string& sBuffer);

    /// Evaluates postfix text with the given variable values; `bolDegree` makes the trigonometric
    /// functions read degrees. Returns true with the value in `sngResult`, or true with
    /// UndefinedValue where the formula has no value (a domain failure or an arithmetic overflow)
    /// and ShowEvalErrors is clear. Returns false with `sngResult` unchanged for an empty text, or
    /// when ShowEvalErrors is set and the formula has no value, after a box titled "错误" that
    /// says why ("结果超出范围。" for an overflow). Throws NumberedError for a token it does not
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

    /// The program of `postfix`: the one run last when the text is the same, else found in the
    /// cache or compiled into the slot used longest ago, and then made the last run.
    formula::Program& programOf(const std::string& postfix);
    [[gnu::noinline, gnu::cold]] formula::Program& findProgram(const std::string& postfix);

    std::string lastSyntaxError_;

    // The last few postfix texts seen, with their compiled form: a sampler alternates between the
    // formulas of one graph, and each is then split into tokens only once.
    struct CachedProgram {
        std::string postfix;
        formula::Program program;
    };
    static constexpr std::size_t CacheSize = 4;
    std::array<CachedProgram, CacheSize> cache_;
    std::size_t nextSlot_ = 0;

    // The text run last and its program, straight from its cache entry: the check that the incoming
    // text is that one costs a few loads. A copy of the evaluator starts without one, as these point
    // into the cache of the evaluator copied.
    struct LastRun {
        const char* text = nullptr;
        std::size_t size = std::size_t(-1);  // none before the first run
        formula::Program* program = nullptr;

        LastRun() = default;
        LastRun(const LastRun&) {}
        LastRun(LastRun&&) noexcept {}
        LastRun& operator=(const LastRun&) noexcept { return *this = LastRun{}; }
        LastRun& operator=(LastRun&&) noexcept {
            text = nullptr;
            size = std::size_t(-1);
            program = nullptr;
            return *this;
        }
    };
    LastRun last_;

    // The variables of the evaluation running, kept here rather than on DoEvaluate's stack so that
    // DoEvaluate ends in a jump to the machine instead of a call.
    FormulaVariables variables_;
};

/// A formula compiled once for evaluating at many points, as the samplers use it: its postfix text
/// (what DoEvaluate would read) with the program made from it, which each evaluation runs directly
/// instead of finding it by its text.
class CompiledFormula {
public:
    CompiledFormula() = default;

    /// Compiles infix text with `compiler` (which shows its syntax-error box unless told not to);
    /// false on a syntax error, the text then holding the tokens written before it.
    bool compile(Formula& compiler, const std::string& infix);

    /// The postfix text.
    const std::string& text() const { return text_; }

    /// What DoEvaluate answers for the text in radians with these variables.
    bool evaluate(const FormulaVariables& variables, float& result) {
        return formula::run(program_, variables, false, result);
    }

private:
    std::string text_;
    formula::Program program_;
};
