#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "ZYLBody.h"
#include "ZYLCXLinkGeneration.h"
#include "ZYLCell.h"
#include "ZYLFeatContainer.h"
#include "ZYLIMfGeom.h"
#include "ZYLISpecAttribute.h"
#include "ZYLSurface.h"
#include "ZYLEdgeCurve.h"
#include "ZYLIPrtContainer.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNObject.h"
#include "ZYLMfProcReport.h"
#include "ZYLMetaClass.h"
#include "ZYLReportErrors.h"
#include "ZYLReportMergeInfo.h"
#include "ZYLSpecObject.h"
#include "ZYLTopExtrudeNumbers.h"

namespace {

[[noreturn]] void ZYLMfBRepRaise(uint32_t id, const char* file, int line) {
  ZYLRaise(ZYLReportConnexityError::Create(id), file, line);
}

const char* ZYLMfBRepLabelOf(ZYLCell* cell) {
  switch (cell->GetDimension()) {
    case 0: return "Vertex";
    case 1: return "Edge";
    default: return "Face";
  }
}

}  // namespace

std::string ZYLMfBuildBRepName(const std::string& iLabel, const std::string& iFeature, const std::string& iKey,
                               const std::string& iPath, const std::string& iHolder) {
  return iLabel + ":(" + "Brp:(" + iFeature + ";" + iKey + ":(" + iPath + "))" + ";" + iHolder + ")";
}

std::string ZYLMfPrintable(const ZYLMfBRepName& iName) {
  return ZYLMfBuildBRepName(iName.label, iName.feature, iName.key, std::to_string(iName.rank), iName.holder);
}

bool ZYLMfParseBRepName(const std::string& iText, ZYLMfBRepName& oName) {
  const size_t open = iText.find(":(Brp:(");
  if (open == std::string::npos || iText.empty() || iText.back() != ')') return false;
  const std::string label = iText.substr(0, open);
  const size_t featureStart = open + 7;
  const size_t semicolon = iText.find(';', featureStart);
  if (semicolon == std::string::npos) return false;
  const size_t keyEnd = iText.find(":(", semicolon + 1);
  if (keyEnd == std::string::npos) return false;
  const size_t pathEnd = iText.find("))", keyEnd + 2);
  if (pathEnd == std::string::npos || pathEnd + 2 >= iText.size() || iText[pathEnd + 2] != ';') return false;
  const std::string path = iText.substr(keyEnd + 2, pathEnd - keyEnd - 2);
  if (path.empty() || path.find_first_not_of("0123456789") != std::string::npos || path.size() > 9) return false;
  oName.label = label;
  oName.feature = iText.substr(featureStart, semicolon - featureStart);
  oName.key = iText.substr(semicolon + 1, keyEnd - semicolon - 1);
  oName.rank = std::atoi(path.c_str());
  oName.holder = iText.substr(pathEnd + 3, iText.size() - pathEnd - 4);
  return oName.rank >= 1 && (label == "Face" || label == "Edge" || label == "Vertex");
}

namespace {

// True when the list holds the object.
bool ZYLMfNamesObject(const ZYLListPtrZYLGeometry& iList, const ZYLGeometry* iObject) {
  for (int i = 1; i <= iList.Size(); ++i)
    if (iList[i] == iObject) return true;
  return false;
}

// A keeping keeps an object as itself when it names no new object or
// names that one among them; one that names other new objects keeps it as
// those (a copy of an untouched cell in a new body), followed as a
// modification is.
bool ZYLMfKeptAsItself(const ZYLKRNJournalItem* iItem, const ZYLGeometry* iObject) {
  const ZYLListPtrZYLGeometry& news = iItem->GetNewObjects();
  return news.Size() == 0 || ZYLMfNamesObject(news, iObject);
}

// Creations numbered per place (a merge of informations, as a pattern
// numbers its instances' creations): the merge's code, the same for the
// same informations, and its key text in a report: the instance's two
// numbers "i-j", after the creation's own key and a "." when it had one.
std::string ZYLMfMergeCode(const ZYLKRNJournalInfo* iInfo) {
  const auto* merge = dynamic_cast<const ZYLReportMergeInfo*>(iInfo);
  if (!merge) return iInfo ? std::to_string(iInfo->GetNumber()) : std::string("0");
  return "(" + ZYLMfMergeCode(merge->GetFirst()) + "," + ZYLMfMergeCode(merge->GetSecond()) + ")";
}

std::string ZYLMfMergeKey(const ZYLKRNJournalInfo* iInfo, const ZYLMfProcReport& iReport) {
  const auto* merge = dynamic_cast<const ZYLReportMergeInfo*>(iInfo);
  if (!merge) return iReport.GetKey(iInfo ? iInfo->GetNumber() : 0);
  const ZYLKRNJournalInfo* first = merge->GetFirst();
  const ZYLKRNJournalInfo* second = merge->GetSecond();
  if (!dynamic_cast<const ZYLReportMergeInfo*>(second))
    return std::to_string(first ? first->GetNumber() : 0) + "-" + std::to_string(second ? second->GetNumber() : 0);
  return ZYLMfMergeKey(first, iReport) + "." + ZYLMfMergeKey(second, iReport);
}

// One report's journal, indexed: its active items in journal order (child
// lists where they stand), the items consuming and producing each object,
// and its creations by key number. The indexes by object are flat arrays
// sorted once by (object, position) and searched by bisection: a handful
// of allocations per journal whatever its size, where a hash node per
// object made building and freeing an index grow faster than its size.
struct ZYLMfBRepJournalIndex {
  struct Step {
    const ZYLGeometry* object;
    size_t position;
    bool operator<(const Step& o) const { return object != o.object ? object < o.object : position < o.position; }
  };
  std::vector<ZYLKRNJournalItem*> items;
  std::vector<Step> consumers;  // (object, item consuming it)
  std::vector<Step> producers;  // (object, the last item producing it)
  std::vector<int> ranks;       // by position: 1-based among its key's creations (0: no creation)
  std::unordered_map<int, std::vector<ZYLKRNJournalItem*>> creations;
  // The creations numbered per place, by merge code (codes in journal
  // order), and by their key text in the journal's report (KeyMerged).
  std::vector<std::pair<std::string, std::vector<ZYLKRNJournalItem*>>> merged;
  std::unordered_map<std::string, size_t> mergedByCode;
  std::unordered_map<std::string, size_t> mergedByKey;

