/*
 * Holds the longer rotation, colour and matrix routines. Angles come in and go out in degrees and
 * are radians only inside. The conversions between Euler angles, quaternions and matrices share
 * one convention of order and sign, so a change in one has to be carried through the others.
 * Several routines answer degenerate input with a neutral value, identity or white, instead of
 * reporting an error.
 */
#include "platform/engine/Math.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// Brings an angle into 0 up to but not including 360: -90 becomes 270 and 725 becomes 5.
float wrapDegrees(float deg)
{
    float d = std::fmod(deg, 360.0f);
    if (d < 0)
        d += 360.0f;
    // fmod of a tiny negative number can round up to exactly 360
    return d >= 360.0f ? 0.0f : d;
}

// Accepts both cases; -1 marks a character that is no hex digit, which fromHex tests for.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

Quat Quat::angleAxis(float degrees, Vec3 axis)
{
    Vec3 n = axis.normalized();
    // An axis too short to normalise comes back as zero and has no direction to turn about.
    if (n.sqrLength() == 0)
        return identity();
    // A quaternion stores half the angle, because rotating a vector applies it from both sides. 90
    // degrees about z gives (0, 0, 0.707, 0.707).
    float half = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(Vec3 degrees)
{
    // Z first, then X, then Y: q = qy * qx * qz.
    float hx = degrees.x * kDeg2Rad * 0.5f;
    float hy = degrees.y * kDeg2Rad * 0.5f;
    float hz = degrees.z * kDeg2Rad * 0.5f;
    Quat qx{std::sin(hx), 0, 0, std::cos(hx)};
    Quat qy{0, std::sin(hy), 0, std::cos(hy)};
    Quat qz{0, 0, std::sin(hz), std::cos(hz)};
    // The rightmost factor acts on a vector first, so swapping factors changes the rotation.
    return qy * qx * qz;
}

// Returns angles for the same rotation, not necessarily the ones given to euler. x is found within
// -90..90 before wrapping, so (100, 0, 0) comes back as (80, 180, 180).
Vec3 Quat::eulerAngles() const
{
    Quat q = normalized();
    // Rotation matrix entries needed for R = Ry * Rx * Rz.
    float m02 = 2 * (q.x * q.z + q.w * q.y);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    // atan2 keeps x precise near +-90 degrees, where asin loses most of its digits.
    float cx = std::sqrt(m02 * m02 + m22 * m22);
    // m12 is -sin x and cx is the size of cos x.
    float x = std::atan2(-m12, cx);
    float y, z;
    // As cos x nears zero, the four entries used here vanish with it and their ratios become
    // noise.
    if (cx > 1e-4f) {
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    } else {
        // Gimbal lock: put the whole turn about the vertical into y.
        float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
        float m20 = 2 * (q.x * q.z - q.w * q.y);
        y = std::atan2(-m20, m00);
        z = 0;
    }
    return {wrapDegrees(x * kRad2Deg), wrapDegrees(y * kRad2Deg), wrapDegrees(z * kRad2Deg)};
}

// Combines two rotations so that o is applied first and this one second.
Quat Quat::operator*(const Quat& o) const
{
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::rotate(Vec3 v) const
{
    // A shorter form of q * v * inverse(q) using two cross products. It holds for unit quaternions
    // only and does not normalise.
    Vec3 u{x, y, z};
    Vec3 t = Vec3::cross(u, v) * 2.0f;
    return v + t * w + Vec3::cross(u, t);
}

Quat Quat::normalized() const
{
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    // Too short to carry a direction; dividing would blow up rounding noise or give NaN.
    if (l < 1e-9f)
        return identity();
    return {x / l, y / l, z / l, w / l};
}

Quat Quat::slerp(Quat a, Quat b, float t)
{
    t = clamp01(t);
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation, so flipping b changes the path but not the end.
    if (d < 0) {
        // Take the short way round.
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(theta) approaches zero and the divisions below lose
    // precision. The straight blend is almost the same there, but leaves unit length and needs
    // normalising.
    if (d > 0.9995f) {
        Quat r{lerpf(a.x, b.x, t), lerpf(a.y, b.y, t), lerpf(a.z, b.z, t), lerpf(a.w, b.w, t)};
        return r.normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}

float Quat::angle(Quat a, Quat b)
{
    // The absolute value treats q and -q as equal, so the result lies in 0..180 degrees. Rounding
    // can push the dot product just above 1, where acos would return NaN; the factor 2 undoes the
    // half angle.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

Color Color::fromHex(const char* hex)
{
    if (hex == nullptr || hex[0] != '#')
        return white();
    std::size_t n = std::strlen(hex + 1);
    if (n != 6 && n != 8)
        return white();
    // Alpha stays 1 when only six digits are given. "#FF8000" becomes (1, 0.502, 0, 1).
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < n / 2; ++i) {
        int hi = hexDigit(hex[1 + i * 2]);
        int lo = hexDigit(hex[2 + i * 2]);
        // One bad digit discards the channels already read, so no half-parsed colour gets out.
        if (hi < 0 || lo < 0)
            return white();
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

// Each rotation column is multiplied by one scale factor, so a point is scaled first, then
// rotated, then moved. The bottom row keeps its identity values.
Mat4 Mat4::trs(Vec3 t, Quat r, Vec3 s)
{
    Quat q = r.normalized();
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Mat4 out;
    out.at(0, 0) = (1 - 2 * (yy + zz)) * s.x;
    out.at(1, 0) = 2 * (xy + wz) * s.x;
    out.at(2, 0) = 2 * (xz - wy) * s.x;
    out.at(0, 1) = 2 * (xy - wz) * s.y;
    out.at(1, 1) = (1 - 2 * (xx + zz)) * s.y;
    out.at(2, 1) = 2 * (yz + wx) * s.y;
    out.at(0, 2) = 2 * (xz + wy) * s.z;
    out.at(1, 2) = 2 * (yz - wx) * s.z;
    out.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
    out.at(0, 3) = t.x;
    out.at(1, 3) = t.y;
    out.at(2, 3) = t.z;
    return out;
}

// Maps the box to -1..1 on each axis, for a camera looking down -z: z = -nearZ lands on -1 and z =
// -farZ on 1. With left 0 and right 10, x = 5 maps to 0. Opposite sides must differ, since their
// differences are divisors.
Mat4 Mat4::ortho(float left, float right, float bottom, float top, float nearZ, float farZ)
{
    Mat4 out;
    out.at(0, 0) = 2 / (right - left);
    out.at(1, 1) = 2 / (top - bottom);
    out.at(2, 2) = -2 / (farZ - nearZ);
    out.at(0, 3) = -(right + left) / (right - left);
    out.at(1, 3) = -(top + bottom) / (top - bottom);
    out.at(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
    return out;
}

// f scales y so that the edge of the view lands on 1; a 90 degree angle gives f = 1.
Mat4 Mat4::perspective(float fovYDegrees, float aspect, float nearZ, float farZ)
{
    float f = 1.0f / std::tan(fovYDegrees * kDeg2Rad * 0.5f);
    Mat4 out;
    out.at(0, 0) = f / aspect;
    out.at(1, 1) = f;
    out.at(2, 2) = (farZ + nearZ) / (nearZ - farZ);
    out.at(2, 3) = 2 * farZ * nearZ / (nearZ - farZ);
    // These two entries make w equal to -z, the depth in front of the camera, which transformPoint
    // then divides by. The identity's 1 in the corner has to be cleared for that.
    out.at(3, 2) = -1;
    out.at(3, 3) = 0;
    return out;
}

// The product applies o first and then this matrix. The sum goes into a separate matrix, so the
// operands stay intact while they are read.
Mat4 Mat4::operator*(const Mat4& o) const
{
    Mat4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += at(r, k) * o.at(k, c);
            out.at(r, c) = sum;
        }
    return out;
}

Vec3 Mat4::transformPoint(Vec3 p) const
{
    float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
    float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
    float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
    float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    // Affine matrices give w = 1 and skip the division. A w near zero has no finite point, so the
    // undivided values are returned.
    if (w != 1.0f && std::fabs(w) > 1e-12f)
        return {x / w, y / w, z / w};
    return {x, y, z};
}

// For directions and offsets: rotation and scale still apply, so the length can change.
Vec3 Mat4::transformVector(Vec3 v) const
{
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

// General inverse: inv receives the transposed cofactors, which are then divided by the
// determinant. It makes no assumption about the bottom row, so projections work as well as
// transforms.
Mat4 Mat4::inverse() const
{
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Row 0 of the cofactor result times column 0 of the matrix is the determinant.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // The limit is absolute: a uniform scale of 0.001 has determinant 1e-9 and still inverts,
    // while 1e-7 gives 1e-21 and counts as singular.
    if (std::fabs(det) < 1e-20f)
        return identity(); // singular (e.g. a zero scale): nothing sensible to return
    Mat4 out;
    for (int i = 0; i < 16; ++i)
        out.m[i] = inv[i] / det;
    return out;
}

} // namespace platform
