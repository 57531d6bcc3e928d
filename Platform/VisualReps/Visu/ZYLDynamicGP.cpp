/*
 * Records polylines in the render instead of drawing them, and routes each redraw of a primitive
 * through DrawGP with a fresh state.
 */
#include "ZYLDynamicGP.h"

#include "ZYLMetaClass.h"

ZYLImplementClass(ZYLDynamicGP, ZYLGraphicPrimitive, ZYLImplementation, "ZYLNull", "VisualReps");

float ZYLRender::GetMMFromModelRatio(const ZYLMathPointf&) const { return _ratio; }

void ZYLRender::DrawPolyline(const float* iPoints, int iCount, int iMode, int iFlag) {
  if (!iPoints || iCount < 1) return;
  Polyline line;
  line._mode = iMode;
  line._flag = iFlag;
  line._points.reserve(static_cast<size_t>(iCount));
  // Coordinates are packed as x, y, z, so point i starts at 3 * i; two points use elements 0 to 5.
  for (int i = 0; i < iCount; ++i) line._points.emplace_back(iPoints[3 * i], iPoints[3 * i + 1], iPoints[3 * i + 2]);
  _polylines.push_back(std::move(line));
}

ZYLDynamicGP::ZYLDynamicGP() = default;
ZYLDynamicGP::~ZYLDynamicGP() = default;

void ZYLDynamicGP::Draw(ZYLRender& iRender) {
  ZYLDrawState state;
  DrawGP(iRender, state);
}

void ZYLDynamicGP::DrawGP(ZYLRender&, ZYLDrawState&) {}
