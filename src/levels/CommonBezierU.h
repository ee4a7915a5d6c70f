#pragma once
// Equal-arc-length sampling of one quadratic Bezier curve. The class holds one curve at a time
// (the last Init), as the rail tools expect; it is not meant to be used from two places at once.
#include "platform/engine/Math.h"

#include <array>
#include <optional>

// Arc length of a quadratic Bezier in x-y, by the closed form where it is trustworthy and by
// numeric integration where single precision breaks it (nearly straight or back-tracking pieces).
// Shared by the float and the integer samplers.
class QuadraticArcLength
{
public:
    // The coefficients of |B'(t)|^2 = A t^2 + B t + C.
    void Set(float A, float B, float C);
    float L(float t) const;
    float S(float t) const;
    // Parameter at arc length l, Newton's method from t; falls back to bisection when Newton
    // cannot go on (zero speed, non-finite step).
    float InvertL(float t, float l, int maxIterations) const;
    bool UsesClosedForm() const { return _closedForm; }

private:
    float closedL(float t) const;
    double numericL(double t) const;
    double integrate(double a, double b, int pieces) const;
    double speedAt(double t) const;
    float bisect(float l) const;

    float _A = 0, _B = 0, _C = 0;
    bool _closedForm = true;
    static constexpr int kTablePieces = 64;
    std::array<double, kTablePieces + 1> _table{};
};

class CommonBezierU
{
public:
    // Stores the curve and returns the number of steps for the wanted spacing.
    static int Init(platform::Vec3 P0, platform::Vec3 P1, platform::Vec3 P2, float speed);
    // x, y, z and the heading in degrees of the point nIndex steps along; none outside 0..steps.
    static std::optional<std::array<float, 4>> GetAnchorPointRB(float nIndex);

    static float TotalLength() { return s_totalLength; }
    static int Steps() { return s_step; }

    // Float to int, truncating toward zero; non-finite or out-of-range values give 0 or the clamp.
    static int FloorPositive(float v);

private:
    static float L(float t) { return s_arc.L(t); }
    static float S(float t) { return s_arc.S(t); }
    static float InvertL(float t, float l) { return s_arc.InvertL(t, l, 10000); }

    static inline platform::Vec3 s_P0, s_P1, s_P2;
    static inline QuadraticArcLength s_arc;
    static inline float s_totalLength = 0;
    static inline int s_step = 0;
};

// Number of equal steps a curve of the given length is cut into for the wanted spacing: the
// truncated quotient, plus one when the remainder exceeds half the spacing. 0 for a bad length or
// spacing.
int BezierStepCount(float totalLength, float speed);

// x, y and the heading in degrees at parameter t of the x-y curve P0 P1 P2; the heading points
// between the whole-number points of the two control legs at t. Shared by both samplers.
std::array<float, 3> BezierPointAndHeading(platform::Vec2 P0, platform::Vec2 P1, platform::Vec2 P2, float t);
