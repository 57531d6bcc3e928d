// ZYLIDescendants on the shape features (late type MfShapeFeature and the
// types below it): a data extension made on the first query that keeps a
// handler on each child, in order, while the feature lives.
#ifndef ZYLMfDescendants_h
#define ZYLMfDescendants_h

#include <vector>

#include "ZYLIDescendants.h"

class ZYLMfDescendants : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLMfDescendants();
  ~ZYLMfDescendants() override;
  void AddChild(const ZYLISpecObject_var& iChild);
  void InsertChild(const ZYLISpecObject_var& iChild, int iPosition);
  void ListChildren(const char* iInterfaceName, ZYLListVal<ZYLISpecObject_var>& oChildren);
  int RemoveChild(const ZYLISpecObject_var& iChild);

 private:
  std::vector<ZYLISpecObject_var> _children;
};

#endif
