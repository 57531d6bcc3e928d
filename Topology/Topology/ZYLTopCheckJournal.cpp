/*
 * Checks a topological journal by replaying it: starting from the cells of the copied inputs, it
 * applies the recorded creations, modifications, deletions and keepings, then compares the
 * resulting scope with the cells of the output body. A scope is a body's faces plus its border
 * edges and border vertices. Inputs must be added before Check, which works on a duplicate of the
 * journal and prints its findings on the error output. The replay runs in passes, because an order
 * may need an object that a later one makes. Whether a finding also raises depends on a level
 * shared by all instances and on the ODT environment variables.
 */
#include "ZYLTopCheckJournal.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ZYLCell.h"
#include "ZYLCellHashTable.h"
#include "ZYLEnv.h"
#include "ZYLError.h"
#include "ZYLKRNObject.h"
#include "ZYLKRNOutput.h"
#include "ZYLTopBodyTools.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLTopCheckJournalSource = "VorIrezuverovoZivuvar\\Topology.m\\src\\ZYLTopCheckJournal";
const char* const ZYLTopCheckJournalLevelVariable = "ZYLTopCheckJournal";
const char* const ZYLTopCheckJournalOdtLog = "ODT_LOG_NAME";
const char* const ZYLTopCheckJournalOdtOut = "DUD_ODT_OUT";
const char* const ZYLTopCheckJournalNotACell = " is not a (ZYLFace/ZYLEdge/ZYLVertex) so we forget the report.";
constexpr int ZYLTopCheckJournalSeparatorWidth = 60;
constexpr int ZYLTopCheckJournalShortWidth = 45;
constexpr int ZYLTopCheckJournalDuplicateBuckets = 51;
// The class-name character the scope line prints (the fourth: "F" of
// "ZYLFace").
constexpr size_t ZYLTopCheckJournalKindLetter = 3;

// Shared by all instances. LevelNotRead marks that the environment has still to be asked, which
// CheckOn does on its next call.
int theZYLTopCheckJournalLevel = ZYLTopCheckJournal::LevelNotRead;
// The level to go back to; it holds a value only between SetThrowOnError and UnsetThrowOnError.
std::optional<int> theZYLTopCheckJournalSaved;

void ZYLTopCheckJournalLine(ZYLKRNOutput& out, char c, int width) {
  out << std::string(static_cast<size_t>(width), c).c_str() << "\n";
}
void ZYLTopCheckJournalSeparator(ZYLKRNOutput& out) { ZYLTopCheckJournalLine(out, '-', ZYLTopCheckJournalSeparatorWidth); }
void ZYLTopCheckJournalShort(ZYLKRNOutput& out) { ZYLTopCheckJournalLine(out, '-', ZYLTopCheckJournalShortWidth); }
void ZYLTopCheckJournalBanner(ZYLKRNOutput& out) { ZYLTopCheckJournalLine(out, '*', ZYLTopCheckJournalSeparatorWidth); }

// Answers 0 for a null object and for one with no modeler object behind it, so messages can print
// any pointer.
uint32_t ZYLTopCheckJournalTag(const ZYLGeometry* object) {
  const ZYLKRNObject* krn = object ? object->GetKRNObject() : nullptr;
  return krn ? krn->GetPersistentTag() : 0u;
}

// The class name of an object: the topology kind it is (the interface
// objects of the cells and the body answer no name of their own), else
// its implementation's, else its own.
const char* ZYLTopCheckJournalClass(const ZYLGeometry* object) {
  if (!object) return "";
  if (dynamic_cast<const ZYLFace*>(object)) return "ZYLFace";
  if (dynamic_cast<const ZYLEdge*>(object)) return "ZYLEdge";
  if (dynamic_cast<const ZYLVertex*>(object)) return "ZYLVertex";
  if (dynamic_cast<const ZYLVolume*>(object)) return "ZYLVolume";
  if (dynamic_cast<const ZYLBody*>(object)) return "ZYLBody";
  const ZYLBaseUnknown* impl = object->GetImpl();
  const char* name = impl ? impl->IsA() : object->IsA();
  return name ? name : "";
}

