/*
 * Draws triangles, rectangles and parallelograms into 32-bit ARGB pixels on the CPU, blending each
 * source pixel onto the target. drawList walks a list of corners, stretches six at a time as a
 * rectangle where findRectangle accepts them, and otherwise draws a single triangle; quad takes
 * four corners in the order findQuad returns them. A shape is first cut to the layer, then its
 * texels are tinted and handed to put or one of its lane versions. The scalar, SSE2 and AVX2 loops
 * share the same rounding, so a change to the arithmetic of one has to be made in the others, or
 * pixels will differ within a row. Coverage is settled on corners truncated to whole pixels, which
 * is what lets shapes drawn along different paths meet.
 */
#include "platform/engine/SoftRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform {

void rgbaRowToWords(const std::uint8_t* rgba, std::uint32_t* out, int count)
{
    // memcpy lets the bytes sit at any alignment, and the offset is widened before the
    // multiplication so that a long row does not overflow int. A count of zero or less writes
    // nothing.
    for (int i = 0; i < count; ++i) {
        std::uint32_t w = 0;
        std::memcpy(&w, rgba + static_cast<std::ptrdiff_t>(i) * 4, 4); // 0xAABBGGRR on little-endian
        out[i] = swapRedBlue(w);
    }
}

namespace {

// SDL keeps triangle corners in fixed point with one fractional bit: whole pixels, centres at .5.
constexpr int kFpBits = 1;

// Rounds towards minus infinity, where plain division rounds towards zero: floorDiv(-3, 2) is -((3
// + 1) / 2) = -2. Edges and texel steps are often negative, and rounding them towards zero would
// move spans by a pixel.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) // b > 0
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Rounding up is rounding down with the sign turned twice: ceilDiv(3, 2) = -floorDiv(-3, 2) = 2.
std::int64_t ceilDiv(std::int64_t a, std::int64_t b) // b > 0
{
    return -floorDiv(-a, b);
}

// Holds a corner in fixed point (kFpBits) or a texel position in whole texels, depending on the
// caller. It is 64 bits wide because cross multiplies differences of corners that may be tens of
// millions.
struct Point
{
    std::int64_t x, y;
};

// Twice the signed area of the triangle a, b, (cx, cy). With y down it is positive when the three
// go clockwise: (0,0), (1,0), (0,1) gives 1. It is zero when the point lies on the line through a
// and b.
std::int64_t cross(const Point& a, const Point& b, std::int64_t cx, std::int64_t cy)
{
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// Tells whether the edge from a to b is a top or a left one. A pixel centre exactly on an edge
// belongs to the triangle only then, so two triangles sharing that edge fill the pixel once:
// neither a gap nor a double blend.
bool isTopLeft(const Point& a, const Point& b, bool clockwise)
{
    // Going clockwise with y down, a top edge runs to the right and a left edge runs upwards; the
    // other winding turns both round.
    if (clockwise)
        return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// The inside of one edge along a row: w(x) = row + x * step, inside where w + bias >= 0.
bool narrow(std::int64_t row, std::int64_t step, std::int64_t bias, std::int64_t& lo, std::int64_t& hi)
{
    // Solves e0 + x * step >= 0 for whole x. With e0 = -5 and step = 2 the first x inside is
    // ceil(5 / 2) = 3, where the value is 1, while at 2 it is still -1. A step of 0 means the edge
    // is parallel to the row, so the whole row is on one side of it.
    std::int64_t e0 = row + bias; // at x = 0 of the span's origin
    if (step > 0)
        lo = std::max(lo, ceilDiv(-e0, step));
    else if (step < 0)
        hi = std::min(hi, floorDiv(e0, -step));
    else if (e0 < 0)
        return false;
    // lo and hi have been changed even when the answer is false, so a caller must not use them
    // then.
    return lo <= hi;
}

// floor(n / d) kept exactly while n moves by a constant step (d > 0, n >= 0 inside the triangle).
struct Stepper
{
    // q is the current quotient and r its remainder, kept in 0..d-1; dq and dr are the step
    // divided the same way.
    std::int64_t q = 0, r = 0, dq = 0, dr = 0, d = 1;
    // With n = 7, step = 3 and den = 4 this sets q = 1, r = 3, dq = 0, dr = 3. The step is divided
    // by floorDiv too, so dr is never negative, even when the texture runs backwards, and next has
    // a carry in one direction only.
    void start(std::int64_t n, std::int64_t step, std::int64_t den)
    {
        d = den;
        q = floorDiv(n, d);
        r = n - q * d;
        dq = floorDiv(step, d);
        dr = step - dq * d;
    }
    // r and dr are both below d, so their sum is below 2 * d and one subtraction is enough. From q
    // = 1, r = 3 with dr = 3 and d = 4 it goes to q = 2, r = 2, which is 10 / 4.
    void next()
    {
        q += dq;
        r += dr;
        if (r >= d) {
            r -= d;
            ++q;
        }
    }
};

inline std::uint32_t channel(std::uint32_t c, int shift)
{
    return (c >> shift) & 0xFF;
}

// texel * color per channel, truncated as SDL's blitters do.
inline std::uint32_t tint(std::uint32_t t, std::uint32_t c)
{
    // White changes nothing, as x * 255 / 255 is x, so this shortcut gives the same result as the
    // full sum.
    if (c == 0xFFFFFFFFu)
        return t;
    if ((c & 0xFFFFFFu) == 0xFFFFFFu) // a fade: alpha only
        return (t & 0xFFFFFFu) | (channel(t, 24) * channel(c, 24) / 255) << 24;
    // The division truncates: 200 tinted by 128 is 25600 / 255 = 100.39, giving 100. tint16 has to
    // give the same number.
    const std::uint32_t a = channel(t, 24) * channel(c, 24) / 255;
    const std::uint32_t r = channel(t, 16) * channel(c, 16) / 255;
    const std::uint32_t g = channel(t, 8) * channel(c, 8) / 255;
    const std::uint32_t b = channel(t, 0) * channel(c, 0) / 255;
    return a << 24 | r << 16 | g << 8 | b;
}

// x / 255 rounded, for two 16-bit lanes at once (each at most 255 * 255).
inline std::uint32_t div255x2(std::uint32_t lanes)
{
    // Adding 128 and then the lane's own high byte divides by 255 without a division: 25600
    // becomes 25728, plus 100 is 25828, and the shift by 8 gives 100. The largest lane, 65025,
    // reaches 65407, so nothing carries into the lane above.
    lanes += 0x00800080u;
    return ((lanes + ((lanes >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// Lanes of at most 510 cut to 255.
inline std::uint32_t saturate2(std::uint32_t lanes)
{
    // Bit 8 of a lane is set exactly when it holds 256 to 510, and multiplying that bit by 0xFF
    // fills the low byte. 300 (0x12C) becomes 255, while 200 stays as it is.
    return (lanes | ((lanes >> 8) & 0x00010001u) * 0xFFu) & 0x00FF00FFu;
}

// Mixes s over d by the alpha of s. The target's alpha grows to a + dstA * (1 - a), but its colour
// is not divided by that alpha; blendOver is the one that does so for partly clear targets.
inline std::uint32_t blendOnto(std::uint32_t d, std::uint32_t s)
{
    const std::uint32_t a = s >> 24;
    // Both shortcuts give what the sums below would give; they only save the work.
    if (a == 255)
        return s;
    if (a == 0)
        return d;
    const std::uint32_t ia = 255 - a;
    // Red and blue share one multiplication. The weights a and ia add up to 255, so a lane cannot
    // exceed 255 * 255 and spill into its neighbour. Red 200 at alpha 128 over 100 is 25600 +
    // 12700 = 38300, which comes out as 150.
    const std::uint32_t rb = div255x2((s & 0xFF00FFu) * a + (d & 0xFF00FFu) * ia);
    // Alpha rides with green: a * 255 + dstA * (1 - a).
    const std::uint32_t ag = div255x2((((s >> 8) & 0xFFu) | 0xFF0000u) * a + ((d >> 8) & 0xFF00FFu) * ia);
    return rb | ag << 8;
}

// Adds s, scaled by its alpha, to the colour of d and leaves the target's alpha as it was, where
// blendAdd sets it to 255.
inline std::uint32_t plusOnto(std::uint32_t d, std::uint32_t s)
{
    const std::uint32_t a = s >> 24;
    if (a == 0)
        return d;
    std::uint32_t rb = s & 0xFF00FFu, g = (s >> 8) & 0xFFu;
    if (a != 255) {
        // Scaling comes before adding, so that only the source is weakened by its alpha: 200 at
        // alpha 128 adds 100.
        rb = div255x2(rb * a);
        g = div255x2(g * a);
    }
    // Two channels of at most 255 add up to at most 510, the limit saturate2 relies on. 100 onto
    // 180 gives 280, cut to 255.
    rb = saturate2(rb + (d & 0xFF00FFu));
    g = saturate2(g + ((d >> 8) & 0xFFu));
    return (d & 0xFF000000u) | rb | g << 8;
}

// Each channel becomes d * (s + 1 - alpha), and the target's alpha is kept. An opaque 128 over 100
// gives 12800 / 255 = 50.
inline std::uint32_t multiplyOnto(std::uint32_t d, std::uint32_t s)
{
    const std::uint32_t keep = 255 - (s >> 24);
    auto mul = [&](int shift) {
        std::uint32_t dc = channel(d, shift);
        // The cut to 255 is needed because s is not scaled by its alpha: a clear white texel has
        // keep = 255 and would double the target. A clear texel is therefore neutral only when its
        // colour is black, which is why the row loops do not skip clear texels in this mode.
        return std::min<std::uint32_t>(255, (channel(s, shift) * dc + dc * keep) / 255) << shift;
    };
    return (d & 0xFF000000u) | mul(16) | mul(8) | mul(0);
}

// Blends one pixel with the mode fixed at compile time, so loops over a row carry no switch. The
// scalar tails use it, as do the lane versions for the modes they do not compute themselves.
template <RasterBlend Mode> inline void put(std::uint32_t& d, std::uint32_t s)
{
    if constexpr (Mode == RasterBlend::Over) {
        // An opaque source, or a target that is still clear, takes the source whole, as blendOver
        // itself would; testing here saves the call.
        const std::uint32_t sa = s >> 24;
        if (sa == 255 || (sa != 0 && d >> 24 == 0))
            d = s;
        else if (sa != 0)
            SoftRaster::blendOver(d, s);
    } else if constexpr (Mode == RasterBlend::Add) {
        SoftRaster::blendAdd(d, s);
    } else if constexpr (Mode == RasterBlend::Blend) {
        d = blendOnto(d, s);
    } else if constexpr (Mode == RasterBlend::Plus) {
        d = plusOnto(d, s);
    } else if constexpr (Mode == RasterBlend::Multiply) {
        d = multiplyOnto(d, s);
    } else {
        // Replace writes clear pixels as well, so loops must not skip them in this mode.
        d = s;
    }
}

#if defined(__SSE2__)
// One pixel in 16-bit lanes (B, G, R, A in lanes 0..3).
inline __m128i widen(std::uint32_t p)
{
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p)), _mm_setzero_si128());
}

// The pack cuts lanes above 255 down to 255, and the Plus mode uses this as its saturation. Lanes
// count as signed here, so they must stay below 32768.
inline std::uint32_t narrow16(__m128i p16)
{
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(p16, _mm_setzero_si128())));
}

// p * color / 255 per channel, truncated (exact for products up to 255 * 255).
inline __m128i tint16(__m128i p16, __m128i color16)
{
    // The product plus 1 plus its own high byte, shifted by 8, is the truncated division: 25600 +
    // 1 + 100 = 25701 gives 100, as tint does. The largest product, 65025, gives 65280, which
    // still fits the 16-bit lane.
    const __m128i m = _mm_mullo_epi16(p16, color16);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(m, _mm_set1_epi16(1)), _mm_srli_epi16(m, 8)), 8);
}

// put<Mode> for a source pixel in lanes; blend and add stay in lanes.
template <RasterBlend Mode> inline void put16(std::uint32_t& d, __m128i s16)
{
    if constexpr (Mode == RasterBlend::Blend || Mode == RasterBlend::Plus) {
        // Lane 3 holds the alpha. Only the low four lanes of s16 count here; whatever the upper
        // ones hold is dropped by narrow16.
        const int a = _mm_extract_epi16(s16, 3);
        if (a == 0)
            return;
        // Only Blend can copy an opaque pixel; Plus still has to add it to the target.
        if (Mode == RasterBlend::Blend && a == 255) {
            d = narrow16(s16);
            return;
        }
        const __m128i zero = _mm_setzero_si128();
        // Copies the alpha into all four low lanes, so that one multiplication weights every
        // channel.
        const __m128i alpha = _mm_shufflelo_epi16(s16, 0xFF);
        const __m128i d16 = widen(d);
        if constexpr (Mode == RasterBlend::Blend) {
            // The alpha lane taken as 255 gives a + dstA * (1 - a) from the same sum.
            const __m128i sa = _mm_insert_epi16(s16, 255, 3);
            // The products are unsigned 16-bit values. As the two weights add up to 255, the sum
            // stays at or below 65025 and leaves room for the 128 added next, with the rounding of
            // div255x2.
            __m128i sum = _mm_add_epi16(_mm_mullo_epi16(sa, alpha),
                                        _mm_mullo_epi16(d16, _mm_sub_epi16(_mm_set1_epi16(255), alpha)));
            sum = _mm_add_epi16(sum, _mm_set1_epi16(128));
            d = narrow16(_mm_srli_epi16(_mm_add_epi16(sum, _mm_srli_epi16(sum, 8)), 8));
        } else {
            // The source's alpha lane is set to 0, so nothing is added to the target's alpha and
            // it passes through unchanged.
            __m128i m =
                _mm_add_epi16(_mm_mullo_epi16(_mm_insert_epi16(s16, 0, 3), alpha), _mm_set1_epi16(128));
            m = _mm_srli_epi16(_mm_add_epi16(m, _mm_srli_epi16(m, 8)), 8);
            d = narrow16(_mm_adds_epu16(_mm_unpacklo_epi64(d16, zero), m)); // saturated by the pack
        }
    } else {
        // The other modes go back to a packed pixel and take the scalar path.
        put<Mode>(d, narrow16(s16));
    }
}

// Two pixels in lanes (0..3 and 4..7) onto two target pixels; clear ones leave theirs as they are.
template <RasterBlend Mode> inline void put16x2(std::uint32_t* d, __m128i s16)
{
    // There is no test for clear pixels here: a source alpha of 0 yields d * 255 / 255 in Blend
    // and d + 0 in Plus, so the target pixel is written back with its own value.
    if constexpr (Mode == RasterBlend::Blend || Mode == RasterBlend::Plus) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i d16 = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(d)), zero);
        // Spreads each pixel's alpha over its own four lanes: the low shuffle serves the first
        // pixel, the high one the second.
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
        const __m128i half = _mm_set1_epi16(128);
        __m128i out;
        if constexpr (Mode == RasterBlend::Blend) {
            // An alpha lane is at most 255, so OR with 255 sets it to exactly 255, and the colour
            // lanes are not touched.
            const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
            __m128i sum = _mm_add_epi16(_mm_mullo_epi16(_mm_or_si128(s16, alphaLanes), alpha),
                                        _mm_mullo_epi16(d16, _mm_sub_epi16(_mm_set1_epi16(255), alpha)));
            sum = _mm_add_epi16(sum, half);
            out = _mm_srli_epi16(_mm_add_epi16(sum, _mm_srli_epi16(sum, 8)), 8);
        } else {
            // The mask clears both alpha lanes, so the target's alpha gets nothing added.
            const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
            __m128i m = _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(s16, colourLanes), alpha), half);
            m = _mm_srli_epi16(_mm_add_epi16(m, _mm_srli_epi16(m, 8)), 8);
            out = _mm_adds_epu16(d16, m);
        }
        // Writes exactly eight bytes, two pixels, so a pair at the end of a row does not touch
        // what follows it.
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(out, zero));
    } else {
        put16<Mode>(d[0], s16);
        // The shift by eight bytes brings the second pixel down to lanes 0..3, where put16 looks
        // for it.
        put16<Mode>(d[1], _mm_srli_si128(s16, 8));
    }
}

