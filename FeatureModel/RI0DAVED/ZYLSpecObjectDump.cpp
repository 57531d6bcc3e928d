// The debugging aids of features: the dump of a feature on "SpecError" and
// the trace of the notifications a feature receives on "SpecEvents".
#include "ZYLIStorageInterfaces.h"
#include "ZYLISpecAttribute.h"
#include "ZYLISpecObject.h"
#include "ZYLNotifications.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"
#include "ZYLTrace.h"

#include <cstring>
#include <string>

namespace {
// The text cut or padded with spaces to iWidth characters.
std::string Column(const std::string& iText, size_t iWidth) {
  // substr cuts a long text and resize pads a short one, so the result has exactly iWidth chars:
  // with a width of 4, "Length" gives "Leng" and "Ab" gives "Ab" and two spaces.
  std::string text = iText.substr(0, iWidth);
  text.resize(iWidth, ' ');
  return text;
}

// A value other than sp_IN and sp_OUT is shown as NEUTRAL, so an unexpected quality can't be told
// from a neutral one in the dump.
const char* QualityText(int iQuality) {
  switch (iQuality) {
    case sp_IN:
      return "IN";
    case sp_OUT:
      return "OUT";
    default:
      return "NEUTRAL";
  }
}

// The name of the feature or attribute, false when the object is neither.
bool NameOf(const ZYLBaseUnknown_var& iObject, std::string& oName) {
  // The feature interface is asked first, so it wins for an object that answers both. oName is
  // left as it was when neither answers.
  if (ZYLISpecObject_var feature(iObject.Get()); feature) {
    oName = feature->GetName().Std();
    return true;
  }
  if (ZYLISpecAttribute_var attribute(iObject.Get()); attribute) {
    oName = attribute->GetName().Std();
    return true;
  }
  return false;
}

// The notification field is compared with the whole name that IsA returns. A derived notification
// therefore needs its own row, since the row of its base doesn't match it.
struct TracedEvent {
  const char* notification;
  const char* text;
};
// ZYLAttrValNotification has no row because CBTrace treats it apart, with a second way to find the
// attribute.
const TracedEvent kTracedEvents[] = {
    {"ZYLCreationNotification", "             : Notification de creation du composant "},
    {"ZYLDeleteNotification", "             : Notification de remove du composant "},
    {"ZYLModifNotification", "             : Notification de modify du composant "},
    {"ZYLCompoNotification", "             : Notification pour le composant "},
    {"ZYLCompoValNotification", "             : Notification de reevaluation du composant "},
    {"ZYLCompoStructNotification", "             : Notification de composition structurelle du composant "},
    {"ZYLCompoStructAddNotification",
     "             : Notification de composition structurelle du composant pour ajout"},
    {"ZYLCompoStructRemoveNotification",
     "             : Notification de composition structurelle du composant pour remove"},
    {"ZYLAttrNotification", "             : Notification pour l'attribut"},
    {"ZYLAttrStructNotification", "             : Notification structurelle pour l'attribut"},
    {"ZYLAttrStructAddNotification", "             : Notification structurelle d'ajout pour l'attribut"},
    {"ZYLAttrStructRemoveNotification", "             : Notification structurelle de remove pour l'attribut"},
};
}  // namespace

