#pragma once

#include <stdexcept>
#include <string>

namespace tessary {

// Failure numbers that callers tell apart.
inline constexpr int kFailureGeneric = 5;
inline constexpr int kFailureFileNotFound = 53;
inline constexpr int kFailurePermissionDenied = 70;
inline constexpr int kFailurePathNotFound = 76;
inline constexpr int kFailureBufferTooSmall = 20476;
inline constexpr int kFailureAutomation = 440;

// What a failing step raises: a description a user can read and a number.
class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& description, int number = kFailureGeneric)
        : std::runtime_error(description), number_(number) {}

    int number() const { return number_; }
    std::string description() const { return what(); }

private:
    int number_;
};

}  // namespace tessary
