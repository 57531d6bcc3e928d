// Dynamic graphic primitives: primitives whose geometry is computed again at
// every redraw from the render (so that a symbol keeps its size on screen),
// and the recording render they draw through.
//
// ZYLRender: nothing is drawn; each polyline is recorded (points, count and
// the two further arguments) and tests read the records back. The
// millimetre-to-model ratio is scripted (SetMMFromModelRatio, 1 by default)
// and answered for any position.
//
// ZYLDynamicGP: Draw (a redraw) makes a draw state and hands both render and
// state to DrawGP, which derived primitives override (they prepare the
// state before drawing).
//
// Lifetime: primitives are counted objects (see ZYLReps.h); a render and a
// draw state belong to their caller.
#ifndef ZYLDynamicGP_h
#define ZYLDynamicGP_h

#include "ZYLMathVector.h"
#include "ZYLReps.h"

#include <vector>

class ZYLRender {
 public:
  struct Polyline {
    std::vector<ZYLMathPointf> _points;
    int _mode = 0;
    int _flag = 0;
  };
  void SetMMFromModelRatio(float iRatio) { _ratio = iRatio; }
  float GetMMFromModelRatio(const ZYLMathPointf& iPosition) const;
  // iPoints holds 3 x iCount floats; a null array or a count below 1 draws
  // nothing.
  void DrawPolyline(const float* iPoints, int iCount, int iMode, int iFlag);
  const std::vector<Polyline>& GetPolylines() const { return _polylines; }
  void Clear() { _polylines.clear(); }

 private:
  float _ratio = 1.0f;
  std::vector<Polyline> _polylines;
};

// What the platform prepares before a dynamic primitive draws (ours: a count
// of the preparations, for tests).
class ZYLDrawState {
 public:
  void Prepare() { ++_prepared; }
  int GetPrepareCount() const { return _prepared; }

 private:
  int _prepared = 0;
};

class ZYLDynamicGP : public ZYLGraphicPrimitive {
  ZYLDeclareClass;

 public:
  ZYLDynamicGP();
  ~ZYLDynamicGP() override;
  virtual void Stream() {}
  virtual void UnStream() {}
  // One redraw: a new draw state, then DrawGP.
  virtual void Draw(ZYLRender& iRender);
  virtual void ComputeTextureCoordinates() {}
  // The drawing of the primitive; nothing here.
  virtual void DrawGP(ZYLRender& iRender, ZYLDrawState& iState);
};

#endif
