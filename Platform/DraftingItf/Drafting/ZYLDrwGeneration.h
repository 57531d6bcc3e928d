// The drawing generation's side of symbolic representations: what a
// feature reads from a request, the generator that makes representation
// objects, and the thread representation a feature fills.
//
// ZYLIDrwGenRequest (the generation's request): GetRequestedKinds answers
// the kinds of representation asked for ("Thread" ...), GetViewData the
// view planes (a count and the planes, each a point and a normal); S_OK.
// ZYLIDrwRepGenerator: CreateRepresentation (16-byte placement, object
// out) makes a new representation object (count 1, the caller's).
// ZYLIDrwThreadRep (the thread representation): SetThread (skin body,
// face, factory) keeps the three and answers a code (0 accepted, negative
// refused: a null skin or face, or the code the generator was told to
// answer).
//
// The implementations: ZYLDrwGenRequest (kinds and planes given when made),
// ZYLDrwRepGenerator (SetAnswer sets the code its representations answer;
// it counts those it made), ZYLDrwThreadRepresentation (keeps the
// placement, the skin, the face and the factory; never owns them). All
// are counted objects (new: count 1, Release deletes).
#ifndef ZYLDrwGeneration_h
#define ZYLDrwGeneration_h

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLMathVector.h"

class ZYLBody;
class ZYLFace;
class ZYLGeoFactory;

struct ZYLDrwViewPlane {
  ZYLMathPoint origin;
  ZYLMathVector normal;
};

struct ZYLDrwViewData {
  int32_t count = 0;
  std::vector<ZYLDrwViewPlane> planes;
};

using ZYLDrwPlacement = std::array<uint8_t, 16>;

class ZYLIDrwGenRequest : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIDrwGenRequest);

 public:
  virtual HRESULT GetRequestedKinds(std::vector<std::wstring>& oKinds) = 0;
  virtual HRESULT GetViewData(ZYLDrwViewData& oData) = 0;
};
ZYLDeclareHandler(ZYLIDrwGenRequest);

class ZYLIDrwRepGenerator : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIDrwRepGenerator);

 public:
  virtual HRESULT CreateRepresentation(const ZYLDrwPlacement& iPlacement, ZYLBaseUnknown** oRepresentation) = 0;
};
ZYLDeclareHandler(ZYLIDrwRepGenerator);

class ZYLIDrwThreadRep : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIDrwThreadRep);

 public:
  virtual int32_t SetThread(ZYLBody* iSkin, ZYLFace* iFace, ZYLGeoFactory* iFactory) = 0;
};
ZYLDeclareHandler(ZYLIDrwThreadRep);

template <class T>
class TIEZYLIDrwGenRequest : public ZYLTie<ZYLIDrwGenRequest, T> {
 public:
  using ZYLTie<ZYLIDrwGenRequest, T>::ZYLTie;
  HRESULT GetRequestedKinds(std::vector<std::wstring>& oKinds) override {
    return this->Target()->GetRequestedKinds(oKinds);
  }
  HRESULT GetViewData(ZYLDrwViewData& oData) override { return this->Target()->GetViewData(oData); }
};

template <class T>
class TIEZYLIDrwRepGenerator : public ZYLTie<ZYLIDrwRepGenerator, T> {
 public:
  using ZYLTie<ZYLIDrwRepGenerator, T>::ZYLTie;
  HRESULT CreateRepresentation(const ZYLDrwPlacement& iPlacement, ZYLBaseUnknown** oRepresentation) override {
    return this->Target()->CreateRepresentation(iPlacement, oRepresentation);
  }
};

template <class T>
class TIEZYLIDrwThreadRep : public ZYLTie<ZYLIDrwThreadRep, T> {
 public:
  using ZYLTie<ZYLIDrwThreadRep, T>::ZYLTie;
  int32_t SetThread(ZYLBody* iSkin, ZYLFace* iFace, ZYLGeoFactory* iFactory) override {
    return this->Target()->SetThread(iSkin, iFace, iFactory);
  }
};

class ZYLDrwGenRequest : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLDrwGenRequest() = default;
  ZYLDrwGenRequest(std::vector<std::wstring> iKinds, std::vector<ZYLDrwViewPlane> iPlanes);
  HRESULT GetRequestedKinds(std::vector<std::wstring>& oKinds);
  HRESULT GetViewData(ZYLDrwViewData& oData);

 private:
  std::vector<std::wstring> _kinds;
  std::vector<ZYLDrwViewPlane> _planes;
};

class ZYLDrwThreadRepresentation : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLDrwThreadRepresentation() = default;
  ZYLDrwThreadRepresentation(const ZYLDrwPlacement& iPlacement, int32_t iAnswer);
  int32_t SetThread(ZYLBody* iSkin, ZYLFace* iFace, ZYLGeoFactory* iFactory);
  const ZYLDrwPlacement& GetPlacement() const { return _placement; }
  ZYLBody* GetSkin() const { return _skin; }
  ZYLFace* GetFace() const { return _face; }
  ZYLGeoFactory* GetFactory() const { return _factory; }

 private:
  ZYLDrwPlacement _placement{};
  int32_t _answer = 0;
  ZYLBody* _skin = nullptr;
  ZYLFace* _face = nullptr;
  ZYLGeoFactory* _factory = nullptr;
};

class ZYLDrwRepGenerator : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLDrwRepGenerator() = default;
  HRESULT CreateRepresentation(const ZYLDrwPlacement& iPlacement, ZYLBaseUnknown** oRepresentation);
  void SetAnswer(int32_t iCode) { _answer = iCode; }
  int32_t GetMadeCount() const { return _made; }

 private:
  int32_t _answer = 0;
  int32_t _made = 0;
};

#endif
