// Numeric constants of the mathematics layer. Angles are radians, lengths mm.
#ifndef ZYLMathConstants_h
#define ZYLMathConstants_h

constexpr double ZYLEpsilon = 2.22e-16;     // relative precision of a double
constexpr double ZYLEpsg = 1e-12;           // zero of squared norms
constexpr double ZYLSqrtEpsg = 1e-6;        // square root of ZYLEpsg
constexpr double ZYLSquareEpsg = 1e-24;     // square of ZYLEpsg
constexpr double ZYLPI = 3.14159265358979323846;
constexpr double ZYL2PI = 2.0 * ZYLPI;
constexpr double ZYLPIBY2 = 0.5 * ZYLPI;
constexpr double ZYLDegreeToRadian = ZYLPI / 180.0;
constexpr double ZYLRadianToDegree = 180.0 / ZYLPI;
constexpr double ZYLMathInfinite = 1e30;    // larger than any model value

#endif
