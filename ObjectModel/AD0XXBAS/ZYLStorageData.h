// A node of the tree that mirrors the storages of a document file: one node
// for the file, one per storage inside it, each with the storage property
// read from it. Built once, while the file is open for reading.
#ifndef ZYLStorageData_h
#define ZYLStorageData_h

#include "ZYLIStorageInterfaces.h"

class ZYLStorage;
class ZYLStorageProperty;

class ZYLStorageData : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // The root node of a file (reads the whole structure of the file).
  explicit ZYLStorageData(const ZYLUnicodeString& iPath);
  ~ZYLStorageData() override;
  ZYLStorageData(const ZYLStorageData&) = delete;
  ZYLStorageData& operator=(const ZYLStorageData&) = delete;

  // ZYLIStorageData
  ZYLUnicodeString GetStoragePath() { return _storagePath; }
  ZYLIStorageProperty_var GetStorageProperty();
  ZYLUnicodeString GetAlias() { return _alias; }
  ZYLIStorageData_var GetFatherData();
  HRESULT AreDataLoaded();
  HRESULT LoadData(ZYLBaseUnknown_var& oObject);
  // ZYLINavigateObject
  ZYLListValZYLUnicodeString* GetIdentificators();
  ZYLListValZYLBaseUnknown_var* GetChildren();

  // The node's object, without loading anything.
  ZYLBaseUnknown_var GetAssociatedData();
  // Writes the link table of the node's document back into its storage of
  // the file (the rest of the file untouched) and commits; E_FAIL without
  // property, storage or link table.
  HRESULT SaveProperties();
  // Gives the node its own copy of its property.
  void ResetProperties();
  void remove(int iForce = 0);

 protected:
  ZYLStorageData(ZYLStorage* iParent, const ZYLUnicodeString& iName, const ZYLUnicodeString& iFatherPath,
                 ZYLStorageData* iFather);

 private:
  ZYLBaseUnknown_var FindObject(int iLoad);
  void BuildChildren();

  ZYLStorage* _storage = nullptr;
  ZYLUnicodeString _name;
  ZYLUnicodeString _storagePath;
  ZYLUnicodeString _alias;
  ZYLStorageProperty* _property = nullptr;
  ZYLListValZYLBaseUnknown_var* _children = nullptr;
  ZYLStorageData* _father = nullptr;
  int16_t _removed = 0;
};

#endif
