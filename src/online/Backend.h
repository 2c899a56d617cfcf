#pragma once

#include "online/Json.h"
#include "online/Query.h"
#include "online/Result.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace online {

// A transaction's step: given the node's current value in read form (null
// when missing), the value to write (null removes), or std::nullopt to abort
// without writing. It may run more than once (a remote conflict) and may
// throw, which fails the call.
using TransactionFn = std::function<std::optional<Json>(const Json& current)>;

// Where a database keeps its tree. Every call runs on the client's thread,
// one at a time; paths and written values are already checked and
// normalised (Path, Value).
class Backend {
public:
    virtual ~Backend() = default;

    virtual Result get(const std::vector<std::string>& path, const Query& query) = 0;
    // Replaces the node; a null value removes it (and parents left empty).
    virtual Result set(const std::vector<std::string>& path, const Json& value) = 0;
    virtual Result transaction(const std::vector<std::string>& path, const TransactionFn& fn) = 0;
    // Called after each batch of calls. Returns false (with `error`) when the
    // writes of the batch could not be made durable; they then fail.
    virtual bool flush(std::string& error) { return true; }
};

} // namespace online
