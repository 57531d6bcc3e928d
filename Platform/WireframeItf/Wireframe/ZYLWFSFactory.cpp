/*
 * Checks the input for reference planes and lofts, builds them and keeps them for the factory's
 * lifetime. CreatePlane turns two directions into an orthonormal pair, has the geometric factory
 * make the plane and wraps it in a record; CreateLoft returns an empty loft that the caller fills.
 * Both hand out plain pointers to objects the factory owns, which callers must not delete or use
 * after it. Bad input ends in Refuse before anything is recorded.
 */
#include "ZYLWFSFactory.h"

#include <cmath>

#include "ZYLGeoFactory.h"
#include "ZYLMathConstants.h"
#include "ZYLMetaClass.h"
#include "ZYLPlane.h"

ZYLImplementError(ZYLWFSInputError, ZYLInputError, "WireframeItf");
ZYLDefineErrorTable(ZYLWFSInputError,
                    {{ZYLWFSInputError::BadPlane, "BadPlane", "Bad plane",
                      "A plane needs a finite origin and two independent directions."},
                     {ZYLWFSInputError::BadLoft, "BadLoft", "Bad loft", "A loft's kind is 2 or 3."}});

namespace {

class Plane : public ZYLIWFSPlane {
 public:
  Plane(ZYLPlane* plane, const ZYLMathPoint& origin, const ZYLMathVector& normal)
      : _plane(plane), _origin(origin), _normal(normal) {}
  const std::string& GetType() const override { return _type; }
  ZYLPlane* GetPlane() const override { return _plane; }
  ZYLMathPoint GetOrigin() const override { return _origin; }
  ZYLMathVector GetNormal() const override { return _normal; }

 private:
  std::string _type = "RefPlane";
  ZYLPlane* _plane;
  ZYLMathPoint _origin;
  ZYLMathVector _normal;
};

// Sections and guides stay in the order they were added, with no check for null or duplicates.
// Just their addresses are kept.
class Loft : public ZYLIWFSLoft {
 public:
  explicit Loft(int kind) : _kind(kind) {}
  int GetKind() const override { return _kind; }
  const std::vector<const void*>& GetSections() const override { return _sections; }
  const std::vector<const void*>& GetGuides() const override { return _guides; }
  void AddSection(const void* iSection) override { _sections.push_back(iSection); }
  void AddGuide(const void* iGuide) override { _guides.push_back(iGuide); }

 private:
  int _kind;
  std::vector<const void*> _sections, _guides;
};

[[noreturn]] void Refuse(uint32_t id) { ZYLThrow(new ZYLWFSInputError(id)); }

}  // namespace

ZYLWFSFactory::ZYLWFSFactory(ZYLGeoFactory* iFactory) : _factory(iFactory) {
  if (!iFactory) Refuse(ZYLWFSInputError::BadPlane);
}

ZYLWFSFactory::~ZYLWFSFactory() = default;

ZYLIWFSPlane* ZYLWFSFactory::CreatePlane(const ZYLMathPoint& iOrigin, const ZYLMathVector& iFirst,
                                         const ZYLMathVector& iSecond) {
  double o[3];
  iOrigin.GetCoord(o);
  if (!std::isfinite(o[0]) || !std::isfinite(o[1]) || !std::isfinite(o[2])) Refuse(ZYLWFSInputError::BadPlane);
  // The test is written as a negated "greater than" so that NaN, for which every comparison is
  // false, is refused too. Infinity passes it and needs the second test.
  if (!(iFirst.SquareNorm() > ZYLSquareEpsg) || !std::isfinite(iFirst.SquareNorm()))
    Refuse(ZYLWFSInputError::BadPlane);
  ZYLMathVector u = iFirst * (1 / iFirst.Norm());
  // With (2,0,0) and (1,1,0), u is (1,0,0) and v becomes (1,1,0) - 1 * (1,0,0) = (0,1,0). Parallel
  // directions leave a v of about zero, refused next.
  ZYLMathVector v = iSecond - u * (iSecond * u);
  if (!(v.SquareNorm() > ZYLSquareEpsg) || !std::isfinite(v.SquareNorm())) Refuse(ZYLWFSInputError::BadPlane);
  v = v * (1 / v.Norm());
  ZYLPlane* plane = _factory->CreatePlane(iOrigin, u, v);
  // The cross product of two orthogonal unit vectors already has length 1.
  _planes.push_back(std::make_unique<Plane>(plane, iOrigin, u ^ v));
  return _planes.back().get();
}

ZYLIWFSLoft* ZYLWFSFactory::CreateLoft(int iKind) {
  if (iKind != 2 && iKind != 3) Refuse(ZYLWFSInputError::BadLoft);
  _lofts.push_back(std::make_unique<Loft>(iKind));
  return _lofts.back().get();
}
