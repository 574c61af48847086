#pragma once

// The order in which a folder listing's names are handed on: by name while the folder holds at
// most a limit of names, as a person listing it expects, and in the listing's own order once it
// holds more, so that a folder of any size goes by without being held whole.

#include <cstddef>
#include <string>
#include <vector>

#include "shell/Paths.h"

namespace tessary {

class ListingOrder {
public:
    // About 4 MB of names at most is held for sorting.
    static constexpr std::size_t kSortedUpTo = 65536;

    explicit ListingOrder(NameFound found, std::size_t sortedUpTo = kSortedUpTo);
    // The next name as the listing reads it.
    void Add(std::string name);
    // The listing has ended: what is still held is handed on.
    void End();

private:
    NameFound found_;
    std::size_t sortedUpTo_;
    std::vector<std::string> held_;
    bool streaming_ = false;
};

}  // namespace tessary
