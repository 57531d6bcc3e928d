// The update of compact features: inputs are the updatable sp_IN slots, each
// reached through the slot that holds its block; the build runs when the
// feature is marked for rebuild; impacts go to the sp_OUT slots, the
// attributes and the compact slots that point to the feature.
#include "ZYLEarlyChanges.h"
#include "ZYLEarlySpecAttr.h"
#include "ZYLEarlyUpdateAttribute.h"
#include "ZYLError.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecErrors.h"
#include "ZYLSpecFeatureUpdate.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecTransaction.h"
#include "ZYLSpecValRoot.h"

namespace {
constexpr const char* kEarlyUpdateSpecSource = "VuzuzeDadarOrurivi\\AC0EARLY.m\\src\\ZYLEarlyUpdateSpec";
constexpr int kCycleLine = 112;

const char* EarlyUpdateSpecIndent() {
  const char* indentation = ZYLSpecObjectExtUpdateindentation(0);
  return indentation ? indentation : "";
}

// The slot an input is read from, when slot iNumber of iFeature is an
// updatable sp_IN slot.
ZYLEarlyUpdateAttribute* InputSlot(ZYLEarlySpecAttr* iFeature, int iNumber) {
  // iNumber is 1-based. Quality is tested on the slot as stored, and only then is the instancied
  // slot asked for, so a search for inputs requests no instance for other slots. The result is
  // null too when what comes back is not updatable.
  ZYLEarlyAttribute* slot = iFeature->GetSlot(iNumber);
  if (!slot || !slot->IsUpdatable() || slot->GetQuality() != sp_IN) return nullptr;
  return dynamic_cast<ZYLEarlyUpdateAttribute*>(iFeature->GetInstanciedAttribute(iNumber, slot->GetName()));
}
}  // namespace

int ZYLEarlySpecAttr::Update(ZYLBaseUnknown* iDomain) {
  ZYLSpecUpdateTraceLevel level;
  const ZYLUnicodeString name = GetName();
  const char* text = name.ConvertToChar();
  int active = ActiveUpdate();
  ZYLSpecUpdateTrace("Object-Update : Update request : %s TS=%u &0x%X%s\n", text,
                     static_cast<unsigned>(ZYLSpecNamed::GetUpdateStamp()),
                     static_cast<unsigned>(reinterpret_cast<uintptr_t>(this)), active ? " (ACTIVE) " : "");
  // An active feature relies on impacts to set _rebuild, so zero is enough to stop. An inactive
  // one goes through its inputs each time.
  if (active && _rebuild == 0) {
    ZYLSpecUpdateTrace("Object %s already UpToDate\n", text);
    return 0;
  }
  if (active) ZYLSpecUpdateTrace("Object %s OutOfDate : updates content\n", text);
  // Set for the length of one run, so meeting it here means that the update led back to this
  // feature. The error is raised outside the try block below; the outer run clears the flag in its
  // own handler when the error reaches it.
  if (_running) {
    ZYLSpecUpdateTrace("Object %s Update already running. Cycle detected ,update failed \n", text);
    ZYLRaise(new ZYLSpecCycleError(ZYLSpecCycleError::Detected, text, nullptr), kEarlyUpdateSpecSource, kCycleLine);
  }
  _running = 1;
  int result = 0;
  try {
    int switchable = ZYLSpecActiveUpdateAllowed();
    for (int n = 1; n <= _count && result == 0; ++n) {
      ZYLEarlyAttribute* slot = _slots[n - 1];
      if (!slot->IsUpdatable() || slot->GetQuality() != sp_IN) continue;
      ZYLSpecUpdateTrace("Object-Update : %s update %s IN attribute\n", text, slot->GetName());
      ZYLEarlyUpdateAttribute* input = InputSlot(this, n);
      if (!input) continue;
      result = input->Update(iDomain);
      // One inactive input keeps the feature out of active mode, since a change of its value would
      // send no impact.
      if (!input->ActiveUpdate()) switchable = 0;
    }
    // Done before the build, so that the check for new impacts after it also runs in the pass that
    // switches.
    if (result == 0 && switchable && !active) {
      ZYLSpecUpdateTrace("Object-Update :  %s SWITCHING TO ACTIVE MODE\n", text);
      SetActiveUpdate(1);
      active = 1;
    }
    // Read after the inputs have run, because an sp_IN slot impacted during its update marks the
    // feature through NotifyImpact.
    if (result == 0 && _rebuild) {
      ZYLSpecUpdateTrace("Object-Update :  %s MUST BE REBUILT\n", text);
      // A build interface answered by the object comes first, and its negative result becomes 1;
      // without one the feature's own Build decides.
      ZYLIBuild_var build(static_cast<ZYLSpecObject*>(this));
      if (build)
        result = build->Build() < 0 ? 1 : 0;
      else
        result = Build();
      // A build may write to its own inputs. The feature then keeps its rebuild mark, though
      // Update still answers 0, and a later update can build again.
      int reimpacted = 0;
      if (active && result == 0) {
        for (int n = 1; n <= _count && !reimpacted; ++n) {
          ZYLEarlyUpdateAttribute* input = InputSlot(this, n);
          if (input && !input->IsUpToDate(nullptr)) {
            ZYLSpecUpdateTrace("Object-Update : %s reimpacted by attribute %s during update\n", text,
                               _slots[n - 1]->GetName());
            reimpacted = 1;
          }
        }
      }
      if (!reimpacted && result == 0) SetUpToDate(1);
    }
    ZYLSpecUpdateTrace("Object-Update : Update  : %s %s TS %u \n", text, result == 0 ? "Ok " : "Failed ",
                       static_cast<unsigned>(ZYLSpecNamed::GetUpdateStamp()));
    _running = 0;
    return result;
  } catch (...) {
    // Both steps matter: a flag left set would turn the next update into a false cycle, and the
    // mark makes the feature build again.
    _running = 0;
    SetUpToDate(0);
    ZYLSpecUpdateTrace("Object-Update :  %s failed to update because of a throw \n", text);
    throw;
  }
}

