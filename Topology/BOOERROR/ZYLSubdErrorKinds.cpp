// Error tables of the kinds of subdivision internal errors, one block per
// kind; the classes themselves come from the list of kinds in the header.
#include "ZYLTopologyErrors.h"
#include "ZYLMetaClass.h"

// Ids start again at 0x20001 in each table of this file, so an id means nothing without its class:
// 0x20002 is RelimitError here and DisconnectError in the table below. Code that tests or logs an
// error must keep the class together with the id.
ZYLDefineErrorTable(ZYLSubdIntersectTopologyIntError, {
  {0x20001, "InterGeomError", "Error in IntersectTopology/IntersectGeometry", "Error in IntersectGeometry method called by IntersectTopology method."},
  {0x20002, "RelimitError", "Error in IntersectTopology/Relimit", "Error in Relimit method called by IntersectTopology method."},
  {0x20003, "Unknown", "Unknown error in IntersectTopology", "Unexpected error occurs in IntersectTopology method."}
});

// The first three rows name the step of Compatible that failed, and Subdivide, Disconnect and
// IntersectTopology have tables of their own for the cause. Unknown is 0x20004 here but 0x20003
// for IntersectTopology, so the catch-all cannot be tested with one fixed id across classes.
ZYLDefineErrorTable(ZYLSubdCompatibleIntError, {
  {0x20001, "SubdivideError", "Error in Compatible/Subdivide", "Error in Subdivide method called by Compatible method."},
  {0x20002, "DisconnectError", "Error in Compatible/Disconnect", "Error in Disconnect method called by Compatible method."},
  {0x20003, "InterTopoError", "Error in Compatible/IntersectTopology", "Error in IntersectTopology methodcalled by Compatible method."},
  {0x20004, "Unknown", "Unknown error in Compatible", "Unexpected error occurs in Compatible method."}
});

// In the titles the part before the slash is the caller and the part after it the callee:
// Subdivide/Separate is Separate failing under Subdivide. The details of the two callees are in
// ZYLSubdSeparateIntError and ZYLSubdPositionIntError.
ZYLDefineErrorTable(ZYLSubdSubdivideIntError, {
  {0x20001, "SeparateError", "Error in Subdivide/Separate", "Error in Separate method called by Subdivide method."},
  {0x20002, "PositionError", "Error in Subdivide/Position", "Error in Position method called by Subdivide method."},
  {0x20003, "Unknown", "Unknown error in Subdivide", "Unexpected error occurs in Subdivide method."}
});

// PositionError has id 0x20001 here and 0x20002 in the Subdivide table, although both report the
// same callee. A key shared by two tables does not imply a shared id.
ZYLDefineErrorTable(ZYLSubdSelectIntError, {
  {0x20001, "PositionError", "Error in Select/Position", "Error in Position method called by Select method."},
  {0x20002, "Unknown", "Unknown error in Select", "Unexpected error occurs in Select method."}
});

// Unknown sits in the middle, at 0x20003, with LoopError and ShellError after it, so the last row
// of a table must not be taken for the catch-all. A further row takes the next free id, 0x20006;
// inserting it higher up would change the meaning of ids already in use.
ZYLDefineErrorTable(ZYLSubdRelimitIntError, {
  {0x20001, "SeparateError", "Error in Relimit/Separate", "Error in Separate method called by Relimit method."},
  {0x20002, "SelectError", "Error in Relimit/Select", "Error in Select method called by Relimit method."},
  {0x20003, "Unknown", "Unknown error in Relimit", "Unexpected error occurs in Relimit method."},
  {0x20004, "LoopError", "Error in RelimitConfusedLoop", "Error occurs during RelimitConfusedLoop on ConfusedFace."},
  {0x20005, "ShellError", "Error in RelimitShell", "Error occurs during RelimitShell on MultiVolume."}
});

// The first two rows tell apart the object being worked on: CreateComposite fails on a ZYLCXShell,
// Duplicate on a Loop. The texts in this file hold no /p1 markers, so these errors read completely
// without parameters.
ZYLDefineErrorTable(ZYLSubdSeparateIntError, {
  {0x20001, "CreateCompositeError", "ZYLCXShell::CreateComposite Error", "Error occurs during CreateComposite on ZYLCXShell."},
  {0x20002, "DuplicateError", "Error in Separate/Duplicate", "Error occurs during Duplicate on Loop."},
  {0x20003, "Unknown", "Unknown error in Separate", "Unexpected error occurs in Separate method."}
});

// With a single catch-all row the id adds nothing to the class. The calling step is seen from the
// other side, as PositionError in the Subdivide and Select tables.
ZYLDefineErrorTable(ZYLSubdPositionIntError, {
  {0x20001, "Unknown", "Unknown error in Position", "Unexpected error occurs in Position method."}
});

