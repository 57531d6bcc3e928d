/*
 * Records the inputs of operations: a save appends one line to a log and writes the container of
 * the objects to a file. The public Save forms and SaveFederator turn their arguments into one
 * null-terminated array and hand it to SaveCommon, which picks the container, asks NextName for a
 * file name, calls WriteLog and then writes the file. NextName must run before WriteLog, since it
 * raises _saves, the number that starts the log line. The prefix and the log state are settled at
 * first use and kept for the life of the instance.
 */
#include "ZYLCX_NKRNImpl.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include "ZYLBaseUnknown.h"
#include "ZYLCXDumpOneLine.h"
#include "ZYLEnv.h"
#include "ZYLError.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNObject.h"
#include "ZYLKRNStream.h"

ZYLCX_NKRNImpl* ZYLCX_NKRNImpl::_TheOne = nullptr;

namespace {

constexpr uint32_t kTagGroup = 1000;
constexpr int kNameBuffer = 64;

// The class name of a modeler object without a leading "ZYL".
std::string DumpClassName(const ZYLKRNObject* object) {
  // An object that is not a ZYLBaseUnknown, or whose IsA gives null, is named "Object".
  const auto* unknown = dynamic_cast<const ZYLBaseUnknown*>(object);
  std::string name = unknown && unknown->IsA() ? unknown->IsA() : "Object";
  if (name.rfind("ZYL", 0) == 0) name.erase(0, 3);
  return name;
}

// Makes the folders above a file of the debug folder (a name from outside
// may have some); a failure shows when the file is opened.
void MakeDumpFolders(const std::filesystem::path& file) {
  if (!file.has_parent_path()) return;
  // The error_code form reports a failure through its argument instead of throwing, so it cannot
  // interrupt the save.
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
}

std::string DumpLabel(const ZYLKRNObject* object) {
  return DumpClassName(object) + "_" + std::to_string(object->GetPersistentTag());
}

}  // namespace

ZYLCX_NKRNImpl::ZYLCX_NKRNImpl() : ZYLCX_NKRN("ZYLCX_NKRNImpl") {
  _TheOne = this;
  Install(this);
}

ZYLCX_NKRNImpl::~ZYLCX_NKRNImpl() {
  // Each pointer is cleared only while it still names this instance, so destroying an older
  // instance does not unhook a newer one.
  if (_TheOne == this) _TheOne = nullptr;
  if (GetInstalled() == this) Install(nullptr);
}

const std::string& ZYLCX_NKRNImpl::GetPrefix() {
  if (!_prefixBuilt) {
    const char* prefix = ZYLGetEnv("ZYLCX_NKRN_PREFIX");
    if (!prefix) prefix = ZYLGetEnv("ODT_LOG_NAME");
    _prefix = prefix ? prefix : "ZYLCX";
    _prefixBuilt = true;
  }
  return _prefix;
}

std::string ZYLCX_NKRNImpl::FederatorName(const char* className, uint32_t tag) {
  std::string name = className ? className : "";
  if (name.rfind("ZYL", 0) == 0) name.erase(0, 3);
  char groups[kNameBuffer];
  // Splits the tag into decimal groups of three digits: 1234567890 gives "_1_234_567_890" and 42
  // gives "_0_000_000_042". A 32-bit tag leaves at most one digit for the first group.
  std::snprintf(groups, sizeof groups, "_%01u_%03u_%03u_%03u", tag / (kTagGroup * kTagGroup * kTagGroup),
                tag / (kTagGroup * kTagGroup) % kTagGroup, tag / kTagGroup % kTagGroup, tag % kTagGroup);
  return name + groups;
}

std::string ZYLCX_NKRNImpl::NextName(ZYLKRNObject* federator, bool& skip) {
  skip = false;
  const std::string& prefix = GetPrefix();
  // Counted even when the dump is then skipped, so log numbers have no holes for skipped files.
  ++_saves;
  const int distinct = GetDistinctNames();
  char count[kNameBuffer];
  std::snprintf(count, sizeof count, "_%06d_", _saves);
  if (federator && (federator->IsFrozen() || distinct)) {
    // The container is part of the key, so equal tags in two containers count as two federators.
    // Under distinct names nothing is skipped.
    if (!distinct) {
      // A frozen federator is dumped once.
      skip = !_savedFrozen.emplace(federator->GetContainer(), federator->GetPersistentTag()).second;
    }
    // The count stands between the prefix and the class name only for an
    // unfrozen federator under distinct names; otherwise they are joined.
    std::string name = prefix;
    // With prefix "P", third save, class "ZYLFoo" and tag 42, an unfrozen federator gives
    // "P_000003_Foo_0_000_000_042" and a frozen one "PFoo_0_000_000_042".
    if (distinct && !federator->IsFrozen()) name += count;
    const auto* unknown = dynamic_cast<const ZYLBaseUnknown*>(federator);
    return name + FederatorName(unknown ? unknown->IsA() : "Object", federator->GetPersistentTag());
  }
  if (distinct) return prefix + count + GetOperatorName();
  // Without distinct names this name repeats for the same operator, so each such dump replaces the
  // file of the one before.
  return prefix + "_" + GetOperatorName();
}