  // The numbers of the creations that read as the key in the report, in
  // the order a name ranks them under that key: the key's own number, then
  // the others ascending, 0 first (a creation with no number, or a number
  // outside the report's keys, reads as MfKeyNone; an extrusion's end faces
  // read as their keys). A name's rank runs on through them in this order,
  // so that a creation of the key's own number keeps its rank.
  std::vector<int32_t> NumbersReadingAs(const std::string& iKey, const ZYLMfProcReport& iReport) const {
    const int32_t own = iReport.GetKeyNumber(iKey);
    std::vector<int32_t> numbers;
    for (const auto& [number, made] : creations)
      if (number != own && iReport.GetKey(number) == iKey) numbers.push_back(number);
    std::sort(numbers.begin(), numbers.end(),
              [](int32_t a, int32_t b) { return (a != 0) != (b != 0) ? a == 0 : a < b; });
    if (own != 0 || iKey == MfKeyNone) numbers.insert(numbers.begin(), own);
    return numbers;
  }
  // The creations of the key in that order (a name's rank is 1-based in it).
  std::vector<ZYLKRNJournalItem*> CreationsOf(const std::string& iKey, const ZYLMfProcReport& iReport) const {
    std::vector<ZYLKRNJournalItem*> all;
    for (const int32_t number : NumbersReadingAs(iKey, iReport))
      if (const auto made = creations.find(number); made != creations.end())
        all.insert(all.end(), made->second.begin(), made->second.end());
    return all;
  }
  // The creation a name's rank under the key stands for (null: none).
  const ZYLKRNJournalItem* CreationAt(const std::string& iKey, const ZYLMfProcReport& iReport, int iRank) const {
    if (iRank < 1) return nullptr;
    size_t rest = static_cast<size_t>(iRank) - 1;
    for (const int32_t number : NumbersReadingAs(iKey, iReport)) {
      const auto made = creations.find(number);
      if (made == creations.end()) continue;
      if (rest < made->second.size()) return made->second[rest];
      rest -= made->second.size();
    }
    return nullptr;
  }
  // The rank under its key of the creation at that position (numbered by
  // key number), after the creations of the numbers before its own.
  int RankUnderKey(size_t iPosition, const std::string& iKey, const ZYLMfProcReport& iReport) const {
    const ZYLKRNJournalInfo* info = items[iPosition]->GetInfo();
    const int32_t number = info ? info->GetNumber() : 0;
    int rank = ranks[iPosition];
    for (const int32_t before : NumbersReadingAs(iKey, iReport)) {
      if (before == number) break;
      if (const auto made = creations.find(before); made != creations.end())
        rank += static_cast<int>(made->second.size());
    }
    return rank;
  }

  void KeyMerged(const ZYLMfProcReport& iReport) {
    mergedByKey.clear();
    for (size_t m = 0; m < merged.size(); ++m)
      mergedByKey.emplace(ZYLMfMergeKey(merged[m].second.front()->GetInfo(), iReport), m);
  }

  explicit ZYLMfBRepJournalIndex(const ZYLKRNJournalList& journal) {
    std::vector<std::pair<const ZYLKRNJournalList*, const ZYLKRNJournal*>> stack{{&journal, nullptr}};
    while (!stack.empty()) {
      auto& [list, at] = stack.back();
      const ZYLKRNJournal* next = list->Next(at);
      if (!next) {
        stack.pop_back();
        continue;
      }
      at = next;
      auto* entry = const_cast<ZYLKRNJournal*>(next);
      if (ZYLKRNJournalList* child = entry->CastToReportList()) {
        stack.push_back({child, nullptr});
        continue;
      }
      ZYLKRNJournalItem* item = entry->CastToReportItem();
      const int type = item ? item->GetType() : 0;
      if (!item || !item->IsActive() || type == 40 || type == 41) continue;
      const size_t position = items.size();
      items.push_back(item);
      ranks.push_back(0);
      const ZYLListPtrZYLGeometry& olds = item->GetOldObjects();
      if (type != 21)
        for (int i = 1; i <= olds.Size(); ++i) consumers.push_back({olds[i], position});
      // A keeping produces the objects it keeps the old ones as when they
      // are other objects (a copy of an untouched cell in a new body).
      {
        const ZYLListPtrZYLGeometry& news = item->GetNewObjects();
        for (int i = 1; i <= news.Size(); ++i)
          if (type != 27 || !ZYLMfNamesObject(olds, news[i])) producers.push_back({news[i], position});
      }
      if (type == 21 && dynamic_cast<const ZYLReportMergeInfo*>(item->GetInfo())) {
        std::string code = ZYLMfMergeCode(item->GetInfo());
        const auto [at, added] = mergedByCode.emplace(code, merged.size());
        if (added) merged.push_back({std::move(code), {}});
        std::vector<ZYLKRNJournalItem*>& same = merged[at->second].second;
        same.push_back(item);
        ranks.back() = static_cast<int>(same.size());
      } else if (type == 21) {
        std::vector<ZYLKRNJournalItem*>& sameKey = creations[item->GetInfo() ? item->GetInfo()->GetNumber() : 0];
        sameKey.push_back(item);
        ranks.back() = static_cast<int>(sameKey.size());
      }
    }
    std::sort(consumers.begin(), consumers.end());
    consumers.erase(std::unique(consumers.begin(), consumers.end(),
                                [](const Step& a, const Step& b) {
                                  return a.object == b.object && a.position == b.position;
                                }),
                    consumers.end());
    std::sort(producers.begin(), producers.end());
    // The last item producing an object stands for it.
    const auto last = std::unique(producers.rbegin(), producers.rend(),
                                  [](const Step& a, const Step& b) { return a.object == b.object; });
    producers.erase(producers.begin(), last.base());
  }

  // Every item producing each object (creations included, keepings that
  // keep an object as itself not), sorted by (object, position): made on
  // the first walk back (Sources), for the faces' ancestors.
  mutable std::vector<Step> producedBy;
  mutable bool producedByMade = false;

  void MakeProducedBy() const {
    if (producedByMade) return;
    producedByMade = true;
    for (size_t position = 0; position < items.size(); ++position) {
      const ZYLKRNJournalItem* item = items[position];
      const int type = item->GetType();
      if (type == 26) continue;
      const ZYLListPtrZYLGeometry& news = item->GetNewObjects();
      for (int i = 1; i <= news.Size(); ++i)
        if (type != 27 || !ZYLMfNamesObject(item->GetOldObjects(), news[i])) producedBy.push_back({news[i], position});
    }
    std::sort(producedBy.begin(), producedBy.end());
  }

  // The objects the objects come from through this journal: an item
  // producing an object before the place it is met leads to its old
  // objects (met at that item), a creation to nothing; an object no such
  // item produces is its own source. Each once, in the order met.
  std::vector<ZYLGeometry*> Sources(const std::vector<ZYLGeometry*>& objects) const {
    MakeProducedBy();
    std::vector<ZYLGeometry*> sources;
    std::unordered_set<const ZYLGeometry*> found, walked;
    std::vector<std::pair<ZYLGeometry*, size_t>> todo;
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) todo.push_back({*it, items.size()});
    while (!todo.empty()) {
      const auto [object, before] = todo.back();
      todo.pop_back();
      auto step = std::lower_bound(producedBy.begin(), producedBy.end(), Step{object, 0});
      if (step == producedBy.end() || step->object != object || step->position >= before) {
        if (found.insert(object).second) sources.push_back(object);
        continue;
      }
      if (!walked.insert(object).second) continue;
      std::vector<std::pair<ZYLGeometry*, size_t>> olds;
      for (; step != producedBy.end() && step->object == object && step->position < before; ++step) {
        const ZYLKRNJournalItem* item = items[step->position];
        if (item->GetType() == 21) continue;
        const ZYLListPtrZYLGeometry& from = item->GetOldObjects();
        for (int i = 1; i <= from.Size(); ++i) olds.push_back({from[i], step->position});
      }
      todo.insert(todo.end(), olds.rbegin(), olds.rend());
    }
    return sources;
  }