// The caller's view of this failure is InterGeomError, 0x20001 of
// ZYLSubdIntersectTopologyIntError; this table gives no finer cause than the class itself.
ZYLDefineErrorTable(ZYLSubdIntersectGeometryIntError, {
  {0x20001, "Unknown", "Unknown error in IntersectGeometry", "Unexpected error occurs in IntersectGeometry method."}
});

// Rows 0x20001 to 0x20003 report failed steps, the first being a nested Disconnect under
// Disconnect. ClassIncoherence and NbDisconnectors are different in nature: they report a state of
// the occurences that the method cannot accept, namely two of one Class behaving differently, or
// too many that disconnect.
ZYLDefineErrorTable(ZYLSubdDisconnectIntError, {
  {0x20001, "DisconnectError", "Error in Disconnect/Disconnect", "Error in Disconnect method called by Disconnect method."},
  {0x20002, "CuttingError", "Error in Disconnect/Cut", "Error in Cutting method called by Disconnect method."},
  {0x20003, "ReportError", "Error in Disconnect/Report", "Error in Report method called by Disconnect method."},
  {0x20004, "ClassIncoherence", "Incoherent Disconnect of Class", "Two occurences of Class behave differently at Disconnect."},
  {0x20005, "NbDisconnectors", "Invalid Number of Disconnectors", "The disconnecting occurences are too numerous."},
  {0x20006, "Unknown", "Unknown error in Disconnect", "Unexpected error occurs in Disconnect method."}
});

// DisconnectError here and CuttingError in the Disconnect table point at each other, so by their
// texts the two methods call one another and one failure may show up at several depths.
// SpacesIncoherence is a consistency rule on counts: the Confused Edges must agree with the
// Cutting Vertices.
ZYLDefineErrorTable(ZYLSubdCuttingIntError, {
  {0x20001, "SpacesIncoherence", "Incoherent Spaces in Cutting method", "Number of Confused Edges is incoherent with number of Cutting Vertices."},
  {0x20002, "FutureConfError", "ZYLSubdFace::FindFutureConfusedFace Error", "Error occurs during FindFutureConfusedFace on ZYLSubdFace."},
  {0x20003, "DisconnectError", "Error in Cutting/Disconnect", "Error in Disconnect method called by Cutting method."},
  {0x20004, "ImportGraphError", "Error in Cutting/ImportGraph", "Error in ImportGraph method called by Cutting method."},
  {0x20005, "Import3DGraphError", "Error in Cutting/Import3DGraph", "Error in Import3DGraph method called by Cutting method."},
  {0x20006, "FlattenError", "ZYLCXLoop::Flatten Error", "Error occurs during Flatten on ZYLCXLoop."},
  {0x20007, "Unknown", "Unknown error in Cutting", "Unexpected error occurs in Cutting method."}
});

// ConfusedFaceError and ConfusedLoopError cover the same kind of report on two objects, so the id
// is what tells whether the face (0x20002) or the loop (0x20003) failed.
ZYLDefineErrorTable(ZYLSubdReportIntError, {
  {0x20001, "ProjectionError", "Error in Report/Projection", "Error in Projection method called by Report method."},
  {0x20002, "ConfusedFaceError", "ConfusedFace::ReportConfusedFace Error", "Error occurs during ReportConfusedFace on ConfusedFace."},
  {0x20003, "ConfusedLoopError", "Loop::ReportConfusedLoop Error", "Error occurs during ReportConfusedLoop on Loop."},
  {0x20004, "Unknown", "Unknown error in Report", "Unexpected error occurs in Report method."}
});

ZYLDefineErrorTable(ZYLSubdProjectXYZIntError, {
  {0x20001, "Unknown", "Unknown error in ProjectXYZ", "Unexpected error occurs in Cutting method."}
});

// The 2x1 elimination is split in two passes, and each has its own table below: InterError leads
// to ZYLSubdIntersectionRed2x1IntError, ConfError to ZYLSubdConfusionRed2x1IntError. The class
// names are shorter than the method names in the texts, so a search by method name finds the rows,
// not the classes.
ZYLDefineErrorTable(ZYLSubdRedondancy2x1IntError, {
  {0x20001, "InterError", "Error in EliminateRedondancy2x1/EliminateIntersectionRedondancy2x1", "Error in EliminateIntersectionRedondancy2x1 method called by EliminateRedondancy2x1 method."},
  {0x20002, "ConfError", "Error in EliminateRedondancy2x1/EliminateConfusionZoneRedondancy2x1", "Error in EliminateConfusionZoneRedondancy2x1 method called by EliminateRedondancy2x1 method."},
  {0x20003, "Unknown", "Unknown error in EliminateRedondancy2x1", "Unexpected error occurs in EliminateRedondancy2x1 method."}
});

// This is the innermost level of the 2x1 elimination on intersections; the level above reports it
// as InterError, id 0x20001.
ZYLDefineErrorTable(ZYLSubdIntersectionRed2x1IntError, {
  {0x20001, "Unknown", "Unknown error in EliminateIntersectionRedondancy2x1", "Unexpected error occurs in EliminateIntersectionRedondancy2x1 method."}
});

