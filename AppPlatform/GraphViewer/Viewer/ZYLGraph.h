// The drawing of a graph, headless: its layout words are only stored.
// Horizontal centring places each level of a tree in the middle of the
// view (0 off, the default; any other value on).
#ifndef ZYLGraph_h
#define ZYLGraph_h

class ZYLGraph {
 public:
  void setHorizontalCentered(int iCentered) { _horizontalCentered = iCentered ? 1 : 0; }
  int isHorizontalCentered() const { return _horizontalCentered; }

 private:
  int _horizontalCentered = 0;
};

#endif
