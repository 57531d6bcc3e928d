// The specific element of a feature (ZYLISpecificElement): the inputs of
// the feature that stand for the elements its report files under a report
// key. GetSpecificElement appends them to the list and sets the flag to 1
// when the feature knows the key (possibly appending nothing), leaves both
// untouched otherwise (the flag is set to 0 first).
// Failures: the feature's errors pass through.
#ifndef ZYLISpecificElement_h
#define ZYLISpecificElement_h

#include <string>

#include "ZYLDictionary.h"
#include "ZYLISpecObject.h"

class ZYLISpecificElement : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLISpecificElement);

 public:
  virtual void GetSpecificElement(const std::string& iKey, ZYLListVal<ZYLISpecObject_var>& ioElements,
                                  int& oFound) = 0;
};
ZYLDeclareHandler(ZYLISpecificElement);

template <class T>
class TIEZYLISpecificElement : public ZYLTie<ZYLISpecificElement, T> {
 public:
  using ZYLTie<ZYLISpecificElement, T>::ZYLTie;
  void GetSpecificElement(const std::string& iKey, ZYLListVal<ZYLISpecObject_var>& ioElements,
                          int& oFound) override {
    this->Target()->GetSpecificElement(iKey, ioElements, oFound);
  }
};

#endif
