#pragma once

#include <stdexcept>
#include <string>

namespace Treewright {

// A failure of the platform's file layer (open, read, write, sync, rename,
// lock). Not a store error: SaveFile catches these when opening.
class IOException : public std::runtime_error {
public:
    enum class Kind { Other, NotFound, AlreadyExists, DirectoryMissing, Locked };

    IOException(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}

    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

} // namespace Treewright
