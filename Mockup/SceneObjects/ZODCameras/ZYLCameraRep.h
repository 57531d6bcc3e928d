// How a camera looks in the 3D viewer. ZYLCameraRep is a bag built once
// from the camera (ZYLI3DCamera) and the viewer's aspect ratio, in one of
// two looks chosen by the camera's selection state (ZYLICameraStateSelect):
//
// - selected (a non-zero state): the view frame. With the eye E, target G,
//   sight d, zenith z and r the unit vector along d x z, the frame is
//   centred on C (G for camera type 0, else the midpoint of E and G), of
//   half height h = |EG| tan(view angle) (the tangent of the whole angle)
//   and half width w = h x aspect: P0 = C - hz + wr, P1 = C + hz + wr,
//   P2 = C + hz - wr, P3 = C - hz - wr. Points: E (symbol 5) and the Pk
//   (symbol 23); the frame bag holds the four frame lines and nine
//   viewfinder marks at the inner corners Qk = C + 0.8 (Pk - C) (two per
//   corner, and the ninth closing the mark of Q3); for type 0 a pyramid
//   bag holds the lines from E to each Pk. Bounding sphere: centre E,
//   radius 2 |EG|.
// - not selected: a ZYLCameraSymbol (a small pyramid at the eye, of
//   constant size on screen) in a custom rep with the attribute words
//   0xFD014010 and 0x000000FF, with the same bounding sphere.
//
// A view angle of 90 degrees or more, or an angle that is not finite, has
// no finite tangent: the frame then collapses onto its centre as for 0. So
// does a frame whose right vector cannot be had (a zenith along the
// sight).
//
// Lifetime: counted; children belong to the bags they were added to. The
// rep reads the camera only while it is built and keeps no reference on it:
// the camera's visualisation holds the rep, so a reference back would keep
// the camera alive for ever.
#ifndef ZYLCameraRep_h
#define ZYLCameraRep_h

#include "ZYLDynamicGP.h"
#include "ZYLI3DCamera.h"
#include "ZYLReps.h"

#include <array>

class ZYLCameraRep : public ZYL3DBagRep {
  ZYLDeclareClass;

 public:
  static constexpr int kEyeSymbol = 5;
  static constexpr int kCornerSymbol = 23;
  static constexpr uint32_t kSymbolAttribute1 = 0xFD014010u;
  static constexpr uint32_t kSymbolAttribute2 = 0x000000FFu;
  static constexpr float kSymbolSize = 20.0f;
  static constexpr double kInnerScale = 0.8;
  static constexpr double kMarkLength = 0.2;

  ZYLCameraRep(const ZYLI3DCamera_var& iCamera = ZYLI3DCamera_var(), float iAspectRatio = 1.0f);
  ~ZYLCameraRep() override;
  ZYLCameraRep(const ZYLCameraRep&) = delete;
  ZYLCameraRep& operator=(const ZYLCameraRep&) = delete;

  int IsSelected() const { return _selected; }
  const ZYLMathPoint& GetCentre() const { return _centre; }
  const std::array<ZYLMathPoint, 4>& GetOuterCorners() const { return _outer; }
  const std::array<ZYLMathPoint, 4>& GetInnerCorners() const { return _inner; }
  // The children kept to set the geometry (null when not built).
  ZYL3DPointRep* GetEyePoint() const { return _eyePoint; }
  ZYL3DPointRep* GetCornerPoint(int iIndex) const;
  ZYL3DLineRep* GetFrameLine(int iIndex) const;
  ZYL3DLineRep* GetMarkLine(int iIndex) const;
  ZYL3DLineRep* GetPyramidLine(int iIndex) const;
  ZYL3DBagRep* GetFrameBag() const { return _frameBag; }
  ZYL3DBagRep* GetPyramidBag() const { return _pyramidBag; }

 private:
  void BuildSelected(ZYLI3DCamera* iCamera);
  void BuildSymbol(ZYLI3DCamera* iCamera);
  int _selected = 0;
  ZYLMathPoint _eye, _target, _centre;
  std::array<ZYLMathPoint, 4> _outer{}, _inner{};
  float _aspect;
  ZYL3DPointRep* _eyePoint = nullptr;
  std::array<ZYL3DPointRep*, 4> _cornerPoints{};
  std::array<ZYL3DLineRep*, 4> _frameLines{};
  std::array<ZYL3DLineRep*, 9> _markLines{};
  ZYL3DBagRep* _frameBag = nullptr;
  std::array<ZYL3DLineRep*, 4> _pyramidLines{};
  ZYL3DBagRep* _pyramidBag = nullptr;
};

// The camera symbol: a pyramid from the eye along the sight whose depth is
// 0.6 x size millimetres on screen (size x 0.6 x the render's
// millimetre-to-model ratio), its base 4 by 3; drawn again at each redraw
// as four edges (polylines of 2 points, arguments 0, 0) and the base (4
// points, arguments 2, 0).
class ZYLCameraSymbol : public ZYLDynamicGP {
  ZYLDeclareClass;

 public:
  static constexpr float kDepthFactor = 0.6f;
  static constexpr float kHalfDiagonalFactor = 0.5773672f;
  static constexpr float kBaseHeight = 0.75f;
  static constexpr float kBaseWidth = 1.0f;
  static constexpr int kBaseMode = 2;

  ZYLCameraSymbol(float iSize = 0.0f, const ZYLMathPointf& iPosition = {},
                  const ZYLMathDirectionf& iDirection = ZYLMathDirectionf(0.0f, 0.0f, -1.0f),
                  const ZYLMathDirectionf& iZenith = ZYLMathDirectionf(0.0f, 1.0f, 0.0f));
  const ZYLMathPointf& GetPosition() const { return _position; }
  float GetSize() const { return _size; }
  void DrawGP(ZYLRender& iRender, ZYLDrawState& iState) override;

 private:
  ZYLMathPointf _position;
  ZYLMathDirectionf _direction;
  ZYLMathDirectionf _zenith;
  float _size;
};

#endif