// An object as the messages print it: its class name and persistent tag.
void ZYLTopCheckJournalObject(ZYLKRNOutput& out, const ZYLGeometry* object) {
  out << ZYLTopCheckJournalClass(object) << " " << ZYLTopCheckJournalTag(object);
}

// A journal entry is either an item or a list, so both casts are tried; a null report prints
// nothing.
void ZYLTopCheckJournalDump(ZYLKRNOutput& out, ZYLKRNJournal* report) {
  if (ZYLKRNJournalItem* item = report ? report->CastToReportItem() : nullptr)
    item->Dump(out);
  else if (ZYLKRNJournalList* list = report ? report->CastToReportList() : nullptr)
    list->Dump(out);
}

bool ZYLTopCheckJournalIsFaceEdgeOrVertex(ZYLGeometry* object) {
  return dynamic_cast<ZYLFace*>(object) || dynamic_cast<ZYLEdge*>(object) || dynamic_cast<ZYLVertex*>(object);
}

bool ZYLTopCheckJournalIsEdgeOrVertex(ZYLGeometry* object) {
  return dynamic_cast<ZYLEdge*>(object) || dynamic_cast<ZYLVertex*>(object);
}

// The replay treats the three modification types alike: old objects leave the scope and new ones
// enter it.
bool ZYLTopCheckJournalIsModification(int type) {
  return type == ZYLKRNJournalItem::Modification || type == ZYLKRNJournalItem::Modification2 ||
         type == ZYLKRNJournalItem::Modification3;
}

void ZYLTopCheckJournalNotBorder(ZYLKRNOutput& out, ZYLGeometry* object) {
  ZYLTopCheckJournalSeparator(out);
  out << "Journal Check Warning : Invalid Type, ";
  ZYLTopCheckJournalObject(out, object);
  out << " is not a border so we forget the report." << "\n";
  ZYLTopCheckJournalSeparator(out);
}

void ZYLTopCheckJournalNotFaceEdgeOrVertex(ZYLKRNOutput& out, ZYLGeometry* object) {
  ZYLTopCheckJournalSeparator(out);
  out << "Journal Check Warning : Invalid Type, ";
  ZYLTopCheckJournalObject(out, object);
  out << ZYLTopCheckJournalNotACell << "\n";
  ZYLTopCheckJournalSeparator(out);
}

void ZYLTopCheckJournalTags(ZYLKRNOutput& out, const char* title, const ZYLListPtrZYLGeometry& list) {
  if (list.Size() == 0) return;
  out << title;
  for (ZYLGeometry* o : list) out << " " << ZYLTopCheckJournalTag(o);
  out << "\n";
}

// Keeps the first of equal objects, in order, with one hash probe each.
void ZYLTopCheckJournalRemoveDuplicates(ZYLListPtrZYLGeometry& list) {
  std::unordered_set<ZYLGeometry*> seen;
  ZYLListPtrZYLGeometry kept;
  for (ZYLGeometry* o : list)
    if (seen.insert(o).second) kept.Append(o);
  list = kept;
}

}  // namespace

// --- level

int ZYLTopCheckJournal::CheckOn() {
  if (theZYLTopCheckJournalLevel == LevelNotRead) {
    // The variable is read on first use and its value kept. Text that is not a number becomes 0
    // through atoi, the same as a variable that is not set.
    const char* value = ZYLGetEnv(ZYLTopCheckJournalLevelVariable);
    theZYLTopCheckJournalLevel = value ? std::atoi(value) : 0;
  }
  return theZYLTopCheckJournalLevel;
}

void ZYLTopCheckJournal::SetThrowOnError(int level) {
  // Only the first of several calls saves the level, so one UnsetThrowOnError undoes them all:
  // from level 1, setting 2 and then 3 still goes back to 1.
  if (!theZYLTopCheckJournalSaved) theZYLTopCheckJournalSaved = theZYLTopCheckJournalLevel;
  theZYLTopCheckJournalLevel = level;
}

void ZYLTopCheckJournal::UnsetThrowOnError() {
  // With nothing saved the level becomes LevelNotRead, so the next CheckOn reads the environment
  // again instead of keeping a stale value.
  theZYLTopCheckJournalLevel = theZYLTopCheckJournalSaved.value_or(LevelNotRead);
  theZYLTopCheckJournalSaved.reset();
}