void ZYLCX_NKRNImpl::WriteLog(const std::string& name, ZYLKRNObject* const* objects, const char* text,
                              const ZYLCXDumpOneLine* dumper) {
  const std::filesystem::path log = ZYLKRNDebugFilePath(GetPrefix() + "_LOG.txt");
  if (_log == LogState::NotOpened) {
    MakeDumpFolders(log);
    // The first line logged by an instance empties any log left under the same name; later lines
    // append to it.
    std::ofstream create(log, std::ios::trunc);
    _log = create ? LogState::Usable : LogState::Failed;
  }
  if (_log != LogState::Usable) return;
  // Opened anew for each line and closed on return, so the line is handed to the file before the
  // container is written.
  std::ofstream out(log, std::ios::app);
  char count[kNameBuffer];
  std::snprintf(count, sizeof count, "%6d", _saves);
  out << count << " # Open(" << name << ");  ";
  // The first object stands before the operator name and the others follow inside the parentheses,
  // as in "Foo_12 Op ( Foo_15  )".
  for (int i = 0; objects[i]; ++i) {
    out << DumpLabel(objects[i]);
    out << (i == 0 ? " " + GetOperatorName() + " ( " : std::string(" "));
  }
  out << " )";
  if (text && *text) out << " " << text;
  if (dumper) {
    out << " ";
    try {
      dumper->Dump(out);
    } catch (ZYLErrorException&) {
      // The line stays as far as it was written.
    }
  }
  out << "\n";
}

void ZYLCX_NKRNImpl::Save(ZYLKRNObject* const* objects, const char* text, const ZYLCXDumpOneLine* dumper) {
  SaveCommon(objects, text, dumper, nullptr);
}

void ZYLCX_NKRNImpl::Save(const std::vector<ZYLKRNObject*>& objects, const char* text,
                          const ZYLCXDumpOneLine* dumper) {
  std::vector<ZYLKRNObject*> array(objects);
  array.push_back(nullptr);
  SaveCommon(array.data(), text, dumper, nullptr);
}

void ZYLCX_NKRNImpl::Save(ZYLKRNObject* first, ZYLKRNObject* second, const char* text,
                          const ZYLCXDumpOneLine* dumper) {
  // A null first object makes the array empty and nothing is saved; a null second one leaves the
  // first alone.
  ZYLKRNObject* const array[3] = {first, second, nullptr};
  SaveCommon(array, text, dumper, nullptr);
}

void ZYLCX_NKRNImpl::SaveFederator(ZYLKRNObject* federator, ZYLKRNObject* second,
                                   const std::vector<ZYLKRNObject*>& objects, const char* text,
                                   const ZYLCXDumpOneLine* dumper) {
  // Nulls are left out because the first null ends the array for SaveCommon and would hide the
  // objects after it.
  std::vector<ZYLKRNObject*> array;
  array.reserve(objects.size() + 3);
  if (second) array.push_back(second);
  if (federator && federator != second) array.push_back(federator);
  for (ZYLKRNObject* object : objects)
    if (object) array.push_back(object);
  array.push_back(nullptr);
  SaveCommon(array.data(), text, dumper, federator);
}

void ZYLCX_NKRNImpl::SaveCommon(ZYLKRNObject* const* objects, const char* text, ZYLKRNObject* federator) {
  SaveCommon(objects, text, nullptr, federator);
}

void ZYLCX_NKRNImpl::SaveCommon(ZYLKRNObject* const* objects, const char* text, const ZYLCXDumpOneLine* dumper,
                                ZYLKRNObject* federator) {
  if (!objects || !objects[0]) return;
  int last = 0;
  while (objects[last + 1]) ++last;
  // The last object decides which container is written, so the order in which the callers fill the
  // array matters. Without a container the save ends here, before a number is used or a line
  // logged.
  ZYLKRNContainer* container = objects[last]->GetContainer();
  if (!container) return;
  bool skip = false;
  const std::string name = NextName(federator, skip);
  // A skipped dump still has its log line and counts as a save done; only
  // its file is not written again.
  WriteLog(name, objects, text, dumper);
  CountSave();
  if (skip) return;
  // Dumps stay off while the container is written, whatever happens.
  struct DumpsOff {
    // The previous setting is put back by the destructor, so it is restored on an exception too,
    // and a nested use does not switch dumps on too early.
    int previous = TemporaryDesactivate(1);
    ~DumpsOff() { TemporaryDesactivate(previous); }
  } off;
  try {
    ZYLKRNStream stream;
    container->Save(stream);
    const std::filesystem::path file = ZYLKRNDebugFilePath(name + ".NKRN");
    MakeDumpFolders(file);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(stream.GetData()), static_cast<std::streamsize>(stream.GetSize()));
  } catch (ZYLErrorException&) {
    // A dump never stops the operation it records.
  }
}
