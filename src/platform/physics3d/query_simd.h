/*
 * Wraps vector registers in two small types, Float and Mask, with the same function names in simd4
 * and simd8, so that code written against those names can be built at either width. Values come in
 * through Load, LoadBits, Transpose or Set; comparisons turn them into Masks, which are combined
 * and then used by Select to choose values or by Bits to give an integer for branching. Store
 * writes lanes back to memory. The shared state is the cached CPU check and the narrowLanesOnly
 * switch, and UseWideLanes combines the two before any simd8 call.
 */
#pragma once
// A few floats at a time for the scene queries' inner loops. simd4 has four lanes: SSE2 where
// the target has it (every x86-64), plain arrays elsewhere. simd8 has eight lanes in AVX2 where
// the compiler can build it (GCC or Clang for x86); its functions are compiled for AVX2 alone,
// so only code that checked the CPU (UseWideLanes) may call them.
//
// Every lane does the IEEE operation scalar code would (no fused multiply-add), so both widths
// give the same bits. Min and Max are a < b ? a : b and a > b ? a : b, as the SSE instructions
// are. A Mask lane is true when all its bits are set.
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define PAILLETTE_QUERY_SSE2
#include <emmintrin.h>
#endif

#if defined(PAILLETTE_QUERY_SSE2) && (defined(__GNUC__) || defined(__clang__)) && \
    (defined(__x86_64__) || defined(__i386__))
#define PAILLETTE_QUERY_WIDE
// Lets a single function use AVX2 while the rest of the program is built for a plainer CPU. GCC
// and Clang do not inline such a function into a caller that lacks the target, so loops built on
// simd8 need this attribute too. It stays defined for files that include this one.
#define PAILLETTE_WIDE_TARGET __attribute__((target("avx2")))
#include <immintrin.h>
#endif

