// The chamfer's reference-face arrow, shown on the chamfer's first object:
// for an edge it starts on the edge and points into the face on the side the
// reference-face flag chooses (side 2 when set, side 1 else); for a face it
// points from the face's last bounding edge into the face itself (flag 0)
// or into the face across its chosen sharp limit (flag set: the side of
// the last sharp limit bounding the face, away from the face). The origin
// is the point of the edge nearest to the face's point, by the distance
// operator. Everything is read on the body the chamfer is applied to (its
// input's result, where its objects are named). Without an object, or when
// the object names no cell there, the arrow is hidden. A click
// sends one ZYLPrtAxisRevNotification; the arrow changes only when the
// command calls Update.
//
// Lifetime: held by the chamfer modify command; holds the chamfer.
#ifndef ZYLPrtChamferAxis_h
#define ZYLPrtChamferAxis_h

#include "ZYLIChamfer.h"
#include "ZYLPrtObjectAgent.h"

class ZYLPrtChamferAxis : public ZYLPrtAxis1Agent {
 public:
  ZYLPrtChamferAxis();
  ~ZYLPrtChamferAxis() override;
  ZYLPrtChamferAxis(const ZYLPrtChamferAxis&) = delete;
  ZYLPrtChamferAxis& operator=(const ZYLPrtChamferAxis&) = delete;

  void Initialize() override;
  void ActivateMan(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData) override;
  void SetChamfer(ZYLISpecObject_var iChamfer);
  void Update();
  // 1 while the arrow is shown.
  int IsShown() const { return _shown ? 1 : 0; }

 private:
  ZYLIChamfer_var _chamfer;
  bool _shown = false;
};

#endif
