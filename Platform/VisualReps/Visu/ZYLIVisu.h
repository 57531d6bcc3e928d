// How a model object gives its representation: ZYLI3DGeoVisu, answered by
// extensions derived from the adapter ZYLExtIVisu, which build the rep once
// (BuildRep, overridden) and keep it until ModifyRep builds it again.
// ZYLIFaceForceColor is the forced colour of a face (answered by the
// mechanical modeler's faces).
//
// Headless: the adapter's graphic operations act on the held rep's own
// attributes (colour, line type, thickness, show and highlight modes), a
// pick is decoded from the objects of the picked path, and a material is
// only kept by name.
//
// Lifetime: the adapter holds the rep it built; GetRep and GiveRep hand it
// out without a reference (valid until the next ModifyRep or the object's
// end); BuildRep gives a new rep to its caller (count 1).
//
// Failures: operations on the rep answer E_FAIL when the object has none,
// E_INVALIDARG for a null rep argument; DecodeGraphic answers 0 for a pick
// that does not hold the object.
#ifndef ZYLIVisu_h
#define ZYLIVisu_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLIGraphicProperties.h"
#include "ZYLReps.h"

#include <string>
#include <vector>

class ZYLPathElement;
struct ZYLPickPath;

// The operations below, in this order, are the interface's slots.
class ZYLI3DGeoVisu : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLI3DGeoVisu);

 public:
  // The representation, built when none is held; null when the object has
  // none.
  virtual ZYLRep* GiveRep() = 0;
  // The representation, built on first use; null when the object has none.
  virtual ZYLRep* GetRep() = 0;
  // A new representation for the caller (count 1), or null; the held one is
  // not changed.
  virtual ZYLRep* BuildRep() = 0;
  // Builds the representation again (S_OK), E_FAIL when none results.
  virtual HRESULT ModifyRep() = 0;
  // Forgets the representation (built again on the next GetRep).
  virtual void UnreferenceRep() = 0;
  // The representations of the path's elements that have one, top first;
  // E_FAIL (and an empty list) when this object has none.
  virtual HRESULT BuildRepPath(const ZYLPathElement& iPath, std::vector<ZYLRep*>& oRepPath) = 0;
  // Gives the representation the highlight mode and value; E_FAIL without
  // one.
  virtual HRESULT BuildHighlightLook(int iMode, int iValue) = 0;
  // When the picked path holds this object, adds it below the leaf of
  // ioPath and answers 1; otherwise 0 and ioPath is left as it is.
  virtual int DecodeGraphic(const ZYLPickPath& iPick, ZYLPathElement& ioPath) = 0;
};
ZYLDeclareHandler(ZYLI3DGeoVisu);
// The forwarding object of any interface with the slots of ZYLI3DGeoVisu
// (ZYLI3DGeoVisu, ZYLI2DGeoVisu and the interfaces derived from them).
template <class I, class T>
class ZYLGeoVisuTie : public ZYLTie<I, T> {
 public:
  using ZYLTie<I, T>::ZYLTie;
  ZYLRep* GiveRep() override { return this->Target()->GiveRep(); }
  ZYLRep* GetRep() override { return this->Target()->GetRep(); }
  ZYLRep* BuildRep() override { return this->Target()->BuildRep(); }
  HRESULT ModifyRep() override { return this->Target()->ModifyRep(); }
  void UnreferenceRep() override { this->Target()->UnreferenceRep(); }
  HRESULT BuildRepPath(const ZYLPathElement& iPath, std::vector<ZYLRep*>& oRepPath) override {
    return this->Target()->BuildRepPath(iPath, oRepPath);
  }
  HRESULT BuildHighlightLook(int iMode, int iValue) override {
    return this->Target()->BuildHighlightLook(iMode, iValue);
  }
  int DecodeGraphic(const ZYLPickPath& iPick, ZYLPathElement& ioPath) override {
    return this->Target()->DecodeGraphic(iPick, ioPath);
  }
};
template <class T>
using TIEZYLI3DGeoVisu = ZYLGeoVisuTie<ZYLI3DGeoVisu, T>;

// The adapter's virtual operations, in slot order.
class ZYLExtIVisu : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLExtIVisu();
  ~ZYLExtIVisu() override;
  ZYLExtIVisu(const ZYLExtIVisu&) = delete;
  ZYLExtIVisu& operator=(const ZYLExtIVisu&) = delete;
  // Gives the held representation (built when none is held) the colour,
  // line type, thickness and show state of the set.
  virtual HRESULT SetGraphicAttribut(const ZYLGraphicAttributeSet& iAttributes);
  // The same on a given representation (E_INVALIDARG for null).
  virtual HRESULT SetGraphicAttribut(ZYLRep* iRep, const ZYLGraphicAttributeSet& iAttributes);
  // Keeps the material's name (empty or null: no material).
  virtual HRESULT SetGraphicMaterial(const char* iMaterial);
  virtual ZYLRep* GiveRep();
  virtual ZYLRep* GetRep();
  // A new rep (count 1, for the caller), or null. Nothing here.
  virtual ZYLRep* BuildRep();
  virtual HRESULT ModifyRep();
  virtual void UnreferenceRep();
  virtual HRESULT BuildRepPath(const ZYLPathElement& iPath, std::vector<ZYLRep*>& oRepPath);
  virtual HRESULT BuildHighlightLook(int iMode, int iValue);
  virtual int DecodeGraphic(const ZYLPickPath& iPick, ZYLPathElement& ioPath);
  // The objects whose representations this one gathers: none here.
  virtual std::vector<ZYLBaseUnknown_var> GetChildrenList();
  // Gives every rep below the held one (a bag's tree) the held rep's
  // colour, line type, thickness and show mode; E_FAIL without a rep.
  virtual HRESULT PropagateAttribut();
  // Brings graphic properties stored in an older form to the current one;
  // nothing is stored in another form here (S_OK).
  virtual HRESULT VisPropertiesMigration();

  const std::string& GetGraphicMaterial() const { return _material; }
  // How many times a rep was built (tests).
  int GetBuildCount() const { return _builds; }

 private:
  ZYLHandler<ZYLRep> _rep;
  int _builds = 0;
  std::string _material;
};

class ZYLIFaceForceColor : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIFaceForceColor);

 public:
  virtual HRESULT SetColor(int iRed, int iGreen, int iBlue) = 0;
  virtual HRESULT ResetColor() = 0;
};
ZYLDeclareHandler(ZYLIFaceForceColor);
template <class T>
class TIEZYLIFaceForceColor : public ZYLTie<ZYLIFaceForceColor, T> {
 public:
  using ZYLTie<ZYLIFaceForceColor, T>::ZYLTie;
  HRESULT SetColor(int iRed, int iGreen, int iBlue) override { return this->Target()->SetColor(iRed, iGreen, iBlue); }
  HRESULT ResetColor() override { return this->Target()->ResetColor(); }
};

#endif
