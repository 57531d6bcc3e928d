// The startup factories of the patterns and of their site:
//   ZYLPrtFRectPatt: "RectPattern" under MfFormFeature ("Item", "Line1",
//     "Line2", "Nb1", "Nb2" features, input; "i", "j" features, neutral;
//     "Sens1", "Sens2" booleans, input; "Step1", "Step2", "Nu", "Nv",
//     "AngleXY", "Site" features, input; "Shape" component, neutral).
//   ZYLPrtFCircPatt: "CircPattern" under MfFormFeature ("Item",
//     "Direction", "OriginPoint", "RadialNumber", "AngularNumber" features,
//     input; "i", "j" features, neutral; "AxialSens" boolean, input;
//     "RadialStep", "AngularStep", "RadialPosition", "AngularPosition",
//     "AngleXY" features, input; "InstanceRotation", "CompleteCrown"
//     booleans, input; "Site" feature, input; "Shape" component, neutral).
//   ZYLPrtFSite: "Site" under MfInternalFeature ("Posi", "Posj" lists of
//     integers, input); not made without MfInternalFeature.
// Each startup is made when missing (MfFormFeature obtained from the
// container's mechanical startups factory).
//
// A new pattern goes into the part's procedural view, holds its inputs
// (each a descendant when it is a B-rep element) and senses (booleans: any
// non-zero integer is true), and one parameter per count, spacing,
// position and angle, each a descendant: counts and spacings take the
// part's default value "<type>_<attribute>" (RectPattern_Nb1 ...) over the
// caller's when it is valued; "i" and "j" hold 1. Its site comes from the
// part factory (empty when none can be made), its internal shape
// "InternalPattern" from the MfShapeFeature startup (empty without it). A
// new site has empty lists and is in no procedural view.
//
// Made on the stack for one call; no state. Failures: an empty handler when
// the startup cannot be had; a container without parameter factory raises
// ZYLPrtInternalError 0x20001 "PrtInt1". On any error after the
// instantiation the pattern and what was made for it are removed again
// before the error reaches the caller.
#ifndef ZYLPrtFPattern_h
#define ZYLPrtFPattern_h

#include "ZYLISpecObject.h"

class ZYLFeatContainer;

class ZYLPrtFRectPatt {
 public:
  virtual ~ZYLPrtFRectPatt() = default;
  ZYLISpecObject_var CreateRectPattStartUp(ZYLFeatContainer* iContainer);
  ZYLISpecObject_var CreateRectPatt(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iItem,
                                    const ZYLISpecObject_var& iFirstLine, const ZYLISpecObject_var& iSecondLine,
                                    int iFirstSense, int iSecondSense, int iFirstCount, int iSecondCount,
                                    double iFirstSpacing, double iSecondSpacing, int iNu, int iNv, double iAngle);
};

class ZYLPrtFCircPatt {
 public:
  virtual ~ZYLPrtFCircPatt() = default;
  ZYLISpecObject_var CreateCircPattStartUp(ZYLFeatContainer* iContainer);
  ZYLISpecObject_var CreateCircPatt(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iItem,
                                    const ZYLISpecObject_var& iAxis, const ZYLISpecObject_var& iOrigin, int iAxialSense,
                                    int iRadialCount, int iAngularCount, double iRadialSpacing, double iAngularSpacing,
                                    int iRadialPosition, int iAngularPosition, double iAngle, int iInstanceRotation,
                                    int iCompleteCrown);
};

class ZYLPrtFSite {
 public:
  virtual ~ZYLPrtFSite() = default;
  void CreateSiteStartUp(ZYLFeatContainer* iContainer);
  ZYLISpecObject_var CreateSite(ZYLFeatContainer* iContainer);
};

#endif
