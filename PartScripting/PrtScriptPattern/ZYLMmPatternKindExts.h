// The scripting objects of the three pattern kinds, each on the pattern
// base (ZYLMmPatternExt.h):
//   ZYLMmCircPatternExt ("CircPattern", ZYLMOCircPattern and ZYLIGenTrac):
//     the item's radial and angular rows, the instance-rotation and axial
//     orientation flags, the rotation centre and axis, and its radial and
//     angular repartitions, made on first demand and shared;
//   ZYLMmRectPatternExt ("RectPattern", ZYLMORectPattern and ZYLIGenTrac):
//     its twin along two directions;
//   ZYLMmUserPatternExt ("UserPattern", ZYLMOUserPattern): the features
//     that locate the positions.
// Setting a centre, axis or direction from a reference that does not
// convert returns the conversion's status and changes nothing; the
// reference that names nothing (S_FALSE, no feature) clears the input.
// Reading them: the centre is the centre element's own point (E_FAIL when
// it is no point); an axis or direction that is a line or straight edge
// gives its own direction, another element (a plane, a cylinder) the
// direction the pattern uses. Flags take any true value as set.
// A missing part interface gives E_FAIL with nothing changed.
#ifndef ZYLMmPatternKindExts_h
#define ZYLMmPatternKindExts_h

#include "ZYLMmRepartitionExts.h"

class ZYLMmCircPatternExt : public ZYLMmPatternExt {
  ZYLDeclareClass;

 public:
  ZYLMmCircPatternExt();
  ~ZYLMmCircPatternExt() override;
  HRESULT get_RadialDirectionRow(ZYLMOIntParam** oRow);
  HRESULT get_AngularDirectionRow(ZYLMOIntParam** oRow);
  HRESULT get_RadialAlignment(ZYLBoolean* oAlignment);
  HRESULT put_RadialAlignment(ZYLBoolean iAlignment);
  HRESULT get_RotationOrientation(ZYLBoolean* oOrientation);
  HRESULT put_RotationOrientation(ZYLBoolean iOrientation);
  HRESULT get_RadialRepartition(ZYLMOLinearRepartition** oRepartition);
  HRESULT get_AngularRepartition(ZYLMOAngularRepartition** oRepartition);
  HRESULT GetRotationCenter(SAFEARRAY* ioCenter);
  HRESULT SetRotationCenter(ZYLMOReference* iCenter);
  HRESULT GetRotationAxis(SAFEARRAY* ioAxis);
  HRESULT SetRotationAxis(ZYLMOReference* iAxis);
  // A count or step parameter as read through a repartition; null else.
  ZYLICallTrac2* GiveTrace(ZYLBaseUnknown* iObject);

 private:
  ZYLMmRepartitionBase* _RadialRepartition = nullptr;
  ZYLMmRepartitionBase* _AngularRepartition = nullptr;
};

class ZYLMmRectPatternExt : public ZYLMmPatternExt {
  ZYLDeclareClass;

 public:
  ZYLMmRectPatternExt();
  ~ZYLMmRectPatternExt() override;
  HRESULT get_FirstDirectionRow(ZYLMOIntParam** oRow);
  HRESULT get_SecondDirectionRow(ZYLMOIntParam** oRow);
  HRESULT get_FirstOrientation(ZYLBoolean* oOrientation);
  HRESULT put_FirstOrientation(ZYLBoolean iOrientation);
  HRESULT get_SecondOrientation(ZYLBoolean* oOrientation);
  HRESULT put_SecondOrientation(ZYLBoolean iOrientation);
  HRESULT get_FirstDirectionRepartition(ZYLMOLinearRepartition** oRepartition);
  HRESULT get_SecondDirectionRepartition(ZYLMOLinearRepartition** oRepartition);
  HRESULT GetFirstDirection(SAFEARRAY* ioDirection);
  HRESULT SetFirstDirection(ZYLMOReference* iElement);
  HRESULT GetSecondDirection(SAFEARRAY* ioDirection);
  HRESULT SetSecondDirection(ZYLMOReference* iElement);
  // A count, step or row parameter as read through a repartition or the
  // pattern; null else.
  ZYLICallTrac2* GiveTrace(ZYLBaseUnknown* iObject);

 private:
  ZYLMmRepartitionBase* _FirstRepartition = nullptr;
  ZYLMmRepartitionBase* _SecondRepartition = nullptr;
};

class ZYLMmUserPatternExt : public ZYLMmPatternExt {
  ZYLDeclareClass;

 public:
  ZYLMmUserPatternExt();
  ~ZYLMmUserPatternExt() override;
  // The user pattern's own scripting object.
  HRESULT get_FeatureToLocatePosotions(ZYLMOBase** oFeature);
  // A locating feature added (or, not a sketch and already there, taken out).
  HRESULT AddFeatureToLocatePositions(ZYLMOBase* iFeature);
};

#endif
