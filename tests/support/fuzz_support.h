#pragma once
// Shared pieces of the libFuzzer targets that write each input to a file.

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/messages.h"

namespace testing_support {

// Messages are part of the outcome, not a fault: dropped, so that memory stays flat.
class SilentMessages : public platform::MessageSink {
public:
    platform::MessageAnswer show(const platform::Message& message) override {
        return platform::defaultAnswer(message.buttons);
    }
};

// A private folder for the target's input files, made once per run ("orvanta-<name>-fuzz-XXXXXX"
// under TMPDIR; TMPDIR=/dev/shm keeps the files in memory, since every input is written and read).
inline const std::string& fuzzFolder(const char* name) {
    static const std::string path = [name] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base && *base ? base : "/tmp") + "/orvanta-" + name + "-fuzz-XXXXXX";
        const char* made = ::mkdtemp(pattern.data());
        if (!made) std::abort();
        return std::string(made);
    }();
    return path;
}

}  // namespace testing_support
