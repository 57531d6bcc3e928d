/*
 * Turns a cell into a name that can be stored, and such a name back into cells of the current
 * body. Featurizing walks the reports from newest to oldest, from the cell back to the item that
 * created it; decoding starts from that creation and walks forward. Both directions take the rank
 * from Creations, so its order and its filter are part of the meaning of names already stored:
 * changing either would make them point at other cells. Building and parsing the text must
 * likewise stay exact opposites.
 */
#include "ZYLMfBRep.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNObject.h"
#include "ZYLMfProcReport.h"
#include "ZYLReportErrors.h"

namespace {

// Being noreturn, it can end a function that has a result, as in ZYLMfFeaturize, without a return
// after it.
[[noreturn]] void Raise(uint32_t id, const char* file, int line) {
  ZYLRaise(ZYLReportConnexityError::Create(id), file, line);
}

// Any dimension other than 0 and 1 is labelled Face. ZYLMfParseBRepName accepts just these three
// words, so a new label has to be added there too.
const char* LabelOf(ZYLCell* cell) {
  switch (cell->GetDimension()) {
    case 0: return "Vertex";
    case 1: return "Edge";
    default: return "Face";
  }
}

bool Contains(const ZYLListPtrZYLGeometry& list, const ZYLGeometry* object) {
  // These lists count from 1 up to and including Size, here and in the other loops of the file.
  for (int i = 1; i <= list.Size(); ++i)
    if (list[i] == object) return true;
  return false;
}

// The item of the journal that produced object (its last one), or null.
ZYLKRNJournalItem* Producer(const ZYLKRNJournalList& journal, ZYLGeometry* object) {
  std::vector<ZYLKRNJournalItem*> items;
  journal.SearchReportsAbout(object, items);
  ZYLKRNJournalItem* found = nullptr;
  // There is no early exit, so the last match wins. An item that only has the object among its old
  // ones does not count, because it consumed the object rather than made it.
  for (ZYLKRNJournalItem* item : items)
    if (item->IsActive() && item->GetType() != 27 && Contains(item->GetNewObjects(), object)) found = item;
  return found;
}

// The creation items of a report under a key number, in journal order.
std::vector<ZYLKRNJournalItem*> Creations(const ZYLMfProcReport& report, int key) {
  std::vector<ZYLKRNJournalItem*> out;
  // Depth first, in order: child lists where they stand.
  std::vector<std::pair<const ZYLKRNJournalList*, const ZYLKRNJournal*>> stack{{report.GetJournal(), nullptr}};
  while (!stack.empty()) {
    // Each stack entry is a list with the last entry visited in it; null asks Next for the first
    // one.
    auto& [list, at] = stack.back();
    const ZYLKRNJournal* next = list->Next(at);
    if (!next) {
      stack.pop_back();
      continue;
    }
    // This has to be stored before the push_back below, which may move the stack's elements and
    // leave list and at dangling.
    at = next;
    if (ZYLKRNJournalList* child = const_cast<ZYLKRNJournal*>(next)->CastToReportList()) {
      stack.push_back({child, nullptr});
    } else if (ZYLKRNJournalItem* item = const_cast<ZYLKRNJournal*>(next)->CastToReportItem()) {
      // An item without info counts as number 0, so key 0 collects the creations that carry no
      // number.
      const int number = item->GetInfo() ? item->GetInfo()->GetNumber() : 0;
      if (item->GetType() == 21 && item->IsActive() && (number == key || (key == 0 && number == 0)))
        out.push_back(item);
    }
  }
  return out;
}

}  // namespace

// For example Face, Pad, Side, 2 and Hole give Face:(Brp:(Pad;Side:(2));Hole). The pieces go in as
// they are, with no escaping, so a feature must not contain a semicolon nor a key the pair ":(",
// which the parser takes as separators.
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
  // 7 is the length of the opening ":(Brp:(", so in Face:(Brp:(Pad;Side:(2));Hole) the feature
  // starts at 4 + 7 = 11.
  const size_t featureStart = open + 7;
  const size_t semicolon = iText.find(';', featureStart);
  if (semicolon == std::string::npos) return false;
  const size_t keyEnd = iText.find(":(", semicolon + 1);
  if (keyEnd == std::string::npos) return false;
  const size_t pathEnd = iText.find("))", keyEnd + 2);
  if (pathEnd == std::string::npos || pathEnd + 2 >= iText.size() || iText[pathEnd + 2] != ';') return false;
  const std::string path = iText.substr(keyEnd + 2, pathEnd - keyEnd - 2);
  // Only digits pass, so signs and blanks are refused, and at most nine of them, so the largest
  // value 999999999 fits in an int and atoi cannot overflow.
  if (path.empty() || path.find_first_not_of("0123456789") != std::string::npos || path.size() > 9) return false;
  // From here on the output is overwritten although the last check can still answer false, for
  // instance for rank 0; callers may use it only after true.
  oName.label = label;
  oName.feature = iText.substr(featureStart, semicolon - featureStart);
  oName.key = iText.substr(semicolon + 1, keyEnd - semicolon - 1);
  oName.rank = std::atoi(path.c_str());
  // Skips the two brackets and the semicolon and drops the final bracket. With a semicolon at
  // pathEnd + 2 and a bracket at the end, the size is at least pathEnd + 4, so the count cannot
  // wrap below zero.
  oName.holder = iText.substr(pathEnd + 3, iText.size() - pathEnd - 4);
  return oName.rank >= 1 && (label == "Face" || label == "Edge" || label == "Vertex");
}