// Two texels in lanes.
inline __m128i widen2(std::uint32_t a, std::uint32_t b)
{
    // a ends up in lanes 0..3 and b in lanes 4..7, the order that put16x2 and bilinear16 expect.
    return _mm_unpacklo_epi8(
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(a)), _mm_cvtsi32_si128(static_cast<int>(b))),
        _mm_setzero_si128());
}

// SDL_SoftStretchLinear's sums for one pixel from its four taps, in lanes 0..3.
inline __m128i bilinear16(std::uint32_t p00, std::uint32_t p01, std::uint32_t p10, std::uint32_t p11,
                          __m128i keepY, __m128i fracY, std::uint32_t fracX)
{
    // Mixes top and bottom for the left and the right column at once. keepY and fracY add up to
    // 128, so a lane is at most 255 * 128 = 32640. Texels 100 above 200 with fracY = 32 give (9600
    // + 6400) >> 7 = 125.
    const __m128i v = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(widen2(p00, p01), keepY), _mm_mullo_epi16(widen2(p10, p11), fracY)), 7);
    const short fx = static_cast<short>(fracX), kx = static_cast<short>(128 - fracX);
    // The left column, in the low lanes, is weighted by 128 - fracX and the right one by fracX;
    // adding the high half onto the low half then completes the pixel. Lanes 4..7 of the result
    // are leftovers, so callers use only the low half.
    const __m128i w = _mm_mullo_epi16(v, _mm_set_epi16(fx, fx, fx, fx, kx, kx, kx, kx));
    return _mm_srli_epi16(_mm_add_epi16(w, _mm_srli_si128(w, 8)), 7);
}
#endif

#if defined(__GNUC__) && defined(__x86_64__)
// Tells blendRow that blendRowWide exists. The target attribute allows AVX2 instructions in that
// one function, while the rest of the file keeps its own instruction set; it must therefore be
// called only after the processor has been asked.
#define MARBLE_SOFT_AVX2 1
// blendRow's loop eight pixels at a time where the processor has AVX2 (chosen when running); returns
// how many pixels it did.
__attribute__((target("avx2"))) int blendRowWide(std::uint32_t* d, const std::uint32_t* s, int n)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaWords = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i alphaLanes = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    const __m256i full = _mm256_set1_epi16(255), half = _mm256_set1_epi16(128);
    int i = 0;
    // Takes whole groups of eight only; whatever remains is left to the caller, who goes on from
    // the returned count.
    for (; i + 8 <= n; i += 8) {
        const __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        const __m256i alpha = _mm256_and_si256(src, alphaWords);
        // All 32 mask bits set means that all eight alphas are 0: the group is skipped without
        // reading the target.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1)
            continue;
        // Eight opaque pixels are copied, again without reading the target.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaWords)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), src);
            continue;
        }
        const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        __m256i out[2];
        // Unpacking works inside each 128-bit half, so the first round holds pixels 0, 1, 4, 5 and
        // the second 2, 3, 6, 7. The pack at the end works by halves too and restores the order,
        // so no permutation is needed.
        for (int k = 0; k < 2; ++k) {
            const __m256i s16 = k == 0 ? _mm256_unpacklo_epi8(src, zero) : _mm256_unpackhi_epi8(src, zero);
            const __m256i d16 = k == 0 ? _mm256_unpacklo_epi8(dst, zero) : _mm256_unpackhi_epi8(dst, zero);
            const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, 0xFF), 0xFF);
            __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_or_si256(s16, alphaLanes), a),
                                           _mm256_mullo_epi16(d16, _mm256_sub_epi16(full, a)));
            sum = _mm256_add_epi16(sum, half);
            out[k] = _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_srli_epi16(sum, 8)), 8);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_packus_epi16(out[0], out[1]));
    }
    // A multiple of eight, or 0 for a shorter row.
    return i;
}
#endif

