// The schema store's locators: what a symbolic link's binary name of the
// store designates.
//
// ZYLSDM_NLocator (locator type "ZYLSDMN"): the identifier is an SDAI
// model's 16-byte identifier; the model is looked for among the session's
// models and, when missing and loading is allowed, the document named by
// the hint is opened and the models looked at again.
// ZYLSDM_Locator (older type "ZYLSDM"): the identifier is an application
// instance's object identifier (KVQ_OID) and the hint
// "SAVETYPE:INFO:ENTITY" says where its model was saved; the session's
// models are searched and, for a binary-form save, the file is loaded.
// Both answer an identifier equal to their own type with the working form.
//
// Files a hint may choose: only an existing regular file, for the binary
// form one that starts with its magic; a remapped candidate is a directory
// of the setting "FileLinkPath" (repository "SymbolicLinks") and the bare
// file name of the hint's path. Nothing is created or deleted.
//
// Lifetime: made by the dictionary for the locator registry; each holds
// the process's working form, which it does not own. Results are counted
// references, or null.
// Failures: none thrown; unknown types, missing models or instances, and
// files that cannot be read give null after a trace line.
#ifndef ZYLSDM_Locators_h
#define ZYLSDM_Locators_h

#include "SdaiSets.h"
#include "ZYLExtensionAdapter.h"
#include "ZYLIDocLinkInterfaces.h"
#include "ZYLUnicodeString.h"

#include <string>

class SdaiAppInstance;
class SdaiModel;
class ZYLDocument;
class ZYLIBindParameters;
class ZYLSDM_WorkingForm;

// What both locators share.
class ZYLSDM_LocatorBase : public ZYLExtensionAdapter {
 public:
  ZYLSDM_LocatorBase();
  ~ZYLSDM_LocatorBase() override;

  virtual ZYLUnicodeString Description() = 0;
  virtual ZYLBaseUnknown* Seek(const _SEQUENCE_octet& iIdentifier, const _SEQUENCE_octet& iLocatorType,
                               const _SEQUENCE_octet& iHint, ZYLDocument* iDocument,
                               ZYLIBindParameters* iParameters, const char* iInterfaceName) = 0;
  // S_OK with oSame set when both types are recognised (0 when only one
  // is); E_FAIL when neither is.
  virtual HRESULT Compare(const _SEQUENCE_octet& iIdentifier1, const _SEQUENCE_octet& iLocatorType1,
                          const _SEQUENCE_octet& iHint1, const _SEQUENCE_octet& iIdentifier2,
                          const _SEQUENCE_octet& iLocatorType2, const _SEQUENCE_octet& iHint2,
                          ZYLIBindParameters* iParameters, unsigned char& oSame) = 0;
  virtual bool RecognizeType(const _SEQUENCE_octet& iLocatorType) = 0;
  _SEQUENCE_octet GetAdditionalInformations(const _SEQUENCE_octet&, const ZYLBaseUnknown_var&) { return {}; }

  // The first instance of the session's models whose identifier is iOid.
  virtual SdaiAppInstance* SeekInSession(const _SEQUENCE_octet& iOid, const std::string& iEntityName);
  // The instance of the entity in the model whose object identifier is iOid.
  virtual SdaiAppInstance* SeekInModel(const _SEQUENCE_octet& iOid, const std::string& iEntityName,
                                       SdaiModel* iModel);
  virtual void RenameFileToLoad(const std::string& iPath, std::string& oFile);
  // True for an existing regular file with a file name.
  virtual bool TestFile(const std::string& iPath);
  // The first existing candidate of the setting's directories, or "".
  virtual void ReMapPath(const std::string& iPath, std::string& oResult);
  // The model of that name after opening a binary-form file; null when the
  // file is not one or does not hold the model (the document is closed).
  virtual SdaiModel* LoadModel_SDMBinary(const std::string& iPath, const std::string& iModelName);
  virtual SdaiModel* LoadModel_STEPFile(const std::string& iPath, const std::string& iModelName);
  virtual SdaiModel* LoadModel_SDMRoll(const std::string& iPath, const std::string& iModelName);
  // Adds the models of the session's known repositories, in order,
  // stopping at the first repository without a model set.
  virtual void FillSetOfOpenedModels(SdaiObjectSet<SdaiModel>& ioModels);
  virtual void SeparateHint(const std::string& iHint, std::string& oSaveType, std::string& oSaveInfo,
                            std::string& oEntityName);
  virtual void SeparateVLTLInfo(const std::string& iInfo, std::string& oRepoName, std::string& oModelName);
  virtual void SeparateBSDMInfo(const std::string& iInfo, std::string& oPath, std::string& oModelName);