void ZYLEarlySpecAttr::NotifyImpact(const char* iEvent, ZYLNotification* iNotification) {
  ZYLSpecUpdateTraceLevel level;
  const ZYLUnicodeString name = GetName();
  const char* text = name.ConvertToChar();
  if (_rebuild != 0) {
    ZYLSpecUpdateTrace("%s impacted : already outOfDate\n", text);
    return;
  }
  // State 2 tells MarkForRebuild that the impact is already being sent. SetUpToDate(0) reaches it,
  // records the change from 0 to 1 and leaves _rebuild at 1, so an impact that comes back during
  // the steps below stops at the test above.
  _rebuild = 2;
  SetUpToDate(0);
  if (_count) {
    ZYLSpecUpdateTrace("%s impacted : informs sp_OUTs\n", text);
    for (int n = 0; n < _count; ++n)
      if (auto* slot = dynamic_cast<ZYLEarlyUpdateAttribute*>(_slots[n]))
        if (slot->GetQuality() == sp_OUT) slot->NotifyImpact();
  }
  ZYLSpecUpdateTrace("%s impacted : informs pointing attributes\n", text);
  NotifyPointing(iEvent, iNotification);
  NotifyInverseEarlyLinks();
}

// Walks a copy of the links. A link whose feature has no own value for the attribute is skipped,
// and the qualified call runs the ZYLSpecObject version whatever the feature overrides.
void ZYLEarlySpecAttr::NotifyPointing(const char* iEvent, ZYLNotification* iNotification) {
  const std::vector<InverseLink> links = GetInverseLinks();
  for (const InverseLink& link : links) {
    if (!link._feature || !link._attribute) continue;
    if (ZYLSpecValRoot* value = link._feature->GetOwnValRoot(link._attribute))
      link._feature->ZYLSpecObject::NotifyImpact(value, link._attribute, iEvent ? iEvent : UpdateEvent(),
                                                 iNotification);
  }
}

void ZYLEarlySpecAttr::MarkForRebuild(int iMark) {
  // An impacted feature (state 2) is marked without a second notification.
  const int onEntry = _rebuild;
  if (_rebuild == 2) _rebuild = 0;
  const int before = _rebuild;
  if (ZYLSpecTransaction* transaction = GetCurrentTransaction())
    transaction->Register(new ZYLEarlyChangeInstance(this, before, iMark ? 1 : 0));
  // From state 0 the impact goes out, and NotifyImpact comes back here in state 2. From state 1
  // nothing is sent, as the feature was marked before.
  if (iMark && onEntry == 0) NotifyImpact(UpdateEvent(), nullptr);
  _rebuild = iMark ? 1 : 0;
}

void ZYLEarlySpecAttr::SetUpToDate(int iUpToDate) {
  if (iUpToDate) {
    MarkForRebuild(0);
    ChronoTop(kChronoTime | kChronoStamp | kChronoNoImpact);
  } else {
    MarkForRebuild(1);
  }
}

// Besides answering, it may switch the feature to active; a feature without inputs switches at
// once when active update is allowed.
unsigned char ZYLEarlySpecAttr::ComputeIsUpToDate(ZYLBaseUnknown* iDomain) {
  if (_rebuild != 0) return 0;
  int switchable = ZYLSpecActiveUpdateAllowed();
  for (int n = 1; n <= _count; ++n) {
    ZYLEarlyUpdateAttribute* input = InputSlot(this, n);
    if (!input) continue;
    if (!input->IsUpToDate(iDomain)) return 0;
    if (!input->ActiveUpdate()) switchable = 0;
  }
  if (switchable) SetActiveUpdate(1);
  return 1;
}

unsigned char ZYLEarlySpecAttr::IsUpToDate(ZYLBaseUnknown* iDomain) {
  ZYLSpecUpdateTraceLevel level;
  const ZYLUnicodeString name = GetName();
  ZYLSpecUpdateTrace("%s **IsUpToDate request on (early) %s%s", EarlyUpdateSpecIndent(), name.ConvertToChar(),
                     ActiveUpdate() ? " (ACTIVE) \n" : "\n");
  const unsigned char answer = ActiveUpdate() ? (_rebuild == 0 ? 1 : 0) : ComputeIsUpToDate(iDomain);
  ZYLSpecUpdateTrace("%s ** (early) %s %s\n", EarlyUpdateSpecIndent(), name.ConvertToChar(), answer ? " TRUE" : " FALSE");
  return answer;
}

// Sends the impact of a marked feature once more. A second mark on state 1 would notify nobody, so
// _rebuild goes from 1 to 0 and then, by way of NotifyImpact, back to 1.
void ZYLEarlySpecAttr::Activate() {
  if (_rebuild == 0) return;
  SetUpToDate(1);
  SetUpToDate(0);
}
