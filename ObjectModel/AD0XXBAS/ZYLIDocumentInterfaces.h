// Interfaces through which documents, containers and document types meet.
// Each comes with its forwarding template (TIE); bindings are made in the
// sources of the classes that implement them.
#ifndef ZYLIDocumentInterfaces_h
#define ZYLIDocumentInterfaces_h

#include "ZYLDictionary.h"
#include "ZYLSequence.h"
#include "ZYLTime.h"
#include "ZYLUnicodeString.h"

#include <memory>

class ZYLDocument;
class ZYLStreamArea;

// A sequence of counted object pointers: the receiver releases each element.
using _SEQUENCE_ZYLBaseUnknown_ptr = ZYLSequence<ZYLBaseUnknown*>;
// Releases the elements and deletes the sequence.
void ZYLReleaseMembers(_SEQUENCE_ZYLBaseUnknown_ptr* ioMembers);
// A received sequence held by its receiver: ZYLReleaseMembers when it goes.
struct ZYLMembersRelease {
  void operator()(_SEQUENCE_ZYLBaseUnknown_ptr* ioMembers) const { ZYLReleaseMembers(ioMembers); }
};
using ZYLMembersHolder = std::unique_ptr<_SEQUENCE_ZYLBaseUnknown_ptr, ZYLMembersRelease>;

#define ZYLForward(Method, Ret, Params, Args) \
  Ret Method Params override { return this->Target()->Method Args; }

// Saving and loading of a document (bound by each document type).
class ZYLIPersistent : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPersistent);

 public:
  virtual int Dirty() = 0;
  virtual void Save() = 0;
  virtual void SaveAs(const char* iPath, int iFlag) = 0;
  virtual void SaveAs_B(const _SEQUENCE_octet& iName, int iFlag) = 0;
  virtual void Load(const char* iPath, int iFlag) = 0;
  virtual void Load_B(const _SEQUENCE_octet& iName, int iFlag) = 0;
};
ZYLDeclareHandler(ZYLIPersistent);
template <class T>
class TIEZYLIPersistent : public ZYLTie<ZYLIPersistent, T> {
 public:
  using ZYLTie<ZYLIPersistent, T>::ZYLTie;
  ZYLForward(Dirty, int, (), ())
  ZYLForward(Save, void, (), ())
  ZYLForward(SaveAs, void, (const char* iPath, int iFlag), (iPath, iFlag))
  ZYLForward(SaveAs_B, void, (const _SEQUENCE_octet& iName, int iFlag), (iName, iFlag))
  ZYLForward(Load, void, (const char* iPath, int iFlag), (iPath, iFlag))
  ZYLForward(Load_B, void, (const _SEQUENCE_octet& iName, int iFlag), (iName, iFlag))
};

// Closing of an object.
class LifeCycleObject : public ZYLBaseUnknown {
  ZYLDeclareInterface(LifeCycleObject);

 public:
  virtual void remove(int iForce) = 0;
};
ZYLDeclareHandler(LifeCycleObject);
template <class T>
class TIELifeCycleObject : public ZYLTie<LifeCycleObject, T> {
 public:
  using ZYLTie<LifeCycleObject, T>::ZYLTie;
  ZYLForward(remove, void, (int iForce), (iForce))
};

// Initialisation of a new or loaded document.
class ZYLInit : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLInit);

 public:
  virtual void Init(int iFlag) = 0;
  // The root container queried for the named interface (counted), or null.
  virtual ZYLBaseUnknown* GetRootContainer(const char* iInterfaceName) = 0;
};
ZYLDeclareHandler(ZYLInit);
template <class T>
class TIEZYLInit : public ZYLTie<ZYLInit, T> {
 public:
  using ZYLTie<ZYLInit, T>::ZYLTie;
  ZYLForward(Init, void, (int iFlag), (iFlag))
  ZYLForward(GetRootContainer, ZYLBaseUnknown*, (const char* iInterfaceName), (iInterfaceName))
};

