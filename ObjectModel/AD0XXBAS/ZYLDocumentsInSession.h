// The session's table of documents by storage name: documents hashed by the
// key of their name (see ZYLDocumentNameKey), in insertion order per key;
// a lookup confirms the name with the document's IsNamed.
#ifndef ZYLDocumentsInSession_h
#define ZYLDocumentsInSession_h

#include "ZYLUnicodeString.h"

#include <cstdint>
#include <vector>

class ZYLDocument;

// Non-negative key of a path: a trailing ';' dropped, lower-cased, a feature
// catalog reduced to its bare file name, then hashed.
int32_t ZYLDocumentNameKey(const ZYLUnicodeString& iPath);

class ZYLDocumentsInSession {
 public:
  explicit ZYLDocumentsInSession(int iBuckets = 1000);
  void Insert(ZYLDocument* iDocument);
  void Remove(ZYLDocument* iDocument);
  int Contains(const ZYLDocument* iDocument) const;
  // The first document of the key whose IsNamed accepts the name, or null.
  ZYLDocument* Locate(const ZYLUnicodeString& iName) const;
  int Size() const;
  void Clear();

 private:
  struct Entry {
    int32_t _key;
    ZYLDocument* _document;
  };
  std::vector<std::vector<Entry>> _buckets;
};

#endif
