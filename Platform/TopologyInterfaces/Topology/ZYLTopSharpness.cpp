/*
 * Turns a sharpness into text: two switches map the codes to names, and both stream operators join
 * those names in the same format.
 */
#include "ZYLTopSharpness.h"

#include <ostream>

#include "ZYLKRNOutput.h"

const char* ZYLTopSharpness::ContinuityName(int continuity) {
  switch (continuity) {
    case 0: return "Unknown Continuity";
    case 1: return "Sharp";
    case 2: return "ZYLSmooth";
    case 3: return "G1";
    case 7: return "G2";
    // Codes without a name, such as 4 to 6, print this text instead of failing.
    default: return " unexpected geo continuity value ";
  }
}

const char* ZYLTopSharpness::ConvexityName(int convexity) {
  switch (convexity) {
    case 0: return "Unknown Convexity";
    case 1: return "Convex";
    case 2: return "Razor Blade";
    case -1: return "Concave";
    default: return " unexpected convexity value ";
  }
}

// A sharpness of (1, -1) is written as (Sharp,Concave), and a default-constructed one as (Unknown
// Continuity,Unknown Convexity).
ZYLKRNOutput& operator<<(ZYLKRNOutput& output, const ZYLTopSharpness& sharpness) {
  return output << "(" << ZYLTopSharpness::ContinuityName(sharpness.GetContinuity()) << ","
                << ZYLTopSharpness::ConvexityName(sharpness.GetConvexity()) << ")";
}

std::ostream& operator<<(std::ostream& output, const ZYLTopSharpness& sharpness) {
  return output << "(" << ZYLTopSharpness::ContinuityName(sharpness.GetContinuity()) << ","
                << ZYLTopSharpness::ConvexityName(sharpness.GetConvexity()) << ")";
}