  static SdaiModel* FindModelInSession(const std::string& iRepoName, const std::string& iModelName);
  static SdaiModel* FindModelInSession(const std::string& iModelName);

 protected:
  // The object-identifier attribute: the last of the entity (older
  // locator) or the first.
  virtual bool TakesLastOIDAttribute() const = 0;
  ZYLBaseUnknown* WorkingForm(const char* iInterfaceName) const;

 private:
  ZYLSDM_WorkingForm* _form;
};

class ZYLSDM_Locator : public ZYLSDM_LocatorBase {
  ZYLDeclareClass;

 public:
  ZYLSDM_Locator();
  ~ZYLSDM_Locator() override;
  ZYLUnicodeString Description() override;
  ZYLBaseUnknown* Seek(const _SEQUENCE_octet& iIdentifier, const _SEQUENCE_octet& iLocatorType,
                       const _SEQUENCE_octet& iHint, ZYLDocument* iDocument, ZYLIBindParameters* iParameters,
                       const char* iInterfaceName) override;
  // Equal when both identifiers are "ZYLSDM", else when the hints are.
  HRESULT Compare(const _SEQUENCE_octet& iIdentifier1, const _SEQUENCE_octet& iLocatorType1,
                  const _SEQUENCE_octet& iHint1, const _SEQUENCE_octet& iIdentifier2,
                  const _SEQUENCE_octet& iLocatorType2, const _SEQUENCE_octet& iHint2,
                  ZYLIBindParameters* iParameters, unsigned char& oSame) override;
  bool RecognizeType(const _SEQUENCE_octet& iLocatorType) override;

 protected:
  bool TakesLastOIDAttribute() const override { return true; }
};

class ZYLSDM_NLocator : public ZYLSDM_LocatorBase {
  ZYLDeclareClass;

 public:
  ZYLSDM_NLocator();
  ~ZYLSDM_NLocator() override;
  ZYLUnicodeString Description() override;
  ZYLBaseUnknown* Seek(const _SEQUENCE_octet& iIdentifier, const _SEQUENCE_octet& iLocatorType,
                       const _SEQUENCE_octet& iHint, ZYLDocument* iDocument, ZYLIBindParameters* iParameters,
                       const char* iInterfaceName) override;
  // Equal when the identifiers are.
  HRESULT Compare(const _SEQUENCE_octet& iIdentifier1, const _SEQUENCE_octet& iLocatorType1,
                  const _SEQUENCE_octet& iHint1, const _SEQUENCE_octet& iIdentifier2,
                  const _SEQUENCE_octet& iLocatorType2, const _SEQUENCE_octet& iHint2,
                  ZYLIBindParameters* iParameters, unsigned char& oSame) override;
  bool RecognizeType(const _SEQUENCE_octet& iLocatorType) override;
  // The session's model whose 16-byte identifier is iIdentifier, bound to
  // the interface, or null.
  virtual ZYLBaseUnknown* FindInSdaiSession_Models(const _SEQUENCE_octet& iIdentifier, const char* iInterfaceName);

 protected:
  bool TakesLastOIDAttribute() const override { return false; }
};

#endif