namespace platform {

// Whether this CPU runs simd8.
inline bool WideLanesAvailable() {
#ifdef PAILLETTE_QUERY_WIDE
  // A function-local static: the CPU is asked on the first call, and later calls read the stored
  // answer.
  static const bool available = [] {
    // Needed when the first call comes from a static initializer, which may run before the
    // compiler's runtime has filled in its CPU data.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return available;
#else
  // In this case namespace simd8 does not exist, so code that names it must also sit under
  // PAILLETTE_QUERY_WIDE; a false result at run time would not make it compile.
  return false;
#endif
}

// Tests set this to run the four-lane code where eight lanes would run.
inline bool narrowLanesOnly = false;

// Whether the queries take eight lanes at a time.
inline bool UseWideLanes() { return !narrowLanesOnly && WideLanesAvailable(); }

namespace simd4 {

// Lanes per vector: also the number of values Load and Store touch and the number of rows
// Transpose reads.
constexpr int kWidth = 4;

#ifdef PAILLETTE_QUERY_SSE2
struct Float {
  __m128 v;
};
// Each lane is all ones or all zeros. Select merges bit by bit and Bits looks at the sign bit
// alone, so a half-set lane would make them disagree.
struct Mask {
  __m128 v;
};
inline Float Set(float x) { return {_mm_set1_ps(x)}; }
inline Float Zero() { return {_mm_setzero_ps()}; }
inline Float operator+(Float a, Float b) { return {_mm_add_ps(a.v, b.v)}; }
inline Float operator-(Float a, Float b) { return {_mm_sub_ps(a.v, b.v)}; }
inline Float operator*(Float a, Float b) { return {_mm_mul_ps(a.v, b.v)}; }
inline Float operator/(Float a, Float b) { return {_mm_div_ps(a.v, b.v)}; }
// Flips the sign bit instead of computing 0 - a, which would turn +0 into +0 rather than -0.
inline Float operator-(Float a) { return {_mm_xor_ps(a.v, _mm_set1_ps(-0.0f))}; }
// The order of the arguments matters for NaN: a failed comparison yields b, so Min(NaN, 1) is 1
// but Min(1, NaN) is NaN. Max behaves the same way.
inline Float Min(Float a, Float b) { return {_mm_min_ps(a.v, b.v)}; }
inline Float Max(Float a, Float b) { return {_mm_max_ps(a.v, b.v)}; }
inline Float Sqrt(Float a) { return {_mm_sqrt_ps(a.v)}; }
inline Float Abs(Float a) { return {_mm_andnot_ps(_mm_set1_ps(-0.0f), a.v)}; }
// |magnitude| with the sign of s.
inline Float CopySign(Float magnitude, Float s) {
  // -0.0f has the sign bit alone set. The magnitude's own sign is cleared first, so CopySign(-3,
  // 2) is 3, and a sign of -0 counts as negative.
  const __m128 sign = _mm_set1_ps(-0.0f);
  return {_mm_or_ps(_mm_andnot_ps(sign, magnitude.v), _mm_and_ps(sign, s.v))};
}
// A lane with NaN on either side compares false in all four comparisons, so Not(a < b) is not the
// same as a >= b.
inline Mask operator<(Float a, Float b) { return {_mm_cmplt_ps(a.v, b.v)}; }
inline Mask operator<=(Float a, Float b) { return {_mm_cmple_ps(a.v, b.v)}; }
inline Mask operator>(Float a, Float b) { return {_mm_cmpgt_ps(a.v, b.v)}; }
inline Mask operator>=(Float a, Float b) { return {_mm_cmpge_ps(a.v, b.v)}; }
inline Mask operator&(Mask a, Mask b) { return {_mm_and_ps(a.v, b.v)}; }
inline Mask operator|(Mask a, Mask b) { return {_mm_or_ps(a.v, b.v)}; }
// The operands are swapped because the instruction inverts its first one.
inline Mask AndNot(Mask a, Mask b) { return {_mm_andnot_ps(b.v, a.v)}; }  // a and not b
inline Mask Not(Mask a) { return {_mm_xor_ps(a.v, _mm_castsi128_ps(_mm_set1_epi32(-1)))}; }
inline Mask None() { return {_mm_setzero_ps()}; }
// Both sides are already computed when this runs; an infinity or NaN in a lane that is not chosen
// is simply dropped.
inline Mask Select(Mask m, Mask a, Mask b) {
  return {_mm_or_ps(_mm_and_ps(m.v, a.v), _mm_andnot_ps(m.v, b.v))};
}
inline Float Select(Mask m, Float a, Float b) {
  return {_mm_or_ps(_mm_and_ps(m.v, a.v), _mm_andnot_ps(m.v, b.v))};
}
// Lane l becomes bit l: lanes 0 and 2 true give 5, and no true lane gives 0.
inline unsigned Bits(Mask m) { return static_cast<unsigned>(_mm_movemask_ps(m.v)); }
// Lanes whose bits share one with m (for integers kept among the floats).
inline Mask SharesBits(Float a, std::uint32_t m) {
  // Compared as integers, since the pattern 0x80000000 read as a float is -0 and would equal zero.
  // SSE2 has no integer "not equal", hence equality with zero and then Not. A lane holding 6
  // passes for m = 4 (6 & 4 = 4) and fails for m = 1; m = 0 fails everywhere.
  __m128i x = _mm_and_si128(_mm_castps_si128(a.v), _mm_set1_epi32(static_cast<int>(m)));
  return Not(Mask{_mm_castsi128_ps(_mm_cmpeq_epi32(x, _mm_setzero_si128()))});
}
// Needs no alignment, but all kWidth floats must be readable, even when fewer are wanted.
inline Float Load(const float* in) { return {_mm_loadu_ps(in)}; }
// Integers as they are, to test with SharesBits.
inline Float LoadBits(const std::uint32_t* in) {
  return {_mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)))};
}
inline void Store(Float a, float* out) { _mm_storeu_ps(out, a.v); }
// Four floats at offset from each of kWidth rows, turned into one vector per float (the rows
// may hold integers too: they are moved bit for bit).
inline void Transpose(const float* const* rows, int offset, Float* out) {
  // Lane l of out[k] becomes rows[l][offset + k]. With offset 4, out[1] gathers element 5 of each
  // row, and elements 4 to 7 of each row must be readable.
  __m128 r0 = _mm_loadu_ps(rows[0] + offset), r1 = _mm_loadu_ps(rows[1] + offset),
         r2 = _mm_loadu_ps(rows[2] + offset), r3 = _mm_loadu_ps(rows[3] + offset);
  _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
  out[0].v = r0;
  out[1].v = r1;
  out[2].v = r2;
  out[3].v = r3;
}
#else
struct Float {
  float v[4];
};
// One bool per lane here instead of a bit pattern, so code outside this namespace should go
// through Bits and Select rather than read v.
struct Mask {
  bool v[4];
};
// Builds a result by calling op with each lane index; Test does the same for masks.
template <class Op>
inline Float Map(Op op) {
  Float r;
  for (int l = 0; l < 4; ++l) r.v[l] = op(l);
  return r;
}
template <class Op>
inline Mask Test(Op op) {
  Mask r;
  for (int l = 0; l < 4; ++l) r.v[l] = op(l);
  return r;
}
inline Float Set(float x) { return {{x, x, x, x}}; }
inline Float Zero() { return Set(0.0f); }
inline Float operator+(Float a, Float b) { return Map([&](int l) { return a.v[l] + b.v[l]; }); }
inline Float operator-(Float a, Float b) { return Map([&](int l) { return a.v[l] - b.v[l]; }); }
inline Float operator*(Float a, Float b) { return Map([&](int l) { return a.v[l] * b.v[l]; }); }
inline Float operator/(Float a, Float b) { return Map([&](int l) { return a.v[l] / b.v[l]; }); }
inline Float operator-(Float a) { return Map([&](int l) { return -a.v[l]; }); }
// Not std::min, which returns its first argument when either is NaN; this form returns b, as the
// SSE instruction does.
inline Float Min(Float a, Float b) { return Map([&](int l) { return a.v[l] < b.v[l] ? a.v[l] : b.v[l]; }); }
inline Float Max(Float a, Float b) { return Map([&](int l) { return a.v[l] > b.v[l] ? a.v[l] : b.v[l]; }); }
inline Float Sqrt(Float a) { return Map([&](int l) { return std::sqrt(a.v[l]); }); }
inline Float Abs(Float a) { return Map([&](int l) { return std::fabs(a.v[l]); }); }
inline Float CopySign(Float magnitude, Float s) {
  return Map([&](int l) { return std::copysign(magnitude.v[l], s.v[l]); });
}
inline Mask operator<(Float a, Float b) { return Test([&](int l) { return a.v[l] < b.v[l]; }); }
inline Mask operator<=(Float a, Float b) { return Test([&](int l) { return a.v[l] <= b.v[l]; }); }
inline Mask operator>(Float a, Float b) { return Test([&](int l) { return a.v[l] > b.v[l]; }); }
inline Mask operator>=(Float a, Float b) { return Test([&](int l) { return a.v[l] >= b.v[l]; }); }
inline Mask operator&(Mask a, Mask b) { return Test([&](int l) { return a.v[l] && b.v[l]; }); }
inline Mask operator|(Mask a, Mask b) { return Test([&](int l) { return a.v[l] || b.v[l]; }); }
inline Mask AndNot(Mask a, Mask b) { return Test([&](int l) { return a.v[l] && !b.v[l]; }); }
inline Mask Not(Mask a) { return Test([&](int l) { return !a.v[l]; }); }
inline Mask None() { return Test([](int) { return false; }); }
inline Mask Select(Mask m, Mask a, Mask b) { return Test([&](int l) { return m.v[l] ? a.v[l] : b.v[l]; }); }
inline Float Select(Mask m, Float a, Float b) { return Map([&](int l) { return m.v[l] ? a.v[l] : b.v[l]; }); }
inline unsigned Bits(Mask m) {
  unsigned b = 0;
  for (int l = 0; l < 4; ++l) b |= m.v[l] ? 1u << l : 0u;
  return b;
}
inline Mask SharesBits(Float a, std::uint32_t m) {
  return Test([&](int l) {
    // Copies the bits out, because converting the float's value to an integer would give a
    // different number.
    std::uint32_t bits;
    std::memcpy(&bits, &a.v[l], sizeof bits);
    return (bits & m) != 0;
  });
}
inline Float Load(const float* in) { return {{in[0], in[1], in[2], in[3]}}; }
inline Float LoadBits(const std::uint32_t* in) {
  Float r;
  // A bitwise copy: assigning the integers would convert them, turning 5 into 5.0f with other
  // bits.
  std::memcpy(r.v, in, sizeof r.v);
  return r;
}
inline void Store(Float a, float* out) {
  for (int l = 0; l < 4; ++l) out[l] = a.v[l];
}
inline void Transpose(const float* const* rows, int offset, Float* out) {
  // k picks the output vector and l the row. Copying bytes keeps integers intact, where a float
  // assignment could alter patterns that happen to be NaNs on some targets.
  for (int k = 0; k < 4; ++k)
    for (int l = 0; l < 4; ++l) std::memcpy(&out[k].v[l], rows[l] + offset + k, sizeof(float));
}
#endif

}  // namespace simd4

