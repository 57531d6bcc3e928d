// The part workbench's toolbars and menus, as tables: each container lists
// its members in their final order; the builder chains them in that order.
#include "PrtCfgPart.h"

#include "ZYLString.h"
#include "ZYLUnicodeString.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// The workbench, the toolbars, the menu bar and everything Make returns get this value, so the
// whole tree carries one persistence.
constexpr int kPersistence = 1;
constexpr int kPriority = 1;
// Second argument of SetCommand for the starters built in Make, beside the name of the command
// header.
constexpr int kStarterMode = 0;
constexpr const char* kTitle = "Solid Shaping";
constexpr const char* kMenuBar = "PartMenu";
// The views of the toolbars: (1, 3) and (-1, 3) docked, (0, 1) the tools'.
struct PrtView {
  // Initialised by position and passed on in the same order: kDocked{1, 3} ends as AddView(1, 3).
  // Swapping the two fields would swap the arguments for the three views above without a compile
  // error.
  int _style;
  int _position;
};
constexpr PrtView kDocked{1, 3};
constexpr PrtView kUndocked{-1, 3};
constexpr PrtView kTools{0, 1};

// One node of the tree as plain data, before any frame object exists. _kind decides which fields
// Make reads: _header for starters, _members for groups, _customer for both, _name and _anchor for
// all four kinds. The helpers below fill it by position, so a change in the order of the fields
// has to be followed in each of them.
struct PrtAccess {
  // A new kind needs its own case in Make: without one, the pointer there stays null and is
  // dereferenced right after the switch.
  enum Kind { kStarter, kSeparator, kGroup, kPlain };
  Kind _kind;
  std::string _name;
  std::string _customer;
  std::string _header;
  // Handed to SetAnchorName; an empty string means that the call is not made.
  std::string _anchor;
  // Nested nodes, in the order in which they will be chained. A vector may hold the type being
  // defined here, which lets a group contain groups.
  std::vector<PrtAccess> _members;
};
using PrtAccesses = std::vector<PrtAccess>;

// A starter with its customer name.
PrtAccess St(const char* iName, const char* iCustomer, const char* iHeader, const char* iAnchor = "") {
  return {PrtAccess::kStarter, iName, iCustomer, iHeader, iAnchor, {}};
}
// A starter whose customer name is "Prt" followed by its name.
PrtAccess Pr(const char* iName, const char* iHeader) {
  // The std::string on the left makes the + a concatenation, since two character pointers cannot
  // be added. "Pad" gives the customer name "PrtPad"; a starter that departs from this pattern has
  // to use St.
  return {PrtAccess::kStarter, iName, std::string("Prt") + iName, iHeader, "", {}};
}
// A starter without customer name.
PrtAccess Bare(const char* iName, const char* iHeader) { return {PrtAccess::kStarter, iName, "", iHeader, "", {}}; }
// A separator's name need not be unique: "SelectSeparator" stands twice in the same toolbar below,
// so a name does not identify one separator.
PrtAccess Sep(const char* iName, const char* iAnchor = "") {
  return {PrtAccess::kSeparator, iName, "", "", iAnchor, {}};
}
// Takes the members by value and moves them into the node, so a temporary list is not copied
// again. An empty customer name leaves the container without a SetCustomerName call, as for the
// menus of the menu bar.
PrtAccess Group(const char* iName, const char* iCustomer, PrtAccesses iMembers, const char* iAnchor = "") {
  return {PrtAccess::kGroup, iName, iCustomer, "", iAnchor, std::move(iMembers)};
}
// Yields a bare ZYLCmdAccess, neither starter, separator nor container; the "TOOLS" menu has the
// one use of it.
PrtAccess Plain(const char* iName, const char* iAnchor) { return {PrtAccess::kPlain, iName, "", "", iAnchor, {}}; }

// Declared ahead because Fill and Make call each other: Fill makes the members, and Make fills a
// group.
std::unique_ptr<ZYLCmdAccess> Make(const PrtAccess& iAccess);

// Hands each new access to the parent as soon as it is made, so list order becomes chain order and
// the parent takes over the ownership. An empty list adds nothing, which is how "VIEW" and
// "WINDOW" stay empty containers.
void Fill(ZYLCmdAccess& oParent, const PrtAccesses& iMembers) {
  for (const PrtAccess& member : iMembers) oParent.AddChainedChild(Make(member));
}

