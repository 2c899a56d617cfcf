#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Whole-file replacement that survives a crash at any point: the text goes to
// a temporary file beside the target, which is flushed, synced and renamed
// over the target, and the folder is synced. A reader sees the old file or
// the new one, never a mix.
class AtomicFile {
public:
    // Returns false and sets `error` on failure; the old file is then intact.
    static bool write(const std::filesystem::path& file, std::string_view text, std::string& error);
};

} // namespace engine
