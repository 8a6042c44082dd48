/*
 * Ignores SIGXFSZ where the platform defines it; elsewhere does nothing.
 */
#include "platform/file_size_limit.h"

#include <csignal>

namespace rf {

void LetWritesFailPastTheFileSizeLimit() {
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace rf