  // The objects a modification (23) of the journal made of the object in
  // one step: a copy's cells paired with the cells they copy.
  std::vector<const ZYLGeometry*> ModifiedInto(const ZYLGeometry* iObject) const {
    std::vector<const ZYLGeometry*> made;
    for (auto step = std::lower_bound(consumers.begin(), consumers.end(), Step{iObject, 0});
         step != consumers.end() && step->object == iObject; ++step) {
      const ZYLKRNJournalItem* item = items[step->position];
      if (item->GetType() != ZYLKRNJournalItem::Modification) continue;
      const ZYLListPtrZYLGeometry& news = item->GetNewObjects();
      for (int i = 1; i <= news.Size(); ++i) made.push_back(news[i]);
    }
    return made;
  }

  // The position of the item that produced object (npos: none).
  size_t Producer(const ZYLGeometry* object) const {
    const auto step = std::lower_bound(producers.begin(), producers.end(), Step{object, 0});
    return step == producers.end() || step->object != object ? std::string::npos : step->position;
  }

  // The images of objects through the journal, in the order FindLasts
  // (request 0) meets them: every later item naming an object sends it on
  // (a deletion to nothing, a keeping to the object itself, followed again
  // after it, any other item to its new objects, followed after it); an
  // object no later item names is its own image. A keeping followed by
  // later items naming the object adds nothing of its own: those items are
  // among the ones this step follows.
  std::vector<ZYLGeometry*> Follow(const std::vector<ZYLGeometry*>& objects) const {
    std::vector<ZYLGeometry*> images;
    std::unordered_set<const ZYLGeometry*> seen;
    std::vector<std::pair<ZYLGeometry*, size_t>> todo, sent;
    const size_t end = items.size();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) todo.push_back({*it, 0});
    while (!todo.empty()) {
      const auto [object, from] = todo.back();
      todo.pop_back();
      auto step = std::lower_bound(consumers.begin(), consumers.end(), Step{object, from});
      if (step == consumers.end() || step->object != object) {
        if (seen.insert(object).second) images.push_back(object);
        continue;
      }
      sent.clear();
      for (; step != consumers.end() && step->object == object; ++step) {
        const ZYLKRNJournalItem* item = items[step->position];
        const int type = item->GetType();
        if (type == 26) continue;
        if (type == 27 && ZYLMfKeptAsItself(item, object)) {
          const bool lastNaming = step + 1 == consumers.end() || (step + 1)->object != object;
          if (lastNaming) sent.push_back({object, end});
          continue;
        }
        const ZYLListPtrZYLGeometry& news = item->GetNewObjects();
        for (int i = 1; i <= news.Size(); ++i) sent.push_back({news[i], step->position + 1});
      }
      todo.insert(todo.end(), sent.rbegin(), sent.rend());
    }
    return images;
  }
};

}  // namespace

namespace {

// The objects below an object (its down links, theirs ...), each once,
// sorted: walked level by level, each level sorted and stripped of the
// objects met before, so that the walk costs its size and a loop of links
// ends it (a hash set of every object met made the walk of a large body
// grow faster than the body).
std::vector<const ZYLKRNObject*> ZYLMfBRepObjectsBelow(ZYLKRNObject* iTop) {
  std::vector<const ZYLKRNObject*> met{iTop}, merged;
  std::vector<ZYLKRNObject*> level{iTop}, next;
  ZYLListPtr<ZYLKRNObject> direct;
  while (!level.empty()) {
    next.clear();
    for (ZYLKRNObject* object : level) {
      object->GetLinksKRN(direct, ZYLKRNLinkDown, nullptr, nullptr);
      for (int i = 1; i <= direct.Size(); ++i)
        if (direct[i]) next.push_back(direct[i]);
    }
    std::sort(next.begin(), next.end());
    next.erase(std::unique(next.begin(), next.end()), next.end());
    std::erase_if(next, [&](const ZYLKRNObject* o) { return std::binary_search(met.begin(), met.end(), o); });
    merged.clear();
    std::merge(met.begin(), met.end(), next.begin(), next.end(), std::back_inserter(merged));
    met.swap(merged);
    level.swap(next);
  }
  return met;
}

}  // namespace

struct ZYLMfDecodeSession::Index {
  // The generations the journals were indexed at.
  uint64_t history = 0;
  uint64_t journal = 0;
  std::vector<ZYLMfBRepJournalIndex> journals;
  std::unordered_map<std::string, int> byFeature;
  // The cells below the bodies names decode on (the current body, the
  // body a build decodes on, a holder's result), by body, made on first
  // use and stamped with the link generation.
  uint64_t links = 0;
  std::unordered_map<const ZYLBody*, std::vector<const ZYLKRNObject*>> below;
  // The cells each name decoded to (they depend on the bodies' cells too).
  std::unordered_map<std::string, std::vector<ZYLCell*>> decoded;

  bool Current() const {
    return history == ZYLMfHistoryGeneration() && journal == ZYLKRNJournalGeneration::Get();
  }
  // Forgets the cells below bodies when a link changed since they were read.
  void ForgetMovedBodies() {
    const uint64_t now = ZYLCXLinkGeneration::Get();
    if (links == now) return;
    below.clear();
    decoded.clear();
    links = now;
  }
  const std::vector<const ZYLKRNObject*>& CellsBelow(const ZYLBody* body) {
    auto cached = below.find(body);
    if (cached == below.end()) {
      std::vector<const ZYLKRNObject*> cells;
      if (ZYLKRNObject* top = body ? ZYLKRNObject::FromInterface(const_cast<ZYLBody*>(body)) : nullptr)
        cells = ZYLMfBRepObjectsBelow(top);
      cached = below.emplace(body, std::move(cells)).first;
    }
    return cached->second;
  }
};

namespace {

struct ZYLMfOpenBuildScope {
  std::vector<std::string> features;  // innermost last
};

std::unordered_map<const ZYLMfReportHistory*, ZYLMfOpenBuildScope>& OpenBuildScopes() {
  thread_local std::unordered_map<const ZYLMfReportHistory*, ZYLMfOpenBuildScope> scopes;
  return scopes;
}

}  // namespace

ZYLMfBuildDecodeScope::ZYLMfBuildDecodeScope(const ZYLMfReportHistory* iHistory, const std::string& iFeature)
    : _history(iHistory) {
  if (_history) OpenBuildScopes()[_history].features.push_back(iFeature);
}

ZYLMfBuildDecodeScope::~ZYLMfBuildDecodeScope() {
  if (!_history) return;
  auto& scopes = OpenBuildScopes();
  const auto open = scopes.find(_history);
  if (open == scopes.end()) return;
  open->second.features.pop_back();
  if (open->second.features.empty()) scopes.erase(open);
}

int ZYLMfBuildDecodeScope::BuildingReport(const ZYLMfReportHistory& iHistory) {
  const auto& scopes = OpenBuildScopes();
  const auto open = scopes.find(&iHistory);
  if (open == scopes.end()) return -1;
  return iHistory.IndexOf(iHistory.Find(open->second.features.back()));
}

ZYLBody* ZYLMfBuildDecodeScope::DecodedBody(const ZYLMfReportHistory& iHistory) {
  const int building = BuildingReport(iHistory);
  if (building < 0) return iHistory.GetCurrentBody();
  for (int r = building - 1; r >= 0; --r)
    if (ZYLBody* result = iHistory.GetReport(r)->GetResult()) return result;
  return nullptr;
}

