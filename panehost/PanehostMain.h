// panehost: loads pane bundles for one queue and runs a script as a user
// would work the print dialog (see the README and docs/DEVELOPING.md).
#pragma once

namespace panehost {

// 0 when the script ran, 2 after a script line that could not be carried
// out, 1 for a bad command line, a PPD or bundle that cannot be loaded, or
// a job the scheduler refused.
int panehostMain(int argc, char** argv);

}  // namespace panehost
