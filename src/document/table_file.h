#pragma once
// Table-data text files "(*.txt)": the points of a table graph's grid as text, one variant per
// table dialog. Lines end with CR LF; values are the grid cells' texts as they stand.
//   2D:   D2 N, then "X Y" per point, then an empty line.
//   2.5D: "D25 N, then "X Y" per point, then a line holding only a double quote.
//   3D:   "D3<TAB>R<TAB>C, then "X<TAB>Y<TAB>Z" per point row by row, then a line with a quote.
// A reader joins the lines with blanks and splits at blanks and TABs, so it never relies on the
// line structure; the first token's ending tells the variants apart. The file is in code page 936
// on disk and UTF-8 inside the program.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace document {

enum class TableVariant { Flat2D, Strip25D, Grid3D };

/// The most tokens an import keeps: the largest table (201 x 201 points of three values) with its
/// header and final token; later tokens are ignored.
inline constexpr std::size_t kMaxTableTokens = 201 * 201 * 3 + 4;
/// The largest table file an import reads.
inline constexpr std::size_t kMaxTableFileBytes = 16u * 1024u * 1024u;

/// The tag that a variant writes and that its first token must end with: "D2", "D25", "D3".
std::string_view tableTag(TableVariant variant);

/// The text of a cell: (grid row 1.., column 1..3).
using TableCell = std::function<std::string_view(int32_t row, int32_t column)>;

/// The whole file text (UTF-8) that a dialog exports: 2D and 2.5D write `rows` points (the count
/// N; `columns` is not used), 3D writes R = `rows` by C = `columns` points. Point k (from 1) comes
/// from grid row k. A negative count is written as it is and gives no point lines.
std::string tableFileText(TableVariant variant, int32_t rows, int32_t columns, const TableCell& cell);

/// Joins the lines of `text` (ended by CR LF, LF or CR) with one blank after each and splits the
/// result at every blank and TAB, one character at a time (PopFirstChar): two separators in a row
/// give an empty token, and the blank after the last line closes a final token. At most
/// `maxTokens` tokens are kept.
std::vector<std::string> splitTableTokens(std::string_view text, std::size_t maxTokens = kMaxTableTokens);

/// Whether `token` ends with the tag of `variant`: its last 2 (D25: 3) UTF-8 characters equal the
/// tag exactly (case counts); a shorter token is compared whole.
bool endsWithTableTag(std::string_view token, TableVariant variant);

/// A table file read into its counts and values.
struct TableFileContents {
    int32_t rows = 0;                 ///< 2D, 2.5D: N from token 2; 3D: R from token 2
    int32_t columns = 1;              ///< 3D: C from token 3; 1 otherwise
    std::vector<std::string> tokens;  ///< every token kept, token 1 first

    /// The value token of point k (0-based) and coordinate c (0-based: X, Y, Z): token 2k + 3 +
    /// c (2D, 2.5D) or 3k + 4 + c (3D), counted from 1; empty when the file did not supply it.
    const std::string& value(TableVariant variant, int64_t point, int coordinate) const;
};

/// Splits a file text and tests its tag; nothing when token 1 does not end with the tag of
/// `variant` (another variant's file, an empty file, blanks before the tag). Counts read by the
/// leading-number rule rounded to whole numbers, halves to even ("2.5" 2, "3.5" 4, "7abc" 7,
/// "abc" 0); they are not range-checked here.
std::optional<TableFileContents> parseTableFile(std::string_view text, TableVariant variant);

/// The bytes written to disk for a file text: code page 936, then (2D) one more CR LF, or (2.5D,
/// 3D) the text enclosed in double quotes followed by CR LF.
std::string tableFileBytes(TableVariant variant, std::string_view text);

/// Reading a table file from disk.
struct TableFileRead {
    enum class Failure { None, CannotOpen, TooLarge };
    Failure failure = Failure::None;
    std::string text;  ///< the UTF-8 text when read
};

/// Reads a regular file of at most kMaxTableFileBytes and decodes it from code page 936. A folder,
/// pipe, device or missing file is CannotOpen (opened without blocking); a larger file TooLarge.
TableFileRead readTableFile(const std::string& path);

/// Writes `text` as the table file of `variant` at `path` (temporary file, then renamed, so a
/// failure leaves an old file untouched). False with a short reason in `error` on failure.
bool writeTableFile(const std::string& path, TableVariant variant, std::string_view text, std::string* error);

}  // namespace document
