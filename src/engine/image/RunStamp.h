#pragma once
// Run-unique stems for stored picture copies ("yyyyMMddhhmmsszzz", 17 digits). One locked
// generator for the process: every stamp is strictly greater than the one before, even when the
// clock goes back or several threads ask at once.
#include <QString>

namespace larime::engine {

QString nextRunStamp();

}  // namespace larime::engine