// A row of untinted pixels blended onto the target: runs of clear pixels skipped, opaque ones copied.
void blendRow(std::uint32_t* d, const std::uint32_t* s, int n)
{
    // The loops below share i: each takes up where the one before stopped, from the widest to the
    // single pixel.
    int i = 0;
#if defined(MARBLE_SOFT_AVX2)
    // The processor is asked once, on the first call, and the answer kept.
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide)
        i = blendRowWide(d, s, n);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaWords = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
    // Runs over whatever the wide loop left, or over the whole row where there is no AVX2.
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i alpha = _mm_and_si128(src, alphaWords);
        // One mask bit per byte: 0xFFFF means all four alphas matched.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF)
            continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaWords)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), src);
            continue;
        }
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        // Two pixels per register in 16-bit lanes; the source's alpha lane taken as 255 gives the
        // target's alpha a + dstA * (1 - a) from the same sum.
        auto mix = [&](__m128i s16, __m128i d16) {
            const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
            __m128i sum = _mm_add_epi16(_mm_mullo_epi16(_mm_or_si128(s16, alphaLanes), a),
                                        _mm_mullo_epi16(d16, _mm_sub_epi16(full, a)));
            sum = _mm_add_epi16(sum, half);
            return _mm_srli_epi16(_mm_add_epi16(sum, _mm_srli_epi16(sum, 8)), 8);
        };
        const __m128i lo = mix(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
        const __m128i hi = mix(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    // With SSE2 at most three pixels are left here; without it this loop does the whole row. It
    // must round as the lanes do, or the end of a row would look different.
    for (; i < n; ++i)
        d[i] = blendOnto(d[i], s[i]);
}

// A row of one colour (a plain fill) onto the target.
template <RasterBlend Mode> void fillRow(std::uint32_t* d, std::uint32_t s, int n)
{
    if constexpr (Mode == RasterBlend::Blend) {
        // An opaque fill needs no reading of the target, and a clear one changes nothing in this
        // mode.
        if (s >> 24 == 255) {
            std::fill(d, d + n, s);
            return;
        }
        if (s >> 24 == 0)
            return;
        // A short run of the colour lets the fill go through blendRow and its wide loops. A row of
        // 150 pixels is done as 64, 64 and 22.
        std::uint32_t run[64];
        std::fill(run, run + 64, s);
        for (int i = 0; i < n; i += 64)
            blendRow(d + i, run, std::min(64, n - i));
    } else {
        for (int i = 0; i < n; ++i)
            put<Mode>(d[i], s);
    }
}

// A row of texels tinted by color onto the target, two at a time in lanes.
template <RasterBlend Mode> void tintRow(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t color)
{
    int i = 0;
#if defined(__SSE2__)
    // A clear texel stays clear when tinted and can be skipped, except in Replace, which has to
    // write it, and in Multiply, where its colour still counts.
    constexpr bool skipClear = Mode != RasterBlend::Replace && Mode != RasterBlend::Multiply;
    // The colour is laid out twice, once for each of the two pixels in a register.
    const __m128i color16 = _mm_unpacklo_epi64(widen(color), widen(color));
    for (; i + 1 < n; i += 2) {
        const std::uint32_t a = s[i], b = s[i + 1];
        // OR of the two words has a zero top byte only if both alphas are 0. With one clear texel
        // in a pair, put16x2 leaves that one's target alone.
        if (skipClear && ((a | b) >> 24) == 0)
            continue;
        put16x2<Mode>(d + i, tint16(widen2(a, b), color16));
    }
#endif
    // Takes the odd last texel, or the whole row without SSE2.
    for (; i < n; ++i)
        put<Mode>(d[i], tint(s[i], color));
}

} // namespace

// Chooses the mode anew for each pixel, which shadeBlended needs because its colour changes along
// the row. The other row loops choose the mode once and call put.
void SoftRaster::blend(std::uint32_t& d, std::uint32_t s, RasterBlend mode)
{
    switch (mode) {
    case RasterBlend::Over:
        put<RasterBlend::Over>(d, s);
        break;
    case RasterBlend::Add:
        put<RasterBlend::Add>(d, s);
        break;
    case RasterBlend::Blend:
        put<RasterBlend::Blend>(d, s);
        break;
    case RasterBlend::Plus:
        put<RasterBlend::Plus>(d, s);
        break;
    case RasterBlend::Multiply:
        put<RasterBlend::Multiply>(d, s);
        break;
    case RasterBlend::Replace:
        d = s;
        break;
    }
}

std::uint32_t SoftRaster::modulate(std::uint32_t t, std::uint32_t c)
{
    return tint(t, c);
}

// Blends onto a target that may itself be partly clear, and divides the colour by the resulting
// alpha, so that the target remains straight alpha.
void SoftRaster::blendOver(std::uint32_t& d, std::uint32_t s)
{
    std::uint32_t sa = s >> 24;
    if (sa == 0)
        return;
    std::uint32_t da = d >> 24;
    // A clear target has no colour worth mixing in, so the source is taken whole, alpha included.
    if (sa == 255 || da == 0) {
        d = s;
        return;
    }
    // Straight alpha over straight alpha: the layer keeps what "over" onto the target would give.
    std::uint32_t keep = da * (255 - sa) / 255;
    // sa is at least 1 here, so oa is not 0 and the division below is valid.
    std::uint32_t oa = sa + keep;
    // Weights each colour by the share of alpha it brings, with oa / 2 added to round. 200 at
    // alpha 128 over 100 at alpha 128: keep = 63, oa = 191, and (25600 + 6300 + 95) / 191 = 167.
    auto mix = [&](int shift) { return (channel(s, shift) * sa + channel(d, shift) * keep + oa / 2) / oa; };
    d = oa << 24 | mix(16) << 16 | mix(8) << 8 | mix(0);
}

// Adds the source, scaled by its alpha and truncated, and makes the target opaque; a clear source
// leaves even the target's alpha alone.
void SoftRaster::blendAdd(std::uint32_t& d, std::uint32_t s)
{
    std::uint32_t sa = s >> 24;
    if (sa == 0)
        return;
    auto add = [&](int shift) {
        return std::min<std::uint32_t>(255, channel(d, shift) + channel(s, shift) * sa / 255);
    };
    d = 0xFF000000u | add(16) << 16 | add(8) << 8 | add(0);
}

