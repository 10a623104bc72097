#pragma once

namespace velkin {

// What a record writer does with the record it is handed.
enum class WriteMode { Insert, Update, Delete };

} // namespace velkin
