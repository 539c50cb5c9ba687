// The list the two warehouse analysis screens share: its columns and rows.
#pragma once

#include "logistics/reports/movement_analysis.h"

namespace zepo {
class Grid;
}

namespace zepo::logistics {

// The ten columns; the firm screen names its third "İş Tarihi" and keeps its first narrower.
void setAnalysisColumns(Grid *grid, bool byFirm);
void showAnalysis(Grid *grid, const AnalysisResult &found);

} // namespace zepo::logistics