// This is the counterpart for confusion zones, which the level above reports as ConfError, id
// 0x20002. Both inner tables use 0x20001 for Unknown, so the class alone separates the two passes.
ZYLDefineErrorTable(ZYLSubdConfusionRed2x1IntError, {
  {0x20001, "Unknown", "Unknown error in EliminateConfusionZoneRedondancy2x1", "Unexpected error occurs in EliminateConfusionZoneRedondancy2x1 method."}
});

// Unlike the 2x1 case there are no rows for inner passes. Callers report it as R2x2Error, which is
// 0x20003 for the loop's IntersectTopology and 0x20002 for EliminateRedondancy.
ZYLDefineErrorTable(ZYLSubdRedondancy2x2IntError, {
  {0x20001, "Unknown", "Unknown error in EliminateRedondancy2x2", "Unexpected error occurs in EliminateRedondancy2x2 method."}
});

// This concerns confusion propagated from an IntersectionVertex. Failures in propagating positions
// belong to ZYLSubdPropagatePositionIntError, a separate class with its own ids.
ZYLDefineErrorTable(ZYLSubdPropagateIntError, {
  {0x20001, "Unknown", "Unknown error in PropagateConfusion", "Unexpected error occurs in IntersectionVertex::PropagateConfusion method."}
});

// This table is for IntersectTopology on a ZYLCXLoop, one level above
// ZYLSubdIntersectTopologyIntError. A failure deep in the 2x1 elimination can be followed upward
// through the tables: Unknown in ZYLSubdIntersectionRed2x1IntError, then InterError in
// ZYLSubdRedondancy2x1IntError, then R2x1Error, 0x20002, here.
ZYLDefineErrorTable(ZYLCXLoopInterTopoIntError, {
  {0x20001, "InterTopoError", "Error in Loop::IntersectTopology/IntersectTopology", "Error in IntersectTopology method called by ZYLCXLoop::IntersectTopology method."},
  {0x20002, "R2x1Error", "Error in Loop::IntersectTopology/EliminateRedondancy2x1", "Error in EliminateRedondancy2x1 method called by ZYLCXLoop::IntersectTopology method."},
  {0x20003, "R2x2Error", "Error in Loop::IntersectTopology/EliminateRedondancy2x2", "Error in EliminateRedondancy2x2 method called by ZYLCXLoop::IntersectTopology method."},
  {0x20004, "RedondancyError", "Error in Loop::IntersectTopology/EliminateRedondancy", "Error in EliminateRedondancy method called by ZYLCXLoop::IntersectTopology method."},
  {0x20005, "Unknown", "Unknown error in Loop::IntersectTopology", "Unexpected error occurs in ZYLCXLoop::IntersectTopology method."}
});

// R2x1Error and R2x2Error are 0x20001 and 0x20002 here, but 0x20002 and 0x20003 in the loop table
// above, where InterTopoError comes first. Ids cannot be copied from one of these classes to the
// other.
ZYLDefineErrorTable(ZYLSubdRedondancyIntError, {
  {0x20001, "R2x1Error", "Error in EliminateRedondancy/EliminateRedondancy2x1", "Error in EliminateRedondancy2x1 method called by EliminateRedondancy method."},
  {0x20002, "R2x2Error", "Error in EliminateRedondancy/EliminateRedondancy2x2", "Error in EliminateRedondancy2x2 method called by EliminateRedondancy method."},
  {0x20003, "Unknown", "Unknown error in EliminateRedondancy", "Unexpected error occurs in EliminateRedondancy method."}
});

// NotClosed states a precondition, not a failed step: inside and outside have no meaning for an
// open loop, so the loop must be closed before a point is positioned against it.
ZYLDefineErrorTable(ZYLSubdCalculatePositionIntError, {
  {0x20001, "InterTopoError", "Error in Loop::CalculatePosition/IntersectTopology", "Error in IntersectTopology method called by ZYLCXLoop::CalculatePosition method."},
  {0x20002, "NotClosed", "Unclosed Loop", "Loop shall be closed before calculating the position of a point inside/outside of it."},
  {0x20003, "Unknown", "Unknown error in CalculatePosition", "Unexpected error occurs in CalculatePosition method."}
});

// PointChoiceError and SegmentChoiceError guard the method's own picks: the chosen point must lie
// outside the loop and off its boundary, and the chosen segment must meet the loop. As with
// CalculatePosition, the loop must be closed first.
ZYLDefineErrorTable(ZYLSubdCalculateOrientationIntError, {
  {0x20001, "InterTopoError", "Error in Loop::CalculateOrientation/IntersectTopology", "Error in IntersectTopology method called by ZYLCXLoop::CalculateOrientation method."},
  {0x20002, "NotClosed", "Unclosed Loop", "Loop shall be closed before calculating its orientation."},
  {0x20003, "PointChoiceError", "Invalid External Point", "A point supposed external to the loop is found on the boundary."},
  {0x20004, "SegmentChoiceError", "Invalid Crossing Segment", "A segment supposed to cross the loop has no intersection with it."},
  {0x20005, "Unknown", "Unknown error in CalculateOrientation", "Unexpected error occurs in CalculateOrientation method."}
});

