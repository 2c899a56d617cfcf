#pragma once

#include "store/ApplicationError.h"

namespace Treewright {

// A structural fault of the tree file or of its nodes.
class BplusTreeException : public ApplicationError {
public:
    using ApplicationError::ApplicationError;
};

} // namespace Treewright
