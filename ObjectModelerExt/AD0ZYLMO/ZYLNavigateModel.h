// The navigation tree of a previous-generation model's elements: each
// element (late type "ZYLElement") shows its name, and its children are the
// members of its container that have a name.
//
// Three data extensions of the plugs, with no data of their own:
//   ZYLNavigateModel        "ZYLElement"  answers ZYLINavigateModel;
//   ZYLNavigateDittoModel   "ZYL_28_1"    answers ZYLINavigateModel;
//   ZYLNavigateMasterModel  "ZYL_1000_1"  answers ZYLINavigateObject.
// All three navigate alike.
//
// Lifetime: made on the first query, they die with their plug. The lists
// answered are new; the caller deletes them.
// Failures: none is reported; an element without entity has no
// identificators (null) and an object that is no container no children.
#ifndef ZYLNavigateModel_h
#define ZYLNavigateModel_h

#include "ZYLExtensionAdapter.h"
#include "ZYLIStorageInterfaces.h"

// The navigation of a model element.
class ZYLINavigateModel : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLINavigateModel);

 public:
  // New lists that the caller deletes.
  virtual ZYLListValZYLUnicodeString* GetIdentificators() = 0;
  virtual ZYLListValZYLBaseUnknown_var* GetChildren() = 0;
};
ZYLDeclareHandler(ZYLINavigateModel);
template <class T>
class TIEZYLINavigateModel : public ZYLTie<ZYLINavigateModel, T> {
 public:
  using ZYLTie<ZYLINavigateModel, T>::ZYLTie;
  ZYLListValZYLUnicodeString* GetIdentificators() override { return this->Target()->GetIdentificators(); }
  ZYLListValZYLBaseUnknown_var* GetChildren() override { return this->Target()->GetChildren(); }
};

class ZYLNavigateModel : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLNavigateModel();
  ~ZYLNavigateModel() override;

  // Null when the element has no entity; empty when its name is empty;
  // otherwise its name.
  ZYLListValZYLUnicodeString* GetIdentificators();
  // The members of the element (as a container) that answer
  // ZYLINavigateModel and have identificators, in member order.
  ZYLListValZYLBaseUnknown_var* GetChildren();

 private:
  ZYLNavigateModel(const ZYLNavigateModel&) = delete;
  ZYLNavigateModel& operator=(const ZYLNavigateModel&) = delete;
};

class ZYLNavigateDittoModel : public ZYLNavigateModel {
  ZYLDeclareClass;

 public:
  ZYLNavigateDittoModel();
  ~ZYLNavigateDittoModel() override;
};

class ZYLNavigateMasterModel : public ZYLNavigateModel {
  ZYLDeclareClass;

 public:
  ZYLNavigateMasterModel();
  ~ZYLNavigateMasterModel() override;
};

// The late types of ditto and master model elements.
inline constexpr const char* ZYLMODittoType = "ZYL_28_1";
inline constexpr const char* ZYLMOMasterType = "ZYL_1000_1";

#endif
