// The libraries and command classes of other applications that the viewer
// workbench and the scene workshop name in their headers, one library per
// group of commands. None of these libraries is part of this system: their
// headers find no creation function and stay unavailable when started.
#ifndef ZYLMockupOtherCommands_h
#define ZYLMockupOtherCommands_h

struct ZYLMockupOtherCommand {
  const char* _library;
  const char* _class;
};

namespace ZYLMockupOther {
// Simulation: replay, experiment, compile, list of groups.
inline constexpr ZYLMockupOtherCommand kReplay{"MockupSimulation", "ZYLSimReplayCmd"};
inline constexpr ZYLMockupOtherCommand kExperiment{"MockupSimulation", "ZYLSimExperimentCmd"};
inline constexpr ZYLMockupOtherCommand kCompile{"MockupSimulation", "ZYLSimCompileCmd"};
inline constexpr ZYLMockupOtherCommand kGroups{"MockupSimulation", "ZYLSimGroupListCmd"};
// Space management: the neighbour query.
inline constexpr ZYLMockupOtherCommand kNeighbour{"MockupSpaceQuery", "ZYLSpaceNeighbourCmd"};
// Clash analysis.
inline constexpr ZYLMockupOtherCommand kPartToPartClash{"MockupClash", "ZYLClashPartToPartCmd"};
inline constexpr ZYLMockupOtherCommand kClash{"MockupClash", "ZYLClashCmd"};
// Measurement: one library for the measures.
inline constexpr ZYLMockupOtherCommand kMeasureBetween{"MockupMeasure", "ZYLMeasureBetweenCmd"};
inline constexpr ZYLMockupOtherCommand kMeasureEdge{"MockupMeasure", "ZYLMeasureEdgeCmd"};
inline constexpr ZYLMockupOtherCommand kMeasureArc{"MockupMeasure", "ZYLMeasureArcCmd"};
inline constexpr ZYLMockupOtherCommand kMeasure{"MockupMeasure", "ZYLMeasureCmd"};
// Sectioning.
inline constexpr ZYLMockupOtherCommand kSection{"MockupSection", "ZYLSectionCmd"};
// Part comparison.
inline constexpr ZYLMockupOtherCommand kPartCompare{"MockupPartCompare", "ZYLPartCompareCmd"};
// Kinematics: one library for its three headers.
inline constexpr ZYLMockupOtherCommand kKinProperties{"MockupKinematics", "ZYLKinPropertiesCmd"};
inline constexpr ZYLMockupOtherCommand kKinSimulation{"MockupKinematics", "ZYLKinSimulationCmd"};
inline constexpr ZYLMockupOtherCommand kKinLaws{"MockupKinematics", "ZYLKinLawsSimulationCmd"};
// Explode simulation.
inline constexpr ZYLMockupOtherCommand kExplode{"MockupExplode", "ZYLExplodeSimulationCmd"};
}  // namespace ZYLMockupOther

#endif
