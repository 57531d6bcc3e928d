// The fillets defined by faces: the face-face fillet (late type
// "FaceFillet") and the tritangent fillet ("TritangentFillet").
//
// ZYLPrtFaceFilletBase holds what both do alike: the face attributes (a
// setter refuses a face already held by any face attribute of the fillet
// with "PrtFilletInp12", changing nothing; an empty face unsets the
// attribute; the B-rep faces are kept among the fillet's descendants), the
// build (a missing face: "PrtInp1" in a normal update, a silent end in a
// preview; the input solid, the one operator ribbon the concrete fillet
// makes with the fillet's relimitation options, the operator run on the
// report's journal or as a preview; the result stored by the contextual
// update after the build only) and the conversion of the errors that end
// it into the feature's update error (ConvertError below).
//
// ZYLPrtFaceFillet: "Face1", "Face2" and the radius parameter "Radius";
// one face-face ribbon of constant radius. ZYLPrtFaceFilletExt: the
// default radius (5.0 until "FaceFillet_Radius" is stored).
// ZYLPrtTriFillet: "Face1", "Face2" and "RemoveFace"; one remove-face
// ribbon, no radius.
//
// A fillet without radius parameter builds nothing and raises the
// internal error "PrtInt3" (an update error in a normal update);
// ModifyRadius then does nothing.
//
// Traces: entry and error lines on the fillet channel "PRTFILLET"; the
// default-radius extension writes to the solid features' channel.
// Lifetime: data extensions of the feature. User-interface thread only.
#ifndef ZYLPrtFaceFillet_h
#define ZYLPrtFaceFillet_h

#include <memory>
#include <vector>

#include "ZYLISpecObject.h"
#include "ZYLPrtFillet.h"

class ZYLBody;
class ZYLCkeParm;
class ZYLDynFilletRibbon;
class ZYLDynFillet;
class ZYLError;
class ZYLGeoFactory;
class ZYLISpecAttrAccess;
class ZYLISpecAttrKey;

class ZYLPrtFaceFilletBase : public ZYLPrtFillet {
 public:
  int Build() override;
  virtual int BuildPreviewShape();

  using FaceKey = ZYLISpecAttrKey* (*)(ZYLISpecAttrAccess*);
  // The fillet's face attributes, in their order ("Face1" first).
  virtual std::vector<FaceKey> FaceKeys() const = 0;
  // The class name of the traces and the source of the update errors.
  virtual const char* TraceName() const = 0;
  virtual const char* ErrorSource() const = 0;
  // Adds to the operator the one ribbon the faces give (none when a face
  // stands for no face of the solid: made null); the ribbon and what it
  // holds stay with the answer until the operator ran.
  struct Ribbon {
    virtual ~Ribbon() = default;
    ZYLDynFilletRibbon* made = nullptr;
  };
  virtual std::unique_ptr<Ribbon> AddRibbon(ZYLDynFillet& ioFillet, bool iNormal) = 0;

 protected:

  // The attribute's final value, else empty.
  ZYLISpecObject_var GetFace(FaceKey iKey);
  void SetFace(FaceKey iKey, const ZYLISpecObject_var& iFace);
  // The faces of the solid a face feature stands for, in its order.
  static std::vector<class ZYLFace*> FacesOf(const ZYLISpecObject_var& iFace);
  // The fillet's relimitation options on a ribbon (the mode's table) and
  // its segmentation in a normal update.
  void SetOptions(ZYLDynFilletRibbon& ioRibbon, bool iNormal);
  bool NormalBuild() const;

 private:
  ZYLBody* CreateFillet(ZYLGeoFactory* iFactory, ZYLBody* iInput);
  [[noreturn]] void ConvertError(ZYLError* iError, bool iNormal);
};

class ZYLPrtFaceFillet : public ZYLPrtFaceFilletBase {
  ZYLDeclareClass;

 public:
  void SetFace1(const ZYLISpecObject_var& iFace);
  void SetFace2(const ZYLISpecObject_var& iFace);
  ZYLISpecObject_var GetFace1();
  ZYLISpecObject_var GetFace2();
  void ModifyRadius(double iRadius);
  double GetRadius();
  ZYLCkeParm* GetRadiusParm();

 protected:
  const char* ImplName() const override { return "ZYLPrtFaceFillet"; }
  std::vector<FaceKey> FaceKeys() const override;
  const char* TraceName() const override { return "ZYLPrtFaceFillet"; }
  const char* ErrorSource() const override { return "SolidShapingFeature\\PRTFILLET.m\\src\\ZYLPrtFaceFillet"; }

 public:
  std::unique_ptr<Ribbon> AddRibbon(ZYLDynFillet& ioFillet, bool iNormal) override;
};

class ZYLPrtFaceFilletExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  double GetDefaultRadius();
  void SetDefaultRadius(double iRadius);
};

class ZYLPrtTriFillet : public ZYLPrtFaceFilletBase {
  ZYLDeclareClass;

 public:
  void SetFace1(const ZYLISpecObject_var& iFace);
  void SetFace2(const ZYLISpecObject_var& iFace);
  void SetRemoveFace(const ZYLISpecObject_var& iFace);
  ZYLISpecObject_var GetFace1();
  ZYLISpecObject_var GetFace2();
  ZYLISpecObject_var GetRemoveFace();

 protected:
  const char* ImplName() const override { return "ZYLPrtTriFillet"; }
  std::vector<FaceKey> FaceKeys() const override;
  const char* TraceName() const override { return "ZYLPrtTriFillet"; }
  const char* ErrorSource() const override { return "SolidShapingFeature\\PRTFILLET.m\\src\\ZYLPrtTriFillet"; }

 public:
  std::unique_ptr<Ribbon> AddRibbon(ZYLDynFillet& ioFillet, bool iNormal) override;
};

#endif