int ZYLTopCheckJournal::RunningInOdt() {
  // Both variables are looked up once per process, at the first call; unlike the level, the answer
  // cannot be changed afterwards. Both must be set, whatever their values.
  static const bool log = ZYLGetEnv(ZYLTopCheckJournalOdtLog) != nullptr;
  static const bool out = ZYLGetEnv(ZYLTopCheckJournalOdtOut) != nullptr;
  return log && out ? 1 : 0;
}

// --- inputs

ZYLTopCheckJournal::ZYLTopCheckJournal(ZYLKRNJournalList* journal, ZYLBody* output)
    : _output(output), _journal(journal) {}

ZYLTopCheckJournal::~ZYLTopCheckJournal() = default;

void ZYLTopCheckJournal::AddInputBody(ZYLBody* body, ZYLTopCheckJournalType type) {
  if (!body) return;
  if (type == Copied)
    _copiedBodies.Append(body);
  else if (type == NotCopied)
    _otherBodies.Append(body);
}

void ZYLTopCheckJournal::AddInputObject(ZYLGeometry* object, ZYLTopCheckJournalType type) {
  if (!object) return;
  // A body given as an object is sent to AddInputBody, so that its cells enter the scope and not
  // the body itself, which the replay would refuse as neither face, edge nor vertex.
  if (auto* body = dynamic_cast<ZYLBody*>(object)) {
    AddInputBody(body, type);
  } else if (type == Copied) {
    _copiedObjects.Append(object);
  } else if (type == NotCopied) {
    _otherObjects.Append(object);
  }
}

void ZYLTopCheckJournal::AddInputObjects(const ZYLListPtrZYLGeometry& objects, ZYLTopCheckJournalType type) {
  for (ZYLGeometry* object : objects) AddInputObject(object, type);
}

void ZYLTopCheckJournal::GetInputBodies(ZYLListPtrZYLBody& bodies) const {
  // The caller's list is emptied first; the bodies that are not copied come before the copied
  // ones.
  bodies.RemoveAll();
  bodies.Append(_otherBodies);
  bodies.Append(_copiedBodies);
}

// --- scopes

void ZYLTopCheckJournal::FillScope(ZYLBody* body, ZYLListPtrZYLGeometry& list) {
  if (!body) return;
  ZYLListPtrZYLCell cells;
  // All faces count, but edges and vertices only when they bound fewer than two cells of the body:
  // an edge shared by two faces is interior and stays out. The replay applies the same rule to
  // creations and keepings, so change both together. Cells are added to list without clearing it,
  // which lets several bodies fill one scope.
  body->GetAllCells(cells, 2);
  ZYLTopBodyTools::GetDomainBoundingCells(body, cells, 1, nullptr);
  ZYLTopBodyTools::GetDomainBoundingCells(body, cells, 0, nullptr);
  for (ZYLCell* cell : cells) list.Append(cell);
}

void ZYLTopCheckJournal::CalculateInputScope() {
  _copiedScope.RemoveAll();
  _otherScope.RemoveAll();
  for (ZYLBody* body : _copiedBodies) FillScope(body, _copiedScope);
  _copiedScope.Append(_copiedObjects);
  for (ZYLBody* body : _otherBodies) FillScope(body, _otherScope);
  _otherScope.Append(_otherObjects);
  // Two input bodies can share cells, and an object can be given both alone and within a body.
  // Left twice in the copied scope, it would count as two live occurrences, and a single
  // modification would take only one of them away.
  ZYLTopCheckJournalRemoveDuplicates(_copiedScope);
  ZYLTopCheckJournalRemoveDuplicates(_otherScope);
  // The union of both scopes, kept as a set because the replay looks up operands for nearly every
  // item. ObjectIsInInputs is only meaningful once this has been filled.
  _inputs.clear();
  _inputs.insert(_copiedScope.begin(), _copiedScope.end());
  _inputs.insert(_otherScope.begin(), _otherScope.end());
}

void ZYLTopCheckJournal::CalculateOutputScope() {
  // FillScope appends, so the old content must go first. Without an output body the scope stays
  // empty, and everything the report yields then counts as too much.
  _outputScope.RemoveAll();
  FillScope(_output, _outputScope);
}

int ZYLTopCheckJournal::ObjectIsInInputs(ZYLGeometry* object) {
  return object && _inputs.count(object) ? 1 : 0;
}

