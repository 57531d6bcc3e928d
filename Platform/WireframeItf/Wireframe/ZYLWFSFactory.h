// Wireframe elements of a part: reference planes and lofts.
//
// ZYLIWFSFactory (ZYLWFSFactory, on a geometric factory) makes:
// - planes ("RefPlane"): an origin and two directions, kept as a plane of
//   the factory (directions made unit and orthogonal: the second is the
//   given one less its part along the first). Null or parallel directions,
//   or a point not finite, raise ZYLWFSInputError "BadPlane".
// - lofts: sections and guides (elements of the caller, not owned) and a
//   kind (2 or 3 as the callers pass; another raises ZYLWFSInputError
//   "BadLoft"), recorded for the features that read them back; a loft
//   computes no surface.
// The factory owns its planes' records and lofts; the planes' geometry
// belongs to the geometric factory.
#ifndef ZYLWFSFactory_h
#define ZYLWFSFactory_h

#include <memory>
#include <string>
#include <vector>

#include "ZYLError.h"
#include "ZYLMathVector.h"

class ZYLGeoFactory;
class ZYLPlane;

class ZYLWFSInputError : public ZYLInputError {
  ZYLDeclareError(ZYLWFSInputError, ZYLInputError);

 public:
  enum : uint32_t { BadPlane = 0x20001, BadLoft = 0x20002 };
};

class ZYLIWFSPlane {
 public:
  virtual ~ZYLIWFSPlane() = default;
  virtual const std::string& GetType() const = 0;  // "RefPlane"
  virtual ZYLPlane* GetPlane() const = 0;
  virtual ZYLMathPoint GetOrigin() const = 0;
  virtual ZYLMathVector GetNormal() const = 0;
};

class ZYLIWFSLoft {
 public:
  virtual ~ZYLIWFSLoft() = default;
  virtual int GetKind() const = 0;
  virtual const std::vector<const void*>& GetSections() const = 0;
  virtual const std::vector<const void*>& GetGuides() const = 0;
  virtual void AddSection(const void* iSection) = 0;
  virtual void AddGuide(const void* iGuide) = 0;
};

class ZYLIWFSFactory {
 public:
  virtual ~ZYLIWFSFactory() = default;
  virtual ZYLIWFSPlane* CreatePlane(const ZYLMathPoint& iOrigin, const ZYLMathVector& iFirst,
                                    const ZYLMathVector& iSecond) = 0;
  virtual ZYLIWFSLoft* CreateLoft(int iKind) = 0;
};

class ZYLWFSFactory : public ZYLIWFSFactory {
 public:
  explicit ZYLWFSFactory(ZYLGeoFactory* iFactory);
  ~ZYLWFSFactory() override;
  ZYLWFSFactory(const ZYLWFSFactory&) = delete;
  ZYLWFSFactory& operator=(const ZYLWFSFactory&) = delete;
  ZYLIWFSPlane* CreatePlane(const ZYLMathPoint& iOrigin, const ZYLMathVector& iFirst,
                            const ZYLMathVector& iSecond) override;
  ZYLIWFSLoft* CreateLoft(int iKind) override;

 private:
  ZYLGeoFactory* _factory;
  std::vector<std::unique_ptr<ZYLIWFSPlane>> _planes;
  std::vector<std::unique_ptr<ZYLIWFSLoft>> _lofts;
};

#endif
