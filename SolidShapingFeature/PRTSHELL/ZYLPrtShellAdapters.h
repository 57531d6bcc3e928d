// The implementation objects of the shell and thickness (ZYLIPrtImplement
// on "Shell" and "Thickness") and the adapters they make: the ancestry and
// the B-rep inputs are the set elements of "FaceList", in order;
// the favourite input its first element; a selection is valid for
// paste when its leaf is a reference surface of no two-dimensional result,
// or a shape feature body (ZYLPrtPasteOnSurface, shared with the draft).
// The other answers are the default adapters'. Lifetime: the adapters
// live with their implementation object. No failures of their own.
#ifndef ZYLPrtShellAdapters_h
#define ZYLPrtShellAdapters_h

#include "ZYLPrtFeatureImpl.h"

class ZYLPathElement;

int ZYLPrtPasteOnSurface(ZYLPathElement* iPath);

class ZYLPrtShellImpl : public ZYLPrtFeatureImpl {
  ZYLDeclareClass;

 public:
  void Init() override;
};

class ZYLPrtThickImpl : public ZYLPrtFeatureImpl {
  ZYLDeclareClass;

 public:
  void Init() override;
};

#endif
