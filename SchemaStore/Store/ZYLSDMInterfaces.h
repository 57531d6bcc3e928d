// Interfaces of the schema store.
//
// ZYLSDMContainerFactory: the container factory of the working form, which
// adds the making of SDAI models of a named schema. Results are counted
// references for the caller, or null.
// ZYLImplementationSDM: the SDAI object behind an adapter (not owned by the
// caller; null once the object is gone).
#ifndef ZYLSDMInterfaces_h
#define ZYLSDMInterfaces_h

#include "ZYLIDocumentInterfaces.h"

class SdaiObject;

class ZYLSDMContainerFactory : public ZYLIContainerFactory {
  ZYLDeclareInterface(ZYLSDMContainerFactory);

 public:
  virtual ZYLBaseUnknown* CreateModel(const char* iSchemaName, const char* iInterfaceName) = 0;
  virtual ZYLBaseUnknown* CreateSpecializedModel(const char* iSchemaName,
                                                 const ZYLListValZYLUnicodeString& iIdentifiers,
                                                 const char* iInterfaceName) = 0;
  virtual ZYLBaseUnknown* CreateNamedModel(const char* iSchemaName, const char* iModelName,
                                           const char* iInterfaceName) = 0;
};
ZYLDeclareHandler(ZYLSDMContainerFactory);
template <class T>
class TIEZYLSDMContainerFactory : public ZYLTie<ZYLSDMContainerFactory, T> {
 public:
  using ZYLTie<ZYLSDMContainerFactory, T>::ZYLTie;
  ZYLForward(CreateContainer, ZYLBaseUnknown*, (const char* n), (n))
  ZYLForward(CreateSpecializedContainer, ZYLBaseUnknown*, (const ZYLListValZYLUnicodeString& i, const char* n),
             (i, n))
  ZYLForward(LoadContainer, ZYLBaseUnknown*, (const ZYLUnicodeString& s, int f, const char* n), (s, f, n))
  ZYLForward(LoadContainer_B, ZYLBaseUnknown*, (const _SEQUENCE_octet& s, int f, const char* n), (s, f, n))
  ZYLForward(CreateModel, ZYLBaseUnknown*, (const char* s, const char* n), (s, n))
  ZYLForward(CreateSpecializedModel, ZYLBaseUnknown*,
             (const char* s, const ZYLListValZYLUnicodeString& i, const char* n), (s, i, n))
  ZYLForward(CreateNamedModel, ZYLBaseUnknown*, (const char* s, const char* m, const char* n), (s, m, n))
};

// ZYLSDMFactory: the instance factory of a model. GetSchemaName gives a
// copy (free it with free) or null; create_instance a counted reference to
// the new instance's SDM_AppInstance interface, or null.
class ZYLSDMFactory : public GenericFactory {
  ZYLDeclareInterface(ZYLSDMFactory);

 public:
  virtual char* GetSchemaName() = 0;
  virtual ZYLBaseUnknown* create_instance(const char* iEntityName) = 0;
};
ZYLDeclareHandler(ZYLSDMFactory);
template <class T>
class TIEZYLSDMFactory : public ZYLTie<ZYLSDMFactory, T> {
 public:
  using ZYLTie<ZYLSDMFactory, T>::ZYLTie;
  ZYLForward(supports, int, (const char* k), (k))
  ZYLForward(create_object, ZYLBaseUnknown*, (const char* k, const ZYLListValZYLUnicodeString& c), (k, c))
  ZYLForward(GetSchemaName, char*, (), ())
  ZYLForward(create_instance, ZYLBaseUnknown*, (const char* e), (e))
};

class ZYLImplementationSDM : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLImplementationSDM);

 public:
  virtual SdaiObject* GetReference() = 0;
};
ZYLDeclareHandler(ZYLImplementationSDM);
template <class T>
class TIEZYLImplementationSDM : public ZYLTie<ZYLImplementationSDM, T> {
 public:
  using ZYLTie<ZYLImplementationSDM, T>::ZYLTie;
  ZYLForward(GetReference, SdaiObject*, (), ())
};

#endif