ZYLMfDecodeSession::ZYLMfDecodeSession(const ZYLMfReportHistory& iHistory)
    : _history(iHistory), _index(std::make_unique<Index>()) {
  _index->history = ZYLMfHistoryGeneration();
  _index->journal = ZYLKRNJournalGeneration::Get();
  _index->links = ZYLCXLinkGeneration::Get();
  _index->journals.reserve(static_cast<size_t>(iHistory.GetNumberOfReports()));
  for (int r = 0; r < iHistory.GetNumberOfReports(); ++r) {
    const ZYLMfProcReport* report = iHistory.GetReport(r);
    _index->journals.emplace_back(*report->GetJournal());
    _index->journals.back().KeyMerged(*report);
    _index->byFeature[report->GetFeature()] = r;
  }
}

bool ZYLMfDecodeSession::IsCurrent() const { return _index->Current(); }

ZYLMfDecodeSession::~ZYLMfDecodeSession() = default;

ZYLMfBRepName ZYLMfDecodeSession::Featurize(ZYLCell* iCell) const {
  if (!iCell) ZYLMfBRepRaise(ZYLReportConnexityError::NoCell, __FILE__, __LINE__);
  ZYLGeometry* current = iCell;
  for (int r = _history.GetNumberOfReports() - 1; r >= 0; --r) {
    const ZYLMfBRepJournalIndex& journal = _index->journals[r];
    // Back through this report's items while they produced the object.
    for (size_t guard = 0; guard <= journal.items.size(); ++guard) {
      const size_t position = journal.Producer(current);
      if (position == std::string::npos) break;
      ZYLKRNJournalItem* item = journal.items[position];
      if (item->GetType() == 21) {
        const ZYLMfProcReport& report = *_history.GetReport(r);
        ZYLMfBRepName name;
        name.label = ZYLMfBRepLabelOf(iCell);
        name.feature = report.GetFeature();
        name.key = ZYLMfMergeKey(item->GetInfo(), report);
        name.rank = dynamic_cast<const ZYLReportMergeInfo*>(item->GetInfo())
                        ? journal.ranks[position]
                        : journal.RankUnderKey(position, name.key, report);
        name.holder = _history.GetReport(_history.GetNumberOfReports() - 1)->GetFeature();
        return name;
      }
      if (item->GetOldObjects().Size() == 0) break;
      current = item->GetOldObjects()[1];
    }
  }
  ZYLMfBRepRaise(ZYLReportConnexityError::NoCell, __FILE__, __LINE__);
}

bool ZYLMfDecodeSession::MakeRelative(ZYLMfBRepName& ioName, const std::string& iRelativeTo) const {
  const auto creator = _index->byFeature.find(ioName.feature);
  const auto holder = _index->byFeature.find(iRelativeTo);
  if (creator == _index->byFeature.end() || holder == _index->byFeature.end() || holder->second < creator->second)
    return false;
  ioName.holder = iRelativeTo;
  ioName.relative = true;
  return true;
}

ZYLMfBRepName ZYLMfDecodeSession::Featurize(ZYLCell* iCell, const std::string& iRelativeTo) const {
  ZYLMfBRepName name = Featurize(iCell);
  if (!MakeRelative(name, iRelativeTo)) ZYLMfBRepRaise(ZYLReportConnexityError::NoCell, __FILE__, __LINE__);
  return name;
}

std::vector<ZYLCell*> ZYLMfDecodeSession::Decode(const ZYLMfBRepName& iName) const {
  // A name decodes the same way while the session is current, but for a
  // build scope opened or closed since: its answer is kept by name and scope.
  const int building = iName.relative ? -1 : ZYLMfBuildDecodeScope::BuildingReport(_history);
  std::string key = iName.label;
  for (const std::string* piece : {&iName.feature, &iName.key, &iName.holder}) {
    key += '\x1f';
    key += *piece;
  }
  key += '\x1f' + std::to_string(iName.rank) + (iName.relative ? "r" : "p") + std::to_string(building);
  const auto kept = _index->decoded.find(key);
  if (kept != _index->decoded.end()) {
    const bool whole = std::none_of(kept->second.begin(), kept->second.end(), [](ZYLCell* cell) {
      const ZYLKRNObject* modeler = ZYLKRNObject::FromInterface(cell);
      return !modeler || modeler->IsDeleted();
    });
    if (whole) return kept->second;
  }
  std::vector<ZYLCell*> cells = DecodeAnew(iName);
  _index->decoded[std::move(key)] = cells;
  return cells;
}

std::vector<ZYLCell*> ZYLMfDecodeSession::DecodeAnew(const ZYLMfBRepName& iName) const {
  std::vector<ZYLCell*> cells;
  const auto found = _index->byFeature.find(iName.feature);
  // A relative name is followed up to its holder's report, on its result;
  // in a build, a plain one up to the built feature's, on the body before.
  size_t last = _index->journals.size();
  const ZYLBody* body = _history.GetCurrentBody();
  if (const int building = iName.relative ? -1 : ZYLMfBuildDecodeScope::BuildingReport(_history); building >= 0) {
    if (found == _index->byFeature.end() || found->second >= building) return cells;
    last = static_cast<size_t>(building);
    body = ZYLMfBuildDecodeScope::DecodedBody(_history);
    if (!body) return cells;
  }
  if (iName.relative) {
    const auto holder = _index->byFeature.find(iName.holder);
    if (holder == _index->byFeature.end() || found == _index->byFeature.end() || holder->second < found->second)
      return cells;
    last = static_cast<size_t>(holder->second) + 1;
    body = _history.GetReport(holder->second)->GetResult();
  }
  if (found == _index->byFeature.end() || !body) return cells;
  const std::vector<const ZYLKRNObject*>& inBody = _index->CellsBelow(body);
  const ZYLMfProcReport& report = *_history.GetReport(found->second);
  const ZYLMfBRepJournalIndex& journal = _index->journals[found->second];
  // A creation numbered per place is found by its key text.
  const auto keyed = journal.mergedByKey.find(iName.key);
  const std::vector<ZYLKRNJournalItem*>* madeAt =
      keyed == journal.mergedByKey.end() ? nullptr : &journal.merged[keyed->second].second;
  if (madeAt && (iName.rank < 1 || iName.rank > static_cast<int>(madeAt->size()))) return cells;
  // Else the creations that read as the key (an extrusion's end faces are
  // created under reserved numbers that read as their keys).
  const ZYLKRNJournalItem* creation =
      madeAt ? (*madeAt)[iName.rank - 1] : journal.CreationAt(iName.key, report, iName.rank);
  if (!creation) return cells;
  const ZYLListPtrZYLGeometry& created = creation->GetNewObjects();
  std::vector<ZYLGeometry*> images;
  for (int i = 1; i <= created.Size(); ++i) images.push_back(created[i]);
  for (size_t r = found->second; r < last && !images.empty(); ++r) images = _index->journals[r].Follow(images);
  for (ZYLGeometry* object : images) {
    const ZYLKRNObject* modeler = ZYLKRNObject::FromInterface(object);
    auto* cell = dynamic_cast<ZYLCell*>(object);
    if (cell && modeler && !modeler->IsDeleted() && std::binary_search(inBody.begin(), inBody.end(), modeler))
      cells.push_back(cell);
  }
  return cells;
}