// Turns one node, with everything below it, into frame objects. Groups recurse through Fill: the
// "Pattern" group becomes a container with three starters, each made by a further call. The
// recursion ends because the nodes hold their members by value and so cannot form a loop.
std::unique_ptr<ZYLCmdAccess> Make(const PrtAccess& iAccess) {
  const ZYLString name(iAccess._name.c_str());
  std::unique_ptr<ZYLCmdAccess> made;
  switch (iAccess._kind) {
    case PrtAccess::kStarter: {
      // Held under its own type until the customer name and the command are set, then moved into
      // the base pointer that the common steps after the switch use.
      auto starter = std::make_unique<ZYLCmdStarter>(name);
      // An empty customer name means "none given", not "set it to empty": a starter from Bare
      // keeps whatever its constructor left.
      if (!iAccess._customer.empty()) starter->SetCustomerName(iAccess._customer.c_str());
      starter->SetCommand(ZYLString(iAccess._header.c_str()), kStarterMode);
      made = std::move(starter);
      break;
    }
    case PrtAccess::kSeparator:
      made = std::make_unique<ZYLCmdSeparator>(name);
      break;
    case PrtAccess::kGroup: {
      auto group = std::make_unique<ZYLCmdContainer>(name);
      if (!iAccess._customer.empty()) group->SetCustomerName(iAccess._customer.c_str());
      // The members go in before the move below, which leaves the local pointer null.
      Fill(*group, iAccess._members);
      made = std::move(group);
      break;
    }
    case PrtAccess::kPlain:
      made = std::make_unique<ZYLCmdAccess>(name);
      break;
  }
  // Common to the four kinds, and therefore placed after the switch; it relies on one of the cases
  // having made an object.
  made->SetAccessPersistence(kPersistence);
  if (!iAccess._anchor.empty()) made->SetAnchorName(iAccess._anchor.c_str());
  return made;
}

// A toolbar is described apart from PrtAccess because it carries a view and takes neither customer
// name nor anchor.
struct PrtToolbar {
  const char* _name;
  PrtView _view;
  PrtAccesses _members;
};

// Chains one toolbar at the end of the workbench, so the order of the calls is the order of the
// toolbars. Name, persistence, members and view are all set first, since the last step gives the
// container away.
void AddToolbar(ZYLCmdWorkbench& oWorkbench, const PrtToolbar& iToolbar) {
  auto toolbar = std::make_unique<ZYLCmdContainer>(ZYLString(iToolbar._name));
  toolbar->SetAccessPersistence(kPersistence);
  Fill(*toolbar, iToolbar._members);
  toolbar->AddView(iToolbar._view._style, iToolbar._view._position);
  oWorkbench.AddChainedChild(std::move(toolbar));
}