// --- messages and errors

void ZYLTopCheckJournal::Raise(int line) { ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopCheckJournalSource, line); }

void ZYLTopCheckJournal::CheckType(ZYLGeometry* object, ZYLKRNJournal* report) {
  // A null object is an error and may raise, while a wrong type only prints a warning. In both
  // cases control can come back, so callers test the object again themselves.
  if (!object) {
    ThrowError("Null Pointer in Report", report);
    return;
  }
  if (ZYLTopCheckJournalIsFaceEdgeOrVertex(object)) return;
  ZYLKRNOutput& out = ZYLKRNOutput::GetErrorOutput();
  ZYLTopCheckJournalSeparator(out);
  out << "Journal Check Warning : Invalid Type, Object " << ZYLTopCheckJournalTag(object) << " is a "
      << ZYLTopCheckJournalClass(object) << "\n";
  if (report) {
    out << "\n" << "On Report : " << "\n";
    ZYLTopCheckJournalDump(out, report);
  }
  ZYLTopCheckJournalSeparator(out);
}

void ZYLTopCheckJournal::ThrowError(const char* message, ZYLKRNJournal* report) {
  const int odt = RunningInOdt();
  // In ODT every error raises, whatever the level; elsewhere it needs at least LevelRaises. The
  // message is printed first in both cases, and below that level the caller simply goes on.
  const bool raising = odt || CheckOn() >= LevelRaises;
  ZYLKRNOutput& out = ZYLKRNOutput::GetErrorOutput();
  ZYLTopCheckJournalSeparator(out);
  out << "Journal Check Error : " << (message ? message : "") << "\n";
  if (report) {
    out << "\n" << "On Report : " << "\n";
    ZYLTopCheckJournalDump(out, report);
  }
  ZYLTopCheckJournalSeparator(out);
  if (!raising) return;
  // The report is an item of a pass journal: it goes with that journal,
  // never on its own as well.
  _currentPass.reset();
  _nextPass.reset();
  Raise(odt ? 803 : 808);
}

void ZYLTopCheckJournal::DumpBodyCells(ZYLBody* body, ZYLKRNOutput& out, const char* label) {
  if (!body) {
    out << "NULL Body";
    if (label) out << " (" << label << ") ";
    out << "\n";
    return;
  }
  out << ">>> Body " << ZYLTopCheckJournalTag(body);
  if (label) out << " (" << label << ") ";
  out << "\n";
  ZYLListPtrZYLCell faces, edges, vertices;
  // The same selection as FillScope, kept in separate lists, so the printed tags can be set
  // directly against the scopes being compared.
  body->GetAllCells(faces, 2);
  ZYLTopBodyTools::GetDomainBoundingCells(body, edges, 1, nullptr);
  ZYLTopBodyTools::GetDomainBoundingCells(body, vertices, 0, nullptr);
  const auto line = [&out](const char* title, const ZYLListPtrZYLCell& cells) {
    if (cells.Size() == 0) return;
    out << title;
    for (ZYLCell* cell : cells) out << ZYLTopCheckJournalTag(cell) << " ";
    out << "\n";
  };
  line(">>>    Faces         = ", faces);
  line(">>>    Edges (Bord)  = ", edges);
  line(">>>    Vertex (Bord) = ", vertices);
}

void ZYLTopCheckJournal::DumpJournalAndBodies(ZYLKRNOutput& out) {
  ZYLTopCheckJournalSeparator(out);
  out << "Journal Check Error : Journal is not good " << "\n";
  out << ">>> On Report : " << "\n";
  // Prints the journal as it was given, not the working duplicate on which Tass has run.
  if (_journal) _journal->Dump(out);
  ZYLTopCheckJournalShort(out);
  for (ZYLBody* body : _copiedBodies) DumpBodyCells(body, out, "Input en Copy");
  ZYLTopCheckJournalShort(out);
  for (ZYLBody* body : _otherBodies) DumpBodyCells(body, out, "Input en No Copy");
  ZYLTopCheckJournalShort(out);
  DumpBodyCells(_output, out, "Output");
  ZYLTopCheckJournalShort(out);
}

