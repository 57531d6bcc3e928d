// The lines a draft pivots on, shown in magenta while the draft is edited
// (ZYLPrtDraftReflectLine, ZYLI3DGeoVisu on the late type "DraftReflectLine",
// made only by the draft modify command around its draft).
//   Build3DRep: a new bag (the caller's) of one representation per line:
//     modes 1 and 2, the reflect curves of every face to draft for the
//     pulling direction p and the angle 90 - a degrees with p (curves only
//     where the geometry operators find some: cylinders and cones); mode 0,
//     the neutral line: the section of a skin of the faces to draft by the
//     neutral face's plane when that is one planar face, else by a skin of
//     the neutral faces (their smooth propagation when the draft propagates
//     its neutral), the bag placed by the editor's matrix. Each line red
//     255, green 0, blue 255, alpha 255, thickness 4, inheritance modes 4
//     and 16; it draws segments of its own (one per straight line, 32
//     along a curve, per edge of the section), so a bag stays whole after
//     the geometry it was drawn from is gone.
// What a build makes in the part's geometric factory (the curves, the
// section body) is kept by the representation and removed from the factory
// at its next build and when it dies, the skins the section stands on with
// it. A platform error on the way is traced and the bag built so far
// answered (the operators take back what they made before they raise; what
// they answered is kept and removed as above); other errors pass on.
// Lifetime: holds the draft and shares the part's geometric factory, so the
// factory outlives what it must remove there.
#ifndef ZYLPrtDraftReflectLine_h
#define ZYLPrtDraftReflectLine_h

#include <memory>
#include <vector>

#include "ZYLIDraft.h"
#include "ZYLIVisu.h"
#include "ZYLReps.h"

class ZYLGeoFactory;
class ZYLGeometry;

class ZYLPrtDraftReflectLine : public ZYLExtIVisu {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtDraftReflectLine(const ZYLIDraft_var& iDraft = ZYLIDraft_var());
  ~ZYLPrtDraftReflectLine() override;
  ZYL3DBagRep* Build3DRep();
  ZYLRep* BuildRep() override;
  // How many curves and bodies the last build left in the factory.
  int GetMadeCount() const { return static_cast<int>(_made.size()); }

 private:
  void RemoveMade();
  void AddLine(ZYL3DBagRep& ioBag, ZYLBaseUnknown* iLine);
  ZYLIDraft_var _draft;
  std::shared_ptr<ZYLGeoFactory> _factory;
  std::vector<ZYLGeometry*> _made;
};

#endif
