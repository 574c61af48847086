#pragma once

// The recording Word server seen from the tests: its registration, a fresh call log for
// every test, scripted failures and a running instance in the running object table.

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace tessary::test {

class WordServerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Every line the server logged, property gets included.
    std::vector<std::string> Log() const;
    // The log without its property gets, as the recording fake logs.
    std::vector<std::string> Calls() const;
    // The occurrence-th call of member (a member path, or "Word.Application" for the
    // creation) fails with description.
    void FailCall(const std::string& member, int occurrence, const std::string& description);

    // Every search answers that its text is not in the document.
    void FindNothing();
    // The first n searches of the run find their text, the others not.
    void FindTimes(int n);
    // No bookmark exists and no content control has the tag or title asked for.
    void NoPlaces();

    TempDir dir;
};

// An application object of the server registered as the running Word while it lives; its
// default property answers name.
class RunningWord {
public:
    explicit RunningWord(const std::string& name);
    ~RunningWord();
    RunningWord(const RunningWord&) = delete;
    RunningWord& operator=(const RunningWord&) = delete;

private:
    unsigned long cookie_ = 0;
    bool registered_ = false;
};

}  // namespace tessary::test
