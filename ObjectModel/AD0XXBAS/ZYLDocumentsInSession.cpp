/*
 * Keeps documents in hash buckets under a key computed from the storage name at insertion. Lookup
 * by name goes straight to one bucket, while removal and membership compare pointers across the
 * buckets, so they still work for a document whose name has changed since.
 */
#include "ZYLDocumentsInSession.h"

#include "ZYLDocument.h"

#include <algorithm>
#include <cstdlib>

int32_t ZYLDocumentNameKey(const ZYLUnicodeString& iPath) {
  std::string text = iPath.Std();
  if (!text.empty() && text.back() == ';') text.pop_back();
  ZYLUnicodeString lowered(text.c_str());
  lowered.ToLower();
  text = lowered.Std();
  const std::string feat = ".feat";
  if (text.size() > feat.size() && text.compare(text.size() - feat.size(), feat.size(), feat) == 0) {
    // Scans back from the extension for the last separator: "c:\cat\a.feat" becomes "a.feat".
    // Index 0 is not examined, so "/a.feat" stays whole.
    for (size_t i = text.size() - feat.size(); i-- > 1;) {
      if (text[i] == '/' || text[i] == '\\') {
        text = text.substr(i + 1);
        break;
      }
    }
  }
  uint32_t hash = ZYLUnicodeString(text.c_str()).ComputeHashKey();
  // Dropping the top bit keeps the result non-negative as an int32_t: 0x80000005 gives 5.
  return static_cast<int32_t>(hash & 0x7fffffffu);
}

// At least one bucket, since keys are taken modulo the bucket count.
ZYLDocumentsInSession::ZYLDocumentsInSession(int iBuckets) : _buckets(static_cast<size_t>(std::max(iBuckets, 1))) {}

void ZYLDocumentsInSession::Insert(ZYLDocument* iDocument) {
  if (!iDocument) return;
  int32_t key = ZYLDocumentNameKey(iDocument->StorageName());
  _buckets[static_cast<size_t>(key) % _buckets.size()].push_back({key, iDocument});
}

// Erases one entry per call; a document inserted twice needs two calls.
void ZYLDocumentsInSession::Remove(ZYLDocument* iDocument) {
  for (auto& bucket : _buckets) {
    auto it = std::find_if(bucket.begin(), bucket.end(), [&](const Entry& e) { return e._document == iDocument; });
    if (it != bucket.end()) {
      bucket.erase(it);
      return;
    }
  }
}

int ZYLDocumentsInSession::Contains(const ZYLDocument* iDocument) const {
  for (const auto& bucket : _buckets)
    for (const Entry& e : bucket)
      if (e._document == iDocument) return 1;
  return 0;
}

ZYLDocument* ZYLDocumentsInSession::Locate(const ZYLUnicodeString& iName) const {
  int32_t key = ZYLDocumentNameKey(iName);
  // The stored key is compared first, which spares an IsNamed call on documents that merely share
  // the bucket.
  for (const Entry& e : _buckets[static_cast<size_t>(key) % _buckets.size()])
    if (e._key == key && e._document->IsNamed(iName)) return e._document;
  return nullptr;
}

int ZYLDocumentsInSession::Size() const {
  size_t n = 0;
  for (const auto& bucket : _buckets) n += bucket.size();
  return static_cast<int>(n);
}

void ZYLDocumentsInSession::Clear() {
  for (auto& bucket : _buckets) bucket.clear();
}