// A container of objects.
class ZYLIContainer : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIContainer);

 public:
  // The members that answer the named interface (a new sequence whose
  // elements the caller releases, see ZYLReleaseMembers).
  virtual _SEQUENCE_ZYLBaseUnknown_ptr* ListMembers(const char* iInterfaceName) = 0;
  virtual HRESULT ListMembersHere(const char* iInterfaceName, _SEQUENCE_ZYLBaseUnknown_ptr& oMembers) = 0;
};
ZYLDeclareHandler(ZYLIContainer);
ZYLDeclareListPtr(ZYLIContainer);
template <class T>
class TIEZYLIContainer : public ZYLTie<ZYLIContainer, T> {
 public:
  using ZYLTie<ZYLIContainer, T>::ZYLTie;
  ZYLForward(ListMembers, _SEQUENCE_ZYLBaseUnknown_ptr*, (const char* iName), (iName))
  ZYLForward(ListMembersHere, HRESULT, (const char* iName, _SEQUENCE_ZYLBaseUnknown_ptr& oMembers), (iName, oMembers))
};

// Save time of a document.
class ZYLITime : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLITime);

 public:
  virtual ZYLTime GetTimeStamp() = 0;
  virtual void SetTimeStamp(const ZYLTime& iTime) = 0;
};
ZYLDeclareHandler(ZYLITime);
template <class T>
class TIEZYLITime : public ZYLTie<ZYLITime, T> {
 public:
  using ZYLTie<ZYLITime, T>::ZYLTie;
  ZYLForward(GetTimeStamp, ZYLTime, (), ())
  ZYLForward(SetTimeStamp, void, (const ZYLTime& iTime), (iTime))
};

// Reload from storage and write into the roll.
class ZYLIBackup : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIBackup);

 public:
  virtual HRESULT Rollout() = 0;
  virtual HRESULT Rollin() = 0;
};
ZYLDeclareHandler(ZYLIBackup);
template <class T>
class TIEZYLIBackup : public ZYLTie<ZYLIBackup, T> {
 public:
  using ZYLTie<ZYLIBackup, T>::ZYLTie;
  ZYLForward(Rollout, HRESULT, (), ())
  ZYLForward(Rollin, HRESULT, (), ())
};

// Roots of a document.
class ZYLIDocRoots : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIDocRoots);

 public:
  // A new copy of the roots (the caller deletes it), or null.
  virtual ZYLListValZYLBaseUnknown_var* GiveDocRoots() = 0;
  virtual void FeedDocRoots(const ZYLBaseUnknown_var& iRoot) = 0;
};
ZYLDeclareHandler(ZYLIDocRoots);
template <class T>
class TIEZYLIDocRoots : public ZYLTie<ZYLIDocRoots, T> {
 public:
  using ZYLTie<ZYLIDocRoots, T>::ZYLTie;
  ZYLForward(GiveDocRoots, ZYLListValZYLBaseUnknown_var*, (), ())
  ZYLForward(FeedDocRoots, void, (const ZYLBaseUnknown_var& iRoot), (iRoot))
};

// The editor of a document.
class ZYLIEditor : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIEditor);

 public:
  virtual ZYLBaseUnknown* GetEditor() = 0;
};
ZYLDeclareHandler(ZYLIEditor);
template <class T>
class TIEZYLIEditor : public ZYLTie<ZYLIEditor, T> {
 public:
  using ZYLTie<ZYLIEditor, T>::ZYLTie;
  ZYLForward(GetEditor, ZYLBaseUnknown*, (), ())
};

// Export of a document in other formats.
class ZYLIDataObject : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIDataObject);

 public:
  virtual void ExportData(const char* iFormat, ZYLStreamArea* ioArea) = 0;
  virtual ZYLListValZYLString ListFormats() = 0;
  virtual int QueryGetData(const char* iFormat) = 0;
};
ZYLDeclareHandler(ZYLIDataObject);
template <class T>
class TIEZYLIDataObject : public ZYLTie<ZYLIDataObject, T> {
 public:
  using ZYLTie<ZYLIDataObject, T>::ZYLTie;
  ZYLForward(ExportData, void, (const char* iFormat, ZYLStreamArea* ioArea), (iFormat, ioArea))
  ZYLForward(ListFormats, ZYLListValZYLString, (), ())
  ZYLForward(QueryGetData, int, (const char* iFormat), (iFormat))
};

