#pragma once

#include "store/ApplicationError.h"

namespace Treewright {

// A fault of the block file: bad header, block types or chunk lengths.
class LinkedFileException : public ApplicationError {
public:
    using ApplicationError::ApplicationError;
};

} // namespace Treewright
