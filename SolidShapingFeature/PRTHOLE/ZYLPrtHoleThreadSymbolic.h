// The hole's thread symbol for drawings: ZYLPrtHoleThreadSymbolic answers
// ZYLIDftGenRequest on "Hole" (declared here). Of its six operations only
// GetSymbolicRep does anything; the five others answer E_FAIL.
// GetSymbolicRep (request, generator, placement, list out): for a request
// that names "Thread" on a threaded hole, when a view plane holds the
// hole's axis within res·180/(L·π) degrees (L the bottom limit's length;
// no view plane: always), a representation made by the generator from the
// placement gets the thread's outer skin and face (the hole's thread
// pipeline) and the new list holds it: S_OK. Every refusal answers E_FAIL
// with the list untouched and the representation released: no "Thread" asked, not
// threaded, no plane holding the axis, a representation without the thread
// interface, an empty thread solid, relimitation or skin, a representation
// that refuses the geometry, a list that cannot be made. Of what the
// thread's pipeline makes, only the skin a representation kept (and what
// it reaches) stays in the part's geometry; a refusal or a raise leaves
// the geometry as it was.
// The new list comes from the list maker (a ZYLIUnknownListImpl unless
// SetListMaker gave another; tests give one whose object is no list).
// Lifetime: a data extension; no state. Failures: errors of the geometric
// operations pass through.
#ifndef ZYLPrtHoleThreadSymbolic_h
#define ZYLPrtHoleThreadSymbolic_h

#include <functional>

#include "ZYLDrwGeneration.h"
#include "ZYLIUnknownList.h"

class ZYLIDftGenRequest : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIDftGenRequest);

 public:
  virtual HRESULT Reserved1(void* iFirst, void* iSecond, void* iThird) = 0;
  virtual HRESULT Reserved2(void* iFirst, void* iSecond, void* iThird) = 0;
  virtual HRESULT Reserved3(void* iFirst, void* iSecond, void* iThird) = 0;
  virtual HRESULT Reserved4(void* iFirst, void* iSecond, void* iThird, void* iFourth, void* iFifth) = 0;
  virtual HRESULT Reserved5() = 0;
  virtual HRESULT GetSymbolicRep(ZYLIDrwGenRequest* iRequest, ZYLIDrwRepGenerator* iGenerator,
                                 const ZYLDrwPlacement& iPlacement, ZYLIUnknownList** oList) = 0;
};
ZYLDeclareHandler(ZYLIDftGenRequest);

class ZYLPrtHoleThreadSymbolic : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  HRESULT Reserved1(void*, void*, void*) { return E_FAIL; }
  HRESULT Reserved2(void*, void*, void*) { return E_FAIL; }
  HRESULT Reserved3(void*, void*, void*) { return E_FAIL; }
  HRESULT Reserved4(void*, void*, void*, void*, void*) { return E_FAIL; }
  HRESULT Reserved5() { return E_FAIL; }
  HRESULT GetSymbolicRep(ZYLIDrwGenRequest* iRequest, ZYLIDrwRepGenerator* iGenerator,
                         const ZYLDrwPlacement& iPlacement, ZYLIUnknownList** oList);
  // What makes the new list: a counted object the symbol owns one
  // reference of (null: the default maker again).
  using ListMaker = std::function<ZYLBaseUnknown*()>;
  static void SetListMaker(ListMaker iMaker);
};

#endif