// The starters both layouts' lists share.
PrtAccess Update() { return St("Update", "PrtUpdate", "UpdateHeader"); }
PrtAccess Constraint() { return St("Constraint", "PrtConstraint", "CreateConstraint"); }
PrtAccess ConstraintWithPanel() { return St("ConstraintWithPanel", "PrtConstraintWithPanel", "ConstraintWithPanel"); }
PrtAccess Split() { return St("Split", "PrtSplit", "SplitHeader"); }
// The customer name, "PrtOffset", does not follow from the starter's name, so Pr would give the
// wrong one; the same holds for SewSurface with "PrtSewing".
PrtAccess ThickSurface() { return St("ThickSurface", "PrtOffset", "ThickSurfaceHeader"); }
PrtAccess Close() { return St("Close", "PrtClose", "CloseSurfaceHeader"); }
PrtAccess SewSurface() { return St("SewSurface", "PrtSewing", "SewSurfaceHeader"); }
PrtAccess Mirror() { return St("Mirror", "PrtMirror", "MirrorHeader"); }
PrtAccess Scaling() { return St("Scaling", "PrtScaling", "ScalingHeader"); }
PrtAccess Translation() { return St("Translation", "PrtTranslation", "TranslationHeader"); }
PrtAccess Rotation() { return St("Rotation", "PrtRotation", "RotationHeader"); }
PrtAccess Symmetry() { return St("Symmetry", "PrtSymmetry", "SymmetryHeader"); }
// The customer name has no "Prt" in front, unlike the starters made with Pr.
PrtAccess OpenFeature() { return St("OpenFeature", "OpenFeature", "ZYLCreateOpenFeature"); }
PrtAccesses Fillets(const char* iFirstName) {
  // With "FilletEdge" the customer name becomes "PrtFilletEdge". The temporary string lives until
  // the return is complete, and St has copied its text by then.
  return {St(iFirstName, (std::string("Prt") + iFirstName).c_str(), "FilletHeader"),
          Pr("FilletVariable", "FilletVariable"), Pr("FilletFace", "FilletFace"),
          Pr("FilletTritangent", "FilletTritangent")};
}
PrtAccesses Patterns() {
  // The starter is "RectanglePattern" while its customer name says "PrtRectangularPattern", so it
  // is spelled out. The menus use "RectangularPattern" for the same header.
  return {St("RectanglePattern", "PrtRectangularPattern", "RectangularPatternHeader"),
          St("CircularPattern", "PrtCircularPattern", "CircularPatternHeader"),
          St("UserPattern", "PrtUserPattern", "UserPatternHeader")};
}
// Used twice by the previous layout, in its wireframe toolbar and in its "INSERT" menu; a change
// here alters both.
PrtAccesses Planes() {
  return {St("PrtRectangles", "PrtRectangles", "WF3DPlaneHeader"),
          St("PrtPlaneOffset", "PrtPlaneOffset", "WF3DPlaneOffsetHeader"),
          St("PrtPlaneAngle", "PrtPlaneAngle", "PlaneAngleHeader")};
}
// The point, line and plane commands of the wireframe toolbars.
PrtAccesses Wireframe() {
  // Both wireframe toolbars of the current layout take this list: "PrtWireframe1" holds the three
  // starters directly, "PrtWireframe2" holds them inside one group.
  return {Bare("WirePoint", "WF3DPointHeader"), Bare("WireLine", "WF3DLineHeader"),
          Bare("WirePlane", "WF3DPlaneHeader")};
}
PrtAccess Body() { return St("Body", "PrtBody", "DefineFeature"); }
// Shared by the "INSERT" menus of both layouts. The plain constraint comes first here, whereas the
// toolbars put the one with the panel first.
PrtAccess InsertConstraints() {
  return Group("PrtConstraints", "PrtConstraints", {Constraint(), ConstraintWithPanel()});
}
// The menus list the fillets flat, with no container around them. Two names differ from the
// toolbars' though the headers agree: "Fillet" stands for "FilletEdge" (FilletHeader) and
// "DraftAngle" for "DraftStandard" (DraftHeader).
PrtAccess InsertDressUps() {
  return Group("DressupFeature", "PrtDressupFeature",
               {Pr("Fillet", "FilletHeader"), Pr("FilletVariable", "FilletVariable"), Pr("FilletFace", "FilletFace"),
                Pr("FilletTritangent", "FilletTritangent"), Pr("Chamfer", "ChamferHeader"),
                Pr("DraftAngle", "DraftHeader"), Pr("Shell", "ShellHeader"), Pr("Thickness", "ThicknessHeader")});
}
// Follows the fillet container in the dress-up toolbar of both layouts.
PrtAccesses DressUpStarters() {
  return {Pr("Chamfer", "ChamferHeader"), Pr("DraftStandard", "DraftHeader"), Pr("Shell", "ShellHeader"),
          Pr("Thickness", "ThicknessHeader")};
}
// Joins two lists, keeping the order within each. The first is the function's own copy, so the
// caller's list is untouched unless moved in, and the insertion cannot read from the vector it is
// growing. One fillet group and four dress-up starters give five members.
PrtAccesses Appended(PrtAccesses iFirst, const PrtAccesses& iThen) {
  iFirst.insert(iFirst.end(), iThen.begin(), iThen.end());
  return iFirst;
}

