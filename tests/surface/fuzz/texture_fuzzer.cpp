// libFuzzer target: a texture picture file of arbitrary bytes through the texture loader, as a
// surface with a texture loads it: the file is read from disk under a name ending in MOT, BMP, JPG
// or GIF (chosen by the first byte), decoded, converted, rescaled and handed to OpenGL (the
// recording backend, which checks every pixel block it is given against its stated size).
// Built only with clang and ORVANTA_FUZZ=ON (see tests/CMakeLists.txt).

#include <unistd.h>

#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "platform/gl_recorder.h"
#include "platform/messages.h"
#include "../../support/fuzz_support.h"
#include "surface/texture_loader.h"

namespace {

const std::string& folder() { return testing_support::fuzzFolder("texture"); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Qt finds its picture format plugins through the application object.
    static QCoreApplication application(*argc, *argv);
    platform::installMessageSink(std::make_shared<testing_support::SilentMessages>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const char* const kEndings[] = {"mot", "bmp", "jpg", "gif"};
    const std::string path = folder() + "/picture." + kEndings[data[0] % 4];
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    gl::GlRecorder recorder;
    const gl::ScopedBackend scoped(&recorder);
    TexturePicture loader;
    if (loader.LoadGLTextures(path)) {
        if (loader.texture() == 0) std::abort();
    }
    ::unlink(path.c_str());
    return 0;
}