// UntreatedEdge and Impasse describe a graph that came out inconsistent after or during import: an
// edge left alone, or a Connector that leads nowhere. ImportGraphError covers a nested ImportGraph
// call, so it can stand above another error of this same class.
ZYLDefineErrorTable(ZYLSubdImportGraphIntError, {
  {0x20001, "LoopError", "Loop Import Error", "Error while importing face boundary into 2D Disconnection Graph."},
  {0x20002, "ImportGraphError", "Error in ImportGraph/ImportGraph", "Error in ImportGraph method called by ImportGraph method."},
  {0x20003, "UntreatedEdge", "Edge not imported", "One edge remains alone after Graph Import."},
  {0x20004, "Impasse", "Impasse Encountered", "One Connector of the Graph is a dead end."},
  {0x20005, "Unknown", "Unknown error in Graph Import", "Unexpected error occurs during Graph Import process."}
});

// Ids 0x20001 to 0x20006 run parallel to those of ZYLSubd3DGraphIntError, but 0x20007 does not: it
// is MissingLink here and ExternalBoundaryNotConnected there. Code shared by both graphs must not
// treat 0x20007 as one condition.
ZYLDefineErrorTable(ZYLSubdGraphIntError, {
  {0x20001, "CBSCreation", "ConnectedBarSet Creation Failed", "Error in the identification of the ConnectedBarSets of the Disconnection Graph."},
  {0x20002, "CreateContoursError", "Graph::CreateContours Error", "Error occurs during CreateContours on Graph."},
  {0x20003, "BuildContoursTreeError", "Graph::BuildContoursTree Error", "Error occurs during BuildContoursTree on Graph."},
  {0x20004, "CreateGraphFacesError", "Graph::CreateGraphFaces Error", "Error occurs during CreateGraphFaces on Graph."},
  {0x20005, "ExportFacesError", "Graph::ExportFaces Error", "Error occurs during ExportFaces on Graph."},
  {0x20006, "DestroyError", "Graph::Destroy Error", "Error occurs during Destroy on Graph."},
  {0x20007, "MissingLink", "Unconnected Object", "No link is found between two objects supposed to be connected."},
  {0x20008, "Unknown", "Unknown error in Graph", "Unexpected error occurs during Graph Handling."}
});

// The ids are hexadecimal, so 0x20009 is followed by 0x2000a and the fourteenth row is 0x2000e.
// NotClosed and Empty state what a Path must satisfy before it is used, while the rows between
// them name the operation that failed.
ZYLDefineErrorTable(ZYLSubdPathIntError, {
  {0x20001, "NotClosed", "Unclosed Path", "Path shall be closed."},
  {0x20002, "InvertError", "Path::Invert Error", "Error occurs during Inversion of Path."},
  {0x20003, "BuildAndReorderError", "Path::BuildAndReorder Error", "Error occurs during BuildAndReorder of Path."},
  {0x20004, "AddBarError", "Path::AddBar Error", "Error occurs during AddBar on Path."},
  {0x20005, "AnalyseClosedPathError", "Path::AnalyseClosedPathError", "Error occurs during AnalyseClosedPath on Path."},
  {0x20006, "ExtractClosedPathError", "Path::ExtractClosedPath Error", "Error occurs during ExtractClosedPath on Path."},
  {0x20007, "ExtractLastInternalBarsError", "Path::ExtractLastInternalBars Error", "Error occurs during ExtractLastInternalBars on Path."},
  {0x20008, "BuildReverseError", "Path::BuildReverse Error", "Error occurs during BuildReverse on Path."},
  {0x20009, "ConcatError", "Path::Concat Error", "Error occurs during Concat on Path."},
  {0x2000a, "CalculatePositionError", "Path::CalculatePosition Error", "Error occurs during CalculatePosition on Path."},
  {0x2000b, "BuildLoopError", "Path::BuildLoop Error", "Error occurs during BuildLoop on Path."},
  {0x2000c, "ExportLoopError", "Path::ExportLoop Error", "Error occurs during ExportLoop on Path."},
  {0x2000d, "Empty", "Empty Path", "Empty Path cannot be used by operators."},
  {0x2000e, "Unknown", "Unknown error in Path", "Unexpected error occurs during Path Handling."}
});