// Chains the fourteen toolbars of the current layout. The flag touches "PrtSketch" alone; the
// other toolbars are fixed.
void CurrentToolbars(ZYLCmdWorkbench& oWorkbench, bool iOpenFeature) {
  // Prepared outside the table because a braced list cannot leave out a member on a condition.
  PrtAccesses sketch{Bare("Sketch", "SketchHeader")};
  if (iOpenFeature) sketch.push_back(OpenFeature());
  // Group names repeat across toolbars: "Container3" holds the fillets, the three moves or three
  // booleans depending on where it stands. The toolbars ending in "2" offer commands of their
  // docked namesakes in another grouping: "PrtSketchBasedFeature2" puts eight of the ten
  // sketch-based starters into four pairs and leaves Hole and Stiffener single.
  const PrtToolbar toolbars[] = {
      {"PrtSelect", kDocked, {Bare("Select", "SelectHeader")}},
      {"PrtTools", kTools, {Update()}},
      {"PrtSketch", kDocked, sketch},
      {"PrtSketchBasedFeature",
       kDocked,
       {Pr("Pad", "PadHeader"), Pr("Pocket", "PocketHeader"), Pr("Shaft", "ShaftHeader"),
        Pr("Groove", "GrooveHeader"), Pr("Hole", "HoleHeader"), Pr("Rib", "CreateRib"), Pr("Slot", "SlotHeader"),
        Pr("Stiffener", "CreateStiffener"), Pr("PositiveLoft", "PositiveLoftHeader"),
        Pr("NegativeLoft", "NegativeLoftHeader")}},
      {"PrtDressupFeature", kDocked,
       Appended({Group("Container3", "PrtContainer3", Fillets("FilletEdge"))}, DressUpStarters())},
      {"PrtSurfaceBasedFeature",
       kDocked,
       {Group("Container4", "PrtContainer4", {Split(), ThickSurface(), Close(), SewSurface()})}},
      {"PrtTransformationFeature",
       kDocked,
       {Group("Container3", "PrtContainer3", {Translation(), Rotation(), Symmetry()}), Sep("SelectSeparator"),
        Mirror(), Group("Pattern", "PrtPattern", Patterns()), Sep("SelectSeparator"), Scaling()}},
      {"PrtConstraints", kDocked, {ConstraintWithPanel(), Constraint()}},
      {"PrtBooleanOperation",
       kUndocked,
       {Pr("BoolAssemble", "BoolAssemble"), Sep("SelectSeparator"),
        Group("Container3", "PrtContainer3",
              {Pr("BoolAdd", "BoolAdd"), Pr("BoolRemove", "BoolRemove"), Pr("BoolIntersect", "BoolIntersect")}),
        Pr("BoolTrim", "BoolTrim"), Sep("SelectSeparator"), Pr("BoolRemoveLump", "BoolRemoveLump")}},
      {"PrtSketchBasedFeature2",
       kUndocked,
       {Group("ContainerPrism", "PrtContainerPrism", {Pr("Pad", "PadHeader"), Pr("Pocket", "PocketHeader")}),
        Group("ContainerRevol", "PrtContainerRevol", {Pr("Shaft", "ShaftHeader"), Pr("Groove", "GrooveHeader")}),
        Pr("Hole", "HoleHeader"),
        Group("ContainerSweep", "PrtContainerSweep", {Pr("Rib", "CreateRib"), Pr("Slot", "SlotHeader")}),
        Pr("Stiffener", "CreateStiffener"),
        Group("ContainerLoft", "PrtContainerLoft",
              {Pr("PositiveLoft", "PositiveLoftHeader"), Pr("NegativeLoft", "NegativeLoftHeader")})}},
      {"PrtSurfaceBasedFeature2", kUndocked, {Split(), ThickSurface(), Close(), SewSurface()}},
      {"PrtWireframe1", kUndocked, Wireframe()},
      {"PrtWireframe2", kUndocked, {Group("ContainerWire", "PrtContainerWire", Wireframe())}},
      {"PrtAnalysis",
       kTools,
       {Bare("DraftCurvature", "DraftAnalysisHeader"), Bare("GaussCurvature", "GaussCurvatureHeader")}},
  };
  for (const PrtToolbar& toolbar : toolbars) AddToolbar(oWorkbench, toolbar);
}

