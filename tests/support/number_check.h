// Every number a test's saves draw and write into a row must stay behind the counter a counters
// table made again starts from: the places the counters' declarations read cover the places the
// program's own saves write to. Looked at as each transaction that wrote ends; a number past the
// counter fails the running test, naming the counter, the number and where it was written.
#pragma once

namespace zepo::test {

// Called once by the test main; on where ZEPO_CHECK_DRAWN_NUMBERS is 1.
void checkDrawnNumbers();

} // namespace zepo::test
