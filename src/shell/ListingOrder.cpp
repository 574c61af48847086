/*
 * Names wait in held_ until their count exceeds the limit; End sorts and hands on whatever is
 * still held, which is nothing once streaming has begun.
 */
#include "shell/ListingOrder.h"

#include <algorithm>
#include <utility>

namespace tessary {

ListingOrder::ListingOrder(NameFound found, std::size_t sortedUpTo)
    : found_(std::move(found)), sortedUpTo_(sortedUpTo) {}

void ListingOrder::Add(std::string name) {
    if (streaming_) {
        found_(name);
        return;
    }
    held_.push_back(std::move(name));
    // With a limit of 2, the third name switches to streaming and hands on all three in arrival
    // order, unsorted.
    if (held_.size() <= sortedUpTo_) return;
    streaming_ = true;
    std::vector<std::string> held = std::exchange(held_, {});
    for (const std::string& each : held) found_(each);
}

void ListingOrder::End() {
    std::vector<std::string> held = std::exchange(held_, {});
    std::sort(held.begin(), held.end());
    for (const std::string& name : held) found_(name);
}

}  // namespace tessary
