// ZYLCXSmartBodyDuplicator: turns the objects of the initial bodies into
// those of the duplicated body, sharing what did not change. Each class's
// duplicate (ZYLCXTopology::duplicate) decides whether it is kept, updated
// in place or replaced; a replaced object S carries a mark under this
// duplicator's attribute key whose value is its replacement D, so that a
// later path reaching S finds D (FindNext). With a journal, each replaced
// vertex, edge or face is reported once as a modification (type 23).
//
// Lifetime: made by ZYLCXBody::CreateSmartDuplicator, owned by the caller.
// The bodies given must outlive it. Its marks stay on the sources until
// it is deleted: the destructor removes them from the domains and cells of
// the initial bodies and from every other object it marked that still
// exists in its container (looked up by tag, so a source removed since is
// never touched).
//
// Failures: Run raises what the classes' duplicate raise (an object whose
// duplication is not available raises ZYLTopObjInternalError 0x20001) and
// InvalidUpwardModelisation (0x20009) when the result body loses its
// activation; the changes made before stay.
#ifndef ZYLCXSmartBodyDuplicator_h
#define ZYLCXSmartBodyDuplicator_h

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "ZYLSmartBodyDuplicator.h"

class ZYLCXBody;
class ZYLCXTopology;
class ZYLKRNContainer;

class ZYLCXSmartBodyDuplicator : public ZYLSmartBodyDuplicator {
 public:
  static constexpr int LogFilterCount = 14;

  // initial may be null (no initial body); duplicated must be given, else
  // ZYLTopObjInternalError 0x20008.
  ZYLCXSmartBodyDuplicator(ZYLCXBody* initial, ZYLCXBody* duplicated, ZYLKRNJournalList* journal);
  // Removes every mark it left.
  ~ZYLCXSmartBodyDuplicator() override;

  // The interface of the replacement of the object behind the given one
  // (the given one when it was not replaced); null for null.
  ZYLCell* GetDuplicatedCell(ZYLCell* cell) const override;
  ZYLDomain* GetDuplicatedDomain(ZYLDomain* domain) const override;
  void ResetLogFilter() override;
  // Stores key in the first free slot unless present; full: nothing.
  void AddLogFilter(uint32_t key) override;
  const std::array<uint32_t, LogFilterCount>& GetLogFilters() const { return _logFilters; }
  // Duplicates each initial body into the duplicated body, with the
  // activation checked before and after.
  void Run() override;

  ZYLCXBody* GetDuplicatedCXBody() const;
  int GetAttributeKey() const { return _attributeKey; }
  // source (not null, not duplicate) is marked as replaced by duplicate;
  // with a journal, a vertex, edge or face is reported (type 23).
  void LogDuplication(ZYLCXTopology* source, ZYLCXTopology* duplicate);
  // The replacement recorded on object, else object.
  ZYLCXTopology* FindNext(ZYLCXTopology* object) const;

 protected:
  // Removes the marks: from the initial bodies' domains and cells, then
  // from every other object marked that still exists.
  void ClearAttributes();
  void ClearAttribute(ZYLCXBody* body);
  void ClearAttribute(ZYLCXTopology* object);

 private:
  int _attributeKey;
  std::array<uint32_t, LogFilterCount> _logFilters{};
  // Where each mark was put: the container and tag of the source.
  std::vector<std::pair<ZYLKRNContainer*, uint32_t>> _marked;
};

#endif