namespace {

inline std::uint32_t modulateFast(std::uint32_t t, std::uint32_t c)
{
    return tint(t, c);
}

// One row of a triangle with one colour: the common case, kept free of branches it does not need.
template <bool Textured, bool Clamp, RasterBlend Mode>
void shadeSpan(std::uint32_t* out, std::int64_t count, const RasterTexture& tex, Stepper sx, Stepper sy,
               std::uint32_t color)
{
    // The steppers come by value and already stand at the first pixel of the span, so moving them
    // here does not disturb the caller.
    for (std::int64_t i = 0; i < count; ++i) {
        std::uint32_t texel = 0xFFFFFFFFu;
        if constexpr (Textured) {
            int tx = static_cast<int>(sx.q), ty = static_cast<int>(sy.q);
            // Left out when the caller has shown that every corner's texel lies on the texture.
            if constexpr (Clamp) {
                tx = std::clamp(tx, 0, tex.width - 1);
                ty = std::clamp(ty, 0, tex.height - 1);
            }
            texel = tex.pixels[static_cast<std::ptrdiff_t>(ty) * tex.pitch + tx];
            sx.next();
            sy.next();
        }
        put<Mode>(out[i], modulateFast(texel, color));
    }
}

// Turns the mode known when running into a template argument, once per span instead of once per
// pixel.
template <bool Textured, bool Clamp>
void shadeSpanIn(RasterBlend mode, std::uint32_t* out, std::int64_t count, const RasterTexture& tex,
                 const Stepper& sx, const Stepper& sy, std::uint32_t color)
{
    switch (mode) {
    case RasterBlend::Over:
        shadeSpan<Textured, Clamp, RasterBlend::Over>(out, count, tex, sx, sy, color);
        break;
    case RasterBlend::Add:
        shadeSpan<Textured, Clamp, RasterBlend::Add>(out, count, tex, sx, sy, color);
        break;
    case RasterBlend::Blend:
        shadeSpan<Textured, Clamp, RasterBlend::Blend>(out, count, tex, sx, sy, color);
        break;
    case RasterBlend::Plus:
        shadeSpan<Textured, Clamp, RasterBlend::Plus>(out, count, tex, sx, sy, color);
        break;
    case RasterBlend::Multiply:
        shadeSpan<Textured, Clamp, RasterBlend::Multiply>(out, count, tex, sx, sy, color);
        break;
    case RasterBlend::Replace:
        shadeSpan<Textured, Clamp, RasterBlend::Replace>(out, count, tex, sx, sy, color);
        break;
    }
}

// A row whose corners have different colours: interpolated per pixel as SDL does.
void shadeBlended(std::uint32_t* out, std::int64_t lo, std::int64_t hi, const std::int64_t* w,
                  const std::int64_t* stepX, std::int64_t area, const std::uint32_t* colors,
                  const RasterTexture* tex, Stepper sx, Stepper sy, RasterBlend mode)
{
    // out points at the column of i = 0 while w holds the weights at lo, hence i for the target
    // and i - lo for the weights. hi is included.
    for (std::int64_t i = lo; i <= hi; ++i) {
        std::uint32_t texel = 0xFFFFFFFFu;
        if (tex != nullptr) {
            // Clamped in every case: this path does not look at whether the corners lie on the
            // texture.
            int tx = std::clamp(static_cast<int>(sx.q), 0, tex->width - 1);
            int ty = std::clamp(static_cast<int>(sy.q), 0, tex->height - 1);
            texel = tex->pixels[static_cast<std::ptrdiff_t>(ty) * tex->pitch + tx];
            sx.next();
            sy.next();
        }
        std::int64_t wi[3];
        for (int k = 0; k < 3; ++k)
            wi[k] = w[k] + (i - lo) * stepX[k];
        std::uint32_t color = 0;
        // From alpha down to blue, so that shifting color left by 8 each time puts the channels in
        // their places.
        for (int shift = 24; shift >= 0; shift -= 8) {
            std::int64_t sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += wi[k] * static_cast<std::int64_t>((colors[k] >> shift) & 0xFF);
            // The three weights add up to area, so sum / area is their mean. Weights 50, 30 and 20
            // of 100 with channels 255, 0 and 100 give 14750 / 100 = 147.
            color = color << 8 | static_cast<std::uint32_t>(std::clamp<std::int64_t>(sum / area, 0, 255));
        }
        SoftRaster::blend(out[i], tint(texel, color), mode);
    }
}

} // namespace

// Finds on each row the span where all three edge weights are inside, then shades that span alone.
// The weights serve twice: their signs decide coverage, and their shares of the area give the
// texel and the colour.
void SoftRaster::triangle(const RasterLayer& layer, const RasterTexture& tex, const RasterVertex& va,
                          const RasterVertex& vb, const RasterVertex& vc, RasterBlend mode)
{
    // Corners as SDL's software renderer queues them: truncated to whole pixels, then fixed point.
    auto corner = [](float v) {
        // Clamped before the cast, as converting a float that int cannot hold is undefined. A
        // corner at 12.7 becomes 12, stored as 24; the centre of pixel 12 is 25.
        return static_cast<std::int64_t>(static_cast<int>(std::clamp(v, -1e7f, 1e7f))) << kFpBits;
    };
    const Point d0{corner(va.x), corner(va.y)}, d1{corner(vb.x), corner(vb.y)},
        d2{corner(vc.x), corner(vc.y)};
    // Zero when the truncated corners lie on one line, as for a sliver thinner than a pixel. There
    // is nothing to fill then, and area is a divisor further down.
    std::int64_t area = cross(d0, d1, d2.x, d2.y);
    if (area == 0)
        return;
    // A texture without pixels stands for a plain fill in the corners' colours.
    const bool textured = tex.pixels != nullptr;
    // Texels: truncated, and those on the far edge of their bounds pulled in by one, as SDL does.
    Point s[3] = {{static_cast<int>(va.u), static_cast<int>(va.v)},
                  {static_cast<int>(vb.u), static_cast<int>(vb.v)},
                  {static_cast<int>(vc.u), static_cast<int>(vc.v)}};
    if (textured) {
        std::int64_t minX = std::min({s[0].x, s[1].x, s[2].x}), maxX = std::max({s[0].x, s[1].x, s[2].x});
        std::int64_t minY = std::min({s[0].y, s[1].y, s[2].y}), maxY = std::max({s[0].y, s[1].y, s[2].y});
        for (Point& p : s) {
            // Corners at u = 0 and 16 become 0 and 15, so the interpolation stays on the 16 texels
            // meant. When all three are equal there is no far edge, and pulling them in would
            // choose the wrong texel.
            if (maxX > minX && p.x == maxX)
                --p.x;
            if (maxY > minY && p.y == maxY)
                --p.y;
        }
    }

    // Texels that stay on the texture need no clamping per pixel.
    bool inside = true;
    // Within the triangle no weight is negative, so a texel position is a mean of the corners' and
    // cannot leave their bounds. Testing the three corners is therefore enough.
    for (const Point& p : s)
        inside = inside && p.x >= 0 && p.y >= 0 && p.x < tex.width && p.y < tex.height;

    // Bounds in target pixels, cut to the layer.
    std::int64_t minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
    std::int64_t minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
    std::int64_t bx0 = minX >> kFpBits, by0 = minY >> kFpBits;
    // The bounds include their last pixel: corners at 10 and 14 give 10 to 13, since the centre of
    // pixel 14 is already outside.
    std::int64_t bx1 = bx0 + ((maxX - minX) >> kFpBits) - 1, by1 = by0 + ((maxY - minY) >> kFpBits) - 1;
    bx0 = std::max<std::int64_t>(bx0, layer.originX);
    by0 = std::max<std::int64_t>(by0, layer.originY);
    bx1 = std::min<std::int64_t>(bx1, layer.originX + layer.width - 1);
    by1 = std::min<std::int64_t>(by1, layer.originY + layer.height - 1);
    if (bx0 > bx1 || by0 > by1)
        return;

    const bool clockwise = area > 0;
    // Turns the weights of a counter-clockwise triangle round, so that inside means not negative
    // for both windings.
    const std::int64_t sign = clockwise ? 1 : -1;
    area = std::abs(area);
    // Weights at the centre of pixel (bx0, by0) and their steps per pixel.
    const std::int64_t px = (bx0 << kFpBits) + (1 << kFpBits) / 2, py = (by0 << kFpBits) + (1 << kFpBits) / 2;
    // Weight k belongs to corner k and is measured against the edge opposite to it; the edge order
    // here has to match stepX, stepY and bias.
    const std::int64_t row[3] = {sign * cross(d1, d2, px, py), sign * cross(d2, d0, px, py),
                                 sign * cross(d0, d1, px, py)};
    // Moving one pixel right changes cross(a, b) by a.y - b.y for each fixed-point unit, and a
    // pixel is 1 << kFpBits units.
    const std::int64_t stepX[3] = {sign * ((d1.y - d2.y) << kFpBits), sign * ((d2.y - d0.y) << kFpBits),
                                   sign * ((d0.y - d1.y) << kFpBits)};
    const std::int64_t stepY[3] = {sign * ((d2.x - d1.x) << kFpBits), sign * ((d0.x - d2.x) << kFpBits),
                                   sign * ((d1.x - d0.x) << kFpBits)};
    // Weights are whole numbers, so subtracting 1 excludes exactly the centres lying on the edge,
    // and top and left edges keep them.
    const std::int64_t bias[3] = {isTopLeft(d1, d2, clockwise) ? 0 : -1,
                                  isTopLeft(d2, d0, clockwise) ? 0 : -1,
                                  isTopLeft(d0, d1, clockwise) ? 0 : -1};
    const bool uniform = va.color == vb.color && vb.color == vc.color;
    const std::uint32_t colors[3] = {va.color, vb.color, vc.color};

    // Each row's weights are computed from the first row, so a row that is skipped does not upset
    // the next.
    for (std::int64_t y = by0; y <= by1; ++y) {
        const std::int64_t j = y - by0;
        std::int64_t w[3];
        for (int k = 0; k < 3; ++k)
            w[k] = row[k] + j * stepY[k];
        // lo and hi count from bx0 and include both ends; each edge can only narrow them.
        std::int64_t lo = 0, hi = bx1 - bx0;
        if (!narrow(w[0], stepX[0], bias[0], lo, hi) || !narrow(w[1], stepX[1], bias[1], lo, hi) ||
            !narrow(w[2], stepX[2], bias[2], lo, hi))
            continue;
        // Brings the weights to the first pixel of the span, where the steppers and shadeBlended
        // start.
        for (int k = 0; k < 3; ++k)
            w[k] += lo * stepX[k];
        Stepper sx, sy;
        if (textured) {
            // The weighted sum of the corners' texels divided by area is the texel at this pixel.
            // The division is done once per row, and Stepper carries it along exactly, without
            // drift.
            sx.start(w[0] * s[0].x + w[1] * s[1].x + w[2] * s[2].x,
                     stepX[0] * s[0].x + stepX[1] * s[1].x + stepX[2] * s[2].x, area);
            sy.start(w[0] * s[0].y + w[1] * s[1].y + w[2] * s[2].y,
                     stepX[0] * s[0].y + stepX[1] * s[1].y + stepX[2] * s[2].y, area);
        }
        std::uint32_t* out = layer.pixels + (y - layer.originY) * layer.pitch + (bx0 - layer.originX);
        if (!uniform) {
            shadeBlended(out, lo, hi, w, stepX, area, colors, textured ? &tex : nullptr, sx, sy, mode);
        } else if (!textured) {
            shadeSpanIn<false, false>(mode, out + lo, hi - lo + 1, tex, sx, sy, colors[0]);
        } else if (inside) {
            shadeSpanIn<true, false>(mode, out + lo, hi - lo + 1, tex, sx, sy, colors[0]);
        } else {
            shadeSpanIn<true, true>(mode, out + lo, hi - lo + 1, tex, sx, sy, colors[0]);
        }
    }
}