std::vector<ZYLCell*> ZYLMfDecodeSession::Decode(const std::string& iText) const {
  ZYLMfBRepName name;
  if (!ZYLMfParseBRepName(iText, name)) ZYLMfBRepRaise(ZYLReportConnexityError::Generic, __FILE__, __LINE__);
  return Decode(name);
}

namespace {

struct ZYLMfOpenDecodeScope {
  int depth = 0;
  std::shared_ptr<ZYLMfDecodeSession> session;
};

std::unordered_map<const ZYLMfReportHistory*, ZYLMfOpenDecodeScope>& OpenDecodeScopes() {
  thread_local std::unordered_map<const ZYLMfReportHistory*, ZYLMfOpenDecodeScope> scopes;
  return scopes;
}

// The sessions kept between calls, by history: one is used again while the
// generations it was made at have not moved (its cells below bodies while
// the link generation has not). Every change of any history or journal
// moves them, so a new session sends every kept one away; a handful of
// histories are kept at once.
constexpr size_t ZYLMfKeptSessions = 8;

std::unordered_map<const ZYLMfReportHistory*, std::shared_ptr<ZYLMfDecodeSession>>& KeptSessions() {
  thread_local std::unordered_map<const ZYLMfReportHistory*, std::shared_ptr<ZYLMfDecodeSession>> kept;
  return kept;
}

}  // namespace

std::shared_ptr<ZYLMfDecodeSession> ZYLMfDecodeSession::Of(const ZYLMfReportHistory& iHistory) {
  auto& kept = KeptSessions();
  const auto found = kept.find(&iHistory);
  if (found != kept.end() && found->second->IsCurrent()) {
    found->second->_index->ForgetMovedBodies();
    return found->second;
  }
  std::erase_if(kept, [](const auto& entry) { return !entry.second->IsCurrent(); });
  if (kept.size() >= ZYLMfKeptSessions) kept.clear();
  auto made = std::make_shared<ZYLMfDecodeSession>(iHistory);
  kept[&iHistory] = made;
  return made;
}

ZYLMfDecodeScope::ZYLMfDecodeScope(const ZYLMfReportHistory* iHistory) : _history(iHistory) {
  if (_history) ++OpenDecodeScopes()[_history].depth;
}

ZYLMfDecodeScope::~ZYLMfDecodeScope() {
  if (!_history) return;
  auto& scopes = OpenDecodeScopes();
  const auto open = scopes.find(_history);
  if (open != scopes.end() && --open->second.depth == 0) scopes.erase(open);
}

const ZYLMfDecodeSession* ZYLMfDecodeScope::SessionOf(const ZYLMfReportHistory& iHistory) {
  auto& scopes = OpenDecodeScopes();
  const auto open = scopes.find(&iHistory);
  if (open == scopes.end()) return nullptr;
  if (!open->second.session) open->second.session = ZYLMfDecodeSession::Of(iHistory);
  return open->second.session.get();
}

namespace {

// A name reads the history through its open decode scope's session, else
// through the kept one (held by oHeld for the call).
const ZYLMfDecodeSession& ZYLMfSessionFor(const ZYLMfReportHistory& iHistory,
                                          std::shared_ptr<ZYLMfDecodeSession>& oHeld) {
  if (const ZYLMfDecodeSession* open = ZYLMfDecodeScope::SessionOf(iHistory)) return *open;
  oHeld = ZYLMfDecodeSession::Of(iHistory);
  return *oHeld;
}

}  // namespace

ZYLMfBRepName ZYLMfFeaturize(ZYLCell* iCell, const ZYLMfReportHistory& iHistory) {
  std::shared_ptr<ZYLMfDecodeSession> held;
  return ZYLMfSessionFor(iHistory, held).Featurize(iCell);
}

std::vector<ZYLCell*> ZYLBRepDecode(const std::string& iText, const ZYLMfReportHistory& iHistory) {
  std::shared_ptr<ZYLMfDecodeSession> held;
  return ZYLMfSessionFor(iHistory, held).Decode(iText);
}

std::vector<ZYLCell*> ZYLMfDecodeSession::Decode(const std::string& iFeature, const std::string& iKey,
                                                 const ZYLGeometry* iFrom) const {
  std::vector<ZYLCell*> cells;
  const auto found = _index->byFeature.find(iFeature);
  if (!iFrom || found == _index->byFeature.end()) return cells;
  const ZYLMfProcReport& report = *_history.GetReport(found->second);
  const ZYLMfBRepJournalIndex& journal = _index->journals[found->second];
  // A key numbered per place names the creations of that place.
  const auto keyed = journal.mergedByKey.find(iKey);
  const std::vector<ZYLKRNJournalItem*> made =
      keyed == journal.mergedByKey.end() ? journal.CreationsOf(iKey, report) : journal.merged[keyed->second].second;
  ZYLMfBRepName name;
  name.feature = iFeature;
  name.key = iKey;
  // The creations from the object; when there are none, those from what
  // the report's modifications made of it (the copies of a sketch's cells
  // the report's copies were built from).
  auto From = [&](const std::vector<const ZYLGeometry*>& iOrigins) {
    for (size_t rank = 0; rank < made.size(); ++rank) {
      const ZYLListPtrZYLGeometry& olds = made[rank]->GetOldObjects();
      bool from = false;
      for (int i = 1; i <= olds.Size() && !from; ++i)
        from = std::find(iOrigins.begin(), iOrigins.end(), olds[i]) != iOrigins.end();
      if (!from) continue;
      name.rank = static_cast<int>(rank) + 1;
      for (ZYLCell* cell : Decode(name))
        if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
    }
  };
  From({iFrom});
  if (cells.empty()) From(journal.ModifiedInto(iFrom));
  return cells;
}

std::vector<ZYLCell*> ZYLBRepDecode(const std::string& iFeature, const std::string& iKey, const ZYLGeometry* iFrom,
                                    const ZYLMfReportHistory& iHistory) {
  std::shared_ptr<ZYLMfDecodeSession> held;
  return ZYLMfSessionFor(iHistory, held).Decode(iFeature, iKey, iFrom);
}

std::vector<ZYLCell*> ZYLMfDecodeSession::DecodeOnResultOf(const std::string& iText,
                                                          const std::string& iFeature) const {
  ZYLMfBRepName name;
  if (!ZYLMfParseBRepName(iText, name) || !MakeRelative(name, iFeature)) return {};
  return Decode(name);
}

