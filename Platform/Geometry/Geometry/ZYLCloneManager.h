// Copies of geometric objects into a target factory's container.
//
// ReadImage answers the image of an object: the copy already made, else a
// new copy made on demand (the object's Clone, which asks in turn for the
// images of what the object references), else the object itself when it
// may be shared: it lives in the target container, was not added to the
// manager, and the manager has no transformation. Run copies every added
// object. A null object's image is null; an object that cannot be copied
// raises ZYLKRNError InvalidInput.
//
// ZYLTransfoManager copies through a transformation. Rotations,
// translations, mirrors and uniform scalings are handled; every parameter
// keeps its value under them (GetMatrix1D and GetMatrix answer the
// identity). Other transformations are refused by the objects whose shape
// they would change (circles, cylinders: InvalidInput). A mirror changes
// orientations (GetOrientationChange -1).
#ifndef ZYLCloneManager_h
#define ZYLCloneManager_h

#include <map>
#include <set>
#include <vector>

#include "ZYLKRNError.h"
#include "ZYLKRNObject.h"
#include "ZYLMathTransformation.h"
#include "ZYLMathTransformation1D.h"
#include "ZYLMathTransformation2D.h"

class ZYLGeoFactory;
class ZYLKRNContainer;

class ZYLCloneManager {
 public:
  explicit ZYLCloneManager(ZYLGeoFactory* target);
  virtual ~ZYLCloneManager();
  ZYLCloneManager(const ZYLCloneManager&) = delete;
  ZYLCloneManager& operator=(const ZYLCloneManager&) = delete;

  ZYLGeoFactory* GetTargetFactory() const { return _target; }
  ZYLKRNContainer* GetTargetContainer() const;

  // Objects to copy by Run (null ignored).
  void Add(ZYLKRNObject* object);
  void Run();
  ZYLKRNObject* ReadImage(const ZYLKRNObject* object);
  // The image as the same class (InvalidInput when it is not).
  template <class T>
  T* ReadImageAs(const T* object) {
    if (!object) return nullptr;
    T* image = dynamic_cast<T*>(ReadImage(object));
    if (!image) ZYLKRNThrow(ZYLKRNError::InvalidInput, "ReadImage");
    return image;
  }

  const ZYLMathTransformation& GetTransformation() const { return _transformation; }
  ZYLMathPoint Apply(const ZYLMathPoint& p) const { return _transformation * p; }
  ZYLMathVector Apply(const ZYLMathVector& v) const { return _transformation * v; }
  // The uniform scale factor of the transformation; InvalidInput when it
  // is not a similarity.
  double GetScale() const;
  int GetOrientationChange() const { return _transformation.GetOrientationChange(); }
  // Gives copy the source's mode (explicit or implicit).
  void CopyStates(const ZYLKRNObject& source, ZYLKRNObject& copy) const;

 protected:
  ZYLCloneManager(ZYLGeoFactory* target, const ZYLMathTransformation& transformation);

 private:
  ZYLGeoFactory* _target;
  ZYLMathTransformation _transformation;
  std::vector<ZYLKRNObject*> _added;
  std::set<const ZYLKRNObject*> _addedSet;
  std::map<const ZYLKRNObject*, ZYLKRNObject*> _images;
  std::set<const ZYLKRNObject*> _inProgress;
};

class ZYLTransfoManager : public ZYLCloneManager {
 public:
  ZYLTransfoManager(ZYLGeoFactory* target, const ZYLMathTransformation& transformation)
      : ZYLCloneManager(target, transformation) {}
  const ZYLMathTransformation& GetMatrix() const { return GetTransformation(); }
  // The transformation of a curve's parameters (identity here).
  ZYLMathTransformation1D GetMatrix1D(const ZYLKRNObject* /*curve*/) const { return ZYLMathTransformation1D(); }
  // The transformation of a surface's parameters (identity here).
  ZYLMathTransformation2D GetMatrix(const ZYLKRNObject* /*surface*/) const { return ZYLMathTransformation2D(); }
};

#endif
