/*
 * Builds the entry names from the macro lists and swaps the backend pointer that gl:: and glu::
 * calls read.
 */
#include "platform/gl_api.h"

#include <array>

namespace gl {

namespace {
// The lists must expand in the same order as in Entry, whose values index this array.
constexpr std::array<std::string_view, static_cast<size_t>(Entry::Count)> kEntryNames = {
#define ORVANTA_GL_ENTRY_NAME(ret, name, params, args) #name,
    ORVANTA_GL_SCALAR_ENTRIES(ORVANTA_GL_ENTRY_NAME) ORVANTA_GL_CUSTOM_ENTRIES(ORVANTA_GL_ENTRY_NAME)
        ORVANTA_GLU_SCALAR_ENTRIES(ORVANTA_GL_ENTRY_NAME) ORVANTA_GLU_CUSTOM_ENTRIES(ORVANTA_GL_ENTRY_NAME)
#undef ORVANTA_GL_ENTRY_NAME
};
}  // namespace

std::string_view entryName(Entry entry) {
    const auto index = static_cast<size_t>(entry);
    // Entry::Count equals the array size, so it yields "?".
    return index < kEntryNames.size() ? kEntryNames[index] : std::string_view("?");
}

Backend* installBackend(Backend* backend) {
    Backend* previous = detail::installedBackend;
    detail::installedBackend = backend;
    return previous;
}

}  // namespace gl