void ZYLSpecObject::Dump() {
  ZYLTrace& out = ZYLSpecTrace(ZYLSpecChannel::Error);
  const std::string dashes97(97, '-');
  // 116 is the width of a full attribute row: columns of 35, 20, 25 and 25 make 105, four spaces
  // between them make 109, and "NEUTRAL" adds 7. Change it along with the widths in the row below.
  const std::string dashes116(116, '-');
  out.TraPrint(1, "[-------------------------------------] \n");
  out.TraPrint(1, "|               D U M P               | \n");
  out.TraPrint(1, "[-------------------------------------] \n \n");
  out.TraPrint(1, "SpecObject name : %s \n", GetName().ConvertToChar());
  out.TraPrint(1, "--------------- \n \n");

  out.TraPrint(1, "\n SpecObject properties \n");
  out.TraPrint(1, "--------------------- \n \n");
  if (ZYLIProperty_var properties(this); properties) {
    if (properties->get_number_of_properties() > 0) {
      const _SEQUENCE_Property all = properties->get_all_properties();
      out.TraPrint(1, "Name                                Property     \n");
      out.TraPrint(1, "%s\n \n", dashes97.c_str());
      // This sequence counts from 0, while the attribute list further down counts from 1.
      for (uint32_t i = 0; i < all.length(); ++i)
        out.TraPrint(1, "%s , CORBAAny ! \n", Column(all[i].name.Std(), 35).c_str());
      out.TraPrint(1, "%s \n \n", dashes97.c_str());
    } else {
      out.TraPrint(1, "No properties. \n \n");
    }
  } else {
    out.TraPrint(1, "Dump-Pb with spec's properties...\n");
  }

  out.TraPrint(1, "\n SpecObject attributes \n");
  out.TraPrint(1, "--------------------- \n \n");
  const ZYLListPtrZYLSpecAttribute& attributes = GetOwnAttributes();
  if (attributes.Size() > 0) {
    out.TraPrint(1,
                 "Name                                Type                 Value                     Access        "
                 "          Quality \n");
    out.TraPrint(1, "%s\n \n", dashes116.c_str());
    for (int i = 1; i <= attributes.Size(); ++i) {
      ZYLSpecAttribute* a = attributes[i];
      // Empty places are skipped without a line, so a list holding nothing but nulls still prints
      // the heading and both rules.
      if (!a) continue;
      // The Column results are temporaries that live until the end of this statement, which keeps
      // their c_str pointers valid while TraPrint reads them. Keeping such a pointer for a later
      // statement would leave it dangling.
      out.TraPrint(1, "%s %s %s %s %s\n", Column(a->GetName().Std(), 35).c_str(), Column(a->IsOfType().Std(), 20).c_str(),
                   Column(DumpValue(a).Std(), 25).c_str(), Column(a->GetStringAccess().Std(), 25).c_str(),
                   QualityText(a->GetQuality()));
    }
    out.TraPrint(1, "%s \n \n", dashes116.c_str());
  } else {
    out.TraPrint(1, "No attributes.\n \n");
  }

  out.TraPrint(1, "[-------------------------------------]\n");
  out.TraPrint(1, "|        E N D  O F  D U M P          |\n");
  out.TraPrint(1, "[-------------------------------------]\n \n");
}

void ZYLSpecNamed::CBTrace(const char*, void*, ZYLNotification* iNotification, void*, ZYLCallback) {
  // The channel is tested before the name is compared with the table, so notifications cost little
  // while the trace is off.
  if (!iNotification || !ZYLSpecTraceOn(ZYLSpecChannel::Events)) return;
  ZYLTrace& out = ZYLSpecTrace(ZYLSpecChannel::Events);
  const char* kind = iNotification->IsA();
  auto* about = dynamic_cast<ZYLObjectSpecNotification*>(iNotification);
  for (const TracedEvent& e : kTracedEvents) {
    if (std::strcmp(kind, e.notification) != 0) continue;
    std::string name;
    // Here a notification without a feature or attribute to name prints nothing, whereas the value
    // notification below still prints a line with "<unknown>".
    if (about && NameOf(about->GetObjectW(), name)) out.TraPrint(1, "%s%s\n", e.text, name.c_str());
  }
  if (std::strcmp(kind, "ZYLAttrValNotification") == 0) {
    std::string name = "<unknown>";
    ZYLISpecAttribute_var attribute(about ? about->GetObjectW().Get() : nullptr);
    if (!attribute) {
      auto* spec = dynamic_cast<ZYLSpecNotification*>(iNotification);
      ZYLListValZYLBaseUnknown_var* path = spec ? spec->GivePath() : nullptr;
      // The list counts from 1, so this takes the entry before the last: with three entries, entry
      // 2. At least two are required, because one entry would give index 0.
      if (path && path->Size() > 1) attribute = ZYLISpecAttribute_var((*path)[path->Size() - 1].Get());
    }
    if (attribute) name = attribute->GetName().Std();
    out.TraPrint(1, "             : Notification de reevaluation de l'attribut %s\n", name.c_str());
  }
}
