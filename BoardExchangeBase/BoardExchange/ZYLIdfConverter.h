// The writer of board files (IDF 2.0). This slice holds the choice of the
// outer loop of a board outline among its loops.
//
// Outline point lists hold triples x, y, angle: the IDF coordinates of a
// point and, for the end of a circle arc, the arc's signed included angle
// in degrees (positive counterclockwise), else 0.
//
// AnalyseListofDomain: the 1-based position of the outer loop, the one
// that reaches highest: each segment of a loop gives a candidate, the y of
// its start for a straight segment and, for an arc, the highest y the arc
// reaches (its circle's top when the arc passes it, else the higher end;
// the start's y for an arc of zero chord). The highest candidate wins, the
// later loop on equal values. The argument (a copy) is emptied; the lists
// stay with the caller. An empty argument gives 1.
#ifndef ZYLIdfConverter_h
#define ZYLIdfConverter_h

#include "ZYLListOfDouble.h"

class ZYLIdfConverter {
 public:
  ZYLIdfConverter() = default;

  int AnalyseListofDomain(ZYLListPtrZYLListOfDouble iLists);
};

#endif
