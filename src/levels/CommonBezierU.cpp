/*
 * Places points at equal distances along a quadratic Bezier curve, which equal steps of the curve
 * parameter would not do. Init turns three control points into the coefficients of the squared
 * speed and hands them to QuadraticArcLength, then derives the number of steps from the length.
 * GetAnchorPointRB turns a step index into a distance, inverts the length function to find the
 * parameter, and evaluates the curve there. Init must run first, and a later Init replaces the
 * curve being read.
 */
#include "levels/CommonBezierU.h"

#include <climits>
#include <cmath>

namespace {

// Five-point Gauss-Legendre nodes and weights on [-1, 1].
constexpr double kGaussX[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                               0.9061798459386640};
constexpr double kGaussW[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                               0.2369268850561891};

// More steps than any rail on a board can need; keeps a wild control point from asking for an
// unbounded number of samples.
constexpr int kMaxSteps = 1 << 20;

bool isFinite(double v)
{
    return std::isfinite(v);
}

} // namespace

// Takes the squared speed A*t*t + B*t + C. The table holds the length from 0 up to each piece
// boundary and must be complete before the comparison below, which calls numericL.
void QuadraticArcLength::Set(float A, float B, float C)
{
    _A = A;
    _B = B;
    _C = C;
    const double step = 1.0 / kTablePieces;
    _table[0] = 0;
    for (int k = 0; k < kTablePieces; ++k)
        _table[k + 1] = _table[k] + integrate(k * step, (k + 1) * step, 1);

    // The closed form cancels badly in single precision when the piece is nearly straight or turns
    // back on itself; trust it only where it agrees with the integral.
    const double total = _table[kTablePieces];
    // The relative part scales with the curve, and the small constant keeps the tolerance above
    // zero for a curve of no length.
    const double tolerance = 1e-3 * total + 1e-6;
    _closedForm = true;
    for (float t : {0.25f, 0.5f, 1.0f}) {
        const float closed = closedL(t);
        // With evenly spaced control points on a line A is 0, the closed form divides zero by
        // zero, and the finite test sends the curve to the integral.
        if (!isFinite(closed) || std::fabs(closed - numericL(t)) > tolerance) {
            _closedForm = false;
            break;
        }
    }
}

// The antiderivative at t minus its value at 0, so the length starts at zero. It divides by a
// power of A and is meaningful only for A above zero; L uses it only after Set has accepted it.
float QuadraticArcLength::closedL(float t) const
{
    const float A = _A, B = _B, C = _C;
    const float sqrtA = std::sqrt(A);
    const float sqrtC = std::sqrt(C);
    const float q = std::sqrt(C + t * (B + A * t));
    const float temp1 = 2.0f * A * t * q + B * (q - sqrtC);
    const float log1 = static_cast<float>(std::log(static_cast<double>(B + 2.0f * sqrtA * sqrtC)));
    const float log2 = static_cast<float>(std::log(static_cast<double>(2.0f * A * t + B + 2.0f * sqrtA * q)));
    const float temp2 = (B * B - 4.0f * A * C) * (log1 - log2);
    const float denominator = static_cast<float>(8.0 * std::pow(static_cast<double>(A), 1.5));
    return (2.0f * sqrtA * temp1 + temp2) / denominator;
}

double QuadraticArcLength::speedAt(double t) const
{
    const double v = (static_cast<double>(_A) * t + _B) * t + _C;
    // A squared speed can round to slightly below zero near a turning point, where the root would
    // be NaN.
    return v > 0 ? std::sqrt(v) : 0.0;
}

// Applies the five nodes to each of the equal pieces and scales by half the piece width. With b
// below a the width is negative, and so is the result.
double QuadraticArcLength::integrate(double a, double b, int pieces) const
{
    double sum = 0;
    const double h = (b - a) / pieces;
    for (int p = 0; p < pieces; ++p) {
        const double mid = a + (p + 0.5) * h;
        for (int i = 0; i < 5; ++i)
            sum += kGaussW[i] * speedAt(mid + 0.5 * h * kGaussX[i]);
    }
    return sum * 0.5 * h;
}

double QuadraticArcLength::numericL(double t) const
{
    if (!isFinite(t))
        return 0;
    if (t >= 0 && t <= 1) {
        int k = static_cast<int>(t * kTablePieces);
        // At t = 1 the product equals the number of pieces, one past the last piece, so it is
        // moved back and that piece is integrated in full.
        if (k >= kTablePieces)
            k = kTablePieces - 1;
        return _table[k] + integrate(static_cast<double>(k) / kTablePieces, t, 1);
    }
    // Newton steps in InvertL may land slightly outside 0 to 1, where the table has no entries.
    return integrate(0, t, 16);
}

float QuadraticArcLength::L(float t) const
{
    return _closedForm ? closedL(t) : static_cast<float>(numericL(t));
}

float QuadraticArcLength::S(float t) const
{
    const float v = _C + t * (_B + _A * t);
    return v > 0 ? std::sqrt(v) : 0.0f;
}

// Relies on L never falling as t grows. Distances at or below zero, and NaN, give 0; those at or
// beyond the full length give 1.
float QuadraticArcLength::bisect(float l) const
{
    if (!(l > 0))
        return 0;
    if (l >= L(1))
        return 1;
    double lo = 0, hi = 1;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (L(static_cast<float>(mid)) < l)
            lo = mid;
        else
            hi = mid;
    }
    return static_cast<float>(0.5 * (lo + hi));
}

