// Copies of geometric objects into a target factory's container.
//
// ReadImage answers the image of an object: the copy already made, else a
// new copy made on demand (the object's Clone, which asks in turn for the
// images of what the object references), else the object itself when it
// may be shared: it lives in the target container, was not added to the
// manager, the manager has no transformation and shares such objects
// (SharesUnaddedObjects: the simplification manager does not while it
// runs). Run copies every added
// object. A null object's image is null; an object that cannot be copied
// raises ZYLKRNError InvalidInput.
//
// ZYLTransfoManager copies through a transformation (the objects'
// CloneAndMove3D, else their Clone), or, made to move in place, moves the
// objects that can (IsMovedInPlace: their Move3D, the image being the
// object itself) and copies the others (geometry), each copy being its own
// image from then on. Rotations, translations,
// mirrors and uniform scalings are handled; other transformations are
// refused by the objects whose shape they would change (circles,
// cylinders: InvalidInput). A mirror changes orientations
// (GetOrientationChange -1).
// The parameter transformation of a curve (ComputeW, RetrieveTransfoW) is
// the affine map w -> a w + b with image(a w + b) = T(curve(w)), of a
// surface (ComputeUV) the affine map of (u, v) alike. It is measured on
// the copy: the points of the source at the ends of its limits (0 and 1
// when they are empty or unbounded) are transformed and found again on the
// image by Newton steps (from the source's parameter, then from starts
// spread over the image's limits), and the map is checked at a third
// point. When the image is not an affine reparametrisation of the source
// within the resolution, there is no parameter transformation (null). A map within
// 1e-9 of the identity is the identity. The manager owns the maps. A copy
// that knows how its parameter runs on its image tells the manager
// (RecordTransfoW, from its Clone): that map stands instead of a
// measured one. A closed curve needs it where the measure cannot tell
// the turns apart (a p-circle whose angle runs back through a mirror).
//
// Imposed images (ZYLTransfoManager::Add with an image): an object given
// as its own image stays in place (it is neither copied nor moved); one
// given with another image is replaced by that image, which then stands in
// place as its own image. SetTransfoUV imposes the parameter transformation
// of a surface (the one ComputeUV answers, and the one the p-curves and
// points on the surface are mapped through when they are copied).
#ifndef ZYLCloneManager_h
#define ZYLCloneManager_h

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "ZYLKRNError.h"
#include "ZYLKRNObject.h"
#include "ZYLMathTransformation.h"
#include "ZYLMathTransformation1D.h"
#include "ZYLMathTransformation2D.h"

class ZYLCrvParam;
class ZYLCurve;
class ZYLGeoFactory;
class ZYLKRNContainer;
class ZYLSurParam;
class ZYLSurface;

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
  // A parameter on curve (on surface) carried onto the curve's (surface's)
  // image through its parameter transformation. Without one, a surface's
  // parameter is unchanged; a curve's is unchanged when the image passes
  // there through the point, else it is the image's parameter of the point
  // (found by Newton steps from the parameter, then from starts spread
  // over the image's limits), and InvalidInput when the image does not
  // pass through the point. Copies of points and p-curves lying on them go
  // through these.
  ZYLCrvParam MapParam(const ZYLCurve* curve, const ZYLCrvParam& param);
  ZYLSurParam MapParam(const ZYLSurface* surface, const ZYLSurParam& param);
  // The parameter transformations behind MapParam: none (null) here.
  virtual const ZYLMathTransformation1D* ReadTransfoW(const ZYLCurve* curve);
  virtual const ZYLMathTransformation2D* ReadTransfoUV(const ZYLSurface* surface);
  // The parameter transformation from curve to the copy its Clone makes,
  // told by that Clone (see above); this manager keeps none.
  virtual void RecordTransfoW(const ZYLCurve* curve, const ZYLMathTransformation1D& parameters);

 protected:
  ZYLCloneManager(ZYLGeoFactory* target, const ZYLMathTransformation& transformation);
  // The image of object made on demand (its Clone here).
  virtual ZYLKRNObject* MakeImage(const ZYLKRNObject* object);
  // Records image as object's image before it is complete (an object moved
  // in place is its own image while it moves).
  void RecordImage(const ZYLKRNObject* object, ZYLKRNObject* image) { _images[object] = image; }
  // The image recorded for object, null when none is yet.
  ZYLKRNObject* FindImage(const ZYLKRNObject* object) const {
    auto found = _images.find(object);
    return found == _images.end() ? nullptr : found->second;
  }
  // Forgets every image (after the copies were freed).
  void ForgetImages() {
    _images.clear();
    _inProgress.clear();
  }
  // The objects added without image, in order.
  const std::vector<ZYLKRNObject*>& GetAdded() const { return _added; }
  // 1 when an object of the target container that was not added, and has
  // no image yet, is its own image under the identity (the default); 0
  // makes every object reached get an image of its own.
  virtual int SharesUnaddedObjects() const { return 1; }

 private:
  ZYLGeoFactory* _target;
  ZYLMathTransformation _transformation;
  std::vector<ZYLKRNObject*> _added;
  std::set<const ZYLKRNObject*> _addedSet;
  std::map<const ZYLKRNObject*, ZYLKRNObject*> _images;
  std::set<const ZYLKRNObject*> _inProgress;
};