namespace {

// SDL_SoftStretchLinear's sampling: 16.16 steps, centres aligned, edge pixels repeated, 7-bit weights.
constexpr int kPrecision = 7;
constexpr std::int64_t kOne = 1 << 16;

// The two source pixels that one destination pixel mixes along an axis; frac, 0 to 127, is the
// share of the second in 128ths.
struct Tap
{
    int index = 0; // first of the two source pixels
    int next = 0;  // the second (the same at the edges)
    std::uint32_t frac = 0;
};

// Maps destination pixels to source positions in 16.16. From 4 to 8 pixels the step is 0.5 and the
// start 0.25 - 0.5 = -0.25, which lines up the centres of the first and last pixels symmetrically.
// dst must not be 0.
struct Scaler
{
    std::int64_t step, start;
    int srcCount;
    Scaler(int src, int dst)
        : step((static_cast<std::int64_t>(src) << 16) / dst), start((kOne / 2) * src / dst - kOne / 2),
          srcCount(src)
    {
    }
    Tap at(int i) const;
};

Tap Scaler::at(int i) const
{
    std::int64_t pos = start + step * i;
    Tap t;
    // Before the centre of the first source pixel there is nothing to mix, so that pixel is
    // repeated. In the 4 to 8 case this is destination pixel 0, at -0.25.
    if (pos < 0) {
        t.index = t.next = 0;
    } else {
        std::int64_t index = pos >> 16;
        // The last source pixel has no neighbour to mix with. A source of a single pixel ends here
        // for every position that is not negative.
        if (index > srcCount - 2) {
            t.index = t.next = srcCount - 1;
        } else {
            t.index = static_cast<int>(index);
            t.next = t.index + 1;
            // Keeps the top seven bits of the fraction: 0.25 is 16384, and shifted by 9 it is 32
            // of 128.
            t.frac = static_cast<std::uint32_t>(pos >> (16 - kPrecision)) & ((1u << kPrecision) - 1);
        }
    }
    return t;
}

#if !defined(__SSE2__)
// (p0 * (128 - frac) + p1 * frac) >> 7 per channel, two channels per multiply.
inline std::uint32_t lerpPixel(std::uint32_t p0, std::uint32_t p1, std::uint32_t frac)
{
    // The sum would give p0 as well, since p0 * 128 >> 7 is p0.
    if (frac == 0)
        return p0;
    const std::uint32_t keep = (1u << kPrecision) - frac;
    const std::uint32_t rb = (((p0 & 0xFF00FFu) * keep + (p1 & 0xFF00FFu) * frac) >> kPrecision) & 0xFF00FFu;
    const std::uint32_t ga =
        ((((p0 >> 8) & 0xFF00FFu) * keep + ((p1 >> 8) & 0xFF00FFu) * frac) >> kPrecision) & 0xFF00FFu;
    return rb | ga << 8;
}
#endif

// Cuts the rectangle to the layer, then takes the cheapest way that fits: a plain fill, a 1:1
// copy, nearest texels or the bilinear filter. Columns and rows are counted in the uncut
// destination throughout, so cutting does not shift the picture.
template <RasterBlend Mode>
void stretchIn(const RasterLayer& layer, const RasterTexture& tex, int dx, int dy, int dw, int dh, int sx,
               int sy, int sw, int sh, std::uint32_t color, bool flipX, bool flipY, bool smooth)
{
    dx -= layer.originX;
    dy -= layer.originY;
    // The visible part of the destination, end excluded. With dx = -3, dw = 10 and a layer 5 wide,
    // i runs from 3 to 7 and lands on layer columns 0 to 4.
    const int i0 = std::max(0, -dx), i1 = std::min(dw, layer.width - dx);
    const int j0 = std::max(0, -dy), j1 = std::min(dh, layer.height - dy);
    if (i0 >= i1 || j0 >= j1)
        return;
    static const std::uint32_t kWhite = 0xFFFFFFFFu;
    // Without a texture the source is one white texel; pitch 0 and limits of 0 lead every lookup
    // to it, so the paths below need no case of their own.
    const std::uint32_t* pixels = tex.pixels != nullptr ? tex.pixels : &kWhite;
    const int pitch = tex.pixels != nullptr ? tex.pitch : 0;
    const int maxX = tex.pixels != nullptr ? tex.width - 1 : 0,
              maxY = tex.pixels != nullptr ? tex.height - 1 : 0;
    // Positions off the texture take its edge texel. The limit is the texture, not the source
    // rectangle.
    auto column = [&](int x) { return std::clamp(sx + x, 0, maxX); };
    auto rowAt = [&](int y) {
        return pixels + static_cast<std::ptrdiff_t>(std::clamp(sy + y, 0, maxY)) * pitch;
    };
    const bool white = color == 0xFFFFFFFFu;
    auto shade = [&](std::uint32_t& d, std::uint32_t texel) {
        put<Mode>(d, white ? texel : tint(texel, color));
    };
    // Only when the whole source rectangle lies on the texture may a row be read straight from
    // memory, without clamping each column.
    const bool inside =
        tex.pixels != nullptr && sx >= 0 && sy >= 0 && sx + sw <= tex.width && sy + sh <= tex.height;
    // A mirror is the stretched picture turned over, as SDL flips after scaling.
    if (sw == dw && sh == dh && tex.pixels == nullptr) {
        // All pixels are the same, so the tint is applied once and mirroring makes no difference.
        const std::uint32_t s = tint(kWhite, color);
        for (int j = j0; j < j1; ++j)
            fillRow<Mode>(layer.pixels + static_cast<std::ptrdiff_t>(dy + j) * layer.pitch + dx + i0, s,
                          i1 - i0);
        return;
    }
    if (sw == dw && sh == dh) {
        for (int j = j0; j < j1; ++j) {
            std::uint32_t* row = layer.pixels + static_cast<std::ptrdiff_t>(dy + j) * layer.pitch + dx;
            const std::uint32_t* src = rowAt(flipY ? dh - 1 - j : j);
            // Row loops read texels in rising order, so a mirrored row has to go pixel by pixel. A
            // vertical mirror only changes which row is read.
            if (inside && !flipX) {
                src += sx;
                // Untinted blending is the one case with the widest loop; tintRow handles the
                // other modes and tints.
                if constexpr (Mode == RasterBlend::Blend) {
                    if (white) {
                        blendRow(row + i0, src + i0, i1 - i0);
                        continue;
                    }
                }
                tintRow<Mode>(row + i0, src + i0, i1 - i0, color);
            } else {
                for (int i = i0; i < i1; ++i)
                    shade(row[i], src[column(flipX ? dw - 1 - i : i)]);
            }
        }
        return;
    }
    if (!smooth) {
        // SDL_SoftStretch's nearest texel: 16.16 steps from half a step in.
        const std::int64_t incX = (static_cast<std::int64_t>(sw) << 16) / dw;
        // Half a step in puts the sample in the middle of a destination pixel: 2 texels over 4
        // pixels are read at 0.25, 0.75, 1.25 and 1.75, giving texels 0, 0, 1, 1.
        const std::int64_t incY = (static_cast<std::int64_t>(sh) << 16) / dh;
        for (int j = j0; j < j1; ++j) {
            std::uint32_t* row = layer.pixels + static_cast<std::ptrdiff_t>(dy + j) * layer.pitch + dx;
            const int fj = flipY ? dh - 1 - j : j;
            const std::uint32_t* src = rowAt(static_cast<int>((incY / 2 + incY * fj) >> 16));
            for (int i = i0; i < i1; ++i) {
                const int fi = flipX ? dw - 1 - i : i;
                shade(row[i], src[column(static_cast<int>((incX / 2 + incX * fi) >> 16))]);
            }
        }
        return;
    }
    // Vertical first, then across, as SDL does; the columns' taps are found once.
    thread_local std::vector<Tap> taps;
    const Scaler scaleX(sw, dw), scaleY(sh, dh);
    // The buffer belongs to the thread and only grows, so most calls allocate nothing. Entries
    // before i0 may be left from an earlier call and are not read.
    if (taps.size() < static_cast<std::size_t>(i1))
        taps.resize(static_cast<std::size_t>(i1));
    for (int i = i0; i < i1; ++i) {
        // A mirror takes the taps of the opposite pixel, and column then turns them from places in
        // the source rectangle into texture columns.
        Tap t = scaleX.at(flipX ? dw - 1 - i : i);
        t.index = column(t.index);
        t.next = column(t.next);
        taps[static_cast<std::size_t>(i)] = t;
    }
#if defined(__SSE2__)
    // The same sums in 16-bit lanes, the tint too: one pixel's four taps per step.
    const __m128i color16 = _mm_unpacklo_epi64(widen(color), widen(color));
#endif
    for (int j = j0; j < j1; ++j) {
        std::uint32_t* row = layer.pixels + static_cast<std::ptrdiff_t>(dy + j) * layer.pitch + dx;
        const Tap ty = scaleY.at(flipY ? dh - 1 - j : j);
        const std::uint32_t* top = rowAt(ty.index);
        const std::uint32_t* bottom = rowAt(ty.next);
#if defined(__SSE2__)
        // The two row weights add up to 128, which keeps the sums in bilinear16 within 16 bits.
        const __m128i keepY = _mm_set1_epi16(static_cast<short>(128 - ty.frac));
        const __m128i fracY = _mm_set1_epi16(static_cast<short>(ty.frac));
#endif
        int i = i0;
#if defined(__SSE2__)
        // Pairs share the tint and the blend.
        constexpr bool skipClear = Mode != RasterBlend::Replace && Mode != RasterBlend::Multiply;
        // i + 1 < i1 keeps the pair inside the visible part; an odd last column goes to the loop
        // below.
        for (; i + 1 < i1; i += 2) {
            const Tap& ta = taps[static_cast<std::size_t>(i)];
            const Tap& tb = taps[static_cast<std::size_t>(i + 1)];
            const std::uint32_t a00 = top[ta.index], a01 = top[ta.next], a10 = bottom[ta.index],
                                a11 = bottom[ta.next];
            const std::uint32_t b00 = top[tb.index], b01 = top[tb.next], b10 = bottom[tb.index],
                                b11 = bottom[tb.next];
            if (skipClear && ((a00 | a01 | a10 | a11 | b00 | b01 | b10 | b11) >> 24) == 0)
                continue; // nothing to add, nothing to cover
            __m128i h = _mm_unpacklo_epi64(bilinear16(a00, a01, a10, a11, keepY, fracY, ta.frac),
                                           bilinear16(b00, b01, b10, b11, keepY, fracY, tb.frac));
            if (!white)
                h = tint16(h, color16);
            put16x2<Mode>(row + i, h);
        }
#endif
        for (; i < i1; ++i) {
            const Tap& tx = taps[static_cast<std::size_t>(i)];
            const std::uint32_t p00 = top[tx.index], p01 = top[tx.next], p10 = bottom[tx.index],
                                p11 = bottom[tx.next];
            // Four clear taps give a clear pixel, which changes nothing except in the two modes
            // named here.
            if (((p00 | p01 | p10 | p11) >> 24) == 0 && Mode != RasterBlend::Replace &&
                Mode != RasterBlend::Multiply)
                continue;
#if defined(__SSE2__)
            __m128i h = bilinear16(p00, p01, p10, p11, keepY, fracY, tx.frac);
            if (!white)
                h = tint16(h, color16);
            put16<Mode>(row[i], h);
#else
            // Down the columns first and then across, truncating after each, in the order
            // bilinear16 uses; the other order could round differently.
            const std::uint32_t left = lerpPixel(p00, p10, ty.frac);
            const std::uint32_t right = lerpPixel(p01, p11, ty.frac);
            shade(row[i], lerpPixel(left, right, tx.frac));
#endif
        }
    }
}

} // namespace