// Newton's method, with the speed S as the slope of L. At a constant speed of 200, t = 0.5 and l =
// 120, the length is 100 and the next t is 0.5 + 20/200 = 0.6. Bisection takes over whenever a
// step cannot be trusted.
float QuadraticArcLength::InvertL(float t, float l, int maxIterations) const
{
    if (!isFinite(t) || !isFinite(l))
        return bisect(isFinite(l) ? l : 0);
    float next = t;
    for (int i = 0; i < maxIterations; ++i) {
        const float lt = L(t);
        if (lt == l)
            return t;
        const float st = S(t);
        // Written as a negated comparison so that NaN is caught along with a speed too small to
        // divide by.
        if (!isFinite(lt) || !(st > 1e-12f))
            return bisect(l);
        next = t - (lt - l) / st;
        // A step that leaves the curve only happens where the speed nearly vanishes.
        if (!isFinite(next) || next < -0.01f || next > 1.01f)
            return bisect(l);
        if (std::fabs(static_cast<double>(t) - static_cast<double>(next)) < 0.0002)
            return next;
        t = next;
    }
    return next;
}

int BezierStepCount(float totalLength, float speed)
{
    if (!isFinite(totalLength) || !isFinite(speed) || !(totalLength > 0) || !(speed > 0))
        return 0;
    const float q = totalLength / speed;
    if (!isFinite(q) || q >= static_cast<float>(kMaxSteps))
        return kMaxSteps;
    int steps = static_cast<int>(q);
    if (std::fmod(totalLength, speed) > 0.5f * speed)
        ++steps;
    return steps;
}

// Drops the fraction toward zero, so 2.7 gives 2 and -1.5 gives -1. The limits come first because
// casting a float outside the int range is undefined.
int CommonBezierU::FloorPositive(float v)
{
    if (!isFinite(v))
        return 0;
    if (v >= static_cast<float>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<float>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}

int CommonBezierU::Init(platform::Vec3 P0, platform::Vec3 P1, platform::Vec3 P2, float speed)
{
    s_P0 = P0;
    s_P1 = P1;
    s_P2 = P2;
    const float ax = P2.x + (P0.x - 2.0f * P1.x);
    const float ay = P2.y + (P0.y - 2.0f * P1.y);
    const float bx = 2.0f * P1.x - 2.0f * P0.x;
    const float by = 2.0f * P1.y - 2.0f * P0.y;
    // The derivative is 2*a*t + b per axis, and these are the coefficients of its square summed
    // over x and y. Height does not count toward the length.
    s_arc.Set(4.0f * (ay * ay + ax * ax), 4.0f * (ay * by + ax * bx), by * by + bx * bx);
    s_totalLength = L(1.0f);
    s_step = BezierStepCount(s_totalLength, speed);
    return s_step;
}

std::optional<std::array<float, 4>> CommonBezierU::GetAnchorPointRB(float nIndex)
{
    // Accepts 0 through s_step, fractions included; the negated test also refuses NaN.
    if (!(nIndex >= 0) || nIndex > static_cast<float>(s_step))
        return std::nullopt;
    const float u = s_step > 0 ? nIndex / static_cast<float>(s_step) : 0.0f;
    // The share of the length serves as the first guess for the parameter, which is exact at
    // constant speed.
    const float t = InvertL(u, s_totalLength * u);
    const auto [x, y, heading] =
        BezierPointAndHeading({s_P0.x, s_P0.y}, {s_P1.x, s_P1.y}, {s_P2.x, s_P2.y}, t);
    const float z = (1 - t) * (1 - t) * s_P0.z + 2 * t * (1 - t) * s_P1.z + t * t * s_P2.z;
    return std::array<float, 4>{x, y, z, heading};
}

// The heading runs from the point at t on P0-P1 to the point at t on P1-P2, the tangent's
// direction, in degrees. For (0,0), (10,0), (10,10) at t = 0.5 these are (5,0) and (10,5), giving
// 45, while the curve point is (7.5, 2.5).
std::array<float, 3> BezierPointAndHeading(platform::Vec2 P0, platform::Vec2 P1, platform::Vec2 P2, float t)
{
    const float a = (1 - t) * (1 - t), b = 2 * t * (1 - t), c = t * t;
    const float x = a * P0.x + b * P1.x + c * P2.x;
    const float y = a * P0.y + b * P1.y + c * P2.y;
    // Both ends are cut to whole numbers before the angle is taken, so the heading moves in jumps,
    // and it is 0 when the two coincide.
    const int ex = CommonBezierU::FloorPositive(t * P2.x + (1 - t) * P1.x);
    const int ey = CommonBezierU::FloorPositive(t * P2.y + (1 - t) * P1.y);
    const int fx = CommonBezierU::FloorPositive(t * P1.x + (1 - t) * P0.x);
    const int fy = CommonBezierU::FloorPositive(t * P1.y + (1 - t) * P0.y);
    const float heading =
        static_cast<float>(std::atan2(static_cast<double>(ey) - fy, static_cast<double>(ex) - fx) * 180.0 /
                           3.14159265358979323846);
    return {x, y, heading};
}
