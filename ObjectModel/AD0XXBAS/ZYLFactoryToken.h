// Factory dictionaries: two process-wide registries read from text files.
//
// ZYLFactoryToken pairs an object name with a factory name (".fact" files);
// ZYLAppliToken pairs an application name with an object name and a kind of
// data (".appli" files). The files are found in the directories listed in
// ZYLDictionaryPath (separated by ";") and read the first time a list is
// asked for while the registry is empty.
//
// Layout: each class keeps a singly linked list from its static head; a token
// links itself at the head when constructed (destroying any token with the
// same pair first) and unlinks itself when destroyed. The lists returned by
// the getters belong to the caller; the tokens they point at do not.
// Lifetime: tokens live until destroyed one by one or by RemoveAll.
// Failures: nothing raises; unreadable directories, files and bad lines are
// reported on the standard error stream and a list (possibly empty) is
// always returned. Not guarded: used from the caller's thread.
#ifndef ZYLFactoryToken_h
#define ZYLFactoryToken_h

#include "ZYLLists.h"
#include "ZYLString.h"
#include "ZYLUnicodeString.h"

class ZYLFactoryToken;
class ZYLAppliToken;
using ZYLListPtrZYLFactoryToken = ZYLListPtr<ZYLFactoryToken>;
using ZYLListPtrZYLAppliToken = ZYLListPtr<ZYLAppliToken>;

class ZYLFactoryToken {
 public:
  ZYLFactoryToken(const ZYLString& iFactory, const ZYLString& iObject);
  virtual ~ZYLFactoryToken();

  static void RemoveAll();
  ZYLFactoryToken* GetNext();
  static ZYLFactoryToken* GetHead();
  ZYLString GetFactory();
  ZYLString GetObjectW();

  static ZYLListPtrZYLFactoryToken* GetTokensFromFactory(const ZYLString& iFactory);
  static ZYLListPtrZYLFactoryToken* GetTokensFromObject(const ZYLString& iObject);

 protected:
  // An empty token, outside the list.
  ZYLFactoryToken(const ZYLFactoryToken& iOther);
  // Empties the names of the target.
  ZYLFactoryToken& operator=(const ZYLFactoryToken& iOther);

  static void AddToken(ZYLFactoryToken* iToken);
  static ZYLFactoryToken* GetToken(const ZYLString& iFactory, const ZYLString& iObject);
  static void RemoveToken(const ZYLString& iFactory, const ZYLString& iObject);
  void SetNext(ZYLFactoryToken* iNext);

 private:
  ZYLString _factory;
  ZYLString _object;
  ZYLFactoryToken* _next = nullptr;
  bool _listed = false;
  static ZYLFactoryToken* _head;
};

class ZYLAppliToken {
 public:
  // 0: unspecified (in lookups: any type).
  enum InfoType { Unspecified = 0, DocumentType = 1, ReadableContainer = 2 };

  ZYLAppliToken(const ZYLUnicodeString& iAppli, const ZYLUnicodeString& iObject,
                const ZYLUnicodeString& iDataType);
  virtual ~ZYLAppliToken();

  static void RemoveAll();
  ZYLAppliToken* GetNext();
  static ZYLAppliToken* GetHead();
  ZYLUnicodeString GetAppli();
  ZYLUnicodeString GetObjectW();
  InfoType GetDataType();

  static ZYLAppliToken* GetToken(const ZYLUnicodeString& iAppli, const ZYLUnicodeString& iObject, InfoType iType);
  static ZYLListPtrZYLAppliToken* GetTokensFromAppli(const ZYLUnicodeString& iAppli, InfoType iType);
  static ZYLListPtrZYLAppliToken* GetTokensFromObject(const ZYLUnicodeString& iObject, InfoType iType);

 protected:
  ZYLAppliToken(const ZYLAppliToken& iOther);
  ZYLAppliToken& operator=(const ZYLAppliToken& iOther);

  static void AddToken(ZYLAppliToken* iToken);
  static void RemoveToken(const ZYLUnicodeString& iAppli, const ZYLUnicodeString& iObject);
  void SetNext(ZYLAppliToken* iNext);

 private:
  ZYLUnicodeString _appli;
  ZYLUnicodeString _object;
  InfoType _dataType = Unspecified;
  ZYLAppliToken* _next = nullptr;
  bool _listed = false;
  static ZYLAppliToken* _head;
};

// Reads the dictionaries of one kind (0: ".fact", 1: ".appli") when the
// registry of that kind is empty.
void InitFactoryDico(int iKind);
// Reads one dictionary file of that kind.
void LecFactoryDico(const char* iPath, int iKind);

#endif