namespace {

// The faces of a body (of its volumes, else its own highest cells when
// they are faces), each once, in the order its cells give them.
std::vector<ZYLCell*> ZYLMfFacesOfBody(ZYLBody* iBody) {
  std::vector<ZYLCell*> faces;
  if (!iBody) return faces;
  ZYLListPtrZYLCell top;
  short dimension = -1, homogeneous = 0;
  iBody->GetCellsHighestDimension(dimension, homogeneous, &top);
  std::unordered_set<ZYLCell*> seen;
  for (int i = 1; i <= top.Size(); ++i) {
    if (top[i]->GetDimension() == 2) {
      if (seen.insert(top[i]).second) faces.push_back(top[i]);
      continue;
    }
    ZYLListPtrZYLCell bounding;
    top[i]->GetBoundingCells(bounding, 2);
    for (int f = 1; f <= bounding.Size(); ++f)
      if (seen.insert(bounding[f]).second) faces.push_back(bounding[f]);
  }
  return faces;
}

bool ZYLMfSharesAnEdge(ZYLCell* iFace, const std::unordered_set<ZYLCell*>& iEdges) {
  ZYLListPtrZYLCell edges;
  iFace->GetBoundingCells(edges, 1);
  for (int i = 1; i <= edges.Size(); ++i)
    if (iEdges.count(edges[i])) return true;
  return false;
}

std::unordered_set<ZYLCell*> ZYLMfEdgesOfFaces(const std::vector<ZYLCell*>& iFaces) {
  std::unordered_set<ZYLCell*> edges;
  for (ZYLCell* face : iFaces) {
    ZYLListPtrZYLCell bounding;
    face->GetBoundingCells(bounding, 1);
    for (int i = 1; i <= bounding.Size(); ++i) edges.insert(bounding[i]);
  }
  return edges;
}

}  // namespace

std::vector<ZYLCell*> ZYLMfDecodeSession::FacesGeneratedBetween(const std::string& iFeature,
                                                                const std::string& iFirst,
                                                                const std::string& iSecond) const {
  std::vector<ZYLCell*> between;
  const auto found = _index->byFeature.find(iFeature);
  if (found == _index->byFeature.end()) return between;
  ZYLBody* result = _history.GetReport(found->second)->GetResult();
  if (!result) return between;
  const std::vector<ZYLCell*> first = DecodeOnResultOf(iFirst, iFeature);
  const std::vector<ZYLCell*> second = DecodeOnResultOf(iSecond, iFeature);
  if (first.empty() || second.empty()) return between;
  // The body the report worked on: the last result stored before it.
  const ZYLBody* before = nullptr;
  for (int r = found->second - 1; r >= 0 && !before; --r) before = _history.GetReport(r)->GetResult();
  static const std::vector<const ZYLKRNObject*> none;
  const std::vector<const ZYLKRNObject*>& old = before ? _index->CellsBelow(before) : none;
  const ZYLMfBRepJournalIndex& journal = _index->journals[found->second];
  const std::unordered_set<ZYLCell*> firstEdges = ZYLMfEdgesOfFaces(first), secondEdges = ZYLMfEdgesOfFaces(second);
  for (ZYLCell* face : ZYLMfFacesOfBody(result)) {
    const size_t producer = journal.Producer(face);
    const bool created = producer != std::string::npos && journal.items[producer]->GetType() == 21;
    const ZYLKRNObject* modeler = ZYLKRNObject::FromInterface(face);
    const bool untracked = producer == std::string::npos && !std::binary_search(old.begin(), old.end(), modeler);
    if (!created && !untracked) continue;
    if (ZYLMfSharesAnEdge(face, firstEdges) && ZYLMfSharesAnEdge(face, secondEdges)) between.push_back(face);
  }
  return between;
}

int ZYLMfDecodeSession::ReportOfResult(const ZYLBody* iBody) const {
  if (!iBody) return -1;
  for (int r = _history.GetNumberOfReports() - 1; r >= 0; --r)
    if (_history.GetReport(r)->GetResult() == iBody) return r;
  return -1;
}

bool ZYLMfDecodeSession::IsCellOf(const ZYLCell* iCell, const ZYLBody* iBody) const {
  const ZYLKRNObject* modeler = iCell ? ZYLKRNObject::FromInterface(const_cast<ZYLCell*>(iCell)) : nullptr;
  if (!modeler || modeler->IsDeleted() || !iBody) return false;
  const std::vector<const ZYLKRNObject*>& inBody = _index->CellsBelow(iBody);
  return std::binary_search(inBody.begin(), inBody.end(), modeler);
}

namespace {

// The cells among the objects that lie on the body, each once.
std::vector<ZYLCell*> ZYLMfCellsOn(const ZYLMfDecodeSession& iSession, const std::vector<ZYLGeometry*>& iObjects,
                                   const ZYLBody* iBody) {
  std::vector<ZYLCell*> cells;
  std::unordered_set<ZYLCell*> seen;
  for (ZYLGeometry* object : iObjects) {
    auto* cell = dynamic_cast<ZYLCell*>(object);
    if (cell && iSession.IsCellOf(cell, iBody) && seen.insert(cell).second) cells.push_back(cell);
  }
  return cells;
}

}  // namespace

std::vector<ZYLCell*> ZYLMfDecodeSession::Ancestors(const std::vector<ZYLCell*>& iCells, int iFrom, int iTo) const {
  const int reports = static_cast<int>(_index->journals.size());
  if (iTo < 0 || iFrom >= reports || iTo > iFrom) return {};
  const ZYLBody* body = _history.GetReport(iTo)->GetResult();
  if (!body) return {};
  std::vector<ZYLGeometry*> objects(iCells.begin(), iCells.end());
  for (int r = iFrom; r > iTo && !objects.empty(); --r) objects = _index->journals[static_cast<size_t>(r)].Sources(objects);
  return ZYLMfCellsOn(*this, objects, body);
}

std::vector<ZYLCell*> ZYLMfDecodeSession::Descendants(const std::vector<ZYLCell*>& iCells, int iFrom,
                                                      int iTo) const {
  const int reports = static_cast<int>(_index->journals.size());
  if (iFrom < 0 || iTo >= reports || iTo < iFrom) return {};
  const ZYLBody* body = _history.GetReport(iTo)->GetResult();
  if (!body) return {};
  std::vector<ZYLGeometry*> objects(iCells.begin(), iCells.end());
  for (int r = iFrom + 1; r <= iTo && !objects.empty(); ++r)
    objects = _index->journals[static_cast<size_t>(r)].Follow(objects);
  return ZYLMfCellsOn(*this, objects, body);
}

const ZYLMfDecodeSession& ZYLMfDecodeSession::For(const ZYLMfReportHistory& iHistory,
                                                  std::shared_ptr<ZYLMfDecodeSession>& oHeld) {
  return ZYLMfSessionFor(iHistory, oHeld);
}

std::vector<ZYLCell*> ZYLMfCellsOnResultOf(const std::string& iText, const std::string& iFeature,
                                           const ZYLMfReportHistory& iHistory) {
  std::shared_ptr<ZYLMfDecodeSession> held;
  return ZYLMfSessionFor(iHistory, held).DecodeOnResultOf(iText, iFeature);
}

std::vector<ZYLCell*> ZYLMfFacesGeneratedBetween(const std::string& iFeature, const std::string& iFirst,
                                                 const std::string& iSecond, const ZYLMfReportHistory& iHistory) {
  std::shared_ptr<ZYLMfDecodeSession> held;
  return ZYLMfSessionFor(iHistory, held).FacesGeneratedBetween(iFeature, iFirst, iSecond);
}

