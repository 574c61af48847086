/*
 * Checks ScrambleText and UnscrambleText. Each character's code has the code of the matching key
 * character added, wrapping past 255 to 1, and the key repeats past its end. Unscrambling restores
 * the text exactly, and Yield is called once per character, counted by CountingPump.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "doclist/SampleRecord.h"
#include "support/ScriptedPorts.h"

namespace tessary {
namespace {

using ::testing::ElementsAre;

// The code of each character of a scrambled text (each U+0001..U+00FF).
std::vector<int> CodesOf(const std::string& scrambled) {
    // Decodes one- and two-byte UTF-8 only, which covers U+0001..U+00FF. E.g. bytes C3 BF give
    // ((0xC3 & 0x1F) << 6) | (0xBF & 0x3F) = 192 + 63 = 255.
    std::vector<int> codes;
    for (size_t i = 0; i < scrambled.size(); ++i) {
        auto byte = static_cast<unsigned char>(scrambled[i]);
        if (byte < 0x80) {
            codes.push_back(byte);
        } else {
            codes.push_back(((byte & 0x1F) << 6) |
                            (static_cast<unsigned char>(scrambled[++i]) & 0x3F));
        }
    }
    return codes;
}

TEST(ScrambleTextTest, AddsTheKeyCodesWrappingPast255ToOne) {
    test::CountingPump pump;
    Yield yield = [&pump] { pump.Yield(); };
    // 'd' is 100: 155 + 100 = 255 stays, 156 + 100 = 256 gives 1, 200 + 100 = 300 gives 45.
    std::string text = "\x9B\x9C\xC8";
    EXPECT_THAT(CodesOf(ScrambleText(text, "ddd", yield)), ElementsAre(255, 1, 45));
    EXPECT_EQ(UnscrambleText(ScrambleText(text, "ddd", yield), "ddd", yield), text);
    // Three yields per call over three calls: the scramble for the first check, then a scramble
    // and an unscramble for the round trip.
    EXPECT_EQ(pump.count, 3 + 3 + 3);
}

TEST(ScrambleTextTest, ReusesTheKeyPastItsEndAndRoundTripsAnyText) {
    test::CountingPump pump;
    Yield yield = [&pump] { pump.Yield(); };
    // "dovetail" has 8 letters: the ninth character is combined with 'd' again.
    EXPECT_THAT(CodesOf(ScrambleText("AAAAAAAAA", kSnapshotKey, yield)),
                ElementsAre(65 + 'd', 65 + 'o', 65 + 'v', 65 + 'e', 65 + 't', 65 + 'a', 65 + 'i',
                            65 + 'l', 65 + 'd'));
    for (const std::string& text :
         {std::string(), std::string("/opt/t\xC3\xA9ssary/Samples/a.doc|b"),
          std::string("\x01\x7F\xFF|~")}) {
        std::string scrambled = ScrambleText(text, kSnapshotKey, yield);
        // One code per input byte: text is taken byte by byte, so the two bytes of é become two
        // scrambled characters.
        EXPECT_EQ(CodesOf(scrambled).size(), text.size());
        EXPECT_EQ(UnscrambleText(scrambled, kSnapshotKey, yield), text);
    }
}

}  // namespace
}  // namespace tessary
