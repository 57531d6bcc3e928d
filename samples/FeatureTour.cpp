// The feature part of the tour: a feature removed from a document's feature
// container, the removal undone and redone through the document's undo
// manager, the container printed each time with the document's events.
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLISpecAttribute.h"
#include "ZYLIUndoInterfaces.h"
#include "ZYLNotifications.h"
#include "ZYLSession.h"
#include "ZYLSpecObject.h"
#include "ZYLUndoDocument.h"

#include <cstdio>

namespace {
// Follows one feature through a removal, its undo and its redo. FeatureTour builds Pad, Body and
// three instances in one transaction and removes P2 in a second, whose number then drives both the
// undo and the redo. PrintContainer reads the container's table and Body's list afresh after each
// step, so the removed feature and the list that refers to it can be compared. ShowPath is called
// back by the document, so its lines appear between two printouts.
void PrintContainer(const char* iTitle, ZYLFeatContainer* iContainer, ZYLSpecObject* iBody,
                    ZYLSpecAttribute* iPads, ZYLSpecAttribute* iWidth) {
  std::printf("%s\n", iTitle);
  // Instance numbers start at 1 and a slot may be empty, so the table size bounds the numbers and
  // does not count the features.
  for (int32_t n = 1; n <= iContainer->GetInstanceTableSize(); ++n) {
    ZYLSpecObject* f = iContainer->RetrieveInstanceFromNumber(n);
    if (!f) {
      std::printf("  #%d  (empty)\n", n);
      continue;
    }
    std::printf("  #%d  %-6s", n, f->GetDisplayName().ConvertToChar());
    // Body is never given Width, so the test comes before the value is read.
    if (f->TestAttributeValue(iWidth)) std::printf(" width %g", f->GetDouble(iWidth));
    std::printf("\n");
  }
  std::printf("  %s holds:", iBody->GetName().ConvertToChar());
  for (int i = 1; i <= iBody->GetListSize(iPads); ++i)
    std::printf(" %s", iBody->GetSpecObject(iPads, i)->GetName().ConvertToChar());
  std::printf("\n");
}

void ShowPath(const char* iEvent, void*, ZYLNotification* iNotification, void*, ZYLCallback) {
  std::printf("  event %s:", iEvent);
  // A notification of another class prints just the event's name, and path entries that are not
  // features are skipped.
  if (auto* spec = dynamic_cast<ZYLSpecNotification*>(iNotification))
    for (const ZYLBaseUnknown_var& o : *spec->GivePath())
      if (ZYLSpecObject* f = ZYLSpecObjectOf(o.Get())) std::printf(" %s", f->GetName().ConvertToChar());
  std::printf("\n");
}
}  // namespace

void FeatureTour() {
  ZYLSession* session = nullptr;
  if (FAILED(Create_Session("feature session", session))) return;
  ZYLDocument* part = ZYLDocument::Create("ZYLPart", "Features.ZYLPart");
  auto* container = new ZYLFeatContainer;
  container->AdoptDocument(part);
  part->AddContainerForUndo(container);
  ZYLUndoDocument* undo = ZYLUndoDocument::GetUndoManager(part);
  ZYLIDocEvents_var events(part);
  if (events) {
    part->GetCallbackManager()->AddCallback(events->GetBeforeUndoRedo(), &ShowPath);
    part->GetCallbackManager()->AddCallback(events->GetUndoRedo(), &ShowPath);
  }

  // The building has a transaction of its own, so undoing the later one takes back the removal and
  // leaves the features standing.
  undo->NewTransaction();
  ZYLSpecObject* pad = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("Pad"), ZYLUnicodeString("Pad"), container);
  ZYLSpecAttribute* width = pad->AddAttribute("Width", tk_real);
  ZYLSpecObject* body = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("Body"), ZYLUnicodeString("Body"), container);
  ZYLSpecAttribute* pads = body->AddAttribute("Pads", tk_list, tk_specobject);
  const char* names[] = {"P1", "P2", "P3"};
  for (int i = 0; i < 3; ++i) {
    ZYLSpecObject* p = pad->Instanciate(names[i]);
    // Gives P1 10, P2 20 and P3 30, so each line of the printout can be told apart by its width.
    p->SetDouble(width, 10.0 * (i + 1));
    body->SetSpecObject(pads, p);
  }
  PrintContainer("\nfeature container:", container, body, pads, width);

  // The number is kept because the undo and the redo below both name this transaction.
  const int32_t removal = undo->NewTransaction();
  container->FindInstanceByName(ZYLUnicodeString("P2"))->remove();
  PrintContainer("after P2 was removed:", container, body, pads, width);
  undo->AbortTransaction(removal);
  PrintContainer("after undo:", container, body, pads, width);
  undo->RedoTransaction(removal);
  PrintContainer("after redo:", container, body, pads, width);

  container->Release();
  Delete_Session("feature session", 0, 0);
}