// Answers 1 when the cell bounds fewer than two cells of the output body: an edge with one face
// gives 1, an edge between two faces gives 0. Objects that are no cells, or whose implementation
// is absent or null, give 0.
int ZYLTopCheckJournal::IsBorder(ZYLGeometry* object) {
  try {
    auto* cell = dynamic_cast<ZYLCell*>(object);
    ZYLBaseUnknown* impl = object ? object->GetImpl() : nullptr;
    if (!cell || !impl || impl->IsNull()) return 0;
    return cell->GetNbBoundedCells(_output) < 2 ? 1 : 0;
  } catch (ZYLErrorException& e) {
    // A refusal of the modeler (the topology or its kernel) answers "not
    // a border"; anything else goes on.
    const ZYLError* error = e.Peek();
    if (error && (error->IsAKindOf("ZYLKRNError") || error->IsAKindOf("ZYLTopObjInternalError") ||
                  error->IsAKindOf("ZYLTopObjInputError")))
      return 0;
    throw;
  }
}

// --- the replay

void ZYLTopCheckJournal::ReportAppend(ZYLGeometry* object) {
  // The scope is a list that may hold an object several times; _reportLive counts the occurrences
  // not yet removed. The two must grow together, since lookups use only the count.
  _reportScope.Append(object);
  ++_reportLive[object];
}

bool ZYLTopCheckJournal::ReportHas(ZYLGeometry* object) const {
  auto found = _reportLive.find(object);
  return found != _reportLive.end() && found->second > 0;
}

void ZYLTopCheckJournal::ReportRemove(ZYLGeometry* object) {
  auto found = _reportLive.find(object);
  if (found == _reportLive.end() || found->second == 0) return;
  // Only the counts change here; the list keeps the entry until ReportCompact, which saves a
  // search through the list at every removal. Until then _reportScope alone does not tell what is
  // in scope.
  --found->second;
  ++_reportRemoved[object];
}

void ZYLTopCheckJournal::ReportCompact() {
  if (_reportRemoved.empty()) return;
  ZYLListPtrZYLGeometry kept;
  // Each pending removal drops the earliest remaining occurrence: with the list a, b, a and one
  // removal of a, the result is b, a. Order is otherwise kept.
  for (ZYLGeometry* o : _reportScope) {
    auto removed = _reportRemoved.find(o);
    if (removed != _reportRemoved.end() && removed->second > 0) {
      --removed->second;
      continue;
    }
    kept.Append(o);
  }
  _reportScope = kept;
  _reportRemoved.clear();
}

