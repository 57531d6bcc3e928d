/*
 * Checks that links between topology objects agree in both directions and that stored counts match
 * what a walk finds. ZYLCXTopology::CheckActivation drives it: it numbers the control, gathers the
 * containers of the live bodies and calls CheckUpwardLinks on their topology objects, which ends
 * in CheckMyRedondancy. Mismatches go through ZYLCXReportUpwardAnomaly, which writes a report line
 * and raises the anomaly count. One process-wide record holds the counts, the report path, the
 * exit status and the exit hook. The anomaly count restarts with each control, so the closing
 * summary and the hook depend on that control alone.
 */
#include "ZYLCXUpwardLinkControl.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <utility>
#include <vector>

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXTopology.h"
#include "ZYLEnv.h"
#include "ZYLError.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNDebug.h"
#include "ZYLSubdFace.h"
#include "ZYLTopologyErrors.h"

namespace {

constexpr int kUpwardSummaryWidth = 7;
// Distinct from 0, which is the status an unset environment variable gives.
constexpr int kExitStatusUnread = -1;

void DefaultUpwardExitHook(int status) {
  ZYLTopObjInternalRaise(static_cast<uint32_t>(status), "VorIrezuverovoZivuvar\\CheckUpTopo.m\\src\\CheckUpwardLinks",
                         1826);
}

struct UpwardControl {
  ZYLCXUpwardLinkState state;
  std::filesystem::path report;
  int exitStatus = kExitStatusUnread;
  ZYLCXUpwardLinksExitHook hook = &DefaultUpwardExitHook;
};

UpwardControl& TheUpwardControl() {
  // Built at the first call, so it is ready even for code that runs during static initialization.
  static UpwardControl control;
  return control;
}

// The report path, built and created empty at the first query while the
// switch is on; empty while it is off.
const std::filesystem::path& UpwardReport() {
  UpwardControl& control = TheUpwardControl();
  // A path once built is kept until ZYLCXResetUpwardLinkReport clears it, even if the switch goes
  // off meanwhile.
  if (control.report.empty() && ZYLKRNDebug::CheckUpwardLinksIsOn()) {
    const char* name = ZYLKRNDebug::IsUnderTestHarness() ? "CheckUpwardLinks" : "VELDT.CheckUpwardLinks";
    control.report = ZYLKRNDebugFilePath(name);
    // Empties any earlier file of that name; later writes only append.
    std::ofstream create(control.report, std::ios::trunc);
  }
  return control.report;
}

void AppendToUpwardReport(const std::string& text) {
  if (!ZYLKRNDebug::CheckUpwardLinksIsOn()) return;
  const std::filesystem::path& report = UpwardReport();
  if (report.empty()) return;
  // Opened and closed for each write, so lines already reported do not wait in a buffer if the
  // process ends.
  std::ofstream out(report, std::ios::app);
  out << text;
}

// Gives for example "Body_12" for a body with tag 12; other kinds carry their own class name.
std::string UpwardLabel(const ZYLCXTopology* object) {
  if (!object) return "NULL";
  const char* name = object->GetHighDimension() == ZYLCXTopology::KindBody ? "Body" : object->IsA();
  return std::string(name ? name : "") + "_" + std::to_string(object->GetPersistentTag());
}

std::string ActiveBodyPart(const ZYLCXBody* body) {
  return body ? "  active in Body_" + std::to_string(body->GetPersistentTag()) + " " : std::string("  inactive ");
}

// Where a link to target of type link is among the links of holder: 2
// found with that type, 1 only with other types, 0 not found.
int FindLinkBack(const ZYLCXTopology* holder, const ZYLCXTopology* target, const ZYLCXLinkType& link, bool downward) {
  int found = 0;
  const int32_t count = downward ? holder->GetNumberOfDownwardLinks() : holder->GetNumberOfUpwardLinks();
  for (int32_t i = 0; i < count; ++i) {
    ZYLCXLinkType type;
    const ZYLCXTopology* other = downward ? holder->GetDownwardLink(i, type) : holder->GetUpwardLink(i, type);
    if (other != target) continue;
    if (type == link) return 2;
    // The search goes on after a link of another type, because the same target may appear again
    // further on with the right one.
    found = 1;
  }
  return found;
}

void CheckDownwardLinks(const ZYLCXTopology* object, const ZYLCXBody* body) {
  const int32_t count = object->GetNumberOfDownwardLinks();
  for (int32_t i = 0; i < count; ++i) {
    ZYLCXLinkType type;
    const ZYLCXTopology* lower = object->GetDownwardLink(i, type);
    if (!lower) continue;
    const std::string head = UpwardLabel(object) + ActiveBodyPart(body);
    // Both ends must be active in the same body before the link back is looked for; otherwise the
    // activity itself is the anomaly.
    if (lower->GetActiveBody() == body) {
      const int back = FindLinkBack(lower, object, type, false);
      if (back == 1)
        ZYLCXReportUpwardAnomaly("DownwardLink With wrong Attribut on equivalent UpwardLink :" + head + " Gives back " +
                                 UpwardLabel(lower));
      else if (back == 0)
        ZYLCXReportUpwardAnomaly("DownwardLink Without equivalent UpwardLink :" + head + " Gives with no feed-back " +
                                 UpwardLabel(lower));
    } else {
      ZYLCXReportUpwardAnomaly("DownwardLink Give Inactive Object :" + head + " Gives " + UpwardLabel(lower) +
                               (lower->GetActiveBody() ? "  active in another Body" : "  inactive"));
    }
  }
}

int32_t CheckUpwardLinksOf(const ZYLCXTopology* object, const ZYLCXBody* body) {
  if (object->GetHighDimension() == ZYLCXTopology::KindBody) return 0;  // a body has no upward link
  // Null links are skipped in the loop but stay in this count, which the caller compares with the
  // stored one.
  const int32_t count = object->GetNumberOfUpwardLinks();
  for (int32_t i = 0; i < count; ++i) {
    ZYLCXLinkType type;
    const ZYLCXTopology* upper = object->GetUpwardLink(i, type);
    if (!upper) continue;
    const std::string head = UpwardLabel(object) + ActiveBodyPart(body);
    // For an inactive object body is null, so an inactive holder passes this test and must link
    // back, while an active holder is reported.
    if (upper->GetActiveBody() == body) {
      const int back = FindLinkBack(upper, object, type, true);
      if (back == 1)
        ZYLCXReportUpwardAnomaly("UpwardLink With wrong Attribut on equivalent DownwardLink :" + head +
                                 " Is wrongly given by " + UpwardLabel(upper));
      else if (back == 0)
        ZYLCXReportUpwardAnomaly("UpwardLink Without equivalent DownwardLink :" + head + " Is not given by " +
                                 UpwardLabel(upper));
    } else {
      ZYLCXReportUpwardAnomaly("UpwardLink Active Give Outside Object :" + head + " Gives Upward " +
                               UpwardLabel(upper) + "  in another Body");
    }
  }
  return count;
}

// The body's circle against its two stored counts, then, for an active
// body whose two counts agree, the objects a downward scan reaches.
void CheckBodyRedundancy(ZYLCXBody* body) {
  int32_t met = 0;
  int32_t withLinks = 0;
  const int32_t stored = body->GetCircleCount();
  // The members form a ring that starts and ends at the body, which is not counted itself.
  for (const ZYLCXTopology* member = body->GetNextInCircle(); member && member != body;
       member = member->GetNextInCircle()) {
    ++met;
    if (member->GetUpwardLinkCount() != 0) ++withLinks;
    // Stops two members past the stored count: with 3 stored, the walk ends at 5, so the computed
    // number is then only a lower bound.
    if (met > stored + 1) break;  // a circle that does not close
  }
  const std::string tag = std::to_string(body->GetPersistentTag());
  if (met != stored)
    ZYLCXReportUpwardAnomaly("Wrong number of active objects in  Body_" + tag + " stored=" + std::to_string(stored) +
                             " computed=" + std::to_string(met));
  if (withLinks != body->GetMembersWithUpwardLinks())
    ZYLCXReportUpwardAnomaly("Wrong number of active objects with upward links in  Body_" + tag +
                             " stored=" + std::to_string(body->GetMembersWithUpwardLinks()) +
                             " computed=" + std::to_string(withLinks));
  // The scan goes down through links, so it is compared only when the stored counts say that every
  // member has a link from above; a member without one could not be reached.
  if (!body->GetActiveBody() || stored != body->GetMembersWithUpwardLinks()) return;
  // The objects below the body (the body itself is not counted).
  const int32_t reached = body->Down(ZYLCXTopology::ScanAll, ZYLCXTopology::ActionPlain, nullptr, nullptr);
  if (reached != stored)
    ZYLCXReportUpwardAnomaly("Body With wrong number of active objects isolate : Body_" + tag +
                             " stored=" + std::to_string(stored) + " computed=" + std::to_string(reached));
}

// An active loop used by exactly one face of its body: that face is the
// class of the loop's subdivision face.
void CheckLoopRedundancy(ZYLCXLoop* loop) {
  const ZYLCXBody* body = loop->GetActiveBody();
  if (!body) return;
  const ZYLCXTopology* face = nullptr;
  int32_t faces = 0;
  const int32_t count = loop->GetNumberOfUpwardLinks();
  for (int32_t i = 0; i < count; ++i) {
    ZYLCXLinkType type;
    ZYLCXTopology* upper = loop->GetUpwardLink(i, type);
    // Faces that use the loop from another body, or that are inactive, do not count.
    if (upper && upper->CastToFace() && upper->GetActiveBody() == body) {
      face = upper;
      ++faces;
    }
  }
  // With no face or several, there is no single owner to compare with the subdivision face.
  if (faces != 1) return;
  ZYLSubdFace* subd = loop->GetFace();
  ZYLCXCell* classFace = subd ? subd->GetClass() : nullptr;
  if (classFace && classFace->CastToFace() == face) return;
  const std::string named = classFace && classFace->CastToFace()
                                ? "Wrong _Face with Tag=" + std::to_string(classFace->GetPersistentTag())
                                : std::string("NULL _Face ");
  ZYLCXReportUpwardAnomaly(named + " on Loop_" + std::to_string(loop->GetPersistentTag()) +
                           " belonging to active Face_" + std::to_string(face->GetPersistentTag()));
}

int ExitStatusFromEnvironment() {
  // Unset or non-numeric text gives 0, since atoi answers 0 when it finds no number.
  const char* value = ZYLGetEnv("CheckUpwardLinks");
  return value ? std::atoi(value) : 0;
}

}  // namespace

