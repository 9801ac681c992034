#pragma once

#include <string>

#include "base/memdata.h"

namespace vorax {

enum class TMoveDirection { Up, Down };

// Exchanges the contents of the current record and its neighbour. RecId, UpdateStatus and the sort column
// stay with their positions, so each position keeps its identity, status and number; the cursor ends on the
// neighbour, following the moved contents. Values move as stored, never through text. Observers hear of
// the exchange once, when it is complete. When anything fails on the way, up to that last notice, both
// records get their old contents back and the error is thrown on. False when there is no neighbour.
bool ExchangeWithNeighbour(TMemDataSet& records, const std::string& sortColumn, TMoveDirection direction);

} // namespace vorax
