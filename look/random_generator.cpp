/*
 * Builds the shared generator on the first call, with state 1 until seeded.
 */
#include "look/random_generator.h"

namespace rf {

RandomGenerator& ProgramRandom() {
  static RandomGenerator generator;
  return generator;
}

}  // namespace rf
