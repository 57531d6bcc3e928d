/*
 * Holds an ordered list of feature reports, each with operand names, keys, a result body and a
 * journal of the cells created under numbered keys. CreateReport and Restore keep one report per
 * feature, and list order matters because GetCurrentBody takes the last result. Bodies given to
 * LetGo are only noted; RemoveLetGoBodies later removes those that no report stores. Changes to
 * the list raise a generation counter shared by all histories. Write and Read must handle the same
 * fields in the same order.
 */
#include "ZYLMfProcReport.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "ZYLBody.h"
#include "ZYLError.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNObject.h"
#include "ZYLMathStream.h"
#include "ZYLTopExtrudeNumbers.h"
#include "ZYLTopologicalOperator.h"

const char* const MfKeyNone = "MfKeyNone";
const char* const MfKeyTop = "MfKeyTop";
const char* const MfKeyBottom = "MfKeyBottom";
const char* const MfKeyStart = "MfKeyStart";
const char* const MfKeyEnd = "MfKeyEnd";
const char* const MfKeyExtrudedFrom = "MfKeyExtrudedFrom";
const char* const MfKeyOutsideThickness = "MfKeyOutsideThickness";
const char* const MfKeyInsideThickness = "MfKeyInsideThickness";

namespace {

// Texts longer than this are refused on reading (names, keys).
constexpr uint32_t MaxText = 1u << 16;

void WriteText(ZYLMathStream& stream, const std::string& text) {
  stream.WriteULong(static_cast<uint32_t>(text.size()));
  stream.WriteUChar(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()));
}

HRESULT ReadText(ZYLMathStream& stream, std::string& text) {
  uint32_t size = 0;
  // The size is checked before the text is allocated, so a damaged stream cannot ask for more
  // memory than it has bytes left.
  if (stream.ReadULong(size) != S_OK || size > MaxText || size > stream.GetRemainingSize()) return E_FAIL;
  text.assign(size, '\0');
  return size ? stream.ReadUChar(reinterpret_cast<uint8_t*>(text.data()), size) : S_OK;
}

void WriteTexts(ZYLMathStream& stream, const std::vector<std::string>& texts) {
  stream.WriteULong(static_cast<uint32_t>(texts.size()));
  for (const std::string& text : texts) WriteText(stream, text);
}

HRESULT ReadTexts(ZYLMathStream& stream, std::vector<std::string>& texts) {
  uint32_t count = 0;
  // Each text takes at least the four bytes of its length, so 40 remaining bytes can hold at most
  // 10 texts; a larger count is refused before the resize.
  if (stream.ReadULong(count) != S_OK || count > stream.GetRemainingSize() / sizeof(uint32_t)) return E_FAIL;
  texts.resize(count);
  for (std::string& text : texts)
    if (ReadText(stream, text) != S_OK) return E_FAIL;
  return S_OK;
}

}  // namespace

ZYLMfProcReport::ZYLMfProcReport(const std::string& iFeature, std::vector<std::string> iOperands,
                                 std::vector<std::string> iKeys)
    : _feature(iFeature), _operands(std::move(iOperands)), _keys(std::move(iKeys)),
      _journal(std::make_unique<ZYLKRNJournalList>()) {}

// Numbers start at 1, leaving 0 to mean that the key is unknown.
int ZYLMfProcReport::GetKeyNumber(const std::string& iKey) const {
  const auto it = std::find(_keys.begin(), _keys.end(), iKey);
  return it == _keys.end() ? 0 : static_cast<int>(it - _keys.begin()) + 1;
}