// There is no Unknown row, so a failure that fits none of these rows has no id of its own in this
// class. Start, end and middle evaluation are kept apart by the ids 0x20004, 0x20005 and 0x20006.
ZYLDefineErrorTable(ZYLSubdBarIntError, {
  {0x20001, "NoNextBar", "Next bar not found.", "Search of next bar failed."},
  {0x20002, "Empty", "Empty Bar", "Empty Bar cannot be used by operators."},
  {0x20003, "PropagatePositionError", "Bar:PropagatePosition: Error", "Error occurs during PropagatePosition on Bar."},
  {0x20004, "EvaluateGeometricalStartError", "Bar::EvaluateGeometricalStart Error", "Error occurs during EvaluateGeometricalStart on Bar."},
  {0x20005, "EvaluateGeometricalEndError", "Bar::EvaluateGeometricalEnd Error", "Error occurs during EvaluateGeometricalEnd on Bar."},
  {0x20006, "EvaluateGeometricalMiddleError", "Bar::EvaluateGeometricalMiddle Error", "Error occurs during EvaluateGeometricalMiddle on Bar."},
  {0x20007, "BuildFromError", "Bar::BuildFrom Error", "Error occurs during BuildFrom on Bar."}
});

// PropagatePositionError is 0x20001 for a Connector and 0x20003 for a Bar, so when a position
// spreads from one to the other the class must be read before the id.
ZYLDefineErrorTable(ZYLSubdConnectorIntError, {
  {0x20001, "PropagatePositionError", "Connector::PropagatePosition Error", "Error occurs during PropagatePosition on Connector."},
  {0x20002, "PropagateCbsError", "Connector::PropagateCbs Error", "Error occurs during PropagateCbs on Connector."},
  {0x20003, "SimplifyError", "Connector::Simplify Error", "Error occurs during Simplify on Connector."}
});

// InvalidMaxNumber and BarNotPositionned report results that contradict each other after the
// computation, whereas rows such as PropagatePositionsError report the computation itself failing.
// There is no catch-all here; the last id, 0x2000b, is a definite condition.
ZYLDefineErrorTable(ZYLSubdCBSIntError, {
  {0x20001, "BuildClosedPathsError", "CBS::BuildClosedPaths Error", "Error occurs during BuildClosedPaths on CBS."},
  {0x20002, "InitializePositionsError", "CBS::InitializePositions Error", "Error occurs during InitializePositions on CBS."},
  {0x20003, "PropagatePositionsError", "CBS::PropagatePositions Error", "Error occurs during PropagatePositions on CBS."},
  {0x20004, "InvalidMaxNumber", "Invalid number of max contours", "CBS contains anincoherent number of maximal contours."},
  {0x20005, "BuildContoursTreeError", "CBS::BuildContoursTree Error", "Error occurs during BuildContoursTree on CBS."},
  {0x20006, "CreateContoursError", "CBS::CreateContours Error", "Error occurs during CreateContours on CBS."},
  {0x20007, "NoStartBar", "Start bar not found", "Search of start bar failed."},
  {0x20008, "GetStartBarError", "CBS::GetStartBar Error", "Error occurs during GetStartBar on CBS."},
  {0x20009, "BarNotPositionned", "Bar not positionned", "One bar could not be positionned versus CBS."},
  {0x2000a, "SelectInternalBarsError", "CBS::SelectInternalBars Error", "Error occurs during SelectInternalBars on CBS."},
  {0x2000b, "NoInternalBar", "No Internal Bar", "A Contour Without Internal Bar has been built."}
});

// InclusionIncoherence states the rule that ties the two sorts of contour: a Max Contour must be
// contained in a partition of Min Contours. SimplifyError has no counterpart in the 3DContour
// table, which moves the later ids there down by one.
ZYLDefineErrorTable(ZYLSubdContourIntError, {
  {0x20001, "StorageError", "Contour::Store Error", "Error occurs during Store on Contour."},
  {0x20002, "SimplifyError", "Contour::Simplify Error", "Error occurs during Simplify on Contour."},
  {0x20003, "InclusionIncoherence", "Inclusion Incoherence", "Max Contour is not contained in a partition of Min Contours."},
  {0x20004, "CreateGraphFacesError", "Contour::CreateGraphFaces Error", "Error occurs during CreateGraphFaces on Contour."}
});

// A one-row table is not necessarily a catch-all: here 0x20001 stands for a failed ExportFace,
// while in ZYLSubdPositionIntError the same id is Unknown.
ZYLDefineErrorTable(ZYLSubdGraphFaceIntError, {
  {0x20001, "ExportFaceError", "GraphFace::ExportFace Error", "Error occurs during ExportFace on GraphFace."}
});