// Chains the five toolbars of the previous layout. It takes no flags, so the optional starters
// cannot appear, and it lists no loft or boolean starters.
void PreviousToolbars(ZYLCmdWorkbench& oWorkbench) {
  // The dress-up row nests two joins: one fillet group and four starters make five members, and
  // the eight listed after them bring the toolbar to thirteen.
  const PrtToolbar toolbars[] = {
      {"PrtSketchBasedFeature",
       kDocked,
       {Bare("Select", "SelectHeader"), Sep("SelectSeparator"), St("Copied002", "PrtSketch", "SketchHeader"),
        Sep("SketchSeparator"), Pr("Pad", "PadHeader"), Pr("Pocket", "PocketHeader"), Pr("Hole", "HoleHeader"),
        Pr("Shaft", "ShaftHeader"), Pr("Groove", "GrooveHeader"), Pr("Stiffener", "CreateStiffener"),
        Pr("Rib", "CreateRib"), Pr("Slot", "SlotHeader")}},
      {"PrtDressupFeature", kDocked,
       Appended(Appended({Group("Container3", "PrtContainer3", Fillets("FilletEdge"))}, DressUpStarters()),
                {Sep("NewSeparator001"), Group("Pattern", "PrtPattern", Patterns()), Mirror(),
                 Sep("NewSeparator002"), Group("Container20", "PrtContainer20", {Close(), ThickSurface()}),
                 Group("Container10", "PrtContainer10", {Split(), SewSurface()}), Sep("NewSeparator010"),
                 Scaling()})},
      {"PrtWireframe",
       kDocked,
       {ConstraintWithPanel(), Constraint(), Sep("WireframeSeparator"),
        Group("PrtPlaneContainer", "PrtPlaneContainer", Planes()), St("Line", "PrtLine", "WF3DLineHeader"),
        St("Point", "PrtPoint", "WF3DPointHeader"), Sep("SpaceAnalysisSeparator"),
        Group("PrtSpaceAnalysisContainer", "PrtSpaceAnalysisContainer",
              {St("PrtMeasureBetween", "PrtMeasureBetween", "MeasureBetweenHeader"),
               St("PrtMeasureItem", "PrtMeasureItem", "MeasureItemHeader")})}},
      {"PrtTools", kTools, {Update()}},
      {"TransformationFeature",
       kDocked,
       {Group("PrtTransfoContainer", "PrtTransfoContainer",
              {Translation(), Rotation(), Symmetry(), St("Affinity", "PrtAffinity", "AffinityHeader")})}},
  };
  for (const PrtToolbar& toolbar : toolbars) AddToolbar(oWorkbench, toolbar);
}

// Builds the "INSERT" list in three stretches: four fixed entries ending with the sketch, the
// optional starters, then six fixed entries. It holds ten entries with no flag, eleven with one
// and twelve with both.
PrtAccesses CurrentInsert(bool iOpenFeature, bool iAxisSystem) {
  PrtAccesses insert{Body(), Sep("Separator14", "Copied003"), InsertConstraints(),
                     St("Sketch", "PrtSketch", "SketchHeader")};
  // The order of these two steps shows in the menu: with both flags, "OpenFeature" stands directly
  // after the sketch and "AxisSystem" after that.
  if (iOpenFeature) insert.push_back(OpenFeature());
  if (iAxisSystem) insert.push_back(St("AxisSystem", "AxisSystem", "Create3DAxisSystem"));
  const PrtAccesses rest{
      Sep("NewSeparator001"),
      Group("SketchBasedFeature", "PrtSketchBasedFeature",
            {Pr("Pad", "PadHeader"), Pr("Pocket", "PocketHeader"), Pr("Shaft", "ShaftHeader"),
             Pr("Groove", "GrooveHeader"), Pr("Hole", "HoleHeader"), Pr("Rib", "CreateRib"), Pr("Slot", "SlotHeader"),
             Pr("Stiffener", "CreateStiffener"), Pr("PositiveLoft", "PositiveLoftHeader"),
             Pr("NegativeLoft", "NegativeLoftHeader")}),
      InsertDressUps(),
      Group("SurfaceBasedFeature", "PrtSurfaceBasedFeature", {Split(), ThickSurface(), Close(), SewSurface()}),
      Group("TransformationFeature", "PrtTransformationFeature",
            {Translation(), Rotation(), Symmetry(), Sep("NewSeparator001"), Mirror(),
             Pr("RectangularPattern", "RectangularPatternHeader"), Pr("CircularPattern", "CircularPatternHeader"),
             Pr("UserPattern", "UserPatternHeader"), Sep("NewSeparator001"), Scaling()}),
      Group("BooleanOperation", "PrtBooleanOperation",
            {Pr("BoolAssemble", "BoolAssemble"), Sep("NewSeparator001"), Pr("BoolAdd", "BoolAdd"),
             Pr("BoolRemove", "BoolRemove"), Pr("BoolIntersect", "BoolIntersect"), Pr("BoolTrim", "BoolTrim"),
             Sep("NewSeparator001"), St("BoolRemoveLump", "BoolRemoveLump", "BoolRemoveLump")}),
  };
  // The first list is not used again and is moved; the second is const, so its entries are copied.
  return Appended(std::move(insert), rest);
}

