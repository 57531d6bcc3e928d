// Standard views of a viewpoint (see the header for the table of views).
#include "ZYLViewpointViews.h"

#include "ZYLViewer.h"

namespace {

using ZYLViewpointViewsVec = ZYLMathVectorf;

// Below this squared norm a cross product counts as null (parallel inputs).
constexpr float ZYLViewpointViewsNullCross = 1e-30f;
// The level view keeps the current sight when it is parallel to d2.
constexpr float ZYLViewpointViewsParallelNorm = 1e-15f;

// Normalises ioVector; false (unchanged) for a null vector.
bool ZYLViewpointViewsUnit(ZYLViewpointViewsVec& ioVector) {
  const float norm = ioVector.Norm();
  // The negated comparison refuses a NaN norm as well as a zero one, so the division below only
  // runs with a positive length.
  if (!(norm > 0.0f)) return false;
  ioVector /= norm;
  return true;
}

ZYLViewpointViewsVec ZYLViewpointViewsFloat(const ZYLMathVector& iVector) {
  return ZYLViewpointViewsVec(static_cast<float>(iVector.GetX()), static_cast<float>(iVector.GetY()),
                              static_cast<float>(iVector.GetZ()));
}

ZYLMathVector ZYLViewpointViewsDouble(const ZYLViewpointViewsVec& iVector) {
  return ZYLMathVector(iVector.GetX(), iVector.GetY(), iVector.GetZ());
}

}  // namespace

void ViewpointGetOtherView(ZYL3DViewpoint& ioViewpoint, const ZYLMathDirectionf& iD1, const ZYLMathDirectionf& iD2,
                           int iViewType, int iKeepTarget, int iEndMode) {
  // This check is what lets the default branch of the switch stand for type 7 alone.
  if (iViewType < ZYLViewIsometric || iViewType > ZYLViewLevel) return;
  const ZYLViewpointViewsVec d1 = iD1;
  const ZYLViewpointViewsVec d2 = iD2;
  const ZYLViewpointViewsVec current = ZYLViewpointViewsFloat(ioViewpoint.GetSightDirection());
  ZYLViewpointViewsVec n = d1 ^ d2;
  // The threshold is tested first, so n is normalised only when d1 and d2 are not parallel. When
  // hasN is false, n holds no usable direction and the cases that need it return.
  const bool hasN = n.SquareNorm() > ZYLViewpointViewsNullCross && ZYLViewpointViewsUnit(n);
  ZYLViewpointViewsVec sight = d1;
  ZYLViewpointViewsVec up = d2;
  switch (iViewType) {
    case 0:
      if (!hasN) return;
      // With d1 = (1,0,0) and d2 = (0,0,1), n is (0,-1,0) and the sight becomes (1,1,-1) before
      // normalising: forward, sideways and down. The double cross product then gives an up along
      // (1,1,2), which is d2 without its part along the sight.
      sight = d1 - n - d2;
      if (!ZYLViewpointViewsUnit(sight)) return;
      up = (sight ^ d2) ^ sight;
      break;
    case 1:
      break;
    case 2:
      sight = -d1;
      break;
    case 3:
      if (!hasN) return;
      sight = n;
      break;
    case 4:
      if (!hasN) return;
      sight = -n;
      break;
    case 5:
      sight = -d2;
      up = d1;
      break;
    case 6:
      sight = d2;
      up = -d1;
      break;
    default:  // level
      if (!hasN) return;
      if ((current ^ d2).Norm() > ZYLViewpointViewsParallelNorm) {
        // Dropping the d2 component levels the sight: with d1 = (1,0,0) and d2 = (0,0,1), a
        // current sight of (0.6,0,-0.8) becomes (0.6,0,0), and the normalisation after the switch
        // makes it (1,0,0).
        sight = d1 * (current * d1) + n * (current * n);
        up = d2;
      } else {
        // Looking straight along d2 leaves nothing to project, so both the sight and the up are
        // kept as they are.
        sight = current;
        up = ZYLViewpointViewsFloat(ioViewpoint.GetUpDirection());
      }
      break;
  }
  // The last early return comes before BeginModification, so no path leaves the bracket open.
  if (!ZYLViewpointViewsUnit(sight)) return;
  ZYLViewpointViewsVec right = sight ^ up;
  if (ZYLViewpointViewsUnit(right) && right.GetX() + right.GetY() + right.GetZ() > 0.0f) {
    ZYLViewpointViewsVec corrected = right ^ sight;
    if (ZYLViewpointViewsUnit(corrected)) up = corrected;
  }
  ioViewpoint.BeginModification();
  if (iKeepTarget == ZYLViewKeepTarget) {
    // The focus and the old sight must be read before SetSightDirection replaces the sight, since
    // they locate the target. With origin (0,0,0), focus 10 and a sight turning from (1,0,0) to
    // (0,1,0), the target is (10,0,0) and the origin moves to (10,-10,0).
    const double focus = ioViewpoint.GetFocusDistance();
    const ZYLMathVector currentSight = ioViewpoint.GetSightDirection();
    ioViewpoint.SetOrigin(ioViewpoint.GetOrigin() + currentSight * focus - ZYLViewpointViewsDouble(sight) * focus);
  }
  ioViewpoint.SetSightDirection(ZYLViewpointViewsDouble(sight));
  ioViewpoint.SetUpDirection(ZYLViewpointViewsDouble(up));
  ioViewpoint.EndModification(iEndMode);
}
