#include "match/lobby/CpuVisualConfig.h"

// Placeholder bodies; the generation itself lands next.
void CpuVisualConfig::Awake() {}
void CpuVisualConfig::Setup(int, int, int, bool, int) {}
std::string CpuVisualConfig::ResolveID(int, int, CategoryName) { return {}; }
void CpuVisualConfig::CalculateSkillsForItem(const CustomizationItem&) {}
void CpuVisualConfig::UpdateSkillsVisualElements(int, engine::ui::TextGraphic*, ProgressBarHandler*) {}