class ZYLCurve;
class ZYLKRNJournalList;
class ZYLSurface;

class ZYLTransfoManager : public ZYLCloneManager {
 public:
  // inPlace 1: objects that can are moved in place (see above).
  ZYLTransfoManager(ZYLGeoFactory* target, const ZYLMathTransformation& transformation, int inPlace = 0)
      : ZYLCloneManager(target, transformation), _inPlace(inPlace) {}
  ~ZYLTransfoManager() override;
  // Without image (null): the object is copied (or moved) by Run. With an
  // image: see imposed images above (null object ignored).
  void Add(ZYLKRNObject* object, ZYLKRNObject* image = nullptr);
  // Imposes the parameter transformation of surface onto its image:
  // image(parameters(u, v)) = T(surface(u, v)). Null surface ignored.
  void SetTransfoUV(const ZYLSurface* surface, const ZYLMathTransformation2D& parameters);
  int IsInPlace() const { return _inPlace; }
  const ZYLMathTransformation& GetMatrix() const { return GetTransformation(); }

  // The image of object (ReadImage).
  virtual void Compute(const ZYLKRNObject* object, ZYLKRNObject*& image);
  // The image of a curve and its parameter transformation (null when there
  // is none); a null curve gives null and null. An image that is not a
  // curve raises InvalidInput.
  virtual void ComputeW(const ZYLCurve* curve, ZYLCurve*& image, const ZYLMathTransformation1D*& parameters);
  // The same for a surface.
  virtual void ComputeUV(const ZYLSurface* surface, ZYLSurface*& image, const ZYLMathTransformation2D*& parameters);
  // The parameter transformation of curve (its image made first when
  // needed); null when none.
  virtual void RetrieveTransfoW(const ZYLCurve* curve, const ZYLMathTransformation1D*& parameters);

  // The sign of a parameter transformation: of the factor of a 1D one, of
  // the determinant of a 2D one (1, -1, 0 for exactly 0).
  static int GetSign(const ZYLMathTransformation1D& parameters);
  static int GetSign(const ZYLMathTransformation2D& parameters);

  // Writes into journal one item of the given type per added object, in
  // the order they were added: the object became its image (made when
  // needed). Flag 1 leaves out the objects that are their own image (moved
  // in place). Objects are reported through their interface objects; one
  // without a geometry interface is left out. A null journal: nothing.
  // Each item holds one old object and its one image. Managers that
  // rebuild write their own report (virtual).
  virtual void WriteReport(ZYLKRNJournalList* journal, int type, int flag);

  // RetrieveTransfoW and ComputeUV's transformations.
  const ZYLMathTransformation1D* ReadTransfoW(const ZYLCurve* curve) override;
  const ZYLMathTransformation2D* ReadTransfoUV(const ZYLSurface* surface) override;
  // Kept as curve's map unless one is already known (null curve ignored).
  void RecordTransfoW(const ZYLCurve* curve, const ZYLMathTransformation1D& parameters) override;

 protected:
  ZYLKRNObject* MakeImage(const ZYLKRNObject* object) override;

 private:
  const ZYLMathTransformation1D* MeasureW(const ZYLCurve* curve, const ZYLCurve* image);
  const ZYLMathTransformation2D* MeasureUV(const ZYLSurface* surface, const ZYLSurface* image);

  int _inPlace = 0;
  // Measured maps (null: none) by source.
  std::map<const ZYLKRNObject*, std::unique_ptr<ZYLMathTransformation1D>> _curveMaps;
  std::map<const ZYLKRNObject*, std::unique_ptr<ZYLMathTransformation2D>> _surfaceMaps;
};

#endif
