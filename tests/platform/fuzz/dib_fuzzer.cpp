// libFuzzer target: the bitmap frame reader cDIB on arbitrary file bytes (read from disk, as the
// video export reads its frames) and on the same bytes as a packed bitmap in memory. What it
// accepts must be a consistent bitmap: pixel bits of SizeImage bytes and bitmap information up to
// the pixel offset, written back and read again unchanged.
// Built only with clang and ORVANTA_FUZZ=ON (see tests/CMakeLists.txt).

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <span>
#include <string>

#include "platform/dib.h"
#include "platform/messages.h"
#include "../../support/fuzz_support.h"

namespace {

const std::string& folder() { return testing_support::fuzzFolder("dib"); }

void check(const platform::cDIB& dib) {
    if (dib.bits().size() != static_cast<uint32_t>(dib.SizeImage())) std::abort();
    if (dib.bitmapInfo().size() + 14 != static_cast<uint32_t>(dib.BitOffset())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        platform::installMessageSink(std::make_shared<testing_support::SilentMessages>());
        return true;
    }();
    (void)quiet;
    const std::string path = folder() + "/frame.bmp";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    platform::cDIB dib;
    if (dib.CreateFromFile(path)) {
        check(dib);
        const std::string copy = folder() + "/copy.bmp";
        if (!dib.WriteToFile(copy)) std::abort();
        platform::cDIB again;
        if (!again.CreateFromFile(copy)) std::abort();
        if (again.SizeImage() != dib.SizeImage() || again.bits().size() != dib.bits().size() ||
            std::memcmp(again.bits().data(), dib.bits().data(), dib.bits().size()) != 0)
            std::abort();
        ::unlink(copy.c_str());
    }
    ::unlink(path.c_str());

    platform::cDIB packed;
    if (packed.CreateFromPackedDIBPointer(std::span<const uint8_t>(data, size))) check(packed);
    return 0;
}
