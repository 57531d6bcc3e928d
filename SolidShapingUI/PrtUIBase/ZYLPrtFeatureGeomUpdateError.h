// The update errors of the solid features as the frame sees them: an
// extension of their late types answering ZYLIUpdateError over the
// feature's error holder (ZYLMfUpdateError), which also shows in the viewer
// the geometry a failed build named, in two colours.
//
// BuildErrorRep gathers the representations of the geometry listed in the
// feature's attributes "listErrorGeom1" and "listErrorGeom2" (those that
// answer ZYLI3DGeoVisu and have one) into one bag per list, coloured 247 and
// 246, thickness 3, and puts the list's error representation, holding its
// bag, once into the current editor's interactive set; a list of which no
// element shows gives nothing (its bag is freed). UnreferenceErrorRep takes
// both error representations out of that set and removes the two attributes.
// The form step's error is not kept here (SetFormUpdateError does nothing);
// UnsetFormUpdateError drops the feature's "MaFormUpdateError" attribute when
// it holds an error.
//
// ZYLPrtErrorRep: the object the set holds, answering ZYLI3DGeoVisu with the
// bag it was given (SetRep adopts it and frees the one it replaces).
// Lifetime: the extension lives with its feature and releases its two error
// representations when it goes; the set holds its own references.
#ifndef ZYLPrtFeatureGeomUpdateError_h
#define ZYLPrtFeatureGeomUpdateError_h

#include "ZYLIVisu.h"
#include "ZYLMfErrUpdate.h"

class ZYLPrtErrorRep : public ZYLExtIVisu {
  ZYLDeclareClass;

 public:
  ZYLPrtErrorRep();
  ~ZYLPrtErrorRep() override;
  // A new reference on the bag held (null when none).
  ZYLRep* BuildRep() override;
  // Adopts the caller's reference (null: none is held).
  virtual void SetRep(ZYLRep* iRep);

 private:
  ZYLHandler<ZYLRep> _rep;
};

class ZYLPrtFeatureGeomUpdateError : public ZYLMfUpdateError {
  ZYLDeclareClass;

 public:
  ZYLPrtFeatureGeomUpdateError();
  ~ZYLPrtFeatureGeomUpdateError() override;

  void SetFormUpdateError(ZYLMfErrUpdate* iError) override;
  void UnsetFormUpdateError() override;
  int TestFormUpdateError() override;
  void BuildErrorRep() override;
  void UnreferenceErrorRep() override;

  // The error representations of the first and second lists (not counted).
  ZYLPrtErrorRep* GetErrorRep(int iList) const { return iList == 1 ? _first : iList == 2 ? _second : nullptr; }

 private:
  ZYLPrtErrorRep* _first;
  ZYLPrtErrorRep* _second;
};

#endif
