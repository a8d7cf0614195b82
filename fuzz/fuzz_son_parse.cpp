// Fuzz target for the tag-tree reader. Besides crashes, hangs and sanitizer reports it checks a
// property: whatever the reader accepts, the writer encodes and the reader gives back unchanged,
// and encoding that again gives the same bytes.
#include <cstdint>
#include <cstdlib>

#include "base/SonFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace larime;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

  // Small limits so that the fuzzer also reaches them; defaults are exercised by the tests.
  SonLimits limits;
  limits.maxFileBytes = 1 << 20;
  limits.maxDepth = 64;
  limits.maxNodes = 10'000;
  limits.maxStringLength = 4096;

  SonTag root;
  QString error;
  if (!parseSon(bytes, root, &error, limits)) {
    if (error.isEmpty()) std::abort();  // a refusal always says why
    return 0;
  }

  // Escapes may make the written form longer than the input: allow for that when writing back.
  SonLimits writeBack = limits;
  writeBack.maxFileBytes = limits.maxFileBytes * 6;
  const QByteArray encoded = serializeSon(root, &error, writeBack);
  if (encoded.isEmpty()) std::abort();
  SonTag again;
  if (!parseSon(encoded, again, &error, writeBack) || !(again == root)) std::abort();
  if (serializeSon(again, &error, writeBack) != encoded) std::abort();
  return 0;
}
