// The viewer of a graph container, headless: a reframe (fit the graph in the
// view) is only counted; the graph's layout words are stored (ZYLGraph).
// Owned by its container.
#ifndef ZYLImplViewer_h
#define ZYLImplViewer_h

#include "ZYLGraph.h"

class ZYLImplViewer : public ZYLGraph {
 public:
  void Reframe() { ++_reframes; }
  int GetReframeCount() const { return _reframes; }

 private:
  int _reframes = 0;
};

#endif