std::string ZYLMfProcReport::GetKey(int iNumber) const {
  // The end faces of an extrusion carry reserved numbers: a prism's read
  // as its bottom and top, a revolution's (a report keyed by its start
  // and end) as its start and end.
  const auto has = [this](const char* key) { return GetKeyNumber(key) != 0; };
  // The reserved numbers are tested before the key range. A report keyed by MfKeyStart without
  // MfKeyBottom answers MfKeyStart here; one with both or neither answers MfKeyBottom.
  if (iNumber == ZYLTopExtrudeStartNumber) return has(MfKeyStart) && !has(MfKeyBottom) ? MfKeyStart : MfKeyBottom;
  if (iNumber == ZYLTopExtrudeEndNumber) return has(MfKeyEnd) && !has(MfKeyTop) ? MfKeyEnd : MfKeyTop;
  return iNumber >= 1 && iNumber <= static_cast<int>(_keys.size()) ? _keys[iNumber - 1] : std::string(MfKeyNone);
}

void ZYLMfProcReport::ReportCreation(ZYLGeometry* iCell, const std::string& iKey) {
  ReportCreation(ZYLListPtrZYLGeometry(), iCell, iKey);
}

void ZYLMfProcReport::ReportCreation(const ZYLListPtrZYLGeometry& iFrom, ZYLGeometry* iCell, const std::string& iKey) {
  int number = GetKeyNumber(iKey);
  if (number == 0) {
    // A new key goes at the end, so numbers already in the journal keep their meaning: with two
    // keys present it becomes 3. Reordering or erasing keys would relabel the recorded cells.
    _keys.push_back(iKey);
    number = static_cast<int>(_keys.size());
  }
  _journal->ReportCreation(iFrom, iCell, new ZYLKRNJournalInfo(number));
}

namespace {
// One counter serves every history, so a change in one shows to readers of all. Relaxed ordering
// keeps the count exact but does not publish the report changes themselves to another thread.
std::atomic<uint64_t> historyGeneration{1};
}  // namespace

uint64_t ZYLMfHistoryGeneration() { return historyGeneration.load(std::memory_order_relaxed); }
void ZYLMfRaiseHistoryGeneration() { historyGeneration.fetch_add(1, std::memory_order_relaxed); }

// The bodies a history let go, each kept once until it is removed or
// found still stored.
class ZYLMfReportHistory::Kept final : public ZYLKRNKeeper {
 public:
  Kept() = default;
  Kept(const Kept&) = delete;
  Kept& operator=(const Kept&) = delete;
  // Only ends the keeping; bodies let go but not yet processed are not removed from their
  // container here.
  ~Kept() override {
    for (ZYLKRNObject* object : _kept) object->Unkeep(this);
  }
  void Add(ZYLKRNObject* iObject) {
    // One Keep per object, to match the single Unkeep it gets later.
    if (std::find(_kept.begin(), _kept.end(), iObject) != _kept.end()) return;
    iObject->Keep(this);
    _kept.push_back(iObject);
  }
  // Takes the kept objects out (the caller unkeeps them).
  std::vector<ZYLKRNObject*> TakeAll() { return std::exchange(_kept, {}); }
  // Forgets an object freed elsewhere, so that no dangling pointer is unkept later.
  void KeptObjectFreed(ZYLKRNObject* iObject) override { std::erase(_kept, iObject); }

 private:
  std::vector<ZYLKRNObject*> _kept;
};

ZYLMfReportHistory::ZYLMfReportHistory() : _letGo(std::make_unique<Kept>()) { ZYLMfRaiseHistoryGeneration(); }

ZYLMfReportHistory::~ZYLMfReportHistory() {
  // The reports go first: nothing may read a body let go once it is freed.
  _reports.clear();
  _letGo.reset();
  ZYLMfRaiseHistoryGeneration();
}

// Removes nothing yet, since a report may still store the body. Does nothing while _removes is
// off.
void ZYLMfReportHistory::LetGo(ZYLBody* iBody) {
  if (!iBody || !_removes) return;
  if (ZYLKRNObject* object = ZYLKRNObject::FromInterface(iBody); object && !object->IsDeleted()) _letGo->Add(object);
}

