// libFuzzer target: drives the table-file import with arbitrary file bytes, as the dialogs read
// them (code page 936 decoded, split, tag tested for each variant, counts read), and checks that
// the counts a file names and the values they address stay within what the grid may build.
// Built with the document reader's fuzzer (clang, ORVANTA_FUZZ=ON):
//   build-fuzz/tests/table_file_fuzzer -max_total_time=60

#include <cstdint>
#include <cstdlib>
#include <string>

#include "document/code_page.h"
#include "document/table_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = document::cp936ToUtf8(bytes);
    for (auto variant :
         {document::TableVariant::Flat2D, document::TableVariant::Strip25D, document::TableVariant::Grid3D}) {
        const auto contents = document::parseTableFile(text, variant);
        if (!contents) continue;
        if (contents->tokens.size() > document::kMaxTableTokens) std::abort();
        // The dialogs build grids of N <= 32767 points (3D: R, C <= 201); address every value.
        const bool space = variant == document::TableVariant::Grid3D;
        const int64_t rows = contents->rows, columns = space ? contents->columns : 1;
        if (rows < 0 || columns < 0 || rows > (space ? 201 : 32767) || columns > 201) continue;
        std::size_t length = 0;
        for (int64_t point = 0; point < rows * columns; ++point)
            for (int c = 0; c < (space ? 3 : 2); ++c) length += contents->value(variant, point, c).size();
        if (length > text.size()) std::abort();
    }
    return 0;
}