ZYLMfBRepName ZYLMfFeaturize(ZYLCell* iCell, const ZYLMfReportHistory& iHistory) {
  if (!iCell) Raise(ZYLReportConnexityError::NoCell, __FILE__, __LINE__);
  ZYLGeometry* current = iCell;
  for (int r = iHistory.GetNumberOfReports() - 1; r >= 0; --r) {
    const ZYLMfProcReport& report = *iHistory.GetReport(r);
    // Back through this report's items while they produced the object.
    for (int guard = 0; guard <= report.GetJournal()->GetNumberOfEntries() + 1; ++guard) {
      // The guard limits the steps to the number of entries plus two, so items that produce each
      // other's objects cannot keep the walk going for ever.
      ZYLKRNJournalItem* item = Producer(*report.GetJournal(), current);
      // Nothing in this report made the object, so it came in from before; the search goes on in
      // the next older report with the same object.
      if (!item) break;
      if (item->GetType() == 21) {
        const int key = item->GetInfo() ? item->GetInfo()->GetNumber() : 0;
        const std::vector<ZYLKRNJournalItem*> creations = Creations(report, key);
        const auto at = std::find(creations.begin(), creations.end(), item);
        ZYLMfBRepName name;
        name.label = LabelOf(iCell);
        name.feature = report.GetFeature();
        name.key = report.GetKey(key);
        // Counted from 1 among the creations with the same key: with keys 3, 5, 3 in journal
        // order, the last item gets rank 2.
        name.rank = static_cast<int>(at - creations.begin()) + 1;
        // The holder comes from the newest report, not from the one that created the cell.
        const ZYLMfProcReport* last = iHistory.GetReport(iHistory.GetNumberOfReports() - 1);
        name.holder = last ? last->GetFeature() : std::string();
        return name;
      }
      if (item->GetOldObjects().Size() == 0) break;
      // Only the first old object is followed, so a cell made from several gets its name from the
      // first one's creation.
      current = item->GetOldObjects()[1];
    }
  }
  Raise(ZYLReportConnexityError::NoCell, __FILE__, __LINE__);
}

namespace {

std::vector<ZYLCell*> Decode(const ZYLMfBRepName& name, const ZYLMfReportHistory& history) {
  std::vector<ZYLCell*> cells;
  const ZYLMfProcReport* report = history.Find(name.feature);
  ZYLBody* body = history.GetCurrentBody();
  if (!report || !body) return cells;
  const std::vector<ZYLKRNJournalItem*> creations = Creations(*report, report->GetKeyNumber(name.key));
  // A rebuilt feature may create fewer cells than before: rank 3 with two creations left means a
  // lost cell, not an error.
  if (name.rank < 1 || name.rank > static_cast<int>(creations.size())) return cells;
  const ZYLListPtrZYLGeometry& created = creations[name.rank - 1]->GetNewObjects();
  std::vector<ZYLGeometry*> images;
  for (int i = 1; i <= created.Size(); ++i) images.push_back(created[i]);
  // Starts with the creating report itself, because later items of the same journal may already
  // have changed the cell.
  for (int r = history.IndexOf(report); r < history.GetNumberOfReports() && !images.empty(); ++r) {
    std::vector<ZYLGeometry*> next;
    for (ZYLGeometry* object : images) {
      ZYLListPtrZYLGeometry lasts;
      history.GetReport(r)->GetJournal()->FindLasts(object, lasts, 0);
      // Two images can end in the same object, for example after a merge; it is kept once so that
      // the answer holds no cell twice.
      for (int i = 1; i <= lasts.Size(); ++i)
        if (std::find(next.begin(), next.end(), lasts[i]) == next.end()) next.push_back(lasts[i]);
    }
    images = std::move(next);
  }
  ZYLListPtr<ZYLKRNObject> links;
  body->GetAllLinks(links);
  // The body lists its objects as ZYLKRNObject, so each image is converted to that type before it
  // is looked up.
  std::unordered_set<const ZYLKRNObject*> inBody;
  for (int i = 1; i <= links.Size(); ++i) inBody.insert(links[i]);
  for (ZYLGeometry* object : images) {
    const ZYLKRNObject* modeler = ZYLKRNObject::FromInterface(object);
    auto* cell = dynamic_cast<ZYLCell*>(object);
    if (cell && modeler && !modeler->IsDeleted() && inBody.count(modeler)) cells.push_back(cell);
  }
  return cells;
}

}  // namespace

std::vector<ZYLCell*> ZYLBRepDecode(const std::string& iText, const ZYLMfReportHistory& iHistory) {
  ZYLMfBRepName name;
  if (!ZYLMfParseBRepName(iText, name)) Raise(ZYLReportConnexityError::Generic, __FILE__, __LINE__);
  return Decode(name, iHistory);
}

ZYLMfBRep::ZYLMfBRep(ZYLCell* iCell, const ZYLMfReportHistory& iHistory)
    : _name(ZYLMfFeaturize(iCell, iHistory)), _history(&iHistory) {}

ZYLMfBRep::ZYLMfBRep(const std::string& iText, const ZYLMfReportHistory& iHistory) : _history(&iHistory) {
  if (!ZYLMfParseBRepName(iText, _name)) Raise(ZYLReportConnexityError::Generic, __FILE__, __LINE__);
}

// Decoded afresh on each call, so the answer follows later changes of the history while the stored
// name stays the same.
std::vector<ZYLCell*> ZYLMfBRep::GetCells() const { return Decode(_name, *_history); }
