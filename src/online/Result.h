#pragma once

#include "online/Snapshot.h"

#include <string>

namespace online {

// The outcome of one database call.
struct Result {
    // False when the call failed; `error` then says why.
    bool ok = false;
    std::string error;
    // Reads: the node. Transactions: the node after the commit, or the value
    // that made the transaction abort. Writes: empty.
    Snapshot snapshot;
    // Transactions: true when the new value was written, false when the
    // transaction aborted (ok stays true) or failed.
    bool committed = false;

    static Result failure(std::string why)
    {
        Result result;
        result.error = std::move(why);
        return result;
    }
};

} // namespace online