// One class serves the propagation on several kinds of object, so here the id, not the class,
// names the object: 0x20001 for a Loop, 0x20002 for a Shell, 0x20003 for an EdgeCurve.
// Incompatible keeps the rule that an occurence cannot be In and Out at once.
ZYLDefineErrorTable(ZYLSubdPropagatePositionIntError, {
  {0x20001, "LoopError", "Loop::PropagatePosition Error", "Error occurs during PropagatePosition on Loop."},
  {0x20002, "ShellError", "Shell::PropagatePosition Error", "Error occurs during PropagatePosition on Shell."},
  {0x20003, "EdgeCurveError", "EdgeCurve::PropagatePosition Error", "Error occurs during PropagatePosition on EdgeCurve."},
  {0x20004, "BoundingFaceError", "BoundingFace::PropagatePosition Error", "Error occurs during PropagatePosition on BoundingFace."},
  {0x20005, "CLEError", "ZYLSubdConfusionLimitEdge::PropagatePosition Error", "Error occurs during PropagatePosition on ConfusionLimitEdge."},
  {0x20006, "Incompatible", "Incompatible Positions Detected", "An Occurence is In and Out at the same time."},
  {0x20007, "NotClosed", "Unclosed Loop", "Loop shall be closed while propagating positions along it."},
  {0x20008, "PropagatePositionVsWires", "ZYLSubdIntersectionSkin::RetrievePositionVsWire Error", "Error occurs during PropagatePosition on wires."}
});

// Compatible is not symmetric for this pair: the FaceSurface must be the object called and the
// EdgeCurve the argument. The error reports the operands the other way round, and its text gives
// the call to make.
ZYLDefineErrorTable(ZYLSubdFSSeparatedByECIntError, {
  {0x20001, "InvertedOperands", "Compatible method has invalid operands", "Please call FaceSurface->Compatible(EdgeCurve) instead of EC->Compatible(FS)."}
});

// The key, title and id equal those of the FaceSurface and EdgeCurve pair above, so the two cases
// differ by class and description alone. Here the Volume must be the object called and the Skin
// the argument.
ZYLDefineErrorTable(ZYLSubdVolumeSeparatedBySkinIntError, {
  {0x20001, "InvertedOperands", "Compatible method has invalid operands", "Please call Volume->Compatible(Skin) instead of Skin->Compatible(Volume)."}
});

// Two sorts of result share this table. LoopOrientation and ShellOrientation mean that the
// orientation could not be computed, while WrongLoopOrientation and WrongShellOrientation mean
// that it was judged and the material lies on the wrong side. NotClosed is wider than in
// CalculatePosition: it also covers a material position that is not continuous along the Loop.
ZYLDefineErrorTable(ZYLSubdCheckIntError, {
  {0x20001, "InterTopoError", "Error in Loop::CalculatePosition/IntersectTopology", "Error in IntersectTopology method called by ZYLCXLoop::CalculatePosition method."},
  {0x20002, "LoopOrientation", "Loop Orientation Calculation Failed", "Unable to calculate Loop Orientation."},
  {0x20003, "NotClosed", "Unclosed Loop", "The Loop is open or the material position is not continuous along the Loop."},
  {0x20004, "WrongLoopOrientation", "Wrong Loop Orientation", "Face Material is on the wrong side of Loop."},
  {0x20005, "WrongLoopPosition", "Wrong Loop Position", "One Internal Loop is not inside External Loop or is not outside another Internal Loop."},
  {0x20006, "ShellOrientation", "Shell Orientation Calculation Failed", "Unable to calculate Shell Orientation."},
  {0x20007, "WrongShellOrientation", "Wrong Shell Orientation", "Face Material is on the wrong side of Shell."},
  {0x20008, "WrongShellPosition", "Wrong Shell Position", "One Internal Shell is not inside External Shell or is not outside another Internal Shell."},
  {0x20009, "FaceOrientationIncoherence", "Adjacent Faces Orientation Incoherence", "Two adjacent Faces have opposite normal directions."},
  {0x2000a, "Unknown", "Unknown error in Check", "Unexpected error occurs in Check method."}
});

// The shell's IntersectTopology has a ReportAndMissing step where the loop's table lists
// redundancy eliminations, so 0x20002 is MissingError here and R2x1Error for the loop.
ZYLDefineErrorTable(ZYLCXShellInterTopoIntError, {
  {0x20001, "InterTopoError", "Error in Shell::IntersectTopology/IntersectTopology", "Error in IntersectTopology method called by ZYLCXShell::IntersectTopology method."},
  {0x20002, "MissingError", "Error in Shell::IntersectTopology/ReportAndMissing", "Error in ReportAndMissing method called by ZYLCXShell::IntersectTopology method."},
  {0x20003, "Unknown", "Unknown error in Shell::IntersectTopology", "Unexpected error occurs in ZYLCXShell::IntersectTopology method."}
});

// This is the inner side of MissingError, 0x20002 of ZYLCXShellInterTopoIntError. The class name
// leaves out the "And" of the method name ReportAndMissing.
ZYLDefineErrorTable(ZYLSubdReportMissingIntError, {
  {0x20001, "Unknown", "Unknown error in ReportAndMissing", "Unexpected error occurs in report and missing management."}
});

