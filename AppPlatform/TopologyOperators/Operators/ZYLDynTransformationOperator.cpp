/*
 * Maps a body by a transformation, in up to three ways tried in turn. Run first copies the body
 * through a transformation manager. If the geometry refuses with a kernel error, that attempt is
 * discarded and RunAffine rebuilds the body from mapped corners, turning to RunThroughNurbs when
 * the rebuild cannot read it. The setters must come before Run; each one replaces the
 * transformation set before it and notes its name in _calls.
 */
#include "ZYLDynTransformationOperator.h"

#include <cmath>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXTopology.h"
#include "ZYLCloneManager.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNError.h"
#include "ZYLKRNJournal.h"
#include "ZYLMathPlane.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopPlanarSolid.h"
#include "ZYLTopResultScope.h"

namespace {

constexpr const char* TransformationName = "ZYLDynTransformationOperator";

}  // namespace

ZYLDynTransformationOperator::ZYLDynTransformationOperator(ZYLGeoFactory* iFactory, ZYLBody* iBody,
                                                           ZYLKRNJournalList* iJournal)
    : ZYLTopOperator(iFactory, iJournal), _body(iBody) {
  if (!iFactory) ZYLTopOpBadInput(TransformationName, "no factory");
  // Run casts the same implementation again without a check and relies on this one.
  if (!iBody || !dynamic_cast<ZYLCXBody*>(iBody->GetImpl())) ZYLTopOpBadInput(TransformationName, "no body");
}

void ZYLDynTransformationOperator::SetTransformation(const ZYLMathTransformation& iTransformation) {
  _calls.emplace_back("SetTransformation");
  _transformation = iTransformation;
}

void ZYLDynTransformationOperator::SetTransformation(const ZYLMathPoint& iCentre, double iFactor) {
  _calls.emplace_back("SetTransformation");
  // The call is noted before the factor is checked, so a refused call is listed too, while the
  // transformation set earlier stays. Negative factors pass.
  if (!std::isfinite(iFactor) || iFactor == 0) ZYLTopOpBadInput(TransformationName, "a scaling by 0");
  _transformation = ZYLMathTransformation(iFactor, iCentre);
}

// Scales along the plane's normal only: points of the plane stay where they are, and a factor of
// -1 mirrors the body. The formula needs a normal of length 1.
void ZYLDynTransformationOperator::SetTransformation(const ZYLMathPlane& iPlane, double iFactor) {
  _calls.emplace_back("SetTransformation");
  if (!std::isfinite(iFactor) || iFactor == 0) ZYLTopOpBadInput(TransformationName, "a scaling by 0");
  // p -> p + (k - 1) ((p - o).n) n
  const ZYLMathVector n = iPlane.GetNormal();
  const double s = iFactor - 1;
  const double along = s * ((iPlane.GetOrigin() - ZYLMathPoint(0, 0, 0)) * n);
  // Nine coefficients of the linear part, which is symmetric, then the translation. With n = (0,
  // 0, 1), an origin at z = 2 and a factor of 3, s is 2 and along is 4, so z becomes 3z - 4: 2
  // stays 2, and 5 becomes 11, three times as far from the plane.
  const double coefs[12] = {1 + s * n.GetX() * n.GetX(), s * n.GetX() * n.GetY(),     s * n.GetX() * n.GetZ(),
                            s * n.GetY() * n.GetX(),     1 + s * n.GetY() * n.GetY(), s * n.GetY() * n.GetZ(),
                            s * n.GetZ() * n.GetX(),     s * n.GetZ() * n.GetY(),     1 + s * n.GetZ() * n.GetZ(),
                            -along * n.GetX(),           -along * n.GetY(),           -along * n.GetZ()};
  _transformation = ZYLMathTransformation(coefs);
}

void ZYLDynTransformationOperator::SetOption(int iOption) {
  _calls.emplace_back("SetOption");
  _option = iOption;
}

int ZYLDynTransformationOperator::Run() {
  SetResult(nullptr);
  ZYLGeoFactory* factory = GetFactory();
  auto* source = dynamic_cast<ZYLCXBody*>(_body->GetImpl());
  ZYLTopOpConverting([&] {
    // Carries the refusal out of the block, so that the first scope has closed and discarded its
    // attempt before the rebuild opens its own.
    bool rebuild = false;
    {
      ZYLTopResultScope scope(factory);
      ZYLTransfoManager manager(factory, _transformation, 0);
      // Every cell and domain of the body gets an image of its own.
      ZYLListPtrZYLIKRNObject links;
      source->GetAllLinks(links);
      manager.Add(source);
      for (ZYLKRNObject* link : links)
        if (dynamic_cast<ZYLCXTopology*>(link)) manager.Add(link);
      try {
        manager.Run();
      } catch (ZYLErrorException& e) {
        // The geometry refuses a transformation that changes its shape:
        // what the copy made goes with this scope.
        if (!e.Peek()->IsAKindOf(ZYLKRNError::ClassName())) throw;
        e.Take()->Flush();
        rebuild = true;
      }
      if (!rebuild) {
        auto* image = dynamic_cast<ZYLCXBody*>(manager.ReadImage(source));
        if (!image) ZYLTopOpBadInput(TransformationName, "the body has no image");
        ZYLBody* result = dynamic_cast<ZYLBody*>(image->GetInterface());
        // Reported only once the copy has succeeded, so a refused attempt leaves no entries beside
        // those of the rebuild.
        if (ZYLKRNJournalList* journal = GetJournal()) manager.WriteReport(journal, ZYLKRNJournalItem::Modification, 0);
        scope.Keep(result);
        SetResult(result);
      }
    }
    // A polyhedron is rebuilt from its mapped corners; anything curved is
    // mapped in its NURBS forms.
    if (rebuild) {
      ZYLTopResultScope scope(factory);
      RunAffine(scope);
    }
  });
  return 0;
}

// Mapping the corners is enough for a polyhedron, since an affine map takes lines to lines and
// planes to planes. The scope is the caller's; the result must be kept in it before returning, or
// it is discarded.
void ZYLDynTransformationOperator::RunAffine(ZYLTopResultScope& ioScope) {
  ZYLTopPlanarSolid rebuilt(GetFactory(), TransformationName);
  ZYLBody* result = nullptr;
  try {
    result = rebuilt.Build(_body, [this](const ZYLMathPoint& p) { return _transformation * p; });
  } catch (ZYLErrorException& e) {
    // A body the rebuild cannot read (curved faces and edges, seams) is
    // mapped in its NURBS forms.
    if (!e.Peek()->IsAKindOf(ZYLTopOpIntError::ClassName()) && !e.Peek()->IsAKindOf(ZYLTopOpInError::ClassName()))
      throw;
    e.Take()->Flush();
    // Returning here skips the journal, Keep and SetResult below, so RunThroughNurbs has to see to
    // them itself with the same scope.
    return RunThroughNurbs(ioScope);
  }
  if (ZYLKRNJournalList* journal = GetJournal())
    for (const auto& [from, face] : rebuilt.GetMade()) {
      ZYLListPtrZYLGeometry olds, news;
      olds.Append(from);
      news.Append(face);
      journal->Report(ZYLKRNJournalItem::Modification, olds, news);
    }
  ioScope.Keep(result);
  SetResult(result);
}

ZYLDynTransformationOperator* ZYLDynCreateTransformation(ZYLGeoFactory* iFactory, ZYLBody* iBody,
                                                         ZYLKRNJournalList* iJournal) {
  return new ZYLDynTransformationOperator(iFactory, iBody, iJournal);
}
