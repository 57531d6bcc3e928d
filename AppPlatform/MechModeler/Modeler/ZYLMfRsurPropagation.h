// The propagation a reference surface carries (ZYLMfBRep.h): a feature
// that wants a face taken with its neighbours hands the face a propagation
// made by a factory of the part's registry (ZYLMfPropagation.h) and the mode
// it is to resolve in.
//
// ZYLIMfRsurPropagation is answered by the B-rep features that answer
// ZYLIMfRsur (features naming a face of a solid), through a data extension
// of theirs that keeps the propagation handed last (a new one replaces it;
// null clears it) with that mode set on it (its body and initial cells
// kept). Lifetime: the extension owns the propagation and lives as long as
// the feature, in memory only (a feature read back carries none).
// Failures: none of its own.
#ifndef ZYLMfRsurPropagation_h
#define ZYLMfRsurPropagation_h

#include <memory>
#include <string>

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLMfPropagation.h"

class ZYLIMfRsurPropagation : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIMfRsurPropagation);

 public:
  virtual void SetPropagation(std::unique_ptr<ZYLMfPropagation> iPropagation, const std::string& iMode) = 0;
  // The propagation held (null when none).
  virtual ZYLMfPropagation* GetPropagation() = 0;
};
ZYLDeclareHandler(ZYLIMfRsurPropagation);

class ZYLMfRsurPropagationExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  void SetPropagation(std::unique_ptr<ZYLMfPropagation> iPropagation, const std::string& iMode);
  ZYLMfPropagation* GetPropagation() { return _propagation.get(); }

 private:
  std::unique_ptr<ZYLMfPropagation> _propagation;
};

template <class T>
class TIEZYLIMfRsurPropagation : public ZYLTie<ZYLIMfRsurPropagation, T> {
 public:
  using ZYLTie<ZYLIMfRsurPropagation, T>::ZYLTie;
  void SetPropagation(std::unique_ptr<ZYLMfPropagation> iPropagation, const std::string& iMode) override {
    this->Target()->SetPropagation(std::move(iPropagation), iMode);
  }
  ZYLMfPropagation* GetPropagation() override { return this->Target()->GetPropagation(); }
};

#endif
