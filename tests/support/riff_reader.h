#pragma once
// A small RIFF reader of the tests' own, to read back the videos the program writes: every chunk
// with its path ("hdrl/strl/strh"), its offset and its data, and little-endian numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/file_bytes.h"

namespace testing_support {

inline uint32_t u32(const std::string& b, size_t at) {
    return static_cast<uint8_t>(b.at(at)) | static_cast<uint8_t>(b.at(at + 1)) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b.at(at + 2))) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b.at(at + 3))) << 24;
}
inline uint16_t u16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b.at(at)) | static_cast<uint8_t>(b.at(at + 1)) << 8);
}

struct Chunk {
    std::string path;
    size_t offset;  // of the chunk's code
    std::string data;
};

/// Appends the chunks between `begin` and `end` of `file` (lists and their contents) to `out`.
inline void parseChunks(const std::string& file, size_t begin, size_t end, const std::string& parent,
                        std::vector<Chunk>& out) {
    size_t at = begin;
    while (at < end) {
        ASSERT_LE(at + 8, end) << "chunk header past its list in " << parent;
        const std::string code = file.substr(at, 4);
        const uint32_t size = u32(file, at + 4);
        ASSERT_LE(at + 8 + size, end) << code << " past its list in " << parent;
        if (code == "RIFF" || code == "LIST") {
            const std::string kind = file.substr(at + 8, 4);
            out.push_back({parent + kind, at, {}});
            parseChunks(file, at + 12, at + 8 + size, parent + kind + "/", out);
        } else {
            out.push_back({parent + code, at, file.substr(at + 8, size)});
        }
        at += 8 + size + (size & 1);
    }
    ASSERT_EQ(at, end);
}

/// The first chunk with path `path`; fails the test (and gives an empty chunk) when there is none.
inline Chunk findChunk(const std::vector<Chunk>& chunks, const std::string& path) {
    for (const Chunk& chunk : chunks) {
        if (chunk.path == path) return chunk;
    }
    ADD_FAILURE() << "no chunk " << path;
    return {};
}

}  // namespace testing_support