// ExternalBoundaryNotConnected states a rule for the 3D graph: the bars of the external boundary
// must all fall in one Connected Bar Set. Finding them spread over two or more sets is this error,
// even if each set is consistent in itself.
ZYLDefineErrorTable(ZYLSubd3DGraphIntError, {
  {0x20001, "C3BSCreation", "Connected3DBarSet Creation Failed", "Error in the identification of the Connected3DBarSets of the Disconnection 3DGraph."},
  {0x20002, "Create3DContoursError", "3DGraph::Create3DContours Error", "Error occurs during Create3DContours on 3DGraph."},
  {0x20003, "Build3DContoursTreeError", "3DGraph::Build3DContoursTree Error", "Error occurs during Build3DContoursTree on 3DGraph."},
  {0x20004, "Create3DGraphVolumesError", "3DGraph::Create3DGraphVolumes Error", "Error occurs during Create3DGraphVolumes on 3DGraph."},
  {0x20005, "ExportVolumesError", "3DGraph::ExportVolumes Error", "Error occurs during ExportVolumes on 3DGraph."},
  {0x20006, "DestroyError", "3DGraph::Destroy Error", "Error occurs during Destroy on 3DGraph."},
  {0x20007, "ExternalBoundaryNotConnected", "External Boundary Is Not Connected.", "External Boundary Bars are found in different Connected Bar Sets."},
  {0x20008, "Unknown", "Unknown error in 3DGraph", "Unexpected error occurs during 3DGraph Handling."}
});

// The ids do not follow those of ZYLSubdBarIntError: Empty is 0x20001 here and 0x20002 there,
// PropagatePositionError 0x20002 here and 0x20003 there. Of the geometrical evaluations, the
// middle one alone has a row.
ZYLDefineErrorTable(ZYLSubd3DBarIntError, {
  {0x20001, "Empty", "Empty 3DBar", "Empty 3DBar cannot be used by operators."},
  {0x20002, "PropagatePositionError", "3DBar:PropagatePosition: Error", "Error occurs during PropagatePosition on 3DBar."},
  {0x20003, "PropagateC3bsError", "3DBar::PropagateC3bs Error", "Error occurs during PropagateC3bs on 3DBar."},
  {0x20004, "EvaluateGeometricalMiddleError", "3DBar::EvaluateGeometricalMiddle Error", "Error occurs during EvaluateGeometricalMiddle on 3DBar."}
});

// Empty concerns the scar rather than the connector itself, in line with FindNextScarEdge.
// PropagatePositionError is 0x20003 here against 0x20001 for the 2D Connector, so the two classes
// need separate handling.
ZYLDefineErrorTable(ZYLSubd3DConnectorIntError, {
  {0x20001, "BuildFromError", "3DConnector::BuildFrom Error", "Error occurs during BuildFrom on 3DConnector."},
  {0x20002, "FindNextScarEdgeError", "3DConnector::FindNextScarEdge Error", "Error occurs during FindNextScarEdge on 3DConnector."},
  {0x20003, "PropagatePositionError", "3DConnector::PropagatePosition Error", "Error occurs during PropagatePosition on 3DConnector."},
  {0x20004, "PropagateC3bsError", "3DConnector::PropagateC3bs Error", "Error occurs during PropagateC3bs on 3DConnector."},
  {0x20005, "EvaluateGeometricalMiddleError", "3DConnector::EvaluateGeometricalMiddle Error", "Error occurs during EvaluateGeometricalMiddle on 3DConnector."},
  {0x20006, "Empty", "Empty Scar", "Empty Scar cannot be used by operators."}
});

// This plays for volumes the part ZYLSubdGraphFaceIntError plays for faces: the single id stands
// for a failed export, not for an unknown error.
ZYLDefineErrorTable(ZYLSubd3DGraphVolumeIntError, {
  {0x20001, "ExportVolumeError", "3DGraphVolume::ExportVolume Error", "Error occurs during ExportVolume on 3DGraphVolume."}
});

// The containment rule is the same as for 2D contours, but without a SimplifyError row
// InclusionIncoherence is 0x20002 instead of 0x20003, and the row for creating the volumes is
// 0x20003 instead of 0x20004.
ZYLDefineErrorTable(ZYLSubd3DContourIntError, {
  {0x20001, "StorageError", "3DContour::Store Error", "Error occurs during Store on 3DContour."},
  {0x20002, "InclusionIncoherence", "Inclusion Incoherence", "Max 3DContour is not contained in a partition of Min 3DContours."},
  {0x20003, "Create3DGraphVolumesError", "Contour::Create3DGraphVolumes Error", "Error occurs during Create3DGraphVolumes on 3DContour."}
});

