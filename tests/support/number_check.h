// Every number a test's saves draw must stay behind the counter a counters table made again
// starts from: the places the counters' declarations read cover the places the program's own
// saves write to. Looked at as each transaction that drew commits; a number past the counter
// made again fails the running test, naming the counter, the number and where it was written.
#pragma once

namespace zepo::test {

// Called once by the test main.
void checkDrawnNumbers();

} // namespace zepo::test