// The starter document's records of the session's documents.
class ZYLIDocData : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIDocData);

 public:
  virtual void CreateDocData(ZYLDocument* iDocument) = 0;
  virtual void UpdateDocData(ZYLDocument* iDocument) = 0;
  virtual void RemoveDocData(ZYLDocument* iDocument) = 0;
  virtual void RenameDocData(ZYLDocument* iDocument, const char* iOldName, const char* iNewName) = 0;
};
ZYLDeclareHandler(ZYLIDocData);
template <class T>
class TIEZYLIDocData : public ZYLTie<ZYLIDocData, T> {
 public:
  using ZYLTie<ZYLIDocData, T>::ZYLTie;
  ZYLForward(CreateDocData, void, (ZYLDocument* iDoc), (iDoc))
  ZYLForward(UpdateDocData, void, (ZYLDocument* iDoc), (iDoc))
  ZYLForward(RemoveDocData, void, (ZYLDocument* iDoc), (iDoc))
  ZYLForward(RenameDocData, void, (ZYLDocument* iDoc, const char* iOld, const char* iNew), (iDoc, iOld, iNew))
};

// Close and compaction of the model behind a document (product extension).
class ZYLIManage : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIManage);

 public:
  virtual int Close() = 0;
  virtual void Compact() = 0;
};
ZYLDeclareHandler(ZYLIManage);
template <class T>
class TIEZYLIManage : public ZYLTie<ZYLIManage, T> {
 public:
  using ZYLTie<ZYLIManage, T>::ZYLTie;
  ZYLForward(Close, int, (), ())
  ZYLForward(Compact, void, (), ())
};

// Visualisation of a document: three operations whose meaning belongs to
// their implementations (none in this library).
class ZYLIDocVisualization : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIDocVisualization);

 public:
  virtual HRESULT VisualizationOperation1() = 0;
  virtual HRESULT VisualizationOperation2() = 0;
  virtual HRESULT VisualizationOperation3() = 0;
};
ZYLDeclareHandler(ZYLIDocVisualization);
template <class T>
class TIEZYLIDocVisualization : public ZYLTie<ZYLIDocVisualization, T> {
 public:
  using ZYLTie<ZYLIDocVisualization, T>::ZYLTie;
  ZYLForward(VisualizationOperation1, HRESULT, (), ())
  ZYLForward(VisualizationOperation2, HRESULT, (), ())
  ZYLForward(VisualizationOperation3, HRESULT, (), ())
};

// Aliases of a document type: the type a new document really gets, and the
// initialisation interface to use instead of ZYLInit.
class ZYLIDocAlias : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIDocAlias);

 public:
  virtual ZYLUnicodeString GetDocAlias() = 0;
};
ZYLDeclareHandler(ZYLIDocAlias);
template <class T>
class TIEZYLIDocAlias : public ZYLTie<ZYLIDocAlias, T> {
 public:
  using ZYLTie<ZYLIDocAlias, T>::ZYLTie;
  ZYLForward(GetDocAlias, ZYLUnicodeString, (), ())
};

class ZYLIAppliAlias : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIAppliAlias);

 public:
  virtual const IID* GetInitInterface() = 0;
};
ZYLDeclareHandler(ZYLIAppliAlias);
template <class T>
class TIEZYLIAppliAlias : public ZYLTie<ZYLIAppliAlias, T> {
 public:
  using ZYLTie<ZYLIAppliAlias, T>::ZYLTie;
  ZYLForward(GetInitInterface, const IID*, (), ())
};

