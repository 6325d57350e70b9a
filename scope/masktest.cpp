#include "scope/masktest.h"

#include <algorithm>
#include <deque>

namespace {
// The extreme of each window of 2 * reach + 1 samples around each sample, by
// better (std::less: the least): every sample enters and leaves the window
// once, so a wide time tolerance costs no more than a narrow one.
template <class Better>
std::vector<Sample> slidingExtremes(const std::vector<Sample>& samples, std::size_t reach, Better better)
{
    std::vector<Sample> extremes(samples.size());
    std::deque<std::size_t> candidates; // indices, their samples in order by better
    std::size_t next = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        for (; next < samples.size() && next <= i + reach; ++next) {
            while (!candidates.empty() && !better(samples[candidates.back()], samples[next]))
                candidates.pop_back();
            candidates.push_back(next);
        }
        while (candidates.front() + reach < i)
            candidates.pop_front();
        extremes[i] = samples[candidates.front()];
    }
    return extremes;
}
}

Mask Mask::around(const std::vector<Sample>& samples, std::int32_t firstPosition, int tolerance, int timeTolerance,
    const SampleSpan& span)
{
    tolerance = std::clamp(tolerance, 0, MaxTolerance);
    const std::size_t reach = std::size_t(std::clamp(timeTolerance, 0, MaxTimeTolerance));
    Mask mask;
    mask.firstPosition = firstPosition;
    mask.low = slidingExtremes(samples, reach, std::less<>());
    mask.high = slidingExtremes(samples, reach, std::greater<>());
    for (Sample& v : mask.low)
        v = Sample(std::max(double(v) - tolerance, span.low));
    for (Sample& v : mask.high)
        v = Sample(std::min(double(v) + tolerance, span.high()));
    return mask;
}

void testAgainst(const Mask& mask, const std::vector<Sample>& samples, std::int32_t firstPosition, MaskVerdict& verdict)
{
    verdict.failing.clear();
    // The positions both cover.
    const std::int64_t first = std::max<std::int64_t>(firstPosition, mask.firstPosition);
    const std::int64_t end = std::min<std::int64_t>(std::int64_t(firstPosition) + std::int64_t(samples.size()),
        std::int64_t(mask.firstPosition) + std::int64_t(mask.low.size()));
    verdict.tested = end > first ? std::size_t(end - first) : 0;
    for (std::int64_t p = first; p < end; ++p) {
        const Sample v = samples[std::size_t(p - firstPosition)];
        const std::size_t m = std::size_t(p - mask.firstPosition);
        if (v < mask.low[m] || v > mask.high[m])
            verdict.failing.push_back(std::int32_t(p));
    }
}
