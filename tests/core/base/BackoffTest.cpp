// The pause before the next try: doubling from the first to the last, and from
// the first again after a success.
#include <gtest/gtest.h>

#include <vector>

#include "base/Backoff.h"

namespace {

TEST(Backoff, DoublesUpToTheLastAndStartsAgainAfterReset) {
    Backoff pause;
    std::vector<int> pauses;
    for (int i = 0; i < 8; ++i) {
        pauses.push_back(pause.next());
    }
    EXPECT_EQ(pauses, (std::vector<int>{1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000}));
    pause.reset();
    EXPECT_EQ(pause.next(), FirstRetryMs);
    Backoff other(300, 1000);
    EXPECT_EQ((std::vector<int>{other.next(), other.next(), other.next(), other.next()}),
              (std::vector<int>{300, 600, 1000, 1000}));
}

} // namespace
