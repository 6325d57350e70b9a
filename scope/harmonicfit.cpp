/*
 * Measures a fundamental and its harmonics by least squares on the samples themselves. For one
 * trial frequency, solve builds the normal equations and solveInPlace factors and solves them.
 * fitHarmonics searches for the frequency whose fit explains the most, then solves once more there
 * for the amplitudes and residual.
 */
#include "scope/harmonicfit.h"

#include "base/pi.h"

#include <algorithm>
#include <cmath>

namespace {
struct Solution {
    std::vector<double> coefficients; // the constant, then cosine and sine of each harmonic
    double explained = 0; // the fit's share of the sum of squares
};

// Cholesky in place over the lower triangle of a; false where a is not
// positive definite (columns that cannot be told apart).
bool solveInPlace(std::vector<double>& a, std::vector<double>& b, std::size_t m)
{
    for (std::size_t j = 0; j < m; ++j) {
        double d = a[j * m + j];
        for (std::size_t k = 0; k < j; ++k)
            d -= a[j * m + k] * a[j * m + k];
        // The pivot is judged against its own diagonal entry, still unmodified here; the negated
        // test refuses NaN too.
        if (!(d > 1e-9 * (1 + std::fabs(a[j * m + j]))))
            return false;
        a[j * m + j] = std::sqrt(d);
        for (std::size_t i = j + 1; i < m; ++i) {
            double s = a[i * m + j];
            for (std::size_t k = 0; k < j; ++k)
                s -= a[i * m + k] * a[j * m + k];
            a[i * m + j] = s / a[j * m + j];
        }
    }
    // Forward substitution through the lower factor, then backward through its transpose, which is
    // read from the same triangle.
    for (std::size_t i = 0; i < m; ++i) {
        double s = b[i];
        for (std::size_t k = 0; k < i; ++k)
            s -= a[i * m + k] * b[k];
        b[i] = s / a[i * m + i];
    }
    for (std::size_t i = m; i-- > 0;) {
        double s = b[i];
        for (std::size_t k = i + 1; k < m; ++k)
            s -= a[k * m + i] * b[k];
        b[i] = s / a[i * m + i];
    }
    return true;
}

std::optional<Solution> solve(const Sample* x, std::size_t n, double frequency, std::size_t harmonics)
{
    const std::size_t m = 2 * harmonics + 1;
    std::vector<double> normal(m * m, 0.0), rhs(m, 0.0), row(m, 0.0);
    const double step = 2 * Pi * frequency;
    for (std::size_t i = 0; i < n; ++i) {
        const double c1 = std::cos(step * double(i)), s1 = std::sin(step * double(i));
        row[0] = 1;
        double c = c1, s = s1;
        for (std::size_t k = 0; k < harmonics; ++k) {
            row[1 + 2 * k] = c;
            row[2 + 2 * k] = s;
            // The angle-addition formulas step from one harmonic to the next, so cos and sin are
            // called once a sample.
            const double next = c * c1 - s * s1;
            s = c * s1 + s * c1;
            c = next;
        }
        const double y = x[i];
        for (std::size_t a = 0; a < m; ++a) {
            rhs[a] += row[a] * y;
            // The lower triangle is enough, as solveInPlace reads nothing above the diagonal.
            for (std::size_t b = 0; b <= a; ++b)
                normal[a * m + b] += row[a] * row[b];
        }
    }
    std::vector<double> solution = rhs;
    if (!solveInPlace(normal, solution, m))
        return std::nullopt;
    // For a least-squares solution this product equals the fitted curve's sum of squares, constant
    // included, without a second pass over the samples. It needs rhs intact, hence the copy above.
    double explained = 0;
    for (std::size_t a = 0; a < m; ++a)
        explained += solution[a] * rhs[a];
    return Solution {std::move(solution), explained};
}
}

std::optional<HarmonicFit> fitHarmonics(const std::vector<Sample>& samples, double guess, double spread, int highest)
{
    const std::size_t n = std::min(samples.size(), MaxFitted);
    // Of 5000 samples, the 2048 from index 1476 on are fitted.
    const Sample* x = samples.data() + (samples.size() - n) / 2;
    // A guess above the spread keeps the whole search range above zero frequency.
    if (!(guess > spread) || double(n) * guess < MinPeriods || highest < 1)
        return std::nullopt;
    // Harmonics below half the rate, clear of it: there a sine's samples vanish.
    const auto below = std::size_t(std::max(1.0, std::floor((0.5 - 1.0 / double(n)) / guess)));
    // With a guess of 0.1 and 1000 samples, four harmonics fit below half the rate, so asking for
    // ten still fits four.
    const std::size_t harmonics = std::min(2 * std::size_t(highest), below);
    // The explained share is one hump about the true fundamental within a bin.
    const auto explained = [&](double f) {
        const std::optional<Solution> s = solve(x, n, f, harmonics);
        return s ? s->explained : 0.0;
    };
    // This ratio lets one inner point serve again after each narrowing, so a step costs one solve
    // rather than two.
    constexpr double Golden = 0.6180339887498949;
    double low = guess - spread, high = guess + spread;
    double a = high - Golden * (high - low), b = low + Golden * (high - low);
    double fa = explained(a), fb = explained(b);
    for (int i = 0; i < 32 && high - low > 1e-12; ++i) {
        // With a single hump, a lower value at a means the top cannot lie below a.
        if (fa < fb) {
            low = a;
            a = b;
            fa = fb;
            b = low + Golden * (high - low);
            fb = explained(b);
        } else {
            high = b;
            b = a;
            fb = fa;
            a = high - Golden * (high - low);
            fa = explained(a);
        }
    }
    const double frequency = (low + high) / 2;
    const std::optional<Solution> best = solve(x, n, frequency, harmonics);
    if (!best)
        return std::nullopt;
    HarmonicFit fit;
    fit.frequency = frequency;
    fit.fitted = n;
    // The extra harmonics fitted above highest are not reported, though their share is still
    // missing from the residual.
    for (std::size_t k = 0; k < std::min(harmonics, std::size_t(highest)); ++k)
        fit.amplitudes.push_back(std::hypot(best->coefficients[1 + 2 * k], best->coefficients[2 + 2 * k]));
    double sum = 0, squares = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sum += x[i];
        squares += double(x[i]) * x[i];
    }
    const double mean = sum / double(n);
    fit.acRms = std::sqrt(std::max(0.0, squares / double(n) - mean * mean));
    // The raw squares are used, not those less the mean, because the explained share includes the
    // constant. Rounding may take the difference below zero.
    fit.residualRms = std::sqrt(std::max(0.0, (squares - best->explained) / double(n)));
    return fit;
}
