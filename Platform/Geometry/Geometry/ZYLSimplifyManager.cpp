/*
 * Rebuilds the added objects in one pass and remembers which were replaced. Run either moves an
 * object onto itself or asks for its image; MakeImage logs each new image in _replaced, from which
 * WriteReport fills the journal. The _running flag opens MakeImage and switches the answer of
 * SharesUnaddedObjects for the length of Run.
 */
#include "ZYLSimplifyManager.h"

#include "ZYLGeometry.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNJournal.h"

ZYLSimplifyManager::ZYLSimplifyManager(ZYLGeoFactory* factory) : ZYLTransfoManager(factory, ZYLMathTransformation()) {}

ZYLSimplifyManager::~ZYLSimplifyManager() = default;

ZYLKRNObject* ZYLSimplifyManager::MakeImage(const ZYLKRNObject* object) {
  if (!_running) ZYLKRNThrow(ZYLKRNError::InvalidInput, "ZYLSimplifyManager: image asked before Run");
  ZYLKRNObject* image = ZYLTransfoManager::MakeImage(object);
  if (image && image != object) _replaced.emplace_back(const_cast<ZYLKRNObject*>(object), image);
  return image;
}

void ZYLSimplifyManager::AddCopied(ZYLKRNObject* object) {
  if (!object) return;
  _copied.insert(object);
  Add(object);
}

void ZYLSimplifyManager::Run() {
  if (_ran) return;
  _ran = true;
  ZYLKRNContainer* container = GetTargetContainer();
  const uint32_t firstNew = container->GetNextTag();
  // The destructor lowers the flag on return and on a throw alike.
  struct Running {
    explicit Running(bool& flag) : _flag(flag) { _flag = true; }
    ~Running() { _flag = false; }
    bool& _flag;
  } running(_running);
  try {
    for (ZYLKRNObject* object : GetAdded()) {
      if (FindImage(object)) continue;
      if (object->IsMovedInPlace() && !_copied.count(object)) {
        // Recorded before the move, so that a reference leading back to this object finds it as
        // its own image.
        RecordImage(object, object);
        object->Move3D(*this);
      } else {
        ReadImage(object);
      }
    }
  } catch (...) {
    // The copies go again; nothing refers to them yet.
    _replaced.clear();
    ForgetImages();
    // With firstNew = 101, everything with a tag above 100 goes. _replaced is emptied first so
    // that it keeps no pointer to a discarded copy.
    container->DiscardNewerThan(firstNew - 1);
    throw;
  }
}

void ZYLSimplifyManager::WriteReport(ZYLKRNJournalList* journal, int reportType, int flag) {
  if (!journal) return;
  for (const auto& [old, image] : _replaced) {
    if (flag == ReportCells && !old->IsATypeOf(CellTypeCode)) continue;
    auto* oldItf = dynamic_cast<ZYLGeometry*>(old->GetInterface());
    auto* newItf = dynamic_cast<ZYLGeometry*>(image->GetInterface());
    if (!oldItf || !newItf) continue;
    ZYLListPtrZYLGeometry olds, news;
    olds.Append(oldItf);
    news.Append(newItf);
    journal->Report(reportType, olds, news);
  }
}
