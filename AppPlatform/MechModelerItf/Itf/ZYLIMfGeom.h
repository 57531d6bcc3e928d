// The geometry of a mechanical feature (ZYLIMfGeom): the geometric objects
// of the part's geometric container that the feature stands for (a
// sketch's support plane, a reference plane), appended in order to a list
// the caller owns. Objects belong to the geometric container.
#ifndef ZYLIMfGeom_h
#define ZYLIMfGeom_h

#include <vector>

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"

class ZYLGeometry;

class ZYLIMfGeom : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIMfGeom);

 public:
  // S_OK with the geometry appended; E_FAIL when the feature has none yet.
  virtual HRESULT GetGeometry(std::vector<ZYLGeometry*>& oGeometry) = 0;
};
ZYLDeclareHandler(ZYLIMfGeom);

// True for a class name a body is of, asked of a feature's implementation
// values (ZYLBody and its bases; null: any).
bool ZYLMfIsBodyClass(const char* iClassName);

template <class T>
class TIEZYLIMfGeom : public ZYLTie<ZYLIMfGeom, T> {
 public:
  using ZYLTie<ZYLIMfGeom, T>::ZYLTie;
  HRESULT GetGeometry(std::vector<ZYLGeometry*>& oGeometry) override { return this->Target()->GetGeometry(oGeometry); }
};

#endif