// The previous "INSERT" list has eleven entries and takes no flags. Against the current one it
// adds the reference elements and the affinity, leaves out lofts and booleans, and places the
// transformations before the surface-based group, whose own order also differs.
PrtAccesses PreviousInsert() {
  return {Body(),
          Sep("Separator14", "Copied003"),
          InsertConstraints(),
          Group("PrtReferenceElements", "PrtReferenceElements",
                {Group("PrtPlane", "PrtPlane", Planes(), "PrtPlane"), St("Line", "PrtLine", "WF3DLineHeader"),
                 St("Point", "PrtPoint", "WF3DPointHeader")}),
          Sep("Separator31"),
          St("Sketch", "PrtSketch", "SketchHeader"),
          Sep("NewSeparator001"),
          Group("SketchBasedFeature", "PrtSketchBasedFeature",
                {Pr("Pad", "PadHeader"), Pr("Pocket", "PocketHeader"), Pr("Hole", "HoleHeader"),
                 Pr("Shaft", "ShaftHeader"), Pr("Groove", "GrooveHeader"), Pr("Stiffener", "CreateStiffener"),
                 Pr("Rib", "CreateRib"), Pr("Slot", "SlotHeader")}),
          InsertDressUps(),
          Group("TransformationFeature", "PrtTransformationFeature",
                {Pr("RectangularPattern", "RectangularPatternHeader"), Pr("CircularPattern", "CircularPatternHeader"),
                 Pr("UserPattern", "UserPatternHeader"), Pr("Mirror", "MirrorHeader"), Pr("Scaling", "ScalingHeader"),
                 Pr("Translation", "TranslationHeader"), Pr("Rotation", "RotationHeader"),
                 Pr("Symmetry", "SymmetryHeader"), Pr("Affinity", "AffinityHeader")}),
          Group("SurfaceBasedFeature", "PrtSurfaceBasedFeature", {Close(), ThickSurface(), Split(), SewSurface()})};
}

// Makes the same five menus for both layouts; the caller's list decides the content of "INSERT"
// alone. The bar goes back unattached, and its owner is whoever takes the pointer.
std::unique_ptr<ZYLCmdContainer> MenuBar(PrtAccesses iInsert) {
  const PrtAccesses menus{
      Group("EDIT", "",
            {Sep("NewSeparator003", "NewSeparator001"),
             St("Update", "PrtUpdate", "UpdateHeader", "NewSeparator001"), Sep("NewSeparator005", "Property"),
             St("ActiveObject", "PrtActiveObject", "SetCurrentFeature")},
            "TOOLS"),
      Group("VIEW", "", {}, "TOOLS"),
      Group("INSERT", "", std::move(iInsert), "TOOLS"),
      Group("TOOLS", "",
            {St("ParentChildren", "PrtParentChildren", "ParentChildren", "CUSTOMIZE"),
             Plain("NewSeparator001", "CUSTOMIZE")},
            "TOOLS"),
      Group("WINDOW", "", {}, "HELP"),
  };
  auto menuBar = std::make_unique<ZYLCmdContainer>(ZYLString(kMenuBar));
  menuBar->SetAccessPersistence(kPersistence);
  Fill(*menuBar, menus);
  return menuBar;
}

}  // namespace

// Each call makes a new, independent tree owned by the caller. With iOldLayout the other two flags
// have no effect. In the current layout iOpenFeature changes both the sketch toolbar and "INSERT",
// while iAxisSystem changes "INSERT" only.
std::unique_ptr<ZYLCmdWorkbench> PrtCfgBuildAccessTree(bool iOldLayout, bool iOpenFeature, bool iAxisSystem) {
  auto workbench = std::make_unique<ZYLCmdWorkbench>(ZYLString("PrtCfg"));
  workbench->SetAccessPersistence(kPersistence);
  workbench->SetPriority(kPriority);
  workbench->SetTitle(ZYLUnicodeString(kTitle));
  if (iOldLayout)
    PreviousToolbars(*workbench);
  else
    CurrentToolbars(*workbench, iOpenFeature);
  // The same flag as above picks the list, so toolbars and menu come from one layout; only the
  // chosen list is built.
  workbench->SetMenu(MenuBar(iOldLayout ? PreviousInsert() : CurrentInsert(iOpenFeature, iAxisSystem)));
  return workbench;
}