int ZYLMfCreationRank(const ZYLKRNJournalList& iJournal, const ZYLGeometry* iCreated, int& oNumber) {
  oNumber = 0;
  if (!iCreated) return 0;
  const ZYLMfBRepJournalIndex index(iJournal);
  for (size_t i = 0; i < index.items.size(); ++i) {
    if (!index.ranks[i]) continue;
    const ZYLListPtrZYLGeometry& news = index.items[i]->GetNewObjects();
    for (int n = 1; n <= news.Size(); ++n)
      if (news[n] == iCreated) {
        const ZYLKRNJournalInfo* info = index.items[i]->GetInfo();
        oNumber = info ? info->GetNumber() : 0;
        return index.ranks[i];
      }
  }
  return 0;
}

const char* const ZYLMfBRepNameAttribute = "MfBRepName";
const char* const ZYLMfBRepVersionAttribute = "MfBRepVersion";
const char* const ZYLMfBodyModeAttribute = "MfBodyMode";
const char* const ZYLMfBRepRelativeAttribute = "MfBRepRelative";

ZYLDefineInterface(ZYLIMfBRep, {0x5b81d3a0, 0x2c47, 0x4e19, {0xa6, 0x3d, 0x71, 0x0e, 0x9c, 0x52, 0x18, 0x01}});
ZYLDefineInterface(ZYLIMfBRepFactory, {0x5b81d3a1, 0x2c47, 0x4e19, {0xa6, 0x3d, 0x71, 0x0e, 0x9c, 0x52, 0x18, 0x02}});
ZYLDefineInterface(ZYLIFeaturize, {0x5b81d3a2, 0x2c47, 0x4e19, {0xa6, 0x3d, 0x71, 0x0e, 0x9c, 0x52, 0x18, 0x03}});

ZYLImplementClass(ZYLMfBRep, ZYLSpecObjectExt, ZYLDataExtension, MfBrep, "MechModeler");
ZYLBindInterface(ZYLIMfBRep, ZYLMfBRep);
ZYLBindInterface(ZYLIMfGeom, ZYLMfBRep);
ZYLBindInterface(ZYLIFeaturize, ZYLMfBRep);

ZYLISpecObject_var ZYLMfCreateBRepFeature(ZYLFeatContainer* iContainer, const ZYLMfBRepName& iName, int iBodyMode,
                                          int iVersion) {
  if (!iContainer || (iBodyMode != MfPermanentBody && iBodyMode != MfTemporaryBody)) return ZYLISpecObject_var();
  ZYLSpecObject* startUp = iContainer->LocateStartUp(ZYLUnicodeString(MfBrep));
  ZYLSpecObject* feature = startUp ? startUp->Instanciate() : nullptr;
  if (!feature) return ZYLISpecObject_var();
  feature->SetString(ZYLMfBRepNameAttribute, ZYLUnicodeString(ZYLMfPrintable(iName).c_str()));
  feature->SetInteger(ZYLMfBRepVersionAttribute, iVersion);
  feature->SetInteger(ZYLMfBodyModeAttribute, iBodyMode);
  if (iName.relative)
    feature->SetInteger(feature->AddAttribute(ZYLUnicodeString(ZYLMfBRepRelativeAttribute), tk_integer), 1);
  return ZYLISpecObject_var(feature);
}

ZYLMfBRep::ZYLMfBRep() = default;
ZYLMfBRep::~ZYLMfBRep() = default;


namespace {

constexpr int MfSolidDimension = 3;
constexpr int MfSkinDimension = 2;

// The part's report history of a feature (null outside a part).
const ZYLMfReportHistory* MfHistoryOf(ZYLSpecObject* iFeature) {
  ZYLFeatContainer* container = iFeature ? iFeature->GetFeatContainer() : nullptr;
  ZYLIPrtContainer_var part = container ? ZYLIPrtContainer_var(static_cast<ZYLBaseUnknown*>(container))
                                        : ZYLIPrtContainer_var();
  return part ? part->GetBRepContainer() : nullptr;
}

// The highest dimension of the current body's cells when the B-rep
// feature names a face, else -1.
int MfFaceSupportDimension(ZYLBaseUnknown* iFeature) {
  ZYLIMfBRep_var brep(iFeature);
  const ZYLMfReportHistory* history = brep ? MfHistoryOf(ZYLSpecObjectOf(iFeature)) : nullptr;
  ZYLMfBRepName name;
  if (!history || !ZYLMfParseBRepName(brep->GetPrintableName().ConvertToChar(), name) || name.label != "Face")
    return -1;
  ZYLBody* body = ZYLMfBuildDecodeScope::DecodedBody(*history);
  if (!body) return -1;
  short dimension = -1, homogeneous = 0;
  body->GetCellsHighestDimension(dimension, homogeneous, nullptr);
  return dimension;
}

// True when the cell is of that class: by its metaclass, or by its
// dimension for the cell interfaces (ZYLVertex, ZYLEdge, ZYLFace, ZYLVolume).
bool MfCellIsA(ZYLCell* iCell, const char* iClassName) {
  if (!iClassName || iCell->IsAKindOf(iClassName)) return true;
  // Every cell is a geometry, a topology object and a cell.
  const std::string_view name(iClassName);
  if (name == "ZYLGeometry" || name == "ZYLTopology" || name == "ZYLCell") return true;
  static const char* const byDimension[] = {"ZYLVertex", "ZYLEdge", "ZYLFace", "ZYLVolume"};
  const short dimension = iCell->GetDimension();
  return dimension >= 0 && dimension <= 3 && name == byDimension[dimension];
}

int MfOnSolid(ZYLBaseUnknown* iFeature, const IID*) { return MfFaceSupportDimension(iFeature) == MfSolidDimension; }
int MfOnSkin(ZYLBaseUnknown* iFeature, const IID*) { return MfFaceSupportDimension(iFeature) == MfSkinDimension; }

}  // namespace

const ZYLMfReportHistory* ZYLMfBRep::History() const { return MfHistoryOf(GetSpecObject()); }

ZYLDefineInterface(ZYLIMfRsur, {0x5b81d3b1, 0x2c47, 0x4e19, {0xa6, 0x3d, 0x71, 0x0e, 0x9c, 0x52, 0x18, 0x11}});
ZYLDefineInterface(ZYLIMfFsur, {0x5b81d3b2, 0x2c47, 0x4e19, {0xa6, 0x3d, 0x71, 0x0e, 0x9c, 0x52, 0x18, 0x12}});
ZYLBindInterfaceIf(ZYLIMfRsur, ZYLMfBRep, &MfOnSolid);
ZYLBindInterfaceIf(ZYLIMfFsur, ZYLMfBRep, &MfOnSkin);

ZYLISpecObject_var ZYLMfBRep::GetSupport() { return ZYLMfBRepHolder(static_cast<ZYLBaseUnknown*>(GetSpecObject())); }

ZYLISpecObject_var ZYLMfBRepHolder(ZYLBaseUnknown* iElement) {
  ZYLIMfBRep_var brep(iElement);
  ZYLSpecObject* feature = brep ? ZYLSpecObjectOf(iElement) : nullptr;
  ZYLFeatContainer* container = feature ? feature->GetFeatContainer() : nullptr;
  ZYLMfBRepName name;
  if (!container || !ZYLMfParseBRepName(brep->GetPrintableName().ConvertToChar(), name)) return ZYLISpecObject_var();
  return ZYLISpecObject_var(ZYLMfFeatureNamed(container, name.holder));
}

