// How a model object gives its representation: ZYLI3DGeoVisu, answered by
// extensions derived from the adapter ZYLExtIVisu, which build the rep once
// (BuildRep, overridden) and keep it until ModifyRep builds it again.
// ZYLIFaceForceColor is the forced colour of a face (answered by the
// mechanical modeler's faces).
//
// Lifetime: the adapter holds the rep it built; GetRep hands it out without
// a reference (valid until the next ModifyRep or the object's end).
#ifndef ZYLIVisu_h
#define ZYLIVisu_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLReps.h"

class ZYLI3DGeoVisu : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLI3DGeoVisu);

 public:
  // The representation, built on first use; null when the object has none.
  virtual ZYLRep* GetRep() = 0;
  // Builds the representation again (S_OK), E_FAIL when none results.
  virtual HRESULT ModifyRep() = 0;
  // Forgets the representation (built again on the next GetRep).
  virtual void UnreferenceRep() = 0;
};
ZYLDeclareHandler(ZYLI3DGeoVisu);
template <class T>
class TIEZYLI3DGeoVisu : public ZYLTie<ZYLI3DGeoVisu, T> {
 public:
  using ZYLTie<ZYLI3DGeoVisu, T>::ZYLTie;
  ZYLRep* GetRep() override { return this->Target()->GetRep(); }
  HRESULT ModifyRep() override { return this->Target()->ModifyRep(); }
  void UnreferenceRep() override { this->Target()->UnreferenceRep(); }
};

class ZYLExtIVisu : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLExtIVisu();
  ~ZYLExtIVisu() override;
  ZYLExtIVisu(const ZYLExtIVisu&) = delete;
  ZYLExtIVisu& operator=(const ZYLExtIVisu&) = delete;
  virtual ZYLRep* GetRep();
  virtual HRESULT ModifyRep();
  virtual void UnreferenceRep();
  // How many times a rep was built (tests).
  int GetBuildCount() const { return _builds; }

 protected:
  // A new rep (count 1, taken over by the adapter), or null. Nothing here.
  virtual ZYLRep* BuildRep();

 private:
  ZYLHandler<ZYLRep> _rep;
  int _builds = 0;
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
