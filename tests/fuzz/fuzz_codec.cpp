// libFuzzer target for the message decoder: any bytes, as a client or a service message.
// Decoding never crashes or reads outside its input (AddressSanitizer watches), and whatever
// decodes encodes again and decodes to the same message.
//
// Built and run by scripts/fuzz-codec. With HB_FUZZ_WRITE_SEEDS=<dir> it first writes one
// encoded sample of every message kind there, as a starting corpus.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "net/message_samples.h"
#include "net/protocol/Codec.h"

namespace {

using namespace hb;
using namespace hb::net;

template <typename Message>
void CheckRoundTrip(const uint8_t* data, size_t size) {
  Message decoded;
  if (!Codec::Decode({data, size}, decoded)) return;
  ByteBuffer again;
  if (!Codec::Encode(decoded, again)) {
    std::fprintf(stderr, "decoded %s does not encode again\n", MessageName(decoded));
    std::abort();
  }
  Message twice;
  if (!Codec::Decode(again, twice) || !(twice == decoded)) {
    std::fprintf(stderr, "%s changes in a round trip\n", MessageName(decoded));
    std::abort();
  }
}

std::vector<ClientMessage> ClientSeeds() {
  std::vector<ClientMessage> seeds = ClientSamples();
  seeds.push_back(Hello{static_cast<uint16_t>(kProtocolVersion + 1), "Future"});
  return seeds;
}

template <typename Message>
void WriteSeeds(const std::string& dir, const char* prefix, const std::vector<Message>& seeds) {
  ByteBuffer bytes;
  for (size_t i = 0; i < seeds.size(); ++i) {
    if (!Codec::Encode(seeds[i], bytes)) continue;
    const std::string path = dir + "/" + prefix + std::to_string(i);
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* dir = std::getenv("HB_FUZZ_WRITE_SEEDS")) {
    WriteSeeds(dir, "client-", ClientSeeds());
    WriteSeeds(dir, "server-", ServerSamples());
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckRoundTrip<ClientMessage>(data, size);
  CheckRoundTrip<ServerMessage>(data, size);
  return 0;
}
