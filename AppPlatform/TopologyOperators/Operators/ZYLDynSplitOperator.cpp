#include "ZYLDynSplitOperator.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLGeoFactory.h"
#include "ZYLMathBox.h"
#include "ZYLPlane.h"
#include "ZYLSkinOperator.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopResultScope.h"
#include "ZYLTopologicalOperator.h"

namespace {

constexpr const char* SplitName = "ZYLDynSplitOperator";
enum SplitType : int { SplitKeepsNormalSide = 1, SplitKeepsOtherSide = 2 };
// The square skin of a plane reaches this far past the body's box.
constexpr double SplitMargin = 1.0;

}  // namespace

ZYLSurLimits ZYLDynSplitOperator::PlaneSquare(ZYLPlane* plane, const ZYLMathBox& box) {
  const ZYLMathVector u = plane->GetFirstDirection(), v = plane->GetSecondDirection();
  const ZYLMathPoint low = box.GetLow(), high = box.GetHigh();
  const ZYLMathPoint centre((low.GetX() + high.GetX()) / 2, (low.GetY() + high.GetY()) / 2,
                            (low.GetZ() + high.GetZ()) / 2);
  const double half = (high - low).Norm() / 2 + SplitMargin;
  const ZYLSurParam c = plane->Project(centre);
  return ZYLSurLimits(c.GetParamU() - half / u.Norm(), c.GetParamV() - half / v.Norm(), c.GetParamU() + half / u.Norm(),
                      c.GetParamV() + half / v.Norm());
}

ZYLDynSplitOperator::ZYLDynSplitOperator(ZYLGeoFactory* iFactory, ZYLBody* iBody, int iType,
                                         ZYLKRNJournalList* iJournal)
    : ZYLTopOperator(iFactory, iJournal), _body(iBody), _type(iType) {
  if (!iFactory) ZYLTopOpBadInput(SplitName, "no factory");
  if (!iBody || !dynamic_cast<ZYLCXBody*>(iBody->GetImpl())) ZYLTopOpBadInput(SplitName, "no body");
  // Only the two sides are defined.
  if (iType != SplitKeepsNormalSide && iType != SplitKeepsOtherSide)
    ZYLTopOpBadInput(SplitName, "a split type other than 1 and 2");
}

void ZYLDynSplitOperator::SetCuttingElement(ZYLPlane* iPlane) { _plane = iPlane, _skin = nullptr; }

void ZYLDynSplitOperator::SetCuttingElement(ZYLBody* iSkin) { _skin = iSkin, _plane = nullptr; }

void ZYLDynSplitOperator::SetCuttingElement(ZYLSurface* iSurface) {
  auto* plane = dynamic_cast<ZYLPlane*>(iSurface);
  if (iSurface && !plane)
    ZYLTopOpRaiseInt(ZYLTopOpIntError::NotSupported, SplitName, "a cutting surface other than a plane", __FILE__,
                     __LINE__);
  SetCuttingElement(plane);
}

int ZYLDynSplitOperator::Run() {
  SetResult(nullptr);
  if (!_plane && !_skin) ZYLTopOpBadInput(SplitName, "no cutting element");
  ZYLGeoFactory* factory = GetFactory();
  ZYLTopOpConverting([&] {
    ZYLTopResultScope scope(factory);
    ZYLBody* skin = _skin;
    if (!skin) {
      ZYLSkinOperator square(factory, _plane, PlaneSquare(_plane, dynamic_cast<ZYLCXBody*>(_body->GetImpl())->GetBoundingBox()));
      square.Run();
      skin = square.GetResult();
    }
    ZYLBody* result = nullptr;
    ZYLBody* copy = nullptr;
    {
      ZYLTopologicalOperator op(factory, GetJournal(), nullptr);
      copy = op.CloneBody(_body);
      if (!copy) ZYLTopOpBadInput(SplitName, "a body that cannot be copied");
      result = op.SplitBySkin(copy, skin, _type == SplitKeepsNormalSide ? 1 : -1);
    }
    // Without a result the scope discards everything made. With one, the
    // copy and the square skin leave the factory, but only what the result
    // does not reach: its faces and edges hold their surfaces and p-lines.
    if (!result) return;
    scope.DropUnreached(result);
    scope.Keep(result);
    SetResult(result);
  });
  return 0;
}

ZYLDynSplitOperator* ZYLDynCreateSplit(ZYLGeoFactory* iFactory, ZYLBody* iBody, int iType,
                                       ZYLKRNJournalList* iJournal) {
  return new ZYLDynSplitOperator(iFactory, iBody, iType, iJournal);
}