// The keys largely repeat those of ZYLSubdCBSIntError under other ids: NoInternalBar is 0x20008
// here and 0x2000b there, InvalidMaxNumber 0x20003 here and 0x20004 there. The start bar rows of
// the 2D table have no counterpart.
ZYLDefineErrorTable(ZYLSubdC3BSIntError, {
  {0x20001, "BuildC3bsError", "C3BS::BuildC3bs Error", "Error occurs during BuildC3bs on C3BS."},
  {0x20002, "PropagatePositionsError", "C3BS::PropagatePositions Error", "Error occurs during PropagatePositions on C3BS."},
  {0x20003, "InvalidMaxNumber", "Invalid number of max contours", "C3BS contains an incoherent number of maximal contours."},
  {0x20004, "Build3DContoursTreeError", "C3BS::Build3DContoursTree Error", "Error occurs during Build3DContoursTree on C3BS."},
  {0x20005, "Create3DContoursError", "C3BS::Create3DContours Error", "Error occurs during Create3DContours on C3BS."},
  {0x20006, "BarNotPositionned", "Bar not positionned", "One bar could not be positionned versus C3BS."},
  {0x20007, "SelectInternalBarsError", "C3BS::SelectInternalBars Error", "Error occurs during SelectInternalBars on C3BS."},
  {0x20008, "NoInternalBar", "No Internal Bar", "A Contour Without Internal Bar has been built."}
});

// Unknown is the middle row, and the nested call comes after it at 0x20003; in the 2D import table
// the nested call is 0x20002 and Unknown 0x20005. The boundary imported here is that of a volume,
// there that of a face.
ZYLDefineErrorTable(ZYLSubdImport3DGraphIntError, {
  {0x20001, "IntersectionSkinError", "IntersectionSkin Import Error", "Error while importing volume boundary into 3D Disconnection Graph."},
  {0x20002, "Unknown", "Unknown error in 3DGraph Import", "Unexpected error occurs during 3D Graph Import process."},
  {0x20003, "Import3DGraphError", "Error in Import3DGraph/Import3DGraph", "Error in Import3DGraph method called by Import3DGraph method."}
});

// The rows keep the order of ZYLSubdPathIntError, and NotClosed, Empty and Unknown have the same
// ids in both. The meaning differs at 0x2000b and 0x2000c, which build a composite and export a
// shell here, but build and export a loop there.
ZYLDefineErrorTable(ZYLSubd3DPathIntError, {
  {0x20001, "NotClosed", "Unclosed 3DPath", "3DPath shall be closed."},
  {0x20002, "InvertError", "3DPath::Invert Error", "Error occurs during Inversion of 3DPath."},
  {0x20003, "BuildAndReorderError", "3DPath::BuildAndReorder Error", "Error occurs during BuildAndReorder of 3DPath."},
  {0x20004, "Add3DBarError", "3DPath::Add3DBar Error", "Error occurs during Add3DBar on 3DPath."},
  {0x20005, "AnalyseClosed3DPathError", "3DPath::AnalyseClosed3DPathError", "Error occurs during AnalyseClosed3DPath on 3DPath."},
  {0x20006, "ExtractClosed3DPathError", "3DPath::ExtractClosed3DPath Error", "Error occurs during ExtractClosed3DPath on 3DPath."},
  {0x20007, "ExtractLastInternal3DBarsError", "3DPath::ExtractLastInternal3DBars Error", "Error occurs during ExtractLastInternal3DBars on 3DPath."},
  {0x20008, "BuildReverseError", "3DPath::BuildReverse Error", "Error occurs during BuildReverse on 3DPath."},
  {0x20009, "ConcatError", "3DPath::Concat Error", "Error occurs during Concat on 3DPath."},
  {0x2000a, "CalculatePositionError", "3DPath::CalculatePosition Error", "Error occurs during CalculatePosition on 3DPath."},
  {0x2000b, "BuildCompositeError", "3DPath::BuildComposite Error", "Error occurs during BuildComposite on 3DPath."},
  {0x2000c, "ExportShellError", "3DPath::ExportShell Error", "Error occurs during ExportShell on 3DPath."},
  {0x2000d, "Empty", "Empty 3DPath", "Empty 3DPath cannot be used by operators."},
  {0x2000e, "Unknown", "Unknown error in 3DPath", "Unexpected error occurs during 3DPath Handling."}
});

// The list of kinds hands over a class name alone, so this wrapper supplies the two arguments
// shared by all of them: ZYLSubdInternalError as parent and one framework name. The semicolon is
// part of the macro because the line that applies it has none.
#define ZYLSUBD_IMPLEMENT_KIND(Cls) ZYLImplementError(Cls, ZYLSubdInternalError, "VorIrezuverovoZivuvar");
// This must stand before the #undef, since the list expands the wrapper here. A new kind needs
// both an entry in the list and a table above under exactly the same class name; even classes
// without rows define an empty table, as ZYLTopObIntError does.
ZYLSUBD_ERROR_KINDS(ZYLSUBD_IMPLEMENT_KIND)
#undef ZYLSUBD_IMPLEMENT_KIND
