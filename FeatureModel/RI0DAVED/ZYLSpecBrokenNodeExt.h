// The navigation node of a broken feature (late type
// "ZYLSpecObject_Broken_node"): UpdateElem gives the node the icon that the
// feature's holder (its father, else its feature container) chooses through
// ZYLIContainerOfBroken, else "I_BrokenDocumentLink". Nothing happens for a
// null instance or a node without graph node.
#ifndef ZYLSpecBrokenNodeExt_h
#define ZYLSpecBrokenNodeExt_h

#include "ZYLNodeExtension.h"

// What a container of broken features may offer: the icon name to show for
// one of them. Declared for applications; nothing here implements it.
class ZYLIContainerOfBroken : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIContainerOfBroken);

 public:
  virtual const char* GetBrokenIconName(ZYLBaseUnknown* iBroken) = 0;
};
ZYLDeclareHandler(ZYLIContainerOfBroken);

template <class T>
class TIEZYLIContainerOfBroken : public ZYLTie<ZYLIContainerOfBroken, T> {
 public:
  using ZYLTie<ZYLIContainerOfBroken, T>::ZYLTie;
  const char* GetBrokenIconName(ZYLBaseUnknown* iBroken) override { return this->Target()->GetBrokenIconName(iBroken); }
};

class ZYLSpecBrokenNodeExt : public ZYLNodeExtension {
  ZYLDeclareClass;

 public:
  ZYLSpecBrokenNodeExt();
  ~ZYLSpecBrokenNodeExt() override;

  void UpdateElem(ZYLNavigInstance* iInstance) override;
};

#endif
