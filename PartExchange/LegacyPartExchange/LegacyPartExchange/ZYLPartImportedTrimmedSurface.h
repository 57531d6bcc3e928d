// ZYLPartImportedTrimmedSurface: the imported trimmed surface, and every
// incoming face below product level 4 (ZYLPartImportedFaceBase.h holds the
// road). It reads its element through the trimmed-surface interface, walks
// its loops with ZYLPartImportedEdgeOnSurface, looks for canonical forms
// only on a support that answers the face interface without a surface of
// its own, writes its dump record on success and sets the marked geometry
// implicit again (mode 0) when it removes the marks.
#ifndef ZYLPartImportedTrimmedSurface_h
#define ZYLPartImportedTrimmedSurface_h

#include "ZYLPartImportedFaceBase.h"

class ZYLPartImportedTrimmedSurface : public ZYLPartImportedFaceBase {
  ZYLDeclareClass;

 public:
  ZYLPartImportedTrimmedSurface();
  ~ZYLPartImportedTrimmedSurface() override;
};

#endif