void SoftRaster::stretch(const RasterLayer& layer, const RasterTexture& tex, int dx, int dy, int dw, int dh,
                         int sx, int sy, int sw, int sh, std::uint32_t color, RasterBlend mode, bool flipX,
                         bool flipY, bool smooth)
{
    // An empty or negative size draws nothing, and this also protects the divisions by dw and dh
    // further on.
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return;
    // A raster made for this size lands within a pixel of it (or 1 % for big ones) after the
    // corners are truncated: copied 1:1, centred, rather than filtered. It still fills just the
    // pixels asked for, its edge texels repeated or cut, so pieces laid side by side still meet.
    auto near = [](int d, int s) { return std::abs(d - s) <= std::max(1, d / 100); };
    // Both axes have to be near. A width of 100 may differ by 1 and one of 300 by 3.
    if ((sw != dw || sh != dh) && near(dw, sw) && near(dh, sh)) {
        // Along one axis: up to three runs of the destination, the middle one 1:1, each with the
        // source run it shows (a mirror reads the source from its far end).
        struct Run
        {
            // Destination start and length, then source start and length.
            int d, n, s, sn;
        };
        auto runs = [](int d0, int dn, int s0, int sn, bool flip, Run out[3]) {
            // Negative when the source is the longer one. 12 texels on 10 pixels give off = -1, so
            // the middle run shows texels 1 to 10 and one is cut at each end. 11 texels on 12
            // pixels give off = 0, and the last pixel repeats the last texel.
            const int off = (dn - sn) / 2; // destination pixel of the source's first texel
            const int mid0 = std::max(0, off), mid1 = std::min(dn, off + sn);
            const int first = flip ? s0 + sn - 1 : s0, last = flip ? s0 : s0 + sn - 1;
            // Source texels of the middle run, in the source's own order.
            const int t0 = mid0 - off, t1 = mid1 - off;
            // Mirrored, the first destination pixel shows the last texel, so the run starts as far
            // from the source's end as it otherwise would from its start.
            const int m0 = flip ? s0 + sn - t1 : s0 + t0;
            // The end runs spread a single edge texel over the pixels left over; their length is 0
            // when there are none.
            out[0] = {d0, mid0, first, 1};
            out[1] = {d0 + mid0, mid1 - mid0, m0, t1 - t0};
            out[2] = {d0 + mid1, dn - mid1, last, 1};
        };
        Run rx[3], ry[3];
        runs(dx, dw, sx, sw, flipX, rx);
        runs(dy, dh, sy, sh, flipY, ry);
        // Up to nine pieces, empty ones left out. Smoothing is off because the middle is 1:1 and
        // the ends repeat one texel, so there is nothing to filter.
        for (const Run& y : ry)
            for (const Run& x : rx)
                if (x.n > 0 && y.n > 0)
                    stretch(layer, tex, x.d, y.d, x.n, y.n, x.s, y.s, x.sn, y.sn, color, mode, flipX, flipY,
                            false);
        return;
    }
    switch (mode) {
    case RasterBlend::Over:
        stretchIn<RasterBlend::Over>(layer, tex, dx, dy, dw, dh, sx, sy, sw, sh, color, flipX, flipY, smooth);
        break;
    case RasterBlend::Add:
        stretchIn<RasterBlend::Add>(layer, tex, dx, dy, dw, dh, sx, sy, sw, sh, color, flipX, flipY, smooth);
        break;
    case RasterBlend::Blend:
        stretchIn<RasterBlend::Blend>(layer, tex, dx, dy, dw, dh, sx, sy, sw, sh, color, flipX, flipY,
                                      smooth);
        break;
    case RasterBlend::Plus:
        stretchIn<RasterBlend::Plus>(layer, tex, dx, dy, dw, dh, sx, sy, sw, sh, color, flipX, flipY, smooth);
        break;
    case RasterBlend::Multiply:
        stretchIn<RasterBlend::Multiply>(layer, tex, dx, dy, dw, dh, sx, sy, sw, sh, color, flipX, flipY,
                                         smooth);
        break;
    case RasterBlend::Replace:
        stretchIn<RasterBlend::Replace>(layer, tex, dx, dy, dw, dh, sx, sy, sw, sh, color, flipX, flipY,
                                        smooth);
        break;
    }
}

