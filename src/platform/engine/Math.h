/*
 * Supplies the arithmetic that rendering code builds on, with short operations inline and longer
 * ones defined in Math.cpp. The types are plain values without ownership, and their defaults are
 * usable: zero vectors, opaque white, and identity for rotations and matrices. The equality
 * operators compare fields exactly, so computed results are better compared through the tolerance
 * helper. Public angles are in degrees.
 */
#pragma once
// Small value types shared by the whole engine: vectors, quaternions, colours, rectangles, 4x4 matrices.
#include <cmath>
#include <cstdint>

namespace platform {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2
{
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // No check for zero: a zero divisor gives infinities or NaN, unlike normalized.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrLength() const { return x * x + y * y; }
    // A vector of length 1e-6 or less becomes exactly zero, so a caller can test sqrLength() == 0
    // for "no direction", as LineRenderer does.
    Vec2 normalized() const { float l = length(); return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{}; }
    static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
    // t is not clamped; t = 1.5 runs half the distance past b.
    static constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Vec3
{
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed wherever a Vec3 is expected and lands on z = 0.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrLength() const { return x * x + y * y + z * z; }
    // Same cut-off as for Vec2; Quat::angleAxis relies on the zero result to spot a missing axis.
    Vec3 normalized() const { float l = length(); return l > 1e-6f ? *this / l : Vec3{}; }
    static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: x cross y gives z, and swapping the arguments flips the sign. Parallel
    // vectors give zero.
    static constexpr Vec3 cross(Vec3 a, Vec3 b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Multiplies component by component; it is neither a dot nor a cross product.
    static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    static constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
};

// Unit quaternion; Euler angles in degrees, applied Z, then X, then Y (as the scene editor shows them).
struct Quat
{
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    // Stores the values as given. Whoever passes a non-unit set has to call normalized before
    // using rotate or inverse.
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat identity() { return {}; }
    static Quat euler(Vec3 degrees);
    static Quat angleAxis(float degrees, Vec3 axis);
    Vec3 eulerAngles() const;
    Quat operator*(const Quat& o) const;
    Vec3 rotate(Vec3 v) const;
    // Negating the vector part inverts only a unit quaternion, and saves a division by the squared
    // length.
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
    static Quat slerp(Quat a, Quat b, float t);
    static float angle(Quat a, Quat b);
};

struct Color
{
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    // Used for tinting: white leaves a colour unchanged, and alpha is multiplied too. Results are
    // not clamped.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // Alpha is blended like the other channels, and t is not clamped.
    static constexpr Color lerp(Color a, Color b, float t)
    {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    // "#RRGGBB" or "#RRGGBBAA"; returns white for anything else.
    static Color fromHex(const char* hex);
};

struct Rect
{
    float x = 0, y = 0, w = 0, h = 0;
    // The minimum edges belong to the rectangle and the maximum edges do not, so a point on the
    // border of two neighbours is in just one. With x = 0 and w = 10, 0 is inside and 10 is
    // outside. A zero or negative size contains nothing.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    constexpr bool operator==(const Rect&) const = default;
};

// Column-major 4x4 matrix (m[col*4+row]); transforms column vectors.
struct Mat4
{
    // Starting as identity lets trs and ortho write only the entries that differ.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 identity() { return {}; }
    static Mat4 trs(Vec3 t, Quat r, Vec3 s);
    static Mat4 ortho(float left, float right, float bottom, float top, float nearZ, float farZ);
    static Mat4 perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
    Mat4 operator*(const Mat4& o) const;
    Vec3 transformPoint(Vec3 p) const;          // with perspective divide
    Vec3 transformVector(Vec3 v) const;         // ignores translation
    Mat4 inverse() const;
    // Takes row before column although storage runs by column: at(0, 3), the x translation, is
    // m[12]. Indices are not checked.
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
};

// NaN fails both comparisons and passes through unchanged.
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float lerpf(float a, float b, float t) { return a + (b - a) * t; }
// eps is an absolute difference and counts as equal itself. For large values the spacing between
// floats can exceed the default.
inline bool approx(float a, float b, float eps = 1e-4f) { return std::fabs(a - b) <= eps; }

} // namespace platform
