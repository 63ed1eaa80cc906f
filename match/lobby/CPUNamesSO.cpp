#include "match/lobby/CPUNamesSO.h"

// Placeholder bodies; the name lists land next.
void CPUNamesSO::Load(const nlohmann::json&) {}
std::string CPUNamesSO::GetRandomMaleName() const { return {}; }