ZYLSpecObject* ZYLMfFeatureNamed(ZYLFeatContainer* iContainer, const std::string& iName) {
  if (!iContainer || iName.empty()) return nullptr;
  const ZYLUnicodeString name(iName.c_str());
  if (ZYLSpecObject* feature = iContainer->FindInstanceByName(name)) return feature;
  for (ZYLSpecObject* feature : iContainer->GetInstanceList(1))
    if (ZYLISpecObject_var named = feature ? ZYLISpecObject_var(feature) : ZYLISpecObject_var())
      if (named->GetName() == name) return feature;
  return nullptr;
}

ZYLListValZYLBaseUnknown_var* ZYLMfBRep::GetImplementationValue(const char* iClassName) {
  std::vector<ZYLCell*> cells;
  if (GetCells(cells) != S_OK) return nullptr;
  auto* values = new ZYLListValZYLBaseUnknown_var;
  for (ZYLCell* cell : cells)
    if (MfCellIsA(cell, iClassName)) values->Append(ZYLBaseUnknown_var(cell));
  return values;
}

bool ZYLMfBRep::Name(ZYLMfBRepName& oName) {
  if (!ZYLMfParseBRepName(GetPrintableName().ConvertToChar(), oName)) return false;
  ZYLSpecObject* feature = GetSpecObject();
  ZYLSpecAttribute* relative = feature->GetAttrKeyPtr(ZYLUnicodeString(ZYLMfBRepRelativeAttribute));
  oName.relative = relative && relative->GetType() == tk_integer && feature->TestAttributeValue(relative) &&
                   feature->GetInteger(relative) == 1;
  return true;
}

HRESULT ZYLMfBRep::GetGeometry(std::vector<ZYLGeometry*>& oGeometry) {
  std::vector<ZYLCell*> cells;
  if (GetCells(cells) != S_OK || cells.empty()) return E_FAIL;
  for (ZYLCell* cell : cells) {
    if (auto* face = dynamic_cast<ZYLFace*>(cell)) {
      if (ZYLSurface* surface = face->GetSurface(nullptr)) oGeometry.push_back(surface);
    } else if (auto* edge = dynamic_cast<ZYLEdge*>(cell)) {
      if (ZYLEdgeCurve* curve = edge->GetCurve(nullptr)) oGeometry.push_back(curve);
    }
  }
  return S_OK;
}

HRESULT ZYLMfBRep::GetCells(std::vector<ZYLCell*>& oCells) {
  const ZYLMfReportHistory* history = History();
  ZYLMfBRepName name;
  if (!history || !Name(name)) return E_FAIL;
  std::shared_ptr<ZYLMfDecodeSession> held;
  const std::vector<ZYLCell*> cells = ZYLMfSessionFor(*history, held).Decode(name);
  oCells.insert(oCells.end(), cells.begin(), cells.end());
  return S_OK;
}

ZYLListPtrZYLIBRepAccess* ZYLIMfBRep::GetAccessesOn(const ZYLISpecObject_var&) { return new ZYLListPtrZYLIBRepAccess; }
ZYLListPtrZYLIBRepAccess* ZYLIMfBRep::GetAccesses() { return new ZYLListPtrZYLIBRepAccess; }

std::vector<ZYLCell*> ZYLMfBRep::CellsOn(const ZYLISpecObject_var& iFeature) {
  const ZYLMfReportHistory* history = nullptr;
  const int report = ZYLMfResultReportOf(iFeature, history);
  ZYLMfBRepName name;
  if (report < 0 || !history || history != History() || !Name(name)) return {};
  std::shared_ptr<ZYLMfDecodeSession> held;
  const ZYLMfDecodeSession& session = ZYLMfSessionFor(*history, held);
  if (!session.MakeRelative(name, history->GetReport(report)->GetFeature())) return {};
  return session.Decode(name);
}

int ZYLMfBRep::IsResolvedOn(const ZYLISpecObject_var& iFeature) { return CellsOn(iFeature).empty() ? 0 : 1; }

ZYLListPtrZYLIBRepAccess* ZYLMfBRep::GetAccessesOn(const ZYLISpecObject_var& iFeature) {
  return ZYLMfNewAccesses(CellsOn(iFeature), iFeature);
}

ZYLListPtrZYLIBRepAccess* ZYLMfBRep::GetAccesses() {
  std::vector<ZYLCell*> cells;
  if (GetCells(cells) != S_OK) return new ZYLListPtrZYLIBRepAccess;
  ZYLISpecObject_var holder = GetSupport();
  // A plain name stands for cells of the current body: picked on the
  // feature whose report holds it.
  ZYLMfBRepName name;
  const ZYLMfReportHistory* history = History();
  if (history && Name(name) && !name.relative)
    for (int r = history->GetNumberOfReports() - 1; r >= 0; --r)
      if (history->GetReport(r)->GetResult() == history->GetCurrentBody()) {
        holder = ZYLISpecObject_var(ZYLMfFeatureNamed(GetSpecObject()->GetFeatContainer(),
                                                      history->GetReport(r)->GetFeature()));
        break;
      }
  return ZYLMfNewAccesses(cells, holder);
}

int ZYLMfBRep::IsSolvable() {
  std::vector<ZYLCell*> cells;
  return GetCells(cells) == S_OK && !cells.empty() ? 1 : 0;
}

ZYLUnicodeString ZYLMfBRep::GetPrintableName() {
  ZYLSpecObject* feature = GetSpecObject();
  return feature ? feature->GetString(ZYLMfBRepNameAttribute) : ZYLUnicodeString();
}

int ZYLMfBRep::GetBRepVersion() {
  ZYLSpecObject* feature = GetSpecObject();
  return feature ? feature->GetInteger(ZYLMfBRepVersionAttribute) : 0;
}

int ZYLMfBRep::GetBodyMode() {
  ZYLSpecObject* feature = GetSpecObject();
  const int mode = feature ? feature->GetInteger(ZYLMfBodyModeAttribute) : 0;
  return mode == MfTemporaryBody ? MfTemporaryBody : MfPermanentBody;
}

ZYLISpecObject_var ZYLMfBRep::Featurize(int iMode) {
  ZYLSpecObject* feature = GetSpecObject();
  if (!feature) return ZYLISpecObject_var();
  if (iMode != MfDuplicateFeature) return ZYLISpecObject_var(feature);
  ZYLMfBRepName name;
  if (!Name(name)) return ZYLISpecObject_var();
  return ZYLMfCreateBRepFeature(feature->GetFeatContainer(), name, GetBodyMode(), GetBRepVersion());
}

ZYLISpecObject_var ZYLMfBRep::Featurize(const ZYLISpecObject_var& iRelativeTo, int iMode) {
  if (!iRelativeTo) return Featurize(iMode);
  ZYLSpecObject* feature = GetSpecObject();
  const ZYLMfReportHistory* history = History();
  ZYLMfBRepName name;
  if (!feature || !history || !Name(name) ||
      !ZYLMfDecodeSession::Of(*history)->MakeRelative(name, iRelativeTo->GetName().ConvertToChar()))
    return ZYLISpecObject_var();
  return ZYLMfCreateBRepFeature(feature->GetFeatContainer(), name, GetBodyMode(), GetBRepVersion());
}
