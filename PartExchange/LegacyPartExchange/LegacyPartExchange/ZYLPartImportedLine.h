// ZYLPartImportedLine: the imported curve that rebuilds a line: end points, else parameter extents on (origin, direction), else
// the line from origin - 10 M to origin + 10 M (M the model size); then
// clipped to the model box [-M, M]^3. A line wholly outside the box is
// recorded with status 5 and no line. Unreadable or degenerate data:
// "ZYLPartImportedLine.Error.Line" and a ZYLPartError.
// Made curves go to the caller's list and the element's result (status 1).
#ifndef ZYLPartImportedLine_h
#define ZYLPartImportedLine_h

#include "ZYLPartImportedCurve.h"

class ZYLPartImportedLine : public ZYLPartImportedCurve {
  ZYLDeclareClass;

 public:
  ZYLPartImportedLine();
  ~ZYLPartImportedLine() override;
  ZYLListValZYLBaseUnknown_var* CreateInSolidShaping(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart) override;
};

// The part of segment P1 P2 inside the box [-S, S]^3: Q1 (P1 when inside,
// else where the segment enters), Q2 (P2 when inside, else where it
// leaves); answers 0 when the segment does not meet the box (Q1, Q2 then
// P1, P2). A degenerate segment meets the box when its point is inside.
int ZYLPartClipToModel(const ZYLMathPoint& iP1, const ZYLMathPoint& iP2, double iSize, ZYLMathPoint& oQ1,
                       ZYLMathPoint& oQ2);
#endif
