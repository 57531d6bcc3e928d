// Root properties of an object: the names of the property editors the
// property dialog offers for it. The dialog finds for each name the editor
// factory that supports it (ZYLEditorFactory). EndEdition tells the object
// that the dialog is done with its editors; most objects do nothing.
//
// Lifetime: GetListOfEditors answers a new list by value.
#ifndef ZYLIRootProperties_h
#define ZYLIRootProperties_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLString.h"

class ZYLIRootProperties : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIRootProperties);

 public:
  virtual ZYLListValZYLString GetListOfEditors() = 0;
  virtual void EndEdition() = 0;
};
ZYLDeclareHandler(ZYLIRootProperties);

template <class T>
class TIEZYLIRootProperties : public ZYLTie<ZYLIRootProperties, T> {
 public:
  using ZYLTie<ZYLIRootProperties, T>::ZYLTie;
  ZYLListValZYLString GetListOfEditors() override { return this->Target()->GetListOfEditors(); }
  void EndEdition() override { this->Target()->EndEdition(); }
};

#endif
