#pragma once
// The pause before the next try of something that failed (a broker, an adapter):
// it doubles from the first to the last and starts again after a success.

#include <algorithm>

inline constexpr int FirstRetryMs = 1000;
inline constexpr int LastRetryMs = 30000;

class Backoff {
  public:
    constexpr Backoff(int firstMs = FirstRetryMs, int lastMs = LastRetryMs)
        : first(firstMs), last(lastMs) {}
    // The pause before the next try; each call doubles it, up to the last.
    constexpr int next() {
        current = current == 0 ? first : std::min(current * 2, last);
        return current;
    }
    constexpr void reset() { current = 0; }

  private:
    int first;
    int last;
    int current = 0;
};
