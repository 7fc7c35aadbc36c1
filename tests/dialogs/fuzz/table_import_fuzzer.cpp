// libFuzzer target: a table file of arbitrary bytes imported into the table-data dialogs' model,
// as the dialog's import button does (read from disk, code page 936 decoded, tag tested, counts
// put into the boxes, grid reset and filled), then the grid exported again and, when its counts
// are acceptable, written into a graph as OK does.
// Built only with clang and ORVANTA_FUZZ=ON (see tests/CMakeLists.txt).

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "dialogs/table_model.h"
#include "document/table_file.h"
#include "model/graph.h"
#include "platform/messages.h"
#include "../../support/fuzz_support.h"

namespace {

const std::string& folder() { return testing_support::fuzzFolder("table"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        platform::installMessageSink(std::make_shared<testing_support::SilentMessages>());
        return true;
    }();
    (void)quiet;
    if (size < 1) return 0;
    const std::string path = folder() + "/table.txt";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    static const document::TableVariant kVariants[] = {
        document::TableVariant::Flat2D, document::TableVariant::Strip25D, document::TableVariant::Grid3D};
    const document::TableVariant variant = kVariants[data[0] % 3];
    const document::TableFileRead read = document::readTableFile(path);
    ::unlink(path.c_str());
    if (read.failure != document::TableFileRead::Failure::None) return 0;
    const auto contents = document::parseTableFile(read.text, variant);
    if (!contents) return 0;

    dialogs::TableDialogModel model(variant);
    if (!model.importTable(*contents)) return 0;
    (void)model.exportText();
    if (model.countsAcceptable() && !model.refusedCell()) {
        Graph graph;
        model.apply(graph);
        graph.GetBox();
    }
    return 0;
}