// Goes once through the current pass and answers whether the scope changed. Creations and keepings
// are used up at once, accepted or not; modifications and deletions with unresolved operands go to
// the next pass. A change always uses up an item, so repeating the pass until it answers false
// comes to an end.
bool ZYLTopCheckJournal::ReplayPass() {
  ZYLKRNOutput& out = ZYLKRNOutput::GetErrorOutput();
  bool changed = false;
  _nextPass = std::make_unique<ZYLKRNJournalList>();
  for (ZYLKRNJournal* entry = _currentPass->Next(); entry; entry = _currentPass ? _currentPass->Next(entry) : nullptr) {
    ZYLKRNJournalItem* item = entry->CastToReportItem();
    if (!item) {
      // After Tass the replay expects items only. A nested list is reported and, when that does
      // not raise, skipped with its content.
      ThrowError("More than One Level Journal after Tass", entry);
      continue;
    }
    const int type = item->GetType();
    if (type == ZYLKRNJournalItem::Creation) {
      const ZYLListPtrZYLGeometry& made = item->GetNewObjects();
      // Lists count from 1. An empty list gives null here, which CheckType reports before the item
      // is skipped.
      ZYLGeometry* constructed = made.Size() > 0 ? made[1] : nullptr;
      CheckType(constructed, item);
      if (!constructed) continue;
      if (!ZYLTopCheckJournalIsFaceEdgeOrVertex(constructed)) {
        ZYLTopCheckJournalNotFaceEdgeOrVertex(out, constructed);
        continue;
      }
      ZYLListPtrZYLGeometry unresolved;
      // Operands of a creation must be input objects; one made by another item does not count.
      // That is why the creation is dropped with a warning and not tried again in a later pass. A
      // creation without operands is accepted.
      for (ZYLGeometry* operand : item->GetOldObjects())
        if (!ObjectIsInInputs(operand)) unresolved.Append(operand);
      if (unresolved.Size() > 0) {
        ZYLTopCheckJournalSeparator(out);
        out << "Journal Check Warning : Creation of ";
        ZYLTopCheckJournalObject(out, constructed);
        out << " will be forgotten because some operand(s) is (are) unknown : ";
        for (ZYLGeometry* o : unresolved) {
          ZYLTopCheckJournalObject(out, o);
          out << " ";
        }
        out << "." << "\n" << "Dump of Report : " << "\n";
        item->Dump(out);
        ZYLTopCheckJournalSeparator(out);
        continue;
      }
      // Faces enter regardless, edges and vertices only as borders of the output, since FillScope
      // leaves interior ones out of the output scope and they would show up as a difference.
      if (ZYLTopCheckJournalIsEdgeOrVertex(constructed) && !IsBorder(constructed)) {
        ZYLTopCheckJournalNotBorder(out, constructed);
        continue;
      }
      ReportAppend(constructed);
      changed = true;
    } else if (ZYLTopCheckJournalIsModification(type) || type == ZYLKRNJournalItem::Deletion) {
      const bool deletion = type == ZYLKRNJournalItem::Deletion;
      // Each old occurrence takes one occurrence of the object off the
      // scope while there is one left.
      std::vector<ZYLGeometry*> found;
      std::unordered_map<ZYLGeometry*, int> taken;
      bool unresolved = false;
      for (ZYLGeometry* old : item->GetOldObjects()) {
        if (!old) {
          ThrowError("Null Pointer in Report", item);
          continue;
        }
        const auto live = _reportLive.find(old);
        // Counts how often this item has already claimed the object. With one live a and the old
        // objects a, a, the first claims it and the second finds none left.
        int& count = taken[old];
        if (live != _reportLive.end() && count < live->second) {
          ++count;
          found.push_back(old);
        } else if (deletion || !ObjectIsInInputs(old)) {
          // A deletion needs a live occurrence. A modification can also start from an input that
          // is not live, such as a cell of a body that is not copied: nothing is taken off, but
          // its new objects still enter.
          unresolved = true;
        }
      }
      if (unresolved) {
        // Nothing has been removed yet, so the item can wait whole. Example: b to c is listed
        // before a to b, with a live. The first pass postpones b to c and replaces a by b; the
        // second replaces b by c.
        _nextPass->DuplicateItem(item);
        continue;
      }
      for (ZYLGeometry* old : found) ReportRemove(old);
      if (!found.empty()) changed = true;
      // The new objects of a modification enter without the border test made for creations and
      // keepings. A deletion adds nothing.
      if (!deletion)
        for (ZYLGeometry* made : item->GetNewObjects()) {
          CheckType(made, item);
          if (!made) continue;
          ReportAppend(made);
          changed = true;
        }
    } else if (type == ZYLKRNJournalItem::Keeping) {
      const ZYLListPtrZYLGeometry& kept = item->GetOldObjects();
      ZYLGeometry* object = kept.Size() > 0 ? kept[1] : nullptr;
      CheckType(object, item);
      if (!object) continue;
      if (!ZYLTopCheckJournalIsFaceEdgeOrVertex(object)) {
        ZYLTopCheckJournalNotFaceEdgeOrVertex(out, object);
      } else if (!ObjectIsInInputs(object)) {
        ZYLTopCheckJournalSeparator(out);
        out << "Journal Check Warning : Keeping ";
        ZYLTopCheckJournalObject(out, object);
        out << " will be forgotten because its operands are unknown." << "\n" << "Dump of Report : " << "\n";
        item->Dump(out);
        ZYLTopCheckJournalSeparator(out);
      } else if (dynamic_cast<ZYLFace*>(object) || IsBorder(object)) {
        // This is how an input that is not copied gets into the scope unchanged. A copied input is
        // live from the start, so it then stands there twice; CheckDuplicates folds it back
        // without a report, as a keeping does not count as a producer.
        ReportAppend(object);
        changed = true;
      } else {
        ZYLTopCheckJournalNotBorder(out, object);
      }
    } else if (type != ZYLKRNJournalItem::Ignored1 && type != ZYLKRNJournalItem::Ignored2) {
      ThrowError("Invalid Report Type", item);
    }
  }
  // What was postponed becomes the input of the next pass; the items already handled go with the
  // old list.
  _currentPass = std::move(_nextPass);
  return changed;
}

