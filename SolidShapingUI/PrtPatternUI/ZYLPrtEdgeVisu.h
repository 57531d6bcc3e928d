// The representation of a B-rep edge (ZYLI3DGeoVisu on "ZYLCXEdge"): a
// polyline through its curve between its vertices, a straight edge's two
// ends, any other's kSamples + 1 points evenly spaced in its parameter, so
// that the previews and highlights drawn from a body's edges show them.
//
// Lifetime: an extension of the edge; the rep is the adapter's (built once).
#ifndef ZYLPrtEdgeVisu_h
#define ZYLPrtEdgeVisu_h

#include "ZYLIVisu.h"

class ZYLPrtEdgeVisu : public ZYLExtIVisu {
  ZYLDeclareClass;

 public:
  ZYLPrtEdgeVisu();
  ~ZYLPrtEdgeVisu() override;
  ZYLRep* BuildRep() override;
  static constexpr int kSamples = 24;
};

#endif