bool ZYLMfReportHistory::Stores(const ZYLBody* iBody) const {
  return std::any_of(_reports.begin(), _reports.end(),
                     [&](const std::unique_ptr<ZYLMfProcReport>& r) { return r->GetResult() == iBody; });
}

int ZYLMfReportHistory::RemoveLetGoBodies() {
  int removed = 0;
  // The list is emptied first, so a KeptObjectFreed call during a removal cannot alter the
  // sequence being walked.
  for (ZYLKRNObject* object : _letGo->TakeAll()) {
    // Still whole while kept: compared with the reports' bodies as it is.
    auto* body = dynamic_cast<ZYLBody*>(object->GetInterface());
    ZYLKRNContainer* container = object->GetContainer();
    // A body stored by this history or by its peer stays, as does an object that is not a body.
    const bool held = !body || Stores(body) || (_peer && _peer->Stores(body));
    if (!held && container && !object->IsDeleted()) {
      try {
        // A body goes with the cells and domains it alone used.
        if (body)
          ZYLTopologicalOperator::RemoveBodyWithItsOwnTopology(body);
        else
          container->Remove(object);
        ++removed;
      } catch (ZYLErrorException& e) {
        e.Take()->Flush();  // not removable: it stays
      }
    }
    // Done on every outcome, so a body that stayed is not tried again unless it is let go anew.
    object->Unkeep(_letGo.get());
  }
  if (removed) ZYLMfRaiseHistoryGeneration();
  return removed;
}

ZYLMfProcReport* ZYLMfReportHistory::CreateReport(const std::string& iFeature,
                                                  const std::vector<std::string>& iOperands,
                                                  const std::vector<std::string>& iKeys) {
  auto report = std::make_unique<ZYLMfProcReport>(iFeature, iOperands, iKeys);
  ZYLMfProcReport* made = report.get();
  ZYLMfRaiseHistoryGeneration();
  for (auto& slot : _reports)
    if (slot->GetFeature() == iFeature) {
      // Replacing in place keeps the feature's rank in the list. The former report is destroyed
      // here, so pointers to it must no longer be used; its body is not let go by this step.
      slot = std::move(report);
      return made;
    }
  _reports.push_back(std::move(report));
  return made;
}

ZYLMfProcReport* ZYLMfReportHistory::Find(const std::string& iFeature) const {
  for (const auto& report : _reports)
    if (report->GetFeature() == iFeature) return report.get();
  return nullptr;
}

void ZYLMfReportHistory::Close(ZYLMfProcReport* iReport) {
  ZYLMfRaiseHistoryGeneration();
  // Destroys the report. A pointer not in the list removes nothing, though the generation has
  // still risen.
  std::erase_if(_reports, [&](const std::unique_ptr<ZYLMfProcReport>& r) { return r.get() == iReport; });
}

// Pairs with Restore: from A, B, C, taking B gives index 1 and leaves A, C; restoring it at 1
// gives A, B, C again. The caller owns the report meanwhile.
std::unique_ptr<ZYLMfProcReport> ZYLMfReportHistory::Take(const std::string& iFeature, int& oIndex) {
  oIndex = -1;
  for (size_t i = 0; i < _reports.size(); ++i)
    if (_reports[i]->GetFeature() == iFeature) {
      ZYLMfRaiseHistoryGeneration();
      std::unique_ptr<ZYLMfProcReport> taken = std::move(_reports[i]);
      _reports.erase(_reports.begin() + static_cast<std::ptrdiff_t>(i));
      oIndex = static_cast<int>(i);
      return taken;
    }
  return nullptr;
}

