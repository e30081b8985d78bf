#pragma once

/// Each value is the id of the treasure's target row, and each name in lower case that of its template.
enum class TreasureType { Treasure_Gold = 1, Treasure_Cash };