ZYLCXUpwardLinksExitHook ZYLCXSetUpwardLinksExitHook(ZYLCXUpwardLinksExitHook hook) {
  // Returns the hook that was in force, so that a caller can put it back; null selects the default
  // one.
  return std::exchange(TheUpwardControl().hook, hook ? hook : &DefaultUpwardExitHook);
}

const ZYLCXUpwardLinkState& ZYLCXGetUpwardLinkState() { return TheUpwardControl().state; }
const std::filesystem::path& ZYLCXGetUpwardLinkReport() { return TheUpwardControl().report; }

void ZYLCXResetUpwardLinkReport() {
  // The next query builds and empties the report file again, and the next control with anomalies
  // rereads the environment. The counters and the hook stay as they are.
  TheUpwardControl().report.clear();
  TheUpwardControl().exitStatus = kExitStatusUnread;
}

void ZYLCXReportUpwardAnomaly(const std::string& line) {
  AppendToUpwardReport(line + "\n");
  // Counted even when the switch is off and the line is not written.
  ++TheUpwardControl().state.anomalies;
}

void ZYLCXTopology::CheckUpwardLinks(ZYLCX_CHECKUP* reporter) {
  const ZYLCXBody* body = GetActiveBody();
  // An inactive object has only its upward links checked.
  if (body) CheckDownwardLinks(this, body);
  const int32_t found = CheckUpwardLinksOf(this, body);
  const bool counted = GetHighDimension() == KindCell || GetHighDimension() == KindBody;
  // Only cells have their number of links compared with the stored count.
  if (counted && GetHighDimension() != KindBody && static_cast<uint32_t>(found) != GetUpwardLinkCount())
    ZYLCXReportUpwardAnomaly("wrong number of UpwardLinks :" + UpwardLabel(this) + ActiveBodyPart(body) +
                             " Found(computed) = " + std::to_string(found) +
                             " Expected(realLinks) = " + std::to_string(GetUpwardLinkCount()));
  CheckMyRedondancy(reporter);
}

