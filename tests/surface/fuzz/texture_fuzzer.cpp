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
#include "surface/texture_loader.h"

namespace {

// Messages are part of the outcome, not a fault: dropped, so that memory stays flat.
class Silent : public platform::MessageSink {
public:
    platform::MessageAnswer show(const platform::Message& message) override {
        return platform::defaultAnswer(message.buttons);
    }
};

const std::string& folder() {
    static const std::string path = [] {
        // TMPDIR=/dev/shm keeps the files in memory (every input is written and read).
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/orvanta-texture-fuzz-XXXXXX";
        const char* made = ::mkdtemp(pattern.data());
        if (!made) std::abort();
        return std::string(made);
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Qt finds its picture format plugins through the application object.
    static QCoreApplication application(*argc, *argv);
    platform::installMessageSink(std::make_shared<Silent>());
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
    Cls15 loader;
    if (loader.LoadGLTextures(path)) {
        if (loader.texture() == 0) std::abort();
    }
    ::unlink(path.c_str());
    return 0;
}