// Two triangles that cover an axis-aligned rectangle with one colour, u following x and v following
// y, split along the diagonal from the top-left corner to the bottom-right one: SDL's software
// renderer draws such a pair as a bilinear stretch (any other pair as triangles), so this path does.
bool SoftRaster::findRectangle(const RasterVertex* vertices, const int* tri, RasterRect& out,
                               bool anyDiagonal)
{
    // Collects the distinct indices of the six. Corners are compared by index, not by position, so
    // two triangles that each bring their own copies of the shared corners are not taken for a
    // rectangle.
    int corner[4];
    int n = 0;
    for (int k = 0; k < 6; ++k) {
        bool seen = false;
        for (int j = 0; j < n; ++j)
            seen = seen || corner[j] == tri[k];
        if (!seen) {
            if (n == 4)
                return false;
            corner[n++] = tri[k];
        }
    }
    if (n != 4)
        return false;
    const RasterVertex* v[4];
    for (int k = 0; k < 4; ++k)
        v[k] = &vertices[corner[k]];
    float minX = v[0]->x, maxX = minX, minY = v[0]->y, maxY = minY;
    for (int k = 1; k < 4; ++k) {
        // A rectangle is drawn with one tint, so corners of different colours are left to the
        // triangles.
        if (v[k]->color != v[0]->color)
            return false;
        minX = std::min(minX, v[k]->x);
        maxX = std::max(maxX, v[k]->x);
        minY = std::min(minY, v[k]->y);
        maxY = std::max(maxY, v[k]->y);
    }
    // Index 0 stands for the smaller x or y and 1 for the larger; u belongs to the side in x, and
    // w holds v by the side in y.
    float u[2] = {0, 0}, w[2] = {0, 0};
    bool haveU[2] = {false, false}, haveV[2] = {false, false};
    int cornerAt[2][2] = {{-1, -1}, {-1, -1}};
    for (int k = 0; k < 4; ++k) {
        // The comparison is exact: a corner even slightly off both sides means that the shape is
        // turned or skewed.
        bool atMinX = v[k]->x == minX, atMaxX = v[k]->x == maxX;
        bool atMinY = v[k]->y == minY, atMaxY = v[k]->y == maxY;
        if ((!atMinX && !atMaxX) || (!atMinY && !atMaxY))
            return false;
        int ix = atMinX ? 0 : 1, iy = atMinY ? 0 : 1;
        // Two vertices at one corner, which is also what happens when the width or height is 0.
        if (cornerAt[ix][iy] >= 0)
            return false;
        cornerAt[ix][iy] = corner[k];
        // u has to be the same all along a side; a texture turned by 90 degrees fails here.
        if ((haveU[ix] && u[ix] != v[k]->u) || (haveV[iy] && w[iy] != v[k]->v))
            return false;
        u[ix] = v[k]->u;
        w[iy] = v[k]->v;
        haveU[ix] = haveV[iy] = true;
    }
    // The shared edge: top-left to bottom-right.
    int shared[2];
    // Looks for the indices both triangles use; they are the ends of the diagonal.
    int s = 0;
    for (int a = 0; a < 3; ++a)
        for (int b = 3; b < 6; ++b)
            if (tri[a] == tri[b] && s < 2)
                shared[s++] = tri[a];
    if (s != 2)
        return false;
    // With y down, cornerAt[0][0] is the top-left corner and cornerAt[1][1] the bottom-right one.
    const bool mainDiagonal = (shared[0] == cornerAt[0][0] && shared[1] == cornerAt[1][1]) ||
                              (shared[0] == cornerAt[1][1] && shared[1] == cornerAt[0][0]);
    const bool otherDiagonal = (shared[0] == cornerAt[0][1] && shared[1] == cornerAt[1][0]) ||
                               (shared[0] == cornerAt[1][0] && shared[1] == cornerAt[0][1]);
    if (!mainDiagonal && !(anyDiagonal && otherDiagonal))
        return false;
    // The source as SDL takes it: truncated from the top-left corner, a negative size a mirror.
    int sx = static_cast<int>(u[0]), sy = static_cast<int>(w[0]);
    // The size is measured from the truncated start: u from 2.5 to 10.5 gives sx = 2 and sw = 8.
    int sw = static_cast<int>(u[1] - static_cast<float>(sx)),
        sh = static_cast<int>(w[1] - static_cast<float>(sy));
    // Less than one texel of source cannot be stretched. A plain rectangle whose corners all have
    // the same u and v ends here too and is drawn as triangles.
    if (sw == 0 || sh == 0)
        return false;
    // u from 10 to 2 gives sx = 10 and sw = -8, which is stored as sx = 2, sw = 8 and flipX.
    out.flipX = sw < 0;
    out.flipY = sh < 0;
    if (out.flipX) {
        sw = -sw;
        sx -= sw;
    }
    if (out.flipY) {
        sh = -sh;
        sy -= sh;
    }
    out.sx = sx;
    out.sy = sy;
    out.sw = sw;
    out.sh = sh;
    // The pixels the two triangles would fill (corners truncated), not a truncated size from a
    // truncated corner: that falls a pixel short of the next piece as often as not.
    out.dx = static_cast<int>(std::clamp(minX, -1e7f, 1e7f));
    out.dy = static_cast<int>(std::clamp(minY, -1e7f, 1e7f));
    // Both corners are truncated before subtracting: 10.6 to 20.4 gives dx = 10 and dw = 10, and a
    // neighbour that starts at 20.4 begins at pixel 20. Truncating the size of 9.8 would leave a
    // gap.
    out.dw = static_cast<int>(std::clamp(maxX, -1e7f, 1e7f)) - out.dx;
    out.dh = static_cast<int>(std::clamp(maxY, -1e7f, 1e7f)) - out.dy;
    // out has been filled in even when this is false, so it is to be used only on true.
    return out.dw > 0 && out.dh > 0;
}

// Recognises two triangles of one colour that form a parallelogram, and returns its corners going
// round: an own corner, a shared one, the other own corner, the other shared one. quad depends on
// this order.
bool SoftRaster::findQuad(const RasterVertex* vertices, const int* tri, int corner[4])
{
    // The shared edge is the diagonal; the other two corners lie across it.
    int shared[2], s = 0;
    for (int a = 0; a < 3; ++a)
        for (int b = 3; b < 6; ++b)
            if (tri[a] == tri[b]) {
                // A third match means that the triangles have more than an edge in common, or that
                // an index is repeated.
                if (s == 2)
                    return false;
                shared[s++] = tri[a];
            }
    if (s != 2 || shared[0] == shared[1])
        return false;
    int own[2] = {-1, -1};
    for (int a = 0; a < 3; ++a)
        if (tri[a] != shared[0] && tri[a] != shared[1])
            own[0] = tri[a];
    for (int b = 3; b < 6; ++b)
        if (tri[b] != shared[0] && tri[b] != shared[1])
            own[1] = tri[b];
    // Both triangles need a corner of their own, and not the same one, or there are no four
    // corners.
    if (own[0] < 0 || own[1] < 0 || own[0] == own[1])
        return false;
    const RasterVertex &p = vertices[own[0]], &q = vertices[shared[0]], &r = vertices[own[1]],
                       &t = vertices[shared[1]];
    if (p.color != q.color || p.color != r.color || p.color != t.color)
        return false;
    // A parallelogram: the diagonals halve each other, on the target and on the texture.
    const float span =
        std::fabs(p.x - r.x) + std::fabs(p.y - r.y) + std::fabs(q.x - t.x) + std::fabs(q.y - t.y);
    // The tolerance grows with the shape, as float rounding of the corners does, but is never
    // below 0.001 pixel.
    const float eps = 1e-3f * std::max(1.0f, span);
    // Opposite corners have equal sums when the diagonals share their middle: (0,0) + (10,10)
    // equals (10,0) + (0,10). Only then does one linear mapping, which quadIn uses, fit both
    // triangles.
    if (std::fabs(p.x + r.x - q.x - t.x) > eps || std::fabs(p.y + r.y - q.y - t.y) > eps ||
        std::fabs(p.u + r.u - q.u - t.u) > 1e-2f || std::fabs(p.v + r.v - q.v - t.v) > 1e-2f)
        return false;
    corner[0] = own[0];
    corner[1] = shared[0];
    corner[2] = own[1];
    corner[3] = shared[1];
    return true;
}

namespace {

// One triangle's pixels row by row, as SoftRaster::triangle finds them (corners truncated to whole
// pixels, pixel centres, the top-left rule), from the pixel (bx0, by0) on.
struct TriangleRows
{
    // Weights at the first pixel, their steps and their bias, with the same meaning as in
    // SoftRaster::triangle; the two have to agree for quads and triangles to meet.
    std::int64_t row[3] = {}, stepX[3] = {}, stepY[3] = {}, bias[3] = {};
    bool empty = true;

