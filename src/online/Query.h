#pragma once

#include <optional>
#include <string>

namespace online {

// How a read orders and limits the children of a node (see Ordering).
struct Query {
    enum class Order { None, Child, Key };

    Order order = Order::None;
    // The child whose value orders the children (Order::Child).
    std::string child;
    std::optional<int> limitToFirst;
    std::optional<int> limitToLast;

    bool plain() const { return order == Order::None && !limitToFirst && !limitToLast; }
};

} // namespace online