// Supervision of the session's links (feature modeler).
class ZYLISupervise : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLISupervise);

 public:
  virtual HRESULT ManageLink() = 0;
  // Records the document of the linkable object as to be saved with the
  // document of the attribute (a design made in the context of another).
  virtual HRESULT ManageSaveForDesignInContext(ZYLBaseUnknown* iAttribute, ZYLBaseUnknown* iLinkable) = 0;
};
ZYLDeclareHandler(ZYLISupervise);
template <class T>
class TIEZYLISupervise : public ZYLTie<ZYLISupervise, T> {
 public:
  using ZYLTie<ZYLISupervise, T>::ZYLTie;
  ZYLForward(ManageLink, HRESULT, (), ())
  ZYLForward(ManageSaveForDesignInContext, HRESULT, (ZYLBaseUnknown * iAttribute, ZYLBaseUnknown* iLinkable),
             (iAttribute, iLinkable))
};

// Whether an object changed since a time: 1 when it did (or cannot tell),
// 0 when it did not.
class ZYLIState : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIState);

 public:
  virtual int IsModified(const ZYLTime& iSince) = 0;
};
ZYLDeclareHandler(ZYLIState);
template <class T>
class TIEZYLIState : public ZYLTie<ZYLIState, T> {
 public:
  using ZYLTie<ZYLIState, T>::ZYLTie;
  ZYLForward(IsModified, int, (const ZYLTime& iSince), (iSince))
};

// The making of new containers and the loading of stored ones. Each result
// is the container queried for the named interface, a counted reference
// for the caller, or null.
class ZYLIContainerFactory : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIContainerFactory);

 public:
  virtual ZYLBaseUnknown* CreateContainer(const char* iInterfaceName) = 0;
  // The identifiers qualify the kind of container asked for.
  virtual ZYLBaseUnknown* CreateSpecializedContainer(const ZYLListValZYLUnicodeString& iIdentifiers,
                                                     const char* iInterfaceName) = 0;
  virtual ZYLBaseUnknown* LoadContainer(const ZYLUnicodeString& iName, int iFlag, const char* iInterfaceName) = 0;
  virtual ZYLBaseUnknown* LoadContainer_B(const _SEQUENCE_octet& iName, int iFlag, const char* iInterfaceName) = 0;
};
ZYLDeclareHandler(ZYLIContainerFactory);
template <class T>
class TIEZYLIContainerFactory : public ZYLTie<ZYLIContainerFactory, T> {
 public:
  using ZYLTie<ZYLIContainerFactory, T>::ZYLTie;
  ZYLForward(CreateContainer, ZYLBaseUnknown*, (const char* n), (n))
  ZYLForward(CreateSpecializedContainer, ZYLBaseUnknown*, (const ZYLListValZYLUnicodeString& i, const char* n),
             (i, n))
  ZYLForward(LoadContainer, ZYLBaseUnknown*, (const ZYLUnicodeString& s, int f, const char* n), (s, f, n))
  ZYLForward(LoadContainer_B, ZYLBaseUnknown*, (const _SEQUENCE_octet& s, int f, const char* n), (s, f, n))
};

// A factory of objects chosen by a key: whether it makes objects of that
// key, and a new one (counted) or null.
class GenericFactory : public ZYLBaseUnknown {
  ZYLDeclareInterface(GenericFactory);

 public:
  virtual int supports(const char* iKey) = 0;
  virtual ZYLBaseUnknown* create_object(const char* iKey, const ZYLListValZYLUnicodeString& iCriteria) = 0;
};
ZYLDeclareHandler(GenericFactory);
template <class T>
class TIEGenericFactory : public ZYLTie<GenericFactory, T> {
 public:
  using ZYLTie<GenericFactory, T>::ZYLTie;
  ZYLForward(supports, int, (const char* k), (k))
  ZYLForward(create_object, ZYLBaseUnknown*, (const char* k, const ZYLListValZYLUnicodeString& c), (k, c))
};

// A document exchanged with another format: what its closing by the frame
// undoes of the exchange (the document type decides); a status.
class ZYLIExchangeDocument : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeDocument);

 public:
  virtual HRESULT DoRemovingOperations() = 0;
};
ZYLDeclareHandler(ZYLIExchangeDocument);
template <class T>
class TIEZYLIExchangeDocument : public ZYLTie<ZYLIExchangeDocument, T> {
 public:
  using ZYLTie<ZYLIExchangeDocument, T>::ZYLTie;
  ZYLForward(DoRemovingOperations, HRESULT, (), ())
};

#endif