#ifdef PAILLETTE_QUERY_WIDE
namespace simd8 {

constexpr int kWidth = 8;

// Passing a __m256 by value follows a different calling convention without AVX, another reason for
// callers to carry PAILLETTE_WIDE_TARGET.
struct Float {
  __m256 v;
};
struct Mask {
  __m256 v;
};
// The attribute has to be on each function, as a namespace cannot carry it.
#define PAILLETTE_WIDE_INLINE PAILLETTE_WIDE_TARGET inline
PAILLETTE_WIDE_INLINE Float Set(float x) { return {_mm256_set1_ps(x)}; }
PAILLETTE_WIDE_INLINE Float Zero() { return {_mm256_setzero_ps()}; }
PAILLETTE_WIDE_INLINE Float operator+(Float a, Float b) { return {_mm256_add_ps(a.v, b.v)}; }
PAILLETTE_WIDE_INLINE Float operator-(Float a, Float b) { return {_mm256_sub_ps(a.v, b.v)}; }
PAILLETTE_WIDE_INLINE Float operator*(Float a, Float b) { return {_mm256_mul_ps(a.v, b.v)}; }
PAILLETTE_WIDE_INLINE Float operator/(Float a, Float b) { return {_mm256_div_ps(a.v, b.v)}; }
PAILLETTE_WIDE_INLINE Float operator-(Float a) { return {_mm256_xor_ps(a.v, _mm256_set1_ps(-0.0f))}; }
PAILLETTE_WIDE_INLINE Float Min(Float a, Float b) { return {_mm256_min_ps(a.v, b.v)}; }
PAILLETTE_WIDE_INLINE Float Max(Float a, Float b) { return {_mm256_max_ps(a.v, b.v)}; }
PAILLETTE_WIDE_INLINE Float Sqrt(Float a) { return {_mm256_sqrt_ps(a.v)}; }
PAILLETTE_WIDE_INLINE Float Abs(Float a) { return {_mm256_andnot_ps(_mm256_set1_ps(-0.0f), a.v)}; }
PAILLETTE_WIDE_INLINE Float CopySign(Float magnitude, Float s) {
  const __m256 sign = _mm256_set1_ps(-0.0f);
  return {_mm256_or_ps(_mm256_andnot_ps(sign, magnitude.v), _mm256_and_ps(sign, s.v))};
}
// OQ means ordered and quiet: lanes with NaN are false, as in simd4, and a quiet NaN raises no
// floating-point exception flag.
PAILLETTE_WIDE_INLINE Mask operator<(Float a, Float b) { return {_mm256_cmp_ps(a.v, b.v, _CMP_LT_OQ)}; }
PAILLETTE_WIDE_INLINE Mask operator<=(Float a, Float b) { return {_mm256_cmp_ps(a.v, b.v, _CMP_LE_OQ)}; }
PAILLETTE_WIDE_INLINE Mask operator>(Float a, Float b) { return {_mm256_cmp_ps(a.v, b.v, _CMP_GT_OQ)}; }
PAILLETTE_WIDE_INLINE Mask operator>=(Float a, Float b) { return {_mm256_cmp_ps(a.v, b.v, _CMP_GE_OQ)}; }
PAILLETTE_WIDE_INLINE Mask operator&(Mask a, Mask b) { return {_mm256_and_ps(a.v, b.v)}; }
PAILLETTE_WIDE_INLINE Mask operator|(Mask a, Mask b) { return {_mm256_or_ps(a.v, b.v)}; }
PAILLETTE_WIDE_INLINE Mask AndNot(Mask a, Mask b) { return {_mm256_andnot_ps(b.v, a.v)}; }
PAILLETTE_WIDE_INLINE Mask Not(Mask a) {
  return {_mm256_xor_ps(a.v, _mm256_castsi256_ps(_mm256_set1_epi32(-1)))};
}
PAILLETTE_WIDE_INLINE Mask None() { return {_mm256_setzero_ps()}; }
// blendv takes its second operand where the mask is set, hence b before a. It reads just the top
// bit of each lane, which matches simd4's bitwise merge because mask lanes are uniform.
PAILLETTE_WIDE_INLINE Mask Select(Mask m, Mask a, Mask b) { return {_mm256_blendv_ps(b.v, a.v, m.v)}; }
PAILLETTE_WIDE_INLINE Float Select(Mask m, Float a, Float b) { return {_mm256_blendv_ps(b.v, a.v, m.v)}; }
PAILLETTE_WIDE_INLINE unsigned Bits(Mask m) { return static_cast<unsigned>(_mm256_movemask_ps(m.v)); }
PAILLETTE_WIDE_INLINE Mask SharesBits(Float a, std::uint32_t m) {
  // The 256-bit integer AND and compare are AVX2 instructions; plain AVX would not be enough.
  __m256i x = _mm256_and_si256(_mm256_castps_si256(a.v), _mm256_set1_epi32(static_cast<int>(m)));
  return Not(Mask{_mm256_castsi256_ps(_mm256_cmpeq_epi32(x, _mm256_setzero_si256()))});
}
PAILLETTE_WIDE_INLINE Float Load(const float* in) { return {_mm256_loadu_ps(in)}; }
PAILLETTE_WIDE_INLINE Float LoadBits(const std::uint32_t* in) {
  return {_mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in)))};
}
PAILLETTE_WIDE_INLINE void Store(Float a, float* out) { _mm256_storeu_ps(out, a.v); }
PAILLETTE_WIDE_INLINE void Transpose(const float* const* rows, int offset, Float* out) {
  // Eight rows but still four floats from each: rows 0 to 3 and rows 4 to 7 are transposed as
  // separate 4 by 4 blocks.
  __m128 a0 = _mm_loadu_ps(rows[0] + offset), a1 = _mm_loadu_ps(rows[1] + offset),
         a2 = _mm_loadu_ps(rows[2] + offset), a3 = _mm_loadu_ps(rows[3] + offset);
  __m128 b0 = _mm_loadu_ps(rows[4] + offset), b1 = _mm_loadu_ps(rows[5] + offset),
         b2 = _mm_loadu_ps(rows[6] + offset), b3 = _mm_loadu_ps(rows[7] + offset);
  _MM_TRANSPOSE4_PS(a0, a1, a2, a3);
  _MM_TRANSPOSE4_PS(b0, b1, b2, b3);
  // Joins the halves, the first block in lanes 0 to 3 and the second in lanes 4 to 7, so lane 6 of
  // out[1] is rows[6][offset + 1]. The cast leaves the upper half undefined until the insert fills
  // it.
  out[0].v = _mm256_insertf128_ps(_mm256_castps128_ps256(a0), b0, 1);
  out[1].v = _mm256_insertf128_ps(_mm256_castps128_ps256(a1), b1, 1);
  out[2].v = _mm256_insertf128_ps(_mm256_castps128_ps256(a2), b2, 1);
  out[3].v = _mm256_insertf128_ps(_mm256_castps128_ps256(a3), b3, 1);
}
#undef PAILLETTE_WIDE_INLINE

}  // namespace simd8
#endif

}  // namespace platform
