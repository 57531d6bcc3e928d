// The scripting objects of the surface-based features, each an extension of
// its feature's late type: ZYLMmCloseExt ("CloseSurface",
// ZYLMOCloseSurface: the element closed), ZYLMmOffsetExt ("ThickSurface",
// ZYLMOThickSurface and ZYLIGenTrac: the surface, the live top and bottom
// offsets, the offset side), ZYLMmSewingExt ("SewSurface", ZYLMOSewing) and
// ZYLMmSplitExt ("Split", ZYLMOSplit): the splitting element and the side,
// read and written as 0 or 1 (any nonzero value is 1). Reference getters
// fail (E_FAIL) when the feature holds no element; setters pass the
// element on only when the reference converts with S_OK, else return the
// conversion's status. A missing part interface gives E_FAIL.
#ifndef ZYLMmSurfaceFeatureExts_h
#define ZYLMmSurfaceFeatureExts_h

#include "ZYLMOShapeFactory.h"
#include "ZYLMmShapeFeatureBases.h"

class ZYLMmCloseExt : public ZYLMmSurfaceBasedFeatureExt {
  ZYLDeclareClass;

 public:
  ZYLMmCloseExt();
  ~ZYLMmCloseExt() override;
  virtual HRESULT get_CloseElement(ZYLMOReference** oElement);
  virtual HRESULT swap_CloseElement(ZYLMOReference* iElement);
  HRESULT get_Surface(ZYLMOReference** oElement) override { return get_CloseElement(oElement); }
  HRESULT put_Surface(ZYLMOReference* iElement) override { return swap_CloseElement(iElement); }
};

class ZYLMmOffsetExt : public ZYLMmSurfaceBasedFeatureExt {
  ZYLDeclareClass;

 public:
  ZYLMmOffsetExt();
  ~ZYLMmOffsetExt() override;
  virtual HRESULT get_OffsetElement(ZYLMOReference** oElement);
  virtual HRESULT swap_OffsetElement(ZYLMOReference* iElement);
  virtual HRESULT get_TopOffset(ZYLMOLength** oOffset);
  virtual HRESULT get_BotOffset(ZYLMOLength** oOffset);
  virtual HRESULT get_OffsetSide(int32_t* oSide);
  virtual HRESULT swap_OffsetSide();
  HRESULT get_Surface(ZYLMOReference** oElement) override { return get_OffsetElement(oElement); }
  HRESULT put_Surface(ZYLMOReference* iElement) override { return swap_OffsetElement(iElement); }
  // The top or bottom offset parameter that O is, by name; null otherwise.
  ZYLICallTrac2* GiveTrace(ZYLBaseUnknown* iObject);
};

class ZYLMmSewingExt : public ZYLMmSurfaceBasedFeatureExt {
  ZYLDeclareClass;

 public:
  ZYLMmSewingExt();
  ~ZYLMmSewingExt() override;
  HRESULT get_Surface(ZYLMOReference** oElement) override;
  HRESULT put_Surface(ZYLMOReference* iElement) override;
  virtual HRESULT get_SewingSide(int32_t* oSide);
  virtual HRESULT put_SewingSide(int32_t iSide);
};

class ZYLMmSplitExt : public ZYLMmSurfaceBasedFeatureExt {
  ZYLDeclareClass;

 public:
  ZYLMmSplitExt();
  ~ZYLMmSplitExt() override;
  HRESULT get_Surface(ZYLMOReference** oElement) override;
  HRESULT put_Surface(ZYLMOReference* iElement) override;
  virtual HRESULT get_SplittingSide(int32_t* oSide);
  virtual HRESULT put_SplittingSide(int32_t iSide);
};

#endif
