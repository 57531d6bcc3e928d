// The behaviour of entity-model containers of the late type "SDMCont",
// whose content is SDAI models.
//
// Each container has its own volatile SDAI repository, named
// "AllonsEnfants" and the container's address in upper-case hexadecimal
// (all its digits, at least 8 characters), made on first need. Models made
// in it are named "M_" and their identifier in lower-case hexadecimal. The
// entity records one model in its description 16379 (older files: 14001):
// the model's name and the repository's name, each followed by a zero
// byte, in whole 8-byte words.
// Stream: the binary form of every model of the repository, with their
// schemas, in a new area owned by the caller (ZYLFreeStreamArea). UnStream
// reads such an area back into the container's repository and rewrites the
// repository name of the description, so a reopened document finds its
// models again.
//
// Lifetime: a data extension of the container's plug; the repository is
// closed, its models deleted, by remove and by the destructor.
// Failures: null, 0 or E_FAIL results after a trace line on "OMSDMinZYLMO";
// nothing throws. A description that does not hold two zero-terminated
// names finds no model.
#ifndef SDMContAdhesion_h
#define SDMContAdhesion_h

#include "ZYLElementAdhesion.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLMOTypes.h"

#include <string>

class SdaiModel;
class SdaiRepo;
class ZYLTime;

// The model recorded in an entity-model container.
class ZYLISDMPlug : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLISDMPlug);

 public:
  // 1 when the model was recorded in the entity, else 0.
  virtual int PlugModelInContainer(SdaiModel* iModel) = 0;
  // The recorded model, or null.
  virtual SdaiModel* GetModel() = 0;
};
ZYLDeclareHandler(ZYLISDMPlug);
template <class T>
class TIEZYLISDMPlug : public ZYLTie<ZYLISDMPlug, T> {
 public:
  using ZYLTie<ZYLISDMPlug, T>::ZYLTie;
  int PlugModelInContainer(SdaiModel* m) override { return this->Target()->PlugModelInContainer(m); }
  SdaiModel* GetModel() override { return this->Target()->GetModel(); }
};

// The model and repository names of a description of iCount words: true
// when both zero-terminated names end inside it.
bool SDMContReadNames(const ZYLMOWord* iWords, int iCount, std::string& oModelName, std::string& oRepoName);

class SDMContAdhesion : public ZYLElementAdhesion {
  ZYLDeclareClass;

 public:
  SDMContAdhesion();
  ~SDMContAdhesion() override;

  // ZYLIContainer: the members of the aggregated entities answering the
  // interface (null: "LifeCycleObject"), then the models bound to it.
  virtual _SEQUENCE_ZYLBaseUnknown_ptr* ListMembers(const char* iInterfaceName);
  virtual HRESULT ListMembersHere(const char* iInterfaceName, _SEQUENCE_ZYLBaseUnknown_ptr& ioMembers);
  // ZYLSDMContainerFactory: models of a schema; the container operations
  // are not offered (null).
  virtual ZYLBaseUnknown* CreateModel(const char* iSchemaName, const char* iInterfaceName);
  virtual ZYLBaseUnknown* CreateSpecializedModel(const char* iSchemaName, const ZYLListValZYLUnicodeString& iIds,
                                                 const char* iInterfaceName);
  virtual ZYLBaseUnknown* CreateNamedModel(const char* iSchemaName, const char* iModelName,
                                           const char* iInterfaceName);
  virtual ZYLBaseUnknown* CreateContainer(const char* iInterfaceName);
  virtual ZYLBaseUnknown* CreateSpecializedContainer(const ZYLListValZYLUnicodeString& iIds,
                                                     const char* iInterfaceName);
  virtual ZYLBaseUnknown* LoadContainer_B(const _SEQUENCE_octet& iName, int iFlag, const char* iInterfaceName);
  virtual ZYLBaseUnknown* LoadContainer(const ZYLUnicodeString& iName, int iFlag, const char* iInterfaceName);
  // ZYLISDMPlug.
  virtual int PlugModelInContainer(SdaiModel* iModel);
  virtual SdaiModel* GetModel();
  // ZYLIStream: 0 with a new area; S_FALSE (1) and a null area when there is
  // nothing to stream; E_FAIL when the models could not be written.
  virtual HRESULT Stream(ZYLStreamArea*& oArea);
  virtual ZYLStreamArea* Stream();
  virtual void Unstream(ZYLStreamArea* iArea);
  // 0 when the area was read back (or is empty); E_FAIL otherwise.
  virtual HRESULT UnStream(ZYLStreamArea* iArea);
  // ZYLIState.
  virtual int IsModified(const ZYLTime&) { return 1; }
  // LifeCycleObject: deletes the models, closes the repository, then
  // removes the element.
  void remove(int iFlag) override;
  using ZYLElementAdhesion::remove;

  // The container's repository, opened on first call; null without session.
  SdaiRepo* GetRepo();
  // Its name.
  std::string RepoName() const;

 private:
  // The repository when it is open, without making it.
  SdaiRepo* HeldRepo() const;
  void CloseRepo();
  // Writes the description 16379 (model and repository names).
  int Record(const std::string& iModelName, const std::string& iRepoName);
  // Reads description 16379 (else 14001); false when absent or malformed.
  bool ReadRecord(std::string& oModelName, std::string& oRepoName);

  bool _repoMade = false;
};

#endif
