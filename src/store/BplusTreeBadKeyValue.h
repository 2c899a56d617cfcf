#pragma once

#include "store/ApplicationError.h"

namespace Treewright {

// A key that is too long for the tree.
class BplusTreeBadKeyValue : public ApplicationError {
public:
    using ApplicationError::ApplicationError;
};

} // namespace Treewright