    TriangleRows(const Point& d0, const Point& d1, const Point& d2, std::int64_t bx0, std::int64_t by0)
    {
        std::int64_t area = cross(d0, d1, d2.x, d2.y);
        // Corners on one line leave empty set, and span then finds nothing.
        if (area == 0)
            return;
        empty = false;
        const bool clockwise = area > 0;
        const std::int64_t sign = clockwise ? 1 : -1;
        const std::int64_t px = (bx0 << kFpBits) + (1 << kFpBits) / 2,
                           py = (by0 << kFpBits) + (1 << kFpBits) / 2;
        const Point* p[3] = {&d0, &d1, &d2};
        for (int k = 0; k < 3; ++k) {
            // The edge opposite corner k: for k = 0 it runs from the second corner to the third.
            const Point& a = *p[(k + 1) % 3];
            const Point& b = *p[(k + 2) % 3];
            row[k] = sign * cross(a, b, px, py);
            stepX[k] = sign * ((a.y - b.y) << kFpBits);
            stepY[k] = sign * ((b.x - a.x) << kFpBits);
            bias[k] = isTopLeft(a, b, clockwise) ? 0 : -1;
        }
    }
    // The pixels of row j inside, within [lo, hi] on the way in; false when none.
    bool span(std::int64_t j, std::int64_t& lo, std::int64_t& hi) const
    {
        if (empty)
            return false;
        // j counts rows from by0. When an edge excludes the row, lo and hi may already have been
        // narrowed.
        for (int k = 0; k < 3; ++k)
            if (!narrow(row[k] + j * stepY[k], stepX[k], bias[k], lo, hi))
                return false;
        return true;
    }
};

template <RasterBlend Mode>
void quadIn(const RasterLayer& layer, const RasterTexture& tex, const RasterVertex* const c[4])
{
    // The two edges that leave c[0]. They use the exact corners, while coverage further down uses
    // truncated ones, so the texture moves smoothly although the outline moves by whole pixels.
    const float e1x = c[1]->x - c[0]->x, e1y = c[1]->y - c[0]->y;
    const float e2x = c[3]->x - c[0]->x, e2y = c[3]->y - c[0]->y;
    const float det = e1x * e2y - e2x * e1y;
    // Written as a negated comparison so that a NaN from bad corners returns as well, along with
    // shapes of no area.
    if (!(std::fabs(det) > 1e-6f))
        return;
    const bool textured = tex.pixels != nullptr;
    const float f1u = c[1]->u - c[0]->u, f1v = c[1]->v - c[0]->v;
    const float f2u = c[3]->u - c[0]->u, f2v = c[3]->v - c[0]->v;
    // Solves the two edges for the change of u and v per pixel right and down. Edges (10, 0) and
    // (0, 20) with u growing by 5 along the first give dudx = 5 * 20 / 200 = 0.5 and dudy = 0.
    const float dudx = (f1u * e2y - f2u * e1y) / det, dudy = (f2u * e1x - f1u * e2x) / det;
    const float dvdx = (f1v * e2y - f2v * e1y) / det, dvdy = (f2v * e1x - f1v * e2x) / det;
    float minU = c[0]->u, maxU = minU, minV = c[0]->v, maxV = minV;
    for (int k = 1; k < 4; ++k) {
        minU = std::min(minU, c[k]->u);
        maxU = std::max(maxU, c[k]->u);
        minV = std::min(minV, c[k]->v);
        maxV = std::max(maxV, c[k]->v);
    }
    // Texels the corners span, and on the texture.
    int tu0 = 0, tu1 = 0, tv0 = 0, tv1 = 0;
    if (textured) {
        // u from 0 to 16 allows texels 0 to 15. Sampling is held to this range, so rounding at the
        // rim cannot bring in a neighbouring picture of the same texture. The upper limit is never
        // below the lower one, which std::clamp requires.
        tu0 = std::clamp(static_cast<int>(std::floor(minU)), 0, tex.width - 1);
        tu1 = std::clamp(static_cast<int>(std::ceil(maxU)) - 1, tu0, tex.width - 1);
        tv0 = std::clamp(static_cast<int>(std::floor(minV)), 0, tex.height - 1);
        tv1 = std::clamp(static_cast<int>(std::ceil(maxV)) - 1, tv0, tex.height - 1);
    }
    const std::uint32_t color = c[0]->color;
    // Which pixels: those the quad's two triangles would fill (see SoftRaster::triangle), so that a
    // quad meets its neighbours, whichever way they are drawn, without a gap or a seam drawn twice.
    auto corner = [](const RasterVertex& v) {
        return Point{static_cast<std::int64_t>(static_cast<int>(std::clamp(v.x, -1e7f, 1e7f))) << kFpBits,
                     static_cast<std::int64_t>(static_cast<int>(std::clamp(v.y, -1e7f, 1e7f))) << kFpBits};
    };
    const Point d[4] = {corner(*c[0]), corner(*c[1]), corner(*c[2]), corner(*c[3])};
    std::int64_t minX = d[0].x, maxX = minX, minY = d[0].y, maxY = minY;
    for (int k = 1; k < 4; ++k) {
        minX = std::min(minX, d[k].x);
        maxX = std::max(maxX, d[k].x);
        minY = std::min(minY, d[k].y);
        maxY = std::max(maxY, d[k].y);
    }
    // bx0 and by0 stay uncut because the weights start from them; only the loop limits are cut to
    // the layer. The end here is excluded, unlike in triangle.
    const std::int64_t bx0 = minX >> kFpBits, by0 = minY >> kFpBits;
    const std::int64_t bx1 = std::min<std::int64_t>(maxX >> kFpBits, layer.originX + layer.width);
    const std::int64_t y0 = std::max<std::int64_t>(by0, layer.originY);
    const std::int64_t y1 = std::min<std::int64_t>(maxY >> kFpBits, layer.originY + layer.height);
    const std::int64_t xMin = std::max<std::int64_t>(bx0, layer.originX);
    if (xMin >= bx1 || y0 >= y1)
        return;
    // The corners go round, so c[1]-c[3] is the diagonal the two triangles share.
    const TriangleRows first(d[0], d[1], d[3], bx0, by0), second(d[2], d[3], d[1], bx0, by0);
#if defined(__SSE2__)
    const __m128i color16 = _mm_unpacklo_epi64(widen(color), widen(color));
    const bool white = color == 0xFFFFFFFFu;
#endif
    constexpr float kFix = 65536.0f;
    // Pixels [i0, i1) of row y.
    auto fill = [&](int y, int i0, int i1) {
        // Texels are sampled at pixel centres, hence the half added here and in px.
        const float yc = static_cast<float>(y) + 0.5f;
        std::uint32_t* out = layer.pixels + static_cast<std::ptrdiff_t>(y - layer.originY) * layer.pitch +
                             (i0 - layer.originX);
        if (!textured) {
            for (int i = i0; i < i1; ++i, ++out)
                put<Mode>(*out, color);
            return;
        }
        const float px = static_cast<float>(i0) + 0.5f - c[0]->x, py = yc - c[0]->y;
        // 16.16 in 32 bits, started afresh on each row so that the rounding of du and dv adds up
        // over one row at most. Texel positions have to stay within about 32767 either way.
        auto u = static_cast<std::int32_t>((c[0]->u + dudx * px + dudy * py) * kFix);
        auto v = static_cast<std::int32_t>((c[0]->v + dvdx * px + dvdy * py) * kFix);
        const auto du = static_cast<std::int32_t>(dudx * kFix), dv = static_cast<std::int32_t>(dvdx * kFix);
        int i = i0;
#if defined(__SSE2__)
        // The loop header moves out, u and v, so the continue for two clear texels still goes on
        // to the next pair.
        for (; i + 1 < i1; i += 2, out += 2, u += 2 * du, v += 2 * dv) {
            const std::uint32_t t0 =
                tex.pixels[static_cast<std::ptrdiff_t>(std::clamp(v >> 16, tv0, tv1)) * tex.pitch +
                           std::clamp(u >> 16, tu0, tu1)];
            const std::uint32_t t1 =
                tex.pixels[static_cast<std::ptrdiff_t>(std::clamp((v + dv) >> 16, tv0, tv1)) * tex.pitch +
                           std::clamp((u + du) >> 16, tu0, tu1)];
            if ((t0 | t1) >> 24 == 0 && Mode != RasterBlend::Replace && Mode != RasterBlend::Multiply)
                continue;
            const __m128i p = widen2(t0, t1);
            put16x2<Mode>(out, white ? p : tint16(p, color16));
        }
#endif
        // The odd last pixel of a run, or the whole run without SSE2.
        for (; i < i1; ++i, ++out, u += du, v += dv) {
            const int tx = std::clamp(u >> 16, tu0, tu1), ty = std::clamp(v >> 16, tv0, tv1);
            const std::uint32_t texel = tex.pixels[static_cast<std::ptrdiff_t>(ty) * tex.pitch + tx];
#if defined(__SSE2__)
            if (texel >> 24 == 0 && Mode != RasterBlend::Replace && Mode != RasterBlend::Multiply)
                continue;
            put16<Mode>(*out, white ? widen(texel) : tint16(widen(texel), color16));
#else
            put<Mode>(*out, tint(texel, color));
#endif
        }
    };
    for (std::int64_t y = y0; y < y1; ++y) {
        const std::int64_t j = y - by0, last = bx1 - 1 - bx0;
        // Each triangle narrows limits of its own, both starting from the part of the row that
        // lies on the layer.
        std::int64_t lo0 = xMin - bx0, hi0 = last, lo1 = xMin - bx0, hi1 = last;
        const bool a = first.span(j, lo0, hi0), b = second.span(j, lo1, hi1);
        // The two spans of a row touch (they share the diagonal): one run, or each alone.
        if (a && b && lo1 <= hi0 + 1 && lo0 <= hi1 + 1) {
            // One run instead of two: spans 0 to 4 and 5 to 9 become a single fill of 0 up to 10,
            // so the pairs of pixels are not broken at the diagonal. fill excludes its end, hence
            // the 1 added.
            fill(static_cast<int>(y), static_cast<int>(bx0 + std::min(lo0, lo1)),
                 static_cast<int>(bx0 + std::max(hi0, hi1) + 1));
            continue;
        }
        // Reached when only one triangle has pixels on this row, or when the spans lie apart.
        if (a)
            fill(static_cast<int>(y), static_cast<int>(bx0 + lo0), static_cast<int>(bx0 + hi0 + 1));
        if (b)
            fill(static_cast<int>(y), static_cast<int>(bx0 + lo1), static_cast<int>(bx0 + hi1 + 1));
    }
}

} // namespace

// The corners have to go round the shape, as findQuad returns them: c1 and c3 are taken as the
// diagonal, and the colour of c0 is used for the whole quad. The mode is chosen once for all rows.
void SoftRaster::quad(const RasterLayer& layer, const RasterTexture& tex, const RasterVertex& c0,
                      const RasterVertex& c1, const RasterVertex& c2, const RasterVertex& c3,
                      RasterBlend mode)
{
    const RasterVertex* const c[4] = {&c0, &c1, &c2, &c3};
    switch (mode) {
    case RasterBlend::Over:
        quadIn<RasterBlend::Over>(layer, tex, c);
        break;
    case RasterBlend::Add:
        quadIn<RasterBlend::Add>(layer, tex, c);
        break;
    case RasterBlend::Blend:
        quadIn<RasterBlend::Blend>(layer, tex, c);
        break;
    case RasterBlend::Plus:
        quadIn<RasterBlend::Plus>(layer, tex, c);
        break;
    case RasterBlend::Multiply:
        quadIn<RasterBlend::Multiply>(layer, tex, c);
        break;
    case RasterBlend::Replace:
        quadIn<RasterBlend::Replace>(layer, tex, c);
        break;
    }
}

void SoftRaster::drawList(const RasterLayer& layer, const RasterTexture& tex, const RasterVertex* vertices,
                          const int* indices, int count, RasterBlend blend)
{
    // Without indices the corners are taken in order. The six are then all different, so
    // findRectangle refuses them and everything is drawn as triangles.
    auto index = [&](int k) { return indices != nullptr ? indices[k] : k; };
    int tri[6];
    // One or two corners left over at the end are ignored.
    for (int t = 0; t + 3 <= count;) {
        if (t + 6 <= count) {
            for (int k = 0; k < 6; ++k)
                tri[k] = index(t + k);
            RasterRect r;
            if (findRectangle(vertices, tri, r)) {
                // findRectangle has made sure that all corners have the same colour, so the first
                // one's serves for the whole rectangle.
                stretch(layer, tex, r, vertices[tri[0]].color, blend);
                t += 6;
                continue;
            }
        }
        // When the six are no rectangle only the first triangle is drawn, and the second gets its
        // chance to pair with the one after it. A lone triangle before a rectangle thus does not
        // keep the rectangle from being found.
        triangle(layer, tex, vertices[index(t)], vertices[index(t + 1)], vertices[index(t + 2)], blend);
        t += 3;
    }
}

} // namespace platform
