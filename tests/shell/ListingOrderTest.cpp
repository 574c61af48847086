#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "shell/ListingOrder.h"

namespace tessary {
namespace {

struct OrderCase {
    const char* what;
    std::vector<std::string> read;
    std::vector<std::string> handedOn;
};

// With room for three names: a listing that fits is sorted, a longer one keeps the order it
// was read in, and each name is handed on once either way.
TEST(ListingOrder, SortsWhatFitsAndPassesALargerListingOnAsRead) {
    const OrderCase cases[] = {
        {"empty", {}, {}},
        {"fits", {"c", "a", "b"}, {"a", "b", "c"}},
        {"one too many", {"d", "b", "c", "a"}, {"d", "b", "c", "a"}},
        {"well past", {"e", "d", "c", "b", "a"}, {"e", "d", "c", "b", "a"}},
    };
    for (const OrderCase& each : cases) {
        std::vector<std::string> handedOn;
        ListingOrder order([&](const std::string& name) { handedOn.push_back(name); }, 3);
        for (const std::string& name : each.read) order.Add(name);
        order.End();
        EXPECT_EQ(handedOn, each.handedOn) << each.what;
    }
}

// A large listing is handed on while it is read, not held to its end.
TEST(ListingOrder, LargeListingIsHandedOnBeforeItEnds) {
    std::vector<std::string> handedOn;
    ListingOrder order([&](const std::string& name) { handedOn.push_back(name); }, 2);
    for (const char* name : {"c", "b", "a"}) order.Add(name);
    EXPECT_EQ(handedOn.size(), 3u);
    order.Add("z");
    EXPECT_EQ(handedOn.back(), "z");
}

}  // namespace
}  // namespace tessary
