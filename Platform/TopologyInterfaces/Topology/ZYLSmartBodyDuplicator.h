// Base of the duplicators that copy changed bodies while sharing what did
// not change. It keeps the initial bodies (1-based list, no duplicates, no
// nulls), the duplicated body, the journal (not owned) and the full
// duplication flag. The concrete duplicator does the work.
#ifndef ZYLSmartBodyDuplicator_h
#define ZYLSmartBodyDuplicator_h

#include "ZYLTopology.h"

class ZYLCell;
class ZYLDomain;
class ZYLKRNJournalList;

class ZYLSmartBodyDuplicator {
 public:
  explicit ZYLSmartBodyDuplicator(ZYLKRNJournalList* journal) : _journal(journal) {}
  virtual ~ZYLSmartBodyDuplicator() = default;
  ZYLSmartBodyDuplicator(const ZYLSmartBodyDuplicator&) = delete;
  ZYLSmartBodyDuplicator& operator=(const ZYLSmartBodyDuplicator&) = delete;

  void AddInitialBody(ZYLBody* body) {
    if (body && !_initialBodies.Locate(body)) _initialBodies.Append(body);
  }
  void GetInitialBodies(ZYLListPtrZYLBody& bodies) const { bodies = _initialBodies; }
  ZYLBody* GetDuplicatedBody() const { return _duplicatedBody; }
  ZYLKRNJournalList* GetJournal() const { return _journal; }
  void SetFullDuplication(short full) { _fullDuplication = full; }
  short GetFullDuplication() const { return _fullDuplication; }

  virtual ZYLCell* GetDuplicatedCell(ZYLCell* cell) const = 0;
  virtual ZYLDomain* GetDuplicatedDomain(ZYLDomain* domain) const = 0;
  virtual void ResetLogFilter() = 0;
  virtual void AddLogFilter(uint32_t filter) = 0;
  virtual void Run() = 0;

 protected:
  void SetDuplicatedBody(ZYLBody* body) { _duplicatedBody = body; }

 private:
  ZYLListPtrZYLBody _initialBodies;
  ZYLBody* _duplicatedBody = nullptr;
  ZYLKRNJournalList* _journal;
  short _fullDuplication = 0;
};

#endif