void ZYLCXBody::CheckMyRedondancy(ZYLCX_CHECKUP*) { CheckBodyRedundancy(this); }

void ZYLCXEdgeDomain::CheckMyRedondancy(ZYLCX_CHECKUP*) {
  if (ZYLCXLoop* loop = CastToLoop()) CheckLoopRedundancy(loop);
}

void ZYLCXTopology::CheckActivation() {
  // Without the debug implementation, the bodies' own circle check.
  if (!ZYLKRNDebug::GetInstalled()) {
    ZYLCXBody::CheckActivation();
    return;
  }
  if (!ZYLKRNDebug::CheckUpwardLinksIsOn()) return;
  UpwardControl& control = TheUpwardControl();
  ++control.state.controlNumber;
  control.state.anomalies = 0;
  UpwardReport();
  try {
    std::vector<ZYLCXBody*> bodies;
    ZYLCXBody::ListLiveBodies(bodies);
    std::vector<ZYLKRNContainer*> containers;
    for (ZYLCXBody* body : bodies) {
      ZYLKRNContainer* container = body->GetContainer();
      // Bodies can share a container; listing it twice would check its objects twice and double
      // their anomalies.
      if (container && std::find(containers.begin(), containers.end(), container) == containers.end())
        containers.push_back(container);
    }
    std::vector<ZYLKRNObject*> objects;
    for (ZYLKRNContainer* container : containers) {
      container->ListObjects(objects);
      for (ZYLKRNObject* object : objects)
        if (auto* topology = dynamic_cast<ZYLCXTopology*>(object)) topology->CheckUpwardLinks(nullptr);
    }
  } catch (ZYLErrorException&) {
    // A model too broken to scan ends the control; nothing is reported.
  }
  // Anomalies counted before a caught error still get their summary.
  if (control.state.anomalies == 0) return;
  std::ostringstream summary;
  summary << "-----------Control #" << std::setw(kUpwardSummaryWidth) << control.state.controlNumber << " detect *** "
          << std::setw(kUpwardSummaryWidth) << control.state.anomalies << " anomalies -----\n\n";
  AppendToUpwardReport(summary.str());
  // Read at the first control that finds anomalies, then kept, so later changes to the variable
  // have no effect until a reset.
  if (control.exitStatus == kExitStatusUnread) control.exitStatus = ExitStatusFromEnvironment();
  // The report is closed (every write closes it): the hook may end here.
  if (control.exitStatus == ZYLCXUpwardLinksExitStatus) control.hook(ZYLCXUpwardLinksExitStatus);
}