void ZYLTopCheckJournal::ReportUnresolvedItems() {
  ZYLKRNOutput& out = ZYLKRNOutput::GetErrorOutput();
  for (ZYLKRNJournal* entry = _currentPass->Next(); entry; entry = _currentPass->Next(entry)) {
    ZYLKRNJournalItem* item = entry->CastToReportItem();
    if (!item) continue;
    const int type = item->GetType();
    const char* kind = ZYLTopCheckJournalIsModification(type)         ? "Modification"
                       : type == ZYLKRNJournalItem::Deletion ? "Deletion"
                                                              : nullptr;
    if (!kind) continue;
    ZYLTopCheckJournalSeparator(out);
    out << "Journal Check Warning : " << kind << " Order will be forgotten because some operands are unknown :";
    // Names only operands that are neither live nor inputs. A deletion held back because an input
    // is not live therefore names none here, and the dump below shows it.
    for (ZYLGeometry* o : item->GetOldObjects())
      if (!ReportHas(o) && !ObjectIsInInputs(o)) {
        out << " ";
        ZYLTopCheckJournalObject(out, o);
      }
    out << "." << "\n" << "Dump of Report : " << "\n";
    item->Dump(out);
    ZYLTopCheckJournalSeparator(out);
  }
  out << "\n";
  ZYLTopCheckJournalSeparator(out);
  out << "Journal Check Warning : Some orders are ignored" << "\n";
  _currentPass->Dump(out);
  ZYLTopCheckJournalSeparator(out);
  // Below this level the forgotten orders are only warned about, even in ODT, and Check goes on to
  // compare the scopes.
  if (CheckOn() >= LevelRaisesOnUnresolved) ThrowError("Report Inputs are not in the Input Objects.", nullptr);
}

void ZYLTopCheckJournal::CheckDuplicates() {
  // Each object once, in its first place; the objects met again are the
  // duplicates (each listed once).
  ZYLCellHashTable cells(HashKeyFunction, CompareFunction, ZYLTopCheckJournalDuplicateBuckets);
  std::unordered_set<ZYLGeometry*> others;
  ZYLListPtrZYLGeometry unique, duplicates;
  for (ZYLGeometry* o : _reportScope) {
    auto* cell = dynamic_cast<ZYLCell*>(o);
    // Cells are told apart by the hash table's compare function, where an answer of 1 means newly
    // added; other objects are told apart by their address.
    const bool added = cell ? cells.Insert(cell) == 1 : others.insert(o).second;
    if (added)
      unique.Append(o);
    else if (!duplicates.Locate(o))
      duplicates.Append(o);
  }
  // A duplicate stays one only when two reports at least produce it and
  // they are not all creations.
  for (int i = duplicates.Size(); i >= 1; --i) {
    std::vector<ZYLKRNJournalItem*> reports;
    // Searches the whole working journal, since the pass lists have been used up and released by
    // now.
    _working->SearchReportsAbout(duplicates[i], reports);
    int producers = 0;
    bool allCreations = true;
    for (ZYLKRNJournalItem* r : reports) {
      const int type = r->GetType();
      if (type != ZYLKRNJournalItem::Creation && !ZYLTopCheckJournalIsModification(type)) continue;
      if (!r->GetNewObjects().Locate(duplicates[i])) continue;
      ++producers;
      if (type != ZYLKRNJournalItem::Creation) allCreations = false;
    }
    // With a modified to b and b also created from c, there are two producers, not all creations,
    // so b stays. Two creations of b, or one producer plus a keeping, drop it. Going from the last
    // position down keeps the positions still to visit valid after a removal.
    if (producers < 2 || allCreations) duplicates.RemovePosition(i);
  }
  // The scope loses its repeats in every case, also when none of them is worth reporting.
  _reportScope = unique;
  if (duplicates.Size() == 0) return;
  ZYLKRNOutput& out = ZYLKRNOutput::GetErrorOutput();
  DumpJournalAndBodies(out);
  out << "*** duplication in output scope (not supported by GN) " << "\n";
  out << "***         example :  a-modif->b   and  c-gener->b" << "\n";
  out << "*** duplicated nodes : ";
  for (ZYLGeometry* o : duplicates) {
    ZYLTopCheckJournalObject(out, o);
    out << "  ";
  }
  out << "\n";
  if (RunningInOdt()) Raise(721);
  if (CheckOn() >= LevelRaises) Raise(725);
}