void ZYLMfReportHistory::Restore(std::unique_ptr<ZYLMfProcReport> iReport, int iIndex) {
  if (!iReport) return;
  ZYLMfRaiseHistoryGeneration();
  const std::string feature = iReport->GetFeature();
  // Drops a report made for the same feature in the meantime. This comes before the position is
  // computed, because erasing shortens the list.
  std::erase_if(_reports, [&](const std::unique_ptr<ZYLMfProcReport>& r) { return r->GetFeature() == feature; });
  // A negative index appends, and one past the end is cut back: 5 in a list of 3 becomes 3.
  const size_t at = iIndex < 0 ? _reports.size() : std::min(static_cast<size_t>(iIndex), _reports.size());
  _reports.insert(_reports.begin() + static_cast<std::ptrdiff_t>(at), std::move(iReport));
}

ZYLMfProcReport* ZYLMfReportHistory::GetReport(int iIndex) const {
  return iIndex >= 0 && iIndex < static_cast<int>(_reports.size()) ? _reports[iIndex].get() : nullptr;
}

int ZYLMfReportHistory::IndexOf(const ZYLMfProcReport* iReport) const {
  for (size_t i = 0; i < _reports.size(); ++i)
    if (_reports[i].get() == iReport) return static_cast<int>(i);
  return -1;
}

ZYLBody* ZYLMfReportHistory::GetCurrentBody() const {
  // Reports without a result are passed over, so the body of an earlier feature can be the answer.
  for (auto it = _reports.rbegin(); it != _reports.rend(); ++it)
    if ((*it)->GetResult()) return (*it)->GetResult();
  return nullptr;
}

void ZYLMfReportHistory::Write(ZYLMathStream& iStream) const {
  iStream.WriteULong(static_cast<uint32_t>(_reports.size()));
  for (const auto& report : _reports) {
    WriteText(iStream, report->_feature);
    WriteTexts(iStream, report->_operands);
    WriteTexts(iStream, report->_keys);
    const ZYLKRNObject* body = report->_result ? ZYLKRNObject::FromInterface(report->_result) : nullptr;
    // Tag 0 stands for no result; a body already deleted is written that way too, since Read could
    // not find it.
    iStream.WriteULong(body && !body->IsDeleted() ? body->GetPersistentTag() : 0u);
    report->_journal->Write(iStream);
  }
}

HRESULT ZYLMfReportHistory::Read(ZYLMathStream& iStream, const ZYLKRNContainer& iContainer) {
  uint32_t count = 0;
  if (iStream.ReadULong(count) != S_OK || count > iStream.GetRemainingSize()) return E_FAIL;
  // Reports are gathered apart and join the history only once all are read, so a failure leaves
  // the history as it was, though the stream has advanced.
  std::vector<std::unique_ptr<ZYLMfProcReport>> reports;
  for (uint32_t i = 0; i < count; ++i) {
    auto report = std::make_unique<ZYLMfProcReport>("", std::vector<std::string>(), std::vector<std::string>());
    uint32_t tag = 0;
    if (ReadText(iStream, report->_feature) != S_OK || ReadTexts(iStream, report->_operands) != S_OK ||
        ReadTexts(iStream, report->_keys) != S_OK || iStream.ReadULong(tag) != S_OK)
      return E_FAIL;
    if (tag) {
      // The container must already hold its bodies. A tag that finds none fails the whole reading
      // instead of yielding a report without its result.
      ZYLKRNObject* object = iContainer.FindObjectFromTag(tag);
      report->_result = object ? dynamic_cast<ZYLBody*>(object->GetInterface()) : nullptr;
      if (!report->_result) return E_FAIL;
    }
    if (report->_journal->Read(iStream, iContainer) != S_OK) return E_FAIL;
    reports.push_back(std::move(report));
  }
  ZYLMfRaiseHistoryGeneration();
  // Appends to the reports already present without comparing features; only an empty history ends
  // up with exactly the written list.
  for (auto& report : reports) _reports.push_back(std::move(report));
  return S_OK;
}

void ZYLMfCloseReport(ZYLMfReportHistory& iHistory, ZYLMfProcReport* iReport) { iHistory.Close(iReport); }
