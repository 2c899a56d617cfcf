#pragma once

#include <stdexcept>
#include <string>

namespace Treewright {

// Common base of the store's errors: a damaged file, a misused structure or
// a missing or bad key. Carries only its English message.
class ApplicationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Treewright