void ZYLTopCheckJournal::CalculateReportOutputScope() {
  if (!_working) return;
  // Must come before the replay, which checks operands against the inputs and starts from the
  // copied scope.
  CalculateInputScope();
  _reportScope.RemoveAll();
  _reportLive.clear();
  _reportRemoved.clear();
  // Copied inputs are expected in the output unless the journal changes or deletes them, so they
  // start in scope. The other inputs get no such start: they enter only by a keeping, or through
  // what a modification makes of them.
  for (ZYLGeometry* o : _copiedScope) ReportAppend(o);
  _working->Tass();
  // The passes use up their list, so they run on a duplicate; _working stays complete for the
  // search in CheckDuplicates.
  _currentPass.reset(_working->Duplicate());
  while (_currentPass && ReplayPass()) {
  }
  if (_currentPass && _currentPass->GetNumberOfEntries() > 0) ReportUnresolvedItems();
  // Removals are still pending in the list at this point. CheckDuplicates reads the list itself
  // and would otherwise take removed occurrences for repeats.
  ReportCompact();
  _currentPass.reset();
  _nextPass.reset();
  CheckDuplicates();
}

void ZYLTopCheckJournal::Check() {
  if (!_journal) return;
  // Tass is run on this duplicate, so the caller's journal is left as it was given.
  _working.reset(_journal->Duplicate());
  if (!_working) return;
  ZYLKRNOutput& out = ZYLKRNOutput::GetErrorOutput();
  ZYLTopCheckJournalBanner(out);
  out << " Checking Topological Report ..." << "\n" << "\n";
  CalculateOutputScope();
  CalculateReportOutputScope();

  // The comparison goes both ways and ignores order: with F1, E1 in the output and F1, E2 from the
  // report, E1 is too much in the output and E2 too much in the report.
  std::unordered_set<ZYLGeometry*> inOutput(_outputScope.begin(), _outputScope.end());
  std::unordered_set<ZYLGeometry*> inReport(_reportScope.begin(), _reportScope.end());
  ZYLListPtrZYLGeometry tooManyInOutput, tooManyInReport;
  for (ZYLGeometry* o : _outputScope)
    if (!inReport.count(o)) tooManyInOutput.Append(o);
  for (ZYLGeometry* o : _reportScope)
    if (!inOutput.count(o)) tooManyInReport.Append(o);
  if (tooManyInOutput.Size() == 0 && tooManyInReport.Size() == 0) {
    out << " Topological Report Checking Terminated : OK " << "\n";
    ZYLTopCheckJournalBanner(out);
    return;
  }
  DumpJournalAndBodies(out);
  out << ">>> Scope Built with Report " << "\n" << ">>>    Objs : ";
  bool first = true;
  for (ZYLGeometry* o : _reportScope) {
    const std::string name = ZYLTopCheckJournalClass(o);
    // Cuts "ZYLEdge" down to "E"; "ZYLVertex" and "ZYLVolume" both give "V". A name too short to
    // have that character is printed whole.
    const std::string letter = name.size() > ZYLTopCheckJournalKindLetter ? name.substr(ZYLTopCheckJournalKindLetter, 1) : name;
    out << (first ? "" : ", ") << letter.c_str() << " " << ZYLTopCheckJournalTag(o);
    first = false;
  }
  out << "\n";
  ZYLTopCheckJournalTags(out, "*** Too much cells in Output Body :", tooManyInOutput);
  ZYLTopCheckJournalTags(out, "*** Too much cells after Report translation :", tooManyInReport);
  ZYLTopCheckJournalSeparator(out);
  // Everything is printed before raising, so the details are not lost. Outside ODT and below
  // LevelRaises the method returns normally, and the printed text is the only sign of a mismatch.
  if (RunningInOdt()) Raise(981);
  if (CheckOn() >= LevelRaises) Raise(985);
}
