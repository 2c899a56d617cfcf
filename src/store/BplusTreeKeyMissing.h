#pragma once

#include "store/ApplicationError.h"

namespace Treewright {

// A key that is not stored was read or removed.
class BplusTreeKeyMissing : public ApplicationError {
public:
    using ApplicationError::ApplicationError;
};

} // namespace Treewright
