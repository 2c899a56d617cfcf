#pragma once

#include "store/ApplicationError.h"

namespace Treewright {

// A fault of the buffer layer: bad sizes, header or buffer numbers.
class BufferFileException : public ApplicationError {
public:
    using ApplicationError::ApplicationError;
};

} // namespace Treewright
