// How the process holds on to memory it frees.
#pragma once

namespace zepo {

// Keeps freed memory in the process for the next large list instead of handing it back to the
// system. A statement or report of 100,000 rows holds tens of megabytes; returned and asked for
// again on every load, each page is faulted in anew, and on a virtual machine that costs more than
// reading the rows. Called once at start-up, before anything large is allocated.
void keepFreedMemory();

} // namespace zepo
